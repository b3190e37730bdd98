/*
 * Keeps the live captures as a chain behind one Qt message handler. Each message is added to every
 * capture on the chain and then handed to the handler that was there before the first one.
 * Captures must end in the reverse order of their creation, because each destructor puts its own
 * predecessor back on top.
 */
#include "support/CapturaLog.h"

#include <QMutex>

namespace TestLog {

namespace {
QMutex g_mutex;
Captura *g_actual = nullptr;

// Ranks the types by hand because Qt's enum values are not in order of severity: QtInfoMsg has the
// highest number, above QtFatalMsg.
int gravidade(QtMsgType t)
{
    switch (t) {
    case QtDebugMsg: return 0;
    case QtInfoMsg: return 1;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 3;
    case QtFatalMsg: return 4;
    }
    return 0;
}
} // namespace

Captura::Captura()
{
    QMutexLocker l(&g_mutex);
    m_anterior = g_actual;
    g_actual = this;
    // For a nested capture Qt returns recebe itself here; passing messages on to that would never
    // end, so the first capture's handler is taken over instead.
    const QtMessageHandler antes = qInstallMessageHandler(&Captura::recebe);
    // Nested captures all record; the one handler passes each line on to what was there first.
    m_antes = m_anterior ? m_anterior->m_antes : antes;
}

Captura::~Captura()
{
    QMutexLocker l(&g_mutex);
    g_actual = m_anterior;
    if (!m_anterior) qInstallMessageHandler(m_antes);
}

void Captura::recebe(QtMsgType t, const QMessageLogContext &c, const QString &m)
{
    QtMessageHandler seguinte = nullptr;
    {
        QMutexLocker l(&g_mutex);
        for (Captura *k = g_actual; k; k = k->m_anterior)
            k->m_linhas.append({t, QString::fromUtf8(c.category ? c.category : ""), m});
        seguinte = g_actual ? g_actual->m_antes : nullptr;
    }
    // Called after the lock is released, since a handler that logs something itself would
    // otherwise wait for the mutex its own thread holds.
    if (seguinte) seguinte(t, c, m);
}

int Captura::conta(const QString &parte, QtMsgType tipo, const QString &categoria) const
{
    int n = 0;
    QMutexLocker l(&g_mutex);
    for (const Linha &linha : m_linhas)
        if (gravidade(linha.tipo) >= gravidade(tipo) && (categoria.isEmpty() || linha.categoria == categoria) &&
            linha.texto.contains(parte))
            ++n;
    return n;
}

} // namespace TestLog
