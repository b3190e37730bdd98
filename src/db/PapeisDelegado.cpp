// The server's superuser touches no object an administrator may own: its sessions resolve names in
// the catalogue only, and everything else runs as a login of the moment.
#include "db/Papeis.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Libpq.h"
#include "db/LocksTabelas.h"
#include "db/Log.h"
#include "db/Openers.h"
#include "db/Reserva.h"
#include "db/SchemaRun.h"

#include <QRandomGenerator>
#include <functional>
#include <QSqlQuery>
#include <QVariant>

namespace Papeis {

namespace {

QString aleatorio(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex());
}

// The logins of earlier runs that no session uses any more (a run that crashed left its own);
// one made in the last hour may be another run's that has not connected yet.
Status largaAntigos(DbConnection &su, const QString &prefixo, const std::function<Status(const QString &)> &larga)
{
    const Result<QStringList> antigos = Execucao::lista<QString>(
        su,
        SqlStatement{QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_roles r WHERE r.rolname LIKE ? "
                                    "AND (r.rolvaliduntil IS NULL OR r.rolvaliduntil < pg_catalog.now() + interval '23 hours') "
                                    "AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a "
                                    "WHERE a.usename = r.rolname)"),
                     {QString(prefixo).replace(u'_', QStringLiteral("\\_")) + u'%'}},
        {}, [](const Linha &l) { return l.texto(QStringLiteral("rolname")); });
    if (!antigos) return antigos.error();
    for (const QString &l : *antigos)
        if (Status s = larga(l); !s) qCWarning(lcDb) << "earlier run's login not dropped:" << l << s.error().text;
    return {};
}

} // namespace

Status SoCatalogo(DbConnection &cn) { return Execucao::executa(cn, QStringLiteral("SET search_path = pg_catalog, pg_temp")); }

Result<Resposta> SuperutilizadorSoCatalogo(DbConnection &cn)
{
    if (Status s = SoCatalogo(cn); !s) return s.error();
    return Superutilizador(cn);
}

Status EsquemaLogins(DbConnection &suConfig)
{
    if (Status s = SoCatalogo(suConfig); !s) return s;
    SchemaRun run(suConfig);
    FuncoesLogins(run);
    if (!run.ok()) return run.failures().first().error;
    return {};
}

Status Delegado::prepara(const QString &baseDados, bool configuracao)
{
    const QString nome = baseDados.trimmed().toLower();
    if (!nomeSqlValido(nome)) return Execucao::falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(baseDados));
    if (Status s = SoCatalogo(m_su); !s) return s;
    if (Status s = Garante(m_su, configuracao ? QString() : nome); !s) return s;
    const Result<std::optional<QString>> dono =
        Execucao::primeiroValor(m_su, QStringLiteral("SELECT pg_catalog.pg_get_userbyid(datdba) FROM pg_catalog.pg_database WHERE datname = ?"),
                                {nome});
    if (!dono) return dono.error();
    if (!dono->has_value()) return {};
    if (**dono != Dono)
        if (Status s = Execucao::executa(m_su, QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(nome, Dono)); !s) return s;
    // The superuser's own session on that database, as `m_su` was opened (the context is this login's now).
    DbConnection base;
    const QSqlDatabase d = m_su.db();
    if (Status s = Sql.CreateDBConnection(base, m_servidorSu, nome, d.userName(), d.password(), MainMod::TimeoutConexao,
                                          m_sistema ? Autenticacao::Sistema : Autenticacao::Senha);
        !s)
        return s;
    Reserva::esquece(base.name());
    return SemObjectosGrandes(base);
}

Status SemObjectosGrandes(DbConnection &suBase)
{
    if (Status s = SoCatalogo(suBase); !s) return s;
    // A blocked company's sessions start read-only.
    if (Status s = Execucao::executa(suBase, QStringLiteral("SET default_transaction_read_only = off")); !s) return s;
    // Granted to everyone by the server, and only its superuser may take them back, one database
    // at a time. The client library's own calls go through these functions and their grant too.
    return Execucao::executa(suBase, QStringLiteral("REVOKE EXECUTE ON FUNCTION pg_catalog.lo_create(pg_catalog.oid), "
                                                    "pg_catalog.lo_creat(pg_catalog.int4), "
                                                    "pg_catalog.lo_from_bytea(pg_catalog.oid, pg_catalog.bytea), "
                                                    "pg_catalog.lo_import(pg_catalog.text), "
                                                    "pg_catalog.lo_import(pg_catalog.text, pg_catalog.oid) FROM PUBLIC"));
}

