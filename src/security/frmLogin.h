#pragma once
// The login window: the person picks a registered server, types the login and password and
// presses "&OK"; the server checks the password, the rules decide (Seguranca::AvaliaLogin), and
// the company selection follows. A server without the program's configuration offers its first
// run (frmLoginPrimeiraUtilizacao).
#include "common/JanelaBase.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SelOpta;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    // Shows a new login window (what the program registers as "frmLogin").
    static void mostra();

    // What a refused login leaves in the window: how a server without the program's
    // configuration is entered the first time.
    static inline const QString TextoPrimeiraVez = QStringLiteral(
        "Se este servidor ainda não tem a base de dados de configuração do programa, entre com o superutilizador "
        "do servidor (por exemplo postgres) e a sua password: o programa oferece então a criação do primeiro administrador.");

    SelOpta *eselServer = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtPassValidacao = nullptr;
    QLabel *lblDescPwd = nullptr;
    QPushButton *cmdAlterarPwd = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QAction *mnuConfigurar = nullptr;
    QFrame *fraLogin = nullptr;
    QFrame *fraBotoes = nullptr;

    // The server list of the registered servers; the server choice; the login road.
    void CarregaServidores();
    void eselServer_SelClick();
    void cmdOK_Click();
    void cmdAlterarPwd_Click();
    void mnuConfigurar_Click();

public slots:
    // Esc does not close the login window: "&Fechar" ends the program; only an entry closes it.
    void reject() override
    {
        if (m_saindo) QDialog::reject();
    }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void mostraForca();
    // The change-password road; `conferida`: the server has just accepted the typed password.
    void mudaPassword(bool conferida);
    bool primeiraUtilizacao(const QString &servidor, bool local);
    void entra();
    JanelaBase m_janela;
    bool m_ocupado = false;
    bool m_activada = false;
    bool m_saindo = false;
};
