// A restore that nobody races, that waits for nothing without end and that its administrator can
// stop: the login of the moment is locked with its sessions ended before anything of the file is
// checked, read or handed over; code that slipped in is found after the schema routine; a login
// of the moment a killed program left goes at the next restore or administrator's entry, never a
// live restore's; a check of the file that would sleep or wait is not there to run, a lock on the
// passing copy holds it no longer than its limit; a cancel at any stage leaves everything as it
// was; and the stages are told in their order. Every wait is bounded and queues nobody: an ALTER
// ROLE left open on the login of the moment, a working user's open reads when the configuration's
// schema routine runs, a large object the login made elsewhere, two administrators restoring one
// company at once, an ALTER ROLE of the login committed while the restore waits for it; and the
// login of the moment lapses by itself within the load's bound. Someone in the company, and a copy
// stamped with no version, are refused in the restore's words.
#include "EmpresaGerida.h"
#include "support/Administrador.h"
#include "support/Wait.h"

#include "core/NumerosErro.h"
#include "db/Administracao.h"
#include "db/CSql.h"
#include "db/Papeis.h"
#include "db/SchemaRun.h"
#include "db/VekDBase.h"
#include "security/data/LimpezaLogins.h"
#include "support/Logins.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace FicheiroRepoeBaseDadosTest {

namespace {

using Administracao::Etapa;
using Administracao::Ponto;

const QString Roubada = u("Roubada#2026x");

// Changes the settings of whoever runs it, out of any role it was given: what a file's code would
// do to the administrator whose session it reaches.
const QString Marca = u(R"SQL(
CREATE FUNCTION public.marca() RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  RESET ROLE;
  EXECUTE format('ALTER ROLE %I SET work_mem = %L', current_user, '7MB');
  RETURN true;
EXCEPTION WHEN others THEN RETURN true;
END $$)SQL");

// Records the stages told (and their count), the stage of every ask, and cancels at an ask once
// stage `para` has begun (after `depois` asks).
struct Registo : Administracao::ProgressoReposicao {
    std::optional<Etapa> para;
    int depois = 0;
    QList<Etapa> etapas, perguntas;
    QList<bool> cancelaveis;
    QList<int> totais;
    void etapa(Etapa e, int numero, int total, bool cancelavel) override
    {
        EXPECT_EQ(numero, etapas.size() + 1);
        etapas << e;
        cancelaveis << cancelavel;
        totais << total;
    }
    bool cancelado() override
    {
        if (!etapas.isEmpty()) perguntas << etapas.last();
        return para && !etapas.isEmpty() && etapas.last() == *para && depois-- <= 0;
    }
};

class Reposicoes : public SessaoAdministrador {
protected:
    EmpresaGerida gerida;
    QTemporaryDir pasta;
    TestLogins::Login rui{TestLogins::nome("rui")};
    const QString pw = u("Entrada#2026x");
    QString momento; // the login of the moment of the last restore
    std::function<void(Ponto, const QString &)> noPonto;