Delegado::Delegado(DbConnection &su, const QString &servidor)
    : m_su(su), m_servidorSu(servidor), m_servidor(MainMod::Servidor), m_uid(MainMod::UID), m_pwd(MainMod::PWD), m_sistema(MainMod::AutenticacaoWindows)
{
    if (Status s = SoCatalogo(su); !s) { m_estado = s; return; }
    if (Status s = Garante(su); !s) { m_estado = s; return; }
    if (Status s = largaAntigos(su, PrefixoDelegado, [&su](const QString &l) {
            return Execucao::executa(su, QStringLiteral("DROP ROLE IF EXISTS %1").arg(l));
        });
        !s) {
        m_estado = s;
        return;
    }
    const QString login = PrefixoDelegado + aleatorio(8);
    const QString password = aleatorio(24);
    const Result<QString> v = Libpq::verificadorScram(su, login, password);
    if (!v) { m_estado = v.error(); return; }
    const Result<QString> sql = Execucao::valorUnico(
        su, QStringLiteral("SELECT pg_catalog.format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS "
                           "INHERIT PASSWORD %L VALID UNTIL %L IN ROLE %I', ?::text, ?::text, "
                           "(pg_catalog.now() + interval '1 day')::text, ?::text)"),
        {login, *v, Admin});
    if (!sql) { m_estado = sql.error(); return; }
    if (Status s = Execucao::executa(su, *sql); !s) { m_estado = s; return; }
    m_login = login;
    m_criado = true;
    MainMod::Servidor = servidor;
    MainMod::UID = login;
    MainMod::PWD = password;
    MainMod::AutenticacaoWindows = false;
}

Status Delegado::termina()
{
    if (!m_criado) return {};
    m_criado = false;
    MainMod::Servidor = m_servidor;
    MainMod::UID = m_uid;
    MainMod::PWD = m_pwd;
    MainMod::AutenticacaoWindows = m_sistema;
    // Its idle connections too: a session of it would keep nothing, but counts as one.
    Reserva::esvazia();
    if (!m_su.isOpen()) return Execucao::falha(QStringLiteral("A ligação fechou antes de eliminar o utilizador %1").arg(m_login));
    if (Status s = SoCatalogo(m_su); !s) return s;
    if (Status s = Execucao::executa(m_su, QStringLiteral("SELECT pg_catalog.pg_terminate_backend(pid) FROM pg_catalog.pg_stat_activity "
                                                          "WHERE usename = ?"),
                                     {m_login});
        !s)
        return s;
    return Execucao::executa(m_su, QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_login));
}

Delegado::~Delegado()
{
    // Valid for a day at most, and dropped by the next run when this one could not.
    if (Status s = termina(); !s) qCCritical(lcDb) << "login of the moment not dropped:" << m_login << s.error().text;
}

