#include "movements/RegrasReparacoes.h"

namespace RegrasReparacoes {

Totais totais(const QList<LinhaTotal> &linhas, int casas)
{
    Totais t;
    for (const LinhaTotal &l : linhas) {
        if (l.accao.trimmed().toUpper() == u"ELIMINADO") continue;
        (l.tipo == u"S" ? t.servicos : t.material) += l.total;
    }
    t.material = t.material.rounded(casas);
    t.servicos = t.servicos.rounded(casas);
    return t;
}

Money valor(Money quantidade, Money preco, std::optional<Money> taxaIva, int casas)
{
    if (quantidade < Money()) quantidade = Money();
    if (preco <= Money()) return Money();
    Money v = (quantidade * preco).rounded(casas);
    if (taxaIva) v = (v + (*taxaIva * v) / Money::fromInt(100)).rounded(casas);
    return v;
}

} // namespace RegrasReparacoes
