// Copies of a company's database with the server's tools, made and restored by an administrator
// that is no superuser: the old copy kept when the new one cannot be written, the restore that
// brings the copy back only as a whole and never under someone's feet, and the password that no
// tool sees among its arguments.
#include "EmpresaGerida.h"
#include "support/Administrador.h"
#include "support/Wait.h"

#include "core/NumerosErro.h"
#include "db/Acessos.h"
#include "db/Administracao.h"
#include "db/CSql.h"
#include "db/ConfigSchema.h"
#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/LocalServer.h"
#include "db/Papeis.h"
#include "db/Reserva.h"
#include "db/VekDBase.h"
#include "security/data/LimpezaLogins.h"
#include "security/frmAcessos.h"
#include "support/CatalogoBase.h"
#include "support/Logins.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>


namespace FicheiroDatabaseCopiesTest {

namespace {

class Copias : public SessaoAdministrador {
protected:
    EmpresaGerida gerida;
    std::unique_ptr<TestDb::FreshDatabase> &base = gerida.base;
    QString &papel = gerida.papel;
    QTemporaryDir pasta;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        gerida.cria();
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Antes')")});
    }
    void TearDown() override
    {
        Administracao::definePastaFerramentas(QString());
        gerida.apaga();
    }
    Status copia() { return Administracao::CopiaBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, pasta.path()); }
    Status repoe() { return Administracao::RepoeBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, pasta.path()); }
    QString marca()
    {
        DbConnection cn = base->open();
        return TestDb::scalar(cn, u("SELECT Descricao FROM TabMarcas WHERE Codigo = '1'"));
    }
    void muda(const char *descricao)
    {
        DbConnection cn = base->open();
        TestDb::exec(cn, {QStringLiteral("UPDATE TabMarcas SET Descricao = '%1' WHERE Codigo = '1'").arg(QLatin1String(descricao))});
    }
    QByteArray ficheiro()
    {
        QFile f(Administracao::FicheiroCopia(pasta.path(), base->name()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Copias, RestoreBringsBackTheRowChangedAfterTheCopyAndIsRefusedWhileTheDatabaseIsInUse)
{
    ASSERT_TRUE(pasta.isValid());
    const Status c = copia();
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    EXPECT_FALSE(ficheiro().isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files) == QStringList{u("Back") + base->name() + u(".dat")});
    muda("Depois");
    {
        DbConnection outra = base->open();
        const Status r = repoe();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(marca(), u("Depois"));
    }
    // The closed sessions' server processes end a moment after the client lets them go.
    ASSERT_TRUE(TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
    }));
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(marca(), u("Antes"));
    // The working role still opens and writes the restored company.
    DbConnection root = base->open();
    EXPECT_EQ(TestDb::scalar(root, QStringLiteral("SELECT has_database_privilege('%1', current_database(), 'CONNECT')").arg(papel)), u("true"));
    EXPECT_EQ(TestDb::scalar(root, QStringLiteral("SELECT has_table_privilege('%1', 'tabmarcas', 'UPDATE')").arg(papel)), u("true"));
}

// A working user of the company, made as the program makes one.
class CopiasComUtilizador : public Copias {
protected:
    TestLogins::Login rui{TestLogins::nome("rui")};
    const QString pw = u("Entrada#2026x");
    void SetUp() override
    {
        Copias::SetUp();
        MainMod::ConfigDatabase = cfg.name(); // where a missing company role is made
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, rui.nome, pw).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, rui.nome, papel, true).ok());
        // His account: a login without one has no right in any company.
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 0)").arg(rui.nome)});
        // and the company it opens, which a restore gives its role to.
        TestDb::exec(root, {QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'Copiada')").arg(gerida.codigo),
                            QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('%1', '%2')").arg(rui.nome, gerida.codigo)});
    }
    // The error of `sql` run by the working user ("" when it ran).
    QString comoRui(const QString &sql)
    {
        DbConnection cn = TestLogins::abreComo(base->name(), rui.nome, pw);
        return falha(cn, sql);
    }
    QString bases()
    {
        return valor(QStringLiteral("SELECT coalesce(string_agg(datname, ' ' ORDER BY datname), '') FROM pg_database WHERE datname LIKE '%1%'")
                         .arg(base->name()));
    }
};

// A copy that carries grants of its own (here the drivers' table to everyone) brings none of them
// back: the restored company has the program's privileges, and an upgrade after it gives none either.
TEST_F(CopiasComUtilizador, ARestoreBringsNoGrantOfTheFileAndTheProgramsOwn)
{
    {
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("GRANT SELECT ON TabCondutores TO PUBLIC")});
    }
    ASSERT_TRUE(comoRui(u("SELECT Password FROM TabCondutores")).isEmpty()) << "the crafted grant is in force before the copy";
    const Status c = copia();
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    const auto semGrantDoFicheiro = [&] {
        EXPECT_FALSE(comoRui(u("SELECT Password FROM TabCondutores")).isEmpty());
        DbConnection cn = base->open();
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT has_table_privilege('public', 'tabcondutores', 'SELECT')")), u("false"));
        // The program's own: the user reads and writes what a working user does.
        EXPECT_EQ(comoRui(u("SELECT Codigo FROM TabCondutores")), QString());
        EXPECT_EQ(comoRui(u("UPDATE TabMarcas SET Descricao = Descricao")), QString());
        EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT has_database_privilege('public', current_database(), 'CONNECT')")), u("false"));
    };
    semGrantDoFicheiro();
    // The upgrade of a later ACT_DB.
    DbConnection cn;
    ASSERT_TRUE(Sql.CreateDBConnection(cn, TestDb::server(), base->name(), admin.nome, MainMod::PWD, 30, Autenticacao::Senha).ok());
    const VekDBase::Relatorio rel = VekDBase::Actualiza_BaseDados(cn, false, base->name(), false);
    ASSERT_TRUE(rel.ok()) << rel.texto().toStdString();
    cn.close();
    semGrantDoFicheiro();
    EXPECT_EQ(marca(), u("Antes"));
}

// A one-time key is used once, across a restore too: neither a key lent before the restore (used
// after the backup or not) nor a used one opens the restored company, also once a new key is lent
// and the company's list written again; the new key opens it once.
TEST_F(CopiasComUtilizador, AKeyLentBeforeARestoreOpensNothingAfterIt)
{
    {
        DbConnection root = cfg.open();
        TestLogins::abreEmpresa(root, gerida.codigo, rui.nome);
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("INSERT INTO TabCondutores (Codigo) VALUES ('C1')")});
    }
    const auto lenta = [&] {
        DbConnection cn = comoUtilizador(rui.nome, pw);
        return TestDb::scalar(cn, QStringLiteral("SELECT ChaveEmpresa('%1', '%2', 'condutores')").arg(gerida.codigo, base->name()));
    };
    // "" when the key opened the drivers' password, else the refusal.
    const auto usa = [&](const QString &chave) {
        return comoRui(QStringLiteral("SELECT DefinePasswordCondutor('C1', '', '%1')").arg(chave));
    };
    const QString antesDaCopia = lenta();
    ASSERT_FALSE(antesDaCopia.isEmpty());
    ASSERT_TRUE(copia().ok());
    const QString usadaDepois = lenta();
    ASSERT_EQ(usa(usadaDepois), QString());
    ASSERT_FALSE(usa(usadaDepois).isEmpty()) << "used once";
    const QString porUsar = lenta();
    ASSERT_TRUE(TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
    }));
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    const QString nova = lenta();
    struct Caso {
        const char *nome;
        const QString &chave;
        bool abre;
    };
    const Caso casos[] = {
        {"lent before the backup, never used", antesDaCopia, false},
        {"lent and used after the backup", usadaDepois, false},
        {"lent after the backup, not used", porUsar, false},
        {"lent after the restore", nova, true},
        {"lent after the restore, used again", nova, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recusa = usa(c.chave);
        EXPECT_EQ(recusa.isEmpty(), c.abre) << recusa.toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM ChavesEmpresa WHERE BaseDados = '%1'").arg(base->name())), u("1"));
}

// The block is the database's setting, not the file's: a blocked company is restored blocked, its
// working user still unable to write, and an unblocked one restored open.
TEST_F(CopiasComUtilizador, ABlockedCompanyIsRestoredBlocked)
{
    // The working user's write, with the session's read-only default turned off as any session may.
    const auto escreve = [&] {
        DbConnection cn = TestLogins::abreComo(base->name(), rui.nome, pw);
        if (const QString f = falha(cn, u("SET default_transaction_read_only = off")); !f.isEmpty()) return f;
        return falha(cn, u("UPDATE TabMarcas SET Descricao = 'Escrita'"));
    };
    for (const bool bloqueada : {true, false}) {
        SCOPED_TRACE(bloqueada);
        ASSERT_TRUE(Sql.SetReadOnly(base->name(), bloqueada).ok());
        ASSERT_EQ(escreve().isEmpty(), !bloqueada);
        ASSERT_TRUE(copia().ok());
        ASSERT_TRUE(TestWait::until([&] {
            return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
        }));
        const Status r = repoe();
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        {
            DbConnection cn = base->open();
            const Result<Resposta> agora = Sql.EstaSoLeitura(cn, base->name());
            ASSERT_TRUE(agora.ok());
            EXPECT_EQ(*agora, bloqueada ? Resposta::Sim : Resposta::Nao);
        }
        const QString e = escreve();
        EXPECT_EQ(e.isEmpty(), !bloqueada) << e.toStdString();
        ASSERT_TRUE(Sql.SetReadOnly(base->name(), false).ok());
    }
}

// A copy that holds more than the program's tables (a view and a definer function over the drivers'
// hashes, a trigger) brings back the tables alone: nothing of the file runs or reads with the
// owner's rights, and the program's own functions are there.
TEST_F(CopiasComUtilizador, ARestoreKeepsOnlyTheTablesOfTheFile)
{
    {
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("INSERT INTO TabCondutores (Codigo, Password) VALUES ('C1', 'pbkdf2-sha256$1000$c2Fs$aGFzaA==')"),
                          u("CREATE VIEW public.vista AS SELECT Codigo, Password FROM TabCondutores"),
                          u("CREATE FUNCTION public.hashes() RETURNS SETOF text SECURITY DEFINER LANGUAGE sql AS 'SELECT Password::text FROM TabCondutores'"),
                          u("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'plantado'; END $$"),
                          u("CREATE TRIGGER recusa BEFORE UPDATE ON TabMarcas FOR EACH ROW EXECUTE FUNCTION public.recusa()")});
    }
    ASSERT_FALSE(comoRui(u("UPDATE TabMarcas SET Descricao = Descricao")).isEmpty());
    ASSERT_TRUE(copia().ok());
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    for (const char *sql : {"SELECT * FROM vista", "SELECT public.hashes()"}) EXPECT_FALSE(comoRui(u(sql)).isEmpty()) << sql;
    EXPECT_EQ(comoRui(u("UPDATE TabMarcas SET Descricao = Descricao")), QString());
    EXPECT_EQ(comoRui(u("SELECT tem FROM SalPasswordCondutor('C1')")), QString());
    DbConnection cn = base->open();
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT Password FROM TabCondutores WHERE Codigo = 'C1'")), u("pbkdf2-sha256$1000$c2Fs$aGFzaA==")) << "the data come back";
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_views WHERE schemaname = 'public'")), u("0"));
}

