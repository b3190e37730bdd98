/*
 * Shows a month of events on a calendar, filtered by a tree of divisions and a list of vehicles
 * with check boxes. A tick in the tree runs tvwDivisoes_NodeCheck, which settles the other ticks
 * and the current establishment, reloads the vehicles and rebuilds the month; a change of vehicle,
 * month or year goes straight to ConstroiMes. ConstroiMes stores a cPropsDia for each day in the
 * calendar, and the tooltip, the day window and the printout read it from there through diaDe.
 * ACarregar silences the handlers while code, not the user, changes the controls, so whoever sets
 * it must put the former value back.
 */
#include "events/frmConsultaEventos.h"

#include "common/EDiv.h"
#include "common/controls/Inteiro.h"
#include "common/controls/SelOpta.h"
#include "common/lists/CListViewManager.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "events/data/Definicoes.h"
#include "events/VistaCalendario.h"
#include "events/calendar/Divisoes.h"
#include "events/calendar/EscalaServico.h"
#include "events/calendar/MesCalendario.h"
#include "events/frmConsultaEventosPropsDia.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int Margem = 120; // twips
// Names under which guardaDivisores saves and showEvent reads; changing one loses the position
// users have stored.
const QString ChaveV = QStringLiteral("fraSplitV.left"), ChaveH = QStringLiteral("fraSplitH.top");

// What a tree node keeps: its level and the codes of the row that made it.
enum Papel { PapelNivel = Qt::UserRole + 1, PapelEstab, PapelDep, PapelSec };

// Rebuilds the node from the item's data, not its caption. Codes below the item's own level are
// empty, as CarregaDivisoes left them.
Calendario::No noDe(const QTreeWidgetItem *i)
{
    return {i->data(0, PapelNivel).toInt(), i->data(0, PapelEstab).toString(), i->data(0, PapelDep).toString(),
            i->data(0, PapelSec).toString()};
}

// A 12-pixel disc on a transparent 16-pixel square; the transparent fill is needed because a new
// QPixmap starts with undefined content.
QPixmap marca(const QColor &cor)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter d(&p);
    d.setRenderHint(QPainter::Antialiasing);
    d.setBrush(cor);
    d.setPen(cor.darker(150));
    d.drawEllipse(2, 2, 12, 12);
    return p;
}

// Visits each node before its children. The callback may change check states but must not add or
// remove nodes, since the walk goes by index.
void paraTodos(QTreeWidget *t, const std::function<void(QTreeWidgetItem *)> &f)
{
    std::function<void(QTreeWidgetItem *)> anda = [&](QTreeWidgetItem *i) {
        f(i);
        for (int k = 0; k < i->childCount(); ++k) anda(i->child(k));
    };
    for (int k = 0; k < t->topLevelItemCount(); ++k) anda(t->topLevelItem(k));
}

} // namespace

