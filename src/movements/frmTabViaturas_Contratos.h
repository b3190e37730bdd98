#pragma once
// "Ficha da Viatura - Contratos": a vehicle's contracts by end of validity, their editor and the
// delete of one.
#include "movements/PainelDeTabela.h"

class frmTabViaturas_Contratos : public PainelDeTabela {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Contratos");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Contratos");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Contratos>(pai, modo, codigo);
    }
    frmTabViaturas_Contratos();
};
