#pragma once
// "Alterar Password": the logged-in user replaces the own password. The current one is checked by
// the server (a connection opened with it), the new one must meet every configured rule.
#include "common/JanelaBase.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAlteraPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmAlteraPassword(QWidget *parent = nullptr);

    QLabel *lblServer = nullptr;
    QLabel *lblLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtNPass = nullptr;
    QLineEdit *txtCPass = nullptr;
    QLineEdit *txtPassValidacao = nullptr;
    QLabel *lblDescPwd = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancelar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void avalia();
    void ok();
    JanelaBase m_janela;
};
