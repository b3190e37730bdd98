#pragma once
// A master-table test as a working user has it: a configuration database and a company database
// of the test's own, a login of the server with the company's read-write role and no other power,
// logged in as the program's user with that company open.
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "masterdata/DescricaoTabela.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Mestres {

inline const QString Senha = QStringLiteral("Mestre#2026x");

// The server roles of one test, dropped after its databases.
struct Papeis_ {
    QString login, escrita;
    ~Papeis_()
    {
        if (!login.isEmpty()) TestDb::dropLogin(login);
        if (!escrita.isEmpty()) TestDb::dropLogin(escrita);
    }
};

class ComEmpresa : public TestState::Test {
protected:
    Papeis_ papeis; // first member: dropped last
    TestDb::FreshDatabase config{QStringLiteral("cfg"), TestDb::configTemplate()};
    TestDb::FreshDatabase empresa{QStringLiteral("mt"), TestDb::companyTemplate()};
    DbConnection raiz;    // superuser on the company database: the test's own reads and writes
    DbConnection raizCfg; // superuser on the configuration database
    const QString codigoEmpresa = QStringLiteral("0001");

    void SetUp() override
    {
        MainMod::ConfigDatabase = config.name();
        papeis.login = QStringLiteral("t_mt_%1_%2").arg(QCoreApplication::applicationPid()).arg(quintptr(this) % 100000);
        papeis.escrita = ::Papeis::Escrita(empresa.name());
        state.login(papeis.login);
        raiz = empresa.open();
        raizCfg = config.open();
        DbConnection postgres = TestDb::open(QStringLiteral("postgres"));
        ASSERT_TRUE(::Papeis::Garante(postgres, empresa.name()).ok());
        TestDb::exec(raiz, {QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2").arg(empresa.name(), papeis.escrita),
                            QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(papeis.escrita)});
        ASSERT_TRUE(::Papeis::PrivilegiosTabelas(raiz, papeis.escrita, true).ok());
        TestDb::exec(raizCfg, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(config.name(), ::Papeis::Utilizadores)});
        const Status criado = ::Papeis::CriaLogin(raizCfg, papeis.login, Senha);
        ASSERT_TRUE(criado.ok()) << criado.error().text.toStdString();
        TestDb::exec(postgres, {QStringLiteral("GRANT %1 TO %2").arg(papeis.escrita, papeis.login)});
        sql(raizCfg, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 0, 1)"), {papeis.login});
        // From here on the program is the working user.
        MainMod::UID = papeis.login;
        MainMod::PWD = Senha;
        state.openCompany(codigoEmpresa, empresa.name());
    }

    static void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
    {
        QSqlQuery q = cn.query();
        const Status st = execBound(q, s, v);
        ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    }

    // A connection to the company as the working user.
    DbConnection ligacao()
    {
        DbConnection cn;
        const Status s = MainMod::LigaGeral(cn);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        return cn;
    }

    // A row of `d`'s table as another session leaves it; its NumRegisto.
    qint64 linha(const Tabelas::Descricao &d, const QString &codigo, const QString &descricao)
    {
        QSqlQuery q = raiz.query();
        const Status st = execBound(q, QStringLiteral("INSERT INTO %1 (Codigo, Descricao, Utilizador, DataSys) VALUES (?, ?, 'outro', "
                                                      "'2024-01-02 03:04:05') RETURNING NumRegisto").arg(d.tabela),
                                    {codigo, descricao});
        EXPECT_TRUE(st.ok()) << st.error().text.toStdString();
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    QString valor(const QString &s) { return TestDb::scalar(raiz, s); }
    // The audit entries, in order: module|action|record|caption.
    QStringList auditoria()
    {
        return TestDb::column(raizCfg, QStringLiteral("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) "
                                                      "FROM LogGeral ORDER BY NumRegisto"));
    }
    // Blocks the company as an administrator does.
    void bloqueia() { ASSERT_TRUE(Sql.SetReadOnly(raiz, true).ok()); }
};

// The tables as test parameters, named by their browse window.
inline std::string nomeDe(const ::testing::TestParamInfo<const Tabelas::Descricao *> &p) { return p.param->janela.toStdString(); }
inline std::vector<const Tabelas::Descricao *> todas()
{
    std::vector<const Tabelas::Descricao *> v;
    for (const Tabelas::Descricao &d : Tabelas::descricoes()) v.push_back(&d);
    return v;
}

} // namespace Mestres
