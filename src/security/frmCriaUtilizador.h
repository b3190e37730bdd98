#pragma once
// "Utilizadores": creates an account of the program (mode N) or alters one (mode A): login,
// password with its confirmation and strength, the administrator and must-change flags, and the
// companies it may open. No stored password is ever shown: in mode A an empty password box
// means "unchanged". A new password must meet every configured rule.
#include "common/JanelaBase.h"

#include <QDialog>

class ListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmCriaUtilizador : public QDialog {
    Q_OBJECT
public:
    explicit frmCriaUtilizador(QWidget *parent = nullptr);

    // Mode A for `login` when `alterar` is not 0, else mode N; modal; returns when it closes.
    static void ShowUtilizador(const QString &login, qint16 alterar, QWidget *parent = nullptr);
    // What ShowUtilizador does before it shows: false (nothing to show) when the configuration
    // database cannot be opened or read, which is told.
    bool prepara(const QString &login, qint16 alterar);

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

    bool alterar() const { return m_alterar; }
    void OK();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void avalia();
    // "Utilizador já existente!", the focus back on the login.
    void jaExiste();
    void escolheEmpresas();
    void marcaEmpresas(bool ligado);
    JanelaBase m_janela;
    bool m_alterar = false;
};