// A large object that a working user made, which the copies' role may not read, is left out of
// the copy instead of failing it.
TEST_F(CopiasComUtilizador, ALargeObjectOfAWorkingUserFailsNoCopy)
{
    // As in a database made from the server's own template, where everyone may.
    {
        DbConnection cn = base->open();
        TestDb::exec(cn, {u("GRANT EXECUTE ON FUNCTION lo_from_bytea(oid, bytea) TO PUBLIC")});
    }
    ASSERT_EQ(comoRui(u("SELECT lo_from_bytea(0, 'x'::bytea)")), QString());
    const Status c = copia();
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    ASSERT_TRUE(TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
    }));
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    DbConnection cn = base->open();
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_largeobject_metadata")), u("0"));
    EXPECT_EQ(marca(), u("Antes"));
}

// After "Eliminar Empresa" the company's role is gone with its database: its copy restores, and
// the role is made again with its privileges.
TEST_F(CopiasComUtilizador, ACopyOfADeletedCompanyRestoresAndItsRoleIsMade)
{
    ASSERT_TRUE(copia().ok());
    ASSERT_TRUE(TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
    }));
    ASSERT_TRUE(Sql.DeleteDatabase(base->name(), QString()).ok());
    TestDb::dropLogin(papel);
    ASSERT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(papel)), u("0"));
    ASSERT_EQ(bases(), QString());
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(bases(), base->name());
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(papel)), u("1"));
    DbConnection cn = base->open();
    EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT has_table_privilege('%1', 'tabmarcas', 'UPDATE')").arg(papel)), u("true"));
}

// A stop between the two renames (the restore's session ended there) leaves the company's
// database as it was under its name; the next restore takes what was left and goes through.
TEST_F(CopiasComUtilizador, AStopBetweenTheRenamesLeavesTheCompanyAsItWas)
{
    ASSERT_TRUE(copia().ok());
    muda("Depois");
    ASSERT_TRUE(TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
    }));
    bool parou = false;
    Administracao::defineEntreRenomeacoes([&](DbConnection &cn) {
        const QString pid = TestDb::scalar(cn, u("SELECT pg_backend_pid()"));
        DbConnection root = TestDb::open(u("postgres"));
        TestDb::exec(root, {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)});
        parou = TestWait::until([&] { return TestDb::scalar(root, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == u("0"); });
    });
    const Status r = repoe();
    Administracao::defineEntreRenomeacoes({});
    ASSERT_TRUE(parou);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(marca(), u("Depois"));
    EXPECT_EQ(comoRui(u("UPDATE TabMarcas SET Descricao = Descricao")), QString()) << "the company opens and writes as before";
    const Status outra = repoe();
    ASSERT_TRUE(outra.ok()) << outra.error().text.toStdString();
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_EQ(bases(), base->name());
}

// A restore's failures the user meets in the program's words, the server's or the tool's beneath:
// a session the server ended (here between the renames), a file the tool cannot read; the
// company stays as it was.
TEST_F(CopiasComUtilizador, ARestoresFailuresAreToldInTheProgramsWordsOverTheServers)
{
    ASSERT_TRUE(copia().ok());
    muda("Depois");
    const QString ficheiroCopia = Administracao::FicheiroCopia(pasta.path(), base->name());
    const struct {
        const char *caso;
        std::function<void()> prepara;
        QString palavras, depois; // the program's words, and what the server's or the tool's text beneath begins with
    } casos[] = {
        {"the restore's session ended by the server",
         [] {
             Administracao::defineEntreRenomeacoes([](DbConnection &cn) {
                 const QString pid = TestDb::scalar(cn, u("SELECT pg_backend_pid()"));
                 DbConnection root = TestDb::open(u("postgres"));
                 TestDb::exec(root, {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)});
                 TestWait::until([&] { return TestDb::scalar(root, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) == u("0"); });
             });
         },
         Administracao::TextoReposicaoSemLigacao, QString()},
        {"a file that is no backup",
         [&] {
             QFile f(ficheiroCopia);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("isto não é uma cópia de segurança");
         },
         Administracao::TextoReposicaoIlegivel, u("pg_restore falhou (1): ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        ASSERT_TRUE(TestWait::until([&] {
            return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
        }));
        const Status r = repoe();
        Administracao::defineEntreRenomeacoes({});
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().text.startsWith(c.palavras + u'\n' + c.depois)) << r.error().text.toStdString();
        EXPECT_GT(r.error().text.size(), c.palavras.size() + c.depois.size() + 1) << "the server's or the tool's words beneath";
        EXPECT_EQ(marca(), u("Depois"));
    }
}

