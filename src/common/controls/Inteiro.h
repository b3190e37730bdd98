#pragma once
// The whole-number field within limits: a right-aligned text with spin buttons. Characters
// that cannot belong to an integer are refused, and a number outside the limits is told to
// the user and put back within them.
#include "common/controls/ControloEntrada.h"

class QLineEdit;
class SobeDesce;

class Inteiro : public ControloEntrada {
    Q_OBJECT
    Q_PROPERTY(int Valor READ valor WRITE setValor)
    Q_PROPERTY(int Maximo READ Maximo WRITE setMaximo)
    Q_PROPERTY(int Minimo READ Minimo WRITE setMinimo)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    explicit Inteiro(QWidget *parent = nullptr);

    // The number the text begins with, rounded halves to even; 0 when it does not fit 16 bits.
    int valor() const;
    // Put within the limits (the lower one wins when they cross).
    void setValor(int v);
    int Maximo() const { return m_maximo; }
    void setMaximo(int m);
    int Minimo() const { return m_minimo; }
    void setMinimo(int m);
    bool Locked() const;
    void setLocked(bool v);
    // The spin buttons' position.
    int posicao() const { return m_posicao; }

    QLineEdit *Text1() const { return m_txt; }
    QSize sizeHint() const override;

signals:
    // The spin buttons' position changed, whatever moved it.
    void Change();
    void KeyPress(int &KeyAscii);

protected:
    bool validaAoSair() override;
    void aoSair() override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *) override;

private:
    double lido() const;
    void definePosicao(int p);
    void escreve(int n);
    bool teclaPremida(QKeyEvent *k);
    // A number above Maximo: told, and Maximo in its place.
    void verificaMaximo();
    void editado(const QString &texto);

    QLineEdit *m_txt;
    QString m_aceite; // the text before a paste or drop: what a refused one leaves
    bool m_teclado = false;
    SobeDesce *m_botoes;
    int m_posicao = 0;
    int m_minimo = -32000, m_maximo = 32000;
};
