#include "vehicle/windows/PaineisViatura.h"

#include "vehicle/windows/frmTabViaturas_Aquisicao.h"
#include "vehicle/windows/frmTabViaturas_Caracteristicas.h"
#include "vehicle/windows/frmTabViaturas_Divisao.h"
#include "vehicle/windows/frmTabViaturas_EstadoActual.h"
#include "vehicle/windows/frmTabViaturas_Localizacao.h"

namespace Viaturas {

void registaPaineis()
{
    PainelSeccao::regista<frmTabViaturas_Localizacao>();
    PainelSeccao::regista<frmTabViaturas_Observacoes>();
    PainelSeccao::regista<frmTabViaturas_Divisao>();
    PainelSeccao::regista<frmTabViaturas_EstadoActual>();
    PainelSeccao::regista<frmTabViaturas_Caracteristicas>();
    PainelSeccao::regista<frmTabViaturas_Aquisicao>();
}

} // namespace Viaturas
