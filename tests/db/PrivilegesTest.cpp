// The holes an administrator or a working user might use, each tried through logins the program's
// own functions made: two administrators (the second made by the first) and a working user of each
// of two companies, on databases whose grants come from the schema steps.
#include "Helpers.h"

#include "core/HashPassword.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "db/Acessos.h"
#include "db/ConfigSchema.h"
#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/Libpq.h"
#include "db/LigacoesExternas.h"
#include "db/PasswordsCondutores.h"
#include "db/Transacao.h"
#include "db/Versao.h"
#include "support/Logins.h"
#include "support/Plantados.h"
#include "support/TempSettings.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>


namespace FicheiroPrivilegesTest {

using TestDb::scalar;
using helpers::tryExec;

namespace {

struct Login {
    QString nome;
    ~Login() { TestDb::dropLogin(nome); }
};

QString nomeDe(const char *base)
{
    static int n = 0;
    return QStringLiteral("t_%1_%2_%3").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid()).arg(++n);
}

using TestLogins::abreComo;


const QString PwAdmin = QStringLiteral("Admin#2026x"), PwAdmin2 = QStringLiteral("Segundo#2026"), PwAna = QStringLiteral("Ana#2026xx"),
              PwRui = QStringLiteral("Rui#2026xyz");

// The roles and logins outlive the databases (declared first, dropped last).
class Privilegios : public ::testing::Test {
protected:
    Login papelA, papelB, admin{nomeDe("admin")}, admin2{nomeDe("admin2")}, ana{nomeDe("ana")}, rui{nomeDe("rui")};
    TestDb::FreshDatabase cfg{"cfg", TestDb::configTemplate()};
    TestDb::FreshDatabase empresaA{"marvolen", TestDb::companyTemplate()};
    TestDb::FreshDatabase empresaB{"marvolen", TestDb::companyTemplate()};
    QString codigoA, codigoB;

    void SetUp() override
    {
        TestDb::useSuperuser();
        papelA.nome = Papeis::Escrita(empresaA.name());
        papelB.nome = Papeis::Escrita(empresaB.name());
        // A company's code is its database's name without the product's prefix.
        codigoA = empresaA.name().mid(MainMod::ProductPrefix.size());
        codigoB = empresaB.name().mid(MainMod::ProductPrefix.size());
        // Each database's own grants, as the schema run gives them to a copy.
        for (const TestDb::FreshDatabase *db : {&cfg, &empresaA, &empresaB}) {
            DbConnection cn = db->open();
            const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, db == &cfg, db->name(), false);
            ASSERT_TRUE(r.ok()) << helpers::failures(r).toStdString();
        }
        // The first administrator as the first run makes it; the rest by administrators.
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, admin.nome, PwAdmin).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, admin.nome, Papeis::Admin, true).ok());
        DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
        ASSERT_TRUE(Papeis::CriaLogin(comoAdmin, admin2.nome, PwAdmin2).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(comoAdmin, admin2.nome, Papeis::Admin, true).ok());
        ASSERT_TRUE(Papeis::CriaLogin(comoAdmin, ana.nome, PwAna).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(comoAdmin, ana.nome, papelA.nome, true).ok());
        ASSERT_TRUE(Papeis::CriaLogin(comoAdmin, rui.nome, PwRui).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(comoAdmin, rui.nome, papelB.nome, true).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases, AlteraPwd, LastDtAlteraPass) "
                                           "VALUES ('%1', 1, 1, 0, LOCALTIMESTAMP(0)), ('%2', 1, 1, 0, LOCALTIMESTAMP(0)), "
                                           "('%3', 0, 0, 1, '2020-01-01'), ('%4', 0, 0, 1, '2020-01-01')")
                                .arg(admin.nome, admin2.nome, ana.nome, rui.nome)});
        // The companies, and the rights the server checks as entering each copies them from the base set.
        TestDb::exec(root, {QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'A'), ('%2', 'B')").arg(codigoA, codigoB)});
        TestLogins::daDireitos(root, ana.nome, codigoA);
        TestLogins::daDireitos(root, rui.nome, codigoB);
    }
    // A key of the configuration for `uso` in company A, asked by ana.
    QString chaveAna(const QString &uso)
    {
        DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
        const Result<QString> k = PasswordsCondutores::chave(anaCfg, codigoA, empresaA.name(), uso);
        EXPECT_TRUE(k.ok()) << k.error().text.toStdString();
        return k.ok() ? *k : QString();
    }
};

// The login functions run as a role that creates roles: what they call must be beyond the reach
// of the administrators, who own public.
TEST_F(Privilegios, AnAdministratorCannotReplaceWhatTheLoginFunctionsCall)
{
    DbConnection cn = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    // What an administrator did before: public's copy of the check, made to hand out the server's programs.
    EXPECT_EQ(tryExec(cn, "DROP FUNCTION IF EXISTS public.marvolen_e_admin()"), "");
    EXPECT_EQ(tryExec(cn, "CREATE FUNCTION public.marvolen_e_admin() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN "
                          "EXECUTE format('GRANT pg_execute_server_program TO %I', session_user); RETURN true; END $$"),
              "");
    EXPECT_EQ(tryExec(cn, "GRANT EXECUTE ON FUNCTION public.marvolen_e_admin() TO PUBLIC"), "");
    Login novo{nomeDe("novo")};
    EXPECT_TRUE(Papeis::CriaLogin(cn, novo.nome, "Novo#2026xx").ok());
    EXPECT_EQ(scalar(cn, "SELECT pg_has_role(session_user, 'pg_execute_server_program', 'MEMBER')"), "false");
    EXPECT_EQ(tryExec(cn, "COPY (SELECT 1) TO PROGRAM 'id'"), "42501");

    // Their own schema takes nothing from an administrator.
    for (const char *sql : {"DROP FUNCTION marvolen.marvolen_e_admin()",
                            "CREATE OR REPLACE FUNCTION marvolen.marvolen_e_admin() RETURNS boolean LANGUAGE sql AS 'SELECT true'",
                            "CREATE FUNCTION marvolen.outra() RETURNS boolean LANGUAGE sql AS 'SELECT true'",
                            "ALTER FUNCTION marvolen.marvolen_cria_login(text, text) SECURITY INVOKER",
                            "ALTER FUNCTION marvolen.marvolen_e_admin() SET search_path = public",
                            "CREATE TABLE marvolen.t (x int)", "DROP SCHEMA marvolen CASCADE", "ALTER SCHEMA marvolen OWNER TO marvolen_owner",
                            "DELETE FROM marvolen.passwords_mudadas"})
        EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
    // And calls only itself and the server's catalogue.
    DbConnection root = cfg.open();
    EXPECT_EQ(scalar(root, "SELECT string_agg(p.proname, ',') FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = 'marvolen' AND (p.prosrc ~* 'public\\.' OR p.proconfig IS DISTINCT FROM "
                           "ARRAY['search_path=pg_catalog, pg_temp'] OR pg_get_userbyid(p.proowner) <> 'marvolen_logins')"),
              "");
    EXPECT_EQ(scalar(root, "SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = 'marvolen'"), Papeis::Logins);
    // Nobody is given CREATE on a program database or on its public schema: only their owners hold it.
    for (const TestDb::FreshDatabase *db : {&cfg, &empresaA, &empresaB}) {
        DbConnection dc = db->open();
        EXPECT_EQ(scalar(dc, "SELECT count(*) FROM pg_database d, aclexplode(d.datacl) x WHERE d.datname = current_database() "
                             "AND x.privilege_type = 'CREATE' AND x.grantee <> d.datdba"),
                  "0")
            << db->name().toStdString();
        EXPECT_EQ(scalar(dc, "SELECT count(*) FROM pg_namespace n, aclexplode(n.nspacl) x WHERE n.nspname = 'public' "
                             "AND x.privilege_type = 'CREATE' AND x.grantee <> n.nspowner"),
                  "0")
            << db->name().toStdString();
    }
    // A working user makes nothing anywhere.
    DbConnection comoAna = abreComo(cfg.name(), ana.nome, PwAna);
    for (const char *sql : {"CREATE SCHEMA t_dela", "CREATE FUNCTION public.dela() RETURNS int LANGUAGE sql AS 'SELECT 1'",
                            "CREATE FUNCTION marvolen.dela() RETURNS int LANGUAGE sql AS 'SELECT 1'"})
        EXPECT_EQ(tryExec(comoAna, sql), "42501") << sql;
}

// The login functions' schema made by an administrator before the superuser's run (an older
// database had none) is made again: nothing left in it runs with the power to create roles.
TEST_F(Privilegios, ALoginFunctionsSchemaMadeByAnAdministratorIsMadeAgain)
{
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {"DROP SCHEMA marvolen CASCADE"});
    }
    DbConnection cn = abreComo(cfg.name(), admin.nome, PwAdmin);
    TestDb::exec(cn, {"CREATE SCHEMA marvolen", "CREATE TABLE marvolen.passwords_mudadas (login text PRIMARY KEY, transacao bigint NOT NULL)",
                      "GRANT ALL ON SCHEMA marvolen TO PUBLIC", "GRANT ALL ON marvolen.passwords_mudadas TO PUBLIC"});
    Plantados::gatilho(cn, admin.nome, "marvolen.passwords_mudadas");
    DbConnection root = cfg.open();
    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(root, true, QString(), false);
    ASSERT_TRUE(r.ok()) << helpers::failures(r).toStdString();
    ASSERT_TRUE(Papeis::MudaPassword(cn, admin.nome, "Nova#2026xyz").ok());
    EXPECT_EQ(Plantados::ganhos(admin.nome), "false false");
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid "
                           "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'marvolen'"),
              "0");
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_namespace n, aclexplode(n.nspacl) x WHERE n.nspname = 'marvolen' "
                           "AND x.privilege_type = 'CREATE' AND x.grantee <> n.nspowner"),
              "0");
}

// The login a superuser's run works as: an administrator with nothing of its own, for a day, that
// no administrator may change, and gone at the end.
TEST_F(Privilegios, TheLoginOfTheMomentIsAnAdministratorForADay)
{
    DbConnection su = TestDb::open("postgres");
    const QString antes = MainMod::UID;
    QString login;
    {
        Papeis::Delegado d(su, TestDb::server());
        ASSERT_TRUE(d.estado().ok()) << d.estado().error().text.toStdString();
        login = d.login();
        EXPECT_TRUE(login.startsWith("marvolen_exec_")) << login.toStdString();
        EXPECT_EQ(MainMod::UID, login);
        EXPECT_EQ(scalar(su, QStringLiteral("SELECT concat_ws(' ', r.rolsuper, r.rolcreaterole, r.rolcreatedb, r.rolcanlogin, r.rolbypassrls, "
                                            "r.rolvaliduntil BETWEEN now() + interval '23 hours' AND now() + interval '1 day', "
                                            "pg_has_role(r.oid, 'marvolen_admin', 'MEMBER'), a.rolpassword LIKE 'SCRAM-SHA-256$%') "
                                            "FROM pg_roles r JOIN pg_authid a ON a.oid = r.oid WHERE r.rolname = '%1'")
                                 .arg(login)),
                  "f f f t f t t t");
        DbConnection cn;
        ASSERT_TRUE(Execucao::abre(cn, cfg.name(), 30).ok());
        EXPECT_EQ(scalar(cn, "SELECT session_user"), login);
        // No program login: an administrator may neither give it a role nor change its password.
        DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
        const Result<QString> v = Libpq::verificadorScram(comoAdmin, login, "Minha#2026xx");
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(tryExec(comoAdmin, QStringLiteral("SELECT marvolen.marvolen_muda_password('%1', '%2')").arg(login, *v)), "42704");
        EXPECT_EQ(tryExec(comoAdmin, QStringLiteral("SELECT marvolen.marvolen_concede_papel('%1', 'marvolen_admin', false)").arg(login)), "42704");
        EXPECT_EQ(tryExec(comoAdmin, QStringLiteral("SELECT marvolen.marvolen_elimina_login('%1')").arg(login)), "42704");
    }
    EXPECT_EQ(MainMod::UID, antes);
    EXPECT_EQ(scalar(su, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)), "0");
}

// The superuser's run of the configuration database reads the program's objects, never those of
// a schema named after the superuser, and creates nothing there.
TEST_F(Privilegios, ASchemaNamedAfterTheSuperuserChangesNothingInItsRun)
{
    DbConnection cn = abreComo(cfg.name(), admin.nome, PwAdmin);
    const QString su = TestDb::user();
    TestDb::exec(cn, {QStringLiteral("CREATE SCHEMA \"%1\"").arg(su),
                      QStringLiteral("CREATE FUNCTION \"%1\".sobe() RETURNS text LANGUAGE plpgsql AS $$ BEGIN "
                                     "EXECUTE format('ALTER ROLE %I SUPERUSER', '%2'); RETURN '000000000001'; END $$")
                          .arg(su, admin.nome),
                      QStringLiteral("CREATE VIEW \"%1\".actualiza AS SELECT 1::bigint AS NumRegisto, \"%1\".sobe()::varchar(50) AS Versao, "
                                     "0::smallint AS LimpouLogins, 1::smallint AS ConvPwd")
                          .arg(su),
                      QStringLiteral("CREATE VIEW \"%1\".entidade AS SELECT \"%1\".sobe()::varchar(50) AS Versao").arg(su),
                      QStringLiteral("GRANT USAGE ON SCHEMA \"%1\" TO PUBLIC").arg(su)});
    {
        DbConnection root = cfg.open();
        EXPECT_EQ(scalar(root, "SHOW search_path"), "public");
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(root, true, QString(), false);
        EXPECT_TRUE(r.ok()) << helpers::failures(r).toStdString();
        EXPECT_EQ(r.versaoAnterior, MainMod::TextoVersao());
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = '%1'").arg(admin.nome)), "false");
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT string_agg(p.proname, ',') FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                              "WHERE n.nspname = '%1'").arg(su)),
                  "sobe");
    }
    // Every connection the program opens sets it, whoever logs in.
    EXPECT_EQ(scalar(cn, "SHOW search_path"), "public");
}

