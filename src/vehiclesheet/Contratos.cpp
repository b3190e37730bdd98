/*
 * Describes a vehicle's contracts as a table section: the contracts by date of issue, each with
 * its supplier's description and its value, and a total of the values. It holds only data for the
 * sheet to use, with no row drawer of its own.
 */
#include "reports/Historico.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao contratos()
{
    Seccao s{.opcao = Opcao::Contratos, .chave = Chave::Contratos, .titulo = QStringLiteral("HISTÓRICO DE CONTRATOS")};
    // The supplier's name is the first master row's by NumRegisto; a code without one prints empty.
    const QString c = QStringLiteral("c");
    // The field Fornecedor holds the master's description, while "c.Fornecedor" in the join is the
    // contract's code. Valor is listed twice, once to be selected and once to be read as an
    // amount. The issue date serves both as the period's date and as the order.
    s.consulta = {.tabela = QStringLiteral("TabViaturasContratos"), .alias = c, .colunaData = QStringLiteral("DataEmissao"),
                  .campos = Campos::daTabela(c, {QStringLiteral("DataEmissao"), QStringLiteral("DataValidade")}) +
                            QList<Historico::Campo>{Campos::descricao(QStringLiteral("Fornecedor"), QStringLiteral("f"))} +
                            Campos::daTabela(c, {QStringLiteral("Valor")}, {QStringLiteral("Valor")}),
                  .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("f"), QStringLiteral("c.Fornecedor")),
                  .ordem = {QStringLiteral("c.DataEmissao")}};
    // The same columns in every arrangement: only the right edge follows the page.
    s.colunas[size_t(Arranjo::Compacto)] = {
        {.campo = QStringLiteral("DataEmissao"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt Emissão")},
        {.campo = QStringLiteral("DataValidade"), .x = 27, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt Validade")},
        {.campo = QStringLiteral("Fornecedor"), .x = 45, .largura = 100, .legenda = QStringLiteral("Fornecedor")},
        {.campo = QStringLiteral("Valor"), .x = 0, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Valor"),
         .naMargem = true, .total = 1},
    };
    // Index 1 refers to the column with `total` 1, Valor, and both stand at the right margin, so
    // the sum falls under its values.
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 0, .naMargem = true}};
    s.xTotal[size_t(Arranjo::Compacto)] = 170;
    return s;
}

} // namespace FichasViaturas::Seccoes
