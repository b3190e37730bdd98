#pragma once
// "Ficha da Viatura - Aluguer / Empréstimos": a vehicle's rentals and loans by delivery, their
// editor, the delete of one, and the printed loan agreement of the selected row.
#include "movements/PainelDeTabela.h"

class QPushButton;

class frmTabViaturas_Aluguer : public PainelDeTabela {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Aluguer");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Aluguer / Empréstimos");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Aluguer>(pai, modo, codigo);
    }
    frmTabViaturas_Aluguer();

    QPushButton *cmdImprimir = nullptr;
    // The loan agreement of the selected row; with an empty list the list only takes the focus.
    void Imprimir();
};
