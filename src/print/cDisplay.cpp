/*
 * Aligns texts to the display's line length and sends them, wrapped in the configured sequences,
 * through the one port that must be set first.
 */
#include "print/cDisplay.h"


#include <cmath>

Status cDisplay::SetPortaComm(qint16 intPorta, const QString &strSetting)
{
    return Impressao::configura(m_porta, intPorta, strSetting);
}

Status cDisplay::envia(const QByteArray &bytes) { return Impressao::envia(m_porta, bytes); }

Status cDisplay::CLSDisplay() { return envia(m_cls); }
Status cDisplay::InitDisplay() { return envia(m_init); }
Status cDisplay::SendCommand(const QByteArray &strCommand) { return envia(strCommand); }

QString cDisplay::alinhado(const QString &texto, qint32 Align) const
{
    QString t = texto;
    while (t.startsWith(u' ')) t.remove(0, 1);
    while (t.endsWith(u' ')) t.chop(1);
    const int L = int(t.size()), W = m_comprimento;
    if (Align == 0 || L >= W) return t;
    // Halves round to even: 5 characters in a line of 20 get 8 blanks (7.5), 7 characters get 6
    // (6.5). A longer text was already returned whole, uncut.
    const int antes = Align == 1 ? W - L : int(std::nearbyint((W - L) / 2.0));
    return QString(antes, u' ') + t;
}

Status cDisplay::Linha(const QString &strToPrint, qint32 Align, qint16 intLinha)
{
    const QByteArray texto = alinhado(strToPrint, Align).toLatin1();
    return envia(intLinha == 1 ? m_l1Ini + texto + m_l1Fim : m_l2Ini + texto + m_l2Fim);
}
