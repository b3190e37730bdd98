#include "vehicle/windows/ColunasLista.h"

#include "ui/ListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ColunasLista {

namespace {

// The widest of the caption and the texts of the first rows (a long list is judged by its start).
int precisa(ListView *lista, int c)
{
    const QFontMetrics fm(lista->font());
    const int margem = 2 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 8;
    const int caixa = c == 0 && lista->checkBoxes() ? lista->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, lista) + 6 : 0;
    int w = lista->header()->sectionSizeHint(c);
    const int linhas = std::min(lista->rowCount(), 2000);
    for (int r = 0; r < linhas; ++r) w = std::max(w, fm.horizontalAdvance(lista->rows()->text(r, c)) + margem + caixa);
    return w;
}

} // namespace

void inteiras(ListView *lista, int colunaElastica)
{
    QHeaderView *h = lista->header();
    int total = 0;
    for (int c = 0; c < lista->headerCount(); ++c) {
        if (lista->isColumnHidden(c) || h->sectionSize(c) == 0) continue;
        if (c != colunaElastica) {
            const int p = precisa(lista, c);
            if (h->sectionSize(c) < p) lista->setColumnWidth(c, p);
        }
        total += h->sectionSize(c);
    }
    // Before the first show the viewport has no size of its own yet: the list's less its frame.
    const int cabe = lista->width() - 2 * lista->frameWidth() - lista->verticalScrollBar()->sizeHint().width();
    if (colunaElastica >= 0 && colunaElastica < lista->headerCount() && total > cabe) {
        const int minimo = h->sectionSizeHint(colunaElastica);
        lista->setColumnWidth(colunaElastica, std::max(minimo, h->sectionSize(colunaElastica) - (total - cabe)));
    }
}

} // namespace ColunasLista
