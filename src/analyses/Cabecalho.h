#pragma once
// The page head the analyses' lists share: the listing header from line 1 across 0 to 190 mm,
// the caption (Times New Roman 12, bold, underlined), then in Times New Roman 10 bold a rule,
// the column captions 5 mm lower and a rule on their line. The first row line, 5 mm under it.
#include <QList>
#include <QString>
#include <utility>

class cPrinter;

namespace Analises {

// `esquerda`: captions left-aligned at their columns; `direita`: the one right-aligned at 190.
double cabecalhoColunas(cPrinter &prt, const QString &legenda, const QList<std::pair<QString, double>> &esquerda,
                        const QString &direita);

} // namespace Analises