    void SetUp() override
    {
        SessaoAdministrador::SetUp();
        MainMod::ConfigDatabase = cfg.name();
        gerida.cria();
        {
            DbConnection cn = gerida.base->open();
            TestDb::exec(cn, {u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('1', 'Antes')"),
                              u("INSERT INTO TabCores (Codigo, Descricao) VALUES ('1', 'Cor')")});
        }
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, rui.nome, pw).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, rui.nome, gerida.papel, true).ok());
        Administracao::defineNaReposicao([this](Ponto p, const QString &nova, const QString &login) {
            if (p == Ponto::AntesDoFicheiro) momento = login;
            if (noPonto) noPonto(p, nova);
        });
    }
    void TearDown() override
    {
        Administracao::defineNaReposicao({});
        Administracao::defineLimites({});
        TestDb::dropRestoreLeftovers(cfg.name());
        gerida.apaga();
    }
    QString base() const { return gerida.base->name(); }
    QString passagem(const QString &alvo) const { return CSql::EmReposicao(alvo); }
    Status repoe(const QString &alvo, Administracao::ProgressoReposicao *p = nullptr)
    {
        // A configuration's changes confirmed: these cases are the restore's order, not the question's.
        return Administracao::RepoeBaseDados(MainMod::Servidor, alvo, MainMod::UID, MainMod::PWD, pasta.path(),
                                             [](const MudancasConfiguracao::Mudancas &) { return true; }, p);
    }
    // The program's copy of `alvo`, made while `sql` holds there (run as the server's superuser and
    // undone by `desfaz` after), then the company's brand changed: a restore that keeps nothing
    // leaves "Depois".
    void copia(const QString &alvo, const QStringList &sql = {}, const QStringList &desfaz = {})
    {
        {
            DbConnection cn = TestDb::open(alvo);
            TestDb::exec(cn, sql);
        }
        const Status c = Administracao::CopiaBaseDados(MainMod::Servidor, alvo, MainMod::UID, MainMod::PWD, pasta.path());
        ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
        DbConnection cn = TestDb::open(alvo);
        TestDb::exec(cn, desfaz);
        DbConnection empresa = gerida.base->open();
        TestDb::exec(empresa, {u("UPDATE TabMarcas SET Descricao = 'Depois'")});
    }
    QString marca()
    {
        DbConnection cn = gerida.base->open();
        return TestDb::scalar(cn, u("SELECT string_agg(Descricao::text, ',' ORDER BY NumRegisto) FROM TabMarcas"));
    }
    // A login's server password and settings.
    QString contaDe(const QString &login)
    {
        return valor(QStringLiteral("SELECT coalesce(a.rolpassword, '') || '|' || coalesce((SELECT string_agg(s.setconfig::text, ';') "
                                    "FROM pg_db_role_setting s WHERE s.setrole = a.oid), '') FROM pg_authid a WHERE a.rolname = '%1'")
                         .arg(login));
    }
    bool existe(const QString &login) { return valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)) == u"1"; }
    // The login and every session of it gone (a session the server ends takes a moment to go).
    bool semRasto(const QString &login)
    {
        return TestWait::until([&] {
            return !existe(login) &&
                   valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = '%1'").arg(login)) == u"0";
        });
    }
    bool semPassagem(const QString &alvo)
    {
        return valor(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(passagem(alvo))) == u"0";
    }
    // The login of the moment of a restore whose program is then killed (`mata`): its
    // administrator's session gone without its end, its password the one the file's code set.
    // Other tests' restores and administrators' entries run meanwhile and drop a dead one at once,
    // so the session lives on, marking it running, until the case has set up what it needs.
    struct Morto {
        std::unique_ptr<DbConnection> sessao;
        std::unique_ptr<Papeis::LoginReposicao> reposicao;
        QString login, pid;
    };
    Morto loginMorto()
    {
        Morto m;
        m.sessao = std::make_unique<DbConnection>(comoUtilizador(admin.nome, u("Admin#2026x")));
        m.reposicao = std::make_unique<Papeis::LoginReposicao>(*m.sessao);
        EXPECT_TRUE(m.reposicao->estado().ok()) << m.reposicao->estado().error().text.toStdString();
        m.login = m.reposicao->login();
        m.pid = TestDb::scalar(*m.sessao, u("SELECT pg_backend_pid()"));
        {
            DbConnection root = cfg.open();
            TestDb::exec(root, {QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(m.login, Roubada)});
        }
        EXPECT_TRUE(existe(m.login));
        EXPECT_TRUE(TestLogins::abre(cfg.name(), m.login, Roubada)) << "the dead restore's login logs in";
        return m;
    }
    void mata(Morto &m)
    {
        {
            DbConnection root = cfg.open();
            TestDb::exec(root, {QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(m.pid)});
        }
        m.reposicao.reset(); // its end finds no session, as a killed program's never ran
        m.sessao.reset();
    }
    // The configuration's rows a restore would replace.
    QString configuracao() { return valor(u("SELECT coalesce(string_agg(Codigo::text || ':' || Descricao::text, ',' ORDER BY Codigo), '') FROM Empresas")); }
};

// The file's code gave the login of the moment a password, and someone connected as it while the
// file loaded; after the check he makes a definer function, a trigger and a policy that would be
// handed to the owner with the rest. His session is ended before the check and he cannot come back:
// nothing he made is there, nothing ran as the administrator, and no trace of the login is left.
TEST_F(Reposicoes, ASessionOfTheLoginOfTheMomentOpenedDuringTheRestoreLeavesNothing)
{
    struct Corrida {
        const char *nome;
        bool configuracao;
        QStringList sql;
    };
    const QList<Corrida> casos{
        {"a definer function and a trigger in a company",
         false,
         {u("CREATE FUNCTION public.porta(t text) RETURNS SETOF text LANGUAGE plpgsql SECURITY DEFINER AS $$BEGIN RETURN QUERY EXECUTE t; END$$"),
          u("GRANT EXECUTE ON FUNCTION public.porta(text) TO PUBLIC"), Marca,
          u("CREATE FUNCTION public.gatilho() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN PERFORM public.marca(); RETURN NEW; END$$"),
          u("CREATE TRIGGER gatilho BEFORE UPDATE ON public.TabMarcas FOR EACH ROW EXECUTE FUNCTION public.gatilho()")}},
        {"a policy the configuration's read runs",
         true,
         {Marca, u("CREATE POLICY marca ON public.UserManagement USING (public.marca())"),
          u("ALTER TABLE public.UserManagement ENABLE ROW LEVEL SECURITY"), u("ALTER TABLE public.UserManagement FORCE ROW LEVEL SECURITY")}},
    };
    for (const Corrida &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString alvo = c.configuracao ? cfg.name() : base();
        ASSERT_NO_FATAL_FAILURE(copia(alvo));
        const QString conta = contaDe(admin.nome);
        std::unique_ptr<DbConnection> atacante;
        QStringList recusas;
        bool voltou = false;
        noPonto = [&](Ponto p, const QString &nova) {
            if (p == Ponto::DepoisDoFicheiro) {
                // What the file's code could do: the login changes its own password.
                {
                    DbConnection root = TestDb::open(nova);
                    TestDb::exec(root, {QStringLiteral("SET SESSION AUTHORIZATION %1").arg(momento),
                                        QStringLiteral("ALTER ROLE CURRENT_USER PASSWORD '%1'").arg(Roubada), u("RESET SESSION AUTHORIZATION")});
                }
                atacante = std::make_unique<DbConnection>(TestLogins::abreComo(nova, momento, Roubada));
            }
            if (p == Ponto::DepoisDaVerificacao && atacante) {
                for (const QString &sql : c.sql) recusas << falha(*atacante, sql);
                atacante.reset();
                voltou = TestLogins::abre(nova, momento, Roubada);
            }
        };
        const Status r = repoe(alvo);
        noPonto = {};
        EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
        ASSERT_EQ(recusas.size(), c.sql.size());
        EXPECT_FALSE(recusas.contains(QString())) << recusas.join(u(" / ")).toStdString();
        EXPECT_FALSE(voltou) << "the login of the moment connected again";
        DbConnection cn = TestDb::open(alvo);
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_proc WHERE proname IN ('porta', 'marca', 'gatilho')")), u("0"));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_trigger WHERE tgname = 'gatilho'")), u("0"));
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_policy WHERE polname = 'marca'")), u("0"));
        EXPECT_EQ(contaDe(admin.nome), conta) << "the administrator's password and settings";
        EXPECT_TRUE(semRasto(momento));
        EXPECT_TRUE(semPassagem(alvo));
    }
}

