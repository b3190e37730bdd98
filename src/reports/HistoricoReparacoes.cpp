// The repairs history, landscape: one line per repair with its supplier, work order, material,
// labour, their total and the counter reading under "Reg. de " and the unit of each page's first
// row; the internal/external selector; with "Discriminar os Tipos de Intervenções" each repair's
// lines under it, read with every listed repair's in one query.
#include "reports/Historicos.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace Historicos {

using namespace Historico;
using Historico::Linha; // db's row is ::Linha

namespace {

// A repair's line as it prints: the intervention, and the part when TabPecas has its code.
struct ItemReparacao {
    QString intervencao;
    std::optional<QString> peca; // the part's code; none: the line prints its intervention alone
    // A tipo of "S" puts the line's amount under labour, another value or none under material.
    QString pecaDesc, tipo;
    // None when the database holds Null, which is kept apart from zero.
    std::optional<Money> total;
};
using Itens = QHash<std::pair<QString, QString>, QList<ItemReparacao>>; // by (Viatura, Chave)

// What one print reads: the repairs, and their lines by key. itens stays empty when the lines were
// not asked for, so empty() looks at the repairs alone.
struct Reparacoes {
    Lidas lidas;
    Itens itens;
    bool empty() const { return lidas.empty(); }
};

// The fields that name a repair's lines, found when the description is made.
struct Chave {
    // Positions within a row of the report's query, not values. They hold only for the campos list
    // they were looked up in.
    Posicao viatura, chave;
};

// The lines of every repair the report lists, in their order.
Result<Itens> leItens(DbConnection &cn, const Descricao &d, const FiltrosHistorico &f)
{
    // The report's own query is embedded below as a subquery with its placeholders, so the values
    // of the same conditions, built from the same d and f, must go with it in the same order.
    QVariantList valores;
    for (const Condicao &c : condicoes(d, f)) valores += c.condicao().valores; // a fixed condition has none
    // LIMIT 1 in each lateral join keeps a line single when a code has two master rows; LEFT keeps
    // a line whose code has none, with an empty intervention or a Null part code. The IN needs
    // Viatura and Chave among the report's fields, though no column prints them.
    const QString sql = QStringLiteral(
        "SELECT l.Viatura, l.Chave, COALESCE(i.Descricao, '') AS Intervencao, p.Codigo, l.PecaDesc, p.Tipo, l.Total::text AS Total "
        "FROM TabViaturasReparacoesLinhas l "
        "LEFT JOIN LATERAL (SELECT m.Descricao FROM TabIntervencoes m WHERE m.Codigo = l.Intervencao ORDER BY m.NumRegisto LIMIT 1) i ON true "
        "LEFT JOIN LATERAL (SELECT m.Codigo, m.Tipo FROM TabPecas m WHERE m.Codigo = l.Peca ORDER BY m.NumRegisto LIMIT 1) p ON true "
        "WHERE (l.Viatura, l.Chave) IN (SELECT x.Viatura, x.Chave FROM (%1) x) ORDER BY l.NumRegisto")
                            .arg(consulta(d, f));
    Itens itens;
    const Status s = Execucao::percorre(cn, SqlStatement{sql, valores}, {}, [&itens](const ::Linha &l) -> Status {
        // Null is tested before the text is read, so a part missing from TabPecas gives no part
        // rather than an empty code.
        ItemReparacao it{l.texto(QStringLiteral("Intervencao")), l.nulo(QStringLiteral("Codigo")) ? std::nullopt : std::optional<QString>(l.texto(QStringLiteral("Codigo"))),
                         l.texto(QStringLiteral("PecaDesc")), l.texto(QStringLiteral("Tipo")), std::nullopt};
        // A Null total stays none, but a value that Money cannot read is an error, so that it
        // never prints as a blank amount.
        if (!l.nulo(QStringLiteral("Total"))) {
            it.total = Money::fromSql(l.valor(QStringLiteral("Total")));
            if (!it.total) return Execucao::falha(QStringLiteral("Valor inválido em Total: %1").arg(l.texto(QStringLiteral("Total"))));
        }
        // The first line of a repair creates its list and later ones are appended, which keeps the
        // NumRegisto order of the query.
        itens[{l.texto(QStringLiteral("Viatura")), l.texto(QStringLiteral("Chave"))}] << it;
        return {};
    });
    if (!s) return s.error();
    return itens;
}

// Hands Relatorio::corre three steps: read the data, draw it, and tell whether there is any. The
// positions in k serve the drawing step, which finds a repair's lines from its printed row.
Relatorio::Fim imprimeReparacoes(QObject &janela, const Descricao &d, const FiltrosHistorico &f, const Chave &k)
{
    // The tick box is the only entry of r.proprios, hence index 0; value() gives an empty text if
    // the list is empty, which counts as unticked.
    const bool discrimina = f.proprios.value(0) == u"S"; // chkImpTiposIntervencoes
    return Relatorio::corre<Reparacoes>(
        {.titulo = d.titulo, .janela = janela, .orientacao = d.pagina.orientacao, .saltoAntesDoFim = d.pagina.saltoAntesDoFim},
        [&](DbConnection &cn) -> Result<Reparacoes> {
            Result<Lidas> lidas = le(cn, d, f);
            if (!lidas) return lidas.error();
            Reparacoes r{std::move(lidas).value(), {}};
            // The second query runs only when the box is ticked and there are repairs to put lines
            // under.
            if (discrimina && !r.lidas.empty()) {
                Result<Itens> itens = leItens(cn, d, f);
                if (!itens) return itens.error();
                r.itens = std::move(*itens);
            }
            return r;
        },
        [&](cPrinter &prt, const Reparacoes &r) {
            // The same margin above the page's foot that the description sets for rows: with a
            // JumpLine of 200 and quebraAntes 15, a line break falls at 185.
            const double salto = prt.JumpLine() - d.pagina.quebraAntes;
            // y comes by reference, so whatever is added here decides where the next row starts.
            return desenha(prt, d, f, r.lidas, [&](cPrinter &p, const Linha &l, int &y, const std::function<void()> &novaPagina) {
                // The key is built from the row's texts in the order used by leItens, vehicle then
                // Chave. Without a match, as for each repair when the box is unticked, nothing is
                // drawn and y stays as it was.
                const auto it = r.itens.constFind({l[k.viatura].toString(), l[k.chave].toString()});
                if (it == r.itens.cend() || it->isEmpty()) return;
                // With y at 50 and three lines on one page, the rule is drawn at 46, the lines at
                // 49, 52 and 55, and y leaves at 60: 58 after the last line plus the closing 2.
                p.PLine(y - 4, 10, y - 4, d.pagina.direita, 1); // under the repair's row
                y -= 1;
                for (const ItemReparacao &i : *it) {
                    // Set for each line, because a page begun between two lines may leave another
                    // font selected.
                    p.PFont(QStringLiteral("Times New Roman"), 7);
                    p.L(i.intervencao, y, 55, 55);
                    if (i.peca) {
                        // The code stops where the part's description starts.
                        p.L(*i.peca, y, 110, 20);
                        p.L(i.pecaDesc, y, 130, 55);
                        // 230 and 210 are the right edges of the labour and material columns in
                        // reparacoes(); moving those columns means changing these numbers.
                        p.r(Formatos::montante(i.total), y, i.tipo == u"S" ? 230 : 210);
                    }
                    y += 3;
                    if (y >= salto) novaPagina();
                }
                y += 2;
            });
        },
        [](const Reparacoes &r) { return r.empty(); });
}

} // namespace

