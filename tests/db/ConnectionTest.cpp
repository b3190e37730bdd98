#include "support/TestDb.h"
#include "support/GlobalState.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/NumerosErro.h"
#include "db/CSql.h"
#include "db/Openers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <thread>


namespace FicheiroConnectionTest {

namespace {

struct ProgramEnded { int code; };

class Connections : public TestState::Test {
protected:
    void SetUp() override
    {
        TestDb::useSuperuser();
        MainMod::setExitHandler([](int code) { throw ProgramEnded{code}; });
    }
    void TearDown() override { MainMod::setExitHandler({}); }
};

TEST(ServerAddress, ParsesEveryForm)
{
    struct Case { const char *text; bool ok; const char *host; int port; bool local; } cases[] = {
        {"db.example", true, "db.example", 5432, false}, {"10.0.0.5:6543", true, "10.0.0.5", 6543, false},
        {"(local)", true, "", 5432, true},              {"(LOCAL)", true, "", 5432, true},
        {"/run/pg", true, "/run/pg", 5432, false},      {"/run/pg:5499", true, "/run/pg", 5499, false},
        {"[::1]:5433", true, "::1", 5433, false},       {"host:0", false, "", 0, false},
        {"host:abc", false, "", 0, false},              {"", false, "", 0, false},
    };
    for (const Case &c : cases) {
        auto a = ServerAddress::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(a.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(a->host, QString::fromLatin1(c.host)) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
        EXPECT_EQ(a->local, c.local) << c.text;
    }
}

TEST_F(Connections, GoodPasswordOpensAndThePasswordStandsInNoConnectionText)
{
    DbConnection cn;
    qint32 n = 0;
    QString d;
    ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), "postgres", TestDb::user(), TestDb::password(), 120, n, d)) << d.toStdString();
    EXPECT_TRUE(cn.isOpen());
    const QString text = cn.connectionText();
    EXPECT_FALSE(text.contains(TestDb::password()));
    EXPECT_FALSE(cn.db().connectOptions().contains(TestDb::password()));
    EXPECT_TRUE(text.contains("connect_timeout=120"));
    EXPECT_TRUE(text.contains("statement_timeout=120s"));
    EXPECT_EQ(Sql.GetSQLServerVersion(cn).value(), 15);
    EXPECT_TRUE(MainMod::DetectaVersaoSQL(TestDb::server(), TestDb::user(), TestDb::password()).startsWith("PostgreSQL 15."));
    cn.close();
    EXPECT_FALSE(cn.isOpen());
    const Result<qint16> fechada = Sql.GetSQLServerVersion(cn);
    ASSERT_FALSE(fechada.ok()); // a closed connection has no version 0
    EXPECT_EQ(fechada.error().number, ErrorBox::FalhaGeral);
}

TEST_F(Connections, FailuresComeBackAsNumberAndText)
{
    struct Case { QString server, database, password, expect; } cases[] = {
        {TestDb::server(), "postgres", "wrong", "password authentication failed"},
        {TestDb::server(), "no_such_database", TestDb::password(), "no_such_database"},
        {"127.0.0.1:1", "postgres", TestDb::password(), "127.0.0.1"},
        {"host:abc", "postgres", TestDb::password(), "Servidor inválido"},
    };
    for (const Case &c : cases) {
        DbConnection cn;
        qint32 n = 0;
        QString d;
        EXPECT_FALSE(Sql.CreateDBConnection(cn, c.server, c.database, TestDb::user(), c.password, 5, n, d));
        EXPECT_FALSE(cn.isOpen());
        EXPECT_NE(n, 0);
        EXPECT_TRUE(d.contains(c.expect)) << d.toStdString();
        EXPECT_FALSE(d.contains(TestDb::password()));
    }
    EXPECT_TRUE(MainMod::DetectaVersaoSQL("127.0.0.1:1", TestDb::user(), TestDb::password()).isEmpty());
}