// What a disk the server could not extend says, from the server's own error (a disk is not filled
// here) and from the tool's; a failure of another kind is left as it was.
TEST_F(Copias, ADiskThatRanOutOfRoomIsToldInTheProgramsWords)
{
    DbConnection cn = base->open();
    const Status servidor = Execucao::executa(cn, u("DO $$ BEGIN RAISE EXCEPTION 'could not extend file \"base/16384/2619\": No space left on device' "
                                                    "USING ERRCODE = '53100'; END $$"));
    ASSERT_FALSE(servidor.ok());
    ASSERT_TRUE(servidor.error().text.startsWith(u("[53100] could not extend file"))) << servidor.error().text.toStdString();
    const struct {
        const char *caso;
        Error erro;
        QString palavras; // empty: as it was
    } casos[] = {
        {"the server's", servidor.error(), Administracao::TextoReposicaoSemEspaco},
        {"the tool's", Error{ErrorBox::FalhaGeral, u("pg_restore falhou (1): pg_restore: error: could not execute query: ERROR:  could not "
                                                     "extend file \"base/16384/2619\": No space left on device")},
         Administracao::TextoReposicaoSemEspaco},
        {"another failure", Error{ErrorBox::PermissaoNegada, Administracao::TextoSuperutilizador}, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const Error e = Administracao::RecusaDaReposicao(c.erro);
        EXPECT_EQ(e.number, c.erro.number);
        EXPECT_EQ(e.text, c.palavras.isEmpty() ? c.erro.text : c.palavras + u'\n' + c.erro.text);
    }
}

// An old copy left under its passing name goes at the next restore, whether or not the company's
// database is there.
TEST_F(CopiasComUtilizador, AnOldCopyLeftBehindGoesAtTheNextRestore)
{
    ASSERT_TRUE(copia().ok());
    ASSERT_TRUE(TestWait::until([&] {
        return valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = '%1'").arg(base->name())).toInt() == 0;
    }));
    DbConnection root = TestDb::open(u("postgres"));
    TestDb::exec(root, {QStringLiteral("ALTER DATABASE %1 RENAME TO %1_anterior").arg(base->name())});
    ASSERT_EQ(bases(), base->name() + u("_anterior"));
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(bases(), base->name());
    EXPECT_EQ(marca(), u("Antes"));
}

// The program's own server, stopped between the two renames of a restore: the company's database
// is there as it was when the server comes back, and the next restore goes through.
class ReposicaoServidorParado : public TestState::Test {
protected:
    QTemporaryDir dir, copias;
    const QString chefe = u("chefe_reposicao"), pw = u("Chefe#2026x"), base = u("Marvolen9001");
    void TearDown() override
    {
        Administracao::defineEntreRenomeacoes({});
        (void)LocalServer::stop();
        qunsetenv("MARVOLEN_LOCAL_DIR");
    }
    QString le(const QString &sql)
    {
        DbConnection cn;
        EXPECT_TRUE(Sql.CreateDBConnection(cn, u("(local)"), u("postgres"), chefe, pw, 30, Autenticacao::Senha).ok());
        return TestDb::scalar(cn, sql);
    }
    QString marca()
    {
        DbConnection cn;
        EXPECT_TRUE(Sql.CreateDBConnection(cn, u("(local)"), base, chefe, pw, 30, Autenticacao::Senha).ok());
        return TestDb::scalar(cn, u("SELECT Descricao FROM TabMarcas WHERE Codigo = '1'"));
    }
    QString bases() { return le(u("SELECT string_agg(datname, ' ' ORDER BY datname) FROM pg_database WHERE datname LIKE 'marvolen9001%'")); }
};

TEST_F(ReposicaoServidorParado, AServerStoppedBetweenTheRenamesLeavesTheCompanyAsItWas)
{
    qputenv("MARVOLEN_LOCAL_DIR", (dir.path() + u("/local")).toLocal8Bit());
    if (::geteuid() == 0) ::chmod(QFile::encodeName(dir.path()).constData(), 0711);
    MainMod::ConfigDatabase = u("MarvolenConfig");
    const Result<LocalServer::Info> info = LocalServer::ensureRunning();
    ASSERT_TRUE(info.ok()) << info.error().text.toStdString();
    // The roles, the login functions and an administrator, made by the server's superuser.
    {
        DbConnection su, suCfg;
        ASSERT_TRUE(Sql.CreateDBConnection(su, u("(local)"), u("postgres"), LocalServer::Superuser, info->superuserPassword(), 30,
                                           Autenticacao::Senha).ok());
        ASSERT_TRUE(Papeis::Garante(su).ok());
        ASSERT_TRUE(Sql.CreateDBConnection(suCfg, u("(local)"), MainMod::ConfigDatabase, LocalServer::Superuser, info->superuserPassword(), 30,
                                           Autenticacao::Senha).ok());
        ASSERT_TRUE(Papeis::EsquemaLogins(suCfg).ok());
        ASSERT_TRUE(Papeis::CriaLogin(suCfg, chefe, pw).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(suCfg, chefe, Papeis::Admin, true).ok());
        TestDb::exec(suCfg, {QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(MainMod::ConfigDatabase.toLower(), Papeis::Dono),
                             u("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public")});
    }
    MainMod::Servidor = u("(local)");
    MainMod::UID = chefe;
    MainMod::PWD = pw;
    {
        // The configuration's tables: a restore gives the company's role to whom they say.
        DbConnection cfg;
        ASSERT_TRUE(Sql.CreateDBConnection(cfg, u("(local)"), MainMod::ConfigDatabase, chefe, pw, 30, Autenticacao::Senha).ok());
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cfg, true, QString(), false);
        ASSERT_TRUE(r.ok()) << r.texto().toStdString();
    }
    ASSERT_TRUE(Sql.CreateDatabase(base, QString(), QString(), 0, 0).ok());
    {
        DbConnection cn;
        ASSERT_TRUE(Sql.CreateDBConnection(cn, u("(local)"), base, chefe, pw, 30, Autenticacao::Senha).ok());
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, base, false);
        ASSERT_TRUE(r.ok()) << r.texto().toStdString();
        TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Antes')")});
    }
    ASSERT_TRUE(Administracao::CopiaBaseDados(u("(local)"), base, chefe, pw, copias.path()).ok());
    {
        DbConnection cn;
        ASSERT_TRUE(Sql.CreateDBConnection(cn, u("(local)"), base, chefe, pw, 30, Autenticacao::Senha).ok());
        TestDb::exec(cn, {u("UPDATE TabMarcas SET Descricao = 'Depois'")});
    }
    Reserva::esvazia();
    ASSERT_TRUE(TestWait::until([&] { return le(u("SELECT count(*) FROM pg_stat_activity WHERE datname = 'marvolen9001'")) == u("0"); }));

    bool parou = false;
    Administracao::defineEntreRenomeacoes([&](DbConnection &) { parou = LocalServer::stop().ok(); });
    const Status r = Administracao::RepoeBaseDados(u("(local)"), base, chefe, pw, copias.path());
    Administracao::defineEntreRenomeacoes({});
    ASSERT_TRUE(parou);
    EXPECT_FALSE(r.ok());
    Reserva::esvazia();
    ASSERT_TRUE(LocalServer::ensureRunning().ok());
    // The restored copy under its passing name, the company as it was under its own.
    EXPECT_EQ(bases(), u("marvolen9001 marvolen9001_reposta"));
    EXPECT_EQ(marca(), u("Depois"));

    const Status outra = Administracao::RepoeBaseDados(u("(local)"), base, chefe, pw, copias.path());
    ASSERT_TRUE(outra.ok()) << outra.error().text.toStdString();
    EXPECT_EQ(bases(), u("marvolen9001"));
    EXPECT_EQ(marca(), u("Antes"));
}

TEST_F(Copias, AFolderThatCannotBeWrittenKeepsTheOldCopy)
{
    ASSERT_TRUE(copia().ok());
    const QByteArray antes = ficheiro();
    muda("Outra");
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Status c = copia();
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(ficheiro(), antes);
}

// No folder chosen: refused, not written into (or read from) the folder the program was started in.
TEST_F(Copias, WithoutAFolderNothingIsWrittenOrRead)
{
    QTemporaryDir arranque;
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(arranque.path()));
    ASSERT_TRUE(Administracao::CopiaBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, arranque.path()).ok());
    muda("Depois");
    for (const QString &vazia : {QString(), u("  ")}) {
        for (const Status &s : {Administracao::CopiaBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, vazia),
                                Administracao::RepoeBaseDados(MainMod::Servidor, base->name(), MainMod::UID, MainMod::PWD, vazia)}) {
            ASSERT_FALSE(s.ok());
            EXPECT_EQ(s.error().number, ErrorBox::CaminhoNaoEncontrado);
            EXPECT_EQ(s.error().text, u("A pasta das cópias de segurança não está definida!"));
        }
    }
    QDir::setCurrent(antes);
    // The copy lying in the start-up folder was neither replaced nor restored.
    EXPECT_EQ(QDir(arranque.path()).entryList(QDir::Files), QStringList{u("Back") + base->name() + u(".dat")});
    EXPECT_EQ(marca(), u("Depois"));
}

TEST_F(Copias, AFailingToolIsAFailureAndTheToolsSeeNoPassword)
{
    ASSERT_TRUE(copia().ok());
    const QByteArray antes = ficheiro();
    QTemporaryDir ferramentas;
    const QString registo = ferramentas.filePath(u("argumentos"));
    // A stand-in pg_dump: writes down what it was given, then fails.
    QFile s(ferramentas.filePath(u("pg_dump")));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\necho \"PGPASSWORD=$PGPASSWORD\" >> '%1'\n"
                           "cat \"$PGPASSFILE\" >/dev/null && ls -l \"$PGPASSFILE\" | cut -c1-10 >> '%1'\nexit 3\n")
                .arg(registo)
                .toUtf8());
    s.close();
    s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Administracao::definePastaFerramentas(ferramentas.path());
    const Status c = copia();
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(ficheiro(), antes);
    QFile r(registo);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    const QString visto = QString::fromUtf8(r.readAll());
    EXPECT_FALSE(visto.contains(MainMod::PWD)) << visto.toStdString();
    EXPECT_TRUE(visto.contains(u("--format=custom")));
    EXPECT_TRUE(visto.contains(u("PGPASSWORD=\n")));
    EXPECT_TRUE(visto.contains(u("-rw-------"))) << visto.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1); // no temporary left behind
}


