#pragma once
// Small shared routines of the start-up module.
#include <QString>

namespace MainMod {

// Builds ListaAnos: "1900:1900;1901:1901;...", up to at least twenty years after `anoActual`
// (today's year when 0) and never short of 2030.
void CriaListaAnos(int anoActual = 0);

// Whether two "hh:mm" ranges overlap, compared as texts; touching ends overlap.
bool HorasSobrepostas(const QString &a1, const QString &e1, const QString &a2, const QString &e2);

// First-week rule for numbering a year's weeks: 1 when 1 January, counted in weeks that start on
// Monday with week 1 the first full week, falls in a week 53 (the week holding 1 January is then
// week 1); otherwise 3 (the first full week is week 1).
int RegraPrimeiraSemana(int ano);

} // namespace MainMod
