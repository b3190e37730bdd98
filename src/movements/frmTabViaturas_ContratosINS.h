#pragma once
// "Manutenção de Registos": one contract of a vehicle added or altered (supplier, issue and
// validity dates, a duration text, amount, notes), saved by replacing its row; "E&vento" makes a
// linked event.
#include "movements/EditorMovimento.h"

class Edatas;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;

class frmTabViaturas_ContratosINS : public EditorMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_ContratosINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString Assunto = QStringLiteral("Fim de Validade do Contrato");

    explicit frmTabViaturas_ContratosINS(QWidget *parent = nullptr);

    QLineEdit *txtFornecedor;
    QPushButton *cmdFornecedor, *cmdEvento, *cmdGravar, *cmdCancelar;
    QLabel *lblFornecedor;
    Edatas *edatDataEmissao, *edatDataValidade;
    QComboBox *cmbDuracao;
    Valor *evalValor;
    QPlainTextEdit *txtObservacao;

    void Evento();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;
};
