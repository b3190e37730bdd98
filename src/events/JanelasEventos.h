#pragma once
// The events folder's windows, registered by the program.
#include <QList>

class ListView;
class QWidget;

namespace Eventos {
void registaJanelas();
// Widens each shown column of `lista` to its whole caption, and the columns `inteiras` (dates,
// hours) to their longest text as well: the design's twips leave them short in this font.
void colunasInteiras(ListView *lista, const QList<int> &inteiras);
// Sets a smaller font on each button and one-line label of `janela` whose caption does not fit its
// design width.
void botoesInteiros(QWidget *janela);
}