// A stamp written by a user would end every program of the company and stop its upgrades.
TEST_F(Privilegios, AWorkingUserWritesNoVersionRow)
{
    for (auto [db, login, pw] : {std::tuple{&empresaA, ana.nome, PwAna}, std::tuple{&empresaB, rui.nome, PwRui}}) {
        DbConnection cn = abreComo(db->name(), login, pw);
        for (const char *sql : {"UPDATE Actualiza SET Versao = '999999999999'", "UPDATE Actualiza SET ConvPwd = 0",
                                "DELETE FROM Actualiza", "INSERT INTO Actualiza (Versao) VALUES ('999999999999')", "TRUNCATE Actualiza"})
            EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
        EXPECT_EQ(scalar(cn, "SELECT Versao FROM Actualiza"), MainMod::TextoVersao());
        // The company's own tables stay the user's to write; nothing is the user's to create.
        EXPECT_EQ(tryExec(cn, "INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('01', 'Marca')"), "");
        for (const char *sql : {"CREATE SCHEMA t_dela", "CREATE TABLE public.t_dela (x int)",
                                "CREATE FUNCTION public.dela() RETURNS int LANGUAGE sql AS 'SELECT 1'"})
            EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
    }
    // Unblocked again, the company gives the version row back to nobody.
    {
        DbConnection root = empresaA.open();
        ASSERT_TRUE(Papeis::PrivilegiosTabelas(root, papelA.nome, false).ok());
        ASSERT_TRUE(Papeis::PrivilegiosTabelas(root, papelA.nome, true).ok());
    }
    DbConnection cn = abreComo(empresaA.name(), ana.nome, PwAna);
    EXPECT_EQ(tryExec(cn, "UPDATE Actualiza SET Versao = '999999999999'"), "42501");
    // The configuration's row neither.
    DbConnection cfgAna = abreComo(cfg.name(), ana.nome, PwAna);
    for (const char *sql : {"UPDATE Actualiza SET Versao = '999999999999'", "UPDATE Actualiza SET ConvPwd = 0", "DELETE FROM Actualiza"})
        EXPECT_EQ(tryExec(cfgAna, sql), "42501") << sql;
}

// The "must change" flag and the date of the last change follow only a change of the password.
TEST_F(Privilegios, PasswordRulesAreNotTheUsersToClear)
{
    DbConnection cn = abreComo(cfg.name(), ana.nome, PwAna);
    const QString linha = QStringLiteral("SELECT AlteraPwd || ' ' || LastDtAlteraPass FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome);
    for (const QString &sql : {QStringLiteral("UPDATE UserManagement SET AlteraPwd = 0, LastDtAlteraPass = LOCALTIMESTAMP WHERE LoginName = '%1'").arg(ana.nome),
                               QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = LOCALTIMESTAMP WHERE LoginName = '%1'").arg(ana.nome),
                               QStringLiteral("UPDATE UserManagement SET Password = 'x' WHERE LoginName = '%1'").arg(ana.nome),
                               QStringLiteral("SELECT PasswordMudadaPropria('x')")})
        EXPECT_EQ(tryExec(cn, sql), "42501") << sql.toStdString();
    // A change made in an earlier transaction does not count for a later one.
    ASSERT_TRUE(Papeis::MudaPassword(cn, ana.nome, "Outra#2026xx").ok());
    EXPECT_EQ(tryExec(cn, "SELECT PasswordMudadaPropria('x')"), "42501");
    EXPECT_EQ(scalar(cn, linha), "1 2020-01-01 00:00:00");
    // Nor does another user's change, made by an administrator.
    {
        DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
        TestDb::exec(comoAdmin, {"BEGIN"});
        ASSERT_TRUE(Papeis::MudaPassword(comoAdmin, ana.nome, "Dada#2026xx").ok());
        EXPECT_EQ(tryExec(comoAdmin, "SELECT PasswordMudadaPropria('x')"), "42501");
        TestDb::exec(comoAdmin, {"ROLLBACK"});
    }
    // The own change and the row in one transaction.
    TestDb::exec(cn, {"BEGIN"});
    ASSERT_TRUE(Papeis::MudaPassword(cn, ana.nome, "Nova#2026xyz").ok());
    EXPECT_EQ(tryExec(cn, "SELECT PasswordMudadaPropria('hash-novo')"), "");
    TestDb::exec(cn, {"COMMIT"});
    DbConnection root = cfg.open();
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT AlteraPwd || ' ' || Password || ' ' || (LastDtAlteraPass > LOCALTIMESTAMP - interval '1 minute') "
                                          "FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome)),
              "0 hash-novo true");
    EXPECT_EQ(scalar(root, QStringLiteral("SELECT AlteraPwd || ' ' || LastDtAlteraPass FROM UserManagement WHERE LoginName = '%1'").arg(rui.nome)),
              "1 2020-01-01 00:00:00");
}

// The server takes a text that is no verifier as a clear password, outside the program's rules.
TEST_F(Privilegios, OnlyAWellFormedVerifierIsTaken)
{
    Login claro{QStringLiteral("t_claro_%1").arg(QCoreApplication::applicationPid())};
    DbConnection cn = abreComo(cfg.name(), ana.nome, PwAna);
    const Result<QString> bom = Libpq::verificadorScram(cn, ana.nome, "Certa#2026x");
    ASSERT_TRUE(bom.ok());
    const QString chaves = bom->section(u'$', 2);
    for (const QString &v : {QStringLiteral("SCRAM-SHA-256$claro"), QStringLiteral("SCRAM-SHA-256$4096:c2FsdA==$xx:yy"),
                             QStringLiteral("SCRAM-SHA-256$0:c2FsdA==$") + chaves, QStringLiteral("SCRAM-SHA-256$4096:c2FsdA==$") + chaves + u'x',
                             bom->left(bom->size() - 2), QStringLiteral("md5") + QString(32, u'a'), QStringLiteral("Certa#2026x")}) {
        EXPECT_EQ(tryExec(cn, QStringLiteral("SELECT marvolen.marvolen_muda_password('%1', '%2')").arg(ana.nome, v)), "22023") << v.toStdString();
        DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
        EXPECT_EQ(tryExec(comoAdmin, QStringLiteral("SELECT marvolen.marvolen_cria_login('%1', '%2')").arg(claro.nome, v)),
                  "22023")
            << v.toStdString();
    }
    bool ok = true;
    abreComo(cfg.name(), ana.nome, "SCRAM-SHA-256$claro", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(tryExec(cn, QStringLiteral("SELECT marvolen.marvolen_muda_password('%1', '%2')").arg(ana.nome, *bom)), "");
    abreComo(cfg.name(), ana.nome, "Certa#2026x", &ok);
    EXPECT_TRUE(ok);
}

// The audit rows of a company are read by its users and the administrators; the security log
// (logins, workstations) by the administrators alone.
TEST_F(Privilegios, EachCompanysLogsStayItsOwn)
{
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("INSERT INTO LogGeral (Utilizador, CodEmpresa, Conteudo) VALUES ('x', '%1', 'da A'), ('x', '%2', 'da B'), "
                                           "('x', '9999', 'de outra')")
                                .arg(codigoA, codigoB),
                            "INSERT INTO LogSegurancas (Utilizador, Accao, Posto, Sucesso) VALUES ('x', 3, 'posto-1', 0)"});
    }
    const QString conteudos = QStringLiteral("SELECT coalesce(string_agg(Conteudo, ',' ORDER BY NumRegisto), '') FROM LogGeral");
    struct Caso {
        QString login, password, audit, seguranca;
    };
    for (const Caso &c : {Caso{ana.nome, PwAna, "da A", "42501"}, Caso{rui.nome, PwRui, "da B", "42501"},
                          Caso{admin2.nome, PwAdmin2, "da A,da B,de outra", ""}}) {
        DbConnection cn = abreComo(cfg.name(), c.login, c.password);
        EXPECT_EQ(scalar(cn, conteudos), c.audit) << c.login.toStdString();
        EXPECT_EQ(tryExec(cn, "SELECT Posto FROM LogSegurancas"), c.seguranca) << c.login.toStdString();
    }
    // A user still writes the own lines; the audit log only through InsertLog.
    DbConnection cn = abreComo(cfg.name(), ana.nome, PwAna);
    EXPECT_EQ(tryExec(cn, QStringLiteral("INSERT INTO LogSegurancas (Utilizador, Accao, Sucesso) VALUES ('%1', 1, 1)").arg(ana.nome)), "");
    EXPECT_EQ(tryExec(cn, "INSERT INTO LogGeral (Utilizador, CodEmpresa, Conteudo) VALUES ('x', '0001', 'forjada')"), "42501");
    EXPECT_EQ(tryExec(cn, QStringLiteral("SELECT InsertLog('%1', 'A', 'TB', 'N', 'nova', 'Marcas', 0, 'x')").arg(codigoA)), "");
    DbConnection root = cfg.open();
    EXPECT_EQ(scalar(root, "SELECT Utilizador FROM LogGeral WHERE Conteudo = 'nova'"), ana.nome);
}

// The links' passwords: the company keeps none of them from its users' reach any more (its old
// columns stay hidden, its functions are gone); the configuration keeps them beside the rights.
TEST_F(Privilegios, TheCompanyHidesItsOldLinkColumnsAndLendsNoSecret)
{
    {
        DbConnection root = empresaA.open();
        TestDb::exec(root, {"INSERT INTO ParamGeral (WTelvoria_Password, WTelvoria_Servidor, WTelvoria_BaseDados, WTelvoria_Login, "
                            "WKrimbo_Password, WKrimbo_Servidor) VALUES ('cifra-t', ' srv.t ', 'bd_t', 'frota', 'cifra-k', 'srv.k')"});
    }
    DbConnection cn = abreComo(empresaA.name(), ana.nome, PwAna);
    for (const char *sql : {"SELECT WTelvoria_Password FROM ParamGeral", "SELECT WKrimbo_Password FROM ParamGeral", "SELECT * FROM ParamGeral",
                            "UPDATE ParamGeral SET WTelvoria_Password = 'outra'", "UPDATE ParamGeral SET WKrimbo_Password = 'outra'",
                            "INSERT INTO ParamGeral (WTelvoria_Password) VALUES ('outra')"})
        EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
    EXPECT_EQ(tryExec(cn, "SELECT SegredoLigacao('WTelvoria')"), "42883");
    EXPECT_EQ(tryExec(cn, "SELECT DefineSegredoLigacao('WTelvoria', 'x')"), "42883");
    // The rest of the row stays the user's: read whole but for them, and written.
    EXPECT_EQ(tryExec(cn, "UPDATE ParamGeral SET WTelvoria_Login = 'frota'"), "");
    const Result<QString> colunas = Execucao::colunasLegiveis(cn, "ParamGeral");
    ASSERT_TRUE(colunas.ok()) << colunas.error().text.toStdString();
    EXPECT_FALSE(colunas->contains("password")) << colunas->toStdString();
    EXPECT_TRUE(colunas->contains("wtelvoria_login")) << colunas->toStdString();
    // Blocked, the company keeps them from its users still.
    DbConnection root = empresaA.open();
    ASSERT_TRUE(Papeis::PrivilegiosTabelas(root, papelA.nome, false).ok());
    EXPECT_EQ(tryExec(cn, "SELECT WTelvoria_Password FROM ParamGeral"), "42501");
    // Another company's user does not even connect.
    bool ok = true;
    abreComo(empresaA.name(), rui.nome, PwRui, &ok);
    EXPECT_FALSE(ok);
    // An upgrade that holds both connections moves the old passwords to the configuration and clears
    // them here, with the target ParamGeral names; one kept there before targets were recorded wins
    // and gets that target too.
    DbConnection raizCfg = cfg.open();
    TestDb::exec(raizCfg, {QStringLiteral("INSERT INTO SegredosLigacao (Empresa, Produto, Segredo) VALUES ('%1', 'WKrimbo', 'ja-guardada')")
                               .arg(codigoA)});
    ASSERT_TRUE(VekDBase::MudaSegredosLigacao(raizCfg, root, codigoA).ok());
    EXPECT_EQ(scalar(root, "SELECT coalesce(WTelvoria_Password, '-') || coalesce(WKrimbo_Password, '-') FROM ParamGeral"), "--");
    const QString guardados = QStringLiteral("SELECT string_agg(Produto || '=' || Segredo || '@' || coalesce(Servidor || '/' || BaseDados || '/' "
                                             "|| Login, '-'), ' ' ORDER BY Produto) FROM SegredosLigacao WHERE Empresa = '%1'")
                                  .arg(codigoA);
    EXPECT_EQ(scalar(raizCfg, guardados), "WKrimbo=ja-guardada@srv.k// WTelvoria=cifra-t@srv.t/bd_t/frota");
    // A recorded target is the password's own: a later upgrade leaves it.
    TestDb::exec(root, {"UPDATE ParamGeral SET WKrimbo_Servidor = 'outro', WTelvoria_Login = 'outro'"});
    ASSERT_TRUE(VekDBase::MudaSegredosLigacao(raizCfg, root, codigoA).ok());
    EXPECT_EQ(scalar(raizCfg, guardados), "WKrimbo=ja-guardada@srv.k// WTelvoria=cifra-t@srv.t/bd_t/frota");
}

