#pragma once
// The currencies' windows: the browse window frmTabCambios (the master tables' browse window on
// the currencies' description, on the configuration database), the record frmTabCambiosIns,
// the listing frmImpTabCambios and the chooser frmCambio.
namespace Tabelas {
struct Descricao;
}

namespace Moedas {

const Tabelas::Descricao &descricao();
// Registers the four windows under their names (the chooser: no menu opens it).
void registaJanelas();

} // namespace Moedas
