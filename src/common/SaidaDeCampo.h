#pragma once
// A button acts only after the field that has the focus accepted what was typed, however the
// button was pressed. A click on a button that takes the focus leaves the field the ordinary
// way (its leave check runs as the focus moves, and a refusal swallows the click). A button
// pressed while the focus stays in the field (its mnemonic, Enter on the window's default
// button, a click on a button that takes no focus) first sends that field a SaidaDeCampo: the
// field runs the checks that leaving it would run, and a refusal stops the button.
#include <QEvent>

class QAbstractButton;
class QWidget;

class SaidaDeCampo : public QEvent {
public:
    explicit SaidaDeCampo(QWidget *botao);
    static QEvent::Type tipo();

    // The button about to act.
    QWidget *botao() const { return m_botao; }
    // Set by the field that refused (it has told the user and kept the focus).
    void recusa() { m_recusada = true; }
    bool recusada() const { return m_recusada; }

    // Whether a focus move to `destino`, or a press of it, runs the leave check of the field:
    // not for the buttons that close or cancel ("&Cancelar", "&Fechar", cmdCancelar, cmdFechar),
    // nor for a widget whose property "CausesValidation" is false.
    static bool causaValidacao(const QWidget *destino);
    // Asks the field that has the focus in the window of `botao`; true lets the button act.
    static bool confirma(QWidget *botao);
    // Presses `botao` for a key that leaves the focus where it is and that Qt does not deliver to
    // the button itself (an inner window's mnemonic, Enter on its default button): the focused
    // field is asked first, and a refusal keeps the button from acting. True when it acted.
    static bool prime(QAbstractButton *botao);
    // A field of `janela` has just refused a focus move: the click that moved the focus does not
    // press what it landed on.
    static void recusouFoco(QWidget *janela);
    // Watches every button of the application (once; the frame and the fields ask for it).
    static void vigia();

private:
    QWidget *m_botao;
    bool m_recusada = false;
};
