// A failure never reads as an answer: with the server gone or a query refused, every question the
// data layer answers comes back as an error (and its old form says so), never as "absent" or a default.
#include "Helpers.h"
#include "support/Wait.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Windows.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "db/Versao.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>


namespace FicheiroFailuresTest {

using TestDb::scalar;

namespace {

// Ends `victim`'s server session from outside, as a server restart or a network cut would; the
// connection object still believes it is open.
void cortaSessao(DbConnection &victim)
{
    const QString pid = scalar(victim, "SELECT pg_backend_pid()");
    DbConnection admin = TestDb::open("postgres");
    TestDb::exec(admin, {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)});
    TestWait::until([&] { return scalar(admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == "0"; });
    ASSERT_TRUE(victim.isOpen());
}

class Failures : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainMod::LimpaContexto();
        TestDb::useSuperuser();
    }
    void TearDown() override { MainMod::ConfigDatabase = QStringLiteral("MarvolenConfig"); }
    // The context's server cannot be reached: a closed loopback port.
    static void servidorFechado() { MainMod::Servidor = QStringLiteral("127.0.0.1:1"); }
    Msg::RecordingMessages messages;
};

TEST_F(Failures, QuestionsOnADeadSessionAreErrors)
{
    TestDb::FreshDatabase db("marvolen", TestDb::companyTemplate());
    DbConnection cn = db.open();
    cortaSessao(cn);

    const Result<int> outras = Sql.OutrasLigacoes(cn, db.name());
    ASSERT_FALSE(outras.ok());
    qint32 n = 0;
    QString d;
    EXPECT_FALSE(Sql.TrySingleUserMode(cn, db.name(), n, d)); // not "nobody else": a block must not go ahead
    EXPECT_NE(n, 0);
    EXPECT_FALSE(d.isEmpty());
    EXPECT_FALSE(d.contains("outra(s)")) << d.toStdString();

    EXPECT_FALSE(MainMod::VersaoBaseDados(cn, false).ok());
    EXPECT_FALSE(MainMod::LeParamGeral(cn).ok());
    EXPECT_FALSE(Sql.SetReadOnly(cn, true).ok());
    EXPECT_FALSE(Papeis::Existe(cn, Papeis::Dono).ok());
    EXPECT_FALSE(Execucao::primeiroValor(cn, "SELECT 1").ok());
    EXPECT_FALSE(Sql.GetSQLServerVersion(cn).ok());

    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, db.name(), false);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.falhas.isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Failures, AnUnreadableVersionIsAnErrorNotADatabaseWithoutVersion)
{
    TestDb::FreshDatabase db("marvolen", TestDb::companyTemplate());
    {
        DbConnection cn = db.open();
        SchemaRun run(cn);
        VekDBase::PrivilegiosEmpresa(run, db.name(), false);
        ASSERT_TRUE(run.ok());
        TestDb::exec(cn, {QStringLiteral("REVOKE SELECT ON Actualiza FROM %1").arg(Papeis::Escrita(db.name()))});
    }
    helpers::TestLogin user(Papeis::Escrita(db.name()));
    DbConnection cn = user.open(db.name());
    const Result<QString> v = MainMod::VersaoBaseDados(cn, false);
    ASSERT_FALSE(v.ok());
    EXPECT_TRUE(v.error().text.startsWith("[42501]")) << v.error().text.toStdString();
    EXPECT_TRUE(v.error().detail.contains("FROM Actualiza")); // the statement, for the log

    // The check shows the error, not "requires an upgrade", and leaves the result as it was.
    MainMod::UID = user.name();
    MainMod::PWD = helpers::TestLogin::password();
    MainMod::EstadoVersao estado = MainMod::EstadoVersao(99);
    EXPECT_FALSE(MainMod::VerificaVersao(db.name().mid(MainMod::ProductPrefix.size()), false, false, estado));
    EXPECT_EQ(estado, MainMod::EstadoVersao(99));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.contains("42501"));
    EXPECT_EQ(MainMod::ErroDescricao, v.error().text);

    // A database that never had the table has no version yet: that is an answer.
    TestDb::FreshDatabase nova;
    DbConnection vazia = nova.open();
    EXPECT_EQ(MainMod::VersaoBaseDados(vazia, true).value(), "");
}

