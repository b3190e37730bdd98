#pragma once
// "Moeda a aplicar" (frmCambio): one currency of Cambios chosen and kept in the context as
// MainMod::CambioAplicar, the company's currency proposed. No window opens it.
#include "common/JanelaBase.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

class frmCambio : public QDialog {
    Q_OBJECT
public:
    explicit frmCambio(QWidget *parent = nullptr);

    QLineEdit *txtCambio;
    QToolButton *cmdCambio, *cmdContinuar;
    QLabel *lblCambio;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void continua();

    JanelaBase m_janela;
    bool m_mostrada = false;
};
