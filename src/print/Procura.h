#pragma once
// Finding a text in a finished document, as the preview's find dialog asks it: the page of the
// next hit at or below a vertical position, and the hit's rectangle on its page.
#include "print/Documento.h"

#include <optional>

namespace Impressao {

struct Achado {
    int pagina = 0; // 1-based
    QRectF caixa;   // twips from the page's edge: the found characters only
};

// The first text run, in reading order (top to bottom, then left to right), from page
// `primeira` to `ultima` whose text holds `texto`; on `primeira` only runs whose top is at or
// below `posicao` (twips) count. An empty text finds nothing.
std::optional<Achado> procura(const Documento &d, const QString &texto, bool maiusculas, int primeira, int ultima,
                              double posicao);

// The rectangle of characters `de` .. `de + n` of a one-line run, as it is drawn.
QRectF caixaDoTrecho(const Texto &t, int de, int n);

} // namespace Impressao
