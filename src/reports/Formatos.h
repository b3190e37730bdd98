#pragma once
// How every report prints its cells: amounts with "," between thousands and "." before the
// decimals whatever the regional settings, dates in the regional short date, and a stored
// number without a format of its own as plain text. A Null value is an empty cell. Each cell
// carries what it holds (print/TextoValor.h), so the spreadsheet export types it as drawn.
#include "core/Money.h"
#include "print/TextoValor.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace Formatos {

using Impressao::TextoValor;

// `decimais` below 0: the company's amount decimals (MainMod::CasasDec); `regionais`: the
// regional separators in place of "," and ".".
TextoValor montante(const std::optional<Money> &valor, int decimais = -1, bool regionais = false);
// A stored "yyyy-mm-dd" as the regional short date; empty stays empty.
TextoValor data(const QString &armazenada);
// The Money digits, the regional decimal separator, no grouping, no trailing zeros, minus kept.
TextoValor numero(const std::optional<Money> &valor);
// A text printed as it is, holding nothing more.
inline TextoValor texto(const QString &t) { return TextoValor(t); }

// How a cell prints, in the histories, the vehicle sheet and the value map.
enum class Tipo {
    Texto,     // as stored on one line (line breaks as blanks), cut to the width with "..." when it has one
    Data,      // regional short date
    Montante,  // the company's amount decimals
    Preco,     // quantities, prices and averages with the price decimals
    Numero,    // readings and distances as the plain number
    Paragrafo, // the whole text, wrapped in the column's width (the sheet's itemised rows)
    Opcao      // a stored key printed as its caption; any other value prints nothing
};
// Whether a history right-aligns a cell of this kind whatever its column says (the amounts).
inline bool aDireita(Tipo t) { return t == Tipo::Montante || t == Tipo::Preco; }

// A column of a history or of a vehicle sheet's section: the row's field, where and how it prints.
struct Coluna {
    QString campo{};  // a field of the row
    int x = 0;        // mm; in the sheet with `naMargem`, this many mm left of the right edge
    int largura = 0;  // a longer value is cut to it with "..."; 0: whole
    Tipo tipo = Tipo::Texto;
    QList<std::pair<QString, QString>> opcoes{}; // an Opcao's keys and captions
    bool direita = false;   // right-aligned at x (a history right-aligns its amounts whatever this says)
    bool regionais = false; // an amount with the regional separators (its totals too), not "," and "."
    // The sheet's: the caption, at the value's x and alignment, and where the value stands.
    QString legenda{};
    bool naMargem = false;
    int total = -1; // the total (0 to 10) it adds to; -1: none
    // On the second line of a two-line caption and row: the engine prints its value there after
    // the row check (a break puts the bar and captions over it); without a field, the caption
    // alone, a row's hook printing what stands under it.
    bool segunda = false;
    bool unidade = false;         // the caption names the vehicle's counting unit
    bool larguraNaMargem = false; // the cut width is the right edge less `largura`
    int desvio = 0;               // the value stands this many mm right of its caption
    bool distancia = false;       // its total is the latest row's value less the first row's (may be negative)
};

// An amount as a row holds it: Money as read, any other value read as SQL gives it.
std::optional<Money> montanteDe(const QVariant &v);
// A text on one line: its line breaks as blanks.
QString umaLinha(QString s);
// A row's value as a cell of this kind prints it; Null prints nothing. `opcoes`: the captions of
// an Opcao's keys; `regionais`: amounts with the regional separators.
TextoValor celula(Tipo tipo, const QVariant &v, const QList<std::pair<QString, QString>> &opcoes = {}, bool regionais = false);

} // namespace Formatos
