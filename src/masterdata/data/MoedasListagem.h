#pragma once
// "Listagem de Câmbios": the currencies with both rates, by code or by abbreviation; the window
// that asks for it is frmImpTabCambios.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>

class cPrinter;
class DbConnection;

namespace Moedas {

struct LinhaListagem {
    QString codigo, abreviatura;
    Money valor, valor1; // the rates as four-decimal amounts
};
// The rows in the order asked; read committed, without locks of its own.
Result<QList<LinhaListagem>> linhasListagem(DbConnection &cfg, bool porAbreviatura);
// Draws the listing on a started printer: the page head on every page, the standard footer on
// every page; false when the user cancelled (no footer on that page).
bool desenhaListagem(cPrinter &prt, const QString &titulo, const QList<LinhaListagem> &linhas);

} // namespace Moedas