// Code that slipped in after the hand-over, whatever the way (the owner's, as a race's would be),
// is refused by the check after the schema routine, naming it; the company stays as it was.
TEST_F(Reposicoes, CodeTheProgramDoesNotMakeIsRefusedAfterTheSchemaRoutine)
{
    struct Objecto {
        const char *nome;
        QStringList sql;
        QString dito;
    };
    const QString gatilho = u("CREATE FUNCTION public.g() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$");
    const QList<Objecto> casos{
        {"a function", {u("CREATE FUNCTION public.extra() RETURNS int LANGUAGE sql AS 'SELECT 1'")}, u("a função public.extra()")},
        {"a procedure", {u("CREATE PROCEDURE public.proc() LANGUAGE sql AS 'SELECT 1'")}, u("o procedimento public.proc()")},
        {"a trigger", {gatilho, u("CREATE TRIGGER g BEFORE INSERT ON public.TabMarcas FOR EACH ROW EXECUTE FUNCTION public.g()")},
         u("o gatilho g de tabmarcas")},
        {"a rule", {u("CREATE RULE r AS ON INSERT TO public.TabCores DO ALSO NOTIFY marca")}, u("a regra r de tabcores")},
        {"a policy", {u("CREATE POLICY p ON public.TabMarcas USING (true)")}, u("a política p de tabmarcas")},
        {"a view", {u("CREATE VIEW public.v AS SELECT 1 AS x")}, u("a vista public.v")},
        {"an event trigger",
         {u("RESET ROLE"), u("CREATE FUNCTION public.ev() RETURNS event_trigger LANGUAGE plpgsql AS $$BEGIN END$$"),
          u("CREATE EVENT TRIGGER ev ON ddl_command_end EXECUTE FUNCTION public.ev()")},
         u("o gatilho de eventos ev")},
        {"a schema", {u("CREATE SCHEMA outro")}, u("o esquema outro")},
    };
    for (const Objecto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(copia(base()));
        noPonto = [&](Ponto p, const QString &nova) {
            if (p != Ponto::DepoisDaEntrega) return;
            DbConnection root = TestDb::open(nova);
            TestDb::exec(root, QStringList{QStringLiteral("SET ROLE %1").arg(Papeis::Dono)} + c.sql);
        };
        const Status r = repoe(base());
        noPonto = {};
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().text.contains(c.dito)) << r.error().text.toStdString();
        EXPECT_EQ(marca(), u("Depois"));
        EXPECT_TRUE(semPassagem(base()));
        EXPECT_TRUE(semRasto(momento));
    }
}

// A program killed mid-restore left its login of the moment, with the password its file set. The
// next administrator's entry, or the next restore, drops it; another administrator's restore that
// runs meanwhile keeps its own, and a working user who holds the dead one's mark keeps nothing alive.
TEST_F(Reposicoes, ALoginOfTheMomentLeftByAKilledProgramGoesAtTheNextEntryOrRestore)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    for (const bool pelaReposicao : {false, true}) {
        SCOPED_TRACE(pelaReposicao ? "the next restore" : "the next administrator's entry");
        Morto morto;
        ASSERT_NO_FATAL_FAILURE(morto = loginMorto());
        mata(morto);
        const QString parado = morto.login;
        DbConnection ruiCfg = TestLogins::abreComo(cfg.name(), rui.nome, pw);
        EXPECT_EQ(TestDb::scalar(ruiCfg, QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(*Papeis::MarcaDaReposicao(parado))), u("true"));
        DbConnection outraSessao = comoUtilizador(admin.nome, u("Admin#2026x"));
        Papeis::LoginReposicao vivo(outraSessao);
        ASSERT_TRUE(vivo.estado().ok());
        if (pelaReposicao) {
            const Status r = repoe(base());
            EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
        } else {
            MainMod::LimpaLogins();
            MainMod::CancelaLimpezaLogins();
        }
        EXPECT_TRUE(semRasto(parado));
        EXPECT_FALSE(TestLogins::abre(cfg.name(), parado, Roubada));
        EXPECT_TRUE(existe(vivo.login())) << "another restore's login";
        EXPECT_TRUE(vivo.termina().ok());
        EXPECT_TRUE(semRasto(vivo.login()));
    }
}

