#pragma once
// A work done's rules without a database: the end date the foreseen days give, the readings on the
// vehicle's cumulative counter, the distance and what it costs in fuel.
#include "core/Money.h"

#include <QString>

namespace RegrasTrabalhos {

// The start date ("yyyy-mm-dd") plus `dias` days; "" when the start is no date or the days are
// not above 0.
QString dataFinal(const QString &inicio, int dias);
// An end date ("yyyy-mm-dd" both) earlier than the start; an empty one is not.
bool finalAnterior(const QString &inicio, const QString &fim);
inline const QString TextoFinalAnterior = QStringLiteral("A Data Final não pode ser anterior à Data Inicial!");

// A reading of the current counter as stored on the cumulative one, and back.
inline Money::Conta cumulativa(Money leitura, Money anterior) { return Money::soma(leitura, anterior); }
inline Money::Conta doContador(Money guardada, Money anterior) { return Money::diferenca(guardada, anterior); }

// Consumption or cost of a distance at a rate per counting unit, four decimals half to even.
inline Money::Conta custo(Money distancia, Money porUnidade) { return Money::produto(distancia, porUnidade); }

} // namespace RegrasTrabalhos
