#pragma once
// Windows by their names.
#include <QString>

class QWidget;

namespace FuncCtrl {

// A window's name: its object name, or its class name when it has none.
QString NomeJanela(const QWidget *janela);

// True when a window of that name (compared in upper case) exists, shown or not: a top-level
// window or the content of an MDI child. `nome` comes back trimmed and in upper case.
bool IsFormLoaded(QString &nome);

} // namespace FuncCtrl
