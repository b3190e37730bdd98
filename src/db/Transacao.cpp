/*
 * Nests units of work on one connection: the first guard starts the transaction through the Qt
 * driver, and a guard opened inside another sets a savepoint named by its depth. The constructor
 * links the new guard to the one on top of its connection in t_topo, and ending it puts that outer
 * guard back on top. After-commit actions climb from guard to guard until the outermost commit
 * runs them. Guards must therefore end in the reverse order of their opening.
 */
#include "db/Transacao.h"

#include "core/NumerosErro.h"
#include "db/Log.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The innermost open guard of each connection. Connections belong to the thread that opened them.
thread_local QHash<QString, Transacao *> t_topo;

// The outermost guard has no savepoint, so the first name used is marvolen_t2, at depth 2.
QString pontoGuarda(int profundidade) { return QStringLiteral("marvolen_t%1").arg(profundidade); }

Status executa(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    if (!q.exec(sql)) return sqlError(q.lastError());
    return {};
}

} // namespace

Transacao::Transacao(DbConnection &cn) : m_cn(&cn), m_ligacao(cn.name())
{
    if (!cn.isOpen()) {
        m_inicio = Error{ErrorBox::FalhaGeral, QStringLiteral("A ligação não está aberta")}.at();
        return;
    }
    m_exterior = t_topo.value(m_ligacao, nullptr);
    m_profundidade = m_exterior ? m_exterior->m_profundidade + 1 : 1;
    if (m_exterior) {
        m_inicio = executa(cn, QStringLiteral("SAVEPOINT ") + pontoGuarda(m_profundidade));
    } else {
        QSqlDatabase d = cn.db();
        if (!d.transaction()) m_inicio = sqlError(d.lastError()).at();
    }
    // A guard that failed to begin stays out of t_topo, so later guards do not nest in it and its
    // destructor has nothing to undo.
    if (!m_inicio) return;
    m_aberta = true;
    t_topo.insert(m_ligacao, this);
}

Transacao::~Transacao()
{
    if (m_aberta) rollback();
}

int Transacao::profundidade(const DbConnection &cn)
{
    const Transacao *t = t_topo.value(cn.name(), nullptr);
    return t ? t->m_profundidade : 0;
}

void Transacao::fecha()
{
    m_aberta = false;
    if (m_exterior) t_topo.insert(m_ligacao, m_exterior);
    else t_topo.remove(m_ligacao);
}

void Transacao::depoisDoCommit(std::function<void()> accao)
{
    if (accao) m_accoes.push_back(std::move(accao));
}

Status Transacao::commit()
{
    // A guard that never began gives back its start error; one already ended gets an error of its
    // own.
    if (!m_aberta) return m_inicio ? Error{ErrorBox::FalhaGeral, QStringLiteral("A transacção já terminou")}.at() : m_inicio;
    // Committing out of order would end the inner guard's work with this one: refused (release
    // builds too), and both stay open for their destructors to roll back.
    if (t_topo.value(m_ligacao) != this) {
        const Error e = Error{ErrorBox::FalhaGeral, QStringLiteral("A transacção tem outra aberta dentro dela e não pode terminar")}.at();
        qCCritical(lcDb).noquote() << e.text << e.where;
        return e;
    }
    if (m_exterior) {
        Status s = executa(*m_cn, QStringLiteral("RELEASE SAVEPOINT ") + pontoGuarda(m_profundidade));
        if (!s) {
            rollback();
            return s.error().at();
        }
        fecha();
        for (auto &a : m_accoes) m_exterior->m_accoes.push_back(std::move(a));
        m_accoes.clear();
        return {};
    }
    QSqlDatabase d = m_cn->db();
    if (!d.commit()) {
        // Taken before the rollback, which can replace the driver's last error.
        const Error e = sqlError(d.lastError()).at();
        rollback();
        return e;
    }
    fecha();
    // Run after the guard is closed, so that an action may open a unit of work of its own.
    auto accoes = std::move(m_accoes);
    m_accoes.clear();
    for (auto &a : accoes) a();
    return {};
}

void Transacao::rollback()
{
    if (!m_aberta) return;
    m_accoes.clear();
    if (m_exterior) {
        const QString ponto = pontoGuarda(m_profundidade);
        // Rolling back to a savepoint leaves it defined, so it is then released and its name is
        // free for the next guard at this depth.
        if (Status s = executa(*m_cn, QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto); s)
            (void)executa(*m_cn, QStringLiteral("RELEASE SAVEPOINT ") + ponto);
        else
            qCWarning(lcDb) << "rollback to savepoint failed:" << s.error().text;
    } else if (m_cn->isOpen()) {
        QSqlDatabase d = m_cn->db();
        if (!d.rollback()) qCWarning(lcDb) << "rollback failed:" << d.lastError().text();
    }
    // Closed even when the rollback failed, so that the outer guard is on top again and can end.
    fecha();
}

Q_LOGGING_CATEGORY(lcDb, "marvolen.db")
