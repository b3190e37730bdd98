#pragma once
// The leave check of a plain text box of a dialog: when the focus leaves it for a control of the
// same window that validates (SaidaDeCampo::causaValidacao: not "&Cancelar" nor "&Fechar"), and
// when a button is pressed while the focus stays in the box, `valida` runs; false puts the focus
// back in the box (and keeps the button from acting). A focus lost to another window (a message,
// a file dialog) is no leave.
#include <functional>

class QLineEdit;

namespace AoSair {
void verifica(QLineEdit *caixa, std::function<bool()> valida);
}
