/*
 * Builds the popup menu and turns the user's choice into a short text code. An entry's action
 * writes its code into lblLABEL, and lvwInverte_Escolhe reads that label once the menu has closed.
 */
#include "common/frmBICHA.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

frmBICHA::frmBICHA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBICHA"));
    setWindowTitle(QStringLiteral("Base Temporária"));
    picImagem = new QLabel(this);
    picImagem->setObjectName(QStringLiteral("picImagem"));
    imgImagem = new QLabel(this);
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    lblLABEL = new QLabel(QStringLiteral("0"), this);
    lblLABEL->setObjectName(QStringLiteral("lblLABEL"));

    lvwInverte = new QMenu(this);
    lvwInverte->setObjectName(QStringLiteral("lvwInverte"));
    lvwInverte->setTitle(QStringLiteral("LVW_Inverte"));
    struct Entrada { const char *nome, *titulo, *codigo; };
    static const Entrada entradas[] = {{"LigarTodos", "Ligar Todos", "LT"},
                                       {"DesligarTodos", "Desligar Todos", "DT"},
                                       {"Inverter", "Inverter", "IN"}};
    for (const Entrada &e : entradas) {
        QAction *a = lvwInverte->addAction(QString::fromUtf8(e.titulo));
        a->setObjectName(QString::fromLatin1(e.nome));
        const QString codigo = QString::fromLatin1(e.codigo);
        // The code is captured by value, since the lambda runs after the loop's own variables are
        // gone.
        connect(a, &QAction::triggered, lblLABEL, [this, codigo] { lblLABEL->setText(codigo); });
    }
}

QString frmBICHA::lvwInverte_Escolhe(const QPoint &pos)
{
    frmBICHA janela;
    // Without this the caption "0" from the constructor would come back as if it had been chosen.
    // exec blocks until the menu closes.
    janela.lblLABEL->clear();
    janela.lvwInverte->exec(pos);
    return janela.lblLABEL->text();
}