// The configuration's own backup, restored by an administrator that is no superuser: its rows come
// back into the live configuration, whose functions, policies and grants stay the program's.
class ConfiguracaoCopiada : public SessaoAdministrador {
protected:
    QTemporaryDir pasta;
    TestLogins::Login rui{TestLogins::nome("rui")};
    const QString pw = u("Entrada#2026x");
    QString codigo;
    std::unique_ptr<TestDb::FreshDatabase> empresaBase;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        codigo = empresa(1, u("Alfa"));
        empresaBase = std::make_unique<TestDb::FreshDatabase>(u("k"), TestDb::companyTemplate());
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, rui.nome, pw).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(rui.nome),
                            u("INSERT INTO Cambios (Codigo, Abreviatura, Valor) VALUES ('EUR', 'Euro', 1), ('USD', 'Dólar', 1.1)"),
                            u("INSERT INTO LogGeral (Utilizador, Accao) VALUES ('antes', 'antes')")});
        TestLogins::abreEmpresa(root, codigo, rui.nome);
        TestLogins::daDireitos(root, rui.nome, codigo);
        // The copies are kept where the installation keeps them: a restore from there keeps the folder.
        TestDb::exec(root, {u("DELETE FROM Configura"), QStringLiteral("INSERT INTO Configura (PathBackup) VALUES ('%1')").arg(pasta.path())});
        // The administrator's row opens every company: rows and roles agree before any restore.
        TestLogins::daPapelEmpresa(root, codigo, admin.nome);
        // A key lent before the backup, which the file carries.
        chave(root, u("no ficheiro"));
    }
    void TearDown() override
    {
        Administracao::defineDepoisDeTabela({});
        TestDb::dropRestoreLeftovers(cfg.name());
    }
    // A key of rui's for the test's company database, published in that database's comment.
    void chave(DbConnection &root, const QString &resumo)
    {
        TestDb::exec(root, {QStringLiteral("INSERT INTO ChavesEmpresa (Empresa, BaseDados, Login, Uso, Resumo, Ate, BaseOid) VALUES "
                                           "('%1', '%2', '%3', 'condutores', '%4', floor(extract(epoch FROM clock_timestamp()))::bigint + 300, "
                                           "(SELECT oid FROM pg_database WHERE datname = '%2'))")
                                .arg(codigo, empresaBase->name(), rui.nome, resumo),
                            QStringLiteral("SELECT public.PublicaChavesEmpresa('%1')").arg(empresaBase->name())});
    }
    QString comentario()
    {
        return valor(QStringLiteral("SELECT coalesce(shobj_description(oid, 'pg_database'), '') FROM pg_database WHERE datname = '%1'")
                         .arg(empresaBase->name()));
    }
    Status copia() { return Administracao::CopiaBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path()); }
    // What the administrator was shown, each time, and his answer.
    QList<MudancasConfiguracao::Mudancas> vistas;
    bool responde = true;
    std::function<void()> enquantoLe; // what happens while the administrator reads the question
    Status repoe()
    {
        Reserva::esvazia();
        return Administracao::RepoeBaseDados(MainMod::Servidor, cfg.name(), MainMod::UID, MainMod::PWD, pasta.path(),
                                             [this](const MudancasConfiguracao::Mudancas &m) {
                                                 vistas << m;
                                                 if (enquantoLe) enquantoLe();
                                                 return responde;
                                             });
    }
    bool membro(const QString &login, const QString &papel)
    {
        return valor(QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles p ON p.oid = m.roleid JOIN pg_roles u "
                                    "ON u.oid = m.member WHERE u.rolname = '%1' AND p.rolname = '%2'").arg(login, papel)) == u("1");
    }
    QString adminTasks(const QString &login)
    {
        return valor(QStringLiteral("SELECT coalesce(string_agg(AdminTasks::text, ','), '-') FROM UserManagement WHERE LoginName = '%1'").arg(login));
    }
    // The changes made after the backup: a company renamed, a user added, a right taken, a currency
    // changed and one added, a key lent now and a line of the work history.
    void mudaDepois()
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("UPDATE Empresas SET Descricao = 'Beta' WHERE Codigo = '%1'").arg(codigo),
                            u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('t_novo', 0, 1)"),
                            QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1'").arg(rui.nome),
                            u("UPDATE Cambios SET Valor = 2 WHERE Codigo = 'EUR'"),
                            u("INSERT INTO Cambios (Codigo, Abreviatura, Valor) VALUES ('GBP', 'Libra', 0.8)"),
                            u("INSERT INTO LogGeral (Utilizador, Accao) VALUES ('depois', 'depois')")});
        chave(root, u("depois"));
    }
    // Every table of the configuration, row by row.
    QStringList somas()
    {
        DbConnection cn = cfg.open();
        return somasDe(cn);
    }
    // The program's own code on the configuration: functions, triggers, policies, grants.
    QString codigoDoPrograma()
    {
        return valor(u("SELECT (SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT n.nspname || '.' || p.proname || ':' || "
                       "pg_get_userbyid(p.proowner) || ':' || p.prosecdef AS x FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname IN ('public', 'marvolen') "
                       "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')) f) || '/' || "
                       "(SELECT string_agg(tgname, ',' ORDER BY tgname) FROM pg_trigger WHERE NOT tgisinternal) || '/' || "
                       "(SELECT string_agg(polname || ':' || polrelid::regclass::text, ',' ORDER BY polname) FROM pg_policy) || '/' || "
                       "(SELECT string_agg(c.relname || ':' || coalesce(c.relacl::text, ''), ',' ORDER BY c.relname) FROM pg_class c "
                       "WHERE c.relnamespace IN ('public'::regnamespace, 'marvolen'::regnamespace) AND c.relkind = 'r')"));
    }
};

TEST_F(ConfiguracaoCopiada, TheBackupsRowsComeBackAndTheProgramsFunctionsStillWork)
{
    ASSERT_TRUE(pasta.isValid());
    const Status c = copia();
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    const QString acessos = valor(QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1'").arg(rui.nome));
    ASSERT_NE(acessos, u("0"));
    const QString codigoAntes = codigoDoPrograma();
    mudaDepois();
    ASSERT_TRUE(comentario().contains(u("depois")));

    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT Descricao FROM Empresas WHERE Codigo = '%1'").arg(codigo)), u("Alfa"));
    EXPECT_EQ(valor(u("SELECT count(*) FROM UserManagement WHERE LoginName = 't_novo'")), u("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM UserManagement WHERE LoginName IN ('%1', '%2')").arg(admin.nome, rui.nome)), u("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1'").arg(rui.nome)), acessos);
    EXPECT_EQ(valor(u("SELECT string_agg(Codigo || '=' || Valor, ',' ORDER BY Codigo) FROM Cambios")), u("EUR=1,USD=1.1"));
    // The history is what was done, not what the file says.
    EXPECT_EQ(valor(u("SELECT string_agg(Accao::text, ',' ORDER BY NumRegisto) FROM LogGeral WHERE Accao IN ('antes', 'depois')")),
              u("antes,depois"));
    // No key survives, neither the one lent since nor the file's, in the table or the company's list.
    EXPECT_EQ(valor(u("SELECT count(*) FROM ChavesEmpresa")), u("0"));
    EXPECT_FALSE(comentario().contains(u("depois")));
    EXPECT_FALSE(comentario().contains(u("no ficheiro")));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1_reposta'").arg(cfg.name())), u("0"));
    // Another test's restore may hold one of its own for a moment.
    EXPECT_TRUE(TestWait::until([&] { return valor(u("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'marvolen\\_repoe\\_%'")) == u("0"); }));
    EXPECT_EQ(codigoDoPrograma(), codigoAntes);
    // A new row is numbered right after the restored ones, not after the numbers given since the backup.
    EXPECT_EQ(valor(u("WITH n AS (INSERT INTO Cambios (Codigo) VALUES ('CHF') RETURNING NumRegisto) "
                      "SELECT (SELECT NumRegisto FROM n) = (SELECT max(NumRegisto) + 1 FROM Cambios WHERE Codigo <> 'CHF')")),
              u("true"));

    // The working user comes in and reads as before; the administrator's user functions still work.
    {
        DbConnection cn = comoUtilizador(rui.nome, pw);
        ASSERT_TRUE(cn.isOpen());
        EXPECT_EQ(TestDb::scalar(cn, QStringLiteral("SELECT Descricao FROM Empresas WHERE Codigo = '%1'").arg(codigo)), u("Alfa"));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM Cambios")), u("3"));
    }
    TestLogins::Login outro{TestLogins::nome("outro")};
    {
        DbConnection cn = comoUtilizador(admin.nome, u("Admin#2026x"));
        ASSERT_TRUE(cn.isOpen());
        const Status s = Papeis::CriaLogin(cn, outro.nome, pw);
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
    }
    EXPECT_TRUE(TestLogins::abre(cfg.name(), outro.nome, pw));
}

// A copy that names a working user administrator and an administrator a working user (an older
// backup, from before a promotion and a demotion): both are shown before anything changes; "Não"
// leaves rows and roles as they were; "Sim" gives each the role his row says, in the same restore.
TEST_F(ConfiguracaoCopiada, WhoBecomesOrStopsBeingAnAdministratorIsShownAndTheRolesFollowTheRows)
{
    TestLogins::Login ana{TestLogins::nome("ana")};
    const QString marca = u("UPDATE UserManagement SET AdminTasks = %1 WHERE LoginName = '%2'");
    {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, ana.nome, pw).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, ana.nome, Papeis::Admin, true).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 1, 0)").arg(ana.nome),
                            marca.arg(1).arg(rui.nome), marca.arg(0).arg(ana.nome)});
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {marca.arg(0).arg(rui.nome), marca.arg(1).arg(ana.nome)});
    }
    const QStringList antes = somas();
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "Sim" : "Não");
        responde = sim;
        vistas.clear();
        const Status r = repoe();
        ASSERT_EQ(vistas.size(), 1);
        const MudancasConfiguracao::Mudancas &m = vistas[0];
        EXPECT_EQ(m.passamAAdministrador, QStringList{rui.nome});
        EXPECT_EQ(m.deixamDeSerAdministrador, QStringList{ana.nome});
        EXPECT_TRUE(m.semConta.isEmpty() && m.ganhamEmpresa.isEmpty() && m.perdemEmpresa.isEmpty() && m.ligacoes.isEmpty());
        const QString texto = MudancasConfiguracao::Texto(m);
        EXPECT_TRUE(texto.contains(u("Passam a administradores:\n    ") + rui.nome + QChar(u'\n'))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u("Deixam de ser administradores:\n    ") + ana.nome + QChar(u'\n'))) << texto.toStdString();
        // The rows that say it are shown too.
        EXPECT_EQ(m.tabelas, (QList<MudancasConfiguracao::Linhas>{{u("UserManagement"), 0, 0, 2}}));
        if (sim) {
            ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().number, ErrorBox::Cancelado);
            EXPECT_EQ(somas(), antes);
        }
        EXPECT_EQ(membro(rui.nome, Papeis::Admin), sim);
        EXPECT_EQ(adminTasks(rui.nome), sim ? u("1") : u("0"));
        EXPECT_EQ(membro(ana.nome, Papeis::Admin), !sim);
        EXPECT_EQ(adminTasks(ana.nome), sim ? u("0") : u("1"));
    }
    // The next administrator's login cleaning finds nothing out of step.
    DbConnection comoAdmin = comoUtilizador(admin.nome, u("Admin#2026x"));
    const Result<QStringList> fora = LimpezaLogins::foraDePasso(comoAdmin);
    ASSERT_TRUE(fora.ok()) << fora.error().text.toStdString();
    EXPECT_EQ(*fora, QStringList());
}

