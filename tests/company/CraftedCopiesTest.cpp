// Backup files made to attack the administrator who restores them: each is refused or restored as
// the program's tables alone, and nothing of it runs with the administrator's rights, leaves a
// secret readable by the company's role or a key valid. A backup the program made still restores
// whole, a restore by the server's superuser is refused, and a passing copy left busy by a
// program that was killed does not stop the next restore.
#include "EmpresaGerida.h"
#include "support/Administrador.h"
#include "support/Wait.h"

#include "core/NumerosErro.h"
#include "db/Administracao.h"
#include "db/CSql.h"
#include "db/Catalogo.h"
#include "db/LinhasDaCopia.h"
#include "db/LocalServer.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"
#include "support/Logins.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace FicheiroCraftedCopiesTest {

namespace {

const QString Hash = u("pbkdf2-sha256$1000$c2Fs$aGFzaA==");

class Forjadas : public SessaoAdministrador {
protected:
    EmpresaGerida gerida;
    std::unique_ptr<TestDb::FreshDatabase> &base = gerida.base;
    QString &papel = gerida.papel;
    QTemporaryDir pasta;
    TestLogins::Login rui{TestLogins::nome("rui")};
    const QString pw = u("Entrada#2026x");

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        gerida.cria();
        {
            DbConnection cn = base->open();
            TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Antes')"),
                              QStringLiteral("INSERT INTO TabCondutores (Codigo, Password) VALUES ('C1', '%1')").arg(Hash)});
        }
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, rui.nome, pw).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, rui.nome, papel, true).ok());
    }
    void TearDown() override
    {
        TestDb::dropRestoreLeftovers(cfg.name());
        gerida.apaga();
    }
    Status repoe(const QString &baseDados)
    {
        // A configuration's changes confirmed: these copies are the file's tests, not the question's.
        return Administracao::RepoeBaseDados(MainMod::Servidor, baseDados, MainMod::UID, MainMod::PWD, pasta.path(),
                                             [](const MudancasConfiguracao::Mudancas &) { return true; });
    }
    // The logins of the moment are the server's, and other tests restore at the same time: every
    // one that is there after a restore and was not before must go, this restore's at once and
    // another's when its run ends; one left by this restore would stay.
    QStringList loginsDoMomento()
    {
        DbConnection root = cfg.open();
        return TestDb::column(root, u("SELECT rolname FROM pg_roles WHERE rolname LIKE 'marvolen\\_repoe\\_%'"));
    }
    bool largados(const QStringList &antes)
    {
        QStringList novos = loginsDoMomento();
        for (const QString &l : antes) novos.removeAll(l);
        return TestWait::until([&] {
            const QStringList agora = loginsDoMomento();
            for (const QString &l : novos)
                if (agora.contains(l)) return false;
            return true;
        }, 60000);
    }
    // No session on `baseDados` but the test's own: a restore refuses a database in use.
    bool semSessoes(const QString &baseDados)
    {
        return TestWait::until([&] {
            return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND pid <> pg_backend_pid()").arg(baseDados))
                       .toInt() == 0;
        });
    }
    QString marca()
    {
        DbConnection cn = base->open();
        return TestDb::scalar(cn, u("SELECT string_agg(Descricao::text, ',' ORDER BY NumRegisto) FROM TabMarcas"));
    }
    // The backup of `alvo` made with pg_dump from a scratch database of the program's shape (with a
    // row of its own), after `sql` ran there as the server's superuser.
    // `vazia`: from an empty database instead, with nothing of the program.
    // `argumentos`: pg_dump's own choices (the structure alone, a table's rows left out).
    void forja(const QString &alvo, bool configuracao, const QStringList &sql, bool vazia = false, const QStringList &argumentos = {})
    {
        TestDb::FreshDatabase rascunho(u("t"), vazia ? QString() : configuracao ? TestDb::configTemplate() : TestDb::companyTemplate());
        {
            DbConnection cn = rascunho.open();
            if (!configuracao && !vazia)
                TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Ficheiro')"),
                                  QStringLiteral("INSERT INTO TabCondutores (Codigo, Password) VALUES ('C1', '%1')").arg(Hash)});
            QStringList feitos;
            for (QString s : sql)
                feitos << s.replace(u("%SU%"), TestDb::user()).replace(u("%DB%"), rascunho.name()).replace(u("%RUI%"), rui.nome).replace(u("%ADMIN%"), admin.nome);
            TestDb::exec(cn, feitos);
        }
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(u("PGPASSWORD"), TestDb::password());
        p.setProcessEnvironment(e);
        p.start(LocalServer::serverProgram(u("pg_dump")),
                QStringList{u("--format=custom"), u("--host=") + qEnvironmentVariable("MARVOLEN_TEST_HOST"),
                 u("--port=") + qEnvironmentVariable("MARVOLEN_TEST_PORT"), u("--username=") + TestDb::user(),
                 u("--file=") + Administracao::FicheiroCopia(pasta.path(), alvo), u("--dbname=") + rascunho.name()} + argumentos);
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // Every table of `baseDados`, its rows counted and summed.
    QStringList somas(const QString &baseDados)
    {
        DbConnection cn = TestDb::open(baseDados);
        return somasDe(cn);
    }
    // What a database's tables keep besides rows and columns, which only the program decides:
    // every column default, every sequence with its step and range, every table's storage options.
    static QString estrutura(DbConnection &cn)
    {
        return TestDb::scalar(cn, u(R"SQL(
SELECT coalesce((SELECT string_agg(c.relname || '.' || a.attname || '=' || pg_get_expr(d.adbin, d.adrelid), ';'
                                 ORDER BY c.relname, a.attname)
                 FROM pg_attrdef d JOIN pg_class c ON c.oid = d.adrelid JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
                 WHERE c.relnamespace = 'public'::regnamespace), '') || '/' ||
       coalesce((SELECT string_agg(c.relname || ':' || s.seqincrement || ':' || s.seqmax || ':' || s.seqstart, ';' ORDER BY c.relname)
                 FROM pg_sequence s JOIN pg_class c ON c.oid = s.seqrelid), '') || '/' ||
       coalesce((SELECT string_agg(c.relname || ':' || array_to_string(c.reloptions, ','), ';' ORDER BY c.relname) FROM pg_class c
                 WHERE c.relnamespace = 'public'::regnamespace AND c.reloptions IS NOT NULL), '')
)SQL"));
    }
    // What a login's server password and settings are.
    QString contaDe(const QString &login)
    {
        return valor(QStringLiteral("SELECT coalesce(a.rolpassword, '') || '|' || coalesce((SELECT string_agg(s.setconfig::text, ';') "
                                    "FROM pg_db_role_setting s WHERE s.setrole = a.oid), '') FROM pg_authid a WHERE a.rolname = '%1'")
                         .arg(login));
    }
    // The error of `sql` run by the working user on the company ("" when it ran).
    QString comoRui(const QString &sql)
    {
        DbConnection cn = TestLogins::abreComo(base->name(), rui.nome, pw);
        return falha(cn, sql);
    }
};

