#pragma once
// A text a report prints together with what it holds: an amount, a plain number or a date, and
// its value. The report's cell formats make them; the printer object prints the text and hands
// the value to the spreadsheet capture, so a cell's kind is what the report drew, never a reading
// of the printed characters by this machine's separators.
#include "core/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace Impressao {

struct ValorImpresso {
    enum class Tipo : quint8 { Texto, Montante, Numero, Data };
    Tipo tipo = Tipo::Texto;
    double numero = 0; // Montante, Numero
    int decimais = 0;  // as printed
    QDate data;        // Data
};

// A column of the page's layout: the x where its texts end (right-aligned), are centred or start.
struct ColunaPagina {
    enum Lado : quint8 { Fim, Centro, Inicio };
    double x = 0;
    Lado lado = Inicio;
};

struct TextoValor {
    QString texto;
    ValorImpresso valor;
    // The column the text belongs to where that is not where it stands: a caption over values
    // aligned otherwise, or over two texts that share one heading.
    std::optional<ColunaPagina> coluna;

    TextoValor() = default;
    explicit TextoValor(QString t, ValorImpresso v = {}) : texto(std::move(t)), valor(v) {}
    TextoValor &naColuna(double x, ColunaPagina::Lado lado)
    {
        coluna = ColunaPagina{x, lado};
        return *this;
    }
    // Its text only when asked for: a cell kept or returned as a plain text would lose what it
    // holds, and the workbook would write a number as a text.
    explicit operator const QString &() const { return texto; }
};

// An amount as Textos::montante prints it, blanks trimmed (`milhares` and `decimal` empty: the
// regional ones), with the value as printed: rounded as the text is.
TextoValor montante(Money valor, int decimais, QStringView milhares = {}, QStringView decimal = {});
// A stored "yyyy-mm-dd" as the regional short date (MainMod::DataCurta), with its date.
TextoValor dataCurta(const QString &armazenada);

} // namespace Impressao
