// Company databases: create and register, delete, look up, maintain, hand over.
#include "Helpers.h"
#include "support/GlobalState.h"

#include "core/MainMod.h"
#include "db/CSql.h"


namespace FicheiroCompanyDatabasesTest {

using TestDb::scalar;

namespace {

// Fixture for tests that call the global Sql object against a real server. The databases are
// created by the program itself, so no local test object owns them; their names are collected
// here, and gtest runs TearDown even when an ASSERT ends the test early.
class CompanyDatabases : public TestState::Test {
protected:
    void SetUp() override
    {
        TestDb::useSuperuser();
        // CreateDatabase writes this login into the Utilizador column of the row it registers, and
        // the first test reads it back as "gestor".
        MainMod::Utilizador = "gestor";
    }
    void TearDown() override
    {
        // A name stays in the list when its creation was refused or the test has deleted the
        // database already, so the drop must cope with a database that is not there.
        for (const QString &n : made) TestDb::dropDatabase(n);
    }
    // A name for a database this test makes through the program, dropped at the end.
    QString newName()
    {
        // The size is read before the name is appended, so in process 4711 the names run
        // marvolen_c4711_0, marvolen_c4711_1. The process number keeps two test programs on one
        // server apart.
        made << QStringLiteral("marvolen_c%1_%2").arg(QCoreApplication::applicationPid()).arg(made.size());
        return made.last();
    }
    QStringList made;
};

TEST_F(CompanyDatabases, CreatedInPortugueseOrderOwnedByTheProgramAndRegistered)
{
    TestDb::SharedConfig cfg;
    DbConnection config = cfg.open();
    // One row holds the main access and the other the independent access, so a change to either
    // flag shows up in the aggregates below.
    TestDb::exec(config, {"INSERT INTO Empresas (Codigo, Descricao, AcessoPrincipal, AcessoIndependente) VALUES "
                          "('0001', 'Antiga', 1, 0), ('0009', 'Outra', 0, 1)"});
    const QString name = newName();
    ASSERT_TRUE(Sql.CreateDatabase(name, "0002", "Nova, Lda", 1, 0).ok());
    bool unreachable = true;
    // The upper-case spelling must find the database too: the lookup ignores case.
    EXPECT_TRUE(Sql.CheckDatabase(name.toUpper(), unreachable));
    DbConnection cn = TestDb::open("postgres");
    // The single string checks three things at once: the owner, the locale provider (PostgreSQL
    // writes "i" for ICU) and the ICU locale that sets the sort order.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT pg_get_userbyid(datdba) || ' ' || datlocprovider::text || ' ' || daticulocale "
                                        "FROM pg_database WHERE datname = '%1'").arg(name)),
              "marvolen_owner i pt-PT");
    // The new company holds the main access set alone; the other flags stand.
    EXPECT_EQ(scalar(config, "SELECT string_agg(Codigo || ':' || Descricao || ':' || coalesce(Utilizador, '-') || ':' || AcessoPrincipal "
                             "|| AcessoIndependente || ':' || (DataSys IS NOT NULL), ' ' ORDER BY Codigo) FROM Empresas"),
              "0001:Antiga:-:00:true 0002:Nova, Lda:gestor:10:true 0009:Outra:-:01:true");

    // Main access is 0 this time, so 0002 must keep its 1. Each group in the result is the code
    // followed by the two flags: "000210" is company 0002 with main 1 and independent 0.
    ASSERT_TRUE(Sql.CreateDatabase(newName(), "0003", "Terceira", 0, 1).ok());
    EXPECT_EQ(scalar(config, "SELECT string_agg(Codigo || AcessoPrincipal || AcessoIndependente, ' ' ORDER BY Codigo) FROM Empresas"),
              "000100 000210 000301 000901");
    // With an empty code the database is still created but not registered, so the count stays at
    // 0001, 0002, 0003 and 0009.
    ASSERT_TRUE(Sql.CreateDatabase(newName(), "", "", 1, 0).ok());
    EXPECT_EQ(scalar(config, "SELECT count(*) FROM Empresas"), "4");
}

TEST_F(CompanyDatabases, ANameThatExistsIsRefusedAndTheDatabaseKept)
{
    const QString name = newName();
    ASSERT_TRUE(Sql.CreateDatabase(name, "", "", 0, 0).ok());
    {
        DbConnection cn = TestDb::open(name);
        // A marker table: if the refused second call had dropped or recreated the database, it
        // would be gone.
        TestDb::exec(cn, {"CREATE TABLE Guardada (a int)"});
    }
    // Only the case differs, so this must count as the same database and not as a new one.
    const Status again = Sql.CreateDatabase(name.toUpper(), "", "", 0, 0);
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.error().text.contains("already exists")) << again.error().text.toStdString();
    DbConnection cn = TestDb::open(name);
    // PostgreSQL folds unquoted names to lower case, hence 'guardada' for the table created as
    // Guardada.
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM pg_tables WHERE tablename = 'guardada'"), "1");
    EXPECT_FALSE(Sql.CreateDatabase("marvolen x", "", "", 0, 0).ok());
}

