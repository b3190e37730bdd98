#pragma once
// Enabling or disabling a window's controls by the first letters of their names: how an editor
// locks the window that opened it while it is open, and locks itself to show a row read-only.
//   txt cmd chk opt fra edat eval esel (exact case), PAG sstab eint ecbm deci (any case) follow
//   the flag; labels (lbl), lists (lvw) and every other name keep their state. A control whose
//   Tag starts with a number above 1 is left alone. cmdFechar and cmdCancelar (any case) are
//   enabled first, so with a Tag of 1 or none they too end as the flag says.
class QWidget;

namespace Tabelas {

// Nothing happens without a window.
void ActivaControlos(QWidget *janela, bool activo);

// The leading number of a Tag ("12abc" is 12, "" and "x" are 0).
int valorDaTag(const QWidget *controlo);

} // namespace Tabelas
