#include "db/Papeis.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "core/NumerosErro.h"
#include "db/Execucao.h"
#include "db/UmRegisto.h"
#include "db/Log.h"
#include "db/Openers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Papeis {

using Execucao::executa;

namespace {

// The configuration database of the server `cn` is on, opened with the login and password `cn`
// was opened with: a company of another server, upgraded with that server's login, makes its
// role there, never on the logged-in server.
Status abreConfigComo(DbConnection &cfg, const DbConnection &cn)
{
    const QSqlDatabase d = cn.db();
    const QString host = d.hostName();
    const QString servidor = (host.contains(u':') && !host.startsWith(u'/') ? u'[' + host + u']' : host) + u':' + QString::number(d.port());
    return Sql.CreateDBConnection(cfg, servidor, MainMod::ConfigDatabase, d.userName(), d.password(), MainMod::TimeoutConexao,
                                  Autenticacao::Senha);
}

Error nomeInvalido(const QString &n) { return {ErrorBox::FalhaGeral, QStringLiteral("Nome de papel inválido: \"%1\"").arg(n)}; }

Result<Resposta> simOuNao(DbConnection &cn, const QString &sql, const QVariantList &valores,
                          const std::source_location &loc = std::source_location::current())
{
    auto r = Execucao::primeiroValor(cn, sql, valores, loc);
    if (!r) return r.error();
    return resposta(r->has_value() && (*r == u"true" || *r == u"1"));
}

// A role created by another session at the same moment counts as created.
Status cria(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    if (q.exec(sql)) return {};
    if (q.lastError().nativeErrorCode() == QLatin1String("42710")) return {};
    return sqlError(q);
}

} // namespace

QString Escrita(const QString &baseDados)
{
    // A database being created has the role of the name it is to get.
    QString nome = CSql::NomeFinal(baseDados).toLower();
    const QString prefixo = MainMod::ProductPrefix.toLower();
    if (nome.startsWith(prefixo) && nome.size() > prefixo.size()) {
        nome = nome.mid(prefixo.size());
        while (nome.startsWith(u'_')) nome.remove(0, 1);
    }
    return QStringLiteral("marvolen_rw_") + nome;
}

Result<Resposta> Existe(DbConnection &cn, const QString &papel)
{
    return simOuNao(cn, QStringLiteral("SELECT true FROM pg_roles WHERE rolname = ?"), {papel});
}

Result<Resposta> BaseDoPrograma(DbConnection &cn, const QString &baseDados)
{
    // A superuser is a member of every role: it never counts as a program login.
    return simOuNao(cn, QStringLiteral("SELECT r.rolname = '%1' OR (NOT r.rolsuper AND (pg_catalog.pg_has_role(r.oid, '%2', 'MEMBER') "
                                       "OR pg_catalog.pg_has_role(r.oid, '%3', 'MEMBER'))) "
                                       "FROM pg_catalog.pg_database d JOIN pg_catalog.pg_roles r ON r.oid = d.datdba WHERE d.datname = lower(?)")
                            .arg(Dono, Utilizadores, Admin),
                    {baseDados});
}

