/*
 * Sums the cost lines of a repair and prices a single line; each amount goes through the same
 * rounding and then a range check that turns an overflow into an error.
 */
#include "movements/RegrasReparacoes.h"

#include "common/EDiv.h"
#include "core/ErrorBox.h"

namespace RegrasReparacoes {

namespace {
// The amount input control's rounding (halves up), so a line shows and stores what the control would.
Money::Conta arredondaComoOControlo(Money::Conta v, int casas) { return v ? EDiv.ArredondaValSeCabe(*v, casas, 1) : v; }
} // namespace

Result<Totais> totais(const QList<LinhaTotal> &linhas, int casas)
{
    // An overflow stays inside the Conta while the lines are added; ErrorBox::cabe turns it into
    // an error below, naming the sum that failed.
    Money::Conta material, servicos;
    for (const LinhaTotal &l : linhas) {
        if (l.accao.trimmed().toUpper() == u"ELIMINADO") continue;
        (l.tipo == u"S" ? servicos : material) += l.total;
    }
    const Result<Money> m = ErrorBox::cabe(arredondaComoOControlo(material, casas), QStringLiteral("O total do material da reparação"));
    if (!m) return m.error();
    const Result<Money> s = ErrorBox::cabe(arredondaComoOControlo(servicos, casas), QStringLiteral("O total dos serviços da reparação"));
    if (!s) return s.error();
    return Totais{*m, *s};
}

Result<Money> valor(Money quantidade, Money preco, std::optional<Money> taxaIva, int casas)
{
    if (quantidade < Money()) quantidade = Money();
    if (preco <= Money()) return Money();
    const Result<Money> v = ErrorBox::cabe(arredondaComoOControlo(Money::produto(quantidade, preco), casas),
                                           QStringLiteral("O valor da linha (quantidade vezes preço)"));
    if (!v || !taxaIva) return v;
    // For 3 at 1.15 with 2 decimals v is 3.45; a rate of 23 adds 3.45 * 23 / 100 = 0.7935, and
    // 4.2435 is rounded to 4.24.
    return ErrorBox::cabe(arredondaComoOControlo(Money::soma(*v, Money::quociente(Money::produto(*taxaIva, *v), Money::fromInt(100))), casas),
                          QStringLiteral("O valor da linha com IVA"));
}

} // namespace RegrasReparacoes
