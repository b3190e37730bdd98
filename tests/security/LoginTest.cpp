// The login check without windows: the server checks the password, one answer for an unknown login
// and a wrong one, refused tries slowed down and logged, the rules of the account, the first run of
// a server, the login cleaning and the earlier version's server.
#include "support/Logins.h"
#include "security/data/LimpezaLogins.h"
#include "security/Login.h"
#include "security/data/RegrasPassword.h"
#include "security/ServidoresRegistados.h"
#include "security/data/Utilizadores.h"
#include "support/GlobalState.h"
#include "support/Plantados.h"
#include "support/TestDb.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "db/Papeis.h"

#include <QCoreApplication>
#include <gtest/gtest.h>


namespace FicheiroLoginTest {

using TestDb::scalar;

namespace {

using TestLogins::Login;
using TestLogins::nome;

using TestLogins::PasswordAna;

class LoginCheck : public TestState::Test {
protected:
    TestDb::SharedConfig cfg;
    Login ana{nome("ana")};
    Login rui{nome("rui")};
    void SetUp() override
    {
        Seguranca::EsqueceTentativas();
        TestDb::useSuperuser();
        DbConnection root = cfg.open();
        TestLogins::semRegras(root, cfg.name());
        ASSERT_TRUE(Utilizadores::Grava(root, {ana.nome, PasswordAna, 0, 1, 0}).ok());
        ASSERT_TRUE(Utilizadores::Grava(root, {rui.nome, QStringLiteral("Rui#2026xy"), 1, 1, 0}).ok());
        TestDb::exec(root, {"DELETE FROM LogGeral", "DELETE FROM LogSegurancas"});
        // Nothing of the superuser's session is left for the check to lean on.
        MainMod::UID.clear();
        MainMod::PWD.clear();
        MainMod::Servidor = QStringLiteral("outro:1");
    }
    void TearDown() override { Seguranca::EsqueceTentativas(); }
    QString falhas()
    {
        DbConnection root = cfg.open();
        // The reporting session's process and address, told apart below.
        return scalar(root, "SELECT string_agg(concat_ws(' ', Utilizador, Accao, Sucesso, "
                            "regexp_replace(Destino, ' \\(sessão [0-9]+ de 127\\.0\\.0\\.1:[0-9]+\\)$', '')), ',' ORDER BY NumRegisto) "
                            "FROM LogSegurancas");
    }
    void regras(const QString &sql)
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {sql});
    }
};

TEST_F(LoginCheck, TheServerChecksThePasswordAndTheContextBecomesThePersons)
{
    // Typed in capitals: the same login.
    const Status s = Seguranca::VerificaLogin(TestDb::server(), ana.nome.toUpper(), PasswordAna);
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(MainMod::Servidor, TestDb::server());
    EXPECT_EQ(MainMod::UID, ana.nome);
    EXPECT_EQ(MainMod::PWD, PasswordAna);
    EXPECT_EQ(MainMod::Utilizador, ana.nome);
    EXPECT_EQ(MainMod::Password, PasswordAna);
    EXPECT_EQ(falhas(), u(""));
    EXPECT_TRUE(messages.entries.isEmpty());
}

