#pragma once
// "Ficha de entidade": one driver's stored data on one page, always to the preview.
#include "core/Result.h"

#include <QString>

class cPrinter;
class DbConnection;

namespace Condutores {

// Draws the sheet of the stored driver `codigo` on a started printer (the company's name and the
// footer only, when there is no such row). Reads committed rows, without locks of its own.
Status desenhaFicha(cPrinter &prt, DbConnection &cn, const QString &codigo);
// The record's "&Imprimir Dados": the sheet of `codigo` in the preview titled `titulo`. A
// connection that fails is told; a printer that cannot start shows nothing.
void imprimeFicha(const QString &titulo, const QString &codigo);

} // namespace Condutores
