#include "stock/CalculoMovimento.h"

#include "common/EDiv.h"

#include <stdexcept>

namespace CalculoMovimento {

namespace {
// What an amount field holds: halves up to its decimals.
Money campo(const Money &m, int casas) { return EDiv.ArredondaVal(m, casas, 1); }
} // namespace

Totais calcula(const Entrada &e)
{
    Totais t;
    t.quantidade = campo(e.quantidade, e.casasPrecos);
    t.preco = campo(e.preco, e.casasPrecos);
    t.taxa = campo(e.taxa < Money() ? Money() : e.taxa, 2);
    try {
        t.liquido = campo(t.quantidade * t.preco, e.casas);
    } catch (const std::overflow_error &) {
        return t;
    }
    t.iva = Money::fromDouble(t.taxa.toDouble() / 100.0 * t.liquido.toDouble()).value_or(Money());
    t.ivaCampo = campo(t.iva, 2);
    try {
        t.total = campo(t.liquido + t.iva, e.casas);
    } catch (const std::overflow_error &) {
        t.total = Money();
    }
    if (t.quantidade != Money()) {
        try {
            t.precoFinal = t.preco + t.iva / t.quantidade;
        } catch (const std::exception &) {
            t.precoFinal.reset();
        }
    }
    return t;
}

Money precoSemIva(const Money &precoGuardado, const Money &quantidade, const Money &ivaGuardado, int casasPrecos)
{
    if (quantidade == Money()) return campo(precoGuardado, casasPrecos);
    try {
        return campo((precoGuardado * quantidade - ivaGuardado) / quantidade, casasPrecos);
    } catch (const std::exception &) {
        return campo(precoGuardado, casasPrecos);
    }
}

} // namespace CalculoMovimento
