// Stock: the parts master, the suppliers' codes of parts and the stock journal; the filling
// of part codes with "0" to 15 characters.
#include "db/CompanySchemaSteps.h"

#include <QStringList>

namespace CompanySchema::Detail {

namespace {
const QString Pecas = QStringLiteral("TabPecas");
const QString Mov = QStringLiteral("MovProduto");
const QString Equiv = QStringLiteral("TabPecasEquivalencias");
} // namespace

void passoStock(SchemaRun &run, int passo)
{
    switch (passo) {
    case 1:
        criaTabela(run, Pecas,
                   {{QStringLiteral("Codigo"), Texto},
                    {QStringLiteral("Descricao"), Texto},
                    {QStringLiteral("Tipo"), Texto},
                    {QStringLiteral("Marca"), Texto},
                    {QStringLiteral("Modelo"), Texto},
                    {QStringLiteral("Observacao"), Texto},
                    {QStringLiteral("Utilizador"), Texto},
                    {QStringLiteral("DataSys"), DataHora}});
        break;
    case 3:
        criaTabela(run, Mov,
                   {{QStringLiteral("Data"), DataTexto},
                    {QStringLiteral("TipoAfecta"), Texto},
                    {QStringLiteral("Numero"), Texto},
                    {QStringLiteral("PecaCodigo"), Texto},
                    {QStringLiteral("PecaDescricao"), Texto},
                    {QStringLiteral("Quantidade"), Valor},
                    {QStringLiteral("Preco"), Valor},
                    {QStringLiteral("Total"), Valor},
                    {QStringLiteral("Observacao"), Texto},
                    {QStringLiteral("Utilizador"), Texto},
                    {QStringLiteral("DataSys"), DataHora}},
                   QStringLiteral("PRK_MovProduto"));
        adiciona(run, Pecas,
                 {{QStringLiteral("Preco"), Valor, 0},
                  {QStringLiteral("StockMaximo"), Valor, 0},
                  {QStringLiteral("StockMinimo"), Valor, 0},
                  {QStringLiteral("PontoEncomenda"), Valor, 0}});
        adiciona(run, Mov, {{QStringLiteral("Viatura"), Texto, vazio()}, {QStringLiteral("ChaveLiga"), Texto, vazio()}});
        break;
    case 4:
        run.primaryKey(Mov, QStringLiteral("PRK_MovProduto"));
        run.primaryKey(Pecas, QStringLiteral("PK_TabPecas"));
        break;
    case 7:
        // The supplier's code is a code like any other (trimmed, compared without case), not
        // a fixed-width field padded with blanks.
        criaTabela(run, Equiv,
                   {{QStringLiteral("Peca"), Texto}, {QStringLiteral("Fornecedor"), Texto}, {QStringLiteral("Equivalencia"), Texto}},
                   QStringLiteral("PRK_TabPecasEquivalencias"));
        run.addColumn(Pecas, QStringLiteral("Fornecedor"), Texto, vazio());
        break;
    case 8:
        run.index(Pecas, QStringLiteral("IDX_Codigo"), QStringLiteral("Codigo"), true);
        break;
    case 9:
        alteraTipo(run, Pecas, QStringLiteral("Codigo"), Texto);
        alteraTipo(run, Mov, QStringLiteral("PecaCodigo"), Texto);
        alteraTipo(run, Equiv, QStringLiteral("Peca"), Texto);
        break;
    case 11:
        adiciona(run, Mov, {{QStringLiteral("IvaTaxa"), Valor, 0}, {QStringLiteral("IvaValor"), Valor, 0}});
        adiciona(run, Pecas,
                 {{QStringLiteral("Armazem"), Texto, vazio()},
                  {QStringLiteral("Cacifo"), Texto, vazio()},
                  {QStringLiteral("Prateleira"), Texto, vazio()}});
        run.addColumn(Mov, QStringLiteral("Fornecedor"), Texto, vazio());
        run.addColumn(Pecas, QStringLiteral("ActualizaPreco"), Texto, QStringLiteral("N"));
        adiciona(run, Mov, {{QStringLiteral("GuiaData"), DataTexto, vazio()}, {QStringLiteral("GuiaNumero"), Texto, vazio()}});
        break;
    case 12:
        alteraTipo(run, Mov, QStringLiteral("GuiaNumero"), Texto);
        break;
    case 16:
        adiciona(run, Pecas,
                 {{QStringLiteral("ControloRevisao"), Inteiro16, 0},
                  {QStringLiteral("RevisaoDuaracao"), Valor, 0},
                  {QStringLiteral("RevisaoDuaracaoTolerancia"), Valor, 0}});
        break;
    case 20:
        run.addColumn(Pecas, QStringLiteral("Diversos"), Inteiro16, 0);
        break;
    default:
        break;
    }
}

namespace {
// The code as it is stored padded: trimmed of blanks and filled on the left with "0" to 15
// characters. Only codes shorter than 15 (trailing blanks not counted) that are not blank.
QString curto(const QString &c) { return QStringLiteral("(length(rtrim(%1)) < 15 AND btrim(%1) <> '')").arg(c); }
QString preenchido(const QString &c) { return QStringLiteral("lpad(btrim(%1), 15, '0')").arg(c); }
// What a part code becomes: its padded form, or itself.
QString destino(const QString &c)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3::text END").arg(curto(c), preenchido(c), c);
}
// Padded codes that two or more parts would share (the code index ignores case). A code of
// such a group is padded nowhere: the parts would fall onto one code, and the movements,
// fitted parts and repair lines that name either part would name another one.
QString colisoes()
{
    return QStringLiteral("SELECT lower(%1) AS k, string_agg(Codigo, ', ' ORDER BY Codigo) AS codigos, min(%1) AS destino, "
                          "bool_or(%2) AS muda FROM TabPecas WHERE Codigo IS NOT NULL GROUP BY lower(%1) HAVING count(*) > 1")
        .arg(destino(QStringLiteral("Codigo")), curto(QStringLiteral("Codigo")));
}
} // namespace

