#pragma once
// "Ficha da Viatura - Inspecções": a vehicle's inspections by date and hour, the compulsory ones
// in red, their editor and the delete of one.
#include "movements/PainelDeTabela.h"

class frmTabViaturas_Inspeccoes : public PainelDeTabela {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Inspeccoes");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Inspecções");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Inspeccoes>(pai, modo, codigo);
    }
    frmTabViaturas_Inspeccoes();
};
