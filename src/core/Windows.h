#pragma once
// Windows asked for by name, so that a lower folder can open a window of a higher one.
#include <QString>
#include <QStringList>
#include <functional>

namespace Windows {

using Opener = std::function<void()>;

// Registers how to show the window `name` (replaces an earlier registration).
void registra(const QString &name, Opener opener);
void remove(const QString &name);
// Shows it; false when no window of that name is registered.
bool abre(const QString &name);
// The names registered (in lower case), sorted.
QStringList nomes();

// What a window not built in this version says when asked for: "<caption> (<window>): não
// disponível nesta versão." (the caption's access-key marks left out).
QString textoNaoDisponivel(const QString &caption, const QString &name);

} // namespace Windows