// Lays the window out first, then connects the data. The order of the second half matters: the
// styles, the divisions, the year and the month must all be in place before the last call, which
// builds the first month.
frmConsultaEventos::frmConsultaEventos()
{
    setWindowTitle(QStringLiteral("Consulta de Eventos"));
    setMinimumSize(Twips::paraPixelsX(6255, this), Twips::paraPixelsY(3885, this));
    resize(Twips::paraPixelsX(12000, this), Twips::paraPixelsY(7800, this));
    const int m = Twips::paraPixelsX(Margem, this);

    tvwDivisoes = new QTreeWidget;
    tvwDivisoes->setObjectName(QStringLiteral("tvwDivisoes"));
    tvwDivisoes->setHeaderHidden(true);
    lvwViaturas = new ListView;
    lvwViaturas->setObjectName(QStringLiteral("lvwViaturas"));
    lvwViaturas->setCheckBoxes(true);
    fraSplitH = new QSplitter(Qt::Vertical);
    fraSplitH->setObjectName(QStringLiteral("fraSplitH"));
    fraSplitH->addWidget(tvwDivisoes);
    fraSplitH->addWidget(lvwViaturas);
    fraSplitH->setChildrenCollapsible(false);

    auto *direita = new QWidget;
    fraPer = new QGroupBox(QStringLiteral("Período a Consultar :"), direita);
    fraPer->setObjectName(QStringLiteral("fraPer"));
    fraPer->setFixedHeight(Twips::paraPixelsY(1335, this));
    m_janela.rotulo(QStringLiteral("Período :"), 120, 315, 1335, 285, nullptr, fraPer);
    eintAno = Dialogo::cria<Inteiro>(fraPer, QStringLiteral("eintAno"), 1500, 285, 855, 315);
    eselMes = Dialogo::cria<SelOpta>(fraPer, QStringLiteral("eselMes"), 2460, 285, 1695, 315);
    m_janela.rotulo(QStringLiteral("Estabelecimento :"), 120, 795, 1335, 285, nullptr, fraPer);
    lblDivisao = Dialogo::cria<QLabel>(fraPer, QStringLiteral("lblDivisao"), 1500, 765, 6000, 315);
    lblDivisao->setFrameShape(QFrame::Panel);
    lblDivisao->setFrameShadow(QFrame::Sunken);
    ssMonth = new SSMonth(direita);
    ssMonth->setObjectName(QStringLiteral("ssMonth"));
    fraBotoes = new QWidget(direita);
    fraBotoes->setObjectName(QStringLiteral("fraBotoes"));
    // The width is the last button's left edge plus its width, 2550 + 1155 = 3705. AjustaControlos
    // uses it as the least room for the right-hand pane.
    Dialogo::fixaTamanho(fraBotoes, 3705, 615);
    cmdImprimir = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdImprimir"), 0, 0, 1155, 615, QStringLiteral("&Imprimir"));
    cmdVerDia = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdVerDia"), 1275, 0, 1215, 615, QStringLiteral("Consultar &Dia"));
    cmdFechar = Dialogo::cria<QPushButton>(fraBotoes, QStringLiteral("cmdFechar"), 2550, 0, 1155, 615, QStringLiteral("&Fechar"));
    auto *ld = new QVBoxLayout(direita);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(m);
    ld->addWidget(fraPer);
    ld->addWidget(ssMonth, 1);
    ld->addWidget(fraBotoes, 0, Qt::AlignRight);

    fraSplitV = new QSplitter(Qt::Horizontal);
    fraSplitV->setObjectName(QStringLiteral("fraSplitV"));
    fraSplitV->addWidget(fraSplitH);
    fraSplitV->addWidget(direita);
    fraSplitV->setChildrenCollapsible(false);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, m, m, m);
    l->addWidget(fraSplitV);
    connect(fraSplitV, &QSplitter::splitterMoved, this, [this] { AjustaControlos(); });
    connect(fraSplitH, &QSplitter::splitterMoved, this, [this] { AjustaControlos(); });

    m_janela.ordem({tvwDivisoes, lvwViaturas, eintAno, eselMes, ssMonth, cmdImprimir, cmdVerDia, cmdFechar});
    m_janela.liga(cmdImprimir, [this] { imprime(); });
    connect(cmdVerDia, &QPushButton::clicked, this, [this] { cmdVerDia_Click(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { m_janela.fecha(); });
    // Under emRegisto the window stops at its layout and opens no database. m_lista then stays
    // null, which CarregaViaturas and ConstroiMes test before doing anything.
    if (JanelaBase::emRegisto()) return;

    // Held until the year and month are set, so the signals raised by filling the controls do not
    // build a month from half-set values.
    ACarregar = true;
    m_lista = std::make_unique<CListViewManager>();
    m_lista->setListView(lvwViaturas);
    m_lista->setParentForm(this);
    // The code has to stay the first column: ConstroiMes reads the ticked vehicles' codes from
    // column 0.
    m_lista->AppendColumns(QStringLiteral("Código"), 1500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Codigo"));
    m_lista->AppendColumns(QStringLiteral("Descrição"), 2500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Descricao"));
    m_lista->AppendColumns(QStringLiteral("Matrícula"), 1500, 0, ColumnFormat::Text, 0, QString(), QStringLiteral("Matricula"));
    DefineEstilosDias();
    // Check boxes without the automatic tristate: the rules below set every node.
    connect(tvwDivisoes, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *i, int) {
        if (!ACarregar) tvwDivisoes_NodeCheck(i);
    });
    // A collapsed node is opened again at once, so the tree always shows its ticks in full.
    connect(tvwDivisoes, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *i) { i->setExpanded(true); });
    connect(lvwViaturas->rows(), &ListViewModel::rowCheckChanged, this, [this] { ConstroiMes(); });
    connect(eselMes, &SelOpta::SelClick, this, [this] { ConstroiMes(); });
    connect(eintAno, &ControloEntrada::LostFocus, this, [this] { ConstroiMes(); });
    connect(ssMonth, &VistaCalendario::duploClique, this, [this] { cmdVerDia_Click(); });
    connect(ssMonth, &VistaCalendario::ratoMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &p) { dicaEm(p); });
    CarregaDivisoes();
    eintAno->setMinimo(1990);
    // The year list's last year: the program's years reach further than 2030.
    const QString anos = MainMod::ListaAnos;
    // Takes four characters and leaves out the last one: from a list ending in "2040;" it reads
    // 2040.
    eintAno->setMaximo(anos.size() >= 5 ? anos.mid(anos.size() - 5, 4).toInt() : 2030);
    eintAno->setValor(Clock::today().year());
    (void)eselMes->setLista(ListaMeses);
    eselMes->setChave(EDiv.Zerar(QString::number(Clock::today().month()), 2));
    // From here the handlers work. CarregaViaturas then fills the list and ends in the first
    // ConstroiMes that gets past its guard.
    ACarregar = false;
    CarregaViaturas();
}

