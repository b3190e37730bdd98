#pragma once
// "Ficha da Viatura - Abastecimentos": a vehicle's fuel fills within the company's records-date
// window, their editor, and the delete of a fill with its stock exit.
#include "movements/PainelMovimento.h"

class frmTabViaturas_Abastecimentos : public PainelMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Abastecimentos");
    static inline const QString Titulo = QStringLiteral("Ficha da Viatura - Abastecimentos");
    static void ShowIns(QWidget *pai, const QString &codigo, const QString &modo)
    {
        PainelSeccao::mostra<frmTabViaturas_Abastecimentos>(pai, modo, codigo);
    }
    frmTabViaturas_Abastecimentos();

protected:
    QString colunas(const QString &unidade) const override;
    Status enche(DbConnection &cn, const QString &viatura) override;
    void abreEditor(const QString &modo, qint64 numRegisto) override;
    Result<DadosMovimentos::Resultado> elimina(DbConnection &cn, qint64 numRegisto,
                                              const DadosMovimentos::Auditoria &auditoria) override;
};