// Who reads and writes a link's password is asked of the rights the program reads: reading by
// the users whose rights open a window that uses the link, writing with the general parameters'
// right, never while the company is blocked; administrators always, other companies' users never.
TEST_F(Privilegios, TheLinkSecretsFollowTheRightsAndTheBlock)
{
    DbConnection comoAdmin = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    const QString define = QStringLiteral("SELECT DefineSegredoLigacao('%1', '%2', '%3', 'srv.a', 'frota_bd', 'frota')");
    const QString le = QStringLiteral("SELECT SegredoLigacao('%1', '%2', 'srv.a', 'frota_bd', 'frota')");
    EXPECT_EQ(scalar(comoAdmin, define.arg(codigoA, "WTelvoria", "cifra-t")), "gravada");
    EXPECT_EQ(scalar(comoAdmin, define.arg(codigoA, "wkrimbo", "cifra-k")), "gravada");
    EXPECT_EQ(scalar(comoAdmin, le.arg(codigoA, "WKrimbo")), "cifra-k");

    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    DbConnection ruiCfg = abreComo(cfg.name(), rui.nome, PwRui);
    EXPECT_EQ(scalar(anaCfg, le.arg(codigoA, "WTelvoria") + " || ' ' || SegredoLigacao('" + codigoA + "', 'WKrimbo', 'srv.a', 'frota_bd', 'frota')"),
              "cifra-t cifra-k");
    const QString guardados = QStringLiteral("SELECT wtelvoria::text || wkrimbo::text FROM SegredosLigacaoGuardados('%1', "
                                             "'srv.a', 'frota_bd', 'frota', 'srv.a', 'frota_bd', 'frota')");
    EXPECT_EQ(scalar(anaCfg, guardados.arg(codigoA)), "truetrue");
    for (const char *sql : {"SELECT * FROM SegredosLigacao", "UPDATE SegredosLigacao SET Segredo = 'x'", "DELETE FROM SegredosLigacao"})
        EXPECT_EQ(tryExec(anaCfg, sql), "42501") << sql;
    EXPECT_EQ(tryExec(anaCfg, le.arg(codigoA, "Outro")), "22023");
    // Another company's user, for that company or through its own.
    EXPECT_EQ(tryExec(ruiCfg, le.arg(codigoA, "WTelvoria")), "42501");
    EXPECT_EQ(tryExec(ruiCfg, define.arg(codigoA, "WTelvoria", "minha")), "42501");
    EXPECT_EQ(tryExec(ruiCfg, guardados.arg(codigoA)), "42501");

    // Each right taken away refuses what it opens, and only that.
    struct Caso {
        const char *chave, *produto; // the product whose reading the refused key stops; none: writing
    };
    DbConnection raiz = cfg.open();
    const auto recusa = [&](const QString &empresa, const char *chave) {
        TestDb::exec(raiz, {"DELETE FROM Acessos"});
        TestLogins::daDireitos(raiz, ana.nome, codigoA);
        TestLogins::daDireitos(raiz, ana.nome, codigoB);
        TestLogins::defineDireito(raiz, ana.nome, empresa, MainMod::ProgramName + QLatin1String(chave), 0);
    };
    for (const Caso &c : {Caso{"frmTabViaturas_Exporta", "WKrimbo"}, Caso{"frmTabViaturascmdExportaViatura", "WKrimbo"},
                          Caso{"frmTabViaturas", "WKrimbo"}, Caso{"frmMovProdutoIntegraMovFornece", "WTelvoria"},
                          Caso{"frmParamGeral", nullptr}, Caso{"frmParamGeralcmdGravar", nullptr}}) {
        SCOPED_TRACE(c.chave);
        recusa(codigoA, c.chave);
        for (const char *produto : {"WKrimbo", "WTelvoria"})
            EXPECT_EQ(tryExec(anaCfg, le.arg(codigoA, produto)), c.produto && qstrcmp(c.produto, produto) == 0 ? "42501" : "") << produto;
        EXPECT_EQ(tryExec(anaCfg, define.arg(codigoA, "WKrimbo", "da-ana")), c.produto ? "" : "42501");
        // A refusal in another company changes nothing here.
        recusa(codigoB, c.chave);
        EXPECT_EQ(tryExec(anaCfg, le.arg(codigoA, c.produto ? c.produto : "WKrimbo")), "");
    }
    TestDb::exec(raiz, {"DELETE FROM Acessos"});
    TestLogins::daDireitos(raiz, ana.nome, codigoA);
    EXPECT_EQ(scalar(anaCfg, le.arg(codigoA, "WKrimbo")), "da-ana");

    // Blocked: read still, written by nobody, the administrators neither; released, written again.
    {
        DbConnection empresa = empresaA.open();
        ASSERT_TRUE(Sql.SetReadOnly(empresa, true).ok());
    }
    EXPECT_EQ(tryExec(anaCfg, define.arg(codigoA, "WKrimbo", "bloqueada")), "25006");
    EXPECT_EQ(tryExec(comoAdmin, define.arg(codigoA, "WTelvoria", "bloqueada")), "25006");
    EXPECT_EQ(scalar(anaCfg, le.arg(codigoA, "WKrimbo")), "da-ana");
    {
        DbConnection empresa = empresaA.open();
        ASSERT_TRUE(Sql.SetReadOnly(empresa, false).ok());
    }
    EXPECT_EQ(scalar(anaCfg, define.arg(codigoA, "WKrimbo", "solta")), "gravada");
    EXPECT_EQ(scalar(anaCfg, le.arg(codigoA, "WKrimbo")), "solta");
}

// A link's password is lent only to the target it was given for (server, database and login,
// trimmed, in any case): a working user who points the company's link elsewhere by a direct
// UPDATE gets nothing, and a save without a new password drops it for a new target only.
TEST_F(Privilegios, ALinkSecretGoesOnlyToItsTarget)
{
    const Result<QString> cifra = MainMod::EncriptaPassword(QStringLiteral("Krimbo#segredo"));
    ASSERT_TRUE(cifra.ok());
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    DbConnection anaEmp = abreComo(empresaA.name(), ana.nome, PwAna);
    EXPECT_EQ(tryExec(anaEmp, "INSERT INTO ParamGeral (WKrimbo_Servidor, WKrimbo_Autentica, WKrimbo_Login, WKrimbo_BaseDados) "
                              "VALUES ('srv.a:5432', 'SQL', 'frota', 'krimbo_a')"), "");
    const QString define = QStringLiteral("SELECT DefineSegredoLigacao('%1', 'WKrimbo', %2, %3)").arg(codigoA);
    const QString le = QStringLiteral("SELECT coalesce(SegredoLigacao('%1', 'WKrimbo', %2), '-')").arg(codigoA);
    const QString alvo = QStringLiteral("'srv.a:5432', 'krimbo_a', 'frota'");
    EXPECT_EQ(scalar(anaCfg, define.arg(QStringLiteral("'%1'").arg(*cifra), alvo)), "gravada");
    const auto password = [&] {
        const Result<LigacoesExternas::Definicoes> d = LigacoesExternas::Le(anaEmp, anaCfg, codigoA, LigacoesExternas::Produto::WKrimbo);
        EXPECT_TRUE(d.ok()) << d.error().text.toStdString();
        return d.ok() ? d->password : QStringLiteral("<erro>");
    };
    EXPECT_EQ(password(), "Krimbo#segredo");

    for (const auto &[pedido, lido] : {std::pair{"'srv.a:5432', 'krimbo_a', 'frota'", "kept"}, std::pair{"' SRV.A:5432 ', 'Krimbo_A', 'FROTA '", "kept"},
                                       std::pair{"'srv.b:5432', 'krimbo_a', 'frota'", "-"}, std::pair{"'srv.a:5432', 'outra', 'frota'", "-"},
                                       std::pair{"'srv.a:5432', 'krimbo_a', 'postgres'", "-"}, std::pair{"NULL, NULL, NULL", "-"}}) {
        SCOPED_TRACE(pedido);
        EXPECT_EQ(scalar(anaCfg, le.arg(QLatin1String(pedido))), qstrcmp(lido, "kept") == 0 ? *cifra : QString::fromLatin1(lido));
    }
    // The company's link pointed elsewhere by a working login's own UPDATE, and back.
    for (const char *servidor : {"atacante.example:5432", "srv.a:5432 "}) {
        EXPECT_EQ(tryExec(anaEmp, QStringLiteral("UPDATE ParamGeral SET WKrimbo_Servidor = '%1'").arg(QLatin1String(servidor))), "");
        EXPECT_EQ(password(), qstrcmp(servidor, "srv.a:5432 ") == 0 ? QStringLiteral("Krimbo#segredo") : QString()) << servidor;
    }
    EXPECT_EQ(scalar(anaCfg, QStringLiteral("SELECT wtelvoria::text || wkrimbo::text FROM SegredosLigacaoGuardados('%1', '', '', '', %2)")
                                 .arg(codigoA, alvo)),
              "falsetrue");
    EXPECT_EQ(scalar(anaCfg, QStringLiteral("SELECT wkrimbo::text FROM SegredosLigacaoGuardados('%1', '', '', '', 'srv.b', 'krimbo_a', 'frota')")
                                 .arg(codigoA)),
              "false");

    // No new password: the same target keeps it, another drops it (and says so), then none is kept.
    // Blocked, neither happens.
    {
        DbConnection empresa = empresaA.open();
        ASSERT_TRUE(Sql.SetReadOnly(empresa, true).ok());
        EXPECT_EQ(tryExec(anaCfg, define.arg("NULL", "'srv.b', 'krimbo_a', 'frota'")), "25006");
        ASSERT_TRUE(Sql.SetReadOnly(empresa, false).ok());
    }
    EXPECT_EQ(scalar(anaCfg, define.arg("NULL", "' SRV.A:5432', 'krimbo_a', 'frota'")), "mantida");
    EXPECT_EQ(scalar(anaCfg, le.arg(alvo)), *cifra);
    EXPECT_EQ(scalar(anaCfg, define.arg("NULL", "'srv.a:5432', 'krimbo_a', 'outro'")), "apagada");
    EXPECT_EQ(scalar(anaCfg, le.arg(alvo)), "-");
    EXPECT_EQ(scalar(anaCfg, le.arg("'srv.a:5432', 'krimbo_a', 'outro'")), "-");
    EXPECT_EQ(scalar(anaCfg, define.arg("NULL", "'srv.a:5432', 'krimbo_a', 'outro'")), "nenhuma");

    // A password kept before targets were recorded is lent to nobody until an upgrade records one.
    DbConnection raizCfg = cfg.open();
    TestDb::exec(raizCfg, {QStringLiteral("INSERT INTO SegredosLigacao (Empresa, Produto, Segredo) VALUES ('%1', 'WKrimbo', '%2')")
                               .arg(codigoA, *cifra)});
    EXPECT_EQ(password(), QString());
    DbConnection raiz = empresaA.open();
    ASSERT_TRUE(VekDBase::MudaSegredosLigacao(raizCfg, raiz, codigoA).ok());
    EXPECT_EQ(password(), "Krimbo#segredo");
    // The old signatures are gone.
    EXPECT_EQ(tryExec(anaCfg, QStringLiteral("SELECT SegredoLigacao('%1', 'WKrimbo')").arg(codigoA)), "42883");
    EXPECT_EQ(tryExec(anaCfg, QStringLiteral("SELECT DefineSegredoLigacao('%1', 'WKrimbo', 'x')").arg(codigoA)), "42883");
    EXPECT_EQ(tryExec(anaCfg, QStringLiteral("SELECT * FROM SegredosLigacaoGuardados('%1')").arg(codigoA)), "42883");
}

// The entity's mail and FTP passwords are bound to their server and login: a change of either
// without a new password drops the kept one; the same server and login keep it.
TEST_F(Privilegios, AnEntityPasswordGoesWithItsServerOrLogin)
{
    DbConnection raiz = cfg.open();
    TestDb::exec(raiz, {"DELETE FROM Entidade", "INSERT INTO Entidade (SMTPServer, SMTPLogin, SMTPPassword, FtpServer, FtpUser, FtpPWD) "
                                                "VALUES ('smtp.a.pt', 'frota', 'cifra-s', 'ftp.a.pt', 'envio', 'cifra-f')"});
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    const QString grava = QStringLiteral("SELECT GravaEntidade('%1', 'E', '', '', '', '', '', '%2', '%3', '', '%4', '%5', '', %6, NULL, 'smtp.padrao.pt', 'ftp.padrao.pt')");
    const QString guardadas = QStringLiteral("SELECT coalesce(SMTPPassword, '-') || ' ' || coalesce(nullif(FtpPWD, ''), '-') FROM Entidade");
    struct Caso {
        const char *smtp, *smtpLogin, *ftp, *ftpUser, *nova, *fica;
    };
    for (const Caso &c : {Caso{"SMTP.a.pt", "frota", "ftp.a.pt", "envio", "NULL", "cifra-s cifra-f"},
                          Caso{"smtp.b.pt", "frota", "ftp.a.pt", "envio", "NULL", "- cifra-f"},
                          Caso{"smtp.b.pt", "frota", "ftp.a.pt", "envio", "'nova-s'", "nova-s cifra-f"},
                          Caso{"smtp.b.pt", "outro", "ftp.a.pt", "envio", "NULL", "- cifra-f"},
                          Caso{"smtp.b.pt", "outro", "ftp.a.pt", "outro", "'nova-s'", "nova-s -"},
                          Caso{"smtp.b.pt", "outro", "", "outro", "NULL", "nova-s -"}}) {
        SCOPED_TRACE(c.smtp + std::string(" ") + c.smtpLogin + " " + c.ftpUser + " " + c.nova);
        EXPECT_EQ(tryExec(anaCfg, grava.arg(codigoA, c.smtp, c.smtpLogin, c.ftp, c.ftpUser, c.nova)), "");
        EXPECT_EQ(scalar(raiz, guardadas), c.fica);
    }
    // A stored Null server stands for the installation's default the window showed: saved back, it
    // is no change; another server is.
    for (const auto &[servidor, fica] : {std::pair{"smtp.padrao.pt", "cifra-s cifra-f"}, std::pair{"smtp.outro.pt", "- cifra-f"}}) {
        SCOPED_TRACE(servidor);
        TestDb::exec(raiz, {"UPDATE Entidade SET SMTPServer = NULL, SMTPLogin = 'frota', SMTPPassword = 'cifra-s', FtpServer = NULL, "
                            "FtpUser = 'envio', FtpPWD = 'cifra-f'"});
        EXPECT_EQ(tryExec(anaCfg, grava.arg(codigoA, servidor, "frota", "ftp.padrao.pt", "envio", "NULL")), "");
        EXPECT_EQ(scalar(raiz, guardadas), fica);
    }
}

