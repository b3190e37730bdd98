#pragma once
// The first run of a server, asked for on purpose: the server's superuser (only for this step,
// never kept) creates the configuration database and the first administrator, whose login and
// password the person chooses here.
#include "common/JanelaBase.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmLoginPrimeiraUtilizacao : public QDialog {
    Q_OBJECT
public:
    // `fixo`: the superuser's credentials are the program's own server's and cannot be changed.
    frmLoginPrimeiraUtilizacao(const QString &servidor, const QString &superLogin, const QString &superPassword, bool fixo,
                               QWidget *parent = nullptr);

    QLineEdit *txtServidor = nullptr;
    QLineEdit *txtSuperLogin = nullptr;
    QLineEdit *txtSuperPassword = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtCPass = nullptr;
    QLineEdit *txtPassValidacao = nullptr;
    QLabel *lblDescPwd = nullptr;
    QPushButton *cmdCriar = nullptr;
    QPushButton *cmdCancelar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void avalia();
    void cria();
    JanelaBase m_janela;
};
