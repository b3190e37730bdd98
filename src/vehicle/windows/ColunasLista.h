#pragma once
// The designed widths of a panel's list, widened where a caption or a cell would be cut, the
// elastic column giving back what the others took so that the rows still fit the list's width.
class ListView;

namespace ColunasLista {
void inteiras(ListView *lista, int colunaElastica);
}
