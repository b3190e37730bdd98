#pragma once
// Alt+letter inside a child window of the main window's area: the child's own buttons go before the
// main menu's. A menu title with the same letter ("&Info...") and a button of the active child
// ("&Imprimir") both answer Alt+I in one window, and Qt then gives it to neither button nor, in
// effect, to the child.
#include <QKeySequence>

class QAbstractButton;
class QMdiArea;
class QWidget;

namespace Mnemonicas {

// From now on, an Alt+letter typed in the active child window of `area` presses that child's
// visible, enabled button whose caption has the letter as its mnemonic, after the focused field
// accepted what it holds (SaidaDeCampo::prime); with none, the key goes on as before (to the
// main menu).
void primeiroNaFilha(QMdiArea *area);

// The first visible, enabled button of `janela` whose caption's mnemonic is `tecla`, or null.
QAbstractButton *botao(QWidget *janela, const QKeySequence &tecla);

} // namespace Mnemonicas
