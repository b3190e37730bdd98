#pragma once
// The fuel reports' consumption average, the fuel history by month's and the vehicle sheet's:
// quantity x units / distance divided in floating point, then kept to four decimals (half to
// even). A quotient beyond the amounts' range is an overflow, an error of the run that prints it.
//
//     const Result<Money> m = Medias::porUnidades(quantidade, 100, distancia); // distance not 0
#include "core/Money.h"
#include "core/Result.h"

namespace Medias {

Result<Money> porUnidades(Money quantidade, int unidades, Money distancia);

} // namespace Medias