namespace {

const QString FuncaoReposicao = QStringLiteral("marvolen.marvolen_login_reposicao");
const QString FuncaoTranca = QStringLiteral("marvolen.marvolen_tranca_login_reposicao");

// Ends every session of `login` and waits until none is left (the server waits for each end, up
// to 5 s a round); one that outlives the rounds is the error. Inside a transaction the server lists
// the sessions as it first saw them: each round asks it to look again.
Status terminaSessoes(DbConnection &cn, const QString &login)
{
    for (int ronda = 0; ronda < 6; ++ronda) {
        if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_catalog.pg_stat_clear_snapshot()")); !s) return s;
        const Result<QString> vivas =
            Execucao::valorUnico(cn, QStringLiteral("SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE usename = ?"), {login});
        if (!vivas) return vivas.error();
        if (*vivas == u"0") return {};
        if (Status s = Execucao::executa(cn, QStringLiteral("SELECT pg_catalog.pg_terminate_backend(pid, 5000) FROM pg_catalog.pg_stat_activity "
                                                            "WHERE usename = ?"),
                                         {login});
            !s)
            return s;
    }
    return Execucao::falha(QStringLiteral("As sessões do utilizador %1 não terminaram").arg(login));
}

// One change of a restore's login (`sql`, its one value the login), in short tries: a session that
// holds the login's row (an ALTER ROLE left open, by the login itself or by another) stalls it no
// longer than `espera`. The login's own sessions are ended at the start of each try, so one of
// them that holds the row goes with them.
Status naLogin(DbConnection &cfg, const QString &login, std::chrono::milliseconds espera, const QString &sql)
{
    const QString recusa = TextoLoginOcupado.arg(login).arg(std::chrono::duration_cast<std::chrono::seconds>(espera).count());
    return LocksTabelas::emTentativas(cfg, espera, recusa, [&]() -> Status {
        if (Status s = terminaSessoes(cfg, login); !s) return s;
        return Execucao::executa(cfg, sql, {login});
    });
}

Status trancaLogin(DbConnection &cfg, const QString &login, std::chrono::milliseconds espera)
{
    if (Status s = naLogin(cfg, login, espera, QStringLiteral("SELECT %1(?)").arg(FuncaoTranca)); !s) return s;
    return terminaSessoes(cfg, login); // one that came in before the lock was committed
}

// What the login made in the server's other databases would keep it from going (a large object,
// which anyone may make where the server's default stands: the maintenance database): taken away
// there too, as the administrator, who has its privileges. A passing copy goes with its own restore.
Status largaNoutrasBases(DbConnection &cfg, const QString &login, std::chrono::milliseconds espera)
{
    if (!nomeSqlValido(login)) return Execucao::falha(QStringLiteral("Nome inválido: \"%1\"").arg(login));
    const Result<QStringList> bases = Execucao::lista<QString>(
        cfg,
        SqlStatement{QStringLiteral("SELECT DISTINCT d.datname::text AS datname, d.datname = pg_catalog.current_database() AS aqui "
                                    "FROM pg_catalog.pg_shdepend s JOIN pg_catalog.pg_database d ON d.oid = s.dbid "
                                    "JOIN pg_catalog.pg_roles r ON r.oid = s.refobjid "
                                    "WHERE s.refclassid = 'pg_catalog.pg_authid'::pg_catalog.regclass AND r.rolname = ? ORDER BY 1"),
                     {login}},
        {}, [](const Linha &l) { return (l.valor(QStringLiteral("aqui")).toBool() ? u'=' : u' ') + l.texto(QStringLiteral("datname")); });
    if (!bases) return bases.error();
    for (const QString &b : *bases) {
        const QString nome = b.mid(1);
        if (nome.endsWith(QLatin1String("_reposta"))) continue;
        const QString recusa = TextoLoginComObjectos.arg(login, nome);
        DbConnection outra;
        if (b.front() != u'=') {
            if (Status s = Execucao::abre(outra, nome, MainMod::TimeoutConexao); !s) return Error(s.error().number, recusa, s.error().text);
            Reserva::esquece(outra.name());
        }
        DbConnection &cn = b.front() == u'=' ? cfg : outra;
        if (Status s = LocksTabelas::emTentativas(cn, espera, recusa,
                                                  [&] { return Execucao::executa(cn, QStringLiteral("DROP OWNED BY %1").arg(login)); });
            !s)
            return Error(s.error().number, recusa, s.error().text);
    }
    return {};
}

// Locked first, so that it makes nothing more, then what it made elsewhere, then the login.
Status larga(DbConnection &cfg, const QString &login, std::chrono::milliseconds espera)
{
    if (Status s = trancaLogin(cfg, login, espera); !s) return s;
    if (Status s = largaNoutrasBases(cfg, login, espera); !s) return s;
    return naLogin(cfg, login, espera, QStringLiteral("SELECT %1(?, NULL, NULL)").arg(FuncaoReposicao));
}

// The restores' logins that no administrator's session marks as running (the mark is the advisory
// lock of the login's number, classid the high half and objid the low one, as the server keeps a
// bigint key). Nobody but an administrator connects to a passing copy, and only an administrator's
// mark counts: a working user holding the same lock keeps nothing alive.
const QString Paradas = QStringLiteral(R"SQL(
SELECT r.rolname::text AS rolname FROM pg_catalog.pg_roles r
WHERE r.rolname ~ '^marvolen_repoe_[0-9a-f]{16}$'
  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_locks k JOIN pg_catalog.pg_stat_activity a ON a.pid = k.pid
                  JOIN pg_catalog.pg_roles u ON u.oid = a.usesysid
                  WHERE k.locktype = 'advisory' AND k.granted AND k.objsubid = 1
                    AND k.classid::text::bigint = ('x' || pg_catalog.substr(r.rolname, 16, 8))::bit(32)::bigint
                    AND k.objid::text::bigint = ('x' || pg_catalog.substr(r.rolname, 24, 8))::bit(32)::bigint
                    AND (u.rolsuper OR pg_catalog.pg_has_role(u.oid, ?, 'MEMBER')))
ORDER BY 1
)SQL");

} // namespace

std::optional<qint64> MarcaDaReposicao(const QString &login)
{
    if (!login.startsWith(PrefixoReposicao) || login.size() != PrefixoReposicao.size() + 16) return std::nullopt;
    bool ok = false;
    const quint64 n = login.mid(PrefixoReposicao.size()).toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<qint64>(n);
}

