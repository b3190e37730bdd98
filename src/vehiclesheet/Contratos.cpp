#include "reports/Historico.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao contratos()
{
    Seccao s{.opcao = Opcao::Contratos, .chave = Chave::Contratos, .titulo = QStringLiteral("HISTÓRICO DE CONTRATOS")};
    // The supplier's name is the first master row's by NumRegisto; a code without one prints empty.
    s.consulta = QStringLiteral("SELECT c.DataEmissao, c.DataValidade, COALESCE(f.Descricao, '') AS Fornecedor, c.Valor "
                                "FROM TabViaturasContratos c") +
                 Historico::juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("f"), QStringLiteral("c.Fornecedor")) +
                 QStringLiteral(" WHERE c.Viatura = ?%1 ORDER BY c.DataEmissao ASC NULLS FIRST, c.NumRegisto");
    s.colunaData = QStringLiteral("c.DataEmissao");
    // The same columns in every arrangement: only the right edge follows the page.
    s.colunas[size_t(Arranjo::Compacto)] = {
        {.campo = QStringLiteral("DataEmissao"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt Emissão")},
        {.campo = QStringLiteral("DataValidade"), .x = 27, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt Validade")},
        {.campo = QStringLiteral("Fornecedor"), .x = 45, .largura = 100, .legenda = QStringLiteral("Fornecedor")},
        {.campo = QStringLiteral("Valor"), .x = 0, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Valor"),
         .naMargem = true, .total = 1},
    };
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 0, .naMargem = true}};
    s.xTotal[size_t(Arranjo::Compacto)] = 170;
    return s;
}

} // namespace FichasViaturas::Seccoes
