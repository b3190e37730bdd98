#include "stock/Medidor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Medidor {

std::optional<qint16> escala(const Money &valor, const Money &maximo)
{
    if (maximo == Money()) return std::nullopt;
    // The scale's product on the amount, the quotient in double precision (the counts of
    // ten-thousandths cancel out).
    const double q = (double(valor.raw()) * Escala) / double(maximo.raw());
    if (!std::isfinite(q)) return std::nullopt;
    const double r = std::nearbyint(q); // the default rounding mode: half to even
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) return std::nullopt;
    return qint16(r);
}

Barra barra(const Money &stock, const Money &pontoEncomenda, const Money &maximo)
{
    // One 16-bit value serves both quotients: a quotient that cannot be formed leaves the one
    // before it.
    qint16 v = 0;
    if (const auto r = escala(pontoEncomenda, maximo)) v = *r;
    Barra b;
    b.larguraVermelho = v;
    b.esquerdaVerde = EsquerdaVermelho + b.larguraVermelho;
    b.larguraVerde = std::max(0, Escala - b.esquerdaVerde + 100);
    if (const auto p = escala(stock, maximo)) v = *p;
    b.ponteiro = v + 160;
    if (stock > maximo) b.ponteiro = FimVerde;
    if (stock < Money()) b.ponteiro = EsquerdaVermelho;
    return b;
}

} // namespace Medidor
