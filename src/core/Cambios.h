#pragma once
// Conversion of an amount between a currency and the company's through the exchange values of
// the configuration table Cambios, once those values are in hand (db/Cambios.h reads them).
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace MainMod {

// One row of Cambios: `Valor` serves the years up to 2001, `Valor1` the later ones; a Null
// value is nullopt.
struct TaxaCambio {
    QString codigo;
    std::optional<double> valor;
    std::optional<double> valor1;
};

// The error numbers of a conversion that cannot be made.
inline constexpr qint32 ErroCambioZero = 11; // the rate is 0: the amount would be divided by it
inline constexpr qint32 ErroCambioNulo = 94; // the rate is Null

// `valor` converted. An empty `moeda` or `base` is MainMod::Cambio, an empty `euro`
// MainMod::CambioEuro, an empty `ano` MainMod::AnoAberto. Equal base and currency (trimmed, case
// ignored) give the amount unchanged. Otherwise the rate of a code is its row's column for the year
// (a code without a row converts at 1, codes compared as the table compares them, case ignored),
// taken in single precision: "-" divides by the currency's rate (up to 2001 across the euro's),
// "+" multiplies. A rate that is 0 or Null, another direction or a result beyond the amount range
// is the error; the result is rounded half to even to four decimals.
Result<Money> ConverteCambio(Money valor, const QString &moeda, const QString &direccao, const QString &euro,
                             const QString &base, const QString &ano, const QList<TaxaCambio> &taxas);

// Whether the conversion needs no rate at all (base and currency the same, defaults applied).
bool CambioSemConversao(const QString &moeda, const QString &base);

} // namespace MainMod
