#pragma once
// Window icon and command-button pictures.
#include <QIcon>
#include <QStringList>

class QWidget;

namespace MainMod {

// The application icon every window takes.
extern QIcon IconeApp;

void IconeForm(QWidget *window);

// The button-name lists of the twenty button pictures, in picture order; a name is the
// button's object name without its three-letter prefix, in lower case.
const QStringList &TagsIconesBotoes();
// 1-based picture for a button name ("cmdGravar" -> 8), 0 when none serves it.
int IndiceIconeBotao(const QString &nomeBotao);
// Gives every push button of the window its picture by its name, where the caption still shows
// whole beside it.
void IconesBotoes(QWidget *window);

} // namespace MainMod