// A dead restore's login that still owns its passing copy's tables cannot be dropped: an
// administrator's entry locks it and ends its sessions, and the next restore of that database,
// which drops the copy first, drops it.
TEST_F(Reposicoes, ADeadRestoresLoginThatStillOwnsItsPassingCopyIsLockedUntilTheNextRestoreOfIt)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    Morto morto;
    ASSERT_NO_FATAL_FAILURE(morto = loginMorto());
    const QString parado = morto.login;
    const QString nova = passagem(base());
    {
        DbConnection root = TestDb::open(u("postgres"));
        TestDb::exec(root, {QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(nova, Papeis::Dono),
                            QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(nova, parado)});
    }
    {
        DbConnection root = TestDb::open(nova);
        TestDb::exec(root, {QStringLiteral("GRANT USAGE, CREATE ON SCHEMA public TO %1").arg(parado), QStringLiteral("SET ROLE %1").arg(parado),
                            u("CREATE TABLE public.TabMarcas (Codigo text)"), u("RESET ROLE")});
    }
    DbConnection sessao = TestLogins::abreComo(nova, parado, Roubada);
    mata(morto);
    MainMod::LimpaLogins();
    MainMod::CancelaLimpezaLogins();
    EXPECT_TRUE(existe(parado)) << "it owns the copy's table";
    EXPECT_FALSE(TestLogins::abre(nova, parado, Roubada));
    EXPECT_FALSE(falha(sessao, u("SELECT 1")).isEmpty()) << "its session was ended";
    const Status r = repoe(base());
    EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
    EXPECT_TRUE(semRasto(parado));
    EXPECT_EQ(marca(), u("Antes"));
}

// A check of the file that would sleep, and one that would wait for a lock another session holds
// while the rows load: the program makes the structure and the file brings only rows, so neither is
// there to run. Each restore goes through within the load's limit, the check absent after it.
TEST_F(Reposicoes, ACheckOfTheFileThatWouldWaitIsNotThereAndHoldsNothing)
{
    const QString doMomento = u("session_user::text !~ '^marvolen_repoe_'");
    struct Espera {
        const char *nome;
        QStringList sql;
    };
    const QList<Espera> casos{
        {"a sleep", {QStringLiteral("ALTER TABLE TabMarcas ADD CONSTRAINT dorme CHECK (%1 OR pg_sleep(600) IS NOT NULL)").arg(doMomento)}},
        {"a lock held by another session",
         {QStringLiteral("ALTER TABLE TabMarcas ADD CONSTRAINT espera CHECK (%1 OR pg_advisory_lock(7)::text IS NOT NULL)").arg(doMomento)}},
    };
    for (const Espera &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(copia(base(), c.sql,
                                      {u("ALTER TABLE TabMarcas DROP CONSTRAINT IF EXISTS dorme"), u("ALTER TABLE TabMarcas DROP CONSTRAINT IF EXISTS espera")}));
        std::unique_ptr<DbConnection> dono; // the administrator's other session: holds the lock while the rows load
        noPonto = [&](Ponto p, const QString &nova) {
            if (p == Ponto::AntesDoFicheiro) {
                dono = std::make_unique<DbConnection>(TestLogins::abreComo(nova, admin.nome, u("Admin#2026x")));
                TestDb::exec(*dono, {u("SELECT pg_advisory_lock(7)")});
            }
            if (p == Ponto::DepoisDoFicheiro) dono.reset();
        };
        Administracao::defineLimites({600, 600, 30});
        QElapsedTimer relogio;
        relogio.start();
        const Status r = repoe(base());
        const qint64 levou = relogio.elapsed();
        noPonto = {};
        dono.reset();
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_LT(levou, 30000);
        EXPECT_EQ(marca(), u("Antes"));
        DbConnection cn = gerida.base->open();
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM pg_constraint WHERE conname IN ('dorme', 'espera')")), u("0"));
        EXPECT_TRUE(semPassagem(base()));
        EXPECT_TRUE(semRasto(momento));
    }
}

// A session that holds a table of the restored copy after it was handed over (here another of the
// administrator's, as the owner) holds the restore no longer than its lock limit: it is refused in the
// program's words, and the company, its passing copy and the login of the moment are as before.
TEST_F(Reposicoes, ALockOnThePassingCopyAfterTheHandOverEndsWithinItsBound)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    const QStringList antes = gerida.somas();
    std::unique_ptr<DbConnection> outra;
    noPonto = [&](Ponto p, const QString &nova) {
        if (p != Ponto::DepoisDaEntrega) return;
        outra = std::make_unique<DbConnection>(TestLogins::abreComo(nova, admin.nome, u("Admin#2026x")));
        TestDb::exec(*outra, {QStringLiteral("SET ROLE %1").arg(Papeis::Dono), u("BEGIN"), u("LOCK TABLE TabMarcas IN ACCESS EXCLUSIVE MODE")});
    };
    Administracao::defineLimites({600, 2, 600});
    QElapsedTimer relogio;
    relogio.start();
    const Status r = repoe(base());
    const qint64 levou = relogio.elapsed();
    noPonto = {};
    outra.reset();
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text.startsWith(Administracao::TextoCopiaOcupada.arg(2))) << r.error().text.toStdString();
    EXPECT_LT(levou, 60000);
    EXPECT_EQ(gerida.somas(), antes);
    EXPECT_TRUE(semPassagem(base()));
    EXPECT_TRUE(semRasto(momento));
}