Status LargaReposicoesParadas(DbConnection &cfg, std::chrono::milliseconds espera)
{
    const Result<std::optional<QString>> tem = Execucao::primeiroValor(
        cfg, QStringLiteral("SELECT marvolen.marvolen_e_admin() WHERE pg_catalog.to_regprocedure('%1(text)') IS NOT NULL").arg(FuncaoTranca));
    if (!tem) return tem.error();
    if (!tem->has_value() || **tem != u"true") return {};
    const Result<QStringList> paradas =
        Execucao::lista<QString>(cfg, SqlStatement{Paradas, {Admin}}, {}, [](const Linha &l) { return l.texto(QStringLiteral("rolname")); });
    if (!paradas) return paradas.error();
    for (const QString &l : *paradas) {
        // Still the owner of a passing copy's tables: locked, it waits for that copy to go.
        if (Status s = larga(cfg, l, espera); !s) qCWarning(lcDb) << "earlier restore's login not dropped:" << l << s.error().text;
    }
    return {};
}

LoginReposicao::LoginReposicao(DbConnection &cfg, std::chrono::seconds vale) : m_cfg(cfg)
{
    // Made by the server's superuser's run of this version (ACT_DB); an older configuration lacks them.
    const Result<std::optional<QString>> existe = Execucao::primeiroValor(
        cfg, QStringLiteral("SELECT 1 WHERE pg_catalog.to_regprocedure('%1(text, text, integer)') IS NOT NULL "
                            "AND pg_catalog.to_regprocedure('%2(text)') IS NOT NULL")
                 .arg(FuncaoReposicao, FuncaoTranca));
    if (!existe) { m_estado = existe.error(); return; }
    if (!existe->has_value()) {
        m_estado = Execucao::falha(QStringLiteral("A reposição precisa das funções de utilizadores desta versão, que só o superutilizador do "
                                                  "servidor cria (ACT_DB)"));
        return;
    }
    if (Status s = LargaReposicoesParadas(cfg); !s) { m_estado = s; return; }
    const QString login = PrefixoReposicao + aleatorio(8);
    const QString password = aleatorio(24);
    // The mark before the login: from the moment it exists, its restore is seen running.
    const Result<QString> marcado =
        Execucao::valorUnico(cfg, QStringLiteral("SELECT pg_catalog.pg_try_advisory_lock(?::bigint)"), {*MarcaDaReposicao(login)});
    if (!marcado) { m_estado = marcado.error(); return; }
    if (*marcado != u"true") {
        m_estado = Execucao::falha(QStringLiteral("O número do utilizador %1 está em uso").arg(login));
        return;
    }
    m_login = login;
    m_marcado = true;
    const Result<QString> v = Libpq::verificadorScram(cfg, login, password);
    if (!v) { m_estado = v.error(); return; }
    if (Status s = Execucao::executa(cfg, QStringLiteral("SELECT %1(?, ?, ?)").arg(FuncaoReposicao),
                                     {login, *v, qint64(std::chrono::duration_cast<std::chrono::seconds>(vale).count())});
        !s) {
        m_estado = s;
        return;
    }
    m_password = password;
    m_criado = true;
}

Status LoginReposicao::tranca(std::chrono::milliseconds espera)
{
    if (!m_criado) return {};
    if (!m_cfg.isOpen()) return Execucao::falha(QStringLiteral("A ligação fechou antes de fechar o utilizador %1").arg(m_login));
    m_espera = espera;
    return trancaLogin(m_cfg, m_login, espera);
}

Status LoginReposicao::termina(std::optional<std::chrono::milliseconds> espera)
{
    Status s = [&]() -> Status {
        if (!m_criado) return {};
        m_criado = false;
        if (!m_cfg.isOpen()) return Execucao::falha(QStringLiteral("A ligação fechou antes de eliminar o utilizador %1").arg(m_login));
        return larga(m_cfg, m_login, espera.value_or(m_espera));
    }();
    // The mark goes with the login; a login not dropped is then left to the next cleaning.
    if (m_marcado && m_cfg.isOpen()) {
        m_marcado = false;
        if (Status u = Execucao::executa(m_cfg, QStringLiteral("SELECT pg_catalog.pg_advisory_unlock(?::bigint)"), {*MarcaDaReposicao(m_login)}); !u && s)
            s = u;
    }
    return s;
}

LoginReposicao::~LoginReposicao()
{
    // Dropped by the next restore or administrator's entry when this one could not.
    if (Status s = termina(); !s) qCCritical(lcDb) << "restore's login not dropped:" << m_login << s.error().text;
}

} // namespace Papeis
