/*
 * Passes one call on to the stock windows' own registration functions, so that callers need not
 * know each.
 */
#include "stock/JanelasStock.h"

#include "stock/Pecas.h"
#include "stock/frmMovProduto.h"
#include "stock/frmImpMapaStock.h"
#include "stock/frmTabPecasExistencia.h"

namespace Stock {

void registaJanelas()
{
    Pecas::registaJanelas();
    frmTabPecasExistencia::instala();
    frmMovProduto::registaJanelas();
    frmImpMapaStock::registaJanelas();
}

} // namespace Stock