// What changed since the backup is shown before the restore: a user added since (the copy holds no
// row of his), a user whose row in the copy opens no company, and the entity's FTP server and mail
// password, whose values are never shown. After it the first has no login at all (as the account
// editor's removal leaves it: he reads nothing), the second no longer holds the company's role, so
// neither writes its data, in the program or outside it; a user the copy lets into every company
// keeps it.
TEST_F(ConfiguracaoCopiada, UsersTheCopyDoesNotLetInKeepNoCompanyAndChangedLinksAreShown)
{
    TestLogins::Login novo{TestLogins::nome("novo")}, ze{TestLogins::nome("ze")};
    const QString papel = Papeis::Escrita(MainMod::ProductPrefix + codigo);
    {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, ze.nome, pw).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 0)").arg(ze.nome),
                            u("DELETE FROM Entidade"),
                            u("INSERT INTO Entidade (NomeEntidade, FtpServer, SMTPPassword) VALUES ('E', 'ftp.antes', 'segredo-antes')")});
        TestLogins::guardaSegredoLigacao(root, codigo, u("WKrimbo"), u("cifra-antes"), u("srv.k"), u("bd_k"), u("frota"));
        TestLogins::guardaSegredoLigacao(root, codigo, u("WTelvoria"), u("cifra-igual"), u("srv.t"), u("bd_t"), u("frota"));
        ASSERT_TRUE(copia().ok());
        TestLogins::guardaSegredoLigacao(root, codigo, u("WKrimbo"), u("cifra-depois"), u("srv.k"), u("bd_k"), u("frota"));
        ASSERT_TRUE(Papeis::CriaLogin(root, novo.nome, pw).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(novo.nome),
                            QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES ('%1', '%2')").arg(ze.nome, codigo),
                            u("UPDATE Entidade SET FtpServer = 'ftp.depois', SMTPPassword = 'segredo-depois'")});
        for (const QString &l : {novo.nome, ze.nome}) TestLogins::abreEmpresa(root, codigo, l);
        // The company's database opens to every program login, so that only the role decides who writes.
        DbConnection base = empresaBase->open();
        ASSERT_TRUE(Papeis::PrivilegiosTabelas(base, papel, true).ok());
        TestDb::exec(base, {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(empresaBase->name(), Papeis::Utilizadores),
                            QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(Papeis::Utilizadores)});
    }
    // The SQL state of an INSERT into the company as `login` ("" when it is written).
    const auto escreve = [&](const QString &login, const QString &marca) {
        DbConnection cn = TestLogins::abreComo(empresaBase->name(), login, pw);
        QSqlQuery q = cn.query();
        if (q.exec(QStringLiteral("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('%1', 'Dele')").arg(marca))) return QString();
        return q.lastError().nativeErrorCode();
    };
    for (const QString &l : {novo.nome, ze.nome, rui.nome}) ASSERT_EQ(escreve(l, l + u("a")), QString()) << l.toStdString();

    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    ASSERT_EQ(vistas.size(), 1);
    const MudancasConfiguracao::Mudancas &m = vistas[0];
    EXPECT_EQ(m.semConta, QStringList{novo.nome});
    EXPECT_EQ(m.perdemEmpresa, QStringList({ze.nome + u(" (") + codigo + u(")")}));
    EXPECT_TRUE(m.passamAAdministrador.isEmpty() && m.deixamDeSerAdministrador.isEmpty() && m.ganhamEmpresa.isEmpty());
    EXPECT_EQ(m.ligacoes, QStringList({u("Ligação ao WKrimbo da empresa ") + codigo, u("Password de correio"),
                                       u("Servidor de FTP (servidor, utilizador ou pasta)")}));
    const QString texto = MudancasConfiguracao::Texto(m);
    for (const char *segredo : {"segredo-antes", "segredo-depois", "ftp.antes", "ftp.depois", "cifra-antes", "cifra-depois", "srv.k"})
        EXPECT_FALSE(texto.contains(QLatin1String(segredo))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("Não estão na cópia (perdem a conta, o login e as empresas):\n    ") + novo.nome)) << texto.toStdString();

    EXPECT_FALSE(membro(ze.nome, papel));
    EXPECT_EQ(escreve(ze.nome, ze.nome + u("b")), u("42501"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(novo.nome)), u("0"));
    EXPECT_FALSE(TestLogins::abre(cfg.name(), novo.nome, pw));
    EXPECT_FALSE(TestLogins::abre(empresaBase->name(), novo.nome, pw));
    EXPECT_TRUE(membro(rui.nome, papel));
    EXPECT_EQ(escreve(rui.nome, rui.nome + u("b")), QString());
}

// Two accounts of one login in a copy (a file the live configuration could not hold: its unique
// index gone): which row is the person's is no question for a file, so neither is restored: the
// question names both under what is not restored, and what that does to the login; "Não" changes
// nothing, and no later entry of an administrator reads either. (A second account in another
// spelling the passing copy brings into form: LoginFormTest.)
TEST_F(ConfiguracaoCopiada, ACopyWithTwoAccountsOfOneLoginRestoresNeitherAndSaysSo)
{
    TestLogins::Login probe{TestLogins::nome("probe")};
    const QString indice = u("usermanagement_ix_usermanagement");
    {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, probe.nome, pw).ok());
        // The live configuration takes no such pair: the copy is made while the index is off.
        TestDb::exec(root, {QStringLiteral("DROP INDEX %1").arg(indice),
                            QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1), ('%1', 1, 1)")
                                .arg(probe.nome)});
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {QStringLiteral("DELETE FROM UserManagement WHERE LoginName = '%1' AND AdminTasks = 1").arg(probe.nome),
                            QStringLiteral("CREATE UNIQUE INDEX %1 ON UserManagement (LoginName)").arg(indice)});
        // And the live one refuses a second account of a login, in its form or in any other.
        for (const QString &outra : {probe.nome, u("  ") + probe.nome + u(" "), probe.nome.toUpper()}) {
            QSqlQuery q = root.query();
            EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks) VALUES ('%1', 0)").arg(outra)));
            EXPECT_EQ(q.lastError().nativeErrorCode(), outra == probe.nome ? u("23505") : u("23514")) << outra.toStdString();
        }
    }
    const QStringList antes = somas();
    responde = false;
    const Status r = repoe();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, Administracao::TextoReposicaoRecusada);
    ASSERT_EQ(vistas.size(), 1);
    const QString texto = MudancasConfiguracao::Texto(vistas[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("Não são repostas (uma pessoa tem de escolher):\n    %1\n    '%2' e '%2'\n    Nenhuma delas é reposta")
                                   .arg(ContaDoLogin::TextoRepetidas({}).split(u'\n').first(), probe.nome)))
        << texto.toStdString();
    EXPECT_TRUE(vistas[0].semConta.contains(probe.nome)) << texto.toStdString();
    EXPECT_EQ(somas(), antes);
    EXPECT_FALSE(membro(probe.nome, Papeis::Admin));
}

