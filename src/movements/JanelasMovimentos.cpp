#include "movements/JanelasMovimentos.h"

#include "common/Janelas.h"
#include "movements/frmTabViaturas_Abastecimentos.h"
#include "movements/frmTabViaturas_AbastecimentosINS.h"
#include "movements/frmTabViaturas_Trabalho.h"
#include "movements/frmTabViaturas_Reparacores.h"

namespace Movimentos {

void registaJanelas()
{
    PainelSeccao::regista<frmTabViaturas_Abastecimentos>();
    PainelSeccao::regista<frmTabViaturas_Trabalho>();
    Janelas::registaSoCatalogo(frmTabViaturas_AbastecimentosINS::Nome,
                               [](QWidget *) { return new frmTabViaturas_AbastecimentosINS; });
    PainelSeccao::regista<frmTabViaturas_Reparacores>();
}

} // namespace Movimentos