const Descricao &reparacoes()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasReparacoes.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovReparacoes");
        r.titulo = QStringLiteral("Histórico de Reparações / Manutenções");
        r.consulta.tabela = QStringLiteral("TabViaturasReparacoes");
        r.consulta.colunaData = QStringLiteral("Data");
        // Viatura, Chave and Unidade have no column: the first two tie a repair to its lines and
        // the last feeds the counter's caption. In Total, a Null material with a labour of 40
        // gives 40, not Null.
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("Hora"), t + QStringLiteral("Hora")},
                             {QStringLiteral("Descricao"), t + QStringLiteral("Descricao")},
                             {QStringLiteral("Fornecedor"), QStringLiteral("COALESCE(Fornecedores.Descricao, '')")},
                             {QStringLiteral("NumObra"), t + QStringLiteral("NumObra")},
                             {QStringLiteral("DespesasMaterial"), t + QStringLiteral("DespesasMaterial"), true},
                             {QStringLiteral("DespesasServicos"), t + QStringLiteral("DespesasServicos"), true},
                             // Empty only when both are: a known amount is not lost to an empty one.
                             {QStringLiteral("Total"),
                              QStringLiteral("CASE WHEN TabViaturasReparacoes.DespesasMaterial IS NULL AND TabViaturasReparacoes.DespesasServicos IS NULL "
                                             "THEN NULL ELSE COALESCE(TabViaturasReparacoes.DespesasMaterial, 0) + "
                                             "COALESCE(TabViaturasReparacoes.DespesasServicos, 0) END"),
                              true},
                             {QStringLiteral("NumKilometros"), t + QStringLiteral("NumKilometros"), true},
                             {QStringLiteral("Viatura"), t + QStringLiteral("Viatura")},
                             {QStringLiteral("Chave"), t + QStringLiteral("Chave")},
                             {QStringLiteral("Unidade"), QStringLiteral("COALESCE(TabViaturas.UnidadeContagem, '')")}};
        r.consulta.juncoes = juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedores"), t + QStringLiteral("Fornecedor"));
        const QList<Coluna> comuns{{QStringLiteral("Descricao"), 55, 55},
                                   {QStringLiteral("Fornecedor"), 110, 55},
                                   {QStringLiteral("NumObra"), 170},
                                   {QStringLiteral("DespesasMaterial"), 210, 0, Tipo::Montante},
                                   {QStringLiteral("DespesasServicos"), 230, 0, Tipo::Montante},
                                   {QStringLiteral("Total"), 250, 0, Tipo::Montante},
                                   {.campo = QStringLiteral("NumKilometros"), .x = 270, .tipo = Tipo::Numero, .direita = true}};
        const QList<Legenda> legendas{{QStringLiteral("Descrição"), 55},
                                      {QStringLiteral("Fornecedor"), 110},
                                      {QStringLiteral("Nº Obra"), 170},
                                      {QStringLiteral("Material"), 210, true},
                                      {QStringLiteral("M. de Obra"), 230, true},
                                      {QStringLiteral("Total"), 250, true},
                                      {QStringLiteral("Reg. de "), 270, true, QStringLiteral("Unidade")}};
        r.ordens = ordensPorDataHora(r.consulta.tabela, legendas, comuns);
        r.pagina.banda.tamanho = 10;
        r.pagina.totais.somas = {QStringLiteral("DespesasMaterial"), QStringLiteral("DespesasServicos"), QStringLiteral("Total")};
        // Also the right end of the rule that imprimeReparacoes draws above a repair's lines.
        r.pagina.direita = 270;
        r.pagina.orientacao = 1;
        r.pagina.bloco.largura = 180;
        r.pagina.saltoAntesDoFim = 0; // JumpLine is the page's foot; a row and each line break 15 above it
        r.pagina.quebraAntes = 15;
        r.pagina.totais.legendaEsquerda = true;
        // X, the value named in todas, stands for both kinds; 1 and 0 are the values looked for in
        // Interna. Its top, 3240, falls in the gap the list of tops below leaves between 2760 and
        // 3720.
        r.extras = {{.nome = QStringLiteral("eselTipoRepara"), .legenda = QStringLiteral("Tipo (Int./Ext.)"),
                     .lista = QStringLiteral("X:Ambas;1:Apenas Internas;0:Apenas Externas;"), .linhaBloco = QString(),
                     .coluna = QStringLiteral("Interna"), .todas = QStringLiteral("X"), .topo = 3240, .depoisDe = 5}};
        // The window: the selector after the fuel row, the four organisational rows under it.
        r.ecra.topos = {960, 1320, 1680, 2040, 2400, 2760, 3720, 4080, 4440, 4800};
        // From the last row at 4800 the dates, the tick box and the buttons follow in steps of
        // 480: 5280, 5760, 6240. Moving one calls for moving those after it.
        r.ecra.topoDatas = 5280;
        r.proprios = {{.tipo = Proprio::Tipo::Marca, .nome = QStringLiteral("chkImpTiposIntervencoes"),
                       .legenda = QStringLiteral("Discriminar os Tipos de Intervenções"), .x = 1320, .y = 5760, .largura = 4500,
                       .altura = 255, .depoisDe = Proprio::DepoisDasDatas}};
        r.ecra.topoBotoes = 6240;
        // campo() looks the names up in r, so campos must be filled first. The positions are
        // captured by value because r is local to this initialiser, while the description itself
        // arrives as an argument.
        r.impressao = [k = Chave{campo(r, QStringLiteral("Viatura")), campo(r, QStringLiteral("Chave"))}](
                          QObject &janela, const Descricao &esta, const FiltrosHistorico &f) { return imprimeReparacoes(janela, esta, f, k); };
        return r;
    }();
    return d;
}

} // namespace Historicos