// An older program's configuration copy with rows out of form (accounts in capitals and with a tab
// after, 157 rights under a company code with a blank after, as that program wrote them) restored
// over a configuration that lacks them: the passing copy brings them into form as the upgrade brings
// a configuration, the question says each group once with its count, and the rows come in form,
// under every CHECK of the form, their rights read by the server's check.
TEST_F(ConfiguracaoCopiada, AnOlderCopyWithRowsOutOfFormIsBroughtIntoFormAndTheQuestionSaysSo)
{
    TestLogins::Login ana{u("ana10")}, bea{u("bea10")};
    const QString antigo = u("000000010000");
    {
        DbConnection root = cfg.open();
        for (const TestLogins::Login *l : {&ana, &bea}) {
            TestDb::dropLogin(l->nome);
            ASSERT_TRUE(Papeis::CriaLogin(root, l->nome, pw).ok());
            TestLogins::daPapelEmpresa(root, codigo, l->nome);
        }
        TestDb::exec(root, {u("DO $$ DECLARE r record; BEGIN FOR r IN SELECT conrelid::regclass::text AS t, conname FROM pg_constraint "
                              "WHERE contype = 'c' AND starts_with(conname, 'forma_') LOOP "
                              "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.t, r.conname); END LOOP; END $$"),
                            u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('Ana10', 0, 1), (E'bea10\\t', 0, 1)"),
                            QStringLiteral("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) SELECT '%1', '%2 ', 'chave' || g, 1 "
                                           "FROM generate_series(1, 157) g").arg(rui.nome, codigo),
                            QStringLiteral("UPDATE Actualiza SET Versao = '%1'").arg(antigo), QStringLiteral("UPDATE Entidade SET Versao = '%1'").arg(antigo)});
        TestLogins::daDireitos(root, u("Ana10"), codigo);
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {u("DELETE FROM UserManagement WHERE LoginName::text IN ('Ana10', E'bea10\\t')"),
                            QStringLiteral("DELETE FROM Acessos WHERE Empresa::text = '%1 ' OR Utilizador::text = 'Ana10'").arg(codigo)});
    }
    {
        DbConnection root = cfg.open();
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(root, true, QString(), false);
        ASSERT_TRUE(r.ok()) << r.texto().toStdString();
    }
    const Status r = repoe();
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    ASSERT_EQ(vistas.size(), 1);
    const QStringList formas = vistas[0].formas;
    for (const QString &e : {u("Conta 'Ana10' (passa a 'ana10'): 1 linha"), u("Conta 'bea10\\t' (passa a 'bea10'): 1 linha"),
                             QStringLiteral("Direitos de '%1' na empresa '%2\\u0020' (passa a '%2'): 157 linhas").arg(rui.nome, codigo),
                             QStringLiteral("Direitos de 'Ana10' (passa a 'ana10') na empresa '%1': %2 linhas").arg(codigo).arg(
                                 valor(QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = 'ana10' AND Empresa::text = '%1'").arg(codigo)))})
        EXPECT_TRUE(formas.contains(e)) << e.toStdString() << "\n in:\n" << formas.join(u'\n').toStdString();
    EXPECT_TRUE(MudancasConfiguracao::Texto(vistas[0]).contains(u("Postas na forma de hoje de um login ou de um código:"))) << MudancasConfiguracao::Texto(vistas[0]).toStdString();
    EXPECT_EQ(valor(u("SELECT string_agg(LoginName::text, ',' ORDER BY LoginName) FROM UserManagement WHERE LoginName::text ~* '^(ana|bea)10'")),
              u("ana10,bea10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1' AND Empresa::text = '%2' AND Chave::text LIKE 'chave%%'")
                        .arg(rui.nome, codigo)),
              u("157"));
    DbConnection root = cfg.open();
    const Result<QStringList> fora = ConfigSchema::ForaDaForma(root);
    ASSERT_TRUE(fora.ok());
    EXPECT_TRUE(fora->isEmpty()) << fora->join(u'\n').toStdString();
    EXPECT_EQ(valor(u("SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND starts_with(conname, 'forma_')")), u("13"));
    EXPECT_EQ(valor(u("SELECT Versao FROM Actualiza")), MainMod::TextoVersao());
    // The rights read as the person's: the server's check lets ana in where the copy's 'Ana10' rows let him.
    DbConnection como = TestLogins::abreComo(cfg.name(), ana.nome, pw);
    QStringList chaves;
    for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
        if (d.uso == u"transferencia")
            for (const QString &c : d.chaves) chaves << MainMod::ProgramName + c;
    TestDb::exec(root, {QStringLiteral("GRANT EXECUTE ON FUNCTION public.TemDireito(text, text[]) TO %1").arg(ana.nome)});
    EXPECT_EQ(TestDb::scalar(como, QStringLiteral("SELECT public.TemDireito('%1', '%2'::text[])::text").arg(codigo, Execucao::literalArray(chaves))), u("true"));
}

// A copy with an administrator's account whose login begins with a byte-order mark beside a working
// user's own: whatever the copy holds, the load is refused by nothing the question did not name first
// (never the server's raw duplicate key), and no role follows a row the question read as another's.
TEST_F(ConfiguracaoCopiada, ALookAlikeAdministratorBesideAnAccountIsNeverARawRefusalAfterTheQuestion)
{
    TestLogins::Login probe{TestLogins::nome("probe")};
    {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, probe.nome, pw).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 0, 1)").arg(probe.nome),
                            u("ALTER TABLE UserManagement DROP CONSTRAINT IF EXISTS forma_usermanagement_loginname")});
        QSqlQuery q = root.query();
        ASSERT_TRUE(execBound(q, u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"), {QChar(0xfeff) + probe.nome}).ok())
            << q.lastError().text().toStdString();
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {QStringLiteral("DELETE FROM UserManagement WHERE LoginName::text <> '%1' AND LoginName::text LIKE '%%%1'").arg(probe.nome)});
    }
    const QStringList antes = somas();
    const Status r = repoe();
    if (!r.ok()) {
        EXPECT_FALSE(r.error().text.contains(u("[23505]"))) << r.error().text.toStdString();
        EXPECT_TRUE(vistas.isEmpty()) << "refused after the question: " << r.error().text.toStdString();
        EXPECT_TRUE(r.error().text.contains(QStringLiteral("UserManagement.LoginName: '\\ufeff%1'").arg(probe.nome))) << r.error().text.toStdString();
        EXPECT_EQ(somas(), antes);
    } else {
        // No login at all: left out, and the question says so.
        ASSERT_EQ(vistas.size(), 1);
        EXPECT_TRUE(MudancasConfiguracao::Texto(vistas[0]).contains(QStringLiteral("'\\ufeff%1'").arg(probe.nome)))
            << MudancasConfiguracao::Texto(vistas[0]).toStdString();
    }
    EXPECT_FALSE(membro(probe.nome, Papeis::Admin)) << r.error().text.toStdString();
    for (const MudancasConfiguracao::Mudancas &m : vistas) EXPECT_FALSE(m.passamAAdministrador.contains(probe.nome)) << MudancasConfiguracao::Texto(m).toStdString();
}