TEST_F(CompanyDatabases, AFailedRegistrationTakesTheNewDatabaseAway)
{
    TestDb::SharedConfig cfg;
    DbConnection config = cfg.open();
    // With the table renamed, the database itself can be created but the insert of its row fails,
    // which forces the undo path.
    TestDb::exec(config, {"ALTER TABLE Empresas RENAME TO EmpresasForaDoSitio"});
    const QString name = newName();
    const Status s = Sql.CreateDatabase(name, "0004", "Quarta", 0, 0);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.contains("empresas")) << s.error().text.toStdString();
    bool unreachable = false;
    EXPECT_FALSE(Sql.CheckDatabase(name, unreachable));
    // False here means the server did answer, so the result above says "no such database" and not
    // "no connection".
    EXPECT_FALSE(unreachable);
}

TEST_F(CompanyDatabases, DeleteTakesDatabaseRowAndRoleUnlessTheDatabaseIsInUse)
{
    TestDb::SharedConfig cfg;
    DbConnection config = cfg.open();
    const QString name = newName();
    ASSERT_TRUE(Sql.CreateDatabase(name, "0005", "Quinta", 0, 0).ok());
    {
        // This connection is the one the refusal counts; it closes at the end of the block, and
        // only then can the delete succeed.
        DbConnection company = TestDb::open(name);
        ASSERT_TRUE(VekDBase::Actualiza_BaseDados(company, false, name, false).ok());
        const Status busy = Sql.DeleteDatabase(name, "0005");
        ASSERT_FALSE(busy.ok());
        EXPECT_TRUE(busy.error().text.contains("está a ser usada por 1 ligação")) << busy.error().text.toStdString();
        // A refused delete must leave the registration too, or the company would vanish from the
        // list while its database remained.
        EXPECT_EQ(scalar(config, "SELECT count(*) FROM Empresas WHERE Codigo = '0005'"), "1");
    }
    ASSERT_TRUE(Sql.DeleteDatabase(name, "0005").ok());
    bool unreachable = false;
    EXPECT_FALSE(Sql.CheckDatabase(name, unreachable));
    EXPECT_EQ(scalar(config, "SELECT count(*) FROM Empresas WHERE Codigo = '0005'"), "0");
    EXPECT_EQ(scalar(config, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(Papeis::Escrita(name))), "0");

    // Not a company database of the program: nothing is dropped.
    EXPECT_FALSE(Sql.DeleteDatabase("postgres", "").ok());
    EXPECT_FALSE(Sql.DeleteDatabase(MainMod::ConfigDatabase, "").ok());
    EXPECT_TRUE(Sql.CheckDatabase("postgres", unreachable));
    EXPECT_TRUE(Sql.CheckDatabase(MainMod::ConfigDatabase, unreachable));
}

TEST_F(CompanyDatabases, AnUnreachableServerIsTold)
{
    // The lookup name is one that does exist on the real server, so the false result can only come
    // from the connection.
    MainMod::Servidor = "127.0.0.1:1";
    bool unreachable = false;
    EXPECT_FALSE(Sql.CheckDatabase("postgres", unreachable));
    EXPECT_TRUE(unreachable);
}

TEST_F(CompanyDatabases, MaintenanceGoesTableByTableAndStopsAtTheFirstRefusal)
{
    TestDb::FreshDatabase db("marvolen");
    DbConnection cn = db.open();
    // "b" is no table of the program's: its owner alone may rebuild it.
    helpers::seedAsOwner(cn, {"CREATE TABLE a (x int PRIMARY KEY)", "CREATE TABLE c (x int)"});
    // Made through another helper than a and c, so the owner differs and the rebuild of b is
    // refused.
    TestDb::exec(cn, {"CREATE TABLE b (x int)"});
    QStringList seen;
    // The callback gets the table, its position and the total. "b 2/3" is recorded although b
    // fails, so the call comes before the work on the table, and c is never announced.
    Sql.VerificaBaseDadosTableName = [&](const QString &t, int n, int total) {
        seen << QStringLiteral("%1 %2/%3").arg(t).arg(n).arg(total);
        return true;
    };
    const Status s = Sql.VerificaBaseDados(db.name());
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "Falta de Indexado na Tabela [ b ]");
    EXPECT_EQ(seen, QStringList({"a 1/3", "b 2/3"}));

    TestDb::exec(cn, {"ALTER TABLE b OWNER TO marvolen_owner"});
    seen.clear();
    EXPECT_TRUE(Sql.VerificaBaseDados(db.name()).ok());
    EXPECT_EQ(seen, QStringList({"a 1/3", "b 2/3", "c 3/3"}));
    // A false answer stops the job before the table it names.
    Sql.VerificaBaseDadosTableName = [&](const QString &t, int, int) { return t != u"b"; };
    const Status stopped = Sql.VerificaBaseDados(db.name());
    ASSERT_FALSE(stopped.ok());
    EXPECT_TRUE(stopped.error().text.contains("[ b ]"));
    // Sql outlives this test, and a callback left in it would run in later ones.
    Sql.VerificaBaseDadosTableName = {};

    // The prefix makes this no database of the program's, so maintenance refuses it.
    TestDb::FreshDatabase foreign("t");
    EXPECT_FALSE(Sql.VerificaBaseDados(foreign.name()).ok());
}

