#pragma once
// Scanning through SANE (libsane): the devices its backends find, the first one scanning a page
// with its own settings. The scanners SANE_CONFIG_DIR's dll.conf names are the ones it knows.
#include "common/dialogs/Digitalizador.h"

namespace Digitalizacao {

class SaneDigitalizador : public Digitalizador {
public:
    bool temDispositivos() override;
    // One page from the first device, written as a JPEG; false when there is no device, the scan
    // fails or its picture cannot be written (a three-pass scanner's frames are not put together).
    bool adquire(const QString &destino) override;
};

} // namespace Digitalizacao
