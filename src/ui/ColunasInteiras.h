#pragma once
// The design's column widths were made for a narrower font: a shown column is widened to its
// caption, so that no caption is cut, and the columns `inteiras` to their longest text too.
#include "ui/ListView.h"

#include <QHeaderView>
#include <algorithm>

namespace Ui {

// A column hidden or of width 0 stays as it is.
inline void colunasInteiras(ListView *lista, const QList<int> &inteiras = {})
{
    QHeaderView *h = lista->header();
    for (int c = 0; c < h->count(); ++c) {
        if (lista->isColumnHidden(c) || lista->columnWidth(c) == 0) continue;
        int w = std::max(lista->columnWidth(c), h->sectionSizeHint(c));
        if (inteiras.contains(c))
            for (int r = 0; r < lista->rowCount(); ++r)
                w = std::max(w, lista->fontMetrics().horizontalAdvance(lista->rows()->text(r, c)) + 12);
        lista->setColumnWidth(c, w);
    }
}

} // namespace Ui
