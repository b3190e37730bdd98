#pragma once
// The movement sections' windows: the panels with the record's section dispatch and the access
// catalogue, their editors in the catalogue.
namespace Movimentos {
void registaJanelas();
}