// An unknown login, a wrong password and a server login without an account read alike; each is
// logged, the first two by the next session that gets in, since they have none of their own. A
// name that is no login (empty) is counted and not logged: the log names logins in their form.
TEST_F(LoginCheck, RefusalsReadAlikeAndReachTheSecurityLog)
{
    // A program login without an account gets in, and reads the same.
    Login semConta{nome("semconta")};
    {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, semConta.nome, u("SemConta#2026")).ok());
    }
    const QList<std::pair<QString, QString>> casos{{ana.nome, u("frota#2026x")},
                                                   {ana.nome, u("")},
                                                   {nome("ninguem"), PasswordAna},
                                                   {u(""), PasswordAna},
                                                   {semConta.nome, u("SemConta#2026")}};
    // A server login that may not even connect to the configuration reads the same, and is logged later.
    Login alheio{nome("alheio")};
    {
        DbConnection root = TestDb::open(u("postgres"));
        TestDb::exec(root, {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'Alheio#2026'").arg(alheio.nome)});
    }
    // Once where it connects but may read nothing, once where it may not connect at all.
    for (const char *acesso : {"GRANT CONNECT ON DATABASE %1 TO PUBLIC", "REVOKE CONNECT ON DATABASE %1 FROM PUBLIC"}) {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QString::fromLatin1(acesso).arg(cfg.name())});
        const Result<Seguranca::Entrada> r = Seguranca::AvaliaLogin(TestDb::server(), alheio.nome, u("Alheio#2026"));
        ASSERT_FALSE(r.ok()) << acesso;
        EXPECT_EQ(r.error().text, u("Login ou Password Incorrectos")) << acesso;
    }
    for (const auto &[login, password] : casos) {
        const Result<Seguranca::Entrada> r = Seguranca::AvaliaLogin(TestDb::server(), login, password);
        ASSERT_FALSE(r.ok()) << login.toStdString();
        EXPECT_EQ(r.error().number, Seguranca::ErroLoginIncorrecto) << login.toStdString();
        EXPECT_EQ(r.error().text, u("Login ou Password Incorrectos")) << login.toStdString();
    }
    EXPECT_TRUE(MainMod::Password.isEmpty());
    EXPECT_TRUE(MainMod::Utilizador.isEmpty());
    // The server login without an account got in: its refusal and those before it are logged.
    const QString registo = u("Entrada recusada, registada por ") + semConta.nome;
    EXPECT_EQ(falhas(), QStringList({alheio.nome + u(" 3 0 ") + registo, alheio.nome + u(" 3 0 ") + registo, ana.nome + u(" 3 0 ") + registo, ana.nome + u(" 3 0 ") + registo, nome("ninguem") + u(" 3 0 ") + registo,
                                     semConta.nome + u(" 3 0 ") + registo})
                            .join(u','));
    ASSERT_TRUE(Seguranca::VerificaLogin(TestDb::server(), ana.nome, PasswordAna).ok());
    DbConnection root = cfg.open();
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM LogSegurancas"), u("6")) << "nothing is logged twice";
    // Each row names the session that wrote it: its server process and the address it came from.
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM LogSegurancas WHERE Destino ~ '\\(sessão [1-9][0-9]* de 127\\.0\\.0\\.1:[1-9][0-9]*\\)$'"),
              u("6"));
}

// The server's superuser serves for the first run alone: with an account it is still refused,
// before its session reads or writes anything of the program's.
TEST_F(LoginCheck, TheServersSuperuserDoesNoWork)
{
    {
        DbConnection root = cfg.open();
        // The superuser's name (marvolen_...) is no login of an account: an older configuration's row.
        TestDb::exec(root, {QStringLiteral("ALTER TABLE UserManagement DROP CONSTRAINT forma_usermanagement_loginname"),
                            QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases, AlteraPwd) VALUES ('%1', 1, 1, 0)")
                                .arg(TestDb::user())});
    }
    (void)Seguranca::AvaliaLogin(TestDb::server(), ana.nome, u("errada"));
    const Result<Seguranca::Entrada> r = Seguranca::AvaliaLogin(TestDb::server(), TestDb::user(), TestDb::password());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, Seguranca::ErroSuperutilizador);
    EXPECT_EQ(r.error().text, u("O superutilizador do servidor só serve para a primeira utilização."));
    EXPECT_TRUE(MainMod::UID.isEmpty());
    EXPECT_EQ(falhas(), u("")) << "the refusal waiting for a session is not written by this one";
    EXPECT_EQ(Seguranca::VerificaLogin(TestDb::server(), TestDb::user(), TestDb::password()).error().number, Seguranca::ErroSuperutilizador);
}

