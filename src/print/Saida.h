#pragma once
// What the report-building side asks of the windows: the preview, paper printing and the
// progress of a document being drawn. The preview library installs the real ones
// (print/preview/SaidaQt.h); without them a document can still be built and written to PDF.
#include "core/Result.h"

#include <QString>
#include <memory>

class cPrinter;

namespace Impressao {

struct Documento;

class Saida {
public:
    virtual ~Saida() = default;
    // Whether the system has a printer to print on (only paper needs one).
    virtual bool haImpressora() = 0;
    // Shows the finished document of `impressora`; `modal` waits until the window closes.
    virtual void mostra(cPrinter &impressora, bool maximiza, int modoZoom, bool modal) = 0;
    // Prints the document on paper, after the printer dialog when `comDialogo`.
    virtual Status imprime(const Documento &d, bool comDialogo) = 0;
};

// The progress of a document being drawn, with a cancel button.
class Progresso {
public:
    virtual ~Progresso() = default;
    // Shows `linha` under `titulo`, lets pending events run; false when the user cancelled.
    virtual bool continua(const QString &titulo, const QString &linha) = 0;
    virtual void fecha() = 0;
};

// The installed ones; not owned, null for none.
Saida *saida();
void instalaSaida(Saida *s);
Progresso *progresso();
void instalaProgresso(Progresso *p);

} // namespace Impressao