frmConsultaEventos::~frmConsultaEventos() = default;

// Registers the styles under the names that ConstroiMes later gives to single days, so it has to
// run before the first month is built.
void frmConsultaEventos::DefineEstilosDias()
{
    ssMonth->adicionaEstilo(Calendario::EstiloFeriado, {QColor(255, 228, 225), std::nullopt, true, marca(QColor(220, 40, 40))});
    ssMonth->adicionaEstilo(Calendario::EstiloDescanso, {QColor(235, 235, 235), std::nullopt, false, marca(QColor(140, 140, 140))});
    ssMonth->adicionaEstilo(Calendario::EstiloOcupado, {QColor(255, 246, 200), std::nullopt, true, marca(QColor(40, 90, 200))});
}

// Fills the tree from rows that each name an establishment, a department and a section, then
// applies the check rules to the first establishment. A failed connection or read leaves the tree
// empty and EstabelecimentoActual as it was.
void frmConsultaEventos::CarregaDivisoes()
{
    // The former value is kept, not assumed false, because the constructor calls this with
    // ACarregar already true.
    const bool antes = ACarregar;
    ACarregar = true;
    tvwDivisoes->clear();
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) {
        ACarregar = antes;
        return;
    }
    const Result<QList<Calendario::LinhaDivisao>> linhas = Calendario::leDivisoes(cn);
    // Closed before the error message, so no connection stays open while the user reads it.
    cn.close();
    if (!linhas) {
        ACarregar = antes;
        return Msg::erro(linhas.error());
    }
    const QIcon icones[] = {style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_DirIcon),
                            style()->standardIcon(QStyle::SP_FileIcon)};
    QHash<QString, QTreeWidgetItem *> nos;
    // Returns the node already made for the key or creates it, so rows that share a parent hang
    // under one node. Two sections of one department give four nodes: establishment, department
    // and the two sections.
    auto no = [&](QTreeWidgetItem *pai, const QString &chave, int nivel, const Calendario::LinhaDivisao &l, const QString &codigo,
                  const QString &desc) {
        if (QTreeWidgetItem *i = nos.value(chave)) return i;
        auto *i = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvwDivisoes);
        i->setText(0, codigo + QStringLiteral(" - ") + desc);
        i->setIcon(0, icones[nivel - 1]);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        i->setData(0, PapelNivel, nivel);
        i->setData(0, PapelEstab, l.estabelecimento);
        // Levels above the section keep the missing codes empty, though the row that made them has
        // all three.
        i->setData(0, PapelDep, nivel >= 2 ? l.departamento : QString());
        i->setData(0, PapelSec, nivel >= 3 ? l.seccao : QString());
        i->setCheckState(0, Qt::Checked);
        nos.insert(chave, i);
        return i;
    };
    for (const Calendario::LinhaDivisao &l : *linhas) {
        // The nodes are told apart by their codes (joined by characters no code holds); the check
        // rules read the codes kept on the nodes, never a key.
        const QString ke = QChar(1) + l.estabelecimento, kd = ke + QChar(2) + l.departamento, ks = kd + QChar(3) + l.seccao;
        QTreeWidgetItem *e = no(nullptr, ke, 1, l, l.estabelecimento, l.estabelecimentoDesc);
        QTreeWidgetItem *d = no(e, kd, 2, l, l.departamento, l.departamentoDesc);
        no(d, ks, 3, l, l.seccao, l.seccaoDesc);
    }
    tvwDivisoes->expandAll();
    // Restored before the rules run, so that outside the constructor the call below can build the
    // month.
    ACarregar = antes;
    if (QTreeWidgetItem *primeiro = tvwDivisoes->topLevelItem(0)) {
        tvwDivisoes->setCurrentItem(primeiro);
        tvwDivisoes_NodeCheck(primeiro);
        tvwDivisoes->scrollToItem(primeiro);
    }
}

