#pragma once
// The windows' side of the printer object: the preview window and paper through QPrinter.
// The program installs it once at start-up (SaidaQt::instala()).
#include "print/Saida.h"

#include <QPointer>

class WVSProcessando;

namespace Impressao {

class SaidaQt : public Saida {
public:
    bool haImpressora() override;
    void mostra(cPrinter &impressora, bool maximiza, int modoZoom, bool modal) override;
    Status imprime(const Documento &d, bool comDialogo) override;

    // Installs it for the whole program, with the progress window and the preview's find and
    // export actions.
    static void instala();
};

// The progress window of a report being drawn: one window from the first step to the end.
class ProgressoQt : public Progresso {
public:
    bool continua(const QString &titulo, const QString &linha) override;
    void fecha() override;
    WVSProcessando *janela() const;

private:
    QPointer<WVSProcessando> m_janela;
};

} // namespace Impressao
