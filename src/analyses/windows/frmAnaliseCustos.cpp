/*
 * Builds the cost analysis window and drives three linked views. A load reads the yearly costs of
 * the vehicles that match the filter codes into m_anual; the yearly view is drawn from that
 * memory, while the monthly view reads its twelve figures from the database each time. Control
 * runs downwards: carrega() calls vistaAnual(), which calls vistaMensal(), and a click on a list
 * enters the chain at its own step. m_anos and m_meses keep the figures behind the two smaller
 * lists, and imprime() prints from them without reading the costs again.
 */
#include "analyses/windows/frmAnaliseCustos.h"

#include "common/Janelas.h"
#include "common/dialogs/CampoCodigo.h"
#include "common/utility/Grafico.h"
#include "common/utility/Tavik.h"
#include "core/Meses.h"
#include "db/Connection.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Historico.h"
#include "reports/Relatorio.h"
#include "analyses/ImpressaoCustos.h"
#include "analyses/windows/frmAnaliseCustosDespesas.h"
#include "analyses/windows/frmAnaliseGlobal.h"
#include "analyses/windows/frmImpMapaConfViaturas.h"
#include "reportwindows/frmHistorico.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The rows' tops on the filters' tab, in twips: a wider gap after the fuel row.
constexpr int TopoFiltros[10] = {360, 720, 1080, 1440, 1800, 2160, 2640, 3000, 3360, 3720};

// Keeps what follows the last dot, so "T.Coluna" gives "Coluna"; a name without a dot comes back
// whole.
QString colunaDe(const Historico::FiltroCodigo &f) { return f.coluna.section(u'.', -1); }

} // namespace

