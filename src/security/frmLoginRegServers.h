#pragma once
// "Registo de Servidores SQL": the servers this user may log in to, with their authentication
// mode and login. A server is kept only after a test connection with the typed credentials; the
// password serves the test alone and is never kept. At most 100 servers.
#include "common/JanelaBase.h"

#include <QDialog>

class ListView;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmLoginRegServers : public QDialog {
    Q_OBJECT
public:
    explicit frmLoginRegServers(QWidget *parent = nullptr);

    ListView *lvwServers = nullptr;
    QPushButton *cmdAdicionar = nullptr;
    QPushButton *cmdAlterar = nullptr;
    QPushButton *cmdEliminar = nullptr;
    QPushButton *cmdFechar = nullptr;
    QGroupBox *fraServer = nullptr;
    QLineEdit *txtServer = nullptr;
    QRadioButton *optWindowsAthentication = nullptr;
    QRadioButton *optSQLAuthentication = nullptr;
    QGroupBox *fraLogin = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdGravar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    // "N" while adding, "A" while altering, "" while browsing.
    QString modo() const { return m_modo; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void carrega();
    void Activa_Edicao(bool editando);
    void adiciona();
    void altera();
    void grava();
    void elimina();
    void cancela();
    void Grava_Servidores();
    void modoMudou();
    JanelaBase m_janela;
    QString m_modo;
};
