#pragma once
// The individual vehicle sheet ("Fichas Individuais de Viaturas"): one engine, two layouts.
// The window fills a Pedido; the run reads every vehicle's data whole in one snapshot (one
// statement per ticked section and vehicle), then draws it without a query: a failed read shows
// its error and nothing else. Each section is data (Seccao): its gate, key, title, one query
// for both layouts and its columns per arrangement, with a hook where a table cannot say it.
//
//     Pedido p{.janela = *this}; p.marcadas = {"Histórico de Contratos"}; p.discriminadas = true;
//     FichasViaturas::imprime(p);   // compact or itemised, through the one report run
#include "core/Money.h"
#include "core/Result.h"
#include "reports/Historico.h"
#include "reports/Relatorio.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <any>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class cPrinter;
class DbConnection;
class QObject;

namespace FichasViaturas {

inline const QString Titulo = QStringLiteral("Fichas Individuais de Viaturas");
inline const QString NomeJanela = QStringLiteral("frmImpFichasViaturas");

// The 24 options of the window's list, in its order.
enum class Opcao {
    Imagem, Aquisicao, Documentos, Estado, Livrete, Divisao, Responsaveis, Condutores, TiposServico, Pecas,
    Localizacoes, ObservacoesGerais, AbastecimentosCorrido, AbastecimentosMeses, Trabalhos, Seguros, Contratos,
    Inspeccoes, Imobilizacoes, Alugueres, Reparacoes, Acidentes, Eventos, EventosPorExecutar
};
inline constexpr int NumOpcoes = 24;
struct OpcaoLista {
    QString legenda;  // the list's caption
    QString pesquisa; // the text both layouts look for among the ticked captions
};
const std::array<OpcaoLista, NumOpcoes> &opcoes();

// The key of the section under way: the itemised page begin repeats its bar.
enum class Chave {
    Nenhuma, Aquisicao, Estado, DadosLivrete, Divisao, Responsaveis, Documentos, Condutores, TiposServicos,
    PecasAcessorios, Localizacao, ObservacoesGerais, TrabalhosRealizados, Seguros, Inspeccoes, Contratos,
    Imobilizacoes, Aluguer, Abastecimentos, AbastecimentosMeses, Reparacoes, Acidentes, Eventos, EventosPorExecutar
};
// The key as the design writes it ("Cab_Contratos1", "Cab_Reponsaveis1"); empty for none.
QString texto(Chave c);

enum class Ordem { Matricula, Codigo, Descricao };

// What the window holds when "&Imprimir" is pressed; the run reads nothing else.
struct Pedido {
    std::array<QString, Historico::NumFiltros> codigos{}; // trimmed; empty: no condition
    Ordem ordem = Ordem::Matricula;
    QString dataInicial{}, dataFinal{}; // "yyyy-mm-dd" of a box that shows a date; empty: no bound
    QStringList marcadas{};             // the ticked captions, in the list's order
    bool preImpresso = false;
    bool discriminadas = false;     // the itemised layout
    int orientacao = 1;             // 1 landscape, 0 portrait
    Relatorio::Destino destino = Relatorio::Destino::Perguntar;
    std::reference_wrapper<QObject> janela; // the window that asked: the run holds it
};

// True when a ticked caption contains `texto` (case-sensitive).
bool Opcao_Seleccionada(const Pedido &p, const QString &texto);
bool seleccionada(const Pedido &p, Opcao o);

// The history period on a section's date column: " and <coluna> >= ?" and " and <coluna> <= ?"
// for the filled dates, the dates bound in that order.
struct Periodo {
    QString condicao;
    QVariantList valores;
};
Periodo Filtro_Datas_Historico(const Pedido &p, const QString &coluna);

// The three arrangements of a section's columns.
enum class Arranjo { Compacto, Paisagem, Retrato };
// The arrangement a request prints.
Arranjo arranjo(const Pedido &p);

// A section's column and how its cell prints (reports/Formatos.h): its caption, field, place,
// kind and total; a Paragrafo is wrapped after the line's other values (itemised), the row going
// on where it ends.
using Formatos::Coluna;
using Formatos::Tipo;

// Where a caption with `unidade` puts the vehicle's counting unit; one without it takes the unit
// at its end (the section sets usaUnidade so the unit is read).
inline const QString Unidade = QStringLiteral("{unidade}");
// A column's caption as the page heads it, with the counting unit `unidade` where it names it.
QString legendaDe(const Formatos::Coluna &c, const QString &unidade);

struct Total {
    int indice = 1;
    int x = 0;
    bool naMargem = false;
    Tipo tipo = Tipo::Montante;
};

class Folha;
struct Seccao;
struct Viatura;
struct LidaSeccao;

// A row as its query gave it: amounts as Money, a Null as an invalid QVariant.
using Valores = QVariantList;
// One row of a section's result, its values by their query's column names.
struct Linha {
    const LidaSeccao &seccao;
    const Valores &valores;
    int indice = 0; // its place among the section's rows
    QVariant operator[](const QString &campo) const;
};
// What a section works out from its rows when they are read, beside the totals of its columns:
// its rows' own figures and its totals (`LidaSeccao::figuras`, `totais`), a value no amount holds
// being the reader's error.
using Figuras = std::function<Status(LidaSeccao &, const Viatura &, const Pedido &)>;
// The hook of a row a table cannot say: it prints the row at `linha` and returns the next line.
using DesenhoLinha = std::function<int(Folha &, const Seccao &, const Viatura &, const Linha &, int linha)>;
// Captions a table cannot say, drawn after the columns' on the first and last caption lines.
using DesenhoLegendas = std::function<void(Folha &, int primeira, int ultima)>;

// How a section draws: a history table, one record's label/value rows, a record list (a row
// per result, label and value by `campos`' first) or the general notes.
enum class Forma { Historico, Registo, Lista, Notas };

// The layouts a label/value row belongs to.
enum class Onde { Ambos, Compacto, Discriminado };

// A label/value row of a single-record section or of a record list.
using TextoDe = std::function<QString(const Linha &, const Viatura &)>;
struct Campo {
    TextoDe rotulo{};
    TextoDe valor{};
    QString modoCompacto = QStringLiteral("L");
    QString modoDiscriminado = QStringLiteral("L");
    Onde onde = Onde::Ambos;
    std::function<bool(const Linha &)> quando{}; // none: always
};

struct Seccao {
    Opcao opcao = Opcao::Imagem; // its gate is this option's search text
    Chave chave = Chave::Nenhuma;
    QString titulo{};           // "HISTÓRICO DE CONTRATOS"
    // One read for both layouts: the vehicle's code bound to its `colunaViatura`, the period on
    // its `colunaData` (the end only with `inicioNoDesenho`: the drawing compares the start), its
    // order ending with NumRegisto. A field read as an amount is `montante`.
    Historico::Leitura consulta{};
    std::array<QList<Coluna>, 3> colunas{}; // per Arranjo; an empty itemised arrangement takes the compact one
    // Per Arranjo, right-aligned, with "TOTAL" ending at xTotal (below 0: that many mm left of
    // the right edge); an empty itemised one (or an xTotal of 0) takes the compact one.
    std::array<QList<Total>, 3> totais{};
    std::array<int, 3> xTotal{170, 0, 0};
    std::array<bool, 3> totalEsquerda{}; // per Arranjo: "TOTAL" left-aligned from xTotal
    bool usaUnidade = false;    // a caption or label names the vehicle's counting unit: the run reads it
    bool semContinuacaoCompacta = false; // the compact repeated header without "Continuação"
    DesenhoLinha linha{};       // none: the columns (a hook draws the compact side rules itself)
    DesenhoLegendas legendas{};
    Figuras figuras{};          // none: the columns' totals alone
    Forma forma = Forma::Historico;
    QList<Campo> campos{};      // the rows of a single-record section; a list's row is the first
    int reserva = 20;           // compact: the room a section's start asks above the jump line
    int salaDepois = 4;         // itemised lists: the room asked before each row after the first
    const QList<Coluna> &colunasDe(Arranjo a) const;
    const QList<Total> &totaisDe(Arranjo a) const;
    int xTotalDe(Arranjo a) const;
};

// The sections built, each once; the layouts take them in their own orders.
const QList<Seccao> &seccoes();
const Seccao *seccao(Opcao o);
// The print orders after the heading (the picture is the heading's).
const QList<Opcao> &ordemCompacta();
const QList<Opcao> &ordemDiscriminada();

// What the run read of one vehicle.
struct LidaSeccao {
    const Seccao *seccao = nullptr;
    QStringList campos; // the query's column names, lower case
    QList<Valores> linhas;
    // Each name a row was asked for, as asked, with its column (-1: none), and where the next
    // lookup starts: every row asks the same few names again in the same order. Filled by the
    // first row's lookups, once `campos` is complete.
    mutable std::vector<std::pair<QString, qsizetype>> indices{};
    mutable size_t proximo = 0;
    // The first name a row was asked for that the query did not select: the sheet ends with it
    // rather than print an empty value or a 0.
    mutable std::optional<QString> emFalta{};
    // The totals the section prints in the request's arrangement, by their index, summed when read
    // (a section's total or distance no amount holds is the reader's error, before anything prints).
    std::array<Money, 11> totais{};
    std::any figuras{}; // what its `figuras` worked out (the fuel by month's rows and totals)
};
struct Viatura {
    QString codigo, matricula, descricao;
    int unidadeAnalise = 100;     // UnidadeParaAnalise, 100 when 0
    QString unidadeContagem;      // read when a ticked section names it
    std::optional<QImage> imagem; // none: no picture block
    QList<LidaSeccao> seccoes;    // the ticked sections with a query, in the table's order
    const LidaSeccao *lida(const Seccao &s) const;
};

// The vehicles and their ticked sections (of `lista`, the sheet's by default), on the run's connection.
Result<QList<Viatura>> le(DbConnection &cn, const Pedido &p);
Result<QList<Viatura>> le(DbConnection &cn, const Pedido &p, const QList<Seccao> &lista);
// What the reader makes of a section it read for a vehicle: the totals it prints in the request's
// arrangement and the section's own figures; the first that no amount holds is the error,
// "O total de «Despesas» (HISTÓRICO DE ACIDENTES / OCORRÊNCIAS) da viatura MT-A excede o valor máximo!".
Status somaTotais(LidaSeccao &l, const Viatura &v, const Pedido &p);
// The statements the readers have run in this process (tests count a run's).
int leituras();

// A stored picture decoded with an allocation limit; none for Null, empty, the removed-picture
// marker or bytes that are no picture.
std::optional<QImage> decodifica(const QByteArray &bytes);
// The picture's natural size (pixels at 96 per inch, in mm) shrunk, proportions kept, to at most
// `alturaMax` high and `larguraMax` wide, as the picture holder shrinks it.
QSizeF tamanho(const QImage &img, double larguraMax, double alturaMax);

// The drawings of the two layouts over what `le` read (tests draw them on a printer of their own).
Result<Relatorio::Desenhado> Imprime_Fichas(cPrinter &prt, const Pedido &p, const QList<Viatura> &v);
Result<Relatorio::Desenhado> Imprime_Fichas_Discriminadas(cPrinter &prt, const Pedido &p, const QList<Viatura> &v);

// The whole run of the layout the request chooses.
Relatorio::Fim imprime(const Pedido &p);

} // namespace FichasViaturas