TEST_F(Failures, AnUnreachableServerIsNeverAnAbsentDatabase)
{
    ASSERT_EQ(Sql.ExisteBaseDados("postgres").value(), Resposta::Sim);
    ASSERT_EQ(Sql.ExisteBaseDados("marvolen_nao_ha").value(), Resposta::Nao);
    servidorFechado();
    const Result<Resposta> existe = Sql.ExisteBaseDados("postgres");
    ASSERT_FALSE(existe.ok());
    EXPECT_TRUE(existe.error().detail.contains("port=1")); // where it tried, never the password
    EXPECT_FALSE(existe.error().detail.contains(TestDb::password()));
    bool inacessivel = false;
    EXPECT_FALSE(Sql.CheckDatabase("postgres", inacessivel));
    EXPECT_TRUE(inacessivel);
    EXPECT_EQ(MainMod::ErroNumero, existe.error().number);

    EXPECT_FALSE(MainMod::VersaoServidor(MainMod::Servidor, TestDb::user(), TestDb::password()).ok());
    MainMod::ErroNumero = 0;
    EXPECT_EQ(MainMod::DetectaVersaoSQL(MainMod::Servidor, TestDb::user(), TestDb::password()), "");
    EXPECT_NE(MainMod::ErroNumero, 0);

    DbConnection servidor = TestDb::open("postgres");
    EXPECT_FALSE(MainMod::AplicaSoLeitura(servidor, "postgres", true).ok()); // the block's own connection fails
    EXPECT_TRUE(messages.entries.isEmpty());
}

// The loaders with a table gone: the error box, the values kept, no parameters window.
TEST_F(Failures, ContextLoadersShowARefusedReadAndKeepTheirValues)
{
    TestDb::FreshDatabase config("cfg"), company("co");
    MainMod::ConfigDatabase = config.name();
    MainMod::BaseDadosEmpresa = company.name();
    int janelas = 0;
    Windows::registra("frmParamGeral", [&] { ++janelas; });
    {
        DbConnection c = config.open();
        TestDb::exec(c, {"CREATE TABLE Entidade (NumRegisto bigint GENERATED BY DEFAULT AS IDENTITY, NomeEntidade varchar(50))",
                         "INSERT INTO Entidade (NomeEntidade) VALUES ('Frota Lda')"});
    }
    MainMod::CasasDec = 3;
    MainMod::UnidadesCambio = {MainMod::UnidadeCambio{"E", "euro", "euros", "", ""}};

    EXPECT_FALSE(MainMod::CarregaParamGeral()); // no ParamGeral table: an error, not a missing row
    EXPECT_EQ(janelas, 0);
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.contains("42P01"));
    EXPECT_EQ(MainMod::CasasDec, 3);
    EXPECT_EQ(MainMod::NomeEntidade, "Frota Lda"); // the next step still runs

    messages.clear();
    MainMod::CarregaCambios(); // no Cambios table
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains("42P01"));
    ASSERT_EQ(MainMod::UnidadesCambio.size(), 1);
    EXPECT_TRUE(MainMod::UnidadesCambio[0].Codigo.isEmpty());
    DbConnection c = config.open();
    EXPECT_FALSE(MainMod::LeCambios(c).ok());
    Windows::remove("frmParamGeral");
}

// A role taken for a while comes back; when it cannot, termina() says so and the destructor logs it.
TEST_F(Failures, ARoleThatCannotBeGivenBackIsReported)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    ASSERT_TRUE(Papeis::Garante(cn).ok());
    {
        Papeis::Assume dono(cn, Papeis::Dono);
        ASSERT_TRUE(dono.estado().ok());
        EXPECT_EQ(scalar(cn, "SELECT current_user"), Papeis::Dono);
        ASSERT_TRUE(dono.termina().ok());
        EXPECT_EQ(scalar(cn, "SELECT current_user"), TestDb::user());
    }
    static QStringList criticas;
    criticas.clear();
    const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &, const QString &m) {
        if (t == QtCriticalMsg) criticas << m;
    });
    {
        Papeis::Assume dono(cn, Papeis::Dono);
        ASSERT_TRUE(dono.estado().ok());
        cortaSessao(cn);
        const Status s = dono.termina();
        EXPECT_FALSE(s.ok());
    }
    {
        DbConnection outra = db.open();
        Papeis::Assume dono(outra, Papeis::Dono);
        ASSERT_TRUE(dono.estado().ok());
        cortaSessao(outra);
    } // the destructor cannot restore it either
    qInstallMessageHandler(antes);
    ASSERT_EQ(criticas.size(), 1) << criticas.join('\n').toStdString();
    EXPECT_TRUE(criticas[0].contains("role not restored"));
}