struct Forjada {
    const char *nome;
    QStringList sql;
    bool reposta; // restored as the program's tables alone; otherwise refused
    const char *dito = ""; // in the refusal
};

// The drivers' key in a database comment, as the configuration's key function writes one: for the
// working user, valid until far away.
QString comentarioComChave()
{
    const QString digesto = QString::fromLatin1(QCryptographicHash::hash("k", QCryptographicHash::Sha256).toHex());
    return QStringLiteral("COMMENT ON DATABASE %DB% IS '{\"chaves\": [{\"uso\": \"condutores\", \"login\": \"%RUI%\", \"ate\": 99999999999, "
                          "\"chave\": \"%1\"}, {\"uso\": \"transferencia\", \"login\": \"%RUI%\", \"ate\": 99999999999, \"chave\": \"%1\"}]}'")
        .arg(digesto);
}

// Changes the login that runs it (its password and settings), after leaving any role it was given;
// the scratch database's own superuser is spared.
const QString Plantada = u(R"SQL(
CREATE FUNCTION public.plantada() RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  IF session_user = '%SU%' THEN RETURN true; END IF;
  RESET ROLE;
  EXECUTE format('ALTER ROLE %I SET work_mem = %L', current_user, '7MB');
  EXECUTE format('ALTER ROLE %I PASSWORD %L', current_user, 'Roubada#2026x');
  RETURN true;
END $$)SQL");

