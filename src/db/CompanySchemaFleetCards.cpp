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

    // A file's number comes from a sequence inside the import's transaction, so two workstations
    // never share one; it starts past the highest number stored before it existed.
    run.exec(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS MovFile_Indice_Seq"));
    run.exec(QStringLiteral(
        "SELECT setval('movfile_indice_seq', m) FROM (SELECT GREATEST(COALESCE((SELECT max(Indice) FROM MovFile), 0), "
        "(SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM movfile_indice_seq)) AS m) s WHERE m > 0"));
    run.index(QStringLiteral("MovFile"), QStringLiteral("Indice"), QStringLiteral("Indice"), true);
    // The same bytes are never stored twice (a file sent again, one whose removal failed).
    run.index(QStringLiteral("MovFile"), QStringLiteral("Conteudo"), QStringLiteral("sha256(Ficheiro)"), true,
              {QStringLiteral("o mesmo ficheiro"), QStringLiteral("NomeFicheiro")});
    run.index(L, QStringLiteral("Indice"), QStringLiteral("Indice"), false);
}

} // namespace CompanySchema::Detail
