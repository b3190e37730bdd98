#pragma once
// The cost analysis's printout: both charts as pictures side by side, the yearly table and the
// monthly table under them, between the listing header and footer. Drawn from the figures (the
// window hands over the chart pictures it grabbed and the rows' Money values), never from the
// lists' texts.
#include "core/Money.h"

#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <utility>

class cPrinter;

namespace AnaliseCustos {

struct PaginaCustos {
    QString legenda;               // the window's caption: the page's title line
    std::array<QString, 6> filtros; // the description labels of vehicle, make, model, category, colour, fuel
    QImage graficoAnual, graficoMensal;
    QList<std::pair<QString, Money>> anos;  // the yearly list's rows: year, cost
    QList<std::pair<QString, Money>> meses; // the monthly list's rows: month name, cost
};

// The listing header, the title, the filter block (page 1 with MostraFiltrosCab "S") and the
// rule; the line where the pictures begin.
double cabecalhoPagina(cPrinter &prt, const PaginaCustos &p);

// The tables start 146 mm down, or under the pictures when a tall header pushes them lower; a
// row that would pass the page-break line goes on a new page under the header and both tables'
// headings.
void desenha(cPrinter &prt, const PaginaCustos &p);

} // namespace AnaliseCustos