// The controls are made before the connections, which use their pointers, and the event filter
// goes in once both charts exist. No figures are read here: the first load waits for showEvent().
frmAnaliseCustos::frmAnaliseCustos(QWidget *parent) : QWidget(parent), m_janela(this, QStringLiteral("frmAnaliseCustos"))
{
    setWindowTitle(QStringLiteral("Análise de Custos"));
    tabPagina = Dialogo::cria<QTabWidget>(this, QStringLiteral("tabPagina"), 60, 60, 12180, 8280);
    auto *resultados = new QWidget;
    auto *filtros = new QWidget;
    tabPagina->addTab(resultados, QStringLiteral("Resultados ( &1 )"));
    tabPagina->addTab(filtros, QStringLiteral("Filtros ( &2 )"));

    fraGeral = Dialogo::cria<QFrame>(resultados, QStringLiteral("fraGeral"), 60, 60, 4800, 6960);
    lvwAnaliseGeral = Dialogo::cria<ListView>(fraGeral, QStringLiteral("lvwAnaliseGeral"), 0, 0, 4800, 6960);
    fraListas = Dialogo::cria<QFrame>(resultados, QStringLiteral("fraListas"), 4920, 60, 7080, 6960);
    lvwAnaliseAnual = Dialogo::cria<ListView>(fraListas, QStringLiteral("lvwAnaliseAnual"), 0, 0, 2940, 3420);
    chrGraficoAnual = Dialogo::cria<Grafico>(fraListas, QStringLiteral("chrGraficoAnual"), 3000, 0, 4080, 3420);
    lvwAnaliseMensal = Dialogo::cria<ListView>(fraListas, QStringLiteral("lvwAnaliseMensal"), 0, 3540, 2940, 3420);
    chrGraficoMensal = Dialogo::cria<Grafico>(fraListas, QStringLiteral("chrGraficoMensal"), 3000, 3540, 4080, 3420);
    for (ListView *l : {lvwAnaliseAnual, lvwAnaliseMensal}) {
        QFont f = l->font();
        f.setBold(true); // every row of the two lists is bold
        l->setFont(f);
    }
    lvwAnaliseMensal->setToolTip(QStringLiteral("Duplo click para visualizar as respectivas despesas do mês seleccionado"));
    for (ListView *l : {lvwAnaliseGeral, lvwAnaliseAnual, lvwAnaliseMensal}) JanelaBase::semEsc(l);
    prgEvolucao = Dialogo::cria<QProgressBar>(resultados, QStringLiteral("prgEvolucao"), 60, 7260, 6900, 255);
    prgEvolucao->hide();
    cmdImprimir = Dialogo::cria<QToolButton>(resultados, QStringLiteral("cmdImprimir"), 9900, 7140, 975, 615);
    cmdFechar = Dialogo::cria<QToolButton>(resultados, QStringLiteral("cmdFechar"), 10980, 7140, 975, 615);
    cmdImprimir->setText(QStringLiteral("&Imprimir"));
    cmdFechar->setText(QStringLiteral("&Fechar"));
    for (QToolButton *t : {cmdImprimir, cmdFechar}) {
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setFocusPolicy(Qt::StrongFocus);
    }

    QList<JanelaBase::Elo> ordem;
    // One index ties a catalogue entry to its height in TopoFiltros and to its slots in codigos,
    // botoes and descricoes. selecao() pairs field and column by the same index, so the catalogue
    // must have at least ten entries and all of these must keep the same order.
    for (int i = 0; i < 10; ++i) {
        const Historico::FiltroCodigo &f = Historico::catalogo()[size_t(i)];
        const auto c = CampoCodigo::cria(filtros, {.nome = f.nome, .y = TopoFiltros[i], .x = 1590, .largura = 1215, .xBotao = 2850,
                                                  .xDescricao = 3210, .larguraDescricao = 5415, .legenda = f.legenda,
                                                  .xLegenda = 90, .larguraLegenda = 1500, .padrao = f.padrao,
                                                  .pesquisa = frmHistorico::pesquisa(f.filtro)});
        codigos[size_t(i)] = c.codigo;
        botoes[size_t(i)] = c.botao;
        descricoes[size_t(i)] = c.descricao;
        // This label is also printed: imprime() copies the ten description texts to the page as
        // they stand at that moment.
        c.descricao->setText(f.rotulo);
        ordem << c.codigo;
    }
    cmdCarregar = Dialogo::cria<QPushButton>(filtros, QStringLiteral("cmdCarregar"), 5580, 4320, 1695, 495, QStringLiteral("&Carregar Dados"));
    cmdFechar2 = Dialogo::cria<QPushButton>(filtros, QStringLiteral("cmdFechar2"), 7380, 4320, 1215, 495, QStringLiteral("Fecha&r"));
    ordem << cmdCarregar << cmdFechar2;
    m_janela.ordem(ordem);
    Dialogo::fixaTamanho(this, 12300, 8460);

    m_janela.liga(cmdImprimir, false, [this] { imprime(); });
    connect(cmdFechar, &QAbstractButton::clicked, this, [this] { m_janela.fecha(); });
    connect(cmdFechar2, &QAbstractButton::clicked, this, [this] { m_janela.fecha(); });
    // The load is governed by the print button's key; it has none of its own.
    connect(cmdCarregar, &QAbstractButton::clicked, this, [this] { carrega(); });
    // The clicked signal comes from the mouse. A row selected by code does not raise it, which is
    // why carrega() and vistaAnual() call the next view themselves after selecting a row.
    connect(lvwAnaliseGeral, &QAbstractItemView::clicked, this, [this] { vistaAnual(); });
    connect(lvwAnaliseAnual, &QAbstractItemView::clicked, this, [this] { vistaMensal(); });
    connect(lvwAnaliseMensal, &QAbstractItemView::doubleClicked, this, [this] { abreDespesas(); });
    for (Grafico *g : {chrGraficoAnual, chrGraficoMensal}) {
        // Mouse events of a scrolling view arrive at its viewport, so the filter is installed
        // there and eventFilter() compares against the viewport, not the chart widget.
        g->viewport()->installEventFilter(this);
        // One series without a legend text: the room goes to the twelve months' labels.
        g->chart()->legend()->hide();
        g->chart()->setMargins(QMargins(2, 2, 2, 2));
        g->chart()->layout()->setContentsMargins(0, 0, 0, 0);
        QFont f = g->font();
        // A chart font of 10 points gives labels of 8.
        f.setPointSizeF(f.pointSizeF() * 0.8);
        g->defineFonteRotulos(f);
    }
    // In this mode the window stops with its controls and connections made, but its lists have no
    // columns and its charts no titles; showEvent() tests the same condition and loads nothing.
    if (JanelaBase::emRegisto()) return;

    (void)Tavik.Cria_lvwLISTA(lvwAnaliseGeral, QStringLiteral("Codigo,0/VIATURA,2700/TOTAL,1400,D/"));
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseAnual, QStringLiteral("Ano,900/Valor,1400,D/"));
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseMensal, QStringLiteral("Mês,1100/Valor,1200,D/Mês,0/"));
    chrGraficoAnual->defineTitulo(AnaliseCustos::TituloAnualInicial);
    chrGraficoMensal->defineTitulo(AnaliseCustos::TituloMensalInicial);
    // One series of twelve points. Points and series count from 0 in the calls that set labels and
    // values, so January is point 0 and December point 11.
    chrGraficoMensal->defineDimensoes(1, 12);
    for (int m = 0; m < 12; ++m) chrGraficoMensal->defineRotulo(m, {AnaliseCustos::rotulosMeses()[m]});
}