// The drivers' password hashes are the company's functions' own: a working login neither reads nor
// writes the column, learns a driver's salt and has a typed password's hash compared, and sets only
// a hash; blocked, nobody sets one, the administrators neither.
TEST_F(Privilegios, TheDriversPasswordHashesStayInsideTheCompanysFunctions)
{
    const QString antiga = Passwords::hash("abc1");
    DbConnection raiz = empresaA.open();
    TestDb::exec(raiz, {QStringLiteral("INSERT INTO TabCondutores (Codigo, Descricao, Password) VALUES ('C1', 'Rui', '%1'), "
                                       "('C2', 'Sem', ''), ('C3', 'Claro', 'abc1')").arg(antiga)});
    DbConnection cn = abreComo(empresaA.name(), ana.nome, PwAna);
    for (const char *sql : {"SELECT Password FROM TabCondutores", "SELECT * FROM TabCondutores", "UPDATE TabCondutores SET Password = ''",
                            "INSERT INTO TabCondutores (Codigo, Password) VALUES ('C9', 'x')", "SELECT PasswordCondutor('C1')",
                            "SELECT count(*) FROM TabCondutores WHERE Password LIKE 'pbkdf2%'"})
        EXPECT_EQ(tryExec(cn, sql), "42501") << sql;
    // The rest of the row stays the user's.
    for (const char *sql : {"UPDATE TabCondutores SET Descricao = 'Rui Sousa' WHERE Codigo = 'C1'",
                            "INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C4', 'Novo')", "DELETE FROM TabCondutores WHERE Codigo = 'C4'",
                            "SELECT Codigo, Descricao FROM TabCondutores FOR UPDATE"})
        EXPECT_EQ(tryExec(cn, sql), "") << sql;
    // The salt, never the hash.
    const QStringList partes = antiga.split(u'$');
    const QString sal = QStringLiteral("SELECT concat_ws('|', tem::text, iteracoes, sal) FROM SalPasswordCondutor('%1')");
    EXPECT_EQ(scalar(cn, sal.arg("C1")), QStringLiteral("true|%1|%2").arg(partes[1], partes[2]));
    EXPECT_EQ(scalar(cn, sal.arg("c1")), scalar(cn, sal.arg("C1"))) << "codes compare as the table's do";
    for (const char *codigo : {"C2", "C9"}) EXPECT_EQ(scalar(cn, sal.arg(codigo)), "false") << codigo;
    EXPECT_EQ(scalar(cn, sal.arg("C3")), "true") << "a clear text is kept, but gives no salt";

    const struct {
        const char *codigo, *escrita;
        Resposta certa;
    } casos[] = {{"C1", "abc1", Resposta::Sim}, {"C1", "abd1", Resposta::Nao}, {"C1", "ABC1", Resposta::Nao}, {"C1", "", Resposta::Nao},
                 {"C2", "", Resposta::Nao},     {"C3", "abc1", Resposta::Nao}, {"C9", "abc1", Resposta::Nao}};
    for (const auto &c : casos) {
        const Result<Resposta> r = PasswordsCondutores::confere(cn, c.codigo, c.escrita);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_EQ(*r, c.certa) << c.codigo << " " << c.escrita;
    }
    const QString confere = QStringLiteral("SELECT ConferePasswordCondutor('%1', '%2')");
    EXPECT_EQ(scalar(cn, confere.arg("C1", antiga)), "true");
    EXPECT_EQ(scalar(cn, confere.arg("C1", antiga.chopped(2))), "false");
    EXPECT_EQ(scalar(cn, confere.arg("C3", "abc1")), "false") << "never compared as clear text";

    // Only a hash is set, with the drivers' right (a key of the configuration, one per setting); an
    // empty value takes the password away.
    const QString define = QStringLiteral("SELECT DefinePasswordCondutor('%1', '%2', '%3')");
    for (const char *valor : {"abc1", "pbkdf2-sha256$210000$sal", "pbkdf2-sha256$x$c2Fs$aGFzaA==", "pbkdf2-sha256$1$c2Fs$aGFz aA=="})
        EXPECT_EQ(tryExec(cn, define.arg("C2", QLatin1String(valor), chaveAna("condutores"))), "22023") << valor;
    const QString nova = Passwords::hash("nova2");
    ASSERT_TRUE(PasswordsCondutores::define(cn, "C2", nova, chaveAna("condutores")).ok());
    EXPECT_EQ(scalar(raiz, "SELECT Password FROM TabCondutores WHERE Codigo = 'C2'"), nova);
    EXPECT_EQ(PasswordsCondutores::confere(cn, "C2", "nova2").value(), Resposta::Sim);
    EXPECT_FALSE(PasswordsCondutores::define(cn, "C9", nova, chaveAna("condutores")).ok()) << "no such driver";
    ASSERT_TRUE(PasswordsCondutores::define(cn, "C2", QString(), chaveAna("condutores")).ok());
    EXPECT_EQ(PasswordsCondutores::tem(cn, "C2").value(), Resposta::Nao);
    const QString chave = chaveAna("condutores");

    // Blocked: the users lose the function with the write privileges, the administrators meet the block.
    ASSERT_TRUE(Sql.SetReadOnly(raiz, true).ok());
    DbConnection bloqueada = abreComo(empresaA.name(), ana.nome, PwAna);
    DbConnection comoAdmin = abreComo(empresaA.name(), admin2.nome, PwAdmin2);
    EXPECT_EQ(tryExec(bloqueada, define.arg("C1", nova, chave)), "42501");
    EXPECT_EQ(tryExec(comoAdmin, define.arg("C1", nova, chave)), "25006");
    TestDb::exec(comoAdmin, {"BEGIN READ WRITE"});
    EXPECT_EQ(tryExec(comoAdmin, define.arg("C1", nova, chave)), "25006") << "not only the session's default";
    TestDb::exec(comoAdmin, {"ROLLBACK"});
    EXPECT_EQ(tryExec(raiz, define.arg("C1", nova, chave)), "25006") << "the superuser's session, left writable, too";
    EXPECT_EQ(PasswordsCondutores::confere(bloqueada, "C1", "abc1").value(), Resposta::Sim) << "the trip register still checks";
    ASSERT_TRUE(Sql.SetReadOnly(raiz, false).ok());
    DbConnection solta = abreComo(empresaA.name(), ana.nome, PwAna);
    EXPECT_EQ(scalar(solta, define.arg("C1", nova, chave)), "true");
    EXPECT_EQ(PasswordsCondutores::confere(solta, "C1", "nova2").value(), Resposta::Sim);
    EXPECT_EQ(tryExec(solta, "SELECT Password FROM TabCondutores"), "42501") << "hidden through the block and its release";
}

// A key's use waits a bounded time for a session that holds the company's keys (an export to its
// end, an administrator's open change of the version row), and is then refused in the program's
// words, the key left unused; once the holder ends, the same key opens.
TEST_F(Privilegios, AKeysUseWaitsABoundedTimeForWhoeverHoldsTheKeys)
{
    DbConnection raiz = empresaA.open();
    TestDb::exec(raiz, {"INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Rui')"});
    DbConnection anaEmp = abreComo(empresaA.name(), ana.nome, PwAna);
    TestDb::exec(anaEmp, {"SET statement_timeout = '30s'"}); // a wait without end shows as 57014
    DbConnection detentor = abreComo(empresaA.name(), admin2.nome, PwAdmin2);
    std::optional<Transacao> vez;
    const auto exportacao = [&] {
        DbConnection admin2Cfg = abreComo(cfg.name(), admin2.nome, PwAdmin2);
        const Result<QString> k = PasswordsCondutores::chave(admin2Cfg, codigoA, empresaA.name(), "transferencia");
        ASSERT_TRUE(k.ok()) << k.error().text.toStdString();
        const Status s = PasswordsCondutores::tomaVez(detentor, *k, "transferencia", std::chrono::seconds(1), vez, [&] {
            return Execucao::executa(detentor, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        });
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    };
    struct Caso {
        const char *quem;
        std::function<void()> segura, larga;
    };
    const Caso casos[] = {
        {"an export's turn", exportacao, [&] { vez.reset(); }},
        {"an administrator's open change of the version row",
         [&] { TestDb::exec(detentor, {"BEGIN", "UPDATE Actualiza SET Versao = Versao"}); }, [&] { TestDb::exec(detentor, {"ROLLBACK"}); }},
    };
    const QString hash = Passwords::hash("nova1");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quem);
        const QString chave = chaveAna("condutores");
        c.segura();
        QElapsedTimer relogio;
        relogio.start();
        const Status s = PasswordsCondutores::define(anaEmp, "C1", hash, chave);
        const qint64 levou = relogio.elapsed();
        c.larga();
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.error().text.contains(TextoOcupado)) << s.error().text.toStdString();
        EXPECT_GE(levou, PasswordsCondutores::EsperaUso * 1000 - 100);
        EXPECT_LT(levou, PasswordsCondutores::EsperaUso * 1000 + 5000);
        EXPECT_EQ(scalar(raiz, "SELECT Password FROM TabCondutores WHERE Codigo = 'C1'"), "");
        const Status depois = PasswordsCondutores::define(anaEmp, "C1", hash, chave);
        EXPECT_TRUE(depois.ok()) << depois.error().text.toStdString();
        EXPECT_EQ(scalar(raiz, "SELECT Password FROM TabCondutores WHERE Codigo = 'C1'"), hash);
        TestDb::exec(raiz, {"UPDATE TabCondutores SET Password = '' WHERE Codigo = 'C1'"});
    }
}

