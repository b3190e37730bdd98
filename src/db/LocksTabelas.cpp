#include "db/LocksTabelas.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/Transacao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace LocksTabelas {

namespace {

// The first key of every table lock, apart from the program's other advisory locks; the second
// is the hash of the table's name in capitals.
constexpr int TrincoTabela = 0x4d76544c;
constexpr int PausaMs = 50;

QString chave(const QString &tabela) { return tabela.trimmed().toUpper(); }

} // namespace

Ligacao::Ligacao(DbConnection cn) : m_cn(std::move(cn)) {}

Status Ligacao::garante()
{
    if (m_cn.isOpen()) return {};
    return Execucao::abre(m_cn, MainMod::BaseDadosEmpresa, 30);
}

bool Ligacao::ActivaLock(const QString &tabela, int esperaMs)
{
    if (!garante()) return false;
    if (!m_tida.isEmpty()) {
        if (m_tida == chave(tabela)) return true;
        DesActivaLock(m_tida);
    }
    const QDeadlineTimer prazo(esperaMs);
    for (;;) {
        const Result<QString> r =
            Execucao::valorUnico(m_cn, QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))::text"), {TrincoTabela, chave(tabela)});
        if (!r) return false;
        if (*r == u"true") {
            m_tida = chave(tabela);
            return true;
        }
        if (prazo.hasExpired()) return false;
        // Waits without holding up the window: its events are served meanwhile.
        QEventLoop espera;
        QTimer::singleShot(int(std::min<qint64>(PausaMs, std::max<qint64>(1, prazo.remainingTime()))), &espera, &QEventLoop::quit);
        espera.exec();
    }
}

void Ligacao::DesActivaLock(const QString &tabela)
{
    if (m_tida.isEmpty() || m_tida != chave(tabela) || !m_cn.isOpen()) return;
    (void)Execucao::executa(m_cn, QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"), {TrincoTabela, m_tida});
    m_tida.clear();
}

Result<Resposta> Ligacao::SQLCheckLock(const QString &tabela)
{
    if (Status s = garante(); !s) return s.error();
    const Result<QString> r = Execucao::valorUnico(
        m_cn,
        QStringLiteral("SELECT (NOT EXISTS (SELECT 1 FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                       "WHERE l.locktype = 'advisory' AND l.granted AND d.datname = current_database() AND l.objsubid = 2 "
                       "AND l.classid = (?::int4)::oid AND l.objid = hashtext(?)::oid))::text"),
        {TrincoTabela, chave(tabela)});
    if (!r) return r.error();
    return *r == u"true" ? Resposta::Sim : Resposta::Nao;
}

Status emTentativas(DbConnection &cn, std::chrono::milliseconds espera, const QString &recusa, const std::function<Status()> &passo)
{
    const Result<QString> limite = Execucao::valorUnico(cn, QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'deadlock_timeout'"));
    if (!limite) return limite.error();
    const qint64 tentativa = std::clamp<qint64>(limite->toLongLong() / 2, 20, 500);
    const Result<QString> antes = Execucao::valorUnico(cn, QStringLiteral("SELECT current_setting('lock_timeout')"));
    if (!antes) return antes.error();
    const qint32 semVez = sqlErrorDeEstado(QStringLiteral("55P03"), QString()).number;
    const qint32 interno = sqlErrorDeEstado(QStringLiteral("XX000"), QString()).number;
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        Transacao t(cn); // a savepoint inside the caller's transaction: rolled back, it gives back what this try took
        if (!t) return t.status();
        Status s = Execucao::executa(cn, QStringLiteral("SELECT set_config('lock_timeout', ?, true)"), {QStringLiteral("%1ms").arg(tentativa)});
        if (s) s = passo();
        if (s) s = Execucao::executa(cn, QStringLiteral("SELECT set_config('lock_timeout', ?, true)"), {*antes});
        if (s) return t.commit();
        // A role or grant another session changed and committed while this one waited for it:
        // the next try reads it as it is now.
        const bool aoMesmoTempo = s.error().number == interno && s.error().text.contains(QLatin1String("concurrently"));
        if (s.error().number != semVez && !aoMesmoTempo) return s;
        if (relogio.elapsed() >= espera.count()) return Error(semVez, recusa, s.error().text);
    }
}

Status tomaEmTentativas(DbConnection &cn, QStringList tabelas, const QString &modo, std::chrono::milliseconds espera,
                        const QString &recusa)
{
    if (tabelas.isEmpty()) return {};
    return emTentativas(cn, espera, recusa, [&]() -> Status {
        // Only the first table is waited for: waiting while holding one closed a cycle with the
        // saves queued behind one that wanted it, and the server took one of them for a deadlock's victim.
        for (qsizetype i = 0; i < tabelas.size(); ++i)
            if (Status s = Execucao::executa(cn, QStringLiteral("LOCK TABLE %1 IN %2 MODE%3").arg(tabelas[i], modo, i == 0 ? QString() : QStringLiteral(" NOWAIT")));
                !s) {
                if (i > 0) tabelas.move(i, 0); // the next try waits for the one missed
                return s;
            }
        return {};
    });
}

Status tomaVez(DbConnection &cn, const QString &chave, std::chrono::milliseconds espera, bool daTransaccao)
{
    const Result<QString> antes = Execucao::valorUnico(cn, QStringLiteral("SELECT current_setting('lock_timeout')"));
    if (!antes) return antes.error();
    Status s = Execucao::executa(cn, QStringLiteral("SELECT set_config('lock_timeout', ?, ?)"), {QStringLiteral("%1ms").arg(espera.count()), daTransaccao});
    if (s)
        s = Execucao::executa(cn, daTransaccao ? QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))")
                                              : QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"),
                              {chave});
    if (!s) return s;
    const Status volta = Execucao::executa(cn, QStringLiteral("SELECT set_config('lock_timeout', ?, ?)"), {*antes, daTransaccao});
    if (!volta && !daTransaccao) largaVez(cn, chave);
    return volta;
}

void largaVez(DbConnection &cn, const QString &chave)
{
    if (cn.isOpen()) (void)Execucao::executa(cn, QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {chave});
}

Ligacao &doPrograma()
{
    // Never destroyed: its session ends with the process, and with it every lock.
    static Ligacao *ligacao = new Ligacao;
    return *ligacao;
}

} // namespace LocksTabelas
