// Indexes of the vehicle computations: the stock of a part summed over its journal, a vehicle's
// movements read by date, and the per-user rows of the report work tables.
#include "db/CompanySchemaSteps.h"

namespace CompanySchema::Detail {

void indicesCalculos(SchemaRun &run)
{
    run.index(QStringLiteral("MovProduto"), QStringLiteral("PecaData"), QStringLiteral("PecaCodigo, Data"), false);
    static const struct {
        const char *tabela, *data;
    } movimentos[] = {
        {"TabViaturasAbastecimentos", "Data"}, {"TabViaturasAcidentes", "Data"}, {"TabViaturasInspeccoes", "Data"},
        {"TabViaturasReparacoes", "Data"},     {"TabViaturasSeguros", "DataSeguro"}, {"TabViaturasTrabalho", "Data"},
        {"TabViaturasAluguer", "DataEntrada"},
    };
    for (const auto &m : movimentos)
        run.index(QLatin1String(m.tabela), QStringLiteral("ViaturaData"),
                  QStringLiteral("Viatura, %1").arg(QLatin1String(m.data)), false);
    run.index(QStringLiteral("TransaViaturas"), QStringLiteral("Utilizador"), QStringLiteral("Utilizador"), false);
    run.index(QStringLiteral("TransaPrevisoes"), QStringLiteral("Utilizador"), QStringLiteral("Utilizador"), false);
}

} // namespace CompanySchema::Detail
