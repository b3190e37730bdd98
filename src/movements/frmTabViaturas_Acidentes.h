#pragma once
// "Ficha da Viatura - Acidentes / Ocorrências": a vehicle's accidents by date, their editor, the
// delete of one with its documents, and "&Imprimir Doc.", the participation form of the
// selected row (under the print key "cmdImprimir" that the print buttons share).
#include "movements/PainelDeTabela.h"

class QLabel;
class cPrinter;

class frmTabViaturas_Acidentes : public PainelDeTabela {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Acidentes");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Acidentes / Ocorrências");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Acidentes>(pai, modo, codigo);
    }
    frmTabViaturas_Acidentes();

    QPushButton *cmdImprimirDOC = nullptr;
    // The vehicle outlines the form prints, kept outside the visible area.
    QLabel *imgImagem = nullptr;

    void ImprimirDOC();

protected:
    Result<DadosMovimentos::Resultado> elimina(DbConnection &cn, qint64 numRegisto,
                                              const DadosMovimentos::Auditoria &auditoria) override;
};