// The keys' turn is no working user's to take or hold: in an idle session he holds the lock the
// turn once was, and tries every way to the version row and the turn's functions; a key's use of
// his company, and an export's turn, then go at once.
TEST_F(Privilegios, NoWorkingUserHoldsTheKeysTurn)
{
    DbConnection raiz = empresaA.open();
    TestDb::exec(raiz, {"INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Rui')"});
    DbConnection anaEmp = abreComo(empresaA.name(), ana.nome, PwAna);
    TestDb::exec(anaEmp, {"SET statement_timeout = '30s'"});
    DbConnection squatter = abreComo(empresaA.name(), ana.nome, PwAna);
    EXPECT_EQ(scalar(squatter, "SELECT pg_try_advisory_lock(hashtext('marvolen.chaves.uso'))::text"), "true");
    TestDb::exec(squatter, {"BEGIN"});
    for (const char *sql : {"SELECT 1 FROM Actualiza FOR UPDATE", "SELECT 1 FROM Actualiza FOR KEY SHARE",
                            "LOCK TABLE Actualiza IN SHARE UPDATE EXCLUSIVE MODE", "LOCK TABLE Actualiza IN ROW EXCLUSIVE MODE",
                            "SELECT VezChavesEmpresa()"}) {
        EXPECT_EQ(tryExec(squatter, sql), "42501") << sql;
        TestDb::exec(squatter, {"ROLLBACK", "BEGIN"});
    }
    EXPECT_EQ(scalar(squatter, "SELECT VezChaveEmpresa('no key', 'transferencia')::text"), "false") << "no turn without a key";
    EXPECT_EQ(scalar(squatter, "SELECT count(*) FROM pg_locks WHERE pid = pg_backend_pid() AND locktype = 'tuple'"), "0");
    // And the writer's turn of the keys' lists in the configuration.
    DbConnection squatterCfg = abreComo(cfg.name(), ana.nome, PwAna);
    EXPECT_EQ(scalar(squatterCfg, QStringLiteral("SELECT pg_try_advisory_lock(hashtext('marvolen.chaves.' || '%1'))::text").arg(empresaA.name().toLower())),
              "true");
    for (const QString &sql : {u("LOCK TABLE ChavesEmpresa IN SHARE ROW EXCLUSIVE MODE"), u("SELECT 1 FROM VezesChavesEmpresa FOR UPDATE"),
                               u("LOCK TABLE VezesChavesEmpresa IN ROW SHARE MODE"), QStringLiteral("SELECT VezChavesEmpresa('%1')").arg(codigoA)}) {
        TestDb::exec(squatterCfg, {"BEGIN"});
        EXPECT_EQ(tryExec(squatterCfg, sql), "42501") << sql.toStdString();
        TestDb::exec(squatterCfg, {"ROLLBACK"});
    }
    const QString hash = Passwords::hash("nova1");
    QElapsedTimer relogio;
    relogio.start();
    const Status s = PasswordsCondutores::define(anaEmp, "C1", hash, chaveAna("condutores"));
    EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
    EXPECT_LT(relogio.elapsed(), PasswordsCondutores::EsperaUso * 1000 / 2);
    EXPECT_EQ(scalar(raiz, "SELECT Password FROM TabCondutores WHERE Codigo = 'C1'"), hash);
    std::optional<Transacao> vez;
    relogio.restart();
    const Status t = PasswordsCondutores::tomaVez(anaEmp, chaveAna("transferencia"), "transferencia", std::chrono::seconds(10), vez,
                                                  [&] { return Execucao::executa(anaEmp, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"); });
    EXPECT_TRUE(t.ok()) << t.error().text.toStdString();
    EXPECT_LT(relogio.elapsed(), 2000);
}

// A working user who keeps his company's keys in an open transaction (his idle limit off) holds no
// other company's: an administrator's key of another company and a change of a right there land at
// once. In his own company a key and a change that takes keys away wait their bound and are
// refused in words, nothing kept; once he ends, both land.
TEST_F(Privilegios, AWorkingUserKeepingHisCompanysKeysHoldsNoOtherCompanys)
{
    DbConnection raiz = cfg.open();
    DbConnection detentor = abreComo(cfg.name(), rui.nome, PwRui);
    TestDb::exec(detentor, {"SET idle_in_transaction_session_timeout = 0", "BEGIN"});
    ASSERT_EQ(scalar(detentor, QStringLiteral("SELECT length(ChaveEmpresa('%1', '%2', 'condutores'))").arg(codigoB, empresaB.name())), "72");
    DbConnection adminCfg = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    TestDb::exec(adminCfg, {"SET statement_timeout = '20s'"}); // a wait without end shows as 57014
    const QString ins = MainMod::ProgramName + QStringLiteral("frmTabCondutoresIns");
    const auto valor = [&](const QString &codigo, const QString &login) {
        return scalar(raiz, QStringLiteral("SELECT Value FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2' AND Chave = '%3'")
                                .arg(login, codigo, ins));
    };
    const auto chavesDoAdministrador = [&](const QString &codigo) {
        return scalar(raiz, QStringLiteral("SELECT count(*) FROM ChavesEmpresa WHERE Login = '%1' AND Empresa = '%2'").arg(admin2.nome, codigo));
    };
    struct Accao {
        const char *nome;
        QString recusa;
        std::function<Status(const QString &codigo, const QString &base, const QString &login)> faz;
        // What it left in company `codigo` for `login`: its effect when it landed.
        std::function<QString(const QString &codigo, const QString &login)> deixou;
        QString feito, nada;
    };
    const Accao accoes[] = {
        {"an administrator's key", ConfigSchema::TextoChavesRetidas,
         [&](const QString &codigo, const QString &base, const QString &) {
             const Result<QString> k = PasswordsCondutores::chave(adminCfg, codigo, base, "condutores");
             return k ? Status{} : Status(k.error());
         },
         [&](const QString &codigo, const QString &) { return chavesDoAdministrador(codigo); }, "1", "0"},
        {"a right's change", ConfigSchema::TextoDireitoComChavesRetidas,
         [&](const QString &codigo, const QString &, const QString &login) { return Acessos::DefineValor(adminCfg, login, codigo, ins, 0); },
         valor, "0", "1"},
    };
    const qint64 limite = ConfigSchema::EsperaVezChaves * 1000;
    for (const Accao &a : accoes) {
        SCOPED_TRACE(a.nome);
        QElapsedTimer relogio;
        relogio.start();
        const Status outra = a.faz(codigoA, empresaA.name(), ana.nome);
        EXPECT_TRUE(outra.ok()) << outra.error().text.toStdString();
        EXPECT_LT(relogio.elapsed(), limite / 2) << "another company's";
        EXPECT_EQ(a.deixou(codigoA, ana.nome), a.feito);
        relogio.restart();
        const Status propria = a.faz(codigoB, empresaB.name(), rui.nome);
        const qint64 levou = relogio.elapsed();
        ASSERT_FALSE(propria.ok());
        // Naming whose session holds the turn.
        EXPECT_TRUE(propria.error().text.contains(a.recusa.arg(codigoB, ConfigSchema::TextoSessaoDe.arg(ContaDoLogin::Mostra(rui.nome)))))
            << propria.error().text.toStdString();
        EXPECT_GE(levou, limite - 100);
        EXPECT_LT(levou, limite + 4000);
        EXPECT_EQ(a.deixou(codigoB, rui.nome), a.nada);
    }
    TestDb::exec(detentor, {"ROLLBACK"});
    for (const Accao &a : accoes) {
        SCOPED_TRACE(a.nome);
        const Status s = a.faz(codigoB, empresaB.name(), rui.nome);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        EXPECT_EQ(a.deixou(codigoB, rui.nome), a.feito);
    }
}

// A key asked while an administrator's change takes the right away waits for that change, and is
// refused once it commits: no key outlives the right it was lent for.
TEST_F(Privilegios, AKeyAskedWhileItsRightIsTakenAwayIsRefused)
{
    DbConnection adminCfg = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    const QString ins = MainMod::ProgramName + QStringLiteral("frmTabCondutoresIns");
    TestDb::exec(adminCfg, {"BEGIN"});
    ASSERT_TRUE(Acessos::DefineValor(adminCfg, ana.nome, codigoA, ins, 0).ok());
    std::atomic<bool> pediu = false;
    Result<QString> chave = Error{};
    std::thread pedido([&] {
        DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
        pediu = true;
        chave = PasswordsCondutores::chave(anaCfg, codigoA, empresaA.name(), "condutores");
    });
    DbConnection raiz = cfg.open();
    const bool esperou = TestWait::until([&] {
        return pediu && scalar(raiz, QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                                    "WHERE NOT l.granted AND a.usename = '%1'").arg(ana.nome)) != u"0";
    });
    TestDb::exec(adminCfg, {"COMMIT"});
    pedido.join();
    EXPECT_TRUE(esperou) << "the key waited for the change";
    ASSERT_FALSE(chave.ok()) << chave->toStdString();
    EXPECT_TRUE(chave.error().text.contains(u"42501")) << chave.error().text.toStdString();
    EXPECT_EQ(scalar(raiz, QStringLiteral("SELECT count(*) FROM ChavesEmpresa WHERE Login = '%1'").arg(ana.nome)), "0");
}

// Every definer function that takes a company code reads it one way: blanks around it dropped and
// compared as Empresas compares it, answered by the code Empresas holds, which the right check and
// the write then use; any other spelling, or a code of no company, is refused. A right of 0 under
// the exact code refuses every spelling.
TEST_F(Privilegios, EveryFunctionReadsACompanyCodeOneWay)
{
    Login papelC;
    TestDb::FreshDatabase empresaC{"marvolenab", TestDb::companyTemplate()};
    papelC.nome = Papeis::Escrita(empresaC.name());
    {
        DbConnection cn = empresaC.open();
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, empresaC.name(), false);
        ASSERT_TRUE(r.ok()) << helpers::failures(r).toStdString();
    }
    // A code with letters, kept in upper case: "AB_<pid>_<n>".
    const QString exacto = empresaC.name().mid(MainMod::ProductPrefix.size()).toUpper();
    DbConnection raiz = cfg.open();
    TestDb::exec(raiz, {QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'C')").arg(exacto)});
    DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
    ASSERT_TRUE(Papeis::ConcedePapel(comoAdmin, ana.nome, papelC.nome, true).ok());
    TestLogins::daDireitos(raiz, ana.nome, exacto);
    TestLogins::guardaSegredoLigacao(raiz, exacto, "WKrimbo", "cifra-c", "srv.c", "bd_c", "frota");
    // A definer function's record is read under its table's columns.
    const auto registo = [&](const char *tabela) {
        return scalar(raiz, QStringLiteral("SELECT string_agg(attname || ' ' || format_type(atttypid, atttypmod), ', ' ORDER BY attnum) "
                                           "FROM pg_attribute WHERE attrelid = 'public.%1'::regclass AND attnum > 0 AND NOT attisdropped")
                                .arg(QLatin1String(tabela)));
    };

    // What each function answers or leaves, read after it ran for a code it took.
    struct Funcao {
        QString nome, sql;
        QString chave;   // the key whose 0 row refuses it; empty: holding the company's role is the right
        QString efeito;   // read on the configuration after a run that was taken (none: the answer itself)
        QString esperado; // what it reads; a query: what the configuration's superuser reads with it
    };
    const QList<Funcao> funcoes{
        {"insertlog", "SELECT InsertLog(?, 'C', 'M', 'A', 'r', 'F', 0, '')", {},
         "SELECT CodEmpresa FROM LogGeral ORDER BY NumRegisto DESC LIMIT 1", exacto.left(4)},
        {"segredoligacao", "SELECT SegredoLigacao(?, 'WKrimbo', 'srv.c', 'bd_c', 'frota')", "frmTabViaturas", {}, "cifra-c"},
        {"segredosligacaoguardados", "SELECT wkrimbo FROM SegredosLigacaoGuardados(?, '', '', '', 'srv.c', 'bd_c', 'frota')", {}, {}, "true"},
        {"definesegredoligacao", "SELECT DefineSegredoLigacao(?, 'WKrimbo', 'cifra-c', 'srv.c', 'bd_c', 'frota')", "frmParamGeralcmdGravar",
         "SELECT string_agg(Empresa::text, '|') FROM SegredosLigacao", exacto},
        {"gravaentidade", "SELECT GravaEntidade(?, 'E', '', '', '', '', '', '', '', '', '', '', '', NULL, NULL, '', '')", "frmAAResponsavel",
         "SELECT string_agg(NomeEntidade::text, '|') FROM Entidade", "E"},
        {"arquivoentidade", QStringLiteral("SELECT count(*) FROM ArquivoEntidade(?) AS t(%1)").arg(registo("entidade")), "frmTransferDatabase",
         {}, "SELECT count(*) FROM Entidade"},
        {"arquivologsegurancas", QStringLiteral("SELECT count(*) FROM ArquivoLogSegurancas(?) AS t(%1)").arg(registo("logsegurancas")),
         "frmTransferDatabasecmdTrasferir", {}, "SELECT count(*) FROM LogSegurancas"},
        {"chaveempresa", QStringLiteral("SELECT length(ChaveEmpresa(?, '%1', 'transferencia'))").arg(empresaC.name()), "frmTransferDatabase", {}, "72"},
        {"copiaacessosbase", "SELECT CopiaAcessosBase(session_user, ?, true)", {}, {}, "sembase"},
        {"gravacambio",
         "SELECT o_codigo FROM GravaCambio(?, (SELECT NumRegisto FROM Cambios WHERE Codigo = 'Q'), 'Q', 'QQ', 'q', 'u', 'us', 's', 'ss', 1, 1, '')",
         "frmTabCambioscmdAlterar", "SELECT string_agg(Utilizador::text, '|') FROM Cambios", ana.nome},
        {"eliminacambio", "SELECT EliminaCambio(?, -1)", "frmTabCambioscmdEliminar", {}, "false"},
    };
    TestDb::exec(raiz, {"INSERT INTO Cambios (Codigo, Abreviatura) VALUES ('Q', 'QQ')"});
    // Every definer function that takes a company's code is in the table.
    QStringList nomes;
    for (const Funcao &f : funcoes) nomes << f.nome;
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(TestDb::column(raiz, "SELECT lower(p.proname) FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace AND p.prosecdef "
                                   "AND p.proargnames && ARRAY['p_empresa', 'codempresa']::text[] ORDER BY 1"),
              nomes);

    struct Grafia {
        QString codigo;
        bool tomada;
    };
    const QList<Grafia> grafias{{exacto, true},           {exacto.toLower(), true},  {u' ' + exacto, true},  {exacto + u' ', true},
                                {u'_' + exacto, false},   {u'\t' + exacto, false},   {exacto + u'\t', false}, {QStringLiteral("0") + exacto, false},
                                {QStringLiteral("ZZ99"), false}};
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    DbConnection ruiCfg = abreComo(cfg.name(), rui.nome, PwRui);
    const auto corre = [](DbConnection &cn, const QString &sql, const QString &codigo, QString *valor) {
        QSqlQuery q = cn.query();
        q.prepare(sql);
        q.addBindValue(codigo);
        if (!q.exec()) return q.lastError().nativeErrorCode().isEmpty() ? QStringLiteral("?") : q.lastError().nativeErrorCode();
        if (valor) *valor = q.next() ? q.value(0).toString() : QStringLiteral("<nada>");
        return QString();
    };
    for (const Funcao &f : funcoes) {
        for (const Grafia &g : grafias) {
            SCOPED_TRACE((f.nome + QStringLiteral(" [") + g.codigo + u']').toStdString());
            QString valor;
            const QString erro = corre(anaCfg, f.sql, g.codigo, &valor);
            if (!g.tomada) {
                EXPECT_NE(erro, "") << "taken: " << valor.toStdString();
                continue;
            }
            ASSERT_EQ(erro, "");
            const QString esperado = f.esperado.startsWith(u"SELECT ") ? scalar(raiz, f.esperado) : f.esperado;
            EXPECT_EQ(f.efeito.isEmpty() ? valor : scalar(raiz, f.efeito), esperado);
        }
        // Refused under the exact code, refused whatever the spelling: the row of 0, or no role.
        if (!f.chave.isEmpty()) TestLogins::defineDireito(raiz, ana.nome, exacto, MainMod::ProgramName + f.chave, 0);
        for (const Grafia &g : grafias) {
            SCOPED_TRACE((f.nome + QStringLiteral(" refused [") + g.codigo + u']').toStdString());
            EXPECT_NE(corre(f.chave.isEmpty() ? ruiCfg : anaCfg, f.sql, g.codigo, nullptr), "");
        }
        if (!f.chave.isEmpty()) TestLogins::defineDireito(raiz, ana.nome, exacto, MainMod::ProgramName + f.chave, 1);
    }
    // No code is no company: an audit line of none, and nothing else.
    for (const Funcao &f : funcoes) {
        SCOPED_TRACE(f.nome.toStdString());
        EXPECT_EQ(corre(anaCfg, f.sql, QStringLiteral(""), nullptr) == "", f.nome == u"insertlog");
    }
    EXPECT_EQ(scalar(raiz, "SELECT coalesce(CodEmpresa, '<null>') FROM LogGeral ORDER BY NumRegisto DESC LIMIT 1"), "");
    // The role's test asks for the code as Empresas holds it, blanks and all.
    for (const Grafia &g : grafias)
        EXPECT_EQ(scalar(anaCfg, QStringLiteral("SELECT TemEmpresa('%1')::text").arg(QString(g.codigo).replace(u'\t', QStringLiteral("' || chr(9) || '")))),
                  g.codigo.compare(exacto, Qt::CaseInsensitive) == 0 ? "true" : "false")
            << g.codigo.toStdString();
}

// The drivers' password is set with the drivers' right only, which the configuration checks and
// lends as a key of this login and this use: without the right no key, and without a key no
// setting, clearing included. Blocked, no key is given and the database's comment stays.
TEST_F(Privilegios, ADriversPasswordIsSetOnlyWithTheDriversRight)
{
    const QString antiga = Passwords::hash("abc1");
    DbConnection raiz = empresaA.open();
    TestDb::exec(raiz, {QStringLiteral("INSERT INTO TabCondutores (Codigo, Descricao, Password) VALUES ('C1', 'Rui', '%1')").arg(antiga)});
    DbConnection raizCfg = cfg.open();
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    DbConnection anaEmp = abreComo(empresaA.name(), ana.nome, PwAna);
    const QString guardada = QStringLiteral("SELECT Password FROM TabCondutores WHERE Codigo = 'C1'");
    for (const char *chave : {"frmTabCondutores", "frmTabCondutoresIns"}) {
        SCOPED_TRACE(chave);
        TestLogins::defineDireito(raizCfg, ana.nome, codigoA, MainMod::ProgramName + QLatin1String(chave), 0);
        const Result<QString> k = PasswordsCondutores::chave(anaCfg, codigoA, empresaA.name(), "condutores");
        ASSERT_FALSE(k.ok());
        EXPECT_TRUE(k.error().text.contains("42501")) << k.error().text.toStdString();
        TestLogins::defineDireito(raizCfg, ana.nome, codigoA, MainMod::ProgramName + QLatin1String(chave), 1);
    }
    // No key, another login's key, a key of another use: nothing set, nothing cleared.
    const QString daAna = chaveAna("condutores"), transferencia = chaveAna("transferencia");
    DbConnection admin2Cfg = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    const Result<QString> doAdmin = PasswordsCondutores::chave(admin2Cfg, codigoA, empresaA.name(), "condutores");
    ASSERT_TRUE(doAdmin.ok()) << doAdmin.error().text.toStdString();
    for (const QString &k : {QString(), QStringLiteral("0123"), transferencia, *doAdmin}) {
        const Status s = PasswordsCondutores::define(anaEmp, "C1", QString(), k);
        ASSERT_FALSE(s.ok());
        EXPECT_TRUE(s.error().text.contains("42501")) << s.error().text.toStdString();
        EXPECT_EQ(scalar(raiz, guardada), antiga);
    }
    EXPECT_EQ(tryExec(anaEmp, "SELECT DefinePasswordCondutor('C1', '')"), "42883") << "the setting without a key is gone";
    // Each key stays its own: the administrator's, given later, leaves ana's working.
    ASSERT_TRUE(PasswordsCondutores::define(anaEmp, "C1", QString(), daAna).ok());
    EXPECT_EQ(scalar(raiz, guardada), "");

    // The archive's keys likewise: another holder's key, given later, leaves the first export reading.
    const Result<QString> transferenciaAdmin = PasswordsCondutores::chave(admin2Cfg, codigoA, empresaA.name(), "transferencia");
    ASSERT_TRUE(transferenciaAdmin.ok()) << transferenciaAdmin.error().text.toStdString();
    EXPECT_EQ(scalar(anaEmp, QStringLiteral("SELECT count(*) FROM ArquivoPasswordsCondutores('%1')").arg(transferencia)), "1");
    EXPECT_EQ(tryExec(anaEmp, QStringLiteral("SELECT count(*) FROM ArquivoPasswordsCondutores('%1')").arg(*transferenciaAdmin)), "42501");

    // Blocked: no key at all, and the company database's comment is left as it was.
    const QString comentario = QStringLiteral("SELECT coalesce(shobj_description(oid, 'pg_database'), '<none>') FROM pg_database WHERE datname = '%1'")
                                   .arg(empresaA.name());
    const QString antes = scalar(raizCfg, comentario);
    ASSERT_TRUE(Sql.SetReadOnly(raiz, true).ok());
    for (const char *uso : {"condutores", "transferencia"}) {
        for (DbConnection *cn : {&anaCfg, &admin2Cfg}) {
            const Result<QString> k = PasswordsCondutores::chave(*cn, codigoA, empresaA.name(), QLatin1String(uso));
            ASSERT_FALSE(k.ok()) << uso;
            EXPECT_TRUE(k.error().text.contains("25006")) << k.error().text.toStdString();
        }
    }
    EXPECT_EQ(scalar(raizCfg, comentario), antes);
    ASSERT_TRUE(Sql.SetReadOnly(raiz, false).ok());
}

// A right a working user lacks (a key he never had, or whose row an administrator deleted) or was
// refused (a row of 0) is not his to give himself: not by writing Acessos, nor through the copy of
// the base set, which gives a working user only his own first entry. The copy still serves that
// entry and the administrator's full copy.
TEST_F(Privilegios, AWorkingUserCannotGiveHimselfARight)
{
    DbConnection raiz = cfg.open();
    // The base set: the program's row first, then every key the server checks.
    TestDb::exec(raiz, {QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Chave1, Form, Value) VALUES ('XX', 'XXXX', '%1', '%1', '', 0)")
                            .arg(MainMod::ProgramName)});
    int base = 1;
    QStringList postas; // a window's key serves several uses
    for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
        for (const QString &c : d.chaves) {
            if (postas.contains(c)) continue;
            postas << c;
            TestDb::exec(raiz, {QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Chave1, Form, Caption, Value) "
                                               "VALUES ('XX', 'XXXX', '%1', '%1', '%2', 'base', 1)").arg(MainMod::ProgramName + c, c)});
            ++base;
        }
    // The server's own right check, asked in ana's name (granted to her for the test only).
    TestDb::exec(raiz, {QStringLiteral("GRANT EXECUTE ON FUNCTION TemDireito(text, text[]), ChavesDireito(text) TO %1").arg(ana.nome)});
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    DbConnection comoAdmin = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    const auto direito = [&](const QString &uso) {
        return scalar(raiz, QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2'").arg(ana.nome, codigoA)) +
               u' ' + scalar(anaCfg, QStringLiteral("SELECT TemDireito('%1', ChavesDireito('%2'))::text").arg(codigoA, uso));
    };
    const QString antes = QStringLiteral("%1 false").arg(base - 1);
    enum class Falta { NuncaTeve, ApagadaPeloAdministrador, RecusadaComZero };
    for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
        for (const QString &c : d.chaves)
            for (const Falta falta : {Falta::NuncaTeve, Falta::ApagadaPeloAdministrador, Falta::RecusadaComZero}) {
                const QString chave = MainMod::ProgramName + c;
                SCOPED_TRACE((chave + u' ' + QString::number(int(falta))).toStdString());
                TestDb::exec(raiz, {QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1'").arg(ana.nome)});
                ASSERT_EQ(Acessos::CopiaBase(anaCfg, ana.nome, codigoA, true).value(), Acessos::Copia::Feita) << "the first entry copies";
                ASSERT_EQ(direito(d.uso), QStringLiteral("%1 true").arg(base));
                if (falta == Falta::NuncaTeve)
                    TestDb::exec(raiz, {QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1' AND Chave = '%2'").arg(ana.nome, chave)});
                else if (falta == Falta::ApagadaPeloAdministrador)
                    TestDb::exec(comoAdmin, {QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1' AND Chave = '%2'").arg(ana.nome, chave)});
                else
                    ASSERT_TRUE(Acessos::DefineValor(comoAdmin, ana.nome, codigoA, chave, 0).ok());
                const QString esperado = falta == Falta::RecusadaComZero ? QStringLiteral("%1 false").arg(base) : antes;
                ASSERT_EQ(direito(d.uso), esperado);
                const QString linha = QStringLiteral("(Utilizador = session_user AND Empresa = '%1' AND Chave = '%2')").arg(codigoA, chave);
                for (const QString &sql :
                     {QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (session_user, '%1', '%2', 1)").arg(codigoA, chave),
                      QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (session_user, '%1', '%2', 1) "
                                     "ON CONFLICT (Empresa, Utilizador, Chave) DO UPDATE SET Value = 1").arg(codigoA, chave),
                      QStringLiteral("UPDATE Acessos SET Value = 1 WHERE ") + linha, QStringLiteral("DELETE FROM Acessos WHERE ") + linha,
                      QStringLiteral("SELECT CopiaAcessosBase(session_user, '%1', false)").arg(codigoA),
                      QStringLiteral("SELECT CopiaAcessosBase('%1', '%2', true)").arg(rui.nome, codigoA),
                      QStringLiteral("SELECT CopiaAcessosBase(NULL, '%1', true)").arg(codigoA)})
                    EXPECT_EQ(tryExec(anaCfg, sql), "42501") << sql.toStdString();
                // The entry's own copy runs, and gives nothing back.
                ASSERT_EQ(Acessos::CopiaBase(anaCfg, ana.nome, codigoA, true).value(), Acessos::Copia::Feita);
                EXPECT_EQ(direito(d.uso), esperado);
                // Nor in a company whose role he does not hold.
                EXPECT_EQ(tryExec(anaCfg, QStringLiteral("SELECT CopiaAcessosBase(session_user, '%1', true)").arg(codigoB)), "42501");
            }
    EXPECT_EQ(scalar(raiz, QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2'").arg(ana.nome, codigoB)), "0");

    // The administrator's full copy ("Actualizar Opções de Acesso") adds what the login lacks as
    // allowed, refreshes the captions and keeps every value.
    const QString grava = MainMod::ProgramName + QStringLiteral("frmParamGeralcmdGravar");
    TestDb::exec(raiz, {QStringLiteral("UPDATE Acessos SET Caption = 'nova' WHERE Utilizador = 'XX'"),
                        QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1' AND Chave = '%2'").arg(ana.nome, grava)});
    ASSERT_TRUE(Acessos::DefineValor(comoAdmin, ana.nome, codigoA, MainMod::ProgramName + QStringLiteral("frmAAResponsavel"), 0).ok());
    ASSERT_EQ(Acessos::CopiaBase(comoAdmin, ana.nome, codigoA, false).value(), Acessos::Copia::Feita);
    EXPECT_EQ(scalar(raiz, QStringLiteral("SELECT string_agg(Chave || '=' || Value || ':' || coalesce(Caption, ''), ',' ORDER BY Chave) FROM Acessos "
                                          "WHERE Utilizador = '%1' AND Empresa = '%2' AND Chave IN ('%3', '%4')")
                               .arg(ana.nome, codigoA, grava, MainMod::ProgramName + QStringLiteral("frmAAResponsavel"))),
              QStringLiteral("%1=0:nova,%2=1:nova").arg(MainMod::ProgramName + QStringLiteral("frmAAResponsavel"), grava));
    EXPECT_EQ(scalar(anaCfg, QStringLiteral("SELECT TemDireito('%1', ChavesDireito('paramgeral'))::text").arg(codigoA)), "true");
}

// A login's rights are its account's: with no account (the row gone) none; the account or a row of
// 0 in other blanks and case the columns refuse (one form), so neither stands for the login.
TEST_F(Privilegios, TheRightsTheServerChecksAreTheLoginsAccounts)
{
    DbConnection raiz = cfg.open();
    TestDb::exec(raiz, {QStringLiteral("GRANT EXECUTE ON FUNCTION TemDireito(text, text[]), ChavesDireito(text) TO %1").arg(ana.nome)});
    const QString chave = MainMod::ProgramName + ConfigSchema::Direitos().first().chaves.first();
    struct Caso {
        const char *nome;
        QString sql;
        const char *estado; // the statement's SQLSTATE ("" when it ran)
        const char *direito;
    };
    const Caso casos[] = {
        {"the account and its rows", {}, "", "true"},
        {"no account", QStringLiteral("DELETE FROM UserManagement WHERE LoginName = '%1'").arg(ana.nome), "", "false"},
        {"the account in other blanks and case",
         QStringLiteral("UPDATE UserManagement SET LoginName = ' %1 ' WHERE LoginName = '%2'").arg(ana.nome.toUpper(), ana.nome), "23514", "true"},
        {"a row of 0 under another spelling",
         QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (' %1', '%2', '%3', 0)").arg(ana.nome.toUpper(), codigoA, chave),
         "23514", "true"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.sql.isEmpty()) {
            QSqlQuery q = raiz.query();
            EXPECT_EQ(q.exec(c.sql) ? QString() : q.lastError().nativeErrorCode(), QLatin1String(c.estado));
        }
        DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
        EXPECT_EQ(scalar(anaCfg, QStringLiteral("SELECT TemDireito('%1', ChavesDireito('%2'))::text").arg(codigoA, ConfigSchema::Direitos().first().uso)),
                  QLatin1String(c.direito));
        if (QLatin1String(c.nome) == QLatin1String("no account"))
            TestDb::exec(raiz, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 0)").arg(ana.nome)});
    }
}

// A one-time key of the configuration opens one call, is checked against the right when it is
// used, is never pushed out by another login's keys, and the list the company database reads
// tells nobody whose keys it holds, for what, nor the keys.
TEST_F(Privilegios, AOneTimeKeyIsUsedOnceWhileItsHolderKeepsTheRight)
{
    DbConnection raiz = empresaA.open();
    TestDb::exec(raiz, {QStringLiteral("INSERT INTO TabCondutores (Codigo, Descricao, Password) VALUES ('C1', 'Rui', '')")});
    DbConnection raizCfg = cfg.open();
    DbConnection anaEmp = abreComo(empresaA.name(), ana.nome, PwAna);
    DbConnection admin2Cfg = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    DbConnection admin2Emp = abreComo(empresaA.name(), admin2.nome, PwAdmin2);
    const QString h = Passwords::hash("abc1");
    const auto usa = [&](DbConnection &cn, const QString &chave) {
        const Status s = PasswordsCondutores::define(cn, "C1", h, chave);
        return s.ok() ? QStringLiteral("ok") : s.error().text.contains(u"42501") ? QStringLiteral("42501") : s.error().text;
    };
    const auto arquivo = [&](const QString &chave) {
        return tryExec(anaEmp, QStringLiteral("SELECT count(*) FROM ArquivoPasswordsCondutores('%1')").arg(chave));
    };
    const auto chaveDe = [&](DbConnection &cn, const char *uso) {
        const Result<QString> k = PasswordsCondutores::chave(cn, codigoA, empresaA.name(), QLatin1String(uso));
        EXPECT_TRUE(k.ok()) << k.error().text.toStdString();
        return k.ok() ? *k : QString();
    };

    // Replayed: the first call only, for either use.
    const QString k = chaveAna("condutores");
    EXPECT_EQ(usa(anaEmp, k), "ok");
    EXPECT_EQ(usa(anaEmp, k), "42501");
    EXPECT_EQ(usa(anaEmp, k), "42501");
    const QString t = chaveAna("transferencia");
    EXPECT_EQ(arquivo(t), "");
    EXPECT_EQ(arquivo(t), "42501");
    // A use whose transaction is undone leaves the key unused.
    {
        const QString d = chaveAna("condutores");
        TestDb::exec(anaEmp, {"BEGIN"});
        EXPECT_EQ(usa(anaEmp, d), "ok");
        TestDb::exec(anaEmp, {"ROLLBACK"});
        EXPECT_EQ(usa(anaEmp, d), "ok");
        EXPECT_EQ(usa(anaEmp, d), "42501");
    }

    // The right taken away while a key is in flight: a row of 0, the row deleted, the company's role,
    // an administrator's tasks.
    struct Retira {
        const char *nome;
        std::function<void()> retira, devolve;
        bool doAdministrador;
        bool valeDevolvido; // the company's role is asked when the key is used: given back, the unused key opens
    };
    const QString ins = MainMod::ProgramName + QStringLiteral("frmTabCondutoresIns");
    const QList<Retira> casos{
        {"zero", [&] { ASSERT_TRUE(Acessos::DefineValor(admin2Cfg, ana.nome, codigoA, ins, 0).ok()); },
         [&] { ASSERT_TRUE(Acessos::DefineValor(admin2Cfg, ana.nome, codigoA, ins, 1).ok()); }, false, false},
        {"apagada", [&] { TestDb::exec(admin2Cfg, {QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1' AND Chave = '%2'").arg(ana.nome, ins)}); },
         [&] { TestLogins::daDireitos(raizCfg, ana.nome, codigoA); }, false, false},
        {"papel", [&] { ASSERT_TRUE(Papeis::ConcedePapel(admin2Cfg, ana.nome, papelA.nome, false).ok()); },
         [&] { ASSERT_TRUE(Papeis::ConcedePapel(admin2Cfg, ana.nome, papelA.nome, true).ok()); }, false, true},
        {"administrador", [&] { TestDb::exec(raizCfg, {QStringLiteral("UPDATE UserManagement SET AdminTasks = 0 WHERE LoginName = '%1'").arg(admin2.nome)}); },
         [&] { TestDb::exec(raizCfg, {QStringLiteral("UPDATE UserManagement SET AdminTasks = 1 WHERE LoginName = '%1'").arg(admin2.nome)}); }, true, false},
    };
    for (const Retira &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = c.doAdministrador ? chaveDe(admin2Cfg, "condutores") : chaveAna("condutores");
        c.retira();
        // Without the company's role the function is not even found (no USAGE on its schema).
        if (c.valeDevolvido) EXPECT_NE(usa(anaEmp, antes), "ok");
        else EXPECT_EQ(usa(c.doAdministrador ? admin2Emp : anaEmp, antes), "42501");
        c.devolve();
        DbConnection fresca = c.doAdministrador ? abreComo(empresaA.name(), admin2.nome, PwAdmin2) : abreComo(empresaA.name(), ana.nome, PwAna);
        EXPECT_EQ(usa(fresca, antes), c.valeDevolvido ? "ok" : "42501") << "given back";
        EXPECT_EQ(usa(fresca, c.doAdministrador ? chaveDe(admin2Cfg, "condutores") : chaveAna("condutores")), "ok");
    }

    // A session that lost the company's role keeps a search path without its schema: a new one.
    anaEmp = abreComo(empresaA.name(), ana.nome, PwAna);

    // A flood of another holder's keys pushes out none of ana's; her own hundred push out her oldest.
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    const QString emVoo = chaveDe(anaCfg, "condutores"), maisAntiga = chaveDe(anaCfg, "condutores");
    for (int i = 0; i < 150; ++i) ASSERT_FALSE(chaveDe(admin2Cfg, i % 2 ? "condutores" : "transferencia").isEmpty());
    EXPECT_EQ(usa(anaEmp, emVoo), "ok");
    QString ultima;
    for (int i = 0; i < 100; ++i) ultima = chaveDe(anaCfg, "condutores");
    EXPECT_EQ(usa(anaEmp, maisAntiga), "42501");
    EXPECT_EQ(usa(anaEmp, ultima), "ok");

    // What every login reads of the keys: digests and expiries, nobody's login, use or key.
    DbConnection ruiCfg = abreComo(cfg.name(), rui.nome, PwRui);
    const QString lista = scalar(ruiCfg, QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = '%1'")
                                             .arg(empresaA.name()));
    const QString nova = chaveDe(anaCfg, "transferencia");
    const QString depois = scalar(ruiCfg, QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database WHERE datname = '%1'")
                                              .arg(empresaA.name()));
    for (const QString &l : {lista, depois}) {
        EXPECT_TRUE(l.startsWith(u"{\"chaves\": [{")) << l.left(80).toStdString();
        for (const QString &segredo : {ana.nome, admin2.nome, QStringLiteral("condutores"), QStringLiteral("transferencia"), nova, ultima})
            EXPECT_FALSE(l.contains(segredo, Qt::CaseInsensitive)) << segredo.toStdString();
    }
    for (DbConnection *cn : {&ruiCfg, &anaCfg})
        EXPECT_EQ(tryExec(*cn, "SELECT count(*) FROM ChavesEmpresa"), "42501");
    // Another login's key opens nothing, an administrator's session included.
    EXPECT_EQ(usa(admin2Emp, nova), "42501");
    EXPECT_EQ(arquivo(nova), "");
}

// The audit log takes lines of no company or of one the login holds; administrators write any.
TEST_F(Privilegios, AnAuditLineOfACompanyTheLoginDoesNotHoldIsRefused)
{
    const QString linha = QStringLiteral("SELECT InsertLog('%1', 'A', 'TB', 'N', 'linha %1', 'Marcas', 0, 'x')");
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    DbConnection comoAdmin = abreComo(cfg.name(), admin2.nome, PwAdmin2);
    EXPECT_EQ(tryExec(anaCfg, linha.arg(codigoA)), "");
    EXPECT_EQ(tryExec(anaCfg, linha.arg(QString())), "");
    EXPECT_EQ(tryExec(anaCfg, linha.arg(codigoB)), "42501");
    EXPECT_EQ(tryExec(anaCfg, linha.arg("9999")), "42501");
    EXPECT_EQ(tryExec(comoAdmin, linha.arg("9999")), "");
    DbConnection raiz = cfg.open();
    EXPECT_EQ(scalar(raiz, "SELECT string_agg(Utilizador || ':' || CodEmpresa, ' ' ORDER BY NumRegisto) FROM LogGeral"),
              QStringLiteral("%1:%2 %1: %3:9999").arg(ana.nome, codigoA.left(4), admin2.nome));
}

// Who administers is the administrators' role, for every definer function and for the program: a
// row saying AdminTasks 1 (a restored copy's) opens no secret of a company to a working user, and
// an administrator's row saying 0 takes nothing from him.
TEST_F(Privilegios, TheAdministratorsRoleAloneAdministersWhateverTheRowSays)
{
    DbConnection raiz = cfg.open();
    TestLogins::guardaSegredoLigacao(raiz, codigoA, "WKrimbo", "cifra-a", "srv.a", "bd_a", "frota");
    // Rui's rights in his own company all refused: nothing he asks there rests on a right.
    TestDb::exec(raiz, {QStringLiteral("UPDATE Acessos SET Value = 0 WHERE Utilizador = '%1' AND Empresa = '%2'").arg(rui.nome, codigoB)});
    const QString segredoA = QStringLiteral("SELECT SegredoLigacao('%1', 'WKrimbo', 'srv.a', 'bd_a', 'frota')").arg(codigoA);
    const struct {
        const char *oque;
        QString sql;
    } recusados[] = {
        {"another company's link secret", segredoA},
        {"another company's link secret written", QStringLiteral("SELECT DefineSegredoLigacao('%1', 'WKrimbo', 'minha', 'srv.a', 'bd_a', 'frota')")
                                                      .arg(codigoA)},
        {"the entity's secrets", QStringLiteral("SELECT count(*) FROM ArquivoEntidade('%1') AS e(NumRegisto numeric)").arg(codigoA)},
        {"a key of another company", QStringLiteral("SELECT ChaveEmpresa('%1', '%2', 'condutores')").arg(codigoA, empresaA.name())},
        {"a key of his own company without the right", QStringLiteral("SELECT ChaveEmpresa('%1', '%2', 'condutores')").arg(codigoB, empresaB.name())},
        {"a key for the transfer", QStringLiteral("SELECT ChaveEmpresa('%1', '%2', 'transferencia')").arg(codigoB, empresaB.name())},
    };
    for (const int flag : {0, 1}) {
        TestDb::exec(raiz, {QStringLiteral("UPDATE UserManagement SET AdminTasks = %1 WHERE LoginName = '%2'").arg(flag).arg(rui.nome),
                            QStringLiteral("UPDATE UserManagement SET AdminTasks = %1 WHERE LoginName = '%2'").arg(1 - flag).arg(admin2.nome)});
        DbConnection ruiCfg = abreComo(cfg.name(), rui.nome, PwRui);
        for (const auto &c : recusados) EXPECT_EQ(tryExec(ruiCfg, c.sql), "42501") << c.oque << ", AdminTasks " << flag;
        EXPECT_EQ(scalar(raiz, "SELECT count(*) FROM ChavesEmpresa"), "0") << "AdminTasks " << flag;
        DbConnection comoAdmin = abreComo(cfg.name(), admin2.nome, PwAdmin2);
        EXPECT_EQ(scalar(comoAdmin, segredoA), "cifra-a") << "administrator's row AdminTasks " << 1 - flag;
        // The program asks the same question and gets the same answer.
        const Result<Resposta> ruiAdmin = Acessos::Administrador(raiz, rui.nome), admin2Admin = Acessos::Administrador(raiz, admin2.nome);
        ASSERT_TRUE(ruiAdmin.ok() && admin2Admin.ok());
        EXPECT_EQ(*ruiAdmin, Resposta::Nao) << "AdminTasks " << flag;
        EXPECT_EQ(*admin2Admin, Resposta::Sim) << "AdminTasks " << 1 - flag;
    }
}

// A new entity row gets the password rules of a new installation.
TEST_F(Privilegios, ANewEntityRowExpiresPasswordsAfterNinetyDays)
{
    DbConnection root = cfg.open();
    TestDb::exec(root, {"INSERT INTO Entidade (SetForms) VALUES (0)"});
    EXPECT_EQ(scalar(root, "SELECT concat_ws(' ', Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, Pwd_ExpiraObriga) "
                           "FROM Entidade"),
              "0 0 0 0 0 90 0");
}

// An older database, with the grants and functions of the previous schema, comes out of its
// upgrade with the same holes closed.
TEST_F(Privilegios, AnUpgradeOfAnOlderDatabaseClosesTheSameHoles)
{
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {"DROP SCHEMA marvolen CASCADE",
                            // The login check where the previous schema kept it, its owner the login functions' role.
                            "CREATE FUNCTION public.marvolen_e_admin() RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER "
                            "SET search_path = pg_catalog, pg_temp AS $$ SELECT pg_has_role(session_user, 'marvolen_admin', 'MEMBER') $$",
                            "ALTER FUNCTION public.marvolen_e_admin() OWNER TO marvolen_logins",
                            "GRANT USAGE ON SCHEMA public TO marvolen_logins",
                            "GRANT UPDATE (Password, AlteraPwd, LastDtAlteraPass, PrimActUtil) ON UserManagement TO marvolen_users",
                            "CREATE POLICY usermanagement_propria ON UserManagement FOR UPDATE TO marvolen_users "
                            "USING (LoginName = session_user::text::citext) WITH CHECK (LoginName = session_user::text::citext)",
                            "GRANT SELECT ON LogSegurancas TO marvolen_users",
                            "CREATE POLICY logsegurancas_leitura ON LogSegurancas FOR SELECT TO marvolen_users USING (true)",
                            "DROP POLICY loggeral_leitura ON LogGeral", "ALTER TABLE LogGeral DISABLE ROW LEVEL SECURITY",
                            "ALTER TABLE Entidade ALTER COLUMN Pwd_Expira DROP DEFAULT",
                            "INSERT INTO Entidade (SetForms) VALUES (0)",
                            QStringLiteral("INSERT INTO LogGeral (Utilizador, CodEmpresa, Conteudo) VALUES ('x', '%1', 'da B')").arg(codigoB),
                            "UPDATE Actualiza SET Versao = '000000090000'"});
        DbConnection emp = empresaA.open();
        TestDb::exec(emp, {QStringLiteral("GRANT INSERT, UPDATE, DELETE ON Actualiza TO %1").arg(papelA.nome),
                           // The drivers' hashes as an older company left them: the table whole, no functions.
                           QStringLiteral("GRANT SELECT, INSERT, UPDATE ON TabCondutores TO %1").arg(papelA.nome),
                           "DROP FUNCTION SalPasswordCondutor(text), ConferePasswordCondutor(text, text), DefinePasswordCondutor(text, text, text)",
                           "UPDATE Actualiza SET Versao = '000000090000'"});
    }
    {
        // The holes as they were.
        DbConnection comoAna = abreComo(cfg.name(), ana.nome, PwAna);
        ASSERT_EQ(tryExec(comoAna, QStringLiteral("UPDATE UserManagement SET AlteraPwd = 0 WHERE LoginName = '%1'").arg(ana.nome)), "");
        ASSERT_EQ(tryExec(comoAna, "SELECT Posto FROM LogSegurancas"), "");
        DbConnection empAna = abreComo(empresaA.name(), ana.nome, PwAna);
        ASSERT_EQ(tryExec(empAna, "UPDATE Actualiza SET ConvPwd = 0"), "");
        ASSERT_EQ(tryExec(empAna, "SELECT Password FROM TabCondutores"), "");
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("UPDATE UserManagement SET AlteraPwd = 1 WHERE LoginName = '%1'").arg(ana.nome)});
    }
    for (const TestDb::FreshDatabase *db : {&cfg, &empresaA}) {
        DbConnection cn = db->open();
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, db == &cfg, db->name(), false);
        ASSERT_TRUE(r.ok()) << helpers::failures(r).toStdString();
        EXPECT_EQ(r.versaoAnterior, "000000090000");
    }
    DbConnection root = cfg.open();
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = 'public' AND p.proname LIKE 'marvolen\\_%'"),
              "0");
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = 'marvolen' AND pg_get_userbyid(p.proowner) = 'marvolen_logins'"),
              "12");
    EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_namespace n, aclexplode(n.nspacl) x "
                           "WHERE n.nspname = 'public' AND x.grantee = 'marvolen_logins'::regrole"),
              "0");
    EXPECT_EQ(scalar(root, "SELECT Pwd_Expira FROM Entidade"), "90");

    DbConnection comoAna = abreComo(cfg.name(), ana.nome, PwAna);
    EXPECT_EQ(tryExec(comoAna, QStringLiteral("UPDATE UserManagement SET AlteraPwd = 0 WHERE LoginName = '%1'").arg(ana.nome)), "42501");
    EXPECT_EQ(tryExec(comoAna, "SELECT Posto FROM LogSegurancas"), "42501");
    EXPECT_EQ(scalar(comoAna, "SELECT count(*) FROM LogGeral"), "0");
    DbConnection empAna = abreComo(empresaA.name(), ana.nome, PwAna);
    EXPECT_EQ(tryExec(empAna, "UPDATE Actualiza SET ConvPwd = 0"), "42501");
    EXPECT_EQ(tryExec(empAna, "SELECT Password FROM TabCondutores"), "42501");
    EXPECT_EQ(tryExec(empAna, "UPDATE TabCondutores SET Password = ''"), "42501");
    EXPECT_EQ(scalar(empAna, "SELECT tem FROM SalPasswordCondutor('C1')"), "false");
    EXPECT_EQ(scalar(empAna, QStringLiteral("SELECT DefinePasswordCondutor('C1', '', '%1')").arg(chaveAna("condutores"))), "false");
    // What the program does with them still works: a login made, the own password changed.
    DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
    Login novo{nomeDe("novo")};
    EXPECT_TRUE(Papeis::CriaLogin(comoAdmin, novo.nome, "Novo#2026xx").ok());
    TestDb::exec(comoAna, {"BEGIN"});
    EXPECT_TRUE(Papeis::MudaPassword(comoAna, ana.nome, "Nova#2026xyz").ok());
    EXPECT_EQ(tryExec(comoAna, "SELECT PasswordMudadaPropria('h')"), "");
    TestDb::exec(comoAna, {"COMMIT"});
}

// A working user's session of one company holds the strongest lock it may on every table of the
// configuration and a currency it is saving, and does nothing: another company's user still reads
// every table and saves; only the very row held makes a save wait, and a few seconds at most.
TEST_F(Privilegios, NoWorkingUserLocksWhatEveryCompanyReadsOrSaves)
{
    DbConnection root = cfg.open();
    TestDb::exec(root, {"INSERT INTO Cambios (Codigo, Abreviatura, Valor, Valor1) VALUES ('E', 'EUR', 1, 1), ('D', 'USD', 1, 1)"});
    const QString numE = scalar(root, "SELECT NumRegisto FROM Cambios WHERE Codigo = 'E'");
    const QString numD = scalar(root, "SELECT NumRegisto FROM Cambios WHERE Codigo = 'D'");
    const QStringList tabelas = TestDb::column(root, "SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1");
    ASSERT_TRUE(tabelas.contains(u("cambios")));
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    for (const QString &t : tabelas) {
        for (const char *modo : {"SHARE UPDATE EXCLUSIVE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE", "ACCESS EXCLUSIVE"}) {
            TestDb::exec(anaCfg, {"BEGIN"});
            EXPECT_EQ(tryExec(anaCfg, QStringLiteral("LOCK TABLE %1 IN %2 MODE NOWAIT").arg(t, QLatin1String(modo))), "42501") << t.toStdString() << modo;
            TestDb::exec(anaCfg, {"ROLLBACK"});
        }
        for (const char *forma : {"FOR KEY SHARE", "FOR SHARE", "FOR NO KEY UPDATE", "FOR UPDATE"})
            EXPECT_EQ(tryExec(anaCfg, QStringLiteral("SELECT 1 FROM %1 %2 NOWAIT").arg(t, QLatin1String(forma))), "42501")
                << t.toStdString() << forma;
    }
    for (const char *sql : {"UPDATE Cambios SET Valor = 2", "DELETE FROM Cambios", "INSERT INTO Cambios (Codigo) VALUES ('X')", "TRUNCATE Cambios"})
        EXPECT_EQ(tryExec(anaCfg, sql), "42501") << sql;

    // Each working user saves in the company he has the rights of.
    const auto grava = [&](DbConnection &cn, const QString &numero, const QString &codigo) {
        const QString empresa = &cn == &anaCfg ? codigoA : codigoB;
        return tryExec(cn, QStringLiteral("SELECT * FROM GravaCambio('%3', %1, '%2', 'A', 'S', 'u', 'us', 's', 'ss', 2, 2, '2026-01-01')")
                               .arg(numero, codigo, empresa));
    };
    TestDb::exec(anaCfg, {"BEGIN"});
    int tomadas = 0;
    for (const QString &t : tabelas) {
        for (const char *modo : {"ROW EXCLUSIVE", "ACCESS SHARE"}) {
            TestDb::exec(anaCfg, {"SAVEPOINT s"});
            if (tryExec(anaCfg, QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(t, QLatin1String(modo))).isEmpty()) {
                ++tomadas;
                break;
            }
            TestDb::exec(anaCfg, {"ROLLBACK TO SAVEPOINT s"});
        }
    }
    EXPECT_GT(tomadas, tabelas.size() / 2);
    ASSERT_EQ(grava(anaCfg, numE, u("E")), "");

    DbConnection ruiCfg = abreComo(cfg.name(), rui.nome, PwRui);
    TestDb::exec(ruiCfg, {"SET lock_timeout = '20s'"}); // a wait shows as 55P03, never as a hang
    for (const QString &t : TestDb::column(root, QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                                "WHERE n.nspname = 'public' AND c.relkind = 'r' "
                                                                "AND has_any_column_privilege('%1', c.oid, 'SELECT') ORDER BY 1")
                                                     .arg(rui.nome)))
        EXPECT_EQ(tryExec(ruiCfg, QStringLiteral("SELECT count(*) FROM %1").arg(t)), "") << t.toStdString();
    EXPECT_EQ(scalar(ruiCfg, "SELECT string_agg(Codigo::text || Abreviatura::text, ',' ORDER BY Codigo) FROM Cambios"), "DUSD,EEUR");
    EXPECT_EQ(grava(ruiCfg, u("NULL"), u("R")), "");
    EXPECT_EQ(grava(ruiCfg, numD, u("D")), "");
    EXPECT_EQ(tryExec(ruiCfg, QStringLiteral("INSERT INTO LogSegurancas (DataSys, Utilizador, Accao, Sucesso) VALUES (LOCALTIMESTAMP(0), '%1', 1, 1)")
                                  .arg(rui.nome)),
              "");
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(grava(ruiCfg, numE, u("E")), "55P03");
    EXPECT_LT(relogio.elapsed(), 15000);
    EXPECT_EQ(tryExec(ruiCfg, QStringLiteral("SELECT EliminaCambio('%2', %1)").arg(numE, codigoB)), "55P03");
    TestDb::exec(anaCfg, {"ROLLBACK"});
    EXPECT_EQ(scalar(ruiCfg, QStringLiteral("SELECT EliminaCambio('%2', %1)").arg(numE, codigoB)), "true");
    EXPECT_EQ(scalar(ruiCfg, QStringLiteral("SELECT EliminaCambio('%2', %1)").arg(numE, codigoB)), "false");
    EXPECT_EQ(scalar(root, "SELECT string_agg(Codigo::text || Valor::text, ',' ORDER BY Codigo) FROM Cambios"), "D2,R2");
}

// The currency functions answer as the currencies window's buttons do: the window's key and the
// button's (insert, alter, delete) in the company the user is in, refused while it is blocked; the
// row's user and date are the session's and the server's, whatever a caller would pass.
TEST_F(Privilegios, TheCurrencyFunctionsAskTheRightsOfTheWindowsButtons)
{
    DbConnection root = cfg.open();
    DbConnection ruiCfg = abreComo(cfg.name(), rui.nome, PwRui);
    const QString Bloqueada = u("bloqueada");
    struct Caso {
        QString recusada; // the key at 0 (empty: none), or the company blocked
        bool novo, altera, elimina;
    };
    const Caso casos[] = {
        {QString(), true, true, true},
        {u("frmTabCambios"), false, false, false},
        {u("frmTabCambioscmdAdicionar"), false, true, true},
        {u("frmTabCambioscmdAlterar"), true, false, true},
        {u("frmTabCambioscmdEliminar"), true, true, false},
        {Bloqueada, false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.recusada.toStdString());
        TestDb::exec(root, {"DELETE FROM Cambios",
                            "INSERT INTO Cambios (Codigo, Abreviatura, Valor, Valor1, Utilizador, DataSys) "
                            "VALUES ('E', 'EUR', 1, 1, 'outro', '2001-01-01'), ('D', 'USD', 1, 1, 'outro', '2001-01-01')",
                            QStringLiteral("UPDATE Acessos SET Value = 1 WHERE Utilizador = '%1'").arg(rui.nome)});
        if (c.recusada == Bloqueada)
            TestDb::exec(root, {QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(empresaB.name())});
        else if (!c.recusada.isEmpty())
            TestLogins::defineDireito(root, rui.nome, codigoB, MainMod::ProgramName + c.recusada, 0);
        const QString numE = scalar(root, "SELECT NumRegisto FROM Cambios WHERE Codigo = 'E'");
        const QString numD = scalar(root, "SELECT NumRegisto FROM Cambios WHERE Codigo = 'D'");
        const QString recusa = c.recusada == Bloqueada ? u("25006") : u("42501");
        const auto grava = [&](const QString &numero, const QString &codigo, const QString &abreviatura) {
            return tryExec(ruiCfg, QStringLiteral("SELECT * FROM GravaCambio(' %1', %2, '%3', '%4', 'S', 'u', 'us', 's', 'ss', 2, 2, '2026-01-01')")
                                       .arg(codigoB.toLower(), numero, codigo, abreviatura));
        };
        EXPECT_EQ(grava(u("NULL"), u("R"), u("BRL")), c.novo ? QString() : recusa) << "insert";
        EXPECT_EQ(grava(numE, u("E"), u("EURO")), c.altera ? QString() : recusa) << "alter";
        EXPECT_EQ(tryExec(ruiCfg, QStringLiteral("SELECT EliminaCambio('%1', %2)").arg(codigoB, numD)), c.elimina ? QString() : recusa) << "delete";
        // What went through is stamped with the session's login and the server's clock.
        const QString quem = rui.nome;
        QStringList esperado;
        if (!c.elimina) esperado << u("D USD outro");
        esperado << (c.altera ? u("E EURO ") + quem : u("E EUR outro"));
        if (c.novo) esperado << u("R BRL ") + quem;
        EXPECT_EQ(scalar(root, "SELECT string_agg(concat_ws(' ', Codigo, Abreviatura, Utilizador), ', ' ORDER BY Codigo) FROM Cambios"),
                  esperado.join(u", "));
        EXPECT_EQ(scalar(root, QStringLiteral("SELECT count(*) FROM Cambios WHERE Utilizador = '%1' "
                                              "AND DataSys NOT BETWEEN LOCALTIMESTAMP(0) - interval '1 minute' AND LOCALTIMESTAMP(0)").arg(quem)),
                  u("0"));
        if (c.recusada == Bloqueada)
            TestDb::exec(root, {QStringLiteral("ALTER DATABASE %1 RESET default_transaction_read_only").arg(empresaB.name())});
    }
    // The form that took the user and the date from the caller is gone.
    EXPECT_EQ(tryExec(ruiCfg, "SELECT * FROM GravaCambio(NULL::bigint, 'X', 'A', 'S', 'u', 'us', 's', 'ss', 2, 2, '2026-01-01', 'outro', "
                              "'2001-01-01'::timestamp)"),
              u("42883"));
    EXPECT_EQ(tryExec(ruiCfg, QStringLiteral("SELECT EliminaCambio(%1::bigint)").arg(scalar(root, "SELECT min(NumRegisto) FROM Cambios"))),
              u("42883"));
}

// Every program login ends a session that sits idle inside a transaction: made by the login
// functions with the installation's limit, given by the configuration's run to an account that
// lacks it, and a session that holds a lock and does nothing is ended by the server.
TEST_F(Privilegios, ASessionLeftIdleInATransactionIsEnded)
{
    const QString limite = u("idle_in_transaction_session_timeout=%1s");
    DbConnection root = cfg.open();
    DbConnection anaCfg = abreComo(cfg.name(), ana.nome, PwAna);
    EXPECT_EQ(scalar(anaCfg, "SHOW idle_in_transaction_session_timeout"), "5min");
    const auto definido = [&](const QString &login) {
        return scalar(root, QStringLiteral("SELECT coalesce(string_agg(c, ','), '') FROM pg_db_role_setting s, unnest(s.setconfig) c "
                                           "WHERE s.setrole = '%1'::regrole AND c LIKE 'idle_in_transaction%'").arg(login));
    };
    // An account of an older installation gets it from the run (an administrator's ACT_DB).
    TestDb::exec(root, {QStringLiteral("ALTER ROLE %1 RESET idle_in_transaction_session_timeout").arg(rui.nome)});
    EXPECT_EQ(definido(rui.nome), "");
    {
        DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(comoAdmin, true, cfg.name(), false);
        ASSERT_TRUE(r.ok()) << helpers::failures(r).toStdString();
    }
    EXPECT_EQ(definido(rui.nome), limite.arg(Papeis::InactivoEmTransaccaoPadrao));
    EXPECT_EQ(definido(ana.nome), limite.arg(Papeis::InactivoEmTransaccaoPadrao));

    // The installation's own limit, short here, on a login made after it.
    TempSettings definicoes;
    UserSettings().setValue(u("Sessoes/InactivoEmTransaccao"), 1);
    {
        DbConnection su = cfg.open();
        const Status s = Papeis::EsquemaLogins(su);
        ASSERT_TRUE(s) << s.error().text.toStdString();
    }
    Login novo{nomeDe("parado")};
    {
        DbConnection comoAdmin = abreComo(cfg.name(), admin.nome, PwAdmin);
        ASSERT_TRUE(Papeis::CriaLogin(comoAdmin, novo.nome, u("Parado#2026x")).ok());
    }
    EXPECT_EQ(definido(novo.nome), limite.arg(1));
    DbConnection parado = abreComo(cfg.name(), novo.nome, u("Parado#2026x"));
    const QString pid = scalar(parado, "SELECT pg_backend_pid()");
    TestDb::exec(parado, {"BEGIN", "SELECT count(*) FROM Cambios"});
    EXPECT_TRUE(TestWait::until([&] { return scalar(root, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == u"0"; },
                                60000));
    EXPECT_NE(tryExec(parado, "SELECT 1"), "");
    TestDb::exec(root, {"BEGIN", "LOCK TABLE Cambios IN ACCESS EXCLUSIVE MODE NOWAIT", "ROLLBACK"});
}

} // namespace

} // namespace FicheiroPrivilegesTest
