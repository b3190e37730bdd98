#pragma once
// The on-screen keyboard of the touch-screen windows: large keys build a text of at most 100
// characters, with dead keys for the Portuguese accents, a caps lock and a keypad-only mode.
// "Enter" is its only way out.
#include "common/JanelaBase.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

class frmTeclado : public QDialog {
    Q_OBJECT
public:
    explicit frmTeclado(QWidget *parent = nullptr);

    // The text built, untrimmed. `blnPassword` shows it as "*"; `blnApenasTecladoNumerico` shows
    // the keypad only; a caption that is not blank replaces "Teclado".
    static QString Teclado(bool blnPassword, bool blnApenasTecladoNumerico, const QString &strCabecalho,
                           QWidget *parent = nullptr);

    // The keypad as the keys of a number field (the trip register's readings): what they compose
    // is a number, never a text read again. Digits go in; "." (typed, the regional decimal too) is
    // the point, once: a second one is dropped, as the amount field drops it; the thousands key and
    // any other character are dropped with a beep. A paste or drop is a number written as text
    // (MainMod::LeColado, refused naming `campo`). The number plain ("1234.5"), "" for none.
    static QString Numero(const QString &campo, QWidget *parent = nullptr);

    // Prepares the window as Teclado does, without showing it.
    void prepara(bool blnPassword, bool blnApenasTecladoNumerico, const QString &strCabecalho);
    // Prepares the keypad as Numero does, without showing it.
    void preparaNumero(const QString &campo);
    // A character key: caps lock and the pending accent applied, the result appended.
    void CarregaLetra(const QString &strLetra);
    QPushButton *tecla(const QString &nome) const;

    QLineEdit *txtResultado = nullptr;
    QCheckBox *chkCapsLock = nullptr;
    QPushButton *cmdEnter = nullptr;

    // Client size of the keypad-only window: the design's outer 2175 x 4860 less the frame.
    static constexpr int LarguraNumerico = 2115;
    static constexpr int AlturaNumerico = 4860 - 390;

public slots:
    void reject() override {} // no close box, no cancel key

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QPushButton *criaTecla(QWidget *pai, const QString &nome, const QString &texto, int x, int y, int w, int h,
                           const QFont &fonte);
    void acento(const QString &a) { m_acento = a; }
    void mostraCaps();
    // A number's key in the keypad's box: true when the filter took it.
    bool teclaDeNumero(QKeyEvent *k);
    void poeNoNumero(const QString &tecla);
    void editado(const QString &texto);

    JanelaBase m_janela;
    QString m_acento;
    bool m_numero = false;   // the keys of a number field
    bool m_teclado = false;  // a key is going in: not a paste
    QString m_campo, m_aceite;
};
