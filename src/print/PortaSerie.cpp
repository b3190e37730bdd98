#include "print/PortaSerie.h"

#include "core/NumerosErro.h"

#include <QSerialPort>
#include <QStringList>

namespace Impressao {

PortaSerieQt::PortaSerieQt() : m_porta(std::make_unique<QSerialPort>()) {}
PortaSerieQt::~PortaSerieQt() = default;

Status PortaSerieQt::definePorta(int numero)
{
    if (numero < 1 || numero > 255) return Error(ErrorBox::PortaInvalida, QStringLiteral("Número de porta inválido"), QString::number(numero));
#ifdef Q_OS_WIN
    m_porta->setPortName(QStringLiteral("COM%1").arg(numero));
#else
    m_porta->setPortName(QStringLiteral("/dev/ttyS%1").arg(numero - 1));
#endif
    return {};
}

void PortaSerieQt::defineDispositivo(const QString &caminho) { m_porta->setPortName(caminho); }

Status PortaSerieQt::defineSettings(const QString &settings)
{
    const Error invalido(380, QStringLiteral("Valor de propriedade inválido"), settings);
    const QStringList p = settings.split(u',');
    if (p.size() != 4) return invalido;
    bool ok = false;
    const int velocidade = p[0].trimmed().toInt(&ok);
    if (!ok || velocidade <= 0) return invalido;
    QSerialPort::Parity paridade;
    const QString par = p[1].trimmed().toLower();
    switch (par.size() == 1 ? par[0].unicode() : 0) {
    case 'n': paridade = QSerialPort::NoParity; break;
    case 'e': paridade = QSerialPort::EvenParity; break;
    case 'o': paridade = QSerialPort::OddParity; break;
    case 'm': paridade = QSerialPort::MarkParity; break;
    case 's': paridade = QSerialPort::SpaceParity; break;
    default: return invalido;
    }
    const int bits = p[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return invalido;
    const QString s = p[3].trimmed();
    QSerialPort::StopBits paragem;
    if (s == QLatin1String("1")) paragem = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5")) paragem = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2")) paragem = QSerialPort::TwoStop;
    else return invalido;
    m_porta->setBaudRate(velocidade);
    m_porta->setParity(paridade);
    m_porta->setDataBits(QSerialPort::DataBits(bits));
    m_porta->setStopBits(paragem);
    m_porta->setFlowControl(QSerialPort::NoFlowControl);
    return {};
}

Status PortaSerieQt::abre()
{
    if (m_porta->isOpen()) return {};
    if (!m_porta->open(QIODevice::WriteOnly))
        return Error(ErrorBox::PortaIndisponivel, QStringLiteral("Porta já aberta ou indisponível"), m_porta->portName() + QStringLiteral(": ") +
                                                                               m_porta->errorString());
    return {};
}

void PortaSerieQt::fecha()
{
    if (m_porta->isOpen()) m_porta->close();
}

Status PortaSerieQt::escreve(const QByteArray &bytes)
{
    if (!m_porta->isOpen()) return Error(ErrorBox::PortaFechada, QStringLiteral("A porta não está aberta"), m_porta->portName());
    qint64 feito = 0;
    while (feito < bytes.size()) {
        const qint64 n = m_porta->write(bytes.constData() + feito, bytes.size() - feito);
        if (n < 0) return Error(ErrorBox::ErroEscritaPorta, QStringLiteral("Erro de escrita na porta"), m_porta->errorString());
        feito += n;
    }
    while (m_porta->bytesToWrite() > 0)
        if (!m_porta->waitForBytesWritten(5000))
            return Error(ErrorBox::ErroEscritaPorta, QStringLiteral("Erro de escrita na porta"), m_porta->errorString());
    return {};
}

Status configura(PortaSerie *p, qint16 numero, const QString &settings)
{
    if (!p) return Error(ErrorBox::ObjectoNaoDefinido, QStringLiteral("Objecto de porta série não definido"));
    if (Status s = p->definePorta(numero); !s) return s;
    return p->defineSettings(settings);
}

Status envia(PortaSerie *p, const QByteArray &bytes)
{
    PortaAberta aberta(p);
    return aberta.escreve(bytes);
}

PortaAberta::PortaAberta(PortaSerie *p) : m_porta(p)
{
    m_estado = p ? p->abre() : Status(Error(ErrorBox::ObjectoNaoDefinido, QStringLiteral("Objecto de porta série não definido")));
}

PortaAberta::~PortaAberta()
{
    if (m_porta && m_estado) m_porta->fecha();
}

Status PortaAberta::escreve(const QByteArray &bytes)
{
    if (!m_estado) return m_estado;
    return m_porta->escreve(bytes);
}

} // namespace Impressao
