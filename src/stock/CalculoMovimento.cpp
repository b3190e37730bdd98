#include "stock/CalculoMovimento.h"

#include "common/EDiv.h"

namespace CalculoMovimento {

namespace {
// What an amount field holds: halves up to its decimals.
Money campo(const Money &m, int casas) { return EDiv.ArredondaVal(m, casas, 1); }
// The same of a step's result; a failure when the step or its rounding left the amount range.
Money::Conta campo(Money::Conta m, int casas) { return m ? EDiv.ArredondaValSeCabe(*m, casas, 1) : m; }
} // namespace

Totais calcula(const Entrada &e)
{
    Totais t;
    t.quantidade = campo(e.quantidade, e.casasPrecos);
    t.preco = campo(e.preco, e.casasPrecos);
    t.taxa = campo(e.taxa < Money() ? Money() : e.taxa, 2);
    // A step that fails is passed over; an overflow of q x p leaves the total at 0.
    const Money::Conta liquido = campo(Money::produto(t.quantidade, t.preco), e.casas);
    if (!liquido) return t;
    t.liquido = *liquido;
    t.iva = Money::fromDouble(t.taxa.toDouble() / 100.0 * t.liquido.toDouble()).value_or(Money());
    t.ivaCampo = campo(t.iva, 2);
    t.total = campo(Money::soma(t.liquido, t.iva), e.casas).value_or(Money());
    if (t.quantidade != Money()) {
        const Money::Conta final_ = Money::soma(t.preco, Money::quociente(t.iva, t.quantidade));
        if (final_) t.precoFinal = *final_;
    }
    return t;
}

Money precoSemIva(const Money &precoGuardado, const Money &quantidade, const Money &ivaGuardado, int casasPrecos)
{
    if (quantidade == Money()) return campo(precoGuardado, casasPrecos);
    const Money::Conta preco =
        campo(Money::quociente(Money::diferenca(Money::produto(precoGuardado, quantidade), ivaGuardado), quantidade), casasPrecos);
    return preco ? *preco : campo(precoGuardado, casasPrecos);
}

} // namespace CalculoMovimento
