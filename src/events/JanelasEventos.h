#pragma once
// The events folder's windows, registered by the program.
#include <QList>

class ListView;
class QWidget;

namespace Eventos {
void registaJanelas();
// Sets a smaller font on each button and one-line label of `janela` whose caption does not fit its
// design width.
void botoesInteiros(QWidget *janela);
}