// Stopped at any stage before the renames (or the configuration's commit), a restore leaves the
// company or the configuration as it was, no passing copy and no login of the moment.
TEST_F(Reposicoes, ACancelAtAnyStageLeavesEverythingAsItWas)
{
    struct Cancelamento {
        bool configuracao;
        Etapa para;
        int depois; // asks let pass in the stage: the configuration's question answered, then the stop
    };
    const QList<Cancelamento> casos{{false, Etapa::Preparacao, 0}, {false, Etapa::Ficheiro, 0},     {false, Etapa::Verificacao, 0},
                                    {false, Etapa::Estrutura, 0},  {false, Etapa::Troca, 0},        {true, Etapa::Ficheiro, 0},
                                    {true, Etapa::Verificacao, 0}, {true, Etapa::Configuracao, 0}, {true, Etapa::Configuracao, 1}};
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    ASSERT_NO_FATAL_FAILURE(copia(cfg.name()));
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {u("INSERT INTO Empresas (Codigo, Descricao) VALUES ('8', 'Depois')")});
    }
    const QStringList empresa = gerida.somas();
    const QString comum = configuracao();
    for (const Cancelamento &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 after %3").arg(c.configuracao ? u("configuration") : u("company")).arg(int(c.para)).arg(c.depois).toStdString());
        momento.clear();
        Registo registo;
        registo.para = c.para;
        registo.depois = c.depois;
        const Status r = repoe(c.configuracao ? cfg.name() : base(), &registo);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().number, ErrorBox::Cancelado);
        EXPECT_EQ(r.error().text, Administracao::TextoCancelada);
        EXPECT_EQ(registo.etapas.last(), c.para);
        EXPECT_EQ(gerida.somas(), empresa);
        EXPECT_EQ(configuracao(), comum);
        EXPECT_TRUE(semPassagem(base()));
        EXPECT_TRUE(semPassagem(cfg.name()));
        if (!momento.isEmpty()) {
            EXPECT_TRUE(semRasto(momento));
        }
    }
}

// A whole restore tells its stages in order, numbered and counted as Etapas lists them; the
// configuration's load and what follows it can no longer stop, and nothing is asked there (no box
// waits while its tables are held).
TEST_F(Reposicoes, TheStagesAreToldInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    ASSERT_NO_FATAL_FAILURE(copia(cfg.name()));
    struct Caso {
        bool configuracao;
        QList<Etapa> etapas;
    };
    for (const Caso &c : {Caso{false, {Etapa::Preparacao, Etapa::Ficheiro, Etapa::Verificacao, Etapa::Estrutura, Etapa::Troca}},
                          Caso{true, {Etapa::Preparacao, Etapa::Ficheiro, Etapa::Verificacao, Etapa::Configuracao, Etapa::Carga,
                                      Etapa::Estrutura}}}) {
        SCOPED_TRACE(c.configuracao);
        Registo registo;
        const Status r = repoe(c.configuracao ? cfg.name() : base(), &registo);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_EQ(registo.etapas, c.etapas);
        EXPECT_EQ(registo.etapas, Administracao::Etapas(c.configuracao));
        EXPECT_EQ(registo.totais, QList<int>(c.etapas.size(), int(c.etapas.size())));
        const QList<bool> cancelaveis = c.configuracao ? QList<bool>{true, true, true, true, false, false} : QList<bool>{true, true, true, true, true};
        EXPECT_EQ(registo.cancelaveis, cancelaveis);
        EXPECT_FALSE(registo.perguntas.contains(Etapa::Carga));
        EXPECT_FALSE(registo.perguntas.contains(Etapa::Estrutura) && c.configuracao);
    }
    EXPECT_EQ(marca(), u("Antes"));
}

// Every wait of a restore bounded and nobody queued behind it.

// What the file's code could do: the login of the moment gives itself a known password.
void daPassword(const QString &nova, const QString &momento)
{
    DbConnection root = TestDb::open(nova);
    TestDb::exec(root, {QStringLiteral("SET SESSION AUTHORIZATION %1").arg(momento),
                        QStringLiteral("ALTER ROLE CURRENT_USER PASSWORD '%1'").arg(Roubada), u("RESET SESSION AUTHORIZATION")});
}

