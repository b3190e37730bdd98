#pragma once
// What every input control shares: the entry that takes the focus for it, the check made when
// the focus leaves it (which can keep the focus in a refused field), the focus pass after the
// control corrects its own text, the least height, the Tag handed to the entry, the colours and
// the "Acesso" switch.
#include <QWidget>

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

    // Whether a focus move to `destino` runs the leave check of the field it leaves. Buttons
    // that close or cancel ("&Cancelar", "&Fechar", cmdCancelar, cmdFechar) do not, nor a
    // widget whose property "CausesValidation" is false.
    static bool causaValidacao(const QWidget *destino);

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
    bool event(QEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void saiu(Qt::FocusReason reason);

    QWidget *m_entrada = nullptr;
    bool m_acesso = true;
    bool m_aPassar = false;
};
