#pragma once
// The amount field: a number kept as a four-decimal amount, shown rounded to Decimais with the
// regional separators, and plainly (no grouping, "." as the point) while it is being edited.
// A number beyond the amount range is refused, never wrapped.
#include "common/controls/EntradaNumero.h"

#include "core/Money.h"

class Valor : public EntradaNumero {
    Q_OBJECT
    Q_PROPERTY(Money Valor READ valor WRITE setValor)
public:
    explicit Valor(QWidget *parent = nullptr);

    // Rounded to Decimais, halves up.
    Money valor() const;
    void setValor(Money v);
    QString Texto() const { return QString(); }
    // Keys composed elsewhere (the trip register's keypad), plain ("." the point): read as the
    // field reads what is typed into it, a number beyond the range refused as typed; then shown.
    void poeTeclas(const QString &teclas);

signals:
    // The focus has left the entry box, after the value was shown again.
    void evalLostFocus();
    // "\" was typed.
    void ShowCalculadora();

protected:
    void mostra() override;
    void zera() override { m_valor = Money(); }
    void aoSair() override;
    void aoEntrar() override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    int casas() const;
    bool teclaPremida(QKeyEvent *k);
    // Reads the text into the value; false after a number beyond the range was refused.
    bool leTexto();
    void editado(const QString &texto);

    Money m_valor;
    bool m_teclado = false;
    QString m_aceite; // the text last shown, typed or taken: what a refused paste leaves
    bool m_editando = false; // the box holds the edit form ("." the point), not the shown one

};