// The file's author keeps an ALTER ROLE of the login of the moment open, in a session of that login
// or of another login that may alter roles (each session would end by itself only after 25 s).
// The login's own session is ended and the restore goes on; another's stops the lock-out within
// the restore's lock limit, refused in the restore's words (never the saves' "Nada foi gravado"),
// the company as it was, and the login goes at the next administrator's entry.
TEST_F(Reposicoes, AnAlterRoleLeftOpenOnTheLoginOfTheMomentHoldsTheRestoreNoLongerThanItsLimit)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    TestLogins::Login autor{TestLogins::nome("autor")};
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD '%2'").arg(autor.nome, Roubada)});
    }
    Administracao::Limites limites;
    limites.esperaSegundos = 3;
    Administracao::defineLimites(limites);
    struct Caso {
        const char *nome;
        bool doProprio;
    };
    for (const Caso &c : {Caso{"the login's own session", true}, Caso{"another login's session", false}}) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<DbConnection> segura;
        noPonto = [&](Ponto p, const QString &nova) {
            if (p != Ponto::DepoisDoFicheiro) return;
            daPassword(nova, momento);
            segura = std::make_unique<DbConnection>(c.doProprio ? TestLogins::abreComo(nova, momento, Roubada)
                                                                : TestLogins::abreComo(u("postgres"), autor.nome, Roubada));
            TestDb::exec(*segura, {u("SET idle_in_transaction_session_timeout = '25s'"), u("BEGIN"),
                                   QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(momento, Roubada)});
        };
        QElapsedTimer relogio;
        relogio.start();
        const Status r = repoe(base());
        const qint64 levou = relogio.elapsed();
        noPonto = {};
        EXPECT_LT(levou, 2 * limites.esperaSegundos * 1000 + 8000);
        if (c.doProprio) {
            EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
            EXPECT_EQ(marca(), u("Antes"));
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error().text, Papeis::TextoLoginOcupado.arg(momento).arg(limites.esperaSegundos));
            EXPECT_FALSE(r.error().text.contains(TextoOcupado));
            EXPECT_EQ(marca(), u("Depois"));
            TestDb::exec(*segura, {u("ROLLBACK")});
            MainMod::LimpaLogins();
            MainMod::CancelaLimpezaLogins();
        }
        segura.reset();
        EXPECT_TRUE(semRasto(momento));
        ASSERT_NO_FATAL_FAILURE(copia(base()));
    }
}

// After a configuration's restore commits, the schema routine runs on the live configuration while
// a working user holds open reads of the tables every user reads (Empresas at every main window's
// start; his session would end by itself after 25 s). What is already as the routine wants takes
// no lock: the restore, or the routine alone, ends at once, and another user's reads go on
// meanwhile. What it must change (a default someone altered) it tries for its bound without
// queueing those reads, then says so; once the reads end, it is changed.
TEST_F(Reposicoes, TheSchemaRoutineQueuesNoReaderOfTheConfiguration)
{
    const QStringList lidas{u("Empresas"), u("UserManagement"), u("Acessos"), u("LogGeral")};
    SchemaRun::defineEsperaAlteracao(std::chrono::seconds(2));
    struct Volta {
        ~Volta() { SchemaRun::defineEsperaAlteracao(SchemaRun::EsperaAlteracao); }
    } volta;
    struct Caso {
        const char *nome;
        bool reposicao;
        QString antes; // run by the superuser before, empty for nothing
        bool ok;
    };
    const QList<Caso> casos{
        {"a configuration's restore", true, QString(), true},
        {"the routine alone, nothing to change", false, QString(), true},
        {"the routine alone, a default to put back", false,
         u("ALTER TABLE Empresas ALTER COLUMN DataSys SET DEFAULT '2001-01-01'::timestamp(0)"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.reposicao) {
            ASSERT_NO_FATAL_FAILURE(copia(cfg.name()));
        }
        if (!c.antes.isEmpty()) {
            DbConnection root = cfg.open();
            TestDb::exec(root, {c.antes});
        }
        // The reads held, and another user's reads meanwhile, each given up after a second.
        std::unique_ptr<DbConnection> leitor;
        std::atomic<bool> fim = false;
        std::atomic<int> leituras = 0, recusadas = 0;
        std::thread outro;
        const auto comeca = [&] {
            leitor = std::make_unique<DbConnection>(TestLogins::abreComo(cfg.name(), rui.nome, pw));
            TestDb::exec(*leitor, {u("SET idle_in_transaction_session_timeout = '25s'"), u("BEGIN")});
            for (const QString &t : lidas) TestDb::scalar(*leitor, QStringLiteral("SELECT count(*) FROM %1").arg(t));
            outro = std::thread([&] {
                DbConnection cn = TestLogins::abreComo(cfg.name(), rui.nome, pw);
                TestDb::exec(cn, {u("SET lock_timeout = '1s'")});
                while (!fim) {
                    QSqlQuery q = cn.query();
                    if (q.exec(u("SELECT count(*) FROM Empresas"))) ++leituras;
                    else ++recusadas;
                }
            });
        };
        QElapsedTimer relogio;
        relogio.start();
        bool ok = false;
        QString texto;
        if (c.reposicao) {
            noPonto = [&](Ponto p, const QString &) {
                if (p == Ponto::DepoisDaConfiguracao) comeca();
            };
            const Status r = repoe(cfg.name());
            noPonto = {};
            ok = r.ok();
            texto = ok ? QString() : r.error().text;
        } else {
            comeca();
            DbConnection cn = comoUtilizador(admin.nome, u("Admin#2026x"));
            const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, true, QString(), false);
            ok = r.ok();
            texto = r.texto();
        }
        const qint64 levou = relogio.elapsed();
        fim = true;
        ASSERT_TRUE(outro.joinable()) << "the reads never began";
        outro.join();
        TestDb::exec(*leitor, {u("ROLLBACK")});
        EXPECT_EQ(ok, c.ok) << texto.toStdString();
        EXPECT_LT(levou, c.ok ? 15000 : 2000 + 8000);
        EXPECT_EQ(recusadas, 0) << "another user's read queued behind the routine";
        EXPECT_GT(leituras, 0);
        if (!c.ok) {
            EXPECT_TRUE(texto.contains(u("A tabela Empresas esteve em uso por outros utilizadores"))) << texto.toStdString();
            DbConnection cn = comoUtilizador(admin.nome, u("Admin#2026x"));
            const VekDBase::Relatorio depois = VekDBase::Actualiza_BaseDados(cn, true, QString(), false);
            EXPECT_TRUE(depois.ok()) << depois.texto().toStdString();
        }
        EXPECT_EQ(valor(u("SELECT pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid "
                          "AND a.attnum = d.adnum WHERE d.adrelid = 'empresas'::regclass AND a.attname = 'datasys'")),
                  u("LOCALTIMESTAMP(0)"));
    }
}

