#pragma once
// The events windows' per-user values: text under the program's name, the window's section and
// the value's name.
#include <QString>

namespace Eventos {

QString leDefinicao(const QString &seccao, const QString &nome, const QString &omissao);
// A value an installation sets (every user's, falling back to the machine's); `omissao` when none.
QString leDefinicaoInstalacao(const QString &nome, const QString &omissao);
void gravaDefinicao(const QString &seccao, const QString &nome, const QString &valor);
// A stored whole number: the text's number rounded half to even; a text that is no number, 0.
qint64 inteiroDefinicao(const QString &texto);

} // namespace Eventos
