#include "movements/RegrasReparacoes.h"

#include "common/EDiv.h"

namespace RegrasReparacoes {

namespace {
// The amount input control's rounding (halves up), so a line shows and stores what the control would.
Money arredondaComoOControlo(Money v, int casas) { return EDiv.ArredondaVal(v, casas, 1); }
} // namespace

Totais totais(const QList<LinhaTotal> &linhas, int casas)
{
    Totais t;
    for (const LinhaTotal &l : linhas) {
        if (l.accao.trimmed().toUpper() == u"ELIMINADO") continue;
        (l.tipo == u"S" ? t.servicos : t.material) += l.total;
    }
    t.material = arredondaComoOControlo(t.material, casas);
    t.servicos = arredondaComoOControlo(t.servicos, casas);
    return t;
}

Money valor(Money quantidade, Money preco, std::optional<Money> taxaIva, int casas)
{
    if (quantidade < Money()) quantidade = Money();
    if (preco <= Money()) return Money();
    Money v = arredondaComoOControlo(quantidade * preco, casas);
    if (taxaIva) v = arredondaComoOControlo(v + (*taxaIva * v) / Money::fromInt(100), casas);
    return v;
}

} // namespace RegrasReparacoes
