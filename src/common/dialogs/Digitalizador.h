#pragma once
// The scanner the document dialog acquires from, behind an interface that a scanner library
// (SANE) or a test stands in for. The installed default knows no scanner.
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

// The installed scanner source (none by default). Not owned; null puts the default back.
Digitalizador &digitalizador();
void instala(Digitalizador *d);

} // namespace Digitalizacao
