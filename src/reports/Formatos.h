#pragma once
// How every report prints its cells: amounts with "," between thousands and "." before the
// decimals whatever the regional settings, dates in the regional short date, and a stored
// number without a format of its own as plain text. A Null value is an empty cell. Each cell
// carries what it holds (print/TextoValor.h), so the spreadsheet export types it as drawn.
#include "core/Money.h"
#include "print/TextoValor.h"

#include <QString>
#include <optional>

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

} // namespace Formatos
