#include "reports/Historico.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao seguros()
{
    Seccao s{.opcao = Opcao::Seguros, .chave = Chave::Seguros, .titulo = QStringLiteral("HISTÓRICO DE SEGUROS")};
    const QString a = QStringLiteral("s");
    s.consulta = {.tabela = QStringLiteral("TabViaturasSeguros"), .alias = a, .colunaData = QStringLiteral("DataSeguro"),
                  .campos = QList<Historico::Campo>{Campos::descricao(QStringLiteral("Seguradora"), QStringLiteral("sg"))} +
                            Campos::daTabela(a, {QStringLiteral("NumApolice"), QStringLiteral("DataSeguro"), QStringLiteral("DataValidade"),
                                                 QStringLiteral("Duracao"), QStringLiteral("CustoSeguro"), QStringLiteral("AgravamentoSeguro"),
                                                 QStringLiteral("ValorApolice"), QStringLiteral("FormaPagamento"), QStringLiteral("TipoSeguro")},
                                             {QStringLiteral("CustoSeguro"), QStringLiteral("AgravamentoSeguro"), QStringLiteral("ValorApolice")}),
                  .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabSeguros"), QStringLiteral("sg"), QStringLiteral("s.Seguradora")),
                  .ordem = {QStringLiteral("s.DataSeguro"), QStringLiteral("s.DataValidade")}};
    // The insurer's name stops where the policy number begins (1 mm further would overprint it).
    s.colunas[size_t(Arranjo::Compacto)] = {
        {.campo = QStringLiteral("Seguradora"), .x = 11, .largura = 29, .legenda = QStringLiteral("Seguradora")},
        {.campo = QStringLiteral("NumApolice"), .x = 40, .largura = 40, .legenda = QStringLiteral("Apólice")},
        {.campo = QStringLiteral("DataSeguro"), .x = 80, .tipo = Tipo::Data, .legenda = QStringLiteral("D.Emissão")},
        {.campo = QStringLiteral("DataValidade"), .x = 98, .tipo = Tipo::Data, .legenda = QStringLiteral("D.Validade")},
        {.campo = QStringLiteral("Duracao"), .x = 120, .largura = 20, .legenda = QStringLiteral("Duração")},
        {.campo = QStringLiteral("CustoSeguro"), .x = 160, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Custo"),
         .total = 1},
        {.campo = QStringLiteral("AgravamentoSeguro"), .x = 180, .tipo = Tipo::Montante, .direita = true,
         .legenda = QStringLiteral("Agravam."), .total = 2},
        {.campo = QStringLiteral("ValorApolice"), .x = 200, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Valor Apol.")},
        {.campo = QStringLiteral("FormaPagamento"), .x = 200, .largura = 30, .legenda = QStringLiteral("Forma Pag.")},
        {.campo = QStringLiteral("TipoSeguro"), .x = 230, .largura = 40, .legenda = QStringLiteral("Tipo Seguro")},
    };
    s.colunas[size_t(Arranjo::Retrato)] = {
        {.campo = QStringLiteral("Seguradora"), .x = 11, .largura = 59, .legenda = QStringLiteral("Seguradora")},
        {.campo = QStringLiteral("NumApolice"), .x = 70, .largura = 40, .legenda = QStringLiteral("Apólice")},
        {.campo = QStringLiteral("TipoSeguro"), .x = 135, .largura = 135, .legenda = QStringLiteral("Tipo Seguro"), .larguraNaMargem = true},
        {.campo = QStringLiteral("DataSeguro"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("D.Emissão"), .segunda = true},
        {.campo = QStringLiteral("DataValidade"), .x = 30, .tipo = Tipo::Data, .legenda = QStringLiteral("D.Validade"), .segunda = true},
        {.campo = QStringLiteral("Duracao"), .x = 50, .largura = 20, .legenda = QStringLiteral("Duração"), .segunda = true},
        {.campo = QStringLiteral("CustoSeguro"), .x = 90, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Custo"),
         .total = 1, .segunda = true},
        {.campo = QStringLiteral("AgravamentoSeguro"), .x = 110, .tipo = Tipo::Montante, .direita = true,
         .legenda = QStringLiteral("Agravam."), .total = 2, .segunda = true},
        {.campo = QStringLiteral("ValorApolice"), .x = 130, .tipo = Tipo::Montante, .direita = true,
         .legenda = QStringLiteral("Valor Apol."), .segunda = true},
        {.campo = QStringLiteral("FormaPagamento"), .x = 135, .largura = 30, .legenda = QStringLiteral("Forma Pag."), .segunda = true},
    };
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 160}, {.indice = 2, .x = 180}};
    s.totais[size_t(Arranjo::Retrato)] = {{.indice = 1, .x = 90}, {.indice = 2, .x = 110}};
    s.xTotal = {120, 0, 50};
    s.totalEsquerda = {true, true, true};
    return s;
}

} // namespace FichasViaturas::Seccoes
