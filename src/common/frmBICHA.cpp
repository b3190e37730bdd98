#include "common/frmBICHA.h"

#include <QAction>
#include <QMenu>

QString frmBICHA::lvwInverte(const QPoint &pos)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("lvwInverte"));
    menu.setTitle(QStringLiteral("LVW_Inverte"));
    struct Entrada { const char *nome, *titulo, *codigo; };
    static const Entrada entradas[] = {{"LigarTodos", "Ligar Todos", "LT"},
                                       {"DesligarTodos", "Desligar Todos", "DT"},
                                       {"Inverter", "Inverter", "IN"}};
    for (const Entrada &e : entradas) {
        QAction *a = menu.addAction(QString::fromUtf8(e.titulo));
        a->setObjectName(QString::fromLatin1(e.nome));
        a->setData(QString::fromLatin1(e.codigo));
    }
    const QAction *escolhida = menu.exec(pos);
    return escolhida ? escolhida->data().toString() : QString();
}
