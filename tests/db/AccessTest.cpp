// Who may use a database: the block of a company against its users' sessions, single-user use,
// sessions of a login and of this machine.
#include "Helpers.h"
#include "support/GlobalState.h"
#include "support/Logins.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/UserSettings.h"
#include "db/Acessos.h"
#include "db/CSql.h"
#include "db/Versao.h"
#include "db/Openers.h"
#include "support/TempSettings.h"
#include "support/Wait.h"

#include <QSettings>
#include <memory>
#include <vector>


namespace FicheiroAccessTest {

using TestDb::scalar;
using helpers::tryExec;

namespace {

class Access : public TestState::Test {
protected:
    void SetUp() override
    {
        TestDb::useSuperuser();
    }
};

using helpers::Company;

TEST_F(Access, ABlockHoldsAgainstSessionsThatTurnTheSettingOff)
{
    Company company;
    helpers::TestLogin user(company.role());
    DbConnection before = user.open(company.db.name());
    const QString insert = "INSERT INTO TabMarcas (Descricao) VALUES ('x')";
    ASSERT_EQ(tryExec(before, insert), "");

    ASSERT_TRUE(MainMod::DefineSoLeitura(company.db.name(), true, true));
    EXPECT_TRUE(messages.entries.isEmpty());
    DbConnection check = company.db.open();
    EXPECT_TRUE(Sql.CheckForReadOnly(check, company.db.name()));
    // A session open since before the block, and a new one that switches its default off.
    EXPECT_EQ(tryExec(before, "SET default_transaction_read_only = off"), "");
    EXPECT_EQ(tryExec(before, insert), "42501");
    DbConnection after = user.open(company.db.name());
    EXPECT_EQ(tryExec(after, insert), "25006");
    EXPECT_EQ(tryExec(after, "SET default_transaction_read_only = off"), "");
    EXPECT_EQ(tryExec(after, insert), "42501");
    EXPECT_EQ(tryExec(after, "SELECT count(*) FROM Actualiza"), ""); // reading goes on

    ASSERT_TRUE(MainMod::DefineSoLeitura(company.db.name(), false, true));
    EXPECT_FALSE(Sql.CheckForReadOnly(check, company.db.name()));
    DbConnection released = user.open(company.db.name());
    EXPECT_EQ(tryExec(released, insert), "");
}

TEST_F(Access, TheBlockIsTheDatabasesSettingNotTheSessions)
{
    Company company;
    DbConnection cn = company.db.open();
    TestDb::exec(cn, {"SET default_transaction_read_only = on"});
    EXPECT_FALSE(Sql.CheckForReadOnly(cn, company.db.name()));
    EXPECT_FALSE(Sql.CheckForReadOnly(cn, "marvolen_no_such_database"));
    ASSERT_TRUE(Sql.SetReadOnly(company.db.name(), true).ok());
    EXPECT_TRUE(Sql.CheckForReadOnly(cn, company.db.name().toUpper()));
    // Blocking twice and releasing twice are both harmless.
    EXPECT_TRUE(Sql.SetReadOnly(company.db.name(), true).ok());
    EXPECT_TRUE(Sql.SetReadOnly(company.db.name(), false).ok());
    EXPECT_TRUE(Sql.SetReadOnly(company.db.name(), false).ok());
    EXPECT_FALSE(Sql.CheckForReadOnly(cn, company.db.name()));
}

TEST_F(Access, TheReadOnlySwitchReportsWhatFails)
{
    // Shows the error only when asked to; a bad name never reaches the server.
    EXPECT_FALSE(MainMod::DefineSoLeitura("marvolen; drop", true, false));
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_FALSE(MainMod::DefineSoLeitura("marvolen; drop", true, true));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries.first().icon, Msg::Icon::Critical);
    messages.clear();
    EXPECT_FALSE(MainMod::DefineSoLeitura("marvolen_no_such_database", true, false));
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_FALSE(Sql.SetReadOnly("marvolen_no_such_database", true).ok());
    // A server that cannot be reached: the plain message, whatever the flag.
    MainMod::Servidor = "127.0.0.1:1";
    EXPECT_FALSE(MainMod::DefineSoLeitura("marvolen0001", true, false));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries.first().icon, Msg::Icon::None);
}

