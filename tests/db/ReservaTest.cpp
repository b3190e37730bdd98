// The idle reserve of connections: an open takes a kept session back only reset, with the
// settings of its own open, and only for the same server, database, login and password; the
// sessions it keeps are the program's own when sessions are counted.
#include "support/GlobalState.h"
#include "db/Reserva.h"
#include "support/TestDb.h"
#include "support/Wait.h"

#include "db/CSql.h"
#include "db/Catalogo.h"
#include "db/CompanySchema.h"
#include "db/SchemaRun.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "core/MainMod.h"

#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroReservaTest {

namespace {

using TestDb::scalar;

class Reservas : public TestState::Test {
protected:
    TestDb::FreshDatabase base{QStringLiteral("rsv")};
    void TearDown() override { Reserva::esvazia(); }
    void SetUp() override
    {
        TestDb::useSuperuser();
        Reserva::esvazia();
    }
    // An open with the session's own credentials, as the openers make it.
    DbConnection abre(const QString &login, const QString &password, const QString &database = {})
    {
        MainMod::UID = login;
        MainMod::PWD = password;
        DbConnection cn;
        const Status s = Execucao::abre(cn, database.isEmpty() ? base.name() : database, 120);
        EXPECT_TRUE(s) << s.error().text.toStdString();
        return cn;
    }
    DbConnection abre() { return abre(TestDb::user(), TestDb::password()); }
    static QString pid(DbConnection &cn) { return scalar(cn, QStringLiteral("SELECT pg_backend_pid()")); }
    static QString ve(DbConnection &cn, const char *definicao)
    {
        return scalar(cn, QStringLiteral("SELECT current_setting('%1')").arg(QLatin1String(definicao)));
    }
};

TEST_F(Reservas, AKeptSessionComesBackCleanWithTheSettingsOfItsOpen)
{
    QString primeiro;
    QString datas, mensagens, bytea, tempo;
    {
        DbConnection cn = abre();
        primeiro = pid(cn);
        datas = ve(cn, "DateStyle");
        mensagens = ve(cn, "client_min_messages");
        bytea = ve(cn, "bytea_output");
        tempo = ve(cn, "statement_timeout");
        // What one operation may leave in its session.
        TestDb::exec(cn, {QStringLiteral("CREATE TEMP TABLE resto (x int)"), QStringLiteral("SET search_path TO pg_catalog"),
                          QStringLiteral("SET client_min_messages = debug"), QStringLiteral("SET ROLE pg_monitor"),
                          QStringLiteral("SELECT pg_advisory_lock(4242)"), QStringLiteral("PREPARE feito AS SELECT 1")});
    }
    EXPECT_EQ(Reserva::livres(), 1);
    DbConnection cn = abre();
    EXPECT_EQ(Reserva::livres(), 0);
    ASSERT_EQ(pid(cn), primeiro); // the same session, taken again
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'resto'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT current_user")), TestDb::user());
    // The search path the open set, never what an operation left.
    EXPECT_EQ(ve(cn, "search_path"), QStringLiteral("public"));
    EXPECT_EQ(ve(cn, "DateStyle"), datas);
    EXPECT_EQ(ve(cn, "client_min_messages"), mensagens);
    EXPECT_EQ(mensagens, QStringLiteral("warning"));
    EXPECT_EQ(ve(cn, "bytea_output"), bytea);
    EXPECT_EQ(ve(cn, "statement_timeout"), tempo);
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name = 'feito'")), QStringLiteral("0"));
    // Amounts still come as text, as every connection of the openers reads them.
    QSqlQuery q = cn.query();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1.5::numeric")) && q.next());
    EXPECT_EQ(q.value(0).typeId(), QMetaType::QString);
}

TEST_F(Reservas, OnlyTheSameDatabaseLoginAndPasswordTakeASessionAgain)
{
    const QString login = QStringLiteral("t_rsv_%1").arg(QCoreApplication::applicationPid());
    {
        DbConnection su = TestDb::open(QStringLiteral("postgres"));
        TestDb::exec(su, {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'segredo'").arg(login),
                          QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(base.name(), login)});
    }
    QString doSuper;
    {
        DbConnection cn = abre();
        doSuper = pid(cn);
    }
    {
        DbConnection outro = abre(login, QStringLiteral("segredo"));
        EXPECT_NE(pid(outro), doSuper);
        EXPECT_EQ(scalar(outro, QStringLiteral("SELECT current_user")), login);
    }
    {
        DbConnection pg = abre(TestDb::user(), TestDb::password(), QStringLiteral("postgres"));
        EXPECT_NE(pid(pg), doSuper);
    }
    // A wrong password never gets the kept session of the right one.
    MainMod::UID = login;
    MainMod::PWD = QStringLiteral("errada");
    DbConnection errado;
    EXPECT_FALSE(Execucao::abre(errado, base.name(), 120));
    // Nor does a check of typed credentials, which the server must make.
    {
        DbConnection cn = abre(login, QStringLiteral("segredo"));
        const QString guardado = pid(cn);
        cn.close();
        DbConnection tipado;
        ASSERT_TRUE(Sql.CreateDBConnection(tipado, TestDb::server(), base.name(), login, QStringLiteral("segredo"), 120,
                                           Autenticacao::Senha));
        EXPECT_NE(pid(tipado), guardado);
    }
    {
        DbConnection cn = abre();
        EXPECT_EQ(pid(cn), doSuper);
    }
    Reserva::esvazia();
    TestDb::dropLogin(login);
}

TEST_F(Reservas, ASessionInATransactionOrEndedByTheServerIsNotTakenAgain)
{
    QString primeiro;
    {
        DbConnection cn = abre();
        primeiro = pid(cn);
        TestDb::exec(cn, {QStringLiteral("BEGIN")});
    }
    EXPECT_EQ(Reserva::livres(), 0); // closed, with its transaction
    {
        DbConnection cn = abre();
        EXPECT_NE(pid(cn), primeiro);
        primeiro = pid(cn);
    }
    ASSERT_EQ(Reserva::livres(), 1);
    {
        DbConnection su = TestDb::open(QStringLiteral("postgres"));
        TestDb::exec(su, {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(primeiro)});
        ASSERT_TRUE(TestWait::until([&] {
            return scalar(su, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(primeiro)) == u"0";
        }));
    }
    DbConnection cn = abre();
    EXPECT_TRUE(cn.isOpen());
    EXPECT_NE(pid(cn), primeiro);
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT 1")), QStringLiteral("1"));
}

TEST_F(Reservas, TheProgramsOwnIdleSessionsAreNoOtherUsers)
{
    QString guardado;
    {
        DbConnection cn = abre();
        guardado = pid(cn);
    }
    ASSERT_EQ(Reserva::livres(), 1);
    DbConnection pg = TestDb::open(QStringLiteral("postgres"));
    const Result<int> outras = Sql.OutrasLigacoes(pg, base.name());
    ASSERT_TRUE(outras);
    EXPECT_EQ(*outras, 0);
    EXPECT_EQ(Reserva::livres(), 0);
    EXPECT_EQ(scalar(pg, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(guardado)), QStringLiteral("0"));
}

// The company steps followed without a server (how the catalogue is built, at its first use in a
// process) leave the idle sessions alone; a run on the database empties the reserve first.
TEST_F(Reservas, TheCataloguesRunKeepsTheIdleSessions)
{
    QString guardado;
    {
        DbConnection cn = abre();
        guardado = pid(cn);
    }
    ASSERT_EQ(Reserva::livres(), 1);
    Catalogo::Esquema e(Catalogo::Base::Empresa);
    SchemaRun seco(e);
    CompanySchema::Passos(seco, false);
    ASSERT_NE(e.tabela(QStringLiteral("TabViaturasReparacoes")), nullptr);
    EXPECT_EQ(Reserva::livres(), 1);
    {
        DbConnection cn = abre();
        EXPECT_EQ(pid(cn), guardado);
    }
    ASSERT_EQ(Reserva::livres(), 1);
    const TestDb::FreshDatabase empresa(QStringLiteral("rsvemp"), TestDb::companyTemplate());
    DbConnection cn = empresa.open();
    SchemaRun real(cn);
    CompanySchema::Passos(real, false);
    EXPECT_EQ(Reserva::livres(), 0);
}

} // namespace

} // namespace FicheiroReservaTest