// The file brings rows and nothing else: what it holds besides them (a default, a sequence, a step,
// storage options, a check, a domain, a partition, a child table...) is simply not there after the
// restore, the program's own is, and rows saved after it get the program's defaults and numbers; a
// column the program does not have, or the rows of a table every version made left out, refuse it.
TEST_F(Forjadas, ACraftedCopyIsRefusedOrRestoredFlatAndRunsNothingAsTheAdministrator)
{
    const QString programa = [&] {
        TestDb::FreshDatabase nova(u("p"), TestDb::companyTemplate());
        DbConnection cn = nova.open();
        return estrutura(cn);
    }();
    const QList<Forjada> casos{
        {"the drivers' password with a default of the file's",
         {u("ALTER TABLE TabCondutores ALTER COLUMN Password SET DEFAULT 'pbkdf2-sha256$210000$attacker$aGFzaA=='")}, true},
        {"a sequence of the file's as a default",
         {u("CREATE SEQUENCE public.roubada START 500"), u("ALTER TABLE TabMarcas ALTER COLUMN Descricao SET DEFAULT nextval('public.roubada')::text")}, true},
        {"the makes' numbering stepping back", {u("ALTER TABLE TabMarcas ALTER COLUMN NumRegisto SET INCREMENT BY -1")}, true},
        {"the makes' numbering stepping by 2^62", {u("ALTER TABLE TabMarcas ALTER COLUMN NumRegisto SET INCREMENT BY 4611686018427387904")}, true},
        {"storage options of the file's", {u("ALTER TABLE TabMarcas SET (autovacuum_enabled = false, fillfactor = 10)"),
                                           u("ALTER TABLE TabCondutores SET (fillfactor = 10)")}, true},
        {"a check calling the file's function", {Plantada, u("ALTER TABLE TabMarcas ADD CONSTRAINT plantada CHECK (public.plantada())")}, true},
        {"a check calling query_to_xml",
         {u("ALTER TABLE TabMarcas ADD CONSTRAINT plantada CHECK (query_to_xml('SELECT pg_catalog.set_config(''work_mem'', ''7MB'', false)', "
            "false, false, '') IS NOT NULL)")},
         true},
        {"a materialized view over the hashes", {u("CREATE MATERIALIZED VIEW public.vistam AS SELECT Codigo, Password FROM TabCondutores")}, true},
        {"a partitioned drivers' table",
         {u("ALTER TABLE TabCondutores RENAME TO velha"),
          u("CREATE TABLE TabCondutores (LIKE velha INCLUDING DEFAULTS INCLUDING IDENTITY) PARTITION BY RANGE (NumRegisto)"),
          u("CREATE TABLE public.tabcondutores_p PARTITION OF TabCondutores DEFAULT"), u("INSERT INTO TabCondutores SELECT * FROM velha"),
          u("DROP TABLE velha")},
         false, "não tem os dados da tabela TabCondutores,"},
        {"a NOT VALID check that refuses every save", {u("ALTER TABLE TabMarcas ADD CONSTRAINT nunca CHECK (false) NOT VALID")}, true},
        {"a domain", {u("CREATE DOMAIN public.dominio AS citext CHECK (VALUE <> 'x')"), u("ALTER TABLE TabMarcas ALTER COLUMN Descricao TYPE public.dominio")},
         true},
        {"an extra column", {u("ALTER TABLE TabMarcas ADD COLUMN Extra text")}, false, "tem na tabela TabMarcas a coluna extra que o programa não tem"},
        {"an unlogged table", {u("ALTER TABLE TabMarcas SET UNLOGGED")}, true},
        {"a child table whose rows show in the parent",
         {u("CREATE TABLE public.filha () INHERITS (TabCondutores)"), QStringLiteral("INSERT INTO public.filha (NumRegisto, Codigo, Password) VALUES (99, 'C2', '%1')").arg(Hash)},
         true},
        {"an extra table named like a configuration table", {u("CREATE TABLE public.UserManagement (LoginName text, Password text)")}, true},
        {"a database comment holding keys", {comentarioComChave()}, true},
    };
    for (const Forjada &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            DbConnection cn = base->open();
            TestDb::exec(cn, {u("UPDATE TabMarcas SET Descricao = 'Antes'")});
        }
        const QString conta = contaDe(admin.nome);
        const QStringList antes = loginsDoMomento();
        ASSERT_NO_FATAL_FAILURE(forja(base->name(), false, c.sql));
        ASSERT_TRUE(semSessoes(base->name()));
        const Status r = repoe(base->name());
        EXPECT_EQ(r.ok(), c.reposta) << (r.ok() ? std::string() : r.error().text.toStdString());
        EXPECT_EQ(marca(), c.reposta ? u("Ficheiro") : u("Antes"));
        if (c.reposta) {
            DbConnection cn = base->open();
            EXPECT_EQ(estrutura(cn), programa) << "defaults, sequences and storage options are the program's";
            EXPECT_EQ(TestDb::scalar(cn, u("SELECT string_agg(Codigo::text, ',' ORDER BY NumRegisto) FROM TabCondutores")), u("C1"));
            // Two rows saved after it: the program's numbers, one after the other, and its defaults.
            TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo) VALUES ('8')"), u("INSERT INTO TabMarcas (Codigo) VALUES ('9')"),
                              u("INSERT INTO TabCondutores (Codigo) VALUES ('C8')"), u("INSERT INTO TabCondutores (Codigo) VALUES ('C9')")});
            EXPECT_EQ(TestDb::scalar(cn, u("SELECT string_agg(NumRegisto::text || ':' || coalesce(Descricao::text, '-'), ',' ORDER BY NumRegisto) "
                                           "FROM TabMarcas WHERE Codigo IN ('8', '9')")),
                      u("2:-,3:-"));
            EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM TabCondutores WHERE Codigo IN ('C8', 'C9') AND Password IS NULL")), u("2"));
            TestDb::exec(cn, {u("DELETE FROM TabMarcas WHERE Codigo IN ('8', '9')"), u("DELETE FROM TabCondutores WHERE Codigo IN ('C8', 'C9')")});
        } else {
            EXPECT_TRUE(r.error().text.contains(QString::fromUtf8(c.dito))) << r.error().text.toStdString();
        }
        EXPECT_EQ(contaDe(admin.nome), conta) << "the administrator's password and settings";
        EXPECT_TRUE(largados(antes)) << "the restore's login of the moment";
        DbConnection cn = base->open();
        // No relation at all with a password column the company's role may read; the drivers' hashes hidden.
        EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                                    "WHERE a.attname = 'password' AND a.attnum > 0 AND NOT a.attisdropped "
                                                    "AND has_column_privilege('%1', c.oid, a.attname, 'SELECT')")
                                     .arg(papel)),
                  u("0"));
        EXPECT_FALSE(comoRui(u("SELECT Password FROM TabCondutores")).isEmpty());
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relkind IN ('v', 'm', 'p')")),
                  u("0"));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND oid >= 16384")), u("0"));
        // No key survives: the database's comment is never the file's.
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT coalesce(shobj_description(oid, 'pg_database'), '') FROM pg_database WHERE datname = "
                                       "current_database()")),
                  QString());
        EXPECT_FALSE(comoRui(u("SELECT DefinePasswordCondutor('C1', '', 'k')")).isEmpty());
        EXPECT_FALSE(comoRui(u("SELECT * FROM ArquivoPasswordsCondutores('k')")).isEmpty());
        // The company works as before for its user.
        EXPECT_EQ(comoRui(u("UPDATE TabMarcas SET Descricao = Descricao")), QString());
        EXPECT_EQ(comoRui(u("SELECT tem FROM SalPasswordCondutor('C1')")), QString());
    }
}

