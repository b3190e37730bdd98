#pragma once
// The fuel reports' consumption average, the fuel history by month's and the vehicle sheet's:
// quantity x units / distance divided in floating point, then kept to four decimals (half to
// even). A quotient beyond the amounts' range is an overflow, error 6 naming the average as the
// page heads it.
//
//     const Result<Money> m = Medias::porUnidades(quantidade, 100, distancia, QStringLiteral("O total de «Média 100 Km»"));
#include "core/Money.h"
#include "core/Result.h"

#include <QString>

namespace Medias {

// `distancia` not 0.
Result<Money> porUnidades(Money quantidade, int unidades, Money distancia, const QString &oQue);

} // namespace Medias
