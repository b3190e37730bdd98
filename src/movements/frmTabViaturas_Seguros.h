#pragma once
// "Ficha da Viatura - Seguros": a vehicle's insurance policies by end of validity, their editor
// and the delete of one.
#include "movements/PainelDeTabela.h"

class frmTabViaturas_Seguros : public PainelDeTabela {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Seguros");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Seguros");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Seguros>(pai, modo, codigo);
    }
    frmTabViaturas_Seguros();
};