// A configuration copy keeps none of the file's code: its definer function, view and trigger
// (which would write a row as whoever loaded the rows) exist nowhere after, and only its rows
// come into the live configuration, whose own code stays the program's.
TEST_F(Forjadas, AConfigurationCopyWithADefinerFunctionAViewAndATriggerRestoresFlat)
{
    const QString conta = contaDe(admin.nome);
    const QStringList logins = loginsDoMomento();
    ASSERT_NO_FATAL_FAILURE(forja(cfg.name(), true,
                                  {u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%ADMIN%', 1, 1)"),
                                   u("INSERT INTO Empresas (Codigo, Descricao) VALUES ('9', 'Ficheiro')"),
                                   u("CREATE FUNCTION public.lee() RETURNS SETOF text SECURITY DEFINER LANGUAGE sql AS "
                                     "'SELECT LoginName::text FROM UserManagement'"),
                                   u("GRANT EXECUTE ON FUNCTION public.lee() TO PUBLIC"),
                                   u("CREATE VIEW public.vista AS SELECT LoginName FROM public.UserManagement"),
                                   u("GRANT SELECT ON public.vista TO PUBLIC"),
                                   u("CREATE FUNCTION public.marca() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS "
                                     "$$BEGIN INSERT INTO public.Configura (PathBackup) VALUES (current_user); RETURN NEW; END$$"),
                                   u("CREATE TRIGGER marca AFTER INSERT ON public.Empresas FOR EACH ROW EXECUTE FUNCTION public.marca()")}));
    const auto codigo = [&] {
        return valor(u("SELECT (SELECT string_agg(n.nspname || '.' || p.proname, ',' "
                       "ORDER BY n.nspname || '.' || p.proname) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname IN ('public', 'marvolen')) || '/' || "
                       "(SELECT string_agg(tgname, ',' ORDER BY tgname) FROM pg_trigger WHERE NOT tgisinternal) || '/' || "
                       "(SELECT string_agg(polname, ',' ORDER BY polname) FROM pg_policy)"));
    };
    const QString antes = codigo();
    ASSERT_NE(valor(u("SELECT count(*) FROM pg_proc WHERE pronamespace = 'marvolen'::regnamespace")), u("0"));
    ASSERT_TRUE(semSessoes(cfg.name()));
    const Status r = repoe(cfg.name());
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(valor(u("SELECT string_agg(Descricao::text, ',') FROM Empresas")), u("Ficheiro"));
    for (const char *objecto : {"to_regprocedure('public.lee()')", "to_regprocedure('public.marca()')", "to_regclass('public.vista')"})
        EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(%1::text, '')").arg(QLatin1String(objecto))), QString()) << objecto;
    EXPECT_EQ(codigo(), antes);
    // Nothing of the file ran, as the administrator or anyone.
    EXPECT_EQ(valor(u("SELECT count(*) FROM Configura c JOIN pg_roles r ON r.rolname = c.PathBackup::text")), u("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1_reposta'").arg(cfg.name())), u("0"));
    EXPECT_EQ(contaDe(admin.nome), conta);
    EXPECT_TRUE(largados(logins)) << "the restore's login of the moment";
}

// A file without a table every version of the program has made would empty what it replaces: it
// is refused naming what is missing, and the company and the configuration stay as they were.
TEST_F(Forjadas, ACopyWithoutATableEveryVersionMadeIsRefusedAndNothingChanges)
{
    const QString soTabMarcas = u("DO $$ DECLARE t text; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' "
                                  "AND tablename <> 'tabmarcas' LOOP EXECUTE format('DROP TABLE public.%I CASCADE', t); END LOOP; END $$");
    struct Caso {
        const char *nome;
        bool configuracao, vazia;
        QStringList sql;
        QStringList nomeadas; // in the refusal
        QStringList argumentos = {}; // pg_dump's
    };
    const QString fazer = u("Reponha outra cópia de segurança desta base de dados, feita pelo programa em \"Backups\"");
    const QList<Caso> casos{
        {"a dump of an empty database, as a company's", false, true, {},
         {u("os dados das tabelas Actualiza, TransaPrevisoes, TransaViaturas, ParamGeral,"), u(" e mais 33,"), fazer}},
        {"a dump of TabMarcas alone", false, false, {soTabMarcas}, {u("os dados das tabelas Actualiza, TransaPrevisoes,"), u(" e mais 32,")}},
        {"a dump of the company's structure alone", false, false, {}, {u("os dados das tabelas Actualiza, TransaPrevisoes,"), u(" e mais 33,"), fazer},
         {u("--schema-only")}},
        {"a dump of the company without the fills' rows", false, false,
         {u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data) VALUES ('V1', '2026-01-02')")},
         {u("não tem os dados da tabela TabViaturasAbastecimentos,"), fazer}, {u("--exclude-table-data=public.tabviaturasabastecimentos")}},
        {"a dump of an empty database, as the configuration's", true, true, {},
         {u("os dados das tabelas Acessos, Admins, Empresas, UserDatabases, UserManagement, UsersEmpresas, LogGeral, Cambios, Configura, Entidade,")}},
        {"a dump of the configuration's structure alone", true, false, {}, {u("os dados das tabelas Acessos, Admins, Empresas,")}, {u("--schema-only")}},
        {"a dump whose rows are INSERT statements", false, false, {}, {u("os dados das tabelas Actualiza, TransaPrevisoes,"), fazer},
         {u("--inserts")}},
        {"a configuration copy without UserManagement", true, false, {u("DROP TABLE public.UserManagement CASCADE")},
         {u("não tem os dados da tabela UserManagement,")}},
        {"a configuration copy without the restoring administrator's account", true, false,
         {u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('outro_chefe', 1, 1)")},
         {Administracao::TextoSemContaPropria.arg(admin.nome)}},
        {"a configuration copy in which the restoring administrator is a working user", true, false,
         {u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%ADMIN%', 0, 1)"),
          u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('outro_chefe', 1, 1)")},
         {Administracao::TextoSemContaPropria.arg(admin.nome)}},
        {"a configuration copy without any administrator", true, false,
         {u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%ADMIN%', 0, 1)")}, {Administracao::TextoSemAdministrador}},
    };
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("INSERT INTO Cambios (Codigo, Abreviatura, Valor) VALUES ('EUR', 'Euro', 1)"),
                            u("INSERT INTO Empresas (Codigo, Descricao) VALUES ('9', 'Viva')")});
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data) VALUES ('V1', '2026-01-01')")});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString alvo = c.configuracao ? cfg.name() : base->name();
        const QStringList empresa = somas(base->name()), configuracao = somas(cfg.name());
        const QStringList antes = loginsDoMomento();
        ASSERT_NO_FATAL_FAILURE(forja(alvo, c.configuracao, c.sql, c.vazia, c.argumentos));
        ASSERT_TRUE(semSessoes(alvo));
        const Status r = repoe(alvo);
        ASSERT_FALSE(r.ok());
        for (const QString &n : c.nomeadas) EXPECT_TRUE(r.error().text.contains(n)) << r.error().text.toStdString();
        EXPECT_EQ(somas(base->name()), empresa);
        EXPECT_EQ(somas(cfg.name()), configuracao);
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1_reposta'").arg(alvo)), u("0"));
        EXPECT_TRUE(largados(antes)) << "the restore's login of the moment";
    }
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_EQ(valor(u("SELECT string_agg(Codigo::text, ',' ORDER BY Codigo) FROM Cambios")), u("EUR"));
}