Result<Resposta> Superutilizador(DbConnection &cn)
{
    return simOuNao(cn, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = session_user"), {});
}

Status Garante(DbConnection &cn, const QString &baseDados)
{
    const QString escrita = baseDados.isEmpty() ? QString() : Escrita(baseDados);
    if (!escrita.isEmpty() && !nomeSqlValido(escrita)) return nomeInvalido(escrita);
    QStringList faltam;
    for (const QString &p : {Dono, Admin, Utilizadores, Logins, escrita}) {
        if (p.isEmpty()) continue;
        const Result<Resposta> existe = Existe(cn, p);
        if (!existe) return existe.error();
        if (*existe == Resposta::Nao) faltam << p;
    }
    const Result<Resposta> superutilizador = Superutilizador(cn);
    if (!superutilizador) return superutilizador.error();
    if (*superutilizador == Resposta::Nao) {
        // An administrator makes only a company's role, through the configuration database.
        if (faltam.isEmpty()) return {};
        if (faltam != QStringList{escrita})
            return Execucao::falha(QStringLiteral("Os papéis do programa só podem ser criados pelo superutilizador do servidor"));
        DbConnection cfg;
        if (Status s = abreConfigComo(cfg, cn); !s) return s;
        return CriaPapelEmpresa(cfg, escrita);
    }

    // The superuser sets the shared roles up, and mends an older set: administrators lose
    // CREATEROLE (with it they could grant themselves the server's file and program roles).
    for (const QString &p : faltam) {
        QString atributos;
        if (p == Admin) atributos = QStringLiteral(" CREATEDB NOCREATEROLE");
        if (p == Logins) atributos = QStringLiteral(" CREATEROLE CREATEDB");
        if (Status s = cria(cn, QStringLiteral("CREATE ROLE %1 NOLOGIN%2").arg(p, atributos)); !s) return s;
    }
    // Each mend only where needed: parallel sessions altering one role collide. Each is named by
    // the column of the read below that says it is wanted.
    const std::pair<QString, QString> passos[]{
        {QStringLiteral("admin"), QStringLiteral("ALTER ROLE %1 NOCREATEROLE CREATEDB").arg(Admin)},
        {QStringLiteral("logins"), QStringLiteral("ALTER ROLE %1 NOLOGIN CREATEROLE CREATEDB").arg(Logins)},
        {QStringLiteral("admin_dono"), QStringLiteral("GRANT %1 TO %2").arg(Dono, Admin)},
        // Administrators see every session (the columns the server hides from others) and end them.
        {QStringLiteral("admin_sinal"), QStringLiteral("GRANT pg_signal_backend TO %1").arg(Admin)},
        {QStringLiteral("admin_estatisticas"), QStringLiteral("GRANT pg_read_all_stats TO %1").arg(Admin)},
        // The hand-over of a departing login's databases makes them the owner's.
        {QStringLiteral("logins_dono"), QStringLiteral("GRANT %1 TO %2").arg(Dono, Logins)},
    };
    const Result<std::optional<QList<bool>>> precisa = Execucao::primeiro<QList<bool>>(
        cn,
        QStringLiteral("SELECT a.rolcreaterole OR NOT a.rolcreatedb AS admin, NOT l.rolcreaterole OR NOT l.rolcreatedb AS logins, "
                       "NOT pg_has_role(a.oid, ?, 'MEMBER') AS admin_dono, NOT pg_has_role(a.oid, 'pg_signal_backend', 'MEMBER') AS admin_sinal, "
                       "NOT pg_has_role(a.oid, 'pg_read_all_stats', 'MEMBER') AS admin_estatisticas, "
                       "NOT pg_has_role(l.oid, ?, 'MEMBER') AS logins_dono FROM pg_roles a, pg_roles l WHERE a.rolname = ? AND l.rolname = ?"),
        {Dono, Dono, Admin, Logins}, [&passos](const Execucao::Registo &r) {
            QList<bool> l;
            for (const auto &[coluna, passo] : passos) l << r.value(coluna).toBool();
            return l;
        });
    if (!precisa) return precisa.error();
    if (!*precisa) return Execucao::falha(QStringLiteral("Os papéis do programa não foram criados"));
    for (qsizetype i = 0; i < (*precisa)->size(); ++i)
        if ((*precisa)->at(i))
            if (Status s = executa(cn, passos[i].second); !s) return s;
    return {};
}

Assume::Assume(DbConnection &cn, const QString &papel) : m_cn(cn)
{
    if (!nomeSqlValido(papel)) { m_estado = nomeInvalido(papel); return; }
    if (papel == Admin) {
        const Result<Resposta> su = Superutilizador(cn);
        if (!su) { m_estado = su.error(); return; }
        if (*su == Resposta::Sim) return;
    }
    const Result<QString> anterior = Execucao::valorUnico(cn, QStringLiteral("SHOW role"));
    if (!anterior) { m_estado = anterior.error(); return; }
    m_anterior = *anterior;
    if (m_anterior == papel) return;
    if (Status s = executa(cn, QStringLiteral("SET ROLE %1").arg(papel)); !s) { m_estado = s; return; }
    m_mudou = true;
}

Status Assume::termina()
{
    if (!m_mudou) return {};
    m_mudou = false;
    if (!m_cn.isOpen()) return Execucao::falha(QStringLiteral("A ligação fechou antes de repor o papel %1").arg(m_anterior));
    if (m_anterior == u"none" || !nomeSqlValido(m_anterior)) return executa(m_cn, QStringLiteral("RESET ROLE"));
    return executa(m_cn, QStringLiteral("SET ROLE %1").arg(m_anterior));
}

Assume::~Assume()
{
    // A connection already gone takes its role with it; anything else left behind is a fault.
    if (m_mudou && !m_cn.isOpen()) return;
    if (Status s = termina(); !s)
        qCCritical(lcDb) << "role not restored:" << s.error().text << s.error().where;
}

QStringList ColunasEscondidas(const QString &tabela)
{
    const QString t = tabela.toLower();
    if (t == u"paramgeral") return {QStringLiteral("wtelvoria_password"), QStringLiteral("wkrimbo_password")};
    if (t == u"tabcondutores") return {QStringLiteral("password")};
    return {};
}

Status PrivilegiosTabelas(DbConnection &cn, const QString &papel, bool escrita)
{
    if (!nomeSqlValido(papel)) return nomeInvalido(papel);
    const QString porOmissao = QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA public ").arg(Dono);
    QStringList passos{QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1"),
                       porOmissao + QStringLiteral("GRANT SELECT ON TABLES TO %1")};
    if (escrita)
        passos << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1")
               << QStringLiteral("GRANT USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1")
               << porOmissao + QStringLiteral("GRANT INSERT, UPDATE, DELETE ON TABLES TO %1")
               // The version row is the schema run's: a stamp written by a user would stop the company.
               << QStringLiteral("DO $$ BEGIN IF to_regclass('public.actualiza') IS NOT NULL THEN "
                                 "REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON public.Actualiza FROM %1; END IF; END $$");
    else
        passos << QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON ALL TABLES IN SCHEMA public FROM %1")
               << QStringLiteral("REVOKE USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA public FROM %1")
               << porOmissao + QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON TABLES FROM %1");
    // Columns kept from the role: the links' old passwords (the configuration's now) and the drivers'
    // password hashes (the trip register's functions only). Each privilege names its columns:
    // "SELECT, UPDATE (c)" would be SELECT on the whole table.
    const QString colunas = escrita ? QStringLiteral("SELECT (%I), INSERT (%I), UPDATE (%I) ON public.%s TO %1', c, c, c, t")
                                    : QStringLiteral("SELECT (%I) ON public.%s TO %1', c, t");
    for (const char *tabela : {"paramgeral", "tabcondutores"})
        passos << QStringLiteral("DO $$ DECLARE c text; t text := '%2'; BEGIN IF to_regclass('public.' || t) IS NOT NULL THEN "
                                 "EXECUTE format('REVOKE SELECT, INSERT, UPDATE ON public.%s FROM %1', t); "
                                 "FOR c IN SELECT a.attname FROM pg_attribute a WHERE a.attrelid = ('public.' || t)::regclass "
                                 "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname NOT IN ('%3') LOOP "
                                 "EXECUTE format('GRANT ")
                          .arg(QStringLiteral("%1"), QLatin1String(tabela), ColunasEscondidas(QLatin1String(tabela)).join(QStringLiteral("', '"))) +
                      colunas + QStringLiteral("); END LOOP; END IF; END $$");
    passos << QStringLiteral("DO $$ BEGIN IF to_regprocedure('public.definepasswordcondutor(text, text, text)') IS NOT NULL THEN %1 "
                             "EXECUTE ON FUNCTION public.DefinePasswordCondutor(text, text, text) %2 %3; END IF; END $$")
                  .arg(escrita ? QStringLiteral("GRANT") : QStringLiteral("REVOKE"), escrita ? QStringLiteral("TO") : QStringLiteral("FROM"),
                       QStringLiteral("%1"));
    for (const QString &sql : passos)
        if (Status s = executa(cn, sql.arg(papel)); !s) return s;
    return {};
}

QString FuncaoBaseDadosBloqueada()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.BaseDadosBloqueada(nome text)
RETURNS boolean LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_db_role_setting s JOIN pg_catalog.pg_database d ON d.oid = s.setdatabase
               CROSS JOIN LATERAL unnest(s.setconfig) c
               WHERE s.setrole = 0 AND d.datname = nome AND strpos(c, '=') > 0
                 AND lower(btrim(left(c, strpos(c, '=') - 1))) = 'default_transaction_read_only'
                 AND lower(btrim(substr(c, strpos(c, '=') + 1))) IN ('on', 'true', 'yes', '1'))
$$)SQL");
}

} // namespace Papeis
