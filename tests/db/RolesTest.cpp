// Least privilege, tried through the logins themselves: what an administrator and a working user
// can and cannot do on the server.
#include "Helpers.h"
#include "support/Logins.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/SchemaRun.h"


namespace FicheiroRolesTest {

using TestDb::scalar;
using helpers::tryExec;

namespace {

// A configuration database with its login functions, open to the working users.
struct Config {
    // Members are built before the constructor body runs, so the database already exists when the
    // grant below names it.
    TestDb::FreshDatabase db{"cfg", TestDb::configTemplate()};
    Config()
    {
        DbConnection cn = db.open();
        TestDb::exec(cn, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db.name(), Papeis::Utilizadores)});
    }
};

// A login made by the program for one test, dropped at the end.
struct Pessoa {
    // Roles belong to the whole server, not to one database, so the name carries the process id
    // and a running number: in process 812 the first two are t_pessoa_812_1 and t_pessoa_812_2.
    QString nome = QStringLiteral("t_pessoa_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador());
    // Dropping the test's database would not remove a login, so it is dropped by name here, also
    // when the test has already eliminated it.
    ~Pessoa() { TestDb::dropLogin(nome); }
    static int &contador()
    {
        static int n = 0;
        return n;
    }
};

using TestLogins::abreComo;

// Gives the five characters after the opening bracket of the error text, so "[42501] Só um..."
// becomes "42501"; a success gives an empty string.
QString sqlstate(const Status &s)
{
    return s ? QString() : s.error().text.mid(1, 5);
}

TEST(Roles, AnAdministratorReachesNeitherTheOperatingSystemNorRoleCreation)
{
    TestDb::useSuperuser();
    helpers::TestLogin admin(Papeis::Admin);
    {
        DbConnection root = TestDb::open("postgres");
        ASSERT_TRUE(Papeis::Garante(root).ok());
        // The two booleans are joined as text: "falsetrue" means no right to create roles, but the
        // right to create databases.
        EXPECT_EQ(scalar(root, "SELECT rolcreaterole::text || rolcreatedb::text FROM pg_roles WHERE rolname = 'marvolen_admin'"), "falsetrue");
    }
    DbConnection cn = admin.open("postgres");
    // The role stays set for the statements that follow, so they are tried with the rights of
    // marvolen_admin itself.
    EXPECT_EQ(tryExec(cn, "SET ROLE marvolen_admin"), "");
    // 42501 is insufficient privilege. Comparing the code, not just the failure, keeps a syntax
    // error or a missing object from passing as a refusal.
    for (const char *sql : {"GRANT pg_execute_server_program TO marvolen_admin", "GRANT pg_read_server_files TO marvolen_admin",
                            "CREATE ROLE t_intruso LOGIN", "COPY (SELECT 1) TO PROGRAM 'true'", "SET ROLE marvolen_logins"})
        EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
    // SET ROLE leaves session_user unchanged, so this asks about the login; MEMBER counts indirect
    // membership too.
    EXPECT_EQ(scalar(cn, "SELECT pg_has_role(session_user, 'pg_execute_server_program', 'MEMBER')"), "false");
}

TEST(Roles, LoginsAreMadeAndChangedOnlyThroughTheFunctionsWithAVerifier)
{
    TestDb::useSuperuser();
    Config cfg;
    helpers::TestLogin admin(Papeis::Admin);
    // Declared before the connections, so destroyed after them: the logins are dropped once cn and
    // comoAna are gone.
    Pessoa ana, rui;
    DbConnection cn = admin.open(cfg.db.name());
    // The name goes in upper case and is looked up below as it stands in ana.nome, so the login
    // must have been stored in lower case.
    ASSERT_TRUE(Papeis::CriaLogin(cn, ana.nome.toUpper(), "Primeira-1").ok());
    ASSERT_TRUE(Papeis::CriaLogin(cn, rui.nome, "Do-Rui-22").ok());
    {
        DbConnection root = TestDb::open("postgres");
        // The prefix is exactly 14 characters long. Password verifiers are read from pg_authid,
        // which ordinary logins cannot read, hence the superuser's connection.
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT left(rolpassword, 14) FROM pg_authid WHERE rolname = '%1'").arg(ana.nome)),
                  "SCRAM-SHA-256$");
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT pg_has_role('%1', 'marvolen_users', 'MEMBER')").arg(ana.nome)), "true");
    }
    // Only the program's own roles are given; a clear password is no verifier.
    EXPECT_EQ(sqlstate(Papeis::ConcedePapel(cn, ana.nome, "pg_execute_server_program", true)), "22023");
    // 22023 is an invalid parameter value: the caller may use the function, but this role is not
    // one it gives, even to an administrator.
    EXPECT_EQ(sqlstate(Papeis::ConcedePapel(cn, ana.nome, Papeis::Dono, true)), "22023");
    EXPECT_EQ(sqlstate(Papeis::ConcedePapel(cn, "postgres", Papeis::Admin, true)), "42704");
    EXPECT_EQ(tryExec(cn, "SELECT marvolen.marvolen_cria_login('t_claro', 'segredo')"), "22023");
    EXPECT_EQ(tryExec(cn, "SELECT marvolen.marvolen_cria_login('pg_monitor2', 'SCRAM-SHA-256$x')"), "22023");
    // Given and taken back, so that ana is a plain working user again before the refusals expected
    // of her below.
    ASSERT_TRUE(Papeis::ConcedePapel(cn, ana.nome, Papeis::Admin, true).ok());
    ASSERT_TRUE(Papeis::ConcedePapel(cn, ana.nome, Papeis::Admin, false).ok());

