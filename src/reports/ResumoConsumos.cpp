/*
 * Turns fuel fills into a printed summary by vehicle and month: one static description drives the
 * query, `le` joins each month's row to its two readings, `calcula` works out the figures and
 * `desenha` only lays them out. `calcula` and `desenha` each walk the rows in the order `le` gave
 * them and break on the trimmed make, so the n-th group closed by one is the n-th printed by the
 * other. All three must therefore get the same filters, and a change to the break in one has to be
 * made in the other.
 */
#include "reports/ResumoConsumos.h"
#include "reports/Totais.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Meses.h"
#include "core/Regional.h"
#include "core/Textos.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Revisoes.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace ResumoConsumos {

namespace {

using namespace Historico;

const QString TNR = QStringLiteral("Times New Roman");
// The fields the summary reads, found when the description is made.
struct Campos {
    // Positions in a row of the history query, in the order in which `feita` fills them: the
    // members are initialised by place, so a new one goes in at the same point in both.
    Posicao codigo, anoMes, matricula, descricaoViatura, marca, unidadeAnalise, quantidade, unidade, descricaoMarca;
};
// Kept as a pair because the positions hold only for the field list of this very description.
struct Feita {
    Descricao d;
    Campos k;
};

// The number a text begins with (blanks skipped), 0 when it begins with none.
qint64 inicial(const QString &s) { return qint64(MainMod::NumeroSimples(s).toDouble()); }

// The filters go to each step as they came, since `le`, `calcula` and `desenha` each apply
// `naOrdem` themselves. The figures are made inside the reader, so that a total out of range ends
// the run before a destination is asked for.
Relatorio::Fim imprimeResumo(QObject &janela, const Descricao &d, const FiltrosHistorico &f)
{
    return Relatorio::corre<Resumo>(
        {.titulo = d.titulo, .janela = janela, .orientacao = d.pagina.orientacao},
        [&](DbConnection &cn) -> Result<Resumo> {
            Result<QList<Linha>> linhas = le(cn, f);
            if (!linhas) return linhas.error();
            return calcula(f, std::move(linhas).value());
        },
        [&](cPrinter &prt, const Resumo &r) { return desenha(prt, f, r); });
}

// A stored text on one line, as the frame prints it.
QString texto(const QString &s) { return celula(Coluna{}, s).texto; }

// Only "S" turns the break on; an absent or empty field leaves it off.
bool quebraMarca(const FiltrosHistorico &f) { return f.proprios.value(QuebraMarca) == u"S"; }

// Sets the index into `ordens` from the check box, over whatever order the caller had chosen. It
// works on a copy, so the caller's filters keep their own.
FiltrosHistorico naOrdem(FiltrosHistorico f)
{
    f.ordem = quebraMarca(f) ? 1 : 0;
    return f;
}

// Built on the first call and shared from then on; the references handed out stay valid until the
// program ends.
const Feita &feita()
{
    static const Feita unica = [] {
        const QString t = QStringLiteral("TabViaturasAbastecimentos.");
        // Cuts "2024-03-15" to "2024-03", the form that `mesAnterior`, `nomeDoMes` and the reading
        // limits count on.
        const QString mes = QStringLiteral("left(TabViaturasAbastecimentos.Data, 7)");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovAbastecimentosResumo");
        r.titulo = QStringLiteral("Histórico de Abastecimentos - Resumo de Consumos");
        r.consulta.tabela = QStringLiteral("TabViaturasAbastecimentos");
        r.consulta.colunaData = QStringLiteral("Data");
        // These names are looked up again below to fill `Campos`; a renamed field has to change in
        // both places.
        r.consulta.campos = {{QStringLiteral("ViaturaCodigo"), t + QStringLiteral("Viatura")},
                             {QStringLiteral("AnoMes"), mes},
                             {QStringLiteral("ViaturaMatricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("ViaturaDescricao"), QStringLiteral("TabViaturas.Descricao")},
                             {QStringLiteral("ViaturaMarca"), QStringLiteral("TabViaturas.Marca")},
                             {QStringLiteral("ViaturaUnidadeParaAnalise"), QStringLiteral("TabViaturas.UnidadeParaAnalise")},
                             // As its exact text: a sum the amount cannot hold is told by its heading.
                             {QStringLiteral("MQuantidade"), QStringLiteral("sum(TabViaturasAbastecimentos.Quantidade)::text")},
                             // The counting unit and the make's description of the same rows, in the run's snapshot;
                    // the make's first row once per result row, not per fill.
                    {QStringLiteral("Unidade"), QStringLiteral("COALESCE(TabViaturas.UnidadeContagem, '')")},
                    {QStringLiteral("MarcaDescricao"), QStringLiteral("COALESCE((SELECT m.Descricao FROM TabMarcas m WHERE m.Codigo = "
                                                                      "TabViaturas.Marca ORDER BY m.NumRegisto LIMIT 1), '')")}};
        // Every plain column selected above must be listed here, or the database refuses the
        // grouped query. The make's description needs no entry, as its subquery depends only on
        // the make.
        r.consulta.grupo = {t + QStringLiteral("Viatura"), mes, QStringLiteral("TabViaturas.Matricula"), QStringLiteral("TabViaturas.Descricao"),
                            QStringLiteral("TabViaturas.Marca"), QStringLiteral("TabViaturas.UnidadeParaAnalise"),
                            QStringLiteral("TabViaturas.UnidadeContagem")};
        // In a workbook the captions head the codes at 14 and the distances ending at 145.
        using Impressao::ColunaPagina;
        const QList<Legenda> legendas{{.texto = QStringLiteral("Viatura"), .x = 10, .coluna = ColunaPagina{14, ColunaPagina::Inicio}},
                                      {QStringLiteral("Descrição"), 30},
                                      {QStringLiteral("Matrícula"), 100},
                                      {.texto = QStringLiteral("Unidades"), .x = 150, .direita = true, .coluna = ColunaPagina{145, ColunaPagina::Fim}},
                                      {QStringLiteral("Abastecim."), 170, true}, {QStringLiteral("Média"), 190, true}};
        // Months in order; with the make break by the make without blanks (a blank or missing
        // make first, as one group), then the month. The vehicles of a month by code and
        // plate, so that a run prints the same twice.
        const QStringList porViatura{t + QStringLiteral("Viatura"), QStringLiteral("TabViaturas.Matricula")};
        // Index 0 is the order by month, index 1 the one by make, as `naOrdem` picks them. With
        // the break, the rows of a make have to be adjacent: each change of make closes a group,
        // so a scattered make would print several totals.
        r.ordens = {{QString(), QString(), QStringList{mes} + porViatura, false, legendas, {}},
                    {QString(), QString(),
                     QStringList{QStringLiteral("COALESCE(btrim(TabViaturas.Marca), '')"), mes} + porViatura,
                     false, legendas, {}}};
        r.pagina.banda.tamanho = 10;
        r.pagina.banda.regraAcima = false;
        r.consulta.colunasFiltro = {{Filtro::Combustivel, t + QStringLiteral("Combustivel")}};
        r.ecra.dicas = {{Filtro::Combustivel, QStringLiteral("De acordo com os respectivos movimentos de Abastecimentos")}};
        r.ecra.xDataFinal = 5760;
        const QString ano = QStringLiteral("left(TabViaturas.DataMatricula, 4)");
        // The places in this list are the values of `CampoProprio` (0 the make break, 1 and 2 the
        // years), by which the filters are read and the two years name each other as partners.
        r.proprios = {{.tipo = Proprio::Tipo::Marca, .nome = QStringLiteral("chkQuebraMarca"), .legenda = QStringLiteral("QUEBRA POR MARCA"),
                       .x = 120, .y = 120, .largura = 8175, .altura = 375},
                      {.nome = QStringLiteral("txtAnoMatriculaINICIAL"), .legenda = QStringLiteral("Ano de Matrícula ->"), .x = 2880,
                       .y = 960, .largura = 975, .altura = 285, .xLegenda = 1320, .larguraLegenda = 1455, .maximo = 4, .depoisDe = 0,
                       .positivo = true, .parceiro = AnoFinal, .coluna = ano, .operador = QStringLiteral(">=")},
                      {.nome = QStringLiteral("txtAnoMatriculaFINAL"), .legenda = QStringLiteral("Até"), .x = 4200, .y = 960,
                       .largura = 975, .altura = 285, .xLegenda = 3840, .larguraLegenda = 375, .maximo = 4, .depoisDe = 0,
                       .positivo = true, .parceiro = AnoInicial, .coluna = ano, .operador = QStringLiteral("<=")}};
        r.ecra.topos = {600, 1440, 1800, 2160, 2520, 2880, 3360, 3720, 4080, 4440};
        r.ecra.topoDatas = 4920;
        r.ecra.larguraJanela = 8460;
        // The years' line depends on the first year alone: with only the last year filled in, it
        // is left out. The note on "(*)" is there on every run, whether or not a row is marked.
        r.pagina.bloco.direita = [](const FiltrosHistorico &f) {
            QList<TextoBloco> textos;
            if (!f.proprios.value(AnoInicial).trimmed().isEmpty())
                textos.append({0, QStringLiteral("           Ano de Matrícula : ") + f.proprios.value(AnoInicial) + QStringLiteral(" até ") +
                                 f.proprios.value(AnoFinal)});
            textos.append({7, QStringLiteral("(*)  Registo não Considerado para Cálculos")});
            return textos;
        };
        r.impressao = imprimeResumo;
        // The look-up has to wait until the fields are in place and come before `r` is moved into
        // the result.
        const auto c = [&r](const char *nome) { return campo(r, QString::fromLatin1(nome)); };
        const Campos k{c("ViaturaCodigo"), c("AnoMes"), c("ViaturaMatricula"), c("ViaturaDescricao"), c("ViaturaMarca"),
                       c("ViaturaUnidadeParaAnalise"), c("MQuantidade"), c("Unidade"), c("MarcaDescricao")};
        return Feita{std::move(r), k};
    }();
    return unica;
}
} // namespace

const Descricao &descricao() { return feita().d; }

namespace {
// "Março de 2024" for "2024-03", as the month's heading prints it.
QString nomeDoMes(const QString &anoMes) { return Meses::nome(int(inicial(anoMes.mid(5, 2))), true) + QStringLiteral(" de ") + anoMes.left(4); }
} // namespace

// Works on the text alone. January is the one month that changes the year; the others lose one and
// are padded back to two digits ("2024-10" gives 9, then "09"), as the result becomes part of a
// key.
QString mesAnterior(const QString &anoMes)
{
    const QString ano = anoMes.left(4), mes = anoMes.mid(5, 2);
    if (mes == u"01") return QString::number(inicial(ano) - 1) + QStringLiteral("-12");
    return ano + u'-' + Textos::zerar(QString::number(inicial(mes) - 1), 2);
}

// Goes over the rows twice: first to convert them and collect the limits they need, then, once the
// readings are in, to give each its base and end.
Result<QList<Linha>> le(DbConnection &cn, const FiltrosHistorico &filtros)
{
    const Descricao &d = feita().d;
    const Campos &k = feita().k;
    const Result<Historico::Lidas> meses = Historico::le(cn, d, naOrdem(filtros));
    if (!meses) return meses.error();
    const QList<Historico::Linha> *r = &meses->linhas;
    QList<Linha> linhas;
    linhas.reserve(r->size());
    // The bounds each vehicle needs, once each: a month's end is the next month's base.
    QJsonArray pares;
    // Keeps a limit from being asked for twice: a vehicle with fills in February and March needs
    // three readings, not four.
    QSet<QString> vistos;
    // The separator keeps code and limit apart, so that "1" with "23" and "12" with "3" differ.
    // The same key finds the readings later by exact text, so the query has to return both parts
    // as they were sent.
    const auto chave = [](const QString &v, const QString &l) { return v + QChar(0x1f) + l; };
    const auto pede = [&](const QString &v, const QString &l) {
        if (!vistos.contains(chave(v, l))) {
            vistos.insert(chave(v, l));
            pares.append(QJsonObject{{QStringLiteral("v"), v}, {QStringLiteral("l"), l}});
        }
    };
    for (const Historico::Linha &h : *r) {
        // Filled by place, in the order of the fields of `Linha`. The litres come next; the two
        // readings stay at zero until the second pass.
        Linha l{h[k.codigo].toString(), h[k.anoMes].toString(), h[k.matricula].toString(), h[k.descricaoViatura].toString(),
                h[k.marca].toString(), h[k.descricaoMarca].toString(), h[k.unidade].toString(), h[k.unidadeAnalise],
                std::nullopt, Money(), Money()};
        // A null sum leaves the litres empty, which is no error: they count and print as zero.
        if (const QVariant &q = h[k.quantidade]; q.isValid() && !q.isNull()) {
            l.litros = Money::parse(q.toString());
            if (!l.litros)
                return ErrorBox::foraDoIntervalo(q.toString(), Relatorio::nomeDoTotal(Relatorio::Grupo{{}, QStringLiteral(" de %1 da viatura %2").arg(nomeDoMes(l.anoMes), l.matricula)},
                                                                                  QStringLiteral("Abastecim.")));
        }
        // The unit is replaced by its whole number here, so that `calcula` can convert it again
        // without a check. A missing one stays invalid and gets its default there.
        if (l.unidadeAnalise.isValid()) {
            bool ok = false;
            l.unidadeAnalise = l.unidadeAnalise.toInt(&ok);
            if (!ok) return Execucao::falha(QStringLiteral("Unidade de análise ilegível na viatura %1").arg(l.viatura));
        }
        // "-31" serves for every month because the limit is text, not a date: "2024-02-31" sorts
        // after "2024-02-29" and before "2024-03-01". For "2024-03" the base is asked for at
        // "2024-02-31" and the end at "2024-03-31".
        pede(l.viatura, mesAnterior(l.anoMes) + QStringLiteral("-31"));
        pede(l.viatura, l.anoMes + QStringLiteral("-31"));
        linhas << l;
    }
    // With no rows there is no limit to ask for, and the empty list is what tells the run that
    // there is nothing to print.
    if (linhas.isEmpty()) return linhas;
    // Every reading in one query that reads each of these vehicles' fills once, compared as
    // Auto.Ultimo_Registo_KM_cur compares them (fills only).
    QHash<QString, Money> leituras;
    leituras.reserve(pares.size());
    // All the pairs travel as one JSON parameter, so the statement has a single placeholder
    // however many vehicles there are.
    const Status lidas = Execucao::percorre(
        cn,
        SqlStatement{Revisoes::leiturasAbastecimentoNosLimites(QStringLiteral("json_to_recordset(CAST(? AS json)) AS p(v citext, l text)")),
                     {QString::fromUtf8(QJsonDocument(pares).toJson(QJsonDocument::Compact))}},
        {}, [&](const ::Linha &lida) -> Status {
            const QString v = lida.texto(QStringLiteral("v")), limite = lida.texto(QStringLiteral("l")), leitura = lida.texto(QStringLiteral("leitura"));
            const std::optional<Money> m = Money::parse(leitura);
            if (!m) return Execucao::falha(QStringLiteral("Leitura ilegível na viatura %1 até %2: %3").arg(v, limite, leitura));
            leituras.insert(chave(v, limite), *m);
            return {};
        });
    if (!lidas) return lidas.error();
    for (Linha &l : linhas) {
        const auto b = leituras.constFind(chave(l.viatura, mesAnterior(l.anoMes) + QStringLiteral("-31")));
        const auto f = leituras.constFind(chave(l.viatura, l.anoMes + QStringLiteral("-31")));
        // A pair the query left out is an error rather than a zero. A vehicle with no earlier fill
        // must therefore come back with a reading, such as 0, for `calcula` to mark its row.
        if (b == leituras.cend() || f == leituras.cend())
            return Execucao::falha(QStringLiteral("Leitura em falta na viatura %1 em %2").arg(l.viatura, l.anoMes));
        l.base = *b;
        l.fim = *f;
    }
    return linhas;
}

// One pass in the order of the rows, writing each figure into its own row. A group is closed when
// the make changes and once more after the last row; the first figure out of range ends the pass.
Result<Resumo> calcula(const FiltrosHistorico &filtros, QList<Linha> linhas)
{
    const bool quebra = quebraMarca(naOrdem(filtros));
    Resumo r{std::move(linhas), {}, 0};
    // The totals under the captions the page heads them with, by make group (the make break) or
    // the report's: the litres of every row print; the average takes the rows counted (with a
    // base reading) only, and only when they share one unit of analysis.
    Relatorio::Totais totais;
    const QString unidades = QStringLiteral("Unidades"), abastecim = QStringLiteral("Abastecim."), media = QStringLiteral("Média");
    // The unit shared by the counted rows of the group under way. Once two differ, `mista` stays
    // set until `fecha` starts the next group afresh.
    struct Contados {
        std::optional<int> unidade;
        bool mista = false;
    } t;
    std::optional<QString> marca; // the make group under way
    // Reads `marca` at the moment of the call, so a group has to be closed before `marca` takes
    // the next make.
    const auto grupo = [&] {
        return quebra ? Relatorio::Grupo{marca.value_or(QString()), QStringLiteral(" da marca ") + marca.value_or(QString())} : Relatorio::Grupo::geral();
    };
    // The litres of the counted rows, apart from the group's but named as it is.
    const auto contados = [](Relatorio::Grupo g) {
        // Only the key changes: the sum is kept apart in the same `totais`, while an error still
        // carries the group's usual name.
        g.chave.prepend(QStringLiteral("contados:"));
        return g;
    };
    const auto fecha = [&]() -> Status {
        const Relatorio::Grupo g = grupo();
        const Money distancia = totais.ouZero(g, unidades);
        TotaisGrupo s{distancia, totais.ouZero(g, abastecim), std::nullopt};
        // Unit times counted litres over distance: 96 litres over 1200 at unit 100 give 100 x 96 /
        // 1200 = 8. Without a positive distance or a single unit the average stays empty and its
        // place on the page blank.
        if (distancia > Money() && t.unidade && !t.mista) {
            const Result<Money> m = ErrorBox::cabe(Money::quociente(Money::produto(Money::fromInt(*t.unidade), totais.ouZero(contados(g), abastecim)), distancia),
                                                   Relatorio::nomeDoTotal(g, media));
            if (!m) return m.error();
            s.media = *m;
        }
        r.grupos << s;
        t = {};
        return {};
    };
    QSet<QString> viaturas;
    for (Linha &l : r.linhas) {
        const QString chaveMarca = l.marca.trimmed();
        // An unset `marca` means that no group is open yet, which differs from an open group of
        // blank makes; the first row thus closes nothing.
        if (quebra && (!marca || *marca != chaveMarca)) {
            if (marca)
                if (Status s = fecha(); !s) return s.error();
            marca = chaveMarca;
        }
        // A missing or zero unit counts as 100, so such a row does not make a group mixed beside
        // rows that state 100.
        const int unidade = l.unidadeAnalise.isValid() && l.unidadeAnalise.toInt() != 0 ? l.unidadeAnalise.toInt() : 100;
        const Money litros = l.litros.value_or(Money());
        Figura &x = l.figura;
        // A base of zero or less marks the row: it gets no distance and no average, but its litres
        // still enter the printed total.
        x = Figura{.marcada = l.base <= Money()};
        const QString daLinha = QStringLiteral(" de %1 da viatura %2").arg(nomeDoMes(l.anoMes), l.matricula);
        if (!x.marcada) {
            const Result<Money> distancia = ErrorBox::cabe(Money::diferenca(l.fim, l.base), Relatorio::nomeDoValor(unidades, daLinha));
            if (!distancia) return distancia.error();
            x.distancia = *distancia;
            // Keeps the division from a zero distance; the average then stays zero. With readings
            // 10000 and 10500, 40 litres and unit 100, the distance is 500 and the average 100 x
            // 40 / 500 = 8.
            if (x.distancia > Money()) {
                const Result<Money> m = ErrorBox::cabe(Money::quociente(Money::produto(Money::fromInt(unidade), litros), x.distancia),
                                                       Relatorio::nomeDoValor(media, daLinha));
                if (!m) return m.error();
                x.media = *m;
            }
        }
        const Relatorio::Grupo g = grupo();
        totais.soma(g, unidades, x.distancia);
        totais.soma(g, abastecim, litros);
        // The sums report nothing themselves; a total that went out of range is found by asking
        // `estado` after them.
        if (Status s = totais.estado(); !s) return s.error();
        if (!x.marcada) {
            // The counted litres, named as the litres' total they are part of.
            totais.soma(contados(g), abastecim, litros);
            if (Status s = totais.estado(); !s) return s.error();
            // The comparison must come before the assignment, which overwrites the unit of the
            // earlier rows.
            if (t.unidade && *t.unidade != unidade) t.mista = true;
            t.unidade = unidade;
        }
        // A set, so that a vehicle with fills in several months counts once; vehicles with marked
        // rows count too.
        viaturas.insert(l.viatura);
    }
    // Closes the last group, or the only one without the break. `grupos` so has at least one
    // entry, which `desenha` relies on for its closing totals.
    if (Status s = fecha(); !s) return s.error();
    r.viaturas = viaturas.size();
    return r;
}

Relatorio::Desenhado desenha(cPrinter &prt, const FiltrosHistorico &filtros, const Resumo &r)
{
    const Descricao &d = descricao();
    const FiltrosHistorico f = naOrdem(filtros);
    const bool quebra = quebraMarca(f);
    std::optional<QString> marca; // the make group under way
    qsizetype grupo = 0;
    // Prints the group that `grupo` points at, and leaves it to the caller to move on to the next.
    const auto totais = [&](const QString &legenda, int y) {
        const TotaisGrupo &g = r.grupos[grupo];
        prt.PFont(TNR, 8, true);
        prt.r(legenda, y, 130);
        // 5 mm right of the distances on the page, their column in a workbook.
        prt.r(Formatos::montante(g.distancia).naColuna(145, Impressao::ColunaPagina::Fim), y, 150);
        prt.r(Formatos::montante(g.litros), y, 170);
        if (g.media) prt.r(Formatos::montante(*g.media), y, 190);
    };
    int y = cabecalho(prt, d, f);
    // Leaves `mes` as it is, so a month that runs over to the next page gets no second heading
    // there.
    const auto novaPagina = [&] {
        Impressoes::RodapeListagem(prt, 10, 190);
        prt.PNP();
        y = cabecalho(prt, d, f);
    };
    QString mes;
    for (qsizetype i = 0; i < r.linhas.size(); ++i) {
        const Linha &l = r.linhas[i];
        const Figura &x = l.figura;
        // Asked before each row, so a cancel leaves whole rows on the page and skips the totals
        // and the closing footer.
        if (!prt.Wait()) return Relatorio::Desenhado::Interrompido;
        if (y >= prt.mY() - 20) novaPagina();
        const QString chaveMarca = l.marca.trimmed();
        if (quebra && (!marca || *marca != chaveMarca)) {
            // Blank makes come first and close with their own totals, under no heading.
            if (marca) {
                // The totals belong to the make just ended, so they print before `grupo` advances.
                totais(QStringLiteral("Totais da Marca : "), y);
                ++grupo;
                y += 7;
            }
            // Asks for more room than a plain row does, so that a make's heading is not left at
            // the foot of the page without its month and first rows.
            if (y >= prt.mY() - 30) novaPagina();
            if (!chaveMarca.isEmpty()) {
                prt.PFont(TNR, 8, true);
                prt.L(texto(l.descricaoMarca + QStringLiteral(" (") + l.marca + u')'), y, 14);
                prt.PLine(y, 14, y, 190, 1);
                y += 5;
            }
            marca = chaveMarca;
            // Makes the month print again under the new make, even when it is the one the last
            // make ended with.
            mes.clear();
        }
        // `mes` starts empty, so the first row too gets its heading.
        if (l.anoMes != mes) {
            prt.PFont(TNR, 8, true);
            y += 1;
            prt.L(nomeDoMes(l.anoMes), y, 11);
            prt.PBox(y - 4, 10, 180, 4, 1);
            mes = l.anoMes;
            y += 4;
        }
        prt.PFont(TNR, 8);
        prt.L(texto(l.viatura), y, 14);
        prt.L(texto(l.descricao), y, 30, 70);
        prt.L(texto(l.matricula), y, 100);
        if (x.marcada) {
            prt.r(QStringLiteral("(*)"), y, 145);
        } else {
            // The distance ends at 145 and its unit starts there, so the two read as one figure.
            prt.r(Formatos::numero(x.distancia), y, 145);
            prt.L(l.unidade, y, 145);
        }
        prt.r(Formatos::montante(l.litros.value_or(Money())), y, 170);
        prt.r(x.marcada ? Formatos::texto(QStringLiteral("(*)")) : Formatos::montante(x.media), y, 190);
        y += 4;
    }
    y += 2;
    // `grupo` now points at the last group, which no change of make has closed; without the break
    // it is still 0, the whole report.
    totais(quebra ? QStringLiteral("Total da Marca : ") : QStringLiteral("Total Geral : "), y);
    // Shares the line of the totals and the bold type they have just set.
    prt.L(QStringLiteral("Total de Viaturas Contempladas : ") + QString::number(r.viaturas), y, 10);
    Impressoes::RodapeListagem(prt, 10, 190);
    return Relatorio::Desenhado::Inteiro;
}

} // namespace ResumoConsumos
