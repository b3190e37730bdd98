#pragma once
// The serial port of the receipt printer and the pole display: the four operations their
// owners hand over (port, settings, open or close, write), on Qt SerialPort.
#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSerialPort;

namespace Impressao {

class PortaSerie {
public:
    virtual ~PortaSerie() = default;
    // Port number n is COMn on Windows and /dev/ttyS<n-1> elsewhere.
    virtual Status definePorta(int numero) = 0;
    // "speed,parity,data bits,stop bits", as "9600,n,8,1"; parity n, e, o, m or s.
    virtual Status defineSettings(const QString &settings) = 0;
    virtual Status abre() = 0;
    virtual void fecha() = 0;
    virtual Status escreve(const QByteArray &bytes) = 0;
};

class PortaSerieQt : public PortaSerie {
public:
    PortaSerieQt();
    ~PortaSerieQt() override;
    Status definePorta(int numero) override;
    // A device named directly (a pseudo-terminal, a USB adapter).
    void defineDispositivo(const QString &caminho);
    Status defineSettings(const QString &settings) override;
    Status abre() override;
    void fecha() override;
    Status escreve(const QByteArray &bytes) override;

private:
    std::unique_ptr<QSerialPort> m_porta;
};

// Port number and settings of a device's port (none set: an error).
Status configura(PortaSerie *p, qint16 numero, const QString &settings);
// One operation on a device: open, write, close.
Status envia(PortaSerie *p, const QByteArray &bytes);

// Opens the port for one operation and closes it when the operation ends, also after a failure.
class PortaAberta {
public:
    explicit PortaAberta(PortaSerie *p);
    ~PortaAberta();
    PortaAberta(const PortaAberta &) = delete;
    PortaAberta &operator=(const PortaAberta &) = delete;
    const Status &estado() const { return m_estado; }
    Status escreve(const QByteArray &bytes);

private:
    PortaSerie *m_porta;
    Status m_estado;
};

} // namespace Impressao
