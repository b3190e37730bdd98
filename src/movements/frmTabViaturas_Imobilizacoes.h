#pragma once
// "Ficha da Viatura - Imobilizações" and "Ficha da Viatura - Licenças": a vehicle's
// immobilisations by date and its licences by expiry date, their editors and the delete of one.
#include "movements/PainelDeTabela.h"

class frmTabViaturas_Imobilizacoes : public PainelDeTabela {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Imobilizacoes");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Imobilizações");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Imobilizacoes>(pai, modo, codigo);
    }
    frmTabViaturas_Imobilizacoes();
};

class frmTabViaturas_Licencas : public PainelDeTabela {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Licencas");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Licenças");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Licencas>(pai, modo, codigo);
    }
    frmTabViaturas_Licencas();
};
