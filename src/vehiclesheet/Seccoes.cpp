#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas {

const QList<Seccao> &seccoes()
{
    using namespace Seccoes;
    static const QList<Seccao> s{aquisicao(), documentos(), estado(), livrete(), divisao(), responsaveis(), condutores(),
                                 tiposServico(), pecas(), localizacoes(), observacoesGerais(), trabalhos(), seguros(),
                                 contratos(), inspeccoes(), imobilizacoes(), alugueres(), abastecimentosCorrido(),
                                 abastecimentosMeses(), reparacoes(), acidentes(), eventos(), eventosPorExecutar()};
    return s;
}

} // namespace FichasViaturas
