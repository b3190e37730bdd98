#pragma once
// A configuration database of the test's own, the logged-in user, and company databases named as
// the program names them ("Marvolen" + code), each a copy of the company template.
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/Windows.h"
#include "db/CSql.h"
#include "db/Versao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Company databases of four-digit codes are server-wide names: a test that makes them holds them
// alone (other test processes wait), and finds them gone, with their roles and any unfinished
// creation, at its start and at its end.
class CodigosReservados {
public:
    explicit CodigosReservados(const QStringList &codigos) : m_codigos(codigos)
    {
        trinco = TestDb::open(QStringLiteral("postgres"));
        TestDb::exec(trinco, {QStringLiteral("SELECT pg_advisory_lock(%1)").arg(0x4d617277)});
        limpa();
    }
    ~CodigosReservados() { limpa(); }
    CodigosReservados(const CodigosReservados &) = delete;
    CodigosReservados &operator=(const CodigosReservados &) = delete;
    void limpa()
    {
        for (const QString &c : m_codigos) {
            TestDb::dropDatabase(QStringLiteral("marvolen") + c);
            TestDb::dropDatabase(CSql::EmCriacao(QStringLiteral("marvolen") + c));
            TestDb::exec(trinco, {QStringLiteral("DROP ROLE IF EXISTS marvolen_rw_%1").arg(c)});
        }
    }
    DbConnection trinco; // the run's superuser on the server's maintenance database

private:
    QStringList m_codigos;
};

class ComEmpresas : public TestState::Test {
protected:
    TestDb::FreshDatabase config{QStringLiteral("cfg"), TestDb::configTemplate()};
    DbConnection cfg;
    std::vector<std::unique_ptr<TestDb::FreshDatabase>> bases;
    QStringList aberturas; // the windows asked for by name, in order

    void SetUp() override
    {
        MainMod::ConfigDatabase = config.name();
        state.login(QStringLiteral("ana"));
        cfg = config.open();
        for (const char *nome : {"frmPrincipal", "frmLogin"})
            Windows::registra(QString::fromLatin1(nome), [this, nome] { aberturas << QString::fromLatin1(nome); });
    }
    void TearDown() override
    {
        Windows::remove(QStringLiteral("frmPrincipal"));
        Windows::remove(QStringLiteral("frmLogin"));
    }

    static void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }

    // A company with a database stamped `versao` ("" for none); its code, unique to the run
    // (the database's name after the product prefix; `prefixo` may add letters).
    QString empresa(const QString &nome, const QString &versao, int principal = 0, const char *prefixo = "marvolen")
    {
        bases.push_back(std::make_unique<TestDb::FreshDatabase>(QString::fromLatin1(prefixo), TestDb::companyTemplate()));
        const QString codigo = bases.back()->name().mid(MainMod::ProductPrefix.size());
        {
            DbConnection cn = bases.back()->open();
            sql(cn, QStringLiteral("UPDATE Actualiza SET Versao = ?"), {versao.isEmpty() ? QVariant(QString()) : QVariant(versao)});
        }
        registo(codigo, nome, principal);
        return codigo;
    }
    // An Empresas row alone.
    void registo(const QString &codigo, const QString &nome, int principal = 0, int independente = 0)
    {
        sql(cfg, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal, AcessoIndependente) VALUES (?, ?, ?, ?)"),
            {codigo, nome, principal, independente});
    }
    // The logged-in user made an administrator becomes a login of this process (grantAdministrator).
    void utilizador(const QString &login, int admin, int todas)
    {
        if (admin == 1 && login == MainMod::Utilizador) return state.grantAdministrator(cfg, todas);
        sql(cfg, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, ?, ?)"), {login, admin, todas});
    }
    void permite(const QString &login, const QString &codigo)
    {
        sql(cfg, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"), {login, codigo});
    }
    // The user's application row in the company (1 lets in, 0 refuses).
    void entrada(const QString &login, const QString &codigo, int valor)
    {
        sql(cfg, QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, ?)"),
            {login, codigo, MainMod::ProgramName, valor});
    }
    QString versaoDe(const QString &codigo)
    {
        DbConnection cn = TestDb::open(MainMod::ProductPrefix.toLower() + codigo.toLower());
        return TestDb::scalar(cn, QStringLiteral("SELECT Versao FROM Actualiza ORDER BY NumRegisto LIMIT 1"));
    }
    QStringList mostrado() const
    {
        QStringList out;
        for (const auto &e : messages.entries) out << (e.kind == Msg::RecordingMessages::Entry::Alert ? e.title : e.text);
        return out;
    }
};