TEST_F(LoginCheck, RepeatedRefusalsAreSlowedDownEvenForTheRightPassword)
{
    Clock::Fixed agora(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Seguranca::AvaliaLogin(TestDb::server(), ana.nome, u("errada")).error().number, Seguranca::ErroLoginIncorrecto);
        EXPECT_EQ(Seguranca::SegundosDeEspera(TestDb::server(), ana.nome), 0) << "two tries are free";
    }
    EXPECT_EQ(Seguranca::AvaliaLogin(TestDb::server(), ana.nome, u("errada")).error().number, Seguranca::ErroLoginIncorrecto);
    EXPECT_EQ(Seguranca::SegundosDeEspera(TestDb::server(), ana.nome), 1);
    // Until the wait is over the server is not even asked.
    const Result<Seguranca::Entrada> espera = Seguranca::AvaliaLogin(TestDb::server(), ana.nome.toUpper(), PasswordAna);
    ASSERT_FALSE(espera.ok());
    EXPECT_EQ(espera.error().number, Seguranca::ErroAguarde);
    EXPECT_EQ(espera.error().text, u("Demasiadas tentativas falhadas.\rAguarde 1 segundo(s) e tente de novo."));
    // Part of the second gone, the rest still waits: not cut short to a whole second.
    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0, 600)));
    EXPECT_EQ(Seguranca::SegundosDeEspera(TestDb::server(), ana.nome), 1);
    EXPECT_EQ(Seguranca::AvaliaLogin(TestDb::server(), ana.nome, PasswordAna).error().number, Seguranca::ErroAguarde);
    EXPECT_EQ(Seguranca::SegundosDeEspera(TestDb::server(), rui.nome), 0) << "another login is not slowed";
    EXPECT_EQ(Seguranca::SegundosDeEspera(u("outro:5432"), ana.nome), 0) << "nor the same login on another server";

    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 1)));
    EXPECT_EQ(Seguranca::AvaliaLogin(TestDb::server(), ana.nome, u("errada")).error().number, Seguranca::ErroLoginIncorrecto);
    EXPECT_EQ(Seguranca::SegundosDeEspera(TestDb::server(), ana.nome), 2) << "each refusal doubles the wait";
    Clock::set(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 3)));
    ASSERT_TRUE(Seguranca::AvaliaLogin(TestDb::server(), ana.nome, PasswordAna).ok());
    EXPECT_EQ(Seguranca::SegundosDeEspera(TestDb::server(), ana.nome), 0) << "an entry starts the count again";
    DbConnection root = cfg.open();
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM LogSegurancas WHERE Utilizador = '%1' AND Accao = 3").arg(ana.nome)), u("4"));
}

// The account's rules after the server accepted the password: strength, the flagged change, expiry.
TEST_F(LoginCheck, TheRulesDecideBetweenEntryChangeAndAdvice)
{
    using P = Seguranca::Entrada::Passo;
    struct Caso {
        const char *nome;
        QString entidade; // Entidade's rule columns
        int alteraPwd;
        int diasDesdeMudanca;
        P passo;
        QString inicio; // how the message begins ("" for none)
    };
    const QList<Caso> casos{
        {"no rules", u("0, 0, 0, 0, 0, 0, 0"), 0, 400, P::Entra, {}},
        {"weak against the minima", u("12, 1, 1, 1, 1, 0, 0"), 0, 0, P::MudaPassword,
         u("A password introduzida não obedece aos critérios definidos nas configurações!\rIntroduza uma nova password diferente do nome "
           "do utilizador e com comprimento mínimo de 12 caracter(es)")},
        {"meets the minima", u("8, 1, 1, 1, 1, 0, 0"), 0, 0, P::Entra, {}},
        {"flagged change", u("0, 0, 0, 0, 0, 0, 0"), 1, 0, P::MudaPassword, {}},
        {"expired, mandatory", u("0, 0, 0, 0, 0, 90, 1"), 0, 90, P::MudaPassword,
         u("A sua password já não é alterada à 90 dias.\rÉ obrigatória a alteração de passwords a cada 90 dia(s).")},
        {"expired, advised", u("0, 0, 0, 0, 0, 90, 0"), 0, 90, P::Aconselha,
         u("A sua password já não é alterada à 90 dias.\rRecomendamos a alteração de passwords a cada 90 dia(s).")},
        {"a day short of expiry", u("0, 0, 0, 0, 0, 90, 1"), 0, 89, P::Entra, {}},
    };
    for (const Caso &c : casos) {
        regras(u("UPDATE Entidade SET (Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, Pwd_ExpiraObriga) = (") +
               c.entidade + u(")"));
        regras(QStringLiteral("UPDATE UserManagement SET AlteraPwd = %1, LastDtAlteraPass = '%2' WHERE LoginName = '%3'")
                   .arg(c.alteraPwd)
                   .arg(Clock::now().addDays(-c.diasDesdeMudanca).toString(Qt::ISODate), ana.nome));
        MainMod::Password.clear();
        const Result<Seguranca::Entrada> r = Seguranca::AvaliaLogin(TestDb::server(), ana.nome, PasswordAna);
        ASSERT_TRUE(r.ok()) << c.nome << ": " << r.error().text.toStdString();
        EXPECT_EQ(r->passo, c.passo) << c.nome;
        EXPECT_TRUE(c.inicio.isEmpty() ? r->mensagem.isEmpty() : r->mensagem.startsWith(c.inicio)) << c.nome << ": " << r->mensagem.toStdString();
        EXPECT_EQ(MainMod::UID, ana.nome) << c.nome << ": the change window works on the person's connection";
        // The direct road enters on an entry or an advice only, and only then keeps the password.
        const Status v = Seguranca::VerificaLogin(TestDb::server(), ana.nome, PasswordAna);
        EXPECT_EQ(v.ok(), c.passo != P::MudaPassword) << c.nome;
        if (!v) {
            EXPECT_EQ(v.error().number, Seguranca::ErroMudaPassword) << c.nome;
        }
        EXPECT_EQ(MainMod::Password, c.passo == P::MudaPassword ? QString() : PasswordAna) << c.nome;
    }
}

