/*
 * Builds two sections over the same events table, one by execution date and one for the events
 * still to be executed. Both come from a single builder whose flag picks the filter and adjusts
 * the row's drawing. The columns print the short values, and in the itemised layouts the row
 * drawer adds the description as a paragraph. Positions in the columns and in the drawer depend on
 * each other, so they have to be changed together.
 */
#include "print/cPrinter.h"
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Folha.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

namespace {

// Compact: the description cut on the row. Itemised landscape: a paragraph at 100, 85 wide, beside
// the row; portrait: the dates further left and the paragraph under the row, from x 11.
Seccao eventos(Opcao o, Chave c, const QString &titulo, bool porExecutar)
{
    Seccao s{.opcao = o, .chave = c, .titulo = titulo};
    const QString e = QStringLiteral("e");
    s.consulta = {.tabela = QStringLiteral("TabEventos"), .alias = e,
                  .campos = Campos::daTabela(e, {QStringLiteral("Assunto"), QStringLiteral("Descricao"), QStringLiteral("Aviso_Data"),
                                                 QStringLiteral("Aviso_Hora"), QStringLiteral("Execucao_Data"), QStringLiteral("Execucao_Hora"),
                                                 QStringLiteral("Executado")}),
                  .ordem = {QStringLiteral("e.Aviso_Data"), QStringLiteral("e.Aviso_Hora"), QStringLiteral("e.Execucao_Data"),
                            QStringLiteral("e.Execucao_Hora")}};
    // The two lists select differently: the pending one by Executado other than "S" and with no
    // date column for the period, the other by its execution date whatever Executado holds.
    if (porExecutar)
        s.consulta.condicoes = {Execucao::Condicao::compara(QStringLiteral("e.Executado"), QStringLiteral("<>"), QStringLiteral("S"))};
    else s.consulta.colunaData = QStringLiteral("Execucao_Data");
    // The x values are those of the captions. Each hour stands 20 to the right of its date, and
    // the Executado mark 2 inside its caption: 263 gives 265.
    const auto colunas = [](int aviso, int exec, int executado, const Coluna &descricao) {
        return QList<Coluna>{
            {.campo = QStringLiteral("Assunto"), .x = 11, .largura = 89, .legenda = QStringLiteral("Assunto")},
            descricao,
            {.campo = QStringLiteral("Aviso_Data"), .x = aviso, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt / Hr Aviso")},
            {.campo = QStringLiteral("Aviso_Hora"), .x = aviso + 20},
            {.campo = QStringLiteral("Execucao_Data"), .x = exec, .tipo = Tipo::Data, .legenda = QStringLiteral("Dt / Hr Exec.")},
            {.campo = QStringLiteral("Execucao_Hora"), .x = exec + 20},
            {.x = executado, .legenda = QStringLiteral("Exec.")},
            {.campo = QStringLiteral("Executado"), .x = executado + 2},
        };
    };
    // The description ends at 100 + 90 = 190, where the notice date begins.
    s.colunas[size_t(Arranjo::Compacto)] =
        colunas(190, 220, 263, {.campo = QStringLiteral("Descricao"), .x = 100, .largura = 90, .legenda = QStringLiteral("Descrição")});
    // The column has a caption but no `campo`, so the row leaves the text to the drawer and it is
    // not printed twice.
    s.colunas[size_t(Arranjo::Paisagem)] = colunas(190, 220, 263, {.x = 100, .legenda = QStringLiteral("Descrição")});
    s.colunas[size_t(Arranjo::Retrato)] = colunas(100, 130, 173, {.x = 11, .legenda = QStringLiteral("Descrição"), .segunda = true});
    // The section comes in as the parameter `esta`; capturing the local `s` by reference would
    // leave it dangling once the builder returns.
    s.linha = [porExecutar](Folha &f, const Seccao &esta, const Viatura &, const Linha &l, int y) {
        f.ladosDaLinha(y);
        // The returned y is not used: the landscape paragraph has to start on the row's own line.
        f.linhaDaTabela(esta, l, y);
        if (!f.discriminada) return y + 4;
        const QString descricao = l[QStringLiteral("Descricao")].toString();
        // Pending events print a description only when it holds text.
        if (porExecutar && descricao.trimmed().isEmpty()) return y + 4;
        // At 100 and 85 wide the paragraph ends at 185, clear of the notice date at 190. An empty
        // description still goes through here for the list by execution date.
        if (f.arranjo() == Arranjo::Paisagem) return f.paragrafo(descricao, y, 100, 85) + 4;
        y += 4;
        f.Verifica_Salto_Pagina1(y, 4);
        f.prt.PFont(Fonte, 8);
        y = f.paragrafo(descricao, y, 11);
        // With the 4 added on return, a paragraph that ends at 100 puts the next row at 105 if no
        // page break comes between.
        y += 1;
        // The room after the paragraph, but for the last row: no page opens with the bar alone.
        if (l.indice + 1 < l.seccao.linhas.size()) f.Verifica_Salto_Pagina1(y, porExecutar ? 1 : 4);
        return y + 4;
    };
    return s;
}

} // namespace

Seccao eventos()
{
    return eventos(Opcao::Eventos, Chave::Eventos, QStringLiteral("HISTÓRICO DE EVENTOS"), false);
}

Seccao eventosPorExecutar()
{
    return eventos(Opcao::EventosPorExecutar, Chave::EventosPorExecutar, QStringLiteral("HISTÓRICO DE EVENTOS - POR EXECUTAR"), true);
}

} // namespace FichasViaturas::Seccoes
