#pragma once
// How the windows of the program open when asked by name (core/Windows.h), and the program's
// registrations. A child window opens inside the main window's area, once: asked again, the
// same window comes to the front. A window of its own opens once too; a modal one is made
// for each opening.
#include <QString>
#include <functional>

class QDialog;
class QMdiArea;
class QWidget;

namespace Janelas {

using Fabrica = std::function<QWidget *(QWidget *pai)>;

// Where child windows open (the main window's area; null: as windows of their own).
void defineArea(QMdiArea *area);

void registaFilha(const QString &nome, Fabrica fabrica);
void registaSeparada(const QString &nome, Fabrica fabrica);
void registaModal(const QString &nome, std::function<QDialog *(QWidget *pai)> fabrica);

// The open window registered under `nome` (a child's content or a window of its own); null
// when it is not open.
QWidget *aberta(const QString &nome);

} // namespace Janelas

namespace App {
// Registers every window of this version under the names the menus and the other windows use.
void registaJanelas();
}
