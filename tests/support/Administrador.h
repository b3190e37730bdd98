#pragma once
// A session of an administrator that is no superuser: its own login (member of the administrators'
// role), its UserManagement row, and the configuration database of the test; companies with their
// read-write roles on request.
#include "support/Logins.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/Papeis.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class SessaoAdministrador : public TestState::Test {
protected:
    TestDb::SharedConfig cfg;
    TestLogins::Login admin{TestLogins::nome("admin")};
    std::vector<std::unique_ptr<TestLogins::Login>> papeis; // company roles, dropped at the end

    void SetUp() override
    {
        TestDb::useSuperuser();
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(cfg.name(), Papeis::Utilizadores)});
        ASSERT_TRUE(Papeis::CriaLogin(root, admin.nome, "Admin#2026x").ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, admin.nome, Papeis::Admin, true).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 1, 1)").arg(admin.nome)});
        MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = admin.nome;
        MainMod::PWD = MainMod::Password = "Admin#2026x";
    }

    // A company code of this process (numeric, four digits) with its row and read-write role.
    QString empresa(int n, const QString &nome)
    {
        const QString codigo = QString::number((QCoreApplication::applicationPid() * 7 + n) % 9000 + 1000);
        papeis.push_back(std::make_unique<TestLogins::Login>(TestLogins::Login{Papeis::Escrita(MainMod::ProductPrefix + codigo)}));
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("DROP ROLE IF EXISTS %1").arg(papeis.back()->nome),
                            QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(papeis.back()->nome),
                            QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', '%2')").arg(codigo, nome)});
        return codigo;
    }

    // A connection of `login` with `password`, as that person would open it.
    DbConnection comoUtilizador(const QString &login, const QString &password)
    {
        DbConnection cn;
        qint32 n = 0;
        QString d;
        EXPECT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), cfg.name(), login, password, 30, n, d)) << d.toStdString();
        return cn;
    }

    // The error of a statement run on `cn` ("" when it ran).
    static QString falha(DbConnection &cn, const QString &sql)
    {
        QSqlQuery q = cn.query();
        if (q.exec(sql)) return {};
        return q.lastError().text().isEmpty() ? QStringLiteral("?") : q.lastError().text();
    }
    // Rows a statement changed on `cn` (-1 when it failed).
    static int alteradas(DbConnection &cn, const QString &sql)
    {
        QSqlQuery q = cn.query();
        if (!q.exec(sql)) return -1;
        return q.numRowsAffected();
    }

    QString valor(const QString &sql)
    {
        DbConnection root = cfg.open();
        return TestDb::scalar(root, sql);
    }
};
