#pragma once
// "Manutenção de Registos": one insurance policy of a vehicle added or altered, with its validity
// proposed from a duration, the surcharge against the previous policy of its type, the warning of
// another policy starting the same day; saved by replacing its row; "E&vento" makes a linked event.
#include "movements/EditorMovimento.h"

class Edatas;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;

class frmTabViaturas_SegurosINS : public EditorMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_SegurosINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString Assunto = QStringLiteral("Fim de Validade do Seguro da Viatura");
    static inline const QString TextoMesmaData = QStringLiteral("Já existe esta Data de Seguro para esta Viatura!");

    explicit frmTabViaturas_SegurosINS(QWidget *parent = nullptr);

    QLineEdit *txtCompSeg, *txtApoliceNum, *txtReciboNumero;
    QPushButton *cmdCompSeg, *cmdEvento, *cmdCalcularAgravamento, *cmdGravar, *cmdCancelar;
    QLabel *lblCompSeg, *lblRamo;
    Edatas *edatDataSeguro, *edatDataValidade, *edatReciboData;
    QComboBox *cmbDuracao, *cmbTipo, *cmbFormaPagamento;
    Valor *evalCustoSeguro, *evalAgravamento, *evalValorApolice;
    QCheckBox *chkComCartaVerde;
    QPlainTextEdit *txtObservacao;

    // The validity from the start date and the duration (as the duration list is left).
    void ValidadeDaDuracao();
    // The surcharge against the previous policy of the same type ("&A").
    void CalcularAgravamento();
    void Evento();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;
    bool eventFilter(QObject *obj, QEvent *e) override;
};
