#pragma once
// A small modal prompt for one password under the caller's message; in the checking mode it
// lets the user on only with the expected password.
#include "common/JanelaBase.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    // What `Password` returns after "&Fechar" when the caller asks to tell it from an empty text.
    static inline const QString RetornoVazio = QStringLiteral("<*VAZIO*>");

    explicit frmPassword(QWidget *parent = nullptr);

    // The typed text, checking nothing; `Fechou` is true (and the text empty) after "&Fechar".
    static QString PasswordComRetorno(const QString &strMensagem, bool &Fechou, QWidget *parent = nullptr);
    // Insists on `strPasswordBase_` unless it is blank. After "&Fechar": RetornoVazio when
    // `blnRetVazioSeFechar`, otherwise an empty text.
    static QString Password(const QString &strMensagem, const QString &strPasswordBase_, bool blnRetVazioSeFechar,
                            QWidget *parent = nullptr);

    QLabel *lblMensagem = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdValidar = nullptr;
    QPushButton *cmdFechar = nullptr;

public slots:
    // Only the two buttons end the prompt.
    void reject() override {}

protected:
    void showEvent(QShowEvent *e) override;

private:
    void prepara(const QString &mensagem, bool verifica, const QString &esperada);
    void valida();
    void fecha();
    JanelaBase m_janela;
    QString m_esperada;
    bool m_verifica = false;
    bool m_fechou = false;
};