// The first three factories ignore the widget they are handed and make a window without a parent.
// The expense window passes it on, and in use is opened through Abrir_Despesas(), which supplies
// the vehicle, year and month it needs.
void frmAnaliseCustos::registaJanelas()
{
    Janelas::registaFilha(QStringLiteral("frmAnaliseCustos"), [](QWidget *) { return new frmAnaliseCustos; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
    Janelas::registaFilha(QStringLiteral("frmAnaliseGlobal"), [](QWidget *) { return new frmAnaliseGlobal; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
    Janelas::registaFilha(frmImpMapaConfViaturas::Nome, [](QWidget *) { return new frmImpMapaConfViaturas; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
    Janelas::registaSoCatalogo(QStringLiteral("frmAnaliseCustosDespesas"), [](QWidget *p) { return new frmAnaliseCustosDespesas(p); });
}

void frmAnaliseCustos::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_abriu || JanelaBase::emRegisto()) return;
    // Set before the load is queued, so a further show event, even one that comes before the timer
    // fires, does not queue a second load. Later loads come from the button.
    m_abriu = true;
    // Shown and painted first, then loaded.
    QTimer::singleShot(0, this, [this] { carrega(); });
}

// A double-click on either chart switches its type. Returning true ends the event there, so the
// chart view does not handle it as well; everything else goes on to the base class.
bool frmAnaliseCustos::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick)
        for (Grafico *g : {chrGraficoAnual, chrGraficoMensal})
            if (obj == g->viewport()) {
                Tavik.Grafico_MudaTipo(*g);
                return true;
            }
    return QWidget::eventFilter(obj, e);
}

// A field counts as a filter only if something other than spaces is in it, yet its text is passed
// on as typed: "   " is left out, while " 12" goes through with its space. With all ten blank the
// selection is empty.
AnaliseCustos::Selecao frmAnaliseCustos::selecao() const
{
    AnaliseCustos::Selecao s;
    for (int i = 0; i < 10; ++i)
        if (!codigos[size_t(i)]->text().trimmed().isEmpty())
            s.append({colunaDe(Historico::catalogo()[size_t(i)]), codigos[size_t(i)]->text()});
    return s;
}

// Reads first and replaces afterwards. A refused gate, a failed connection or a failed read
// returns before m_anual is assigned, so the lists, the charts and the figures for printing still
// belong together.
void frmAnaliseCustos::carrega()
{
    if (!JanelaBase::portao(m_janela.nome(), QStringLiteral("cmdImprimir"), false, true)) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    tabPagina->setCurrentIndex(0);
    prgEvolucao->setValue(0);
    prgEvolucao->show();
    const Result<AnaliseCustos::Anual> a = AnaliseCustos::leAnual(cn, selecao(), [this](int feito, int total) {
        // The maximum is kept at 1 or more because a progress bar whose range is 0 to 0 shows a
        // busy indicator. The repaint draws each step at once, without waiting for the event loop,
        // which this call holds up.
        prgEvolucao->setMaximum(std::max(total, 1));
        prgEvolucao->setValue(feito);
        prgEvolucao->repaint();
    });
    // Hidden before the result is tested, so the bar goes away on failure too.
    prgEvolucao->hide();
    if (!a) {
        Msg::erro(a.error());
        return; // the lists keep what they showed
    }
    m_anual = *a;
    // The columns depend on the years found, so they are declared anew at each load. For 2022 and
    // 2023 the text becomes "Codigo,0/VIATURA,2700/2022,0,D/2023,0,D/TOTAL,1400,D/". The code must
    // stay in column 0, where vistaMensal() and abreDespesas() read it.
    QString declaracao = QStringLiteral("Codigo,0/VIATURA,2700/");
    for (int ano : m_anual.anos()) declaracao += QString::number(ano) + QStringLiteral(",0,D/");
    declaracao += QStringLiteral("TOTAL,1400,D/");
    ListViewModel *linhas = lvwAnaliseGeral->rows();
    // The old rows go before the columns change, since their cells were laid out for the years of
    // the previous load.
    linhas->clearRows();
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseGeral, declaracao);
    const QList<int> anos = m_anual.anos();
    linhas->beginBulk();
    for (const AnaliseCustos::LinhaViatura &v : std::as_const(m_anual.viaturas)) {
        QStringList celulas{v.codigo, v.viatura};
        // A year without a value still adds an empty cell; leaving it out would shift the total
        // under a year's heading. Two years make five cells, and the total made bold below is cell
        // 4.
        for (int ano : anos) celulas << v.celula(ano).value_or(QString());
        celulas << Formatos::montante(v.total).texto;
        const int r = linhas->addRow(celulas);
        linhas->setBoldCell(r, int(celulas.size()) - 1);
    }
    linhas->endBulk();
    // Without this, the yearly and monthly views would go on showing a vehicle of the previous
    // load.
    if (m_anual.viaturas.isEmpty()) {
        limpaVistas();
        return;
    }
    lvwAnaliseGeral->setSelectedRow(0);
    vistaAnual();
}

// Empties the stored figures together with what is on screen, so a printout after a load that
// found nothing carries no earlier costs. The yearly chart drops to no points, while the monthly
// one keeps its twelve, all at zero.
void frmAnaliseCustos::limpaVistas()
{
    m_viatura = -1;
    m_anos.clear();
    m_meses.reset();
    lvwAnaliseAnual->rows()->clearRows();
    lvwAnaliseMensal->rows()->clearRows();
    chrGraficoAnual->defineDimensoes(1, 0);
    chrGraficoAnual->defineTitulo(AnaliseCustos::TituloAnualInicial);
    for (int m = 0; m < 12; ++m) chrGraficoMensal->defineValor(m, 0, 0);
    chrGraficoMensal->defineTitulo(AnaliseCustos::TituloMensalInicial);
}

void frmAnaliseCustos::vistaAnual()
{
    const int r = lvwAnaliseGeral->selectedRow();
    // The row number is used directly as an index into m_anual.viaturas. That holds because
    // carrega() adds the rows in that order, so sorting this list would show another vehicle's
    // costs.
    if (r < 0 || r >= m_anual.viaturas.size()) return;
    m_viatura = r;
    const AnaliseCustos::LinhaViatura &v = m_anual.viaturas[r];
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseAnual, QStringLiteral("Ano,900/Valor,1400,D/"));
    chrGraficoAnual->defineTitulo(QString());
    const QList<int> anos = m_anual.anos();
    chrGraficoAnual->defineDimensoes(1, int(anos.size()));
    lvwAnaliseAnual->rows()->clearRows();
    m_anos.clear();
    // The chart gets a point for every loaded year, the list only a row for a year with a cost.
    // With 2021 to 2023 and nothing in 2022, the chart has three points, the middle one at 0, and
    // the list and m_anos have two entries. A list row is therefore no index into the years, and
    // the year is read from its text.
    for (int k = 0; k < anos.size(); ++k) {
        const int ano = anos[k];
        const std::optional<QString> celula = v.celula(ano);
        const bool comCusto = celula && !celula->trimmed().isEmpty();
        chrGraficoAnual->defineRotulo(k, {QString::number(ano)});
        chrGraficoAnual->defineValor(k, 0, comCusto ? v.custo(ano).toDouble() : 0);
        if (comCusto) {
            lvwAnaliseAnual->addRow(QString::number(ano), {*celula});
            m_anos.append({QString::number(ano), v.custo(ano)});
        }
    }
    // imprime() takes this title as the title of the printed document.
    chrGraficoAnual->defineTitulo(v.viatura);
    // Selects the last year listed; with no rows the argument is -1.
    lvwAnaliseAnual->setSelectedRow(lvwAnaliseAnual->rowCount() - 1);
    // Draws the new yearly view now, before the monthly step goes to the database.
    repaint();
    vistaMensal();
}

