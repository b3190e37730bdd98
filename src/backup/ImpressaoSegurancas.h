#pragma once
// The printout of the backup and restore history (frmSegurancas): the server and the filter in the
// head of every page, one row per entry with its path over as many lines as it needs, the standard
// footer on every page.
#include <QList>
#include <QString>

class cPrinter;

namespace ImpressaoSegurancas {

// The filter as the window shows it: each text as typed or chosen, "" for a bound left out.
struct Filtro {
    QString dataInicial, dataFinal, accao, utilizador;
};
// One row of the history's list, its seven columns as the list holds them: the moment (ISO, with
// milliseconds), the hour "hh:mm", the action, the user, the workstation, the path, the success.
struct Linha {
    QString texto[7];
};

// Draws on a started document; false when the user cancelled (the document aborted).
bool desenha(cPrinter &prt, const Filtro &f, const QList<Linha> &linhas);

} // namespace ImpressaoSegurancas
