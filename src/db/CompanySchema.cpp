#include "db/CompanySchema.h"

#include "db/CompanySchemaSteps.h"

namespace CompanySchema {

using namespace Detail;

namespace {

// Within a step the groups touch only their own tables, so their order there does not matter;
// the data steps read columns of several groups and come after all of them.
using Grupo = void (*)(SchemaRun &, int);
constexpr Grupo grupos[] = {passoTrabalho, passoParametros, passoViaturas, passoReparacoes, passoMovimentos, passoMestres, passoStock};

} // namespace

void PrimeiroPasso(SchemaRun &run)
{
    for (Grupo g : grupos) g(run, 1);
}

void Passos(SchemaRun &run, bool mostraProgresso)
{
    for (int passo = 1; passo <= UltimoPasso; ++passo) {
        for (Grupo g : grupos) g(run, passo);
        switch (passo) {
        case 5: preencheCombustivel(run); break;
        case 9: preencheCodigosPecas(run); break;
        case 13: libertaReparacoes(run); break;
        case 14: constroiChavesReparacoes(run); break;
        case 17: actualizaRevisoes(run, mostraProgresso); break;
        case 20: preencheDescricaoPecas(run); break;
        case 21: preencheNumProcesso(run); break;
        default: break;
        }
    }
    criaTabelasMovFile(run);
    acrescentos(run);
    indicesCalculos(run);
}

} // namespace CompanySchema
