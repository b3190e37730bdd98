#pragma once
// A movement history report as a description and the one builder every history report shares.
// The description says what is particular in three parts: what is read (`consulta`: the movement
// table, its date column, the fields of a row, the joins), how the page looks (`pagina`: the band,
// the filter block, the totals) and how the window stands (`ecra`, twips); the orders and the
// report's own selectors, which all three read, stand beside them. The builder reads the rows with
// the window's filters and draws them: the page head with the filter block on page 1, the rows,
// the vehicle groups on the plate with their totals, the closing totals and the footer. The window
// made from the same description is reportwindows.
//
//     const Historico::Descricao &d = Historicos::acidentes();
//     Historico::imprime(*this, d, filtros);   // the one report run (reports/Relatorio.h)
#include "core/Money.h"
#include "core/Result.h"
#include "db/Condicao.h"
#include "print/TextoValor.h"
#include "reports/Formatos.h"
#include "reports/Relatorio.h"
#include "reports/Totais.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class cPrinter;
class DbConnection;
class QObject;
namespace Execucao {
struct ColunaLista;
struct Origem;
} // namespace Execucao

namespace Historico {

// The ten code filters, in screen order.
enum class Filtro { Viatura, Marca, Modelo, Categoria, Cor, Combustivel, Estabelecimento, Departamento, Seccao, CentroCusto };
inline constexpr int NumFiltros = 10;

struct FiltroCodigo {
    Filtro filtro;
    QString nome;       // the controls txt<nome>, cmd<nome>, lbl<nome>
    QString legenda;    // the row's caption
    QString coluna;     // the TabViaturas column it restricts
    QString rotulo;     // the label when the window opens
    QString padrao;     // what the lookup writes for an empty code (empty for the organisational rows)
    QString linhaBloco; // its caption in the filter block; empty: not in the block
};
// The catalogue of the ten, in screen order.
const std::array<FiltroCodigo, NumFiltros> &catalogo();

// What the window holds when "&Imprimir" is pressed; the builder reads nothing else.
struct FiltrosHistorico {
    std::array<QString, NumFiltros> codigos;   // as typed (blank after trimming: no condition)
    std::array<QString, NumFiltros> legendas;  // the description labels
    QString dataInicial, dataFinal;            // "yyyy-mm-dd"; empty: no bound
    QString mostraInicial, mostraFinal;        // the dates as their boxes show them
    int ordem = 0;                             // index into the description's orders
    QStringList extras, legendasExtras;        // each selector's key and shown caption
    QStringList proprios;                      // each own field: a check box "S" or "", a text as typed
    QStringList codigosProprios, legendasProprias; // each own code row's box as typed and its label
};

// How a cell prints and a row's cell (reports/Formatos.h): an amount with "," and "." unless
// `regionais`, right-aligned whatever `direita` says.
using Formatos::Coluna;
using Formatos::Tipo;

struct Legenda {
    QString texto;
    int x = 0;
    bool direita = false; // right-aligned at x
    QString campo{};      // the text is followed by this field of the page's first row
    // The column of the values it heads where they stand otherwise (for the spreadsheet).
    std::optional<Impressao::ColunaPagina> coluna{};
};

// An order: the option that chooses it (none without a name: the report's one order), its sort keys (ascending; the builder adds Nulls first
// and NumRegisto last), whether rows group on the plate, the band's captions and the row's cells.
struct Ordem {
    QString nome;    // optOrderViaturaData
    QString legenda; // the option's caption
    QStringList chaves;
    bool agrupa = false;
    QList<Legenda> legendas;
    QList<Coluna> colunas;
};

// The two orders of the movement reports: by plate and date, grouped; by date alone.
Ordem ordemViatura(const QStringList &chaves, const QList<Legenda> &legendas, const QList<Coluna> &colunas);
Ordem ordemData(const QStringList &chaves, const QList<Legenda> &legendas, const QList<Coluna> &colunas);

// The orders of a report by issue date (licences, contracts): plate, issue and expiry dates in
// their places, then the report's own captions and cells.
// The fields are DataEmissao and DataValidade; the rows sort on `colunaEmissao` of the table.
QList<Ordem> ordensPorEmissao(const QString &tabela, const QList<Legenda> &legendas, const QList<Coluna> &colunas,
                              const QString &colunaEmissao = QStringLiteral("DataEmissao"));
// The orders of a report by date and hour (accidents, repairs, inspections): plate 10, date 30,
// hour 46 by plate; date 10, hour 26, plate 35 by date; then the report's own.
QList<Ordem> ordensPorDataHora(const QString &tabela, const QList<Legenda> &legendas, const QList<Coluna> &colunas);

// A selector of the report's own under the dates: its entries, its line in the filter block,
// and the condition of a non-empty key (the column equal to the key read as a number).
struct Extra {
    QString nome;       // eselEntrega
    QString legenda;    // "Entrega :"
    QString lista;      // the option list ("key:caption;...")
    QString linhaBloco;     // "Entrega    : "; empty: not in the filter block
    QString coluna;         // empty: no condition (the report reads the key itself)
    QString inicial{};      // the key chosen at opening; empty: the list's first
    QString todas{};        // the key that adds no condition (besides the empty one)
    bool comoTexto = false; // the key bound as text, not read as a number
    int topo = 0;           // twips; 0: under the dates (and the selector before it)
    int depoisDe = -1;      // with `topo`: its tab place after this code row
};

// A code row of the window's own, with its lookup (by its name in the lookups: Intervencoes, Pecas,
// Condutores and TiposServicosTodos over every code, Responsaveis, TiposServicos with the vehicle
// box's text as its vehicle), its label, its condition and its filter block line. It stands after
// the catalogue's rows, or with `antes` above them (at `y`), before them in the chain and the block.
struct CodigoProprio {
    QString nome;       // txt<nome>, cmd<nome>, lbl<nome>
    QString legenda;    // the row's caption
    QString pesquisa;
    QString rotulo;     // the label when the window opens
    QString padrao;     // what the lookup writes for an empty code
    QString coluna;     // a code not blank restricts it, bound as typed
    QString linhaBloco; // empty: not in the block
    QString dica{};     // the caption's tool tip
    int y = 0;          // twips; 0: 360 under the row before
    int maximo = 0;     // the box's length; 0: free
    bool antes = false;
};

// The window of a report whose orders stand side by side, none bold, over the code rows at their
// own tops, and its buttons; twips.
struct OrdensEmLinha {
    int x = 1320, y = 240, passo = 2400, largura = 2175, altura = 195;
    int porLinha = 99, passoLinha = 360; // options a row, and the rows' step
    std::array<int, NumFiltros> topos{720, 1080, 1440, 1800, 2160, 2520, 3000, 3360, 3720, 4080};
    int xImprimir = 6000, xFechar = 7200, yBotoes = 4560, larguraBotao = 1095, alturaBotao = 735;
    int larguraJanela = 8415, alturaJanela = 5490; // the client area
};

// The description of a master's first row (by NumRegisto) with `codigo` as its code, as the
// field `alias`.Descricao; a code without a row gives Null.
QString juncaoPrimeira(const QString &mestre, const QString &alias, const QString &codigo);

// The name of a vehicle's first driver (the responsible one first, Nulls last, then by order):
// empty without a driver or a driver row. `viatura` is the SQL of the vehicle's code.
QString primeiroCondutor(const QString &viatura);

// A field of the row: its name and the SQL that gives it over the movement table and
// TabViaturas (and the description's joins).
struct Campo {
    QString nome;
    QString expressao;
    bool montante = false; // read as an amount (Money), Null kept as Null
};

// A filter's condition as the window's boxes make it: a catalogued column, its operator and the
// bound value; without a value (invalid) the column and operator are the whole condition, written
// by the program; a column that holds its own "?" is the whole condition with the value bound
// there. The read takes it as the one condition type.
struct Condicao {
    QString coluna;
    QString operador;
    QVariant valor;
    Execucao::Condicao condicao() const;
};

class Linha;
struct Descricao;
// A report's own drawing over the frame's rows and page head: cancelled at Wait(), or a value it
// could not make (the run shows the error).
using Desenho = std::function<Result<Relatorio::Desenhado>(cPrinter &, const Descricao &, const FiltrosHistorico &, const QList<Linha> &)>;

// A field of the window's own beside the frame's (a check box, a text box), in twips.
struct Proprio {
    enum class Tipo { Marca, Texto };
    Tipo tipo = Tipo::Texto;
    QString nome;      // chkQuebraMarca, txtAnoMatriculaINICIAL
    QString legenda{}; // the check box's caption; a text box's caption label (empty: none)
    int x = 0, y = 0, largura = 0, altura = 0;
    int xLegenda = 0, larguraLegenda = 0;
    int maximo = 0;        // a text box's length; 0: free
    int depoisDe = -1;     // its tab place: after this code row (-1: before every row; DepoisDasDatas)
    static constexpr int DepoisDasDatas = NumFiltros; // after the dates and the selectors, before the buttons
    bool positivo = false; // leaving the box clears it unless the number it begins with is above 0
    int parceiro = -1;     // at print a blank box takes the text of this own field
    bool centrado = false; // a text box's text centred
    // A text that is not blank after trimming restricts this expression, bound as typed.
    QString coluna{}, operador{};
};

// What is read, by a history and by a vehicle sheet's section alike: the fields of a row over a
// table and the joins they need, fixed conditions with their bound values, the grouping and the
// order. A history adds its filters and its window's order (Consulta), a section the vehicle's
// code and the period; `percorre` reads it.
struct Leitura {
    QString tabela;
    QString alias{};      // the name the table goes by in the fields, joins and keys; empty: its own
    QString colunaData{}; // the period's column of the table; empty: no dates, in the query, the block or the window
    QList<Campo> campos{};
    QString juncoes{};    // further joins (a master's description: a lateral join on its first row)
    QString colunaViatura = QStringLiteral("Viatura"); // the table's column that holds the vehicle's code
    bool inicioNoDesenho = false; // the start date is no condition: the drawing decides what prints
    QList<Execucao::Condicao> condicoes{}; // after the reader's own
    // Rows that are sums: GROUP BY these (the order then has no NumRegisto of its own).
    QStringList grupo{};
    QStringList ordem{}; // the sort keys, each ascending with Nulls first, before the table's NumRegisto
    int limite = 0;      // at most this many rows; 0: every row