// Copies the node's state to the nodes it covers, ticks its ancestors when it was ticked, and
// unticks the nodes of other establishments, so the ticks stay within one. Unticking leaves the
// ancestors as they are, and also makes the node's establishment the current one.
void frmConsultaEventos::tvwDivisoes_NodeCheck(QTreeWidgetItem *n)
{
    const bool antes = ACarregar;
    ACarregar = true; // the rules' own changes raise no rule again
    const Qt::CheckState s = n->checkState(0);
    const Calendario::No no = noDe(n);
    paraTodos(tvwDivisoes, [&](QTreeWidgetItem *i) {
        if (Calendario::abrange(no, noDe(i))) i->setCheckState(0, s);
    });
    if (s == Qt::Checked)
        for (QTreeWidgetItem *p = n->parent(); p; p = p->parent()) p->setCheckState(0, Qt::Checked);
    EstabelecimentoActual = no.estabelecimento;
    paraTodos(tvwDivisoes, [&](QTreeWidgetItem *i) {
        if (Calendario::doutroEstabelecimento(no, noDe(i))) i->setCheckState(0, Qt::Unchecked);
    });
    ACarregar = antes;
    // Does nothing while the constructor is loading. CarregaViaturas below still fills the list
    // then, as it does not test ACarregar.
    ConstroiMes();
    CarregaViaturas();
}

// Loads the vehicles of the ticked sections, then rebuilds the month, since the former vehicle
// ticks are gone with the old rows.
void frmConsultaEventos::CarregaViaturas()
{
    if (!m_lista) return;
    QList<Calendario::No> seccoes;
    paraTodos(tvwDivisoes, [&](QTreeWidgetItem *i) {
        // Only sections count; a ticked establishment or department adds nothing by itself.
        if (i->data(0, PapelNivel).toInt() == 3 && i->checkState(0) == Qt::Checked) seccoes << noDe(i);
    });
    const Calendario::Consulta c = Calendario::consultaViaturas(seccoes);
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const bool antes = ACarregar;
    // Without this, each setChecked that reports a change would run ConstroiMes, with its own
    // connection, once for each vehicle.
    ACarregar = true;
    m_lista->Load(cn, c.sql, true, c.valores);
    // Every vehicle comes unchecked.
    for (int r = 0; r < lvwViaturas->rowCount(); ++r) lvwViaturas->rows()->setChecked(r, false);
    ACarregar = antes;
    // Closed first because ConstroiMes opens a connection of its own.
    cn.close();
    ConstroiMes();
}

// The cast has no runtime check: it holds because ConstroiMes stores nothing but cPropsDia in the
// calendar. A day without an object gives a null pointer.
std::shared_ptr<cPropsDia> frmConsultaEventos::diaDe(const QString &dia) const
{
    return std::static_pointer_cast<cPropsDia>(ssMonth->objectoDia(dia));
}

