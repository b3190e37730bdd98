/*
 * Describes the inspection history section: one query and three column sets, with no row hook of
 * its own. The compact and landscape sets come from one local builder and differ only in how the
 * contacts are treated, while portrait has its own set that spreads a row over two lines. The
 * columns find their values by field name, so the query and the column sets have to change
 * together.
 */
#include "reports/Historico.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

Seccao inspeccoes()
{
    Seccao s{.opcao = Opcao::Inspeccoes, .chave = Chave::Inspeccoes, .titulo = QStringLiteral("HISTÓRICO DE INSPECÇÕES")};
    // The supplier's current name; the address, locality and contacts stored with the inspection.
    const QString i = QStringLiteral("i");
    // A column's campo has to be among these fields, since a row asked for one that was not
    // selected ends the drawing with an error. The supplier's name is read through alias f, which
    // the join below declares from the code in i.Fornecedor. Ordering by Hora after Data keeps
    // several inspections of one day in time order.
    s.consulta = {.tabela = QStringLiteral("TabViaturasInspeccoes"), .alias = i, .colunaData = QStringLiteral("Data"),
                  .campos = Campos::daTabela(i, {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Obrigatoria")}) +
                            QList<Historico::Campo>{Campos::descricao(QStringLiteral("Fornecedor"), QStringLiteral("f"))} +
                            Campos::daTabela(i, {QStringLiteral("Morada"), QStringLiteral("Localidade"), QStringLiteral("Contactos"),
                                                 QStringLiteral("Resultado"), QStringLiteral("Valor")},
                                             {QStringLiteral("Valor")}),
                  .juncoes = Historico::juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("f"), QStringLiteral("i.Fornecedor")),
                  .ordem = {QStringLiteral("i.Data"), QStringLiteral("i.Hora")}};
    // The contacts stop at the result column (x 239): 50 mm from x 188, cut or wrapped. The
    // result is cut 16 mm short of the right edge, the room of the value beside it.
    const auto colunas = [](Tipo contactos) {
        // The middle columns touch: 48 + 60 = 108, 108 + 40 = 148, 148 + 40 = 188, so widening one
        // means moving those after it. With larguraNaMargem the width is what remains of the right
        // edge after taking off 239 + 16: an edge at 290 gives 35, so the text runs from 239 to
        // 274.
        return QList<Coluna>{
            {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
            {.campo = QStringLiteral("Hora"), .x = 27, .legenda = QStringLiteral("Hora")},
            {.campo = QStringLiteral("Obrigatoria"), .x = 36, .legenda = QStringLiteral("Obrig."), .desvio = 2},
            {.campo = QStringLiteral("Fornecedor"), .x = 48, .largura = 60, .legenda = QStringLiteral("Fornecedor")},
            {.campo = QStringLiteral("Morada"), .x = 108, .largura = 40, .legenda = QStringLiteral("Morada")},
            {.campo = QStringLiteral("Localidade"), .x = 148, .largura = 40, .legenda = QStringLiteral("Localidade")},
            {.campo = QStringLiteral("Contactos"), .x = 188, .largura = 50, .tipo = contactos, .legenda = QStringLiteral("Contactos")},
            {.campo = QStringLiteral("Resultado"), .x = 239, .largura = 239 + 16, .legenda = QStringLiteral("Resultado"),
             .larguraNaMargem = true},
            {.campo = QStringLiteral("Valor"), .x = 0, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Valor"),
             .naMargem = true, .total = 1},
        };
    };
    s.colunas[size_t(Arranjo::Compacto)] = colunas(Tipo::Texto);
    s.colunas[size_t(Arranjo::Paisagem)] = colunas(Tipo::Paragrafo);
    // The address, locality and contacts move to the second line, where x starts again at 11.
    // Resultado and Contactos can share x 125 because they are on different lines.
    s.colunas[size_t(Arranjo::Retrato)] = {
        {.campo = QStringLiteral("Data"), .x = 11, .tipo = Tipo::Data, .legenda = QStringLiteral("Data")},
        {.campo = QStringLiteral("Hora"), .x = 27, .legenda = QStringLiteral("Hora")},
        {.campo = QStringLiteral("Obrigatoria"), .x = 36, .legenda = QStringLiteral("Obrig."), .desvio = 2},
        {.campo = QStringLiteral("Fornecedor"), .x = 48, .largura = 60, .legenda = QStringLiteral("Fornecedor")},
        {.campo = QStringLiteral("Resultado"), .x = 125, .legenda = QStringLiteral("Resultado")},
        {.campo = QStringLiteral("Valor"), .x = 0, .tipo = Tipo::Montante, .direita = true, .legenda = QStringLiteral("Valor"),
         .naMargem = true, .total = 1},
        {.campo = QStringLiteral("Morada"), .x = 11, .largura = 40, .legenda = QStringLiteral("Morada"), .segunda = true},
        {.campo = QStringLiteral("Localidade"), .x = 70, .largura = 40, .legenda = QStringLiteral("Localidade"), .segunda = true},
        {.campo = QStringLiteral("Contactos"), .x = 125, .largura = 60, .tipo = Tipo::Paragrafo, .legenda = QStringLiteral("Contactos"),
         .segunda = true},
    };
    // The index is the one the Valor column carries in `total`, and both sit at offset 0 from the
    // right edge, so the sum lines up under its column.
    s.totais[size_t(Arranjo::Compacto)] = {{.indice = 1, .x = 0, .naMargem = true}};
    s.xTotal = {250, 0, 105};
    return s;
}

} // namespace FichasViaturas::Seccoes
