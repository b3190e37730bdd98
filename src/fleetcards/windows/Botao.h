#pragma once
// The card files' windows' buttons: text under the picture, in the keyboard convention.
#include "ui/Dialogo.h"

#include <QToolButton>

namespace FicheirosFrota {

inline QToolButton *botao(QWidget *pai, const char *nome, const char *texto, int x, int y, int largura)
{
    auto *b = Dialogo::cria<QToolButton>(pai, QString::fromLatin1(nome), x, y, largura, 615);
    b->setText(QString::fromUtf8(texto));
    b->setProperty("Tag", QStringLiteral("1"));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace FicheirosFrota