TEST_F(Connections, FailedOpenOffersToTryAgainOrEndTheProgram)
{
    MainMod::PWD = "wrong";
    // Cancel: false, error in the context.
    DbConnection cn;
    messages.answerAlert(0);
    EXPECT_FALSE(MainMod::AbreConnexaoConfig(cn));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].kind, Msg::RecordingMessages::Entry::Alert);
    EXPECT_EQ(messages.entries[0].title, "Ocorreu um erro ao tentar abrir uma conecção (Config)");
    EXPECT_EQ(messages.entries[0].options, QStringList({"Continuar a tentar", "Terminar o Programa"}));
    EXPECT_TRUE(MainMod::ErroDescricao.contains("password authentication failed"));

    // "Continuar a tentar" tries again; the second attempt succeeds once the password is right.
    messages.clear();
    messages.answerAlert(1);
    messages.answerAlert(0);
    QString name = "marvolenconfig_missing";
    qint32 n = 0;
    QString d;
    EXPECT_FALSE(MainMod::AbreConnexaoGeral(cn, n, d, name));
    EXPECT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].title, "Ocorreu um erro ao tentar abrir uma conecção (Geral)");

    // "Terminar o Programa" ends it.
    messages.answerAlert(2);
    EXPECT_THROW(MainMod::AbreConnexaoConfig(cn), ProgramEnded);
}

TEST_F(Connections, TryingAgainSucceedsWhenTheCauseIsGone)
{
    TestDb::FreshDatabase db;
    MainMod::PWD = "wrong";
    // The user mends the cause while the alert is up, then chooses to try again.
    struct Mender : Msg::Service {
        int calls = 0;
        Msg::Answer box(const QString &, Msg::Buttons, Msg::Icon, const QString &) override { return Msg::Answer::Ok; }
        int alert(const QString &, const QStringList &) override
        {
            ++calls;
            MainMod::PWD = TestDb::password();
            return 1;
        }
    } mender;
    Msg::install(&mender);
    DbConnection cn;
    QString name = db.name();
    qint32 n = 0;
    QString d;
    const bool ok = MainMod::AbreConnexaoGeral(cn, n, d, name);
    Msg::install(&messages);
    EXPECT_TRUE(ok);
    EXPECT_EQ(mender.calls, 1);
    EXPECT_TRUE(cn.isOpen());
}

TEST_F(Connections, BlankCompanyNameOpensTheOpenCompany)
{
    TestDb::FreshDatabase db;
    MainMod::BaseDadosEmpresa = db.name();
    DbConnection cn;
    QString name = "   ";
    qint32 n = 0;
    QString d;
    ASSERT_TRUE(MainMod::AbreConnexaoGeral(cn, n, d, name)) << d.toStdString();
    EXPECT_EQ(name, db.name());
    EXPECT_EQ(cn.databaseName(), db.name());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Connections, OperatingSystemAuthenticationUsesTheSocketWithoutPassword)
{
    DbConnection admin = TestDb::open("postgres");
    const QString me = NomeUtilizadorSistema();
    QSqlQuery q = admin.query();
    q.exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(me)); // may exist already
    const QString server = TestDb::socketDir() + ":" + TestDb::server().section(':', 1);
    auto who = [](DbConnection &cn) {
        QSqlQuery w = cn.query();
        return w.exec("SELECT current_user") && w.next() ? w.value(0).toString() : QString();
    };
    // The mode is the caller's argument, whatever the context says, and the context is left alone.
    MainMod::AutenticacaoWindows = false;
    DbConnection cn;
    const Status s = Sql.CreateDBConnection(cn, server, "postgres", "ignored", "ignored", 120, Autenticacao::Sistema);
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(who(cn), me);
    EXPECT_FALSE(MainMod::AutenticacaoWindows);
    MainMod::AutenticacaoWindows = true;
    ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), "postgres", TestDb::user(), TestDb::password(), 30, Autenticacao::Senha).ok());
    EXPECT_EQ(who(cn), TestDb::user());
    EXPECT_TRUE(MainMod::AutenticacaoWindows);

    // The old form reads the context's mode.
    qint32 n = 0;
    QString d;
    ASSERT_TRUE(Sql.CreateDBConnection(cn, server, "postgres", "ignored", "ignored", 120, n, d)) << d.toStdString();
    EXPECT_EQ(who(cn), me);
    MainMod::AutenticacaoWindows = false;
    EXPECT_FALSE(Sql.CreateDBConnection(cn, server, "postgres", "ignored", "ignored", 120, n, d));
    EXPECT_TRUE(d.contains("ignored")) << d.toStdString();
}

