#pragma once
// What the amount and decimal fields share: the right-aligned entry box that fills the
// control, its length limit, colours, font and read-only switch, the two stored separator
// texts, and the refusal of a number beyond the amount range.
#include "common/controls/ControloEntrada.h"

class QLineEdit;

class EntradaNumero : public ControloEntrada {
    Q_OBJECT
    Q_PROPERTY(int Comprimento READ Comprimento WRITE setComprimento)
    Q_PROPERTY(int Decimais READ Decimais WRITE setDecimais)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    explicit EntradaNumero(QWidget *parent = nullptr);

    // The characters the user can type; 0 is no limit.
    int Comprimento() const { return m_comprimento; }
    void setComprimento(int n);
    int Decimais() const { return m_decimais; }
    // Every setting shows the value again.
    void setDecimais(int n);
    // Stored and given back only; the regional separators format the value.
    QString Separador() const { return m_separador; }
    void setSeparador(const QString &s);
    QString SepMilhares() const { return m_sepMilhares; }
    void setSepMilhares(const QString &s) { m_sepMilhares = s; }
    bool Locked() const;
    void setLocked(bool v);
    // The entry box with its whole text selected, without moving the focus.
    void SelCtrl();

    QLineEdit *Text1() const { return m_txt; }
    QSize sizeHint() const override;

signals:
    void KeyUp(int &KeyCode, int &Shift);
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);

protected:
    virtual void mostra() = 0;
    virtual void zera() = 0;
    // A number beyond the amount range: told to the user with the largest one, and the field
    // goes back to 0.
    void transborda(const QString &maximo);
    void resizeEvent(QResizeEvent *) override;
    // The character typed, to the window: the one the window leaves (0: none) goes in, a digit
    // in place of the zero shown on entry.
    bool passaAJanela(int code);
    // Whether one more character may be typed.
    bool cabe() const;

    QLineEdit *m_txt;
    int m_decimais = 2;

private:
    int m_comprimento = 10;
    QString m_separador = QStringLiteral(".");
    QString m_sepMilhares = QStringLiteral(",");
};