TEST_F(LoginCheck, RulesThatCannotBeReadRefuseWithTheError)
{
    regras(u("ALTER TABLE Entidade RENAME COLUMN Pwd_NumEsp TO Pwd_NumEsp_x"));
    const Status s = Seguranca::VerificaLogin(TestDb::server(), ana.nome, PasswordAna);
    regras(u("ALTER TABLE Entidade RENAME COLUMN Pwd_NumEsp_x TO Pwd_NumEsp"));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.contains(u("pwd_numesp"))) << s.error().text.toStdString();
    EXPECT_TRUE(MainMod::Password.isEmpty());
}

TEST_F(LoginCheck, AServerThatCannotBeReachedIsToldWithItsError)
{
    const Result<Seguranca::Entrada> r = Seguranca::AvaliaLogin(u("127.0.0.1:1"), ana.nome, PasswordAna);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text.startsWith(Seguranca::TextoSemLigacao + u'\r')) << r.error().text.toStdString();
    EXPECT_GT(r.error().text.size(), Seguranca::TextoSemLigacao.size() + 1);
    EXPECT_EQ(Seguranca::SegundosDeEspera(u("127.0.0.1:1"), ana.nome), 0) << "no refusal of the credentials";
}

// The cleaning brings the accounts to the roles, never the roles to the rows: a row that says
// administrator without the role loses the flag, a row that says otherwise for an administrator
// gets it; only accounts of this configuration database are touched, a login without one is left
// alone.
TEST_F(LoginCheck, TheLoginCleaningBringsTheAccountsToTheAdministratorsRole)
{
    DbConnection root = cfg.open();
    Login fora{nome("fora")}, ze{nome("ze")};
    ASSERT_TRUE(Papeis::CriaLogin(root, fora.nome, "Fora#2026x").ok());
    ASSERT_TRUE(Papeis::ConcedePapel(root, fora.nome, Papeis::Admin, true).ok());
    ASSERT_TRUE(Papeis::CriaLogin(root, ze.nome, "Ze#2026xyz").ok());
    ASSERT_TRUE(Papeis::ConcedePapel(root, ze.nome, Papeis::Admin, true).ok());
    TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 1, 1)").arg(ze.nome)});
    // Rows out of step with the roles, as a restored copy could bring them.
    TestDb::exec(root, {QStringLiteral("UPDATE UserManagement SET AdminTasks = 1 WHERE LoginName = '%1'").arg(ana.nome),
                        QStringLiteral("UPDATE UserManagement SET AdminTasks = 0 WHERE LoginName = '%1'").arg(ze.nome)});
    const QString papeis = QStringLiteral("SELECT string_agg(rolname || '=' || pg_has_role(rolname, 'marvolen_admin', 'MEMBER') || '/' || "
                                          "coalesce((SELECT AdminTasks::text FROM UserManagement WHERE LoginName::text = rolname::text), '-'), ' ' ORDER BY rolname) "
                                          "FROM pg_roles WHERE rolname IN ('%1', '%2', '%3', '%4')")
                               .arg(ana.nome, rui.nome, fora.nome, ze.nome);
    const auto estado = [&](const char *ana_, const char *ze_) {
        return ana.nome + u("=") + QLatin1String(ana_) + u(" ") + fora.nome + u("=true/- ") + rui.nome + u("=true/1 ") + ze.nome + u("=") +
               QLatin1String(ze_);
    };
    EXPECT_EQ(scalar(root, papeis), estado("false/1", "true/0"));

    // A user who is no administrator sees nothing to do.
    ASSERT_TRUE(Seguranca::VerificaLogin(TestDb::server(), ana.nome, PasswordAna).ok());
    MainMod::LimpaLogins();
    EXPECT_FALSE(MainMod::ALimparLogins());

    // Cancelled before its first turn, it changes nothing.
    ASSERT_TRUE(Seguranca::VerificaLogin(TestDb::server(), rui.nome, u("Rui#2026xy")).ok());
    MainMod::LimpaLogins();
    MainMod::CancelaLimpezaLogins();
    EXPECT_FALSE(MainMod::ALimparLogins());
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(root, papeis), estado("false/1", "true/0"));
    MainMod::CancelaLimpezaLogins(); // nothing runs: nothing happens

    MainMod::LimpaLogins();
    EXPECT_TRUE(MainMod::ALimparLogins()) << "it returns before the work is done";
    ASSERT_TRUE(TestWait::until([] { return !MainMod::ALimparLogins(); }));
    EXPECT_EQ(scalar(root, papeis), estado("false/0", "true/1"));
}

