#pragma once
// The menu with which the user checks, unchecks or inverts every row of a list.
#include <QCursor>
#include <QPoint>
#include <QString>

class frmBICHA {
public:
    // Pops the menu "lvwInverte" up at `pos` and answers the code of the entry chosen: "LT"
    // (Ligar Todos), "DT" (Desligar Todos), "IN" (Inverter), or empty when none was.
    static QString lvwInverte(const QPoint &pos = QCursor::pos());
};