// The schema routine over a configuration that already holds two accounts of one login (an older
// installation) does not pass the step silently: it fails naming them, and is not stamped.
TEST_F(ConfiguracaoCopiada, TheUpgradeOfAConfigurationWithTwoAccountsOfOneLoginNamesThem)
{
    DbConnection root = cfg.open();
    TestDb::exec(root, {u("ALTER TABLE UserManagement DROP CONSTRAINT forma_usermanagement_loginname"),
                        QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1 ', 0, 1)").arg(rui.nome)});
    const VekDBase::Relatorio rel = VekDBase::Actualiza_BaseDados(root, true, QString(), false);
    EXPECT_FALSE(rel.ok());
    EXPECT_TRUE(rel.texto().contains(QStringLiteral("'%1' e '%1\\u0020'").arg(rui.nome))) << rel.texto().toStdString();
    TestDb::exec(root, {QStringLiteral("DELETE FROM UserManagement WHERE LoginName = '%1 '").arg(rui.nome)});
    const VekDBase::Relatorio depois = VekDBase::Actualiza_BaseDados(root, true, QString(), false);
    EXPECT_TRUE(depois.ok()) << depois.texto().toStdString();
    EXPECT_EQ(valor(u("SELECT count(*) FROM pg_constraint WHERE conname = 'forma_usermanagement_loginname'")), u("1"));
}

// Rights taken since the backup (a row of 0, a row removed) come back with the copy, and rights
// given since go: each is named by user and company with how many keys, and the rows counted.
TEST_F(ConfiguracaoCopiada, ACopyThatDiffersOnlyInAUsersRightsShowsThem)
{
    const QString outra = empresa(2, u("Beta"));
    {
        // Both open every company: the new one's role too, rows and roles in step.
        DbConnection root = cfg.open();
        for (const QString &l : {rui.nome, admin.nome}) TestLogins::daPapelEmpresa(root, outra, l);
    }
    ASSERT_TRUE(copia().ok());
    {
        DbConnection root = cfg.open();
        TestLogins::daDireitos(root, rui.nome, outra);
        const QString chaves = QStringLiteral("(SELECT Chave FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2' ORDER BY Chave %3)");
        TestDb::exec(root, {QStringLiteral("UPDATE Acessos SET Value = 0 WHERE Utilizador = '%1' AND Empresa = '%2' AND Chave IN %3")
                                .arg(rui.nome, codigo, chaves.arg(rui.nome, codigo, u("LIMIT 3"))),
                            QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2' AND Chave IN %3")
                                .arg(rui.nome, codigo, chaves.arg(rui.nome, codigo, u("OFFSET 3 LIMIT 2")))});
    }
    const QString dadas = valor(QStringLiteral("SELECT count(*) FROM Acessos WHERE Utilizador = '%1' AND Empresa = '%2'").arg(rui.nome, outra));
    ASSERT_NE(dadas, u("0"));
    const QStringList antes = somas();
    responde = false;
    const Status r = repoe();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, Administracao::TextoReposicaoRecusada);
    EXPECT_EQ(somas(), antes);
    ASSERT_EQ(vistas.size(), 1);
    const MudancasConfiguracao::Mudancas &m = vistas[0];
    EXPECT_FALSE(m.vazia());
    ASSERT_EQ(m.ganhamDireitos.size(), 1);
    EXPECT_EQ(m.ganhamDireitos[0].login + u'/' + m.ganhamDireitos[0].empresa, rui.nome + u'/' + codigo);
    EXPECT_EQ(m.ganhamDireitos[0].legendas.size(), 5);
    ASSERT_EQ(m.perdemDireitos.size(), 1);
    EXPECT_EQ(m.perdemDireitos[0].login + u'/' + m.perdemDireitos[0].empresa, rui.nome + u'/' + outra);
    EXPECT_EQ(m.perdemDireitos[0].legendas.size(), dadas.toLongLong());
    EXPECT_EQ(m.tabelas, (QList<MudancasConfiguracao::Linhas>{{u("Acessos"), 2, dadas.toLongLong(), 3}}));
    for (const QStringList *l : {&m.passamAAdministrador, &m.ganhamEmpresa, &m.perdemEmpresa, &m.contasNovas, &m.semConta, &m.ligacoes})
        EXPECT_EQ(*l, QStringList());
    const QString texto = MudancasConfiguracao::Texto(m);
    EXPECT_FALSE(texto.contains(u("não muda"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ganham direitos (utilizador, empresa: quantos):\n    %1 (%2): 5\n").arg(rui.nome, codigo)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Registos:\n    Direitos dos utilizadores: 2 a mais, %1 a menos, 3 alterado(s)\n").arg(dadas)))
        << texto.toStdString();
}

// Each right a copy gives or takes is named as this installation's rights window names it (its
// window's caption, after it a button's), under its user and company, never as the file's rows name
// it; a key the catalogue lacks by the key. A user's list is summed up past a count.
TEST_F(ConfiguracaoCopiada, EachRightGivenOrTakenIsNamedAsTheRightsWindowNamesIt)
{
    const QString outra = empresa(2, u("Beta"));
    const QString antiga = MainMod::ProgramName + u("frmAntiga");
    QStringList chaves;
    {
        DbConnection root = cfg.open();
        for (const QString &l : {rui.nome, admin.nome}) TestLogins::daPapelEmpresa(root, outra, l);
        chaves = TestCatalogo::regista(root);
        // rui's rights as the rights window gives them: the catalogue's rows, and one of a window gone.
        TestDb::exec(root, {QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1'").arg(rui.nome)});
        ASSERT_TRUE(Acessos::CopiaBase(root, rui.nome, codigo, true).ok());
        TestLogins::defineDireito(root, rui.nome, codigo, antiga, 1);
    }
    const QString marcas = MainMod::ProgramName + u("frmTabMarcascmdEliminar"), transferencia = MainMod::ProgramName + u("frmTransferDatabase");
    const QString legenda = u("UPDATE Acessos SET Caption = '%1' WHERE Chave = '%2'");
    {
        // The file's rows call the transfer something harmless.
        DbConnection root = cfg.open();
        TestDb::exec(root, {legenda.arg(u("Nada"), transferencia)});
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {legenda.arg(u("Transferência de Empresas"), transferencia)});
    }
    {
        // Since the backup: a right of rui's refused and two removed in the company, the whole set given in the other.
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("UPDATE Acessos SET Value = 0 WHERE Utilizador = '%1' AND Chave = '%2'").arg(rui.nome, marcas),
                            QStringLiteral("DELETE FROM Acessos WHERE Utilizador = '%1' AND Chave IN ('%2', '%3')").arg(rui.nome, transferencia, antiga)});
        ASSERT_TRUE(Acessos::CopiaBase(root, rui.nome, outra, true).ok());
    }
    responde = false;
    ASSERT_FALSE(repoe().ok());
    ASSERT_EQ(vistas.size(), 1);
    const MudancasConfiguracao::Mudancas &m = vistas[0];

    // The names the rights window shows, by key: a button's after its window's caption.
    frmAcessos janela;
    ASSERT_TRUE(janela.prepara(rui.nome, outra));
    QHash<QString, QString> naJanela;
    for (QTreeWidgetItemIterator it(janela.TreeView1); *it; ++it) {
        const QTreeWidgetItem *no = *it;
        const bool botao = no->parent() && no->parent()->parent();
        naJanela.insert(no->data(0, frmAcessos::PapelChave).toString().toLower(), botao ? no->parent()->text(0) + u(": ") + no->text(0) : no->text(0));
    }
    QStringList todas;
    for (const QString &c : chaves) todas << naJanela.value(c.toLower());
    todas.sort(Qt::CaseInsensitive);
    ASSERT_EQ(todas.size(), 12);
    EXPECT_FALSE(todas.contains(QString())) << todas.join(u'|').toStdString();
    EXPECT_TRUE(todas.contains(u("Tabela de Câmbios: Alterar"))) << todas.join(u'|').toStdString();
    EXPECT_TRUE(todas.contains(u("Transferência de Empresas"))) << todas.join(u'|').toStdString();
    ASSERT_EQ(m.perdemDireitos.size(), 1);
    EXPECT_EQ(m.perdemDireitos[0], (MudancasConfiguracao::Direitos{rui.nome, outra, todas}));

    ASSERT_EQ(m.ganhamDireitos.size(), 1);
    const MudancasConfiguracao::Direitos &dadas = m.ganhamDireitos[0];
    EXPECT_EQ(dadas.login + u'/' + dadas.empresa, rui.nome + u'/' + codigo);
    ASSERT_EQ(dadas.legendas.size(), 3) << dadas.legendas.join(u'|').toStdString();
    EXPECT_EQ(dadas.legendas.mid(0, 2), QStringList({naJanela.value(marcas.toLower()), naJanela.value(transferencia.toLower())}));
    EXPECT_EQ(dadas.legendas[2].toLower(), antiga.toLower() + u(" (chave fora do catálogo de acessos)"));

    const QString texto = MudancasConfiguracao::Texto(m);
    QString perdidas = QStringLiteral("Perdem direitos (utilizador, empresa: quantos):\n    %1 (%2): 12\n").arg(rui.nome, outra);
    for (int i = 0; i < MudancasConfiguracao::DireitosPorUtilizador; ++i) perdidas += u("        ") + todas[i] + u'\n';
    perdidas += QStringLiteral("        … e mais %1\n").arg(12 - MudancasConfiguracao::DireitosPorUtilizador);
    EXPECT_TRUE(texto.contains(perdidas)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("    %1 (%2): 3\n        ").arg(rui.nome, codigo) + dadas.legendas.join(u("\n        ")) + u'\n'))
        << texto.toStdString();
}

// The entity's archives' password and signature and the password rules that a copy brings back are
// each named, never with a value, and so is the backup folder when the copy is read from another.
TEST_F(ConfiguracaoCopiada, ACopyThatChangesTheArchivesPasswordTheRulesAndTheBackupFolderNamesThem)
{
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("DELETE FROM Entidade"), u("DELETE FROM Configura"),
                            u("INSERT INTO Entidade (NomeEntidade, Pwd_SegurancaZip, Hsh_SegurancaZip, Pwd_Expira, Pwd_CompMin) "
                              "VALUES ('E', 'zip-do-autor', 'hsh-do-autor', 0, 0)"),
                            u("INSERT INTO Configura (PathBackup) VALUES ('/pasta/do/autor')")});
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {u("UPDATE Entidade SET Pwd_SegurancaZip = 'zip-de-agora', Hsh_SegurancaZip = 'hsh-de-agora', Pwd_Expira = 90, "
                              "Pwd_CompMin = 8"),
                            u("UPDATE Configura SET PathBackup = '/pasta/de/agora'")});
    }
    responde = false;
    ASSERT_FALSE(repoe().ok());
    ASSERT_EQ(vistas.size(), 1);
    const MudancasConfiguracao::Mudancas &m = vistas[0];
    EXPECT_EQ(m.ligacoes, QStringList({u("Assinatura dos arquivos de segurança"),
                                       u("Mínimos das passwords (comprimento, maiúsculas, minúsculas, algarismos ou especiais)"),
                                       u("Password dos arquivos de segurança"), u("Pasta das cópias de segurança"), u("Validade das passwords")}));
    // The folder is said as the folder: the table that holds it is no line of its own.
    EXPECT_EQ(m.tabelas, (QList<MudancasConfiguracao::Linhas>{{u("Entidade"), 0, 0, 1}}));
    const QString texto = MudancasConfiguracao::Texto(m);
    for (const char *segredo : {"zip-do-autor", "zip-de-agora", "hsh-do-autor", "hsh-de-agora", "/pasta/do/autor", "/pasta/de/agora"})
        EXPECT_FALSE(texto.contains(QLatin1String(segredo))) << texto.toStdString();
    EXPECT_EQ(valor(u("SELECT PathBackup FROM Configura")), u("/pasta/de/agora"));
    // The folder the copy is read from is the one it keeps: read from the folder of now, whatever the
    // copy's, the folder is no change, and after the restore it is that folder.
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("UPDATE Configura SET PathBackup = '%1'").arg(pasta.path())});
    }
    vistas.clear();
    responde = true;
    ASSERT_TRUE(repoe().ok());
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_FALSE(vistas[0].ligacoes.contains(MudancasConfiguracao::LegendaPasta)) << vistas[0].ligacoes.join(u'|').toStdString();
    EXPECT_EQ(valor(u("SELECT string_agg(PathBackup, ',') FROM Configura")), pasta.path());
}

