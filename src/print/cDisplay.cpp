#include "print/cDisplay.h"


#include <cmath>

Status cDisplay::SetPortaComm(qint16 intPorta, const QString &strSetting)
{
    if (!m_porta) return Error(91, QStringLiteral("Objecto de porta série não definido"));
    if (Status s = m_porta->definePorta(intPorta); !s) return s;
    return m_porta->defineSettings(strSetting);
}

Status cDisplay::envia(const QByteArray &bytes)
{
    Impressao::PortaAberta p(m_porta);
    return p.escreve(bytes);
}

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
    const int antes = Align == 1 ? W - L : int(std::nearbyint((W - L) / 2.0));
    return QString(antes, u' ') + t;
}

Status cDisplay::Linha(const QString &strToPrint, qint32 Align, qint16 intLinha)
{
    const QByteArray texto = alinhado(strToPrint, Align).toLatin1();
    return envia(intLinha == 1 ? m_l1Ini + texto + m_l1Fim : m_l2Ini + texto + m_l2Fim);
}