    bool ok = false;
    DbConnection comoAna = abreComo(cfg.db.name(), ana.nome, "Primeira-1", &ok);
    ASSERT_TRUE(ok);
    // A working user changes the own password, makes no login and touches no other's.
    EXPECT_EQ(sqlstate(Papeis::CriaLogin(comoAna, "t_outra", "x")), "42501");
    EXPECT_EQ(sqlstate(Papeis::MudaPassword(comoAna, rui.nome, "Tomada-1")), "42501");
    EXPECT_EQ(sqlstate(Papeis::ConcedePapel(comoAna, ana.nome, Papeis::Admin, true)), "42501");
    EXPECT_EQ(sqlstate(Papeis::EliminaLogin(comoAna, rui.nome)), "42501");
    // Each function only an administrator may call refuses her in the words of what it does, before
    // it looks at anything it was given.
    const QString verificador = u("SCRAM-SHA-256$4096:c2FsdA==$") + QString(43, u'A') + u("=:") + QString(43, u'B') + u("=");
    // Pairs a call with the end of the message it must raise; the start common to them all is
    // added in the comparison.
    struct Caso {
        QString sql;
        const char *texto;
    };
    // The calls go straight to the server as SQL, so the refusal has to come from the functions
    // themselves. Ana is refused even where she names herself, as in limiting her own session or
    // taking the administrator's role.
    for (const Caso &c : {Caso{u("SELECT marvolen.marvolen_cria_login('t_nova', '%1')").arg(verificador), "cria utilizadores"},
                          Caso{u("SELECT marvolen.marvolen_limita_sessao('%1')").arg(ana.nome), "limita as sessões"},
                          Caso{u("SELECT marvolen.marvolen_muda_password('%1', '%2')").arg(rui.nome, verificador),
                               "muda a password de outro utilizador"},
                          Caso{u("SELECT marvolen.marvolen_concede_papel('%1', 'marvolen_admin', true)").arg(ana.nome), "dá ou retira papéis"},
                          Caso{u("SELECT marvolen.marvolen_elimina_login('%1')").arg(rui.nome), "elimina utilizadores"},
                          Caso{u("SELECT marvolen.marvolen_cria_papel_empresa('marvolen_rw_t_nova')"), "cria empresas"},
                          Caso{u("SELECT marvolen.marvolen_entrega_base_dados('marvolen_t_nova', '%1')").arg(rui.nome), "entrega bases de dados"},
                          Caso{u("SELECT marvolen.marvolen_login_reposicao('marvolen_repoe_0123456789abcdef', NULL)"),
                               "repõe cópias de segurança"}}) {
        SCOPED_TRACE(c.sql.toStdString());
        const Status s = Execucao::executa(comoAna, c.sql, {});
        ASSERT_FALSE(s.ok());
        // The whole text is compared, code and wording: the first case must give "[42501] Só um
        // administrador cria utilizadores". The accents in the table's char strings need fromUtf8.
        EXPECT_EQ(s.error().text, u("[42501] Só um administrador ") + QString::fromUtf8(c.texto));
    }
    {
        DbConnection root = TestDb::open("postgres");
        // The first and sixth calls would have made these two roles, so a count of zero shows that
        // the refusals left nothing behind.
        EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_roles WHERE rolname IN ('t_nova', 'marvolen_rw_t_nova')"), "0");
    }
    ASSERT_TRUE(Papeis::MudaPassword(comoAna, ana.nome, "Segunda-2").ok());
    // Only ok matters here and the returned connection is dropped at once. The old password must
    // stop working as soon as the new one is set.
    abreComo(cfg.db.name(), ana.nome, "Primeira-1", &ok);
    EXPECT_FALSE(ok);
    abreComo(cfg.db.name(), ana.nome, "Segunda-2", &ok);
    EXPECT_TRUE(ok);
    // Rui's first password still opens, so neither the refused changes nor the refused
    // eliminations touched his login.
    abreComo(cfg.db.name(), rui.nome, "Do-Rui-22", &ok);
    EXPECT_TRUE(ok);

