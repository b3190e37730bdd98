#pragma once
// "Manutenção de Registos": one licence of a vehicle added or altered (number, kind, issue and
// expiry dates, a duration text, amount, note), saved by replacing its row under its Identifica;
// "E&vento" makes a linked end-of-validity event.
#include "movements/EditorMovimento.h"

class Edatas;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Valor;

class frmTabViaturas_LicencasINS : public EditorMovimento {
    Q_OBJECT
public:
    static inline const QString Nome = QStringLiteral("frmTabViaturas_LicencasINS");
    static inline const QString Titulo = QStringLiteral("Manutenção de Registos");
    static inline const QString Assunto = QStringLiteral("Fim de Validade da Licença");

    explicit frmTabViaturas_LicencasINS(QWidget *parent = nullptr);

    QLineEdit *txtLicencaNumero, *txtLicencaTipo;
    Edatas *edatDataEmissao, *edatDataValidade;
    QComboBox *cmbDuracao;
    Valor *evalValor;
    QPlainTextEdit *txtObservacao;
    QPushButton *cmdEvento, *cmdCancelar, *cmdGravar;

    void Evento();

protected:
    Status prepara() override;
    Status verifica() override;
    Status grava() override;
};