TEST_F(Connections, AConnectionServesOnlyTheThreadThatOpenedIt)
{
    static QStringList criticas;
    criticas.clear();
    const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t == QtCriticalMsg) criticas << m;
    });
    DbConnection cn = TestDb::open("postgres");
    Status elsewhere;
    bool openElsewhere = true;
    std::thread other([&] {
        openElsewhere = cn.isOpen();
        QSqlQuery q = cn.query();
        elsewhere = execBound(q, "SELECT 1");
    });
    other.join();
    EXPECT_FALSE(openElsewhere);
    EXPECT_FALSE(elsewhere.ok());
    ASSERT_FALSE(criticas.isEmpty());
    EXPECT_TRUE(criticas[0].contains("thread")) << criticas[0].toStdString();

    // Its own thread goes on using it; a connection opened on a worker serves that worker.
    criticas.clear();
    QSqlQuery q = cn.query();
    EXPECT_TRUE(execBound(q, "SELECT 1").ok());
    Status onWorker = Error{1, "not run"};
    std::thread worker([&] {
        DbConnection mine;
        onWorker = Sql.CreateDBConnection(mine, TestDb::server(), "postgres", TestDb::user(), TestDb::password(), 30, Autenticacao::Senha);
        QSqlQuery wq = mine.query();
        if (onWorker) onWorker = execBound(wq, "SELECT 1");
    });
    worker.join();
    EXPECT_TRUE(onWorker.ok()) << onWorker.error().text.toStdString();
    qInstallMessageHandler(antes);
    EXPECT_TRUE(criticas.isEmpty()) << criticas.join('\n').toStdString();
}

TEST_F(Connections, ASecondQueryRunsWhileTheFirstIsBeingRead)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE TABLE t (n int)", "INSERT INTO t SELECT generate_series(1, 500)"});
    QSqlQuery outer = cn.query();
    ASSERT_TRUE(outer.exec("SELECT n FROM t ORDER BY n"));
    long sum = 0;
    int rows = 0;
    while (outer.next()) {
        QSqlQuery inner = cn.query();
        ASSERT_TRUE(execBound(inner, "SELECT n * 2 FROM t WHERE n = ?", {outer.value(0)}));
        ASSERT_TRUE(inner.next());
        sum += inner.value(0).toLongLong();
        ++rows;
    }
    EXPECT_EQ(rows, 500);
    EXPECT_EQ(sum, 2L * 500 * 501 / 2);
}

TEST_F(Connections, AmountsTravelThroughNumericWithoutADouble)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE TABLE m (v numeric(19,4))"});
    const Money values[] = {Money::max(), Money::min(), *Money::parse("0.0001"), *Money::parse("123456789012.3456")};
    for (Money v : values) {
        QSqlQuery ins = cn.query();
        ASSERT_TRUE(execBound(ins, "INSERT INTO m VALUES (?)", {v.toSql()}));
    }
    QSqlQuery q = cn.query();
    ASSERT_TRUE(q.exec("SELECT v FROM m"));
    for (Money v : values) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Money::fromSql(q.value(0)), v);
    }
}

TEST_F(Connections, SqlErrorsCarryTheServerCode)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    QSqlQuery q = cn.query();
    EXPECT_FALSE(q.exec("SELECT * FROM no_such_table"));
    const Error e = sqlError(q.lastError());
    EXPECT_TRUE(e.text.startsWith("[42P01]")) << e.text.toStdString();
    QSqlQuery q2 = cn.query();
    EXPECT_FALSE(q2.exec("SELECT 1/0"));
    const Error e2 = sqlError(q2.lastError());
    EXPECT_TRUE(e2.text.startsWith("[22012]"));
    EXPECT_NE(e.number, e2.number);
}

} // namespace

} // namespace FicheiroConnectionTest

