#pragma once
// The decimal field: a number held as a double (exchange rates), typed in the regional
// notation. Valor keeps as many decimals as Decimais says, without passing through the
// four-decimal amount type.
#include "common/controls/EntradaNumero.h"

class Decimal : public EntradaNumero {
    Q_OBJECT
    Q_PROPERTY(double Valor READ valor WRITE setValor)
public:
    explicit Decimal(QWidget *parent = nullptr);

    // Rounded to Decimais: ties to even, or halves up with no decimals.
    double valor() const;
    void setValor(double v);
    // The text set when the value was last shown.
    QString Texto() const { return m_texto; }

    // `v` in plain decimal text ("." as the point, no trailing zeros) rounded to `casas`
    // decimals: ties to even, or with `metadeParaCima` halves toward the larger number.
    static QString arredonda(double v, int casas, bool metadeParaCima);

signals:
    void Enter();

protected:
    void mostra() override;
    void zera() override { m_valor = 0; }
    bool validaAoSair() override;
    void aoEntrar() override;
    void aoSair() override { m_teclado = false; }
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    bool teclaPremida(QKeyEvent *k);
    void recusa();
    // Reads the text at a key release; false after a number beyond the range was refused.
    bool leTexto();
    void editado(const QString &texto);

    double m_valor = 0;
    QString m_texto;
    QString m_aceite; // the text last shown, typed or taken: what a refused paste leaves
    bool m_teclado = false;
};