    // The table's column `nome` as the fields and joins name it.
    QString coluna(const QString &nome) const;
};

// The date bounds ("yyyy-mm-dd") that are not empty on `coluna`, as the filters' conditions.
QList<Condicao> periodo(const QString &coluna, const QString &inicio, const QString &fim);
// The same on the read's date column, the start only where the drawing does not decide it.
QList<Condicao> periodo(const Leitura &l, const QString &inicio, const QString &fim);
// The fields as the read's columns, by their names.
QList<Execucao::ColunaLista> colunas(const Leitura &l);
// Where the rows come from: the table and its joins, `onde` and the read's own conditions, the
// grouping and the order.
Execucao::Origem origem(const Leitura &l, QList<Execucao::Condicao> onde);
// The rows of the read where `onde` holds, straight from libpq as the server sends them, each
// handed as its fields' values in order (Null an invalid QVariant; amounts Money).
Status percorre(DbConnection &cn, const Leitura &l, const QList<Execucao::Condicao> &onde,
                const std::function<Status(QVariantList &&)> &cada);

// What a history reads: the movement table joined to TabViaturas on its Viatura (or TabViaturas
// alone), with the window's filters as conditions and the chosen order's keys.
struct Consulta : Leitura {
    // A filter that restricts another column than the catalogue's (the fill's own fuel).
    QList<std::pair<Filtro, QString>> colunasFiltro{};
    // A register report (the vehicle listing): TabViaturas itself is the table, no movement joined.
    bool soViaturas = false;
    // The report's own conditions after the frame's (a fixed one has no value: no `?`).
    std::function<QList<Condicao>(const FiltrosHistorico &)> condicoesProprias{};
    // A report over work rows it rebuilds first (the general history): run on the run's
    // connection in its READ WRITE transaction before the read; a failure ends the run with its
    // box. The code filters act in it alone; the read keeps to the rows whose `colunaUtilizador`
    // is the login.
    std::function<Status(DbConnection &, const FiltrosHistorico &)> preparacao{};
    QString colunaUtilizador{};
};

// The column band: its captions' bold size and whether a rule stands over them.
struct Banda {
    int tamanho = 10;
    bool regraAcima = true;
};

// A text right-aligned on a line of the filter block (0 the first), ending at `x` (0: at R).
struct TextoBloco {
    int linha = 0;
    QString texto;
    int x = 0;
};

// The filter block under the title: a box of 3 mm a line and `margem`.
struct Bloco {
    int margem = 1;
    int largura = 0; // the box's width; 0: from 10 to R
    int colunas = 1; // its lines in this many columns (the second at 130)
    // The report's texts right-aligned on lines of the block.
    std::function<QList<TextoBloco>(const FiltrosHistorico &)> direita{};
};

// The totals: the amount fields summed per vehicle and overall (up to ten), under their columns.
struct Totais {
    QStringList somas;
    int xLegenda = 170;           // "Total da Viatura" and "Total Geral" end 1 mm left of it
    bool legendaEsquerda = false; // ... or start at it
    QString legendaGeral = QStringLiteral("Total Geral");
    std::optional<int> decimais{}; // every total an amount with these decimals; none: its column's
    bool regraNoFecho = false; // the last vehicle's total as a group break's: rule, 1 mm, 5 mm
    bool soComVarias = false;  // a vehicle's total only past one row (one row: the rule and 1 mm)
};

// How the page looks: the right limit R of rules, band and footer, the page breaks, the title and
// rows' fonts, the band, the block and the totals.
struct Pagina {
    int direita = 190;
    int orientacao = 0;
    int quebraAntes = 0;        // a row breaks the page at JumpLine less this
    int saltoAntesDoFim = 15;   // the run's page-break line, this many mm above the page's foot
    bool tituloSimples = false; // the title in TNR 12 regular, not bold underlined
    int tamanhoLinhas = 8;      // the rows' regular size
    Banda banda{};
    Bloco bloco{};
    Totais totais{};
    Desenho desenho{}; // none: the frame's `desenha`
};

// The window's own layout, in twips; read by the report windows alone.
struct Ecra {
    std::optional<OrdensEmLinha> emLinha; // the orders side by side
    QList<int> topos{};       // the code rows' tops; empty: the frame's
    int topoDatas = 4800;
    int xDataFinal = 5640;    // the "Data Final" caption's left
    int larguraJanela = 8430; // the client width
    int topoBotoes = 0;       // 0: 480 under the dates and the selectors
    int alturaJanela = 0;     // the client height; 0: 780 under the buttons
    // One caption for both dates ("Dt Inicial / Final"), the end date's box beside the start's,
    // and a note right of them; empty: the frame's two captions.
    QString legendaDatas{}, notaDatas{};
    // The print refuses a date box that is empty or holds no date ("Data Invalida").
    bool datasObrigatorias = false;
    bool extrasAntesDasDatas = false; // the selectors 480 twips apart above the dates, before them in the chain
    int opcaoSemEsc = 0;              // the order option on which Esc is dropped
    // The tool tip of a filter's row caption, and the caption of an emptied code where it is not
    // the catalogue's.
    QList<std::pair<Filtro, QString>> dicas{}, padroes{};
};

// A report: its name and title, what it reads, how its page looks and how its window stands.
// The filters and the orders are the three's: the window shows them, the query binds them and
// the block prints them (an order without `nome` is chosen by the report, not by an option).
struct Descricao {
    QString janela, titulo;
    Consulta consulta;
    Pagina pagina;
    Ecra ecra;
    QList<Ordem> ordens;
    QList<Extra> extras;
    // The window's own fields (a check box, a text box), and its own code rows after the
    // catalogue's; the catalogue rows it shows (empty: all ten; the others stay empty, out of
    // the block).
    QList<Proprio> proprios{};
    QList<CodigoProprio> codigosProprios{};
    QList<Filtro> soFiltros{};
    // A report with rows and a drawing of its own over le and cabecalho; none: imprime.
    std::function<Relatorio::Fim(QObject &, const Descricao &, const FiltrosHistorico &)> impressao{};
    // The names its own code asked of `campo` that are none of its fields: every run refuses it.
    QStringList faltas{};
};

// A field's place in the rows of a description: every row a read gives holds every field, so a
// place `campo` found when the description was made is in each of them.
struct Posicao {
    qsizetype i = -1;
};
// The place of the field `nome` among the description's fields (made so far); a name that is
// none of them goes to `faltas`.
Posicao campo(Descricao &d, const QString &nome);
// The description's names checked against its fields: its faltas, each order's cells and
// captions that take a field, the totals. Every read of it checks them before any SQL.
Status confere(const Descricao &d);

// Whether the window shows the catalogue's row `i`.
bool mostra(const Descricao &d, int i);
// The conditions of the filters, in the frame's order: codes, the own codes, then dates, the
// extras, the own fields, the report's own.
QList<Condicao> condicoes(const Descricao &d, const FiltrosHistorico &f);
// The whole query: fields, joins, NumRegisto > 0, the conditions' `?`, the order.
QString consulta(const Descricao &d, const FiltrosHistorico &f);

// One row: its fields in the description's order (Null an invalid QVariant; amounts Money),
// always one value a field.
class Linha {
public:
    // The row of `valores` for the read's fields; an error unless there is one value a field.
    static Result<Linha> de(const Leitura &l, QVariantList valores);
    // The field at a place the row's own description found.
    const QVariant &operator[](Posicao p) const;
    const QVariantList &valores() const { return m_valores; }
    // Lets its values go (a row drawn, that nothing reads again).
    void larga() { m_valores = QVariantList(); }

private:
    explicit Linha(QVariantList valores) : m_valores(std::move(valores)) {}
    QVariantList m_valores;
};
// Every total a history prints, summed once from its rows and checked to fit an amount before
// anything prints (Relatorio::Totais): each vehicle group's, the group the drawing's order-th
// (`grupoDaViatura`), when the order groups them, and the overall one, each under its column's
// heading. The first that an amount cannot hold is error 6 naming the total by that heading and
// the vehicle by its plate ("O total de «Despesa» da viatura 11-AA-22 excede o valor máximo!",
// "O total geral de «Despesa» ...").
Result<Relatorio::Totais> soma(const Descricao &d, const FiltrosHistorico &f, const QList<Linha> &linhas);
// The vehicle group `n` (0 the first the page prints) of plate `placa`.
Relatorio::Grupo grupoDaViatura(qsizetype n, const QString &placa);

// The rows read and what their totals hold: what the drawing prints.
struct Lidas {
    QList<Linha> linhas;
    Relatorio::Totais totais;
    bool empty() const { return linhas.isEmpty(); } // nothing to print
};
Result<Lidas> le(DbConnection &cn, const Descricao &d, const FiltrosHistorico &f);

// The cell's text as it prints.
Impressao::TextoValor celula(const Coluna &c, const QVariant &v);

// The listing header, the title and the filter block (on page 1; a drawing of its own may ask for
// it on every page); the line under them.
int topo(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, bool blocoEmCadaPagina = false);
// The page head; the line of the first row. `primeira`: the page's first row, for the captions
// that take a field of it (none: the caption's text alone).
int cabecalho(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const Linha *primeira = nullptr);
// What a report prints under a row of its own (the repairs' lines), after the row's line has
// moved on: it draws from `y` and moves it, and breaks the page by `novaPagina` (footer, new page,
// the head for this row), which sets `y` to the head's first line.
using SobALinha = std::function<void(cPrinter &, const Linha &, int &y, const std::function<void()> &novaPagina)>;
// The whole report on a started document, its totals as they were summed; false when cancelled
// at Wait().
bool desenha(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, const Lidas &lidas, const SobALinha &sob = {});
// The same over rows handed over: each row let go once drawn (the last kept for the totals), so
// that a long history does not hold its rows beside its pages.
bool desenha(cPrinter &prt, const Descricao &d, const FiltrosHistorico &f, Lidas &&lidas, const SobALinha &sob = {});

// The run: rows, destination, drawing (the description's own, or `desenha`), preview, audit line.
Relatorio::Fim imprime(QObject &janela, const Descricao &d, const FiltrosHistorico &f);

} // namespace Historico