// A server without the program's configuration: found, and made ready by its superuser alone.
class FirstRun : public TestState::Test {
protected:
    QString base = QStringLiteral("marvolen_t_cfg_%1").arg(QCoreApplication::applicationPid());
    Login chefe{nome("chefe")};
    Login outro{nome("outro")};
    void SetUp() override
    {
        TestDb::useSuperuser();
        TestDb::dropDatabase(base);
        MainMod::ConfigDatabase = base;
        Seguranca::EsqueceTentativas();
    }
    void TearDown() override
    {
        TestDb::dropDatabase(base);
        Seguranca::EsqueceTentativas();
    }
};

TEST_F(FirstRun, OnlyTheSuperuserCreatesTheConfigurationAndTheChosenAdministrator)
{
    const Result<Seguranca::Entrada> antes = Seguranca::AvaliaLogin(TestDb::server(), TestDb::user(), TestDb::password());
    ASSERT_FALSE(antes.ok());
    EXPECT_EQ(antes.error().number, Seguranca::ErroPrimeiraUtilizacao);
    EXPECT_EQ(*Seguranca::TemContas(TestDb::server(), TestDb::user(), TestDb::password()), Resposta::Nao);

    // A login that is not the server's superuser is refused before anything is made.
    {
        DbConnection root = TestDb::open(u("postgres"));
        TestDb::exec(root, {QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD 'Outro#2026x'").arg(outro.nome)});
    }
    const Status recusa = Seguranca::CriaPrimeiraUtilizacao({TestDb::server(), outro.nome, u("Outro#2026x"), chefe.nome, u("Chefe#2026x")});
    ASSERT_FALSE(recusa.ok());
    EXPECT_EQ(recusa.error().number, Seguranca::ErroSemAdministrador);
    EXPECT_EQ(recusa.error().text, u("O utilizador para acesso ao SQL Server não tem privilégios de administrador!\rFavor contactar o Administrador do Sistema!"));
    {
        DbConnection root = TestDb::open(u("postgres"));
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(base)), u("0"));
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(chefe.nome)), u("0"));
    }

    MainMod::UID = u("alguem");
    const Status s = Seguranca::CriaPrimeiraUtilizacao({TestDb::server(), TestDb::user(), TestDb::password(), chefe.nome.toUpper(), u("Chefe#2026x")});
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(MainMod::UID, u("alguem")) << "the superuser's credentials are not kept";
    {
        DbConnection root = TestDb::open(base);
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT concat_ws(' ', LoginName, AdminTasks, AllDatabases, AlteraPwd) FROM UserManagement")),
                  chefe.nome + u(" 1 1 0"));
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_has_role('%1', 'marvolen_admin', 'MEMBER')").arg(chefe.nome)), u("true"));
    }
    EXPECT_EQ(*Seguranca::TemContas(TestDb::server(), TestDb::user(), TestDb::password()), Resposta::Sim);
    const Result<Seguranca::Entrada> depois = Seguranca::AvaliaLogin(TestDb::server(), chefe.nome, u("Chefe#2026x"));
    ASSERT_TRUE(depois.ok()) << depois.error().text.toStdString();
    EXPECT_EQ(depois->passo, Seguranca::Entrada::Passo::Entra);

    // Done once: a second run makes no second administrator.
    Login segundo{nome("segundo")};
    const Status outra = Seguranca::CriaPrimeiraUtilizacao({TestDb::server(), TestDb::user(), TestDb::password(), segundo.nome, u("Seg#2026xyz")});
    ASSERT_FALSE(outra.ok());
    EXPECT_TRUE(outra.error().text.startsWith(u("A base de dados de configuração deste servidor já tem utilizadores."))) << outra.error().text.toStdString();
    DbConnection root = TestDb::open(base);
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM UserManagement"), u("1"));
}

