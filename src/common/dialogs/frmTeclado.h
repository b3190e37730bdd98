#pragma once
// The on-screen keyboard of the touch-screen windows: large keys build a text of at most 100
// characters, with dead keys for the Portuguese accents, a caps lock and a keypad-only mode.
// "Enter" is its only way out.
#include "common/JanelaBase.h"

#include <QDialog>
#include <QString>

class QCheckBox;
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

    // Prepares the window as Teclado does, without showing it.
    void prepara(bool blnPassword, bool blnApenasTecladoNumerico, const QString &strCabecalho);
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

private:
    QPushButton *criaTecla(QWidget *pai, const QString &nome, const QString &texto, int x, int y, int w, int h,
                           const QFont &fonte);
    void acento(const QString &a) { m_acento = a; }
    void mostraCaps();

    JanelaBase m_janela;
    QString m_acento;
};