TEST_F(Failures, ErrorsNameTheStatementAndThePlaceNeverAValue)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    QSqlQuery q = cn.query();
    const Status s = execBound(q, "SELECT * FROM nada WHERE x = ?", {QStringLiteral("segredo-123")});
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().detail, "SELECT * FROM nada WHERE x = ?");
    EXPECT_TRUE(s.error().where.startsWith("FailuresTest.cpp:")) << s.error().where.toStdString();
    EXPECT_FALSE(s.error().text.contains("segredo-123"));
    EXPECT_FALSE(s.error().detail.contains("segredo-123"));
    EXPECT_FALSE(s.error().where.contains("segredo-123"));

    const Result<QString> semLinha = Execucao::valorUnico(cn, "SELECT 1 WHERE false");
    ASSERT_FALSE(semLinha.ok()); // a value that must be there and is not
    const auto nenhum = Execucao::primeiroValor(cn, "SELECT 1 WHERE false");
    ASSERT_TRUE(nenhum.ok());
    EXPECT_FALSE(nenhum->has_value());
}

// A deadlock between two sessions, a wait for a lock that ran out and a wait cut by the session's
// time limit are told in the program's words, on Qt's path and on libpq's; the number is still the
// server's code.
TEST_F(Failures, ADeadlockAndALockNotHadInTimeAreToldInTheProgramsWords)
{
    TestDb::FreshDatabase db;
    DbConnection a = db.open();
    DbConnection b = db.open();
    TestDb::exec(a, {QStringLiteral("CREATE TABLE p (x integer)"), QStringLiteral("CREATE TABLE q (x integer)")});
    const auto confere = [](const Status &s, const char *estado) {
        ASSERT_FALSE(s.ok()) << estado;
        EXPECT_EQ(s.error().number, sqlErrorDeEstado(QString::fromLatin1(estado), QString()).number) << s.error().text.toStdString();
        EXPECT_EQ(s.error().text, QStringLiteral("[%1] ").arg(QString::fromLatin1(estado)) + TextoOcupado);
    };
    // 55P03: b waits a tenth of a second for the table a holds.
    TestDb::exec(a, {QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE p")});
    TestDb::exec(b, {QStringLiteral("SET lock_timeout = '100ms'")});
    confere(Execucao::executa(b, QStringLiteral("SELECT * FROM p")), "55P03");
    const Result<qint64> pelaLibpq = Libpq::executa(b, QStringLiteral("INSERT INTO p VALUES (?)"), {1});
    confere(pelaLibpq ? Status() : Status(pelaLibpq.error()), "55P03");
    // 57014: the session's time limit reached while it waits.
    TestDb::exec(b, {QStringLiteral("SET lock_timeout = 0"), QStringLiteral("SET statement_timeout = '100ms'")});
    const Status limite = Execucao::executa(b, QStringLiteral("SELECT * FROM p"));
    ASSERT_FALSE(limite.ok());
    EXPECT_EQ(limite.error().text, QStringLiteral("[57014] ") + TextoTempoEsgotado);
    TestDb::exec(a, {QStringLiteral("ROLLBACK")});
    TestDb::exec(b, {QStringLiteral("SET statement_timeout = 0")});

    // 40P01: a holds p and wants q, a session of another thread holds q and wants p; the server
    // ends one of the two.
    TestDb::exec(a, {QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE p")});
    std::atomic<bool> tomou = false;
    Status daOutra;
    std::thread outra([&, nome = db.name()] {
        DbConnection c = TestDb::open(nome);
        daOutra = Execucao::executa(c, QStringLiteral("BEGIN"));
        if (daOutra) daOutra = Execucao::executa(c, QStringLiteral("LOCK TABLE q"));
        tomou = true;
        if (daOutra) daOutra = Execucao::executa(c, QStringLiteral("LOCK TABLE p"));
        (void)Execucao::executa(c, QStringLiteral("ROLLBACK"));
    });
    TestWait::until([&] { return tomou && TestDb::scalar(a, QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")) != QStringLiteral("0"); },
                    30000);
    const Status daPrimeira = Execucao::executa(a, QStringLiteral("LOCK TABLE q"));
    (void)Execucao::executa(a, QStringLiteral("ROLLBACK"));
    outra.join();
    ASSERT_NE(daPrimeira.ok(), daOutra.ok()) << "one of the two is ended";
    confere(daPrimeira ? daOutra : daPrimeira, "40P01");
}

// A session the server ends while a read waits for a lock keeps the server's code on every path:
// a statement without values, one with bound values (prepared for the call) and the prepared
// statements of a run, the first time and again.
TEST_F(Failures, ASessionEndedWhileWaitingKeepsTheServersCodeOnEveryPath)
{
    TestDb::FreshDatabase db;
    DbConnection dono = db.open();
    TestDb::exec(dono, {QStringLiteral("CREATE TABLE t (x integer)"), QStringLiteral("INSERT INTO t VALUES (1)")});
    const helpers::TestLogin login(QStringLiteral("pg_read_all_data"));
    const QString leitura = QStringLiteral("SELECT x FROM t WHERE x = ?");
    std::optional<Execucao::Preparadas> preparadas;
    struct Caso {
        const char *nome;
        std::function<Status(DbConnection &)> antes; // before the lock; empty: nothing
        std::function<Status(DbConnection &)> le;
    };
    const auto preparadaDe = [&](DbConnection &cn) -> Execucao::Preparadas & { return preparadas.emplace(cn); };
    const auto executaPreparada = [&](DbConnection &) -> Status {
        Result<QSqlQuery *> r = preparadas->executa(leitura, {1});
        return r ? Status() : Status(r.error());
    };
    const Caso casos[] = {
        {"without values", {}, [](DbConnection &cn) { return Execucao::executa(cn, QStringLiteral("SELECT x FROM t")); }},
        {"bound values", {},
         [&](DbConnection &cn) {
             Result<QSqlQuery> r = Execucao::consulta(cn, leitura, {1});
             return r ? Status() : Status(r.error());
         }},
        {"a run's prepared statement, first time", [&](DbConnection &cn) { preparadaDe(cn); return Status(); }, executaPreparada},
        {"a run's prepared statement, again", [&](DbConnection &cn) { preparadaDe(cn); return executaPreparada(cn); },
         executaPreparada},
    };
    const Error esperado = sqlErrorDeEstado(QStringLiteral("57P01"), QString());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DbConnection cn = login.open(db.name());
        if (c.antes) {
            ASSERT_TRUE(c.antes(cn).ok());
        }
        TestDb::exec(dono, {QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE t IN ACCESS EXCLUSIVE MODE")});
        std::thread termina([nome = login.name()] { TestDb::terminaQuandoEspera(nome); });
        const Status s = c.le(cn);
        termina.join();
        TestDb::exec(dono, {QStringLiteral("ROLLBACK")});
        preparadas.reset();
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().number, esperado.number);
        EXPECT_TRUE(s.error().text.startsWith(u"[57P01] ")) << s.error().text.toStdString();
        EXPECT_GT(s.error().text.size(), esperado.text.size()) << "the server's words follow the code";
    }
}

// A transaction left idle past the server's limit is ended by the server: its commit says so in
// the program's words, whether the session's messages already carried their code or not.
TEST_F(Failures, ACommitEndedByTheIdleLimitSaysSo)
{
    TestDb::FreshDatabase db;
    DbConnection dono = db.open();
    TestDb::exec(dono, {QStringLiteral("CREATE TABLE t (x integer)")});
    const struct {
        const char *caso;
        bool comCodigo; // a statement of the program's ran first
    } casos[] = {{"the session's messages with their code", true}, {"a session that ran only the driver's statements", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        DbConnection cn = db.open();
        const QString pid = scalar(cn, "SELECT pg_backend_pid()");
        Transacao t(cn);
        ASSERT_TRUE(t.status().ok());
        if (c.comCodigo) {
            ASSERT_TRUE(Execucao::executa(cn, QStringLiteral("INSERT INTO t VALUES (1)")).ok());
        } else {
            QSqlQuery q = cn.query();
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        }
        // Set last, so that a slow machine's pause between the statements above ends nothing early.
        TestDb::exec(cn, {QStringLiteral("SET idle_in_transaction_session_timeout = '100ms'")});
        ASSERT_TRUE(TestWait::until([&] { return scalar(dono, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == "0"; }));
        const Status s = t.commit();
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().text, (c.comCodigo ? QStringLiteral("[25P03] ") : QString()) + TextoSessaoInactiva);
        if (c.comCodigo) {
            EXPECT_EQ(s.error().number, sqlErrorDeEstado(QStringLiteral("25P03"), QString()).number);
        }
        EXPECT_EQ(scalar(dono, "SELECT count(*) FROM t"), "0");
    }
}

} // namespace

} // namespace FicheiroFailuresTest

