#pragma once
// What every input control shares: the entry that takes the focus for it, the check made when
// the focus leaves it or a button is pressed while the focus stays in it (which can keep the
// focus in a refused field and the button from acting), the focus pass after the
// control corrects its own text, the least height, the Tag handed to the entry, the colours and
// the "Acesso" switch.
#include "core/Result.h"

#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QLineEdit;

class ControloEntrada : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Acesso READ Acesso WRITE setAcesso)
public:
    explicit ControloEntrada(QWidget *parent = nullptr);

    // The control as a whole takes no input, while its parts keep their normal look.
    bool Acesso() const { return m_acesso; }
    void setAcesso(bool v);
    void Refresh() { update(); }
    // Text and background colours and the font of the entry.
    qint32 ForeCor() const;
    void setForeCor(qint32 c);
    qint32 BackCor() const;
    void setBackCor(qint32 c);
    QFont Fonte() const;
    void setFonte(const QFont &f);

    // Colours as the program keeps them: an RGB value with red in the low byte, or a system
    // colour (high bit set, the low byte its index).
    static QColor cor(qint32 valor);
    static qint32 valorDeCor(const QColor &c);

    // The caption that names the control on its window: the label whose buddy it is ("&" and a
    // trailing ":", dots or dashes dropped); empty when none.
    QString legenda() const;

    // A paste or drop into `caixa`, which now holds `depois` and held `antes`, read by
    // MainMod::LeColado (`inteiro`: a fraction other than zeros refused too, the whole part the
    // answer). A refused one gives the box back `antes` and is told, naming `campo`.
    static Result<QString> colado(QLineEdit *caixa, const QString &antes, const QString &depois, QChar ponto, const QString &campo,
                                  bool inteiro = false);

signals:
    // The focus has left the control (after its own check accepted the text).
    void LostFocus();
    // The control accepted its text as the focus leaves for a control that validates; setting
    // Cancel keeps the focus in the control.
    void Validate(bool &Cancel);

protected:
    // The editor that takes the focus for the control; its leave is watched.
    void defineEntrada(QWidget *entrada);
    QWidget *entrada() const { return m_entrada; }
    // The control's own check as the focus leaves for a validating control: false refuses
    // (the control has already told the user and corrected its text).
    virtual bool validaAoSair() { return true; }
    // After any leave that was not refused.
    virtual void aoSair() {}
    // When the entry gets the focus, before its whole text is selected.
    virtual void aoEntrar() {}
    virtual void fonteMudou() {}
    // After a correction of its own text: the leave check runs again, the focus stays and the
    // whole text comes back selected.
    void passaFoco();
    // The entry keeps at least the height of a single-line field (315 twips).
    int alturaMinima() const;
    // A numeric field: the zero it shows on entry gives way to the first digit typed, wherever
    // the caret stands (entered by Tab and then clicked, the caret stands before that zero).
    void defineZeroSubstituivel() { m_zeroSubstituivel = true; }
    // For each character a numeric field lets in, before it goes in: true when `tecla`, a digit,
    // has replaced the zero shown on entry. Any other character but "-" ends that zero's turn.
    bool substituiZero(int tecla);
    // The character of a key (Backspace 8, Enter 13, Esc 27); 0 for a key that types none: the
    // focus keys, and the editing shortcuts the entry box answers itself (Ctrl+A selects all).
    static int codigoDe(const QKeyEvent *k);
    // colado() into this control's `caixa`, the refusal naming the control by its caption.
    Result<QString> leColado(QLineEdit *caixa, const QString &antes, const QString &depois, QChar ponto, bool inteiro = false) const;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void saiu(Qt::FocusReason reason);
    // A button is about to act while the focus stays here: the checks of a leave, and the edit
    // form back with the whole text selected. False when the field refused.
    bool confirmaSaida(QWidget *botao);
    // The entry edited again: its edit form, the focus and the whole text selected.
    void volta();

    // The edit form is in the entry again (entered, or after a focus pass).
    void entrou();

    QWidget *m_entrada = nullptr;
    bool m_acesso = true;
    bool m_aPassar = false;
    bool m_zeroSubstituivel = false, m_zeroMostrado = false;
};