    ASSERT_TRUE(Papeis::EliminaLogin(cn, rui.nome).ok());
    DbConnection root = TestDb::open("postgres");
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(rui.nome)), "0");
}

TEST(Roles, AWorkingUserReachesOnlyItsOwnRowsAndItsCompanies)
{
    TestDb::useSuperuser();
    Config cfg;
    helpers::TestLogin user(Papeis::Utilizadores);
    DbConnection root = cfg.db.open();
    // Written by the superuser, so the refusals below concern rows and secrets that are really
    // there.
    TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, Password) VALUES ('%1', 'minha'), ('outro', 'dele')").arg(user.name()),
                        "INSERT INTO Entidade (NomeEntidade, FtpPWD, SMTPPassword) VALUES ('Frota', 'ftp-secreto', 'smtp-secreto')"});
    DbConnection cn = user.open(cfg.db.name());
    EXPECT_EQ(tryExec(cn, "CREATE DATABASE t_nao_pode"), "42501");
    EXPECT_EQ(tryExec(cn, "SELECT Password FROM UserManagement"), "42501");
    // The column is closed to the user, yet this function returns the password of the calling
    // login, "minha", and not the other row's "dele".
    EXPECT_EQ(scalar(cn, "SELECT PasswordPropria()"), "minha");
    // Login names are readable in every row, so what is withheld from this table is the Password
    // column, not the rows.
    EXPECT_EQ(scalar(cn, "SELECT string_agg(LoginName, ',' ORDER BY NumRegisto) FROM UserManagement"), user.name() + ",outro");
    // SELECT * needs the right to every column, so one withheld column is enough to refuse it,
    // while NomeEntidade alone can be read below.
    for (const char *sql : {"SELECT FtpPWD FROM Entidade", "SELECT SMTPPassword FROM Entidade", "SELECT Pwd_SegurancaZip FROM Entidade",
                            "SELECT * FROM Entidade", "UPDATE Entidade SET FtpPWD = 'x'", "UPDATE Actualiza SET ConvPwd = 1",
                            "INSERT INTO LogGeral (Utilizador) VALUES ('forjado')"})
        EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
    EXPECT_EQ(scalar(cn, "SELECT NomeEntidade FROM Entidade"), "Frota");
    // No row of the accounts is a user's to write; the security log takes the own login only.
    EXPECT_EQ(tryExec(cn, "UPDATE UserManagement SET Password = 'tomada' WHERE LoginName = 'outro'"), "42501");
    EXPECT_EQ(scalar(root, "SELECT Password FROM UserManagement WHERE LoginName = 'outro'"), "dele");
    // This insert and the next differ only in Utilizador, so it is that value which decides
    // between refusal and success.
    EXPECT_EQ(tryExec(cn, "INSERT INTO LogSegurancas (Utilizador, Accao) VALUES ('outro', 1)"), "42501");
    EXPECT_EQ(tryExec(cn, QStringLiteral("INSERT INTO LogSegurancas (Utilizador, Accao) VALUES ('%1', 1)").arg(user.name())), "");

    // A company opens only to the holders of its role (dropped after the database).
    struct Papel {
        QString nome;
        // PostgreSQL refuses to drop a role while privileges in a database still depend on it, so
        // this must run after empresa is destroyed; declaring papel first ensures that.
        ~Papel() { TestDb::dropLogin(nome); }
    } papel;
    TestDb::FreshDatabase empresa("marvolen", TestDb::companyTemplate());
    // The role's name derives from the database's, so it can only be filled in once empresa
    // exists.
    papel.nome = Papeis::Escrita(empresa.name());
    {
        DbConnection ce = empresa.open();
        SchemaRun run(ce);
        VekDBase::PrivilegiosEmpresa(run, empresa.name(), false);
        // Steps record their failures in the run instead of stopping the test, so the result has
        // to be asked for here.
        ASSERT_TRUE(run.ok());
    }
    // Starts as true, so the false expected below can only come from the attempt to open.
    bool ok = true;
    user.open(empresa.name(), &ok);
    EXPECT_FALSE(ok);
    // Membership holds for the whole server, so it can be granted from the configuration
    // database's connection; the next open already benefits from it.
    TestDb::exec(root, {QStringLiteral("GRANT %1 TO %2").arg(papel.nome, user.name())});
    {
        DbConnection ce = user.open(empresa.name(), &ok);
        ASSERT_TRUE(ok);
        // Connecting is not enough: the role must also let its holder read the company's tables.
        EXPECT_EQ(scalar(ce, "SELECT count(*) FROM Actualiza"), "1");
    }
}

} // namespace

} // namespace FicheiroRolesTest

