#pragma once
// "Utilizadores": creates an account of the program (mode N) or alters one (mode A): login,
// password with its confirmation and strength, the administrator and must-change flags, and the
// companies it may open. No stored password is ever shown: in mode A an empty password box
// means "unchanged". A new password must meet every configured rule.
#include "common/JanelaEditor.h"

class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmCriaUtilizador : public JanelaEditor {
    Q_OBJECT
public:
    explicit frmCriaUtilizador(QWidget *parent = nullptr);

    // Mode A for `login` when `alterar` is not 0, else mode N; modal; returns when it closes, with
    // whether the account was saved.
    static Resultado ShowUtilizador(const QString &login, qint16 alterar, QWidget *parent = nullptr);
    // The account of mode A (before executa()).
    void defineLogin(const QString &login) { m_login = login; }

    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtPasswordC = nullptr;
    QLineEdit *txtPassValidacao = nullptr;
    QLabel *lblDescPwd = nullptr;
    QCheckBox *chkAdmin = nullptr;
    QCheckBox *chkAlteraPwd = nullptr;
    QRadioButton *optTodas = nullptr;
    QRadioButton *optAlgumas = nullptr;
    QGroupBox *fraAlgumas = nullptr;
    ListView *lvwEmpresas = nullptr;
    QPushButton *cmdTodos = nullptr;
    QPushButton *cmdAnula = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancelar = nullptr;

    bool alterar() const { return modo() == u"A"; }

protected:
    // Nothing to show when the configuration database cannot be opened or read, or the account of
    // mode A is gone (told).
    Status prepara() override;
    Status grava() override;
    QString titulo() const override { return QStringLiteral("Utilizadores"); }

private:
    void avalia();
    void escolheEmpresas();
    void marcaEmpresas(bool ligado);
    // A failure of the configuration database, told as "number - text" (critical).
    Status falhou(const Error &e);
    QString m_login;
};
