#pragma once
// The password prompt "Introduza a Password:": a login (shown locked when the caller gives one)
// and a password. It checks nothing against any account.
#include "common/JanelaBase.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmRequestPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmRequestPassword(QWidget *parent = nullptr);

    // The password typed. `ByRefLogin` is shown and comes back as the login field holds it;
    // `ByRefCancel` is true after "&Cancelar" or the close box.
    static QString ShowPassword(QString &ByRefLogin, bool &ByRefCancel, QWidget *parent = nullptr);
    void prepara(const QString &login);

    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancelar = nullptr;

    bool cancelado() const { return m_cancelado; }
    const QString &password() const { return m_password; }

public slots:
    // The close box is a cancel.
    void reject() override;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void ok();
    JanelaBase m_janela;
    bool m_cancelado = false;
    QString m_password;
};
