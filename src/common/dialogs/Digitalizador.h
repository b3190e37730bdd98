#pragma once
// The scanner the document dialog acquires from, behind an interface that a test can stand in for.
// The default is SANE's (SaneDigitalizador.h): with no scanner installed it has no devices.
#include <QString>

namespace Digitalizacao {

class Digitalizador {
public:
    virtual ~Digitalizador() = default;
    // Whether any scanner device is installed.
    virtual bool temDispositivos() = 0;
    // Scans one page into a JPEG picture at `destino`; true when the picture was written.
    virtual bool adquire(const QString &destino) = 0;
};

// The installed scanner source (SANE by default). Not owned; null puts the default back.
Digitalizador &digitalizador();
void instala(Digitalizador *d);

} // namespace Digitalizacao