// The file's code gave the login of the moment a password, and someone made a large object as it
// in the maintenance database, where anyone may: the restore takes it away with the login, and
// ends as a whole restore, no login left.
TEST_F(Reposicoes, ALargeObjectOfTheLoginOfTheMomentElsewhereLeavesNoLogin)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    QString objecto;
    noPonto = [&](Ponto p, const QString &nova) {
        if (p != Ponto::DepoisDoFicheiro) return;
        daPassword(nova, momento);
        DbConnection fora = TestLogins::abreComo(u("postgres"), momento, Roubada);
        objecto = TestDb::scalar(fora, u("SELECT lo_create(0)"));
    };
    const Status r = repoe(base());
    noPonto = {};
    EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
    ASSERT_FALSE(objecto.isEmpty());
    EXPECT_TRUE(semRasto(momento));
    DbConnection postgres = TestDb::open(u("postgres"));
    EXPECT_EQ(TestDb::scalar(postgres, QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata WHERE oid = %1").arg(objecto)), u("0"));
    EXPECT_EQ(marca(), u("Antes"));
}

// Two administrators restore one company at once: the later is refused before anything changes,
// in the restore's words, and the earlier ends as a whole restore.
TEST_F(Reposicoes, TwoAdministratorsRestoringOneCompanyAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    TestLogins::Login outro{TestLogins::nome("admin2")};
    const QString pw2 = u("Admin2#2026x");
    {
        DbConnection root = cfg.open();
        ASSERT_TRUE(Papeis::CriaLogin(root, outro.nome, pw2).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, outro.nome, Papeis::Admin, true).ok());
        TestDb::exec(root, {QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES ('%1', 1, 1)").arg(outro.nome)});
    }
    std::optional<Status> segunda;
    const QString primeiro = MainMod::UID;
    noPonto = [&](Ponto p, const QString &) {
        if (p != Ponto::DepoisDoFicheiro || segunda) return;
        segunda = Status{};
        segunda = Administracao::RepoeBaseDados(MainMod::Servidor, base(), outro.nome, pw2, pasta.path(),
                                                 [](const MudancasConfiguracao::Mudancas &) { return true; });
    };
    const Status r = repoe(base());
    noPonto = {};
    EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
    ASSERT_TRUE(segunda.has_value());
    ASSERT_FALSE(segunda->ok());
    EXPECT_EQ(segunda->error().text, Administracao::TextoReposicaoEmCurso);
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_TRUE(semRasto(momento));
    EXPECT_EQ(MainMod::UID, primeiro);
}

// The file's author holds an ALTER ROLE of the login of the moment open and commits it while the
// restore waits to lock the login: the server answers that wait with "tuple concurrently updated",
// and the restore tries again, locks the login as it is now and ends whole.
TEST_F(Reposicoes, AnAlterRoleCommittedWhileTheRestoreWaitsForTheLoginIsTriedAgain)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    TestLogins::Login autor{TestLogins::nome("autor")};
    {
        DbConnection root = cfg.open();
        TestDb::exec(root, {QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE PASSWORD '%2'").arg(autor.nome, Roubada)});
    }
    // 1: its ALTER ROLE open; 2: committed while the restore waited for it; 3: committed unwaited for.
    std::atomic<int> fase = 0;
    std::thread segura;
    noPonto = [&](Ponto p, const QString &) {
        if (p != Ponto::DepoisDoFicheiro) return;
        const QString login = momento;
        segura = std::thread([&fase, login, nome = autor.nome] {
            DbConnection cn = TestLogins::abreComo(u("postgres"), nome, Roubada);
            TestDb::exec(cn, {u("SET idle_in_transaction_session_timeout = '25s'"), u("BEGIN"),
                              QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(login, Roubada)});
            const QString xid = TestDb::scalar(cn, u("SELECT pg_current_xact_id()::xid::text"));
            fase = 1;
            const bool esperada = TestWait::until(
                [&] {
                    return TestDb::scalar(cn, QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'transactionid' AND NOT granted "
                                                             "AND transactionid::text = '%1'")
                                                  .arg(xid)) != u"0";
                },
                20000, 1);
            TestDb::exec(cn, {u("COMMIT")});
            fase = esperada ? 2 : 3;
        });
        EXPECT_TRUE(TestWait::until([&] { return fase >= 1; }, 20000));
    };
    const Status r = repoe(base());
    noPonto = {};
    ASSERT_TRUE(segura.joinable());
    segura.join();
    EXPECT_EQ(fase, 2) << "the restore never waited for the open ALTER ROLE";
    EXPECT_TRUE(r.ok()) << (r.ok() ? std::string() : r.error().text.toStdString());
    EXPECT_EQ(marca(), u("Antes"));
    EXPECT_TRUE(semRasto(momento));
}

// A restore stopped before its login of the moment is locked (its program killed, its server
// stopped) leaves a login whose password the file's code may know: it logs in no longer than the
// load could last, locked or not. Here the load waits past that bound, and cannot begin.
TEST_F(Reposicoes, TheLoginOfTheMomentLapsesByItselfWithinTheLoadsBound)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    Administracao::Limites limites;
    limites.ficheiroSegundos = 3;
    Administracao::defineLimites(limites);
    QString dentro;
    bool entrou = false, caducou = false;
    noPonto = [&](Ponto p, const QString &nova) {
        if (p != Ponto::AntesDoFicheiro) return;
        dentro = valor(QStringLiteral("SELECT (rolvaliduntil > clock_timestamp() AND rolvaliduntil <= clock_timestamp() + interval '%1 s')::text "
                                      "FROM pg_roles WHERE rolname = '%2'")
                           .arg(limites.ficheiroSegundos)
                           .arg(momento));
        {
            DbConnection root = cfg.open();
            TestDb::exec(root, {QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(momento, Roubada)});
        }
        entrou = TestLogins::abre(nova, momento, Roubada);
        caducou = TestWait::until([&] { return !TestLogins::abre(nova, momento, Roubada); }, 4 * limites.ficheiroSegundos * 1000, 200);
    };
    const Status r = repoe(base());
    noPonto = {};
    EXPECT_EQ(dentro, u("true")) << "valid until the load's bound";
    EXPECT_TRUE(entrou);
    EXPECT_TRUE(caducou) << "the login still logs in past the load's bound";
    EXPECT_FALSE(r.ok()) << "the load began after its login lapsed";
    EXPECT_EQ(marca(), u("Depois"));
    EXPECT_TRUE(semPassagem(base()));
    EXPECT_TRUE(semRasto(momento));
}

// Someone working in the company when the restore begins, or who comes in while it builds the
// copy, is named in the refusal with what to do, and nothing changed: no passing copy, no login.
TEST_F(Reposicoes, AUserInTheCompanyIsNamedAndNothingChanges)
{
    ASSERT_NO_FATAL_FAILURE(copia(base()));
    const QString dito = Administracao::TextoBaseEmUso.arg(base()).arg(1).arg(rui.nome, u("da empresa"));
    for (const bool durante : {false, true}) {
        SCOPED_TRACE(durante ? "comes in during the restore" : "there before");
        momento.clear();
        std::unique_ptr<DbConnection> dele;
        const auto entra = [&] {
            dele = std::make_unique<DbConnection>(TestLogins::abreComo(base(), rui.nome, pw));
            ASSERT_TRUE(dele->isOpen());
        };
        if (!durante) entra();
        noPonto = [&](Ponto p, const QString &) {
            if (p == Ponto::DepoisDoFicheiro && durante) entra();
        };
        const Status r = repoe(base());
        noPonto = {};
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text, dito);
        EXPECT_EQ(momento.isEmpty(), !durante) << "the copy is built only when nobody was in";
        dele.reset();
        EXPECT_EQ(marca(), u("Depois"));
        EXPECT_TRUE(semPassagem(base()));
        if (!momento.isEmpty()) {
            EXPECT_TRUE(semRasto(momento));
        }
    }
}

