#pragma once
// Stands in for the calendar's day window: records each row an editor hands back.
#include "events/JanelaDia.h"
#include "support/Text.h"

#include <QStringList>

class DiaGravado : public JanelaDia {
public:
    // "type|start|end|description|vehicle|vehicle description|NumRegisto|mode" of each call.
    QStringList chamadas;
    QList<qint32> numeros;
    void AddItemToListView(qint16 Tipo, const QString &HoraIni, const QString &HoraFim, const QString &Descricao,
                           const QString &Viat_Cod, const QString &Viat_Desc, qint32 NumRegisto, const QString &Modo) override
    {
        chamadas << QStringList{QString::number(Tipo), HoraIni, HoraFim, Descricao, Viat_Cod, Viat_Desc, u("#"), Modo}.join(u'|');
        numeros << NumRegisto;
    }
};