// Moves the calendar to the chosen month, blanks its days, then reads the events and lays them
// over the days. It does nothing while ACarregar is set or when the month or year is out of range.
void frmConsultaEventos::ConstroiMes()
{
    if (ACarregar || !m_lista) return;
    const int ano = eintAno->valor(), mes = eselMes->Chave().toInt();
    if (mes < 1 || mes > 12 || ano < 1) return;
    ssMonth->limpaSeleccao();
    // The range is opened wide before it is narrowed, so the start never stands after the end
    // between two calls. Going from January to March, the new start would otherwise meet an end
    // still in January.
    ssMonth->defineInicio(QStringLiteral("1990-01-01"));
    ssMonth->defineFim(QStringLiteral("9999-01-01"));
    const auto [primeiro, ultimo] = Calendario::limitesDoMes(ano, mes);
    ssMonth->defineInicio(primeiro);
    ssMonth->defineFim(ultimo);
    ssMonth->seleccionaDia(primeiro);
    const QDate inicio = QDate::fromString(primeiro, QStringLiteral("yyyy-MM-dd"));
    // Each day gets an empty style, a fresh object and no caption before the database is tried, so
    // a failed read shows an empty month and not leftovers from an earlier one.
    for (int i = 0; i < inicio.daysInMonth(); ++i) {
        const QString d = Calendario::texto(inicio.addDays(i));
        ssMonth->defineEstiloDia(d, QString());
        ssMonth->defineObjectoDia(d, std::make_shared<cPropsDia>());
        ssMonth->defineLegendaDia(d, QString());
    }
    QStringList viaturas;
    for (int r = 0; r < lvwViaturas->rowCount(); ++r)
        if (lvwViaturas->rows()->isChecked(r)) viaturas << lvwViaturas->rows()->text(r, 0); // the "Código" column
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    const Result<Calendario::DadosMes> dados = Calendario::leMes(cn, ano, mes, EstabelecimentoActual, viaturas);
    cn.close();
    if (!dados) return Msg::erro(dados.error());
    const Calendario::Mes m = Calendario::constroiMes(ano, mes, *dados);
    // Without a division the label keeps its former text, which imprime also prints.
    if (m.divisao) lblDivisao->setText(*m.divisao);
    for (const Calendario::DiaMes &d : m.dias) {
        ssMonth->defineEstiloDia(d.data, d.estilo);
        ssMonth->defineLegendaDia(d.data, d.legenda);
        ssMonth->defineObjectoDia(d.data, d.props);
    }
}

// Opens the first selected day, if there is one, and rebuilds the month in either case. The
// rebuild moves the selection back to the first of the month.
void frmConsultaEventos::cmdVerDia_Click()
{
    if (const std::optional<QDate> d = ssMonth->primeiroSeleccionado()) {
        const QString dia = Calendario::texto(*d);
        // The shared pointer keeps the day's object alive even if the calendar replaces it while
        // the window is open.
        frmConsultaEventosPropsDia::ShowIns(this, dia, QString(), diaDe(dia));
    }
    // The user may have added or changed occurrences.
    ConstroiMes();
    ssMonth->setFocus(Qt::OtherFocusReason);
}

// Sets the tooltip for the point under the mouse: a fixed text outside the days, the day's own
// text, or a line with the date when that text is empty. A day without an object leaves the
// tooltip unchanged.
void frmConsultaEventos::dicaEm(const QPoint &p)
{
    const std::optional<QDate> d = ssMonth->diaEm(p);
    if (!d) return ssMonth->setToolTip(TextoForaDosDias);
    const std::shared_ptr<cPropsDia> props = diaDe(Calendario::texto(*d));
    if (!props) return;
    ssMonth->setToolTip(!props->ToolTip.isEmpty()
                            ? props->ToolTip
                            : QStringLiteral("Sem Informação para este dia. (") + EDiv.GData(*d) + u')');
}

