#pragma once
// The child's own reading of an .xls through freexl; only the child program links it.
#include "fleetcards/LeitorFolha.h"

namespace Cartoes {

Result<Folha> leXlsNoProcesso(const QByteArray &caminho);

} // namespace Cartoes
