#pragma once
// The audit log's printout (frmLogGeral): the filter in the head of every page, the rows grouped
// by user and then by company, the standard footer on every page.
#include "security/data/DadosLogGeral.h"

#include <QString>
#include <vector>

class cPrinter;

namespace ImpressaoLogGeral {

// The head's texts: the window's title and the filter as the window shows it ("Não Def." for a
// bound left out).
struct Cabecalho {
    QString titulo, dataInicial, dataFinal, accao, modulo, utilizador, horas;
};
// The head of filter `f`, `utilizador` the user's text as the window's selector shows it.
Cabecalho cabecalho(const QString &titulo, const DadosLogGeral::Filtro &f, const QString &utilizador);

// Draws the printout on a started document; false when the user cancelled.
bool desenha(cPrinter &p, const Cabecalho &c, const std::vector<DadosLogGeral::Registo> &registos);

} // namespace ImpressaoLogGeral
