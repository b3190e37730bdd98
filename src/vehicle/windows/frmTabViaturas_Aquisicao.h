#pragma once
// The record's "Dados da Aquisição" section: the supplier, date and value of the acquisition,
// the vehicle's counting unit (the unit of every reading of the vehicle), the reading at
// acquisition, the last reading of a replaced counter, the exemption from reading control, and
// notes. Its audit line carries the acquisition value.
#include "vehicle/windows/PainelSeccao.h"

class Edatas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;

class frmTabViaturas_Aquisicao : public PainelSeccao {
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_Aquisicao");
    static void ShowIns(QWidget *pai, const QString &modo, const QString &codigo)
    {
        PainelSeccao::mostra<frmTabViaturas_Aquisicao>(pai, modo, codigo);
    }
    frmTabViaturas_Aquisicao();

    QLineEdit *txtFornecedor = nullptr;
    QLabel *lblFornecedor = nullptr;
    QPushButton *cmdFornecedor = nullptr;
    Edatas *edatDataAquisicao = nullptr;
    Valor *evalAquisicao = nullptr;
    QLineEdit *txtUnidadeContagem = nullptr;
    QCheckBox *chkViaturaSemControloContagem = nullptr;
    QLabel *lblUnidadeContagem = nullptr;
    Valor *evalTotalUnidades = nullptr;
    Valor *evalTotalUnidadesAnterior = nullptr;
    QPlainTextEdit *txtObservacaoAquisicao = nullptr;

protected:
    QStringList colunas() const override;
    void mostra(const Linha &v) override;
    std::optional<Linha> linhaAGravar() override;
    Money valorNoLog() const override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    // The total's caption follows the unit as it stands.
    void legendaDoTotal();
};
