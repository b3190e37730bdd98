#include "db/LocksTabelas.h"

#include "core/MainMod.h"
#include "db/Execucao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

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

Ligacao &doPrograma()
{
    // Never destroyed: its session ends with the process, and with it every lock.
    static Ligacao *ligacao = new Ligacao;
    return *ligacao;
}

} // namespace LocksTabelas