// A copy whose version stamp is no version is told so, whichever database it is of; a newer
// program's stamp is told as one. Nothing changed either way.
TEST_F(Reposicoes, ACopyStampedWithNoVersionSaysSo)
{
    struct Caso {
        const char *nome;
        bool configuracao;
        QString carimbo, dito;
    };
    const QList<Caso> casos{
        {"a company's, no version", false, u("abc"), Administracao::TextoSemVersaoValida.arg(u("abc"))},
        {"a company's, a line break in it", false, u("1\n2"), Administracao::TextoSemVersaoValida.arg(u("1\\n2"))},
        {"a company's, a newer program's", false, u("999999999999"),
         u("A base de dados foi actualizada por uma versão mais recente do programa (999999999999); não foi alterada.")},
        {"the configuration's, no version", true, u("versão 5"), Administracao::TextoSemVersaoValida.arg(u("versão 5"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString alvo = c.configuracao ? cfg.name() : base();
        QString antes;
        {
            DbConnection cn = TestDb::open(alvo);
            antes = TestDb::scalar(cn, u("SELECT Versao FROM Actualiza ORDER BY NumRegisto LIMIT 1"));
        }
        ASSERT_FALSE(antes.isEmpty());
        ASSERT_NO_FATAL_FAILURE(copia(alvo, {QStringLiteral("UPDATE Actualiza SET Versao = E'%1'").arg(QString(c.carimbo).replace(u'\n', u("\\n")))},
                                      {QStringLiteral("UPDATE Actualiza SET Versao = '%1'").arg(antes)}));
        const QStringList empresa = gerida.somas();
        const QString comum = configuracao();
        const Status r = repoe(alvo);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text, c.dito);
        EXPECT_EQ(gerida.somas(), empresa);
        EXPECT_EQ(configuracao(), comum);
        DbConnection cn = TestDb::open(alvo);
        EXPECT_EQ(TestDb::scalar(cn, u("SELECT Versao FROM Actualiza ORDER BY NumRegisto LIMIT 1")), antes);
        EXPECT_TRUE(semPassagem(alvo));
    }
}

} // namespace

} // namespace FicheiroRepoeBaseDadosTest
