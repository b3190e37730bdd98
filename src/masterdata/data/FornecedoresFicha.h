#pragma once
// The supplier's sheet ("Ficha de entidade"): one page with the identification and contacts of
// the supplier stored under a code, to the print preview.
#include "masterdata/data/DadosFornecedores.h"

#include <optional>

class QObject;
class cPrinter;

namespace Fornecedores {

// Draws the sheet on a started document: the company's name, then, for a supplier, the title with
// its rule and the eight rows (values cut to their width with "..."), then the page footer.
void desenhaFicha(cPrinter &prt, const std::optional<Fornecedor> &f);

// The sheet of the row stored under `codigo` (as typed, not what the editor shows unsaved),
// titled `titulo`, to the preview, on the report run held by `janela`. A connection or a read
// that fails is shown and nothing is; so is a document that cannot start.
void imprimeFicha(QObject &janela, const QString &titulo, const QString &codigo);

} // namespace Fornecedores