TEST_F(Access, SingleUserTestAndSwitch)
{
    TestDb::FreshDatabase db("marvolen");
    DbConnection admin = TestDb::open("postgres");
    qint32 n = 0;
    QString d;
    EXPECT_TRUE(Sql.TrySingleUserMode(admin, db.name(), n, d)) << d.toStdString();
    EXPECT_FALSE(Sql.TrySingleUserMode(admin, "marvolen_no_such_database", n, d));
    EXPECT_TRUE(d.contains("não existe"));
    {
        DbConnection other = db.open();
        d.clear();
        EXPECT_FALSE(Sql.TrySingleUserMode(admin, db.name(), n, d));
        EXPECT_TRUE(d.contains("1 outra")) << d.toStdString();

        // Taking it for one user ends the others and admits nobody new.
        ASSERT_TRUE(Sql.SetSingleUserMode(admin, db.name(), true, n, d)) << d.toStdString();
        EXPECT_TRUE(TestWait::until([&] { return tryExec(other, "SELECT 1") != ""; })) << "the other session stays";
        DbConnection refused;
        EXPECT_FALSE(Sql.CreateDBConnection(refused, TestDb::server(), db.name(), TestDb::user(), TestDb::password(), 10, n, d));
        // Already closed to newcomers: in one user's hands.
        EXPECT_TRUE(Sql.TrySingleUserMode(admin, db.name(), n, d));
    }
    ASSERT_TRUE(Sql.SetSingleUserMode(admin, db.name(), false, n, d)) << d.toStdString();
    DbConnection again = db.open();
    EXPECT_TRUE(again.isOpen());
}

// Asked by an administrator that is no superuser, who sees every login's sessions.
TEST_F(Access, ALoginIsLoggedOnWithMoreThanTwoSessions)
{
    helpers::TestLogin admin(Papeis::Admin), user(Papeis::Utilizadores);
    MainMod::UID = admin.name();
    MainMod::PWD = helpers::TestLogin::password();
    QString info = "antes";
    EXPECT_FALSE(Sql.isLoggedOn(user.name(), info));
    EXPECT_EQ(info, "");
    std::vector<DbConnection> sessions;
    for (int i = 1; i <= 3; ++i) {
        sessions.push_back(user.open("postgres"));
        EXPECT_EQ(Sql.isLoggedOn(user.name().toUpper(), info), i > 2) << i << " sessions";
    }
}

TEST_F(Access, EndsThisMachinesSessionsOnTheDatabaseOnly)
{
    TempSettings settings;
    TestDb::FreshDatabase db("marvolen"), elsewhere("marvolen");
    // An administrator that is no superuser ends a working user's sessions.
    helpers::TestLogin admin(Papeis::Admin), user(Papeis::Utilizadores);
    MainMod::UID = admin.name();
    MainMod::PWD = helpers::TestLogin::password();
    DbConnection mine = user.open(db.name()), other = user.open(elsewhere.name());
    const QString chave = MainMod::ProgramName + "/MachineName/Name";
    QStringList progress;
    Sql.InfoSelEmpresas = [&](const QString &t) { progress << t; };

    // Named as another machine, this one's sessions are not touched.
    UserSettings().setValue(chave, "192.0.2.7");
    ASSERT_TRUE(Sql.KillAllProcessesInCurrentMachine(db.name()).ok());
    EXPECT_EQ(tryExec(mine, "SELECT 1"), "");
    EXPECT_FALSE(progress.join('\n').contains("Killing"));

    // Named as this machine (the test server's loopback address), they are.
    UserSettings().setValue(chave, "127.0.0.1");
    ASSERT_TRUE(Sql.KillAllProcessesInCurrentMachine(db.name()).ok());
    EXPECT_TRUE(TestWait::until([&] { return tryExec(mine, "SELECT 1") != ""; })) << "this machine's session stays";
    mine = user.open(db.name());
    // Unnamed, this machine is the address the server sees for the program's own connection.
    UserSettings().remove(chave);
    progress.clear();
    ASSERT_TRUE(Sql.KillAllProcessesInCurrentMachine(db.name()).ok());
    EXPECT_TRUE(TestWait::until([&] { return tryExec(mine, "SELECT 1") != ""; })) << "this machine's session stays";
    EXPECT_EQ(tryExec(other, "SELECT 1"), "");
    EXPECT_EQ(progress.first(), "Kill Proc - Open Processes");
    EXPECT_TRUE(progress.contains("Kill Proc - Kill Procs"));
    EXPECT_EQ(progress.filter("Kill Proc - Killing Proc: ").size(), 1) << progress.join('\n').toStdString();
    Sql.InfoSelEmpresas = {};
}