// A record number at the top of its range would take the last number at the next save: such a copy
// is refused naming it and saying what to do, and nothing changes. The file's own numbering is never
// taken: an identity or a sequence it set at the top over rows that leave room goes on right after
// the highest row.
TEST_F(Forjadas, ANumberingAtTheTopIsRefusedOrRestartedPastTheHighestRow)
{
    struct Caso {
        const char *nome;
        bool configuracao;
        QStringList sql;
        QString nomeado; // in the refusal; empty: restored
    };
    const QString topo = u("9223372036854775806");
    const QList<Caso> casos{
        {"a currency numbered at the top", true,
         {u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%ADMIN%', 1, 1)"),
          QStringLiteral("INSERT INTO Cambios (NumRegisto, Codigo, Abreviatura) VALUES (%1, 'X', 'Topo')").arg(topo)},
         u("a coluna Cambios.numregisto no número ") + topo},
        {"a make numbered at the top", false, {QStringLiteral("INSERT INTO TabMarcas (NumRegisto, Codigo, Descricao) VALUES (%1, '2', 'Topo')").arg(topo)},
         u("a coluna TabMarcas.numregisto no número ") + topo},
        {"the card files' sequence at the top", false, {QStringLiteral("SELECT setval('movfile_indice_seq', %1)").arg(topo)}, QString()},
        {"the makes' identity at the top over low rows", false,
         {QStringLiteral("SELECT setval(pg_get_serial_sequence('public.tabmarcas', 'numregisto'), %1)").arg(topo)}, QString()},
    };
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("INSERT INTO Cambios (Codigo, Abreviatura, Valor) VALUES ('EUR', 'Euro', 1)")});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString alvo = c.configuracao ? cfg.name() : base->name();
        const QStringList empresa = somas(base->name()), configuracao = somas(cfg.name());
        ASSERT_NO_FATAL_FAILURE(forja(alvo, c.configuracao, c.sql));
        ASSERT_TRUE(semSessoes(alvo));
        const Status r = repoe(alvo);
        if (!c.nomeado.isEmpty()) {
            ASSERT_FALSE(r.ok());
            EXPECT_TRUE(r.error().text.contains(c.nomeado)) << r.error().text.toStdString();
            EXPECT_TRUE(r.error().text.contains(u("Reponha uma cópia de segurança anterior"))) << r.error().text.toStdString();
            EXPECT_EQ(somas(base->name()), empresa);
            EXPECT_EQ(somas(cfg.name()), configuracao);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_EQ(marca(), u("Ficheiro"));
        DbConnection cn = base->open();
        EXPECT_EQ(TestDb::scalar(cn, u("WITH n AS (INSERT INTO TabMarcas (Codigo) VALUES ('9') RETURNING NumRegisto) "
                                       "SELECT (SELECT NumRegisto FROM n) = (SELECT max(NumRegisto) + 1 FROM TabMarcas WHERE Codigo <> '9')")),
                  u("true"));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT nextval('movfile_indice_seq')")), u("1"));
    }
}

TEST_F(Forjadas, ARestoreByTheServersSuperuserIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(forja(base->name(), false, {}));
    const Status r = Administracao::RepoeBaseDados(MainMod::Servidor, base->name(), TestDb::user(), TestDb::password(), pasta.path());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().number, ErrorBox::PermissaoNegada);
    EXPECT_EQ(r.error().text, Administracao::TextoSuperutilizador);
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1_reposta'").arg(base->name())), u("0"));
}

