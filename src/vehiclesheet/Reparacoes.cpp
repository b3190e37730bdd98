#include "reports/Historico.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao reparacoes()
{
    Seccao s{.opcao = Opcao::Reparacoes, .chave = Chave::Reparacoes, .titulo = QStringLiteral("HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES")};
    // The row's total as the vehicle computations sum a repair's cost: an empty amount counts 0.
    const QString r = QStringLiteral("r");
    s.consulta = {.tabela = QStringLiteral("TabViaturasReparacoes"), .alias = r, .colunaData = QStringLiteral("Data"),
                  .campos = Campos::daTabela(r, {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Descricao")}) +
                            QList<Historico::Campo>{Campos::descricao(QStringLiteral("Fornecedor"), QStringLiteral("f"))} +
                            Campos::daTabela(r, {QStringLiteral("NumObra"), QStringLiteral("DespesasMaterial"), QStringLiteral("DespesasServicos")},
                                             {QStringLiteral("DespesasMaterial"), QStringLiteral("DespesasServicos")}) +
                            QList<Historico::Campo>{{QStringLiteral("Total"),
                                                     QStringLiteral("COALESCE(r.DespesasMaterial, 0) + COALESCE(r.DespesasServicos, 0)"), true}} +
                            Campos::daTabela(r, {QStringLiteral("NumKilometros")}),
                  .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("f"), QStringLiteral("r.Fornecedor")),
                  .ordem = {QStringLiteral("r.Data")}};
    s.usaUnidade = true;
    s.semContinuacaoCompacta = true;
    const auto colunas = [](Tipo descricao) {
        return QList<Coluna>{
            {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
            {.campo = QStringLiteral("Hora"), .x = 27, .legenda = QStringLiteral("Hora")},
            {.campo = QStringLiteral("Descricao"), .x = 37, .largura = 70, .tipo = descricao, .legenda = QStringLiteral("Descrição")},
            {.campo = QStringLiteral("Fornecedor"), .x = 110, .largura = 60, .legenda = QStringLiteral("Fornecedor")},
            {.campo = QStringLiteral("NumObra"), .x = 170, .legenda = QStringLiteral("Nº Obra")},
            {.campo = QStringLiteral("DespesasMaterial"), .x = 210, .tipo = Tipo::Montante, .direita = true,
             .legenda = QStringLiteral("Material"), .total = 1},
            {.campo = QStringLiteral("DespesasServicos"), .x = 230, .tipo = Tipo::Montante, .direita = true,
             .legenda = QStringLiteral("M. de Obra"), .total = 2},
            {.campo = QStringLiteral("Total"), .x = 250, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Total"),
             .total = 3},
            {.campo = QStringLiteral("NumKilometros"), .x = 0, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("Reg. "),
             .naMargem = true, .unidade = true},
        };
    };
    s.colunas[size_t(Arranjo::Compacto)] = colunas(Tipo::Texto);
    s.colunas[size_t(Arranjo::Paisagem)] = colunas(Tipo::Paragrafo);
    s.colunas[size_t(Arranjo::Retrato)] = {
        {.campo = QStringLiteral("Descricao"), .x = 11, .largura = 11, .tipo = Tipo::Paragrafo, .legenda = QStringLiteral("Descrição"),
         .larguraNaMargem = true},
        {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data"), .segunda = true},
        {.campo = QStringLiteral("Hora"), .x = 27, .legenda = QStringLiteral("Hora"), .segunda = true},
        {.campo = QStringLiteral("NumObra"), .x = 37, .legenda = QStringLiteral("Nº Obra"), .segunda = true},
        {.campo = QStringLiteral("DespesasMaterial"), .x = 77, .tipo = Tipo::Montante, .direita = true,
         .legenda = QStringLiteral("Material"), .total = 1, .segunda = true},
        {.campo = QStringLiteral("DespesasServicos"), .x = 97, .tipo = Tipo::Montante, .direita = true,
         .legenda = QStringLiteral("M. de Obra"), .total = 2, .segunda = true},
        {.campo = QStringLiteral("Total"), .x = 117, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Total"),
         .total = 3, .segunda = true},
        {.campo = QStringLiteral("NumKilometros"), .x = 137, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("Reg. "),
         .segunda = true, .unidade = true},
        {.campo = QStringLiteral("Fornecedor"), .x = 140, .largura = 140, .legenda = QStringLiteral("Fornecedor"), .segunda = true,
         .larguraNaMargem = true},
    };
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 210}, {.indice = 2, .x = 230}, {.indice = 3, .x = 250}};
    s.totais[size_t(Arranjo::Retrato)] = {{.indice = 1, .x = 77}, {.indice = 2, .x = 97}, {.indice = 3, .x = 117}};
    s.xTotal = {170, 0, 37};
    s.totalEsquerda = {true, true, true};
    return s;
}

} // namespace FichasViaturas::Seccoes
