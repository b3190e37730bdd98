#include "reports/Historico.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao trabalhos()
{
    Seccao s{.opcao = Opcao::Trabalhos, .chave = Chave::TrabalhosRealizados, .titulo = QStringLiteral("HISTÓRICO DE TRABALHOS REALIZADOS")};
    // Readings as stored: the counter offset is neither printed nor taken off.
    const QString t = QStringLiteral("t");
    s.consulta = {.tabela = QStringLiteral("TabViaturasTrabalho"), .alias = t, .colunaData = QStringLiteral("Data"),
                  .campos = Campos::daTabela(t, {QStringLiteral("Data"), QStringLiteral("HoraIda"), QStringLiteral("HoraVolta")}) +
                            QList<Historico::Campo>{Campos::descricao(QStringLiteral("Condutor"), QStringLiteral("c")),
                                                    Campos::descricao(QStringLiteral("TipoServico"), QStringLiteral("ts")),
                                                    Campos::descricao(QStringLiteral("Itinerario"), QStringLiteral("i"))} +
                            Campos::daTabela(t, {QStringLiteral("KmSaida"), QStringLiteral("KmEntrada"), QStringLiteral("NumKilometros"),
                                                 QStringLiteral("Consumo"), QStringLiteral("Custo")},
                                             {QStringLiteral("NumKilometros"), QStringLiteral("Consumo"), QStringLiteral("Custo")}),
                  .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabCondutores"), QStringLiteral("c"), QStringLiteral("t.Condutor")) +
                             Historico::juncaoPrimeira(QStringLiteral("TabTiposServicos"), QStringLiteral("ts"), QStringLiteral("t.TipoServico")) +
                             Historico::juncaoPrimeira(QStringLiteral("TabItinerarios"), QStringLiteral("i"), QStringLiteral("t.Itinerario")),
                  .ordem = {QStringLiteral("t.Data"), QStringLiteral("t.HoraIda"), QStringLiteral("t.HoraVolta")}};
    s.usaUnidade = true;
    const QString unidade = QStringLiteral("Nº ");
    s.colunas[size_t(Arranjo::Compacto)] = {
        {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
        {.campo = QStringLiteral("HoraIda"), .x = 27, .legenda = QStringLiteral("H.Saí.")},
        {.campo = QStringLiteral("HoraVolta"), .x = 37, .legenda = QStringLiteral("H.Ent.")},
        {.campo = QStringLiteral("Condutor"), .x = 47, .largura = 25, .legenda = QStringLiteral("Condutor")},
        {.campo = QStringLiteral("TipoServico"), .x = 72, .largura = 40, .legenda = QStringLiteral("Tipo Serviço")},
        {.campo = QStringLiteral("Itinerario"), .x = 112, .largura = 40, .legenda = QStringLiteral("Itinerário")},
        {.campo = QStringLiteral("KmSaida"), .x = 190, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("L.Saída")},
        {.campo = QStringLiteral("KmEntrada"), .x = 210, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("L.Entrada")},
        {.campo = QStringLiteral("NumKilometros"), .x = 230, .tipo = Tipo::Numero, .direita = true, .legenda = unidade, .total = 1,
         .unidade = true},
        {.campo = QStringLiteral("Consumo"), .x = 250, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Consumo"),
         .total = 2},
        {.campo = QStringLiteral("Custo"), .x = 0, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Custo"),
         .naMargem = true, .total = 3},
    };
    s.colunas[size_t(Arranjo::Retrato)] = {
        {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
        {.campo = QStringLiteral("HoraIda"), .x = 27, .legenda = QStringLiteral("H.Saí.")},
        {.campo = QStringLiteral("HoraVolta"), .x = 37, .legenda = QStringLiteral("H.Ent.")},
        {.campo = QStringLiteral("Condutor"), .x = 47, .largura = 50, .legenda = QStringLiteral("Condutor")},
        {.campo = QStringLiteral("TipoServico"), .x = 100, .largura = 100, .legenda = QStringLiteral("Tipo Serviço"),
         .larguraNaMargem = true},
        {.campo = QStringLiteral("Itinerario"), .x = 11, .largura = 65, .legenda = QStringLiteral("Itinerário"), .segunda = true},
        {.campo = QStringLiteral("KmSaida"), .x = 100, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("L.Saída"),
         .segunda = true},
        {.campo = QStringLiteral("KmEntrada"), .x = 120, .tipo = Tipo::Numero, .direita = true, .legenda = QStringLiteral("L.Entrada"),
         .segunda = true},
        {.campo = QStringLiteral("NumKilometros"), .x = 140, .tipo = Tipo::Numero, .direita = true, .legenda = unidade, .total = 1,
         .segunda = true, .unidade = true},
        {.campo = QStringLiteral("Consumo"), .x = 160, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Consumo"),
         .total = 2, .segunda = true},
        {.campo = QStringLiteral("Custo"), .x = 180, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Custo"),
         .total = 3, .segunda = true},
    };
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 230, .tipo = Tipo::Numero}, {.indice = 2, .x = 250},
                                           {.indice = 3, .x = 0, .naMargem = true}};
    s.totais[size_t(Arranjo::Retrato)] = {{.indice = 1, .x = 140, .tipo = Tipo::Numero}, {.indice = 2, .x = 160}, {.indice = 3, .x = 180}};
    s.xTotal = {210, 0, 120};
    return s;
}

} // namespace FichasViaturas::Seccoes