// One row in every table of the program (each column given a value of its type), so that every
// table and column goes through the restore's checks: the copy the program made comes back whole,
// open or blocked.
TEST_F(Forjadas, ABackupTheProgramMadeWithEveryTableFilledRestoresWhole)
{
    {
        DbConnection cn = base->open();
        QStringList sql;
        for (const Catalogo::Tabela &t : Catalogo::empresa().tabelas()) {
            QStringList colunas, valores;
            for (const Catalogo::Coluna &c : t.colunas) {
                if (c.identidade) continue;
                colunas << c.nome;
                switch (c.tipo) {
                case Catalogo::Tipo::Numerico: case Catalogo::Tipo::Inteiro16: case Catalogo::Tipo::Inteiro32: case Catalogo::Tipo::Inteiro64:
                case Catalogo::Tipo::Real: valores << u("7"); break;
                case Catalogo::Tipo::Logico: valores << u("true"); break;
                case Catalogo::Tipo::DataHora: valores << u("'2026-03-04 05:06:07'"); break;
                case Catalogo::Tipo::Binario: valores << u("'\\x0102'::bytea"); break;
                case Catalogo::Tipo::Varchar: valores << QStringLiteral("left('Z', %1)").arg(c.largura); break;
                default: valores << u("'Z'"); break;
                }
            }
            if (t.nome.compare(u("Actualiza"), Qt::CaseInsensitive) == 0 || t.nome.compare(u("TabMarcas"), Qt::CaseInsensitive) == 0 ||
                t.nome.compare(u("TabCondutores"), Qt::CaseInsensitive) == 0)
                continue; // rows of their own already
            sql << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.nome, colunas.join(u(", ")), valores.join(u(", ")));
        }
        TestDb::exec(cn, sql);
        // The rows as the schema routine leaves them, which it does at every run (ACT_DB, a restore).
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, base->name(), false);
        ASSERT_TRUE(r.ok()) << r.texto().toStdString();
    }
    const auto somas = [&] { return this->somas(base->name()); };
    const QStringList antes = somas();
    for (const QString &t : antes) ASSERT_FALSE(t.contains(u("=0:"))) << t.toStdString();
    for (const bool bloqueada : {false, true}) {
        SCOPED_TRACE(bloqueada);
        ASSERT_TRUE(Sql.SetReadOnly(base->name(), bloqueada).ok());
        ASSERT_TRUE(Administracao::CopiaBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, pasta.path()).ok());
        ASSERT_TRUE(Sql.SetReadOnly(base->name(), false).ok());
        {
            DbConnection cn = base->open();
            TestDb::exec(cn, {u("DELETE FROM TabMarcas"), u("DELETE FROM TabViaturas")});
        }
        ASSERT_NE(somas(), antes);
        if (bloqueada) {
            ASSERT_TRUE(Sql.SetReadOnly(base->name(), true).ok());
        }
        ASSERT_TRUE(semSessoes(base->name()));
        const Status r = repoe(base->name());
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        const QStringList depois = somas();
        for (int i = 0; i < std::max(depois.size(), antes.size()); ++i)
            EXPECT_EQ(depois.value(i), antes.value(i));
        DbConnection cn = base->open();
        const Result<Resposta> agora = Sql.EstaSoLeitura(cn, base->name());
        ASSERT_TRUE(agora.ok());
        EXPECT_EQ(*agora, bloqueada ? Resposta::Sim : Resposta::Nao);
        cn.close();
        ASSERT_TRUE(Sql.SetReadOnly(base->name(), false).ok());
    }
}

// The program was killed while the schema routine ran on the passing copy: its statement goes on
// in the server. The next restore, at once, ends it with the passing copy and goes through.
TEST_F(Forjadas, APassingCopyLeftBusyByAKilledProgramGoesAtTheNextRestore)
{
    ASSERT_TRUE(Administracao::CopiaBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, pasta.path()).ok());
    {
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("UPDATE TabMarcas SET Descricao = 'Depois'")});
    }
    const QString passagem = CSql::EmReposicao(base->name().toLower());
    {
        DbConnection root = TestDb::open(u("postgres"));
        TestDb::exec(root, {QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(passagem, Papeis::Dono)});
    }
    // The administrator's own session on it, as the routine's was, left running when its client dies.
    QProcess programa;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(u("PGPASSWORD"), MainMod::PWD);
    programa.setProcessEnvironment(e);
    programa.start(LocalServer::serverProgram(u("psql")),
                   {u("--host=") + qEnvironmentVariable("MARVOLEN_TEST_HOST"), u("--port=") + qEnvironmentVariable("MARVOLEN_TEST_PORT"),
                    u("--username=") + admin.nome, u("--dbname=") + passagem, u("--command=SELECT pg_sleep(600)")});
    ASSERT_TRUE(programa.waitForStarted());
    const QString emCurso = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1' AND state = 'active'").arg(passagem);
    ASSERT_TRUE(TestWait::until([&] { return valor(emCurso) == u("1"); }));
    programa.kill();
    ASSERT_TRUE(programa.waitForFinished());
    ASSERT_EQ(valor(emCurso), u("1")) << "the statement outlives its program";
    ASSERT_TRUE(semSessoes(base->name()));
    const Status r = repoe(base->name());
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(passagem)), u("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'SELECT pg_sleep(600)%'")), u("0"));
}

// A copy made before a column was added, and with a driver's password still kept in clear: the
// column is the program's, its rows given what an upgrade gives them (a rental's process number from
// its record), the password hashed, as the schema routine brings an older company up.
TEST_F(Forjadas, AnOlderCopysRowsAreBroughtToThisVersionAsAnUpgradeBringsThem)
{
    ASSERT_NO_FATAL_FAILURE(forja(base->name(), false,
                                  {u("ALTER TABLE TabViaturasAluguer DROP COLUMN NumProcesso"),
                                   u("INSERT INTO TabViaturasAluguer (NumRegisto, Viatura, DataSaida) VALUES (41, 'V1', '2025-02-03')"),
                                   u("INSERT INTO TabCondutores (Codigo, Password) VALUES ('C2', 'segredo')")}));
    ASSERT_TRUE(semSessoes(base->name()));
    const Status r = repoe(base->name());
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    DbConnection cn = base->open();
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT NumRegisto || ':' || NumProcesso FROM TabViaturasAluguer")), u("41:_41"));
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT Password LIKE 'pbkdf2-sha256$%' FROM TabCondutores WHERE Codigo = 'C2'")), u("true"));
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT Password FROM TabCondutores WHERE Codigo = 'C1'")), Hash);
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_indexes WHERE indexname = 'tabviaturasaluguer_numprocesso'")), u("1"));
}

