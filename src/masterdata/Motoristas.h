#pragma once
// The drivers' windows: the browse window frmTabCondutores (the master tables' browse window on
// the drivers' description: its own record, and the occurrences deleted with the driver) and the
// record frmTabCondutoresIns.
namespace Tabelas {
struct Descricao;
}

namespace Condutores {

const Tabelas::Descricao &descricao();
// Registers the browse window (a child of the main window at its area's top left), the record
// and the occurrence dialog for the access catalogue.
void registaJanelas();

} // namespace Condutores