TEST_F(Access, CompatibilityLevelHasNoMeaningHere)
{
    MainMod::ErroNumero = 5;
    MainMod::ErroDescricao = "antes";
    qint32 n = 7;
    QString d = "x";
    EXPECT_TRUE(Sql.SQL_ChangeDbCompLevel("marvolen0001", n, d));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(d, "");
    EXPECT_EQ(MainMod::ErroNumero, 0);
    EXPECT_EQ(MainMod::ErroDescricao, "");
}

// The administrators' role administers, whatever the account's row says; a row's AdminTasks other
// than 0 and 1 is still told.
TEST_F(Access, TheAdministratorsRoleAdministersAndAnyValueButZeroAndOneIsTold)
{
    TestDb::FreshDatabase db("cfg", TestDb::configTemplate());
    DbConnection cn = db.open();
    const struct {
        const char *base;
        bool papel;
        const char *adminTasks; // SQL value; null: no row
        Resposta admin;
        bool dito;
    } casos[] = {{"um", false, "1", Resposta::Nao, false},    {"umpapel", true, "1", Resposta::Sim, false},
                 {"zeropapel", true, "0", Resposta::Sim, false}, {"zero", false, "0", Resposta::Nao, false},
                 {"dois", false, "2", Resposta::Nao, true},     {"nulo", true, "NULL", Resposta::Sim, false},
                 {"semlinha", true, nullptr, Resposta::Sim, false}, {"ninguem", false, nullptr, Resposta::Nao, false}};
    std::vector<std::unique_ptr<TestLogins::Login>> logins;
    for (const auto &c : casos) {
        logins.push_back(std::make_unique<TestLogins::Login>(TestLogins::Login{TestLogins::nome(c.base)}));
        const QString login = logins.back()->nome;
        if (qstrcmp(c.base, "ninguem") != 0) {
            ASSERT_TRUE(Papeis::CriaLogin(cn, login, u("Conta#2026x")).ok()) << c.base;
        }
        if (c.papel) {
            ASSERT_TRUE(Papeis::ConcedePapel(cn, login, Papeis::Admin, true).ok()) << c.base;
        }
        if (c.adminTasks)
            TestDb::exec(cn, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks) VALUES ('%1', %2)")
                                  .arg(login, QLatin1String(c.adminTasks))});
        messages.entries.clear();
        // The login in another case reads the same role.
        const Result<Resposta> a = Acessos::Administrador(cn, login), b = MainMod::UtilizadorAdministrador(cn, login.toUpper());
        ASSERT_TRUE(a.ok() && b.ok()) << c.base;
        EXPECT_EQ(*a, c.admin) << c.base;
        EXPECT_EQ(*b, c.admin) << c.base;
        ASSERT_EQ(messages.entries.size(), c.dito ? 2 : 0) << c.base;
        if (c.dito) {
            EXPECT_EQ(messages.entries[0].text, u("Esta Função só deve ser utilizada com valores de 1 e 0"));
            EXPECT_EQ(messages.entries[0].icon, Msg::Icon::None);
        }
    }
}

} // namespace

} // namespace FicheiroAccessTest