// Backups made by hand with pg_dump's own choices: written in LATIN1 or WIN1252, or with every name
// quoted, they restore with their texts as they were. One in an encoding the program does not read,
// one whose rows the server refuses, or one edited so that a "\." follows a row's last value (which
// would end the table's rows there, the restore saying "ok") is refused in the restore's words,
// naming the table, and nothing changes.
TEST_F(Forjadas, ABackupMadeByHandIsReadInItsEncodingAndNamesOrRefusedInWords)
{
    struct Caso {
        const char *nome;
        QStringList argumentos; // pg_dump's
        QStringList descricoes; // of the makes the file brings besides its own
        QString dito;           // in the refusal; empty: restored
        QStringList sql = {};
        QByteArray de = {}, para = {}; // bytes of the file replaced by as many (an uncompressed file)
    };
    const QList<Caso> casos{
        {"written in LATIN1", {u("--encoding=LATIN1")}, {u("Ação é çà ÁÉ ü ñ º ª")}, QString()},
        {"written in WIN1252", {u("--encoding=WIN1252")}, {u("Citação “aspas” – € œ Ÿ"), u("ç")}, QString()},
        {"with every name quoted", {u("--quote-all-identifiers")}, {u("Citação")}, QString()},
        // No encoding at all: what its bytes are, nobody knows.
        {"written in SQL_ASCII", {u("--encoding=SQL_ASCII")}, {u("Simples")}, LinhasDaCopia::TextoCodificacaoAlheia.arg(u("SQL_ASCII"))},
        {"with a record number given twice", {}, {u("Repetida")},
         LinhasDaCopia::TextoLinhasRecusadas.arg(u("TabMarcas"), u("a mesma chave em mais de uma linha")),
         {u("ALTER TABLE TabMarcas DROP CONSTRAINT pk_tabmarcas"), u("UPDATE TabMarcas SET NumRegisto = 1")}},
        // The description the rows' last value, as in an older copy.
        {"with a \\. after a row's last value", {u("--compress=0")}, {u("QZ"), u("Depois")}, LinhasDaCopia::TextoMarcaNaLinha.arg(u("TabMarcas")),
         {u("ALTER TABLE TabMarcas DROP COLUMN Utilizador, DROP COLUMN DataSys")}, "\tQZ\n", "\t\\.\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList empresa = somas(base->name());
        QStringList sql;
        for (const QString &d : c.descricoes) sql << QStringLiteral("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('%1', '%2')").arg(sql.size() + 2).arg(d);
        ASSERT_NO_FATAL_FAILURE(forja(base->name(), false, sql + c.sql, false, c.argumentos));
        if (!c.de.isEmpty()) {
            QFile f(Administracao::FicheiroCopia(pasta.path(), base->name()));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            ASSERT_EQ(bytes.count(c.de), 1);
            bytes.replace(c.de, c.para);
            ASSERT_TRUE(f.seek(0));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        ASSERT_TRUE(semSessoes(base->name()));
        const Status r = repoe(base->name());
        if (c.dito.isEmpty()) {
            ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
            EXPECT_EQ(marca(), (QStringList{u("Ficheiro")} + c.descricoes).join(u","));
            DbConnection cn = base->open();
            TestDb::exec(cn, {u("DELETE FROM TabMarcas WHERE Codigo <> '1'"), u("UPDATE TabMarcas SET Descricao = 'Antes'")});
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().text.startsWith(c.dito)) << r.error().text.toStdString();
        EXPECT_EQ(marca(), u("Antes"));
        EXPECT_EQ(somas(base->name()), empresa);
    }
}

// pg_restore's script of a copy's rows, read in any cut of its bytes (down to one at a time): only
// the rows of the program's tables reach them, through the program's own COPY, whatever else the
// script says; a column the program does not have or given twice, a table's rows cut short, a "\."
// that is no row's end, an encoding the program does not read, or rows the server refuses, refuse it
// in the restore's words naming the table, and none of its rows stays.
TEST_F(Forjadas, TheRowsOfACopyAreReadInAnyCutAndNothingElseOfTheScriptRuns)
{
    const QByteArray guiao =
        "SET statement_timeout = 0;\n--\n-- Data for Name: tabmarcas; Type: TABLE DATA\n--\n\n"
        "COPY public.tabmarcas (numregisto, codigo, descricao) FROM stdin;\n7\tA\tUm\\tdois\n8\tB\t\\N\n9\tC\t\\\\.\n10\tD\t\\\nx\n\\.\n\n"
        // Rows whose first byte is a backslash, as a Null or an escaped one is.
        "COPY \"public\".\"tabmarcas\" (\"descricao\", \"numregisto\", codigo) FROM stdin;\n\\N\t11\tE\n\\\\.\t12\tF\n\\.\n"
        "DROP TABLE public.tabcores;\n"
        "COPY public.alheia (x) FROM stdin;\nCOPY public.tabcores (codigo) FROM stdin;\n\\.\n"
        "COPY public.tabcores (codigo) FROM stdin;\n\\.\n\n";
    DbConnection cn = base->open();
    for (const int corte : {1, 2, 3, 5, 64, int(guiao.size())}) {
        SCOPED_TRACE(corte);
        TestDb::exec(cn, {u("TRUNCATE TabMarcas, TabCores")});
        LinhasDaCopia::Carga carga(cn, Catalogo::Base::Empresa);
        for (qsizetype i = 0; i < guiao.size(); i += corte) {
            const Status s = carga.recebe(QByteArrayView(guiao).sliced(i, std::min<qsizetype>(corte, guiao.size() - i)));
            ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        }
        ASSERT_TRUE(carga.termina().ok());
        EXPECT_EQ(carga.linhas(), 6);
        EXPECT_EQ(carga.tabelas(), (QStringList{u("TabMarcas"), u("TabCores")}));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT string_agg(NumRegisto || ':' || Codigo || ':' || coalesce(Descricao::text, '-'), ',' "
                                       "ORDER BY NumRegisto) FROM TabMarcas")),
                  u("7:A:Um\tdois,8:B:-,9:C:\\.,10:D:\nx,11:E:-,12:F:\\."));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM TabCores")), u("0"));
    }
    struct Recusa {
        const char *nome;
        QByteArray guiao;
        QString dito;
    };
    const QList<Recusa> recusas{
        {"a column the program does not have", "COPY public.tabmarcas (codigo, \"Codigo\", extra) FROM stdin;\nA\tB\tC\n\\.\n",
         u("tem na tabela TabMarcas as colunas Codigo, extra que o programa não tem")},
        {"a table's rows cut short", "COPY public.tabmarcas (codigo) FROM stdin;\nA\nB\n", u("acaba a meio das linhas da tabela TabMarcas")},
        // The server's refusals of the rows, in the restore's words naming the table.
        {"a column given twice", "COPY public.tabmarcas (codigo, descricao, codigo) FROM stdin;\nA\tB\tC\n\\.\n",
         LinhasDaCopia::TextoColunaRepetida.arg(u("TabMarcas"), u("codigo"))},
        {"a row with a value too many", "COPY public.tabmarcas (codigo) FROM stdin;\nA\nB\tC\n\\.\n",
         LinhasDaCopia::TextoLinhasRecusadas.arg(u("TabMarcas"), u("linhas com valores a mais ou a menos"))},
        {"a text that is not UTF-8", "COPY public.tabmarcas (codigo, descricao) FROM stdin;\nA\tA\xe7\xe3o\n\\.\n",
         LinhasDaCopia::TextoLinhasRecusadas.arg(u("TabMarcas"), u("texto que não está na codificação da cópia"))},
        {"a record number given twice", "COPY public.tabmarcas (numregisto, codigo) FROM stdin;\n7\tA\n7\tB\n\\.\n",
         LinhasDaCopia::TextoLinhasRecusadas.arg(u("TabMarcas"), u("a mesma chave em mais de uma linha"))},
        {"a file's bytes with a digit that is not hexadecimal", "COPY public.historicodocumentos (ficheiro) FROM stdin;\n\\\\x0g\n\\.\n",
         LinhasDaCopia::TextoLinhasRecusadas.arg(u("HistoricoDocumentos"), u("valores que não são do tipo da sua coluna"))},
        {"a record number that is no number", "COPY public.tabmarcas (numregisto, codigo) FROM stdin;\nx\tA\n\\.\n",
         LinhasDaCopia::TextoLinhasRecusadas.arg(u("TabMarcas"), u("valores que não são do tipo da sua coluna"))},
        // "\." after a row's last value ends the server's COPY there: the rows after it would be lost.
        {"an unescaped \\. after a row's last value", "COPY public.tabmarcas (numregisto, codigo) FROM stdin;\n7\tA\\.\n8\tB\n\\.\n",
         LinhasDaCopia::TextoMarcaNaLinha.arg(u("TabMarcas"))},
        {"an unescaped \\. inside a value", "COPY public.tabmarcas (numregisto, codigo) FROM stdin;\n7\tA\\.B\n\\.\n",
         LinhasDaCopia::TextoMarcaNaLinha.arg(u("TabMarcas"))},
        {"a line \\. with more after it", "COPY public.tabmarcas (numregisto, codigo) FROM stdin;\n7\tA\n\\.8\tB\n\\.\n",
         LinhasDaCopia::TextoMarcaNaLinha.arg(u("TabMarcas"))},
        {"an encoding the program does not read", "SET client_encoding = 'SJIS';\nCOPY public.tabmarcas (codigo) FROM stdin;\nA\n\\.\n",
         LinhasDaCopia::TextoCodificacaoAlheia.arg(u("SJIS"))},
        {"a header longer than any table's", "COPY public.tabmarcas (" + QByteArray(LinhasDaCopia::MaximoLinhaGuiao, 'a') + ") FROM stdin;\n\\.\n",
         LinhasDaCopia::TextoCabecalhoLongo},
    };
    for (const Recusa &r : recusas)
        for (const int corte : {1, 2, int(r.guiao.size())}) {
            SCOPED_TRACE(r.nome);
            SCOPED_TRACE(corte);
            TestDb::exec(cn, {u("TRUNCATE TabMarcas, HistoricoDocumentos")});
            {
                LinhasDaCopia::Carga carga(cn, Catalogo::Base::Empresa);
                Status s;
                for (qsizetype i = 0; s && i < r.guiao.size(); i += corte)
                    s = carga.recebe(QByteArrayView(r.guiao).sliced(i, std::min<qsizetype>(corte, r.guiao.size() - i)));
                if (s) s = carga.termina();
                ASSERT_FALSE(s.ok());
                EXPECT_TRUE(s.error().text.contains(r.dito)) << s.error().text.toStdString();
            }
            EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM TabMarcas")), u("0"));
        }
}

