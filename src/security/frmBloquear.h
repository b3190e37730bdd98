#pragma once
// The lock screen "Programa Bloqueado!": while it is up nothing else of the program can be used;
// it goes away when the logged-in user types their password, or when "&Fechar" ends the session.
#include "common/JanelaBase.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

class frmBloquear : public QDialog {
    Q_OBJECT
public:
    explicit frmBloquear(QWidget *parent = nullptr);

    // The main window's closing road: false when it refused to close.
    std::function<bool()> fechaPrincipal;
    // Run once the main window has closed: the company selection's cancel, back to the login.
    std::function<void()> voltaAoLogin;

    QLineEdit *txtServer = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancelar = nullptr;

public slots:
    // Esc leaves the program locked.
    void reject() override {}

protected:
    void showEvent(QShowEvent *e) override;

private:
    void desbloqueia();
    void terminaSessao();
    JanelaBase m_janela;
};