// A copy without the currencies' rows would empty them for every company: the question counts
// them, and "Não" leaves them.
TEST_F(ConfiguracaoCopiada, ACopyWithoutTheCurrenciesRowsCountsThemInTheQuestion)
{
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("DELETE FROM Cambios")});
        ASSERT_TRUE(copia().ok());
        TestDb::exec(root, {u("INSERT INTO Cambios (Codigo, Abreviatura, Valor) SELECT 'C' || g, 'Moeda', g FROM generate_series(1, 3000) g")});
    }
    responde = false;
    ASSERT_FALSE(repoe().ok());
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].tabelas, (QList<MudancasConfiguracao::Linhas>{{u("Cambios"), 0, 3000, 0}}));
    EXPECT_TRUE(MudancasConfiguracao::Texto(vistas[0]).contains(u("\n    Câmbios: 3000 a menos\n"))) << MudancasConfiguracao::Texto(vistas[0]).toStdString();
    EXPECT_EQ(valor(u("SELECT count(*) FROM Cambios")), u("3000"));
}

// The file's names are data: a login with a line break and words of a question of its own, or one
// past the 63 bytes of a login, is no login, so the question names it among the rows left out, on
// one line, escaped and cut, never as a line of its own.
TEST_F(ConfiguracaoCopiada, ANameWithALineBreakShowsOnOneLineOfItsOwn)
{
    const QString longo = QString(200, u'x');
    const QString intruso = u("intruso\nA cópia não muda quem pode fazer o quê");
    for (const QString &nome : {intruso, longo}) {
        SCOPED_TRACE(nome.left(10).toStdString());
        {
            DbConnection root = cfg.open();
            QSqlQuery q = root.query();
            TestDb::exec(root, {u("ALTER TABLE UserManagement DROP CONSTRAINT IF EXISTS forma_usermanagement_loginname")});
            ASSERT_TRUE(execBound(q, u("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 0, 1)"), {nome}).ok());
            ASSERT_TRUE(copia().ok());
            TestDb::exec(root, {u("DELETE FROM UserManagement WHERE LoginName LIKE 'intruso%' OR LoginName LIKE 'xxx%'")});
        }
        vistas.clear();
        responde = false;
        ASSERT_FALSE(repoe().ok());
        ASSERT_EQ(vistas.size(), 1);
        const QString texto = MudancasConfiguracao::Texto(vistas[0]);
        const QStringList linhas = texto.split(u'\n');
        const QString escrito = nome == intruso ? u("'intruso\\nA cópia não muda quem pode fazer o quê'") : u'\'' + QString(79, u'x') + QChar(0x2026) + u'\'';
        EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString &l) { return l.contains(escrito); })) << texto.toStdString();
        EXPECT_FALSE(std::any_of(linhas.cbegin(), linhas.cend(), [](const QString &l) { return l.trimmed().startsWith(u("A cópia não muda quem pode")); }))
            << texto.toStdString();
    }
    EXPECT_EQ(MudancasConfiguracao::Dado(u("a\r\tb")), u("a\\r\\tb"));
}

// What the administrator confirmed is what commits: a role given while he reads the question
// changes what the restore would do, and the restore is refused with nothing changed.
TEST_F(ConfiguracaoCopiada, ARoleGivenWhileTheQuestionIsReadRefusesTheRestore)
{
    ASSERT_TRUE(copia().ok());
    const QStringList antes = somas();
    enquantoLe = [&] {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::ConcedePapel(root, rui.nome, Papeis::Admin, true).ok());
    };
    const Status r = repoe();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, u("A configuração mudou enquanto a reposição era confirmada: nada foi reposto."));
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].vazia());
    EXPECT_EQ(somas(), antes);
    EXPECT_TRUE(membro(rui.nome, Papeis::Admin));
}

// A table that fails half-way leaves every table of the configuration, its keys and its code as
// they were.
TEST_F(ConfiguracaoCopiada, AFailureHalfWayLeavesTheConfigurationAsItWas)
{
    ASSERT_TRUE(copia().ok());
    mudaDepois();
    const QStringList antes = somas();
    const QString comentarioAntes = comentario();
    const QString codigoAntes = codigoDoPrograma();
    QStringList carregadas;
    Administracao::defineDepoisDeTabela([&](DbConnection &, const QString &tabela) -> Status {
        carregadas << tabela;
        if (tabela.compare(u("Cambios"), Qt::CaseInsensitive) == 0) return Error{ErrorBox::FalhaGeral, u("parou")};
        return {};
    });
    const Status r = repoe();
    Administracao::defineDepoisDeTabela({});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().text, u("parou"));
    EXPECT_GT(carregadas.size(), 2) << carregadas.join(u',').toStdString();
    EXPECT_EQ(somas(), antes);
    EXPECT_EQ(comentario(), comentarioAntes);
    EXPECT_EQ(codigoDoPrograma(), codigoAntes);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1_reposta'").arg(cfg.name())), u("0"));
    // The numbering too: the loaded table's next number follows its own rows, as before.
    EXPECT_EQ(valor(u("WITH n AS (INSERT INTO Cambios (Codigo) VALUES ('CHF') RETURNING NumRegisto) "
                      "SELECT (SELECT NumRegisto FROM n) = (SELECT max(NumRegisto) + 1 FROM Cambios WHERE Codigo <> 'CHF')")),
              u("true"));
}

// A working user's session that holds one of the configuration's tables holds neither the restore
// nor, behind it, the other readers of that table: the restore takes the tables in short tries and
// after its wait is refused in the program's words, nothing changed.
TEST_F(ConfiguracaoCopiada, ATableAWorkingUserHoldsRefusesTheRestoreInTimeAndQueuesNoReader)
{
    ASSERT_TRUE(copia().ok());
    mudaDepois();
    {
        DbConnection root = cfg.open();
        TestLogins::daDireitos(root, rui.nome, codigo);
    }
    const QStringList antes = somas();
    constexpr int Espera = 2000;
    Administracao::defineEsperaTabelas(std::chrono::milliseconds(Espera));
    struct Repoe {
        ~Repoe()
        {
            Administracao::defineEsperaTabelas(Administracao::EsperaTabelas);
            Administracao::defineAntesDasTabelas({});
        }
    } repoeDepois;
    const QString eur = valor(u("SELECT NumRegisto FROM Cambios WHERE Codigo = 'EUR'"));
    struct Caso {
        const char *quem;
        QString tabela, segura;
    };
    const Caso casos[] = {
        {"an open read of the currencies", u("Cambios"), u("SELECT count(*) FROM Cambios")},
        {"an open read of the companies", u("Empresas"), u("SELECT count(*) FROM Empresas")},
        {"a currency being saved", u("Cambios"),
         QStringLiteral("SELECT * FROM GravaCambio('%1', %2, 'EUR', 'Euro', 'S', 'u', 'us', 's', 'ss', 2, 2, '2026-01-01')").arg(codigo, eur)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quem);
        std::atomic<bool> chegou{false}, seguro{false}, terminou{false};
        // The user's read begins after the restore counted the sessions the first time.
        Administracao::defineAntesDasTabelas([&] {
            chegou = true;
            (void)TestWait::until([&] { return seguro.load(); }, 30000);
        });
        Status r;
        std::thread reposicao([&] {
            r = repoe();
            terminou = true;
        });
        const bool aTempo = TestWait::until([&] { return chegou.load() || terminou.load(); }, 120000);
        EXPECT_TRUE(aTempo && chegou) << "the restore did not reach its tables";
        DbConnection segura = comoUtilizador(rui.nome, pw);
        TestDb::exec(segura, {u("BEGIN"), c.segura});
        DbConnection leitor = cfg.open();
        TestDb::exec(leitor, {u("SET lock_timeout = '1s'")});
        QElapsedTimer relogio;
        relogio.start();
        seguro = true;
        // Another reader of the table meanwhile is never queued behind the restore's tries.
        int leituras = 0;
        QStringList recusadas;
        while (!terminou && relogio.elapsed() < 4 * Espera) {
            QSqlQuery q = leitor.query();
            if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(c.tabela))) ++leituras;
            else recusadas << q.lastError().nativeErrorCode();
        }
        TestDb::exec(segura, {u("ROLLBACK")});
        reposicao.join();
        const qint64 levou = relogio.elapsed();
        EXPECT_GT(leituras, 0);
        EXPECT_TRUE(recusadas.isEmpty()) << recusadas.join(u' ').toStdString();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text, Administracao::TextoConfiguracaoEmUso) << r.error().detail.toStdString();
        EXPECT_GE(levou, Espera);
        EXPECT_LT(levou, 4 * Espera);
        EXPECT_EQ(somas(), antes);
    }
}

// Another session of the configuration refuses the restore before anything changes.
TEST_F(ConfiguracaoCopiada, ARestoreIsRefusedWhileAnotherSessionUsesTheConfiguration)
{
    ASSERT_TRUE(copia().ok());
    mudaDepois();
    const QStringList antes = somas();
    {
        DbConnection outra = comoUtilizador(rui.nome, pw);
        ASSERT_TRUE(outra.isOpen());
        const Status r = repoe();
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().text.contains(u("está a ser usada"))) << r.error().text.toStdString();
    }
    EXPECT_EQ(somas(), antes);
}

} // namespace

} // namespace FicheiroDatabaseCopiesTest