// Takes the vehicle and the year from the selected rows, then clears the list and m_meses before
// reading. An early return leaves no months of another year to be printed.
void frmAnaliseCustos::vistaMensal()
{
    (void)Tavik.Cria_lvwLISTA(lvwAnaliseMensal, QStringLiteral("Mês,1100/Valor,1200,D/Mês,0/"));
    const int rv = lvwAnaliseGeral->selectedRow();
    const int ra = lvwAnaliseAnual->selectedRow();
    const QString codigo = rv >= 0 ? lvwAnaliseGeral->rows()->text(rv, 0) : QString();
    const QString ano = ra >= 0 ? lvwAnaliseAnual->rows()->text(ra, 0) : QString();
    chrGraficoMensal->defineTitulo(AnaliseCustos::tituloMensal(ano));
    chrGraficoMensal->defineDimensoes(1, 12);
    for (int m = 0; m < 12; ++m) chrGraficoMensal->defineRotulo(m, {AnaliseCustos::rotulosMeses()[m]});
    lvwAnaliseMensal->rows()->clearRows();
    m_meses.reset();
    if (ano.trimmed().isEmpty() || codigo.isEmpty()) return;
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<std::array<Money, 12>> meses = AnaliseCustos::leMensal(cn, codigo, ano.toInt());
    if (!meses) {
        chrGraficoMensal->defineDimensoes(1, 0); // no zeros in place of figures not read
        Msg::erro(meses.error());
        return;
    }
    m_meses = *meses;
    // Months run from 1 to 12, the array and the chart from 0 to 11: March is entry 2 and point 2.
    // Its number, "3", goes into the third cell, of zero width, for abreDespesas().
    for (int m = 1; m <= 12; ++m) {
        const Money c = (*meses)[size_t(m - 1)];
        lvwAnaliseMensal->addRow(Meses::nome(m, true), {Formatos::montante(c).texto, QString::number(m)});
        chrGraficoMensal->defineValor(m - 1, 0, c.toDouble());
    }
}

