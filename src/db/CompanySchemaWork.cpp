// Work tables of the reports, saved value-map layouts, per-user settings and the version row.
#include "db/CompanySchemaSteps.h"

namespace CompanySchema::Detail {

void passoTrabalho(SchemaRun &run, int passo)
{
    switch (passo) {
    case 1:
        criaTabela(run, QStringLiteral("Actualiza"), {{QStringLiteral("Versao"), Texto}});
        criaTabela(run, QStringLiteral("TransaPrevisoes"),
                   {{QStringLiteral("Utilizador"), Texto},
                    {QStringLiteral("Viatura"), Texto},
                    {QStringLiteral("Assunto"), Texto},
                    {QStringLiteral("Descricao"), Texto},
                    {QStringLiteral("Data"), DataTexto},
                    {QStringLiteral("Hora"), HoraTexto},
                    {QStringLiteral("Tipo"), Texto}});
        criaTabela(run, QStringLiteral("TransaViaturas"),
                   {{QStringLiteral("Utilizador"), Texto},
                    {QStringLiteral("Viatura"), Texto},
                    {QStringLiteral("Data"), DataTexto},
                    {QStringLiteral("Descricao"), Texto},
                    {QStringLiteral("Valor"), Valor},
                    {QStringLiteral("Fornecedor"), Texto}});
        break;
    case 4:
        run.primaryKey(QStringLiteral("Actualiza"), QStringLiteral("PK_Actualiza"));
        run.primaryKey(QStringLiteral("TransaPrevisoes"), QStringLiteral("PRK_TransaPrevisoes"));
        run.primaryKey(QStringLiteral("TransaViaturas"), QStringLiteral("PK_TransaViaturas"));
        break;
    case 19:
        criaTabelaSimples(run, QStringLiteral("MapaConfViaturas"),
                          {{QStringLiteral("Codigo"), Texto},
                           {QStringLiteral("Descricao"), Texto},
                           {QStringLiteral("FontSize"), Inteiro32},
                           {QStringLiteral("Campo"), Texto},
                           {QStringLiteral("Comprimento"), Inteiro32},
                           {QStringLiteral("Ordem"), Inteiro32},
                           {QStringLiteral("DescricaoColuna"), Texto},
                           {QStringLiteral("Orientacao"), Inteiro32},
                           {QStringLiteral("DataSys"), DataHora},
                           {QStringLiteral("Utilizador"), Texto}});
        break;
    case 22:
        criaTabelaSimples(run, QStringLiteral("UtilConfig_Div"),
                          {{QStringLiteral("Utilizador"), Texto},
                           {QStringLiteral("NomeForm"), Texto},
                           {QStringLiteral("Chave"), Texto},
                           {QStringLiteral("Conteudo"), Texto},
                           {QStringLiteral("TipoConteudo"), Texto},
                           {QStringLiteral("DataSys"), DataHora}});
        run.index(QStringLiteral("UtilConfig_Div"), QStringLiteral("UtilConfig_Div"),
                  QStringLiteral("Utilizador, NomeForm, Chave"), false);
        // One row per user, window and key, so that a save is one upsert: an older database may
        // hold repeated rows, of which the newest is the value its readers saw. Null parts group
        // together: to its readers they are one setting, though the index would keep them apart.
        run.exec(QStringLiteral("DELETE FROM UtilConfig_Div WHERE NumRegisto IN (SELECT NumRegisto FROM "
                                "(SELECT NumRegisto, row_number() OVER (PARTITION BY Utilizador, NomeForm, Chave "
                                "ORDER BY DataSys DESC NULLS LAST, NumRegisto DESC) AS n FROM UtilConfig_Div) r WHERE n > 1)"));
        run.index(QStringLiteral("UtilConfig_Div"), QStringLiteral("Unico"), QStringLiteral("Utilizador, NomeForm, Chave"), true);
        run.addColumn(QStringLiteral("Actualiza"), QStringLiteral("ConvPwd"), Inteiro16, 0);
        // The digests of the configuration's one-time keys used here, each with its expiry
        // (a JSON object): a key is used once. Written by the company's key functions only.
        run.addColumn(QStringLiteral("Actualiza"), QStringLiteral("ChavesUsadas"), QStringLiteral("text"));
        // The history's work rows are rebuilt by each print and read in its transaction: out of
        // the write-ahead log they cost a third less to write, and a crash only empties them.
        if (auto q = consulta(run, QStringLiteral("SELECT relpersistence = 'p' FROM pg_class WHERE oid = to_regclass('public.transaviaturas')"));
            q && q->next() && q->value(0).toBool())
            run.exec(QStringLiteral("ALTER TABLE public.TransaViaturas SET UNLOGGED"));
        break;
    default:
        break;
    }
}

} // namespace CompanySchema::Detail
