#include "db/Papeis.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/Log.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Papeis {

using Execucao::executa;

namespace {

Error nomeInvalido(const QString &n) { return {qint32(0x80004005), QStringLiteral("Nome de papel inválido: \"%1\"").arg(n)}; }

Result<Resposta> simOuNao(DbConnection &cn, const QString &sql, const QVariantList &valores,
                          const std::source_location &loc = std::source_location::current())
{
    auto r = Execucao::primeiroValor(cn, sql, valores, loc);
    if (!r) return r.error();
    return resposta(r->has_value() && (*r == u"true" || *r == u"1"));
}

Result<Resposta> membro(DbConnection &cn, const QString &papel, const QString &de)
{
    return simOuNao(cn, QStringLiteral("SELECT pg_has_role(?, ?, 'MEMBER')"), {papel, de});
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
    QString nome = baseDados.trimmed().toLower();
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

Result<Resposta> Superutilizador(DbConnection &cn)
{
    return simOuNao(cn, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = session_user"), {});
}

Status Garante(DbConnection &cn, const QString &baseDados)
{
    const QString escrita = baseDados.isEmpty() ? QString() : Escrita(baseDados);
    if (!escrita.isEmpty() && !nomeSqlValido(escrita)) return nomeInvalido(escrita);
    QStringList faltam;
    for (const QString &p : {Dono, Admin, Utilizadores, escrita}) {
        if (p.isEmpty()) continue;
        const Result<Resposta> existe = Existe(cn, p);
        if (!existe) return existe.error();
        if (*existe == Resposta::Nao) faltam << p;
    }
    const Result<Resposta> superutilizador = Superutilizador(cn);
    if (!superutilizador) return superutilizador.error();
    // Membership of a role not yet created is no question for the server (it refuses it).
    const bool novos = faltam.contains(Admin) || faltam.contains(Dono);
    const Result<Resposta> adminDono = novos ? Result<Resposta>(Resposta::Nao) : membro(cn, Admin, Dono);
    if (!adminDono) return adminDono.error();
    // Administrators end other users' sessions (single-user switch); only a superuser can give that.
    Result<Resposta> sinal = Resposta::Sim;
    if (*superutilizador == Resposta::Sim)
        sinal = faltam.contains(Admin) ? Result<Resposta>(Resposta::Nao) : membro(cn, Admin, QStringLiteral("pg_signal_backend"));
    if (!sinal) return sinal.error();
    if (faltam.isEmpty() && *adminDono == Resposta::Sim && *sinal == Resposta::Sim) return {};

    Assume admin(cn, Admin);
    for (const QString &p : faltam) {
        const QString atributos = p == Admin ? QStringLiteral(" CREATEDB CREATEROLE") : QString();
        if (Status s = cria(cn, QStringLiteral("CREATE ROLE %1 NOLOGIN%2").arg(p, atributos)); !s) return s;
    }
    if (*adminDono == Resposta::Nao)
        if (Status s = executa(cn, QStringLiteral("GRANT %1 TO %2").arg(Dono, Admin)); !s) return s;
    if (*sinal == Resposta::Nao)
        if (Status s = executa(cn, QStringLiteral("GRANT pg_signal_backend TO %1").arg(Admin)); !s) return s;
    return admin.termina();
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

Status PrivilegiosTabelas(DbConnection &cn, const QString &papel, bool escrita)
{
    if (!nomeSqlValido(papel)) return nomeInvalido(papel);
    const QString porOmissao = QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA public ").arg(Dono);
    QStringList passos{QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1"),
                       porOmissao + QStringLiteral("GRANT SELECT ON TABLES TO %1")};
    if (escrita)
        passos << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1")
               << QStringLiteral("GRANT USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1")
               << porOmissao + QStringLiteral("GRANT INSERT, UPDATE, DELETE ON TABLES TO %1");
    else
        passos << QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON ALL TABLES IN SCHEMA public FROM %1")
               << QStringLiteral("REVOKE USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA public FROM %1")
               << porOmissao + QStringLiteral("REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON TABLES FROM %1");
    for (const QString &sql : passos)
        if (Status s = executa(cn, sql.arg(papel)); !s) return s;
    return {};
}

} // namespace Papeis