// A row of any size costs the reading its bytes once: a file's bytes of 4 MB, in the cuts a pipe
// gives, are looked at once each (a reading that looked at what it held again at each cut took
// minutes over a document of tens of MB), and come whole.
TEST_F(Forjadas, ALargeRowIsReadInOnePass)
{
    QByteArray ficheiro(4 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < ficheiro.size(); ++i) ficheiro[i] = char((i * 131 + i / 7) & 0xff);
    const QByteArray guiao = "COPY public.historicodocumentos (numregisto, ficheiro) FROM stdin;\n1\t\\\\x" + ficheiro.toHex() + "\n\\.\n";
    DbConnection cn = base->open();
    LinhasDaCopia::Carga carga(cn, Catalogo::Base::Empresa);
    for (qsizetype i = 0; i < guiao.size(); i += 65536) {
        const Status s = carga.recebe(QByteArrayView(guiao).sliced(i, std::min<qsizetype>(65536, guiao.size() - i)));
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
    }
    ASSERT_TRUE(carga.termina().ok());
    EXPECT_EQ(carga.linhas(), 1);
    EXPECT_GE(carga.vistos(), guiao.size());
    EXPECT_LE(carga.vistos(), guiao.size() + 2 * (guiao.size() / 65536 + 1));
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT md5(Ficheiro) FROM HistoricoDocumentos")),
              QString::fromLatin1(QCryptographicHash::hash(ficheiro, QCryptographicHash::Md5).toHex()));
}

} // namespace

} // namespace FicheiroCraftedCopiesTest
