#pragma once
// "Ficha da Viatura - Reparações / Manutenções": a vehicle's repairs, open, finished or all; an
// alteration under the repair's in-use lease; the delete of a repair with its lines, documents
// and stock exits; the work-order sheet of the selected one.
#include "movements/PainelMovimento.h"

class SelOpta;

class frmTabViaturas_Reparacores : public PainelMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Reparacores");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Reparações / Manutenções");
    static inline const QString Estados = QStringLiteral("A:Visualizar apenas as Reparações não Concluídas;"
                                                         "F:Visualizar apenas as Reparações Concluídas;"
                                                         "T:Visualizar Todas as Reparações;");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Reparacores>(pai, modo, codigo);
    }
    frmTabViaturas_Reparacores();

    SelOpta *eselEstadoReparacao = nullptr;
    QPushButton *cmdImprimirRosto = nullptr;

    // The work-order sheet of the selected repair: the print key, the model, the destination,
    // the sheet, the audit line. A company that cannot be opened closes the panel.
    void Imprimir();

protected:
    QString colunas(const QString &unidade) const override;
    Status enche(DbConnection &cn, const QString &viatura) override;
    void abreEditor(const QString &modo, qint64 numRegisto) override;
    Result<DadosMovimentos::Resultado> elimina(DbConnection &cn, qint64 numRegisto,
                                              const DadosMovimentos::Auditoria &auditoria) override;
};
