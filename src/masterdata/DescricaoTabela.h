#pragma once
// The master tables' descriptions (masterdata/data/Descricao.h), every one of them.
#include "common/dialogs/Form1.h"
#include "common/data/DadosPesquisa.h"
#include "masterdata/data/Descricao.h"

namespace Tabelas {

// Every master table described here: the plain ones in the main menu's order, then those whose
// record editor is their own.
const QList<Descricao> &descricoes();
// The description whose browse or editor window is `janela` (any case); null for none.
const Descricao *procura(const QString &janela);

} // namespace Tabelas