// Brings both splitters back within their limits after a drag, a resize or the first show. Before
// the first show the sizes are not yet those of the layout, so it returns at once.
void frmConsultaEventos::AjustaControlos()
{
    if (m_aAjustar || !m_mostrada) return;
    // Stops a second entry should setting the sizes move a splitter or resize the window.
    m_aAjustar = true;
    const int m = Twips::paraPixelsY(Margem, this);
    const int w = width(), h = height();
    QList<int> v = fraSplitV->sizes();
    if (v.size() == 2) {
        const int total = v[0] + v[1];
        const int minimo = int(0.2 * w), maximo = w - fraBotoes->width();
        // The upper limit is raised to the lower one if need be, because std::clamp is undefined
        // with the limits reversed. With w = 800, 247 for the buttons and a total of 780, the left
        // pane stays from 160 to 553; with w = 200 the limits would be 40 and -47, and it gets 40.
        const int esquerda = std::clamp(v[0], std::min(minimo, total), std::max(std::min(maximo, total), std::min(minimo, total)));
        if (esquerda != v[0]) fraSplitV->setSizes({esquerda, total - esquerda});
    }
    QList<int> hs = fraSplitH->sizes();
    if (hs.size() == 2) {
        const int total = hs[0] + hs[1];
        // Both panes keep about a fifth of the height: with h = 500 and m = 8 the tree may take
        // 100 to 384.
        const int minimo = int(0.2 * h), maximo = int(h - 0.2 * h - 2 * m);
        const int topo = std::clamp(hs[0], std::min(minimo, total), std::max(std::min(maximo, total), std::min(minimo, total)));
        if (topo != hs[0]) fraSplitH->setSizes({topo, total - topo});
    }
    m_aAjustar = false;
}

// Restores the splitters on the first show only, when the layout has given them real sizes; a
// later show keeps what the user has set.
void frmConsultaEventos::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_mostrada || JanelaBase::emRegisto()) return;
    // Set before AjustaControlos, which would otherwise return without applying the limits.
    m_mostrada = true;
    // The saved splitters, in twips; 0 (none saved) is pushed to the least the layout allows.
    const int esquerda = Twips::paraPixelsX(int(Eventos::inteiroDefinicao(Eventos::leDefinicao(Nome, ChaveV, QStringLiteral("0")))), this);
    const int topo = Twips::paraPixelsY(int(Eventos::inteiroDefinicao(Eventos::leDefinicao(Nome, ChaveH, QStringLiteral("0")))), this);
    // Kept at 1 or more in case the layout has given the splitter no room beyond its handle.
    const int totalV = std::max(1, fraSplitV->width() - fraSplitV->handleWidth());
    const int totalH = std::max(1, fraSplitH->height() - fraSplitH->handleWidth());
    fraSplitV->setSizes({esquerda, totalV - esquerda});
    fraSplitH->setSizes({topo, totalH - topo});
    AjustaControlos();
}

void frmConsultaEventos::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A smaller window can leave a splitter beyond its limits, so they are applied again.
    AjustaControlos();
}

// Stores the positions in twips, the unit showEvent expects. A window never shown saves nothing,
// so it cannot overwrite the stored positions with sizes from before the layout.
void frmConsultaEventos::guardaDivisores()
{
    if (!m_mostrada) return;
    Eventos::gravaDefinicao(Nome, ChaveV, QString::number(Twips::dePixelsX(fraSplitV->sizes().value(0), this)));
    Eventos::gravaDefinicao(Nome, ChaveH, QString::number(Twips::dePixelsY(fraSplitH->sizes().value(0), this)));
}

void frmConsultaEventos::closeEvent(QCloseEvent *e)
{
    guardaDivisores();
    QWidget::closeEvent(e);
}

// Prints from the day objects already in the calendar, without reading the month again, so the
// sheet matches the last month built.
void frmConsultaEventos::imprime()
{
    const int ano = eintAno->valor(), mes = eselMes->Chave().toInt();
    if (mes < 1 || mes > 12) return;
    // The button colour goes into the heading as one number with red in the low byte: red 212,
    // green 208 and blue 200 give 0xC8D0D4.
    const QColor face = palette().color(QPalette::Button);
    const Escala::Cabecalho cab{MainMod::EmpresaSeleccionada, eselMes->Texto(), ano,
                                qint32(face.red() | face.green() << 8 | face.blue() << 16)};
    (void)Escala::corre(*this, windowTitle(),
                        Escala::preenche(ano, mes, EstabelecimentoActual, lblDivisao->text(),
                                         [this](const QString &dia) { return diaDe(dia); }),
                        cab);
}
