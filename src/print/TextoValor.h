#pragma once
// A text a report prints together with what it holds: an amount, a plain number or a date, and
// its value. The report's cell formats make them; the printer object prints the text and hands
// the value to the spreadsheet capture, so a cell's kind is what the report drew, never a reading
// of the printed characters by this machine's separators.
#include <QDate>
#include <QString>

namespace Impressao {

struct ValorImpresso {
    enum class Tipo : quint8 { Texto, Montante, Numero, Data };
    Tipo tipo = Tipo::Texto;
    double numero = 0; // Montante, Numero
    int decimais = 0;  // as printed
    QDate data;        // Data
};

struct TextoValor {
    QString texto;
    ValorImpresso valor;

    TextoValor() = default;
    explicit TextoValor(QString t, ValorImpresso v = {}) : texto(std::move(t)), valor(v) {}
    // Printed or shown as its text wherever a text is wanted.
    operator const QString &() const { return texto; }
};

} // namespace Impressao