void frmAnaliseCustos::abreDespesas()
{
    const int rv = lvwAnaliseGeral->selectedRow(), ra = lvwAnaliseAnual->selectedRow(), rm = lvwAnaliseMensal->selectedRow();
    // All three selections are needed, since each supplies one argument. The month is passed as
    // the number in column 2, not as the name shown.
    if (lvwAnaliseMensal->rowCount() == 0 || rv < 0 || ra < 0 || rm < 0) return;
    frmAnaliseCustosDespesas::Abrir_Despesas(lvwAnaliseGeral->rows()->text(rv, 0), lvwAnaliseAnual->rows()->text(ra, 0),
                                             lvwAnaliseMensal->rows()->text(rm, 2), this);
}

// Prints what the window shows, not a new query. The reader below holds p by reference, so it must
// run before this function returns.
void frmAnaliseCustos::imprime()
{
    AnaliseCustos::PaginaCustos p;
    p.legenda = windowTitle();
    for (size_t i = 0; i < p.filtros.size(); ++i) p.filtros[i] = descricoes[i]->text();
    p.anos = m_anos;
    // With no months read, p.meses stays empty and the yearly figures are still handed over.
    if (m_meses)
        for (int m = 1; m <= 12; ++m) p.meses.append({Meses::nome(m, true), (*m_meses)[size_t(m - 1)]});
    Relatorio::corre<AnaliseCustos::PaginaCustos>(
        {.titulo = chrGraficoAnual->titulo(), .janela = *this, .base = Relatorio::Base::Nenhuma, .semRegistos = {},
         .legendaAuditoria = windowTitle()},
        [&](DbConnection &) -> Result<AnaliseCustos::PaginaCustos> {
            // The charts as they are drawn now, each wide enough for its labels whole.
            QApplication::processEvents();
            // The charts are turned into images here, so the drawing step works from p alone and
            // needs no live widget.
            p.graficoAnual = chrGraficoAnual->paraImpressao()->grab().toImage();
            p.graficoMensal = chrGraficoMensal->paraImpressao()->grab().toImage();
            return p;
        },
        [](cPrinter &prt, const AnaliseCustos::PaginaCustos &pagina) { AnaliseCustos::desenha(prt, pagina); },
        [](const AnaliseCustos::PaginaCustos &) { return false; });
}