void preencheCodigosPecas(SchemaRun &run)
{
    // The flag of the first parameters row, exactly "S".
    auto flag = consulta(run, QStringLiteral("SELECT ZerarPeca FROM ParamGeral ORDER BY NumRegisto LIMIT 1"));
    if (!flag || !flag->next() || flag->value(0).toString() != QLatin1String("S")) return;

    if (auto c = consulta(run, QStringLiteral("SELECT codigos, destino FROM (%1) g WHERE muda ORDER BY destino").arg(colisoes()))) {
        while (c->next())
            run.notes << QStringLiteral("TabPecas: os códigos %1 dariam o mesmo código %2; não foram preenchidos com zeros "
                                        "em nenhuma tabela")
                             .arg(c->value(0).toString(), c->value(1).toString());
    }
    const struct {
        const char *tabela;
        const char *coluna;
    } colunas[] = {{"TabPecas", "Codigo"},
                   {"MovProduto", "PecaCodigo"},
                   {"TabPecasEquivalencias", "Peca"},
                   {"TabViaturasPecas", "Peca"},
                   {"TabViaturasReparacoesLinhas", "Peca"},
                   {"TabCombustiveis", "Peca"}};
    for (const auto &c : colunas) {
        const QString col = QString::fromLatin1(c.coluna);
        const QString tabela = QString::fromLatin1(c.tabela);
        run.execDados(QStringLiteral("WITH colide AS (%1) UPDATE %2 SET %3 = %4 WHERE %5 "
                                     "AND NOT EXISTS (SELECT 1 FROM colide WHERE colide.k = lower(%4))")
                          .arg(colisoes(), tabela, col, preenchido(col), curto(col)),
                      {QStringLiteral("TabPecas"), tabela}, tabela);
    }
}

} // namespace CompanySchema::Detail
