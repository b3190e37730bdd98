#include "db/Papeis.h"

#include "core/MainMod.h"
#include "db/Execucao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Papeis {

using Execucao::executa;

namespace {

Error nomeInvalido(const QString &n) { return {qint32(0x80004005), QStringLiteral("Nome de papel inválido: \"%1\"").arg(n)}; }

bool membro(DbConnection &cn, const QString &papel, const QString &de)
{
    QSqlQuery q = cn.query();
    return execBound(q, QStringLiteral("SELECT pg_has_role(?, ?, 'MEMBER')"), {papel, de}).ok() && q.next() && q.value(0).toBool();
}

// A role created by another session at the same moment counts as created.
Status cria(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    if (q.exec(sql)) return {};
    if (q.lastError().nativeErrorCode() == QLatin1String("42710")) return {};
    return sqlError(q.lastError());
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

bool Existe(DbConnection &cn, const QString &papel)
{
    QSqlQuery q = cn.query();
    return execBound(q, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel}).ok() && q.next();
}

bool Superutilizador(DbConnection &cn)
{
    QSqlQuery q = cn.query();
    return q.exec(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = session_user")) && q.next() && q.value(0).toBool();
}

Status Garante(DbConnection &cn, const QString &baseDados)
{
    const QString escrita = baseDados.isEmpty() ? QString() : Escrita(baseDados);
    if (!escrita.isEmpty() && !nomeSqlValido(escrita)) return nomeInvalido(escrita);
    QStringList faltam;
    for (const QString &p : {Dono, Admin, Utilizadores, escrita})
        if (!p.isEmpty() && !Existe(cn, p)) faltam << p;
    const bool superutilizador = Superutilizador(cn);
    // Administrators end other users' sessions (single-user switch); only a superuser can give that.
    const bool sinal = superutilizador && !membro(cn, Admin, QStringLiteral("pg_signal_backend"));
    if (faltam.isEmpty() && membro(cn, Admin, Dono) && !sinal) return {};

    Assume admin(cn, Admin);
    for (const QString &p : faltam) {
        const QString atributos = p == Admin ? QStringLiteral(" CREATEDB CREATEROLE") : QString();
        if (Status s = cria(cn, QStringLiteral("CREATE ROLE %1 NOLOGIN%2").arg(p, atributos)); !s) return s;
    }
    if (!membro(cn, Admin, Dono))
        if (Status s = executa(cn, QStringLiteral("GRANT %1 TO %2").arg(Dono, Admin)); !s) return s;
    if (superutilizador && !membro(cn, Admin, QStringLiteral("pg_signal_backend")))
        if (Status s = executa(cn, QStringLiteral("GRANT pg_signal_backend TO %1").arg(Admin)); !s) return s;
    return {};
}

Assume::Assume(DbConnection &cn, const QString &papel) : m_cn(cn)
{
    if (!nomeSqlValido(papel)) { m_estado = nomeInvalido(papel); return; }
    if (papel == Admin && Superutilizador(cn)) return;
    QSqlQuery q = cn.query();
    if (!q.exec(QStringLiteral("SHOW role")) || !q.next()) { m_estado = sqlError(q.lastError()); return; }
    m_anterior = q.value(0).toString();
    if (m_anterior == papel) return;
    if (Status s = executa(cn, QStringLiteral("SET ROLE %1").arg(papel)); !s) { m_estado = s; return; }
    m_mudou = true;
}

Assume::~Assume()
{
    if (!m_mudou || !m_cn.isOpen()) return;
    if (m_anterior == u"none" || !nomeSqlValido(m_anterior)) (void)executa(m_cn, QStringLiteral("RESET ROLE"));
    else (void)executa(m_cn, QStringLiteral("SET ROLE %1").arg(m_anterior));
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
