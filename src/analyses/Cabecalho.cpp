/*
 * Draws the shared page head from top to bottom, measuring each position from the height
 * CabecalhoListagem returns, so that a taller listing header moves everything below it.
 */
#include "analyses/Cabecalho.h"

#include "print/Impressoes.h"
#include "print/cPrinter.h"

namespace Analises {

double cabecalhoColunas(cPrinter &prt, const QString &legenda, const QList<std::pair<QString, double>> &esquerda,
                        const QString &direita)
{
    const double h = Impressoes::CabecalhoListagem(prt, 1, 0, 190);
    prt.PFont(QStringLiteral("Times New Roman"), 12, true, false, true);
    prt.L(legenda, h, 10);
    prt.PFont(QStringLiteral("Times New Roman"), 10, true);
    prt.PLine(h + 2, 10, h + 2, 190);
    for (const auto &[texto, x] : esquerda) prt.L(texto, h + 7, x);
    prt.r(direita, h + 7, 190);
    prt.PLine(h + 7, 10, h + 7, 190);
    // A returned height of 30 puts the rules at 32 and 37 and the first row at 42.
    return h + 12;
}

} // namespace Analises