// A configuration database whose accounts are gone, where an administrator left a trigger for the
// next first run: the first run makes its administrator, and runs nothing of the trigger's with
// the superuser's powers.
TEST_F(FirstRun, RunsNothingAnAdministratorLeftInTheConfiguration)
{
    ASSERT_TRUE(Seguranca::CriaPrimeiraUtilizacao({TestDb::server(), TestDb::user(), TestDb::password(), chefe.nome, u("Chefe#2026x")}).ok());
    {
        DbConnection root = TestDb::open(base);
        TestDb::exec(root, {"DELETE FROM UserManagement"});
        DbConnection cn;
        ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), base, chefe.nome, u("Chefe#2026x"), 30, Autenticacao::Senha).ok());
        Plantados::gatilho(cn, chefe.nome, u("public.UserManagement"));
        Plantados::gatilho(cn, chefe.nome, u("public.Actualiza"));
    }
    Login segundo{nome("segundo")};
    const Status s = Seguranca::CriaPrimeiraUtilizacao({TestDb::server(), TestDb::user(), TestDb::password(), segundo.nome, u("Seg#2026xyz")});
    ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_EQ(Plantados::ganhos(chefe.nome), u("false false"));
    DbConnection root = TestDb::open(base);
    EXPECT_EQ(scalar(root, "SELECT string_agg(LoginName, ',') FROM UserManagement"), segundo.nome);
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_has_role('%1', 'marvolen_admin', 'MEMBER')").arg(segundo.nome)), u("true"));
}

// The configuration database made empty (as the program's own server makes it) counts as missing.
TEST_F(FirstRun, AnEmptyConfigurationDatabaseAsksForTheFirstRunToo)
{
    {
        DbConnection root = TestDb::open(u("postgres"));
        TestDb::exec(root, {QStringLiteral("CREATE DATABASE %1").arg(base)});
    }
    const Result<Seguranca::Entrada> r = Seguranca::AvaliaLogin(TestDb::server(), TestDb::user(), TestDb::password());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, Seguranca::ErroPrimeiraUtilizacao);
    const Status s = Seguranca::CriaPrimeiraUtilizacao({TestDb::server(), TestDb::user(), TestDb::password(), chefe.nome, u("  ")});
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.startsWith(u("Password vazia é considerada uma falha de segurança."))) << s.error().text.toStdString();
}

class EarlierVersion : public TestState::Test {};

// The earlier version's server becomes registered server 1, once; its password is not carried.
TEST_F(EarlierVersion, ItsServerIsCarriedOnceWithoutItsPassword)
{
    {
        UserSettings s;
        s.setValue(u("WMarvolenAnterior/Config/txtServerSQL"), u("frota:5433"));
        s.setValue(u("WMarvolenAnterior/Config/optWinAut"), u("False"));
        s.setValue(u("WMarvolenAnterior/Config/txtLoginSQL"), u("gestor"));
        s.setValue(u("WMarvolenAnterior/Config/txtPasswordSQL"), u("A1B2C3D4"));
    }
    EXPECT_TRUE(MainMod::MigraServidorAnterior());
    MainMod::ServidorRegistado r = MainMod::LeServidorRegistado(1);
    EXPECT_EQ(r.servidor, u("frota:5433"));
    EXPECT_EQ(r.modoAuth, 0);
    EXPECT_EQ(r.login, u("gestor"));
    {
        UserSettings s;
        EXPECT_EQ(s.value(u("WMarvolen/RegServers/JaConverteuModoAuth")).toString(), u("1"));
        EXPECT_FALSE(s.contains(u("WMarvolen/RegServers/Pwd1")));
        s.setValue(u("WMarvolenAnterior/Config/optWinAut"), u("TRUE"));
    }
    EXPECT_FALSE(MainMod::MigraServidorAnterior()) << "once per user";
    EXPECT_EQ(MainMod::LeServidorRegistado(1).modoAuth, 0);

    UserSettings().setValue(u("WMarvolen/RegServers/JaConverteuModoAuth"), u("0"));
    EXPECT_TRUE(MainMod::MigraServidorAnterior());
    r = MainMod::LeServidorRegistado(1);
    EXPECT_EQ(r.modoAuth, 1) << "\"true\" in any case is the operating system's login";
    EXPECT_EQ(r.login, u("")) << "which needs no login";
}

} // namespace

} // namespace FicheiroLoginTest

