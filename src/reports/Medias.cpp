#include "reports/Medias.h"

#include "core/NumerosErro.h"

namespace Medias {

Result<Money> porUnidades(Money quantidade, int unidades, Money distancia)
{
    const double q = quantidade.toDouble() * unidades / distancia.toDouble();
    if (const std::optional<Money> m = Money::fromDouble(q)) return *m;
    return Error(ErrorBox::Overflow, QStringLiteral("Média fora do intervalo: %1 x %2 / %3")
                                         .arg(quantidade.toString())
                                         .arg(unidades)
                                         .arg(distancia.toString()));
}

} // namespace Medias
