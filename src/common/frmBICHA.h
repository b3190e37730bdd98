#pragma once
// The scratch window "Base Temporária", never shown: it carries the popup menu with which the
// user checks, unchecks or inverts every row of a list, and two picture holders used while
// printing. The menu's entries only write their code into lblLABEL; the caller does the work.
#include <QCursor>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QMenu;

class frmBICHA : public QWidget {
    Q_OBJECT
public:
    explicit frmBICHA(QWidget *parent = nullptr);

    QLabel *picImagem;
    QLabel *imgImagem;
    QLabel *lblLABEL;  // design caption "0"
    QMenu *lvwInverte; // "LVW_Inverte": "Ligar Todos" LT, "Desligar Todos" DT, "Inverter" IN

    // A fresh window, its label cleared, the menu popped up at `pos`: the code of the entry
    // chosen, or empty when none was. The window is gone when this returns.
    static QString lvwInverte_Escolhe(const QPoint &pos = QCursor::pos());
};
