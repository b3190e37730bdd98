#pragma once
// The exchange values of the configuration database and the conversion that reads them.
#include "core/Cambios.h"
#include "db/Connection.h"

namespace MainMod {

// Every row of Cambios on the configuration database `cfg` (the table is a handful of rows).
Result<QList<TaxaCambio>> LeTaxasCambio(DbConnection &cfg);

// `valor` converted as core/Cambios.h says, reading the rates on a connection of its own to the
// configuration database (none when base and currency are the same). A failure is shown, the
// two-line error box (after the opener's alert when the database cannot be opened), and comes
// back as the error: an amount is never turned into 0 by a missing rate.
Result<Money> ConverteCambio(Money valor, const QString &moeda, const QString &direccao = QStringLiteral("-"),
                             const QString &euro = {}, const QString &base = {}, const QString &ano = {});

} // namespace MainMod
