#pragma once
// The repair editor's arithmetic, without a database: the two cost totals of the lines and the
// value of one line.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace RegrasReparacoes {

struct LinhaTotal {
    QString accao; // the line's change mark, any case
    QString tipo;  // the part's kind: "S" a service
    Money total;
};
struct Totais {
    Money material, servicos;
};
// Lines marked deleted count in neither; "S" lines in the services, all others in the material.
// Each sum is exact and rounded once, to `casas` decimals, halves up as the amount control rounds.
// A sum past the amount range is the error, naming it.
Result<Totais> totais(const QList<LinhaTotal> &linhas, int casas);

// Quantity (a negative one counts as 0) times the unit price (0 or less: the value is 0), rounded
// to `casas` halves up (the amount control's rounding); with a VAT rate (a miscellaneous item), plus that share of the rounded value,
// rounded again.
Result<Money> valor(Money quantidade, Money preco, std::optional<Money> taxaIva, int casas);

} // namespace RegrasReparacoes
