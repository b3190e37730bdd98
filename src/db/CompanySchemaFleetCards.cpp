// The fleet-card files that fuel providers deliver: one row per imported file and one per
// transaction line. Their added columns get no fill: rows older than a column keep Null.
#include "db/CompanySchemaSteps.h"

namespace CompanySchema::Detail {

void criaTabelasMovFile(SchemaRun &run)
{
    criaTabelaSimples(run, QStringLiteral("MovFile"),
                      {{QStringLiteral("Tipo"), Inteiro16},
                       {QStringLiteral("Indice"), Inteiro64},
                       {QStringLiteral("Ficheiro"), Binario},
                       {QStringLiteral("NomeFicheiro"), Texto},
                       {QStringLiteral("DataFicheiro"), DataTexto},
                       {QStringLiteral("DataSys"), DataHora},
                       {QStringLiteral("Utilizador"), Texto}});
    const QString L = QStringLiteral("MovFileLinhas");
    criaTabelaSimples(run, L,
                      {{QStringLiteral("Indice"), Inteiro64},
                       {QStringLiteral("Cartao"), Texto},
                       {QStringLiteral("Condutor"), Texto},
                       {QStringLiteral("Matricula"), Texto},
                       {QStringLiteral("Data"), DataTexto},
                       {QStringLiteral("Hora"), HoraTexto},
                       {QStringLiteral("NumLinTransa"), Inteiro16},
                       {QStringLiteral("CodigoPosto"), Texto},
                       {QStringLiteral("NomePosto"), Texto},
                       {QStringLiteral("Kilometros"), Inteiro64},
                       {QStringLiteral("CodigoProduto"), Texto},
                       {QStringLiteral("AbreviaturaProduto"), Texto},
                       {QStringLiteral("DescricaoProduto"), Texto}});
    // An older table may hold the product code with another type.
    alteraTipo(run, L, QStringLiteral("CodigoProduto"), Texto);
    acrescenta(run, L,
               {{QStringLiteral("Quantidade"), Valor},
                {QStringLiteral("Preco"), Valor},
                {QStringLiteral("Desconto"), Valor},
                {QStringLiteral("ValorIva"), Valor},
                {QStringLiteral("Total"), Valor},
                {QStringLiteral("Integrado"), Texto},
                {QStringLiteral("RegistoMexido"), Texto},
                {QStringLiteral("Tipo"), Inteiro16},
                {QStringLiteral("DataSys"), DataHora},
                {QStringLiteral("Utilizador"), Texto}});
}

} // namespace CompanySchema::Detail