TEST_F(CompanyDatabases, OwnershipPassesOnlyFromTheLoginThatGoes)
{
    // Two logins of the same role, so that only ownership tells their databases apart.
    helpers::TestLogin leaving(Papeis::Admin), staying(Papeis::Admin);
    TestDb::FreshDatabase mine("marvolen"), theirs("marvolen"), foreign("t");
    DbConnection cn = TestDb::open("postgres");
    TestDb::exec(cn, {QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(mine.name(), leaving.name()),
                      QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(theirs.name(), staying.name()),
                      QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(foreign.name(), leaving.name())});
    auto owner = [&](const QString &db) {
        return scalar(cn, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = '%1'").arg(db));
    };
    qint32 n = 0;
    QString d;
    // Old and new owner are the same login in another case: nothing to hand over, so the call
    // returns false.
    EXPECT_FALSE(Sql.ChangeDatabaseOwner(cn, mine.name(), leaving.name(), leaving.name().toUpper(), n, d));
    // This database belongs to the login that stays, so naming the departing one must not move it.
    EXPECT_FALSE(Sql.ChangeDatabaseOwner(cn, theirs.name(), leaving.name(), "SA", n, d));
    // The owner matches here, but the name is not one of the program's.
    EXPECT_FALSE(Sql.ChangeDatabaseOwner(cn, foreign.name(), leaving.name(), "SA", n, d));
    EXPECT_EQ(owner(theirs.name()), staying.name());
    EXPECT_EQ(owner(foreign.name()), leaving.name());

    // Both names are given in the other case on purpose. "sa" is no role to be created: it stands
    // for the program's owner role, Papeis::Dono, as the next check shows.
    EXPECT_TRUE(Sql.ChangeDatabaseOwner(cn, mine.name(), leaving.name().toUpper(), "sa", n, d)) << d.toStdString();
    EXPECT_EQ(owner(mine.name()), Papeis::Dono);
    EXPECT_FALSE(Sql.ChangeDatabaseOwner(cn, mine.name(), Papeis::Dono, "SA", n, d)); // owned by the new owner already
    // The refused calls left this database with the departing login, so it is taken from it by
    // hand before the locals are destroyed.
    TestDb::exec(cn, {QStringLiteral("ALTER DATABASE %1 OWNER TO marvolen_test").arg(foreign.name())});
}

TEST_F(CompanyDatabases, AnAdministratorHandsADepartingLoginsDatabaseToTheOwner)
{
    TestDb::FreshDatabase configuracao("cfg", TestDb::configTemplate());
    MainMod::ConfigDatabase = configuracao.name();
    helpers::TestLogin admin(Papeis::Admin), leaving(Papeis::Utilizadores);
    // From here the program works as an ordinary administrator and no longer as the superuser
    // chosen in SetUp, so the hand-over has to succeed with that role's rights.
    MainMod::UID = admin.name();
    MainMod::PWD = helpers::TestLogin::password();
    TestDb::FreshDatabase mine("marvolen"), foreign("t");
    DbConnection root = TestDb::open("postgres");
    TestDb::exec(root, {QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(mine.name(), leaving.name()),
                        QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(foreign.name(), leaving.name())});
    // The administrator is connected to the very database that changes hands, while root serves to
    // arrange and check.
    DbConnection cn = admin.open(mine.name());
    qint32 n = 0;
    QString d;
    EXPECT_FALSE(Sql.ChangeDatabaseOwner(cn, foreign.name(), leaving.name(), "SA", n, d));
    EXPECT_TRUE(Sql.ChangeDatabaseOwner(cn, mine.name(), leaving.name(), "SA", n, d)) << d.toStdString();
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = '%1'").arg(mine.name())), Papeis::Dono);
    // The functions' role keeps no hold on the login.
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_has_role('marvolen_logins', '%1', 'MEMBER')").arg(leaving.name())), "false");
    TestDb::exec(root, {QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(foreign.name(), TestDb::user())});
}

} // namespace

} // namespace FicheiroCompanyDatabasesTest

