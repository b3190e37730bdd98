#pragma once
// The Portuguese names of the months and weekdays, for the reports without widgets and for EDiv's
// meses, Dias and DataExtenso.
#include <QString>

namespace Meses {

// 1 to 12: "Janeiro" ... "Dezembro" (`completo`) or "Jan" ... "Dez"; any other number: the
// number followed by " - Não Defenido".
QString nome(int mes, bool completo);
// Weekday 1 to 7, from Monday when `comecaSegunda`, else from Sunday: "Segunda Feira" or "Seg";
// any other number as `nome` writes it.
QString diaSemana(int dia, bool completo, bool comecaSegunda);
// "12 de Maio de 2024" for 2024-05-12; "" unless the text, trimmed, has 10 characters.
QString extenso(const QString &dataAMD);

} // namespace Meses
