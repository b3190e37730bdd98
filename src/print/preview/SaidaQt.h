#pragma once
// The windows' side of the printer object: the preview window and paper through QPrinter.
// The program installs it once at start-up (SaidaQt::instala()).
#include "print/Saida.h"

namespace Impressao {

class SaidaQt : public Saida {
public:
    bool haImpressora() override;
    void mostra(cPrinter &impressora, bool maximiza, int modoZoom, bool modal) override;
    Status imprime(const Documento &d, bool comDialogo) override;

    // Installs one for the whole program.
    static void instala();
};

} // namespace Impressao
