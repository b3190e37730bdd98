/*
 * Shows the due repair lines in a list and turns the checked ones into printed notices, one per
 * vehicle. Abrir_Revisoes obtains the window from Janelas and preenche replaces its rows, keeping
 * the vehicle in m_viatura so that the refresh button can repeat the query. Imprimir takes
 * vehicle, reasons and line numbers back from the list's cells and tags, so Coluna, Declaracao and
 * the cells of addRow must keep one order. The row's tag is the number under which the chosen date
 * is stored during drawing. closeEvent saves the window's place and showEvent puts it back.
 */
#include "movements/frmRevisoes.h"

#include "common/EDiv.h"
#include "common/Janelas.h"
#include "common/controls/frmCalendario.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Windows.h"
#include "db/Connection.h"
#include "events/data/Definicoes.h"
#include "events/frmTabEventos_AVISOS.h"
#include "movements/data/AvisoRevisoes.h"
#include "ui/ColunasInteiras.h"
#include "movements/data/DadosRevisoes.h"
#include "movements/EditorMovimento.h"
#include "print/cPrinter.h"
#include "reports/ImpressaoEmCurso.h"
#include "reports/Relatorio.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>

namespace {

// The list's columns, counted from 0.
enum Coluna { ColImprimir, ColViatura, ColMatricula, ColIntervencao, ColProduto, ColRegistoActual, ColPrxRevisao, ColUnidade, ColData };

// A whole reading as the list shows it: no decimals, "," between thousands.
QString inteiro(Money m) { return EDiv.FDNum(m, 0, QStringLiteral(",")).trimmed(); }

// The revision reading to whole units, halves up.
Money metadeParaCima(Money m)
{
    // Integer division cuts towards zero, so half a unit is added to the magnitude and the sign is
    // put back afterwards: 1234.5 gives 1235, 1234.4 gives 1234 and -2.5 gives -3.
    const std::int64_t r = m.raw(), s = Money::Scale;
    const std::int64_t q = r >= 0 ? (r + s / 2) / s : -((-r + s / 2) / s);
    return Money::fromInt(q);
}

QWidget *cria(QWidget *) { return new frmRevisoes; }

} // namespace

frmRevisoes::frmRevisoes(QWidget *parent) : QWidget(parent), m_janela(this, Nome)
{
    setWindowTitle(Legenda);
    lvwRevisoes = Dialogo::cria<ListView>(this, QStringLiteral("lvwRevisoes"), 0, 0, 9150, 4500);
    lvwRevisoes->setCheckBoxes(true);
    // The right button and the Menu key invert checks in eventFilter; without this policy they
    // could raise a context menu instead.
    lvwRevisoes->setContextMenuPolicy(Qt::PreventContextMenu);
    // Two filters are needed: mouse events arrive at the viewport, key events at the list itself.
    lvwRevisoes->viewport()->installEventFilter(this);
    lvwRevisoes->installEventFilter(this);
    JanelaBase::semEsc(lvwRevisoes);
    linRegua = Dialogo::cria<QFrame>(this, QStringLiteral("linRegua"), 0, 4575, 9150, 30);
    linRegua->setFrameShape(QFrame::HLine);
    linRegua->setFrameShadow(QFrame::Sunken);
    cmdRefresh = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdRefresh"), 4755, 4680, 1335, 615, QStringLiteral("&Actualizar"));
    cmdImprimir = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdImprimir"), 6195, 4680, 1335, 615, QStringLiteral("&Imprimir"));
    cmdFechar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdFechar"), 7635, 4680, 1335, 615, QStringLiteral("&Fechar"));
    for (QWidget *w : QList<QWidget *>{cmdRefresh, cmdImprimir, cmdFechar}) w->setProperty("Tag", QStringLiteral("1"));
    // m_viatura changes only after a successful read, so this repeats the query behind the rows on
    // display, even if another vehicle was asked for since and failed.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { Abrir_Revisoes(m_viatura); });
    // The right alone: a notice may be printed in a blocked company (it stores dates on its own).
    m_janela.liga(cmdImprimir, false, [this] { Imprimir(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { m_janela.fecha(); });
    m_janela.defineCancelar(cmdFechar);
    // The header counts its sections from 0 and OrdenaLista is given a count from 1: a click on
    // ColViatura (1) passes 2.
    connect(lvwRevisoes->header(), &QHeaderView::sectionClicked, this, [this](int c) { Tavik.OrdenaLista(lvwRevisoes, c + 1); });
    Dialogo::fixaTamanho(this, 9150, 5415);
    // Under emRegisto the list gets no columns, and showEvent and closeEvent leave the stored
    // place alone as well.
    if (JanelaBase::emRegisto()) return;
    if (Status s = Tavik.Cria_lvwLISTA(lvwRevisoes, Declaracao); !s) ErrorBox::Erros(s.error());
}

frmRevisoes::~frmRevisoes() = default;

frmRevisoes *frmRevisoes::instancia() { return qobject_cast<frmRevisoes *>(Janelas::aberta(Nome)); }

void frmRevisoes::registaJanela()
{
    // Opened by name, the window lists the whole fleet; the movement editors reach it through the
    // second hook, with their own vehicle.
    Janelas::registaComAbertura(Nome, [] { Abrir_Revisoes(QString()); }, cria);
    EditorMovimento::defineRevisoes([](QWidget *, const QString &v) { Abrir_Revisoes(v); });
}

void frmRevisoes::Abrir_Revisoes(const QString &viatura)
{
    // Asked before abreFilha, because afterwards an instance exists in either case.
    const bool aberta = instancia() != nullptr;
    auto *w = qobject_cast<frmRevisoes *>(Janelas::abreFilha(Nome, cria));
    if (!w) return;
    // A window made just now whose fill failed is not brought forward; one that was already open
    // is, with its former rows.
    if (!w->preenche(viatura) && !aberta) return;
    Janelas::abreFilha(Nome, cria); // to the front
}

bool frmRevisoes::preenche(const QString &viatura)
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return false;
    const Result<QList<DadosRevisoes::Linha>> linhas = DadosRevisoes::devidas(cn, viatura);
    // Closed before the result is looked at, so no connection is held while the error box waits
    // for the user.
    cn.close();
    if (!linhas) {
        Msg::erro(linhas.error(), Msg::Forma::NumeroLinha);
        return false;
    }
    m_viatura = viatura;
    ListViewModel *m = lvwRevisoes->rows();
    m->clearRows();
    for (const DadosRevisoes::Linha &l : *linhas) {
        // Both readings are whole before they are formatted: a next revision of 15000.5 is listed
        // as 15,001. The row then takes nine cells in the order of Coluna, followed by the plain
        // forms of the two readings and the date, in the order in which Declaracao types those
        // columns.
        const Money actual = Money::fromInt(l.registoActual), proxima = metadeParaCima(l.proximaRevisao);
        // The line's number is the row's tag: the check box column shows nothing else.
        m->addRow({QString(), l.viatura, l.matricula + QStringLiteral("  ") + l.descricaoViatura,
                                 l.intervencao, l.produto, inteiro(actual), inteiro(proxima), l.unidade, EDiv.GData(l.dataReparacao),
                                 actual.toString(), proxima.toString(), l.dataReparacao},
                  QString::number(l.numRegisto), true);
    }
    if (m->count() > 0) lvwRevisoes->setSelectedRow(0);
    Ui::colunasInteiras(lvwRevisoes, {ColRegistoActual, ColPrxRevisao, ColData});
    return true;
}

void frmRevisoes::Imprimir()
{
    // While the notices are drawn a press asks for no date: the run would refuse it after.
    if (ImpressaoEmCurso::emCurso(this)) return;
    ListViewModel *m = lvwRevisoes->rows();
    if (m->count() == 0) return;
    const QString hoje = Tavik.Data_Actual_PData_str();
    // The calendar is given the date in its GData form, and pData converts the answer back, so
    // that dia has the same form from either source.
    const QString d = EDiv.pData(frmCalendario::Calendario(EDiv.GData(hoje), LegendaData, this));
    // A blank answer from the calendar does not stop the printing: today's date is used.
    const QString dia = d.trimmed().isEmpty() ? hoje : d;
    // The dates are stored as each reason is drawn, each statement on its own: a connection
    // apart from the run's read-only snapshot.
    DbConnection escrita;
    if (!JanelaBase::ligaEmpresa(escrita)) return;
    // One notice per vehicle, in the order the list shows its first checked row; with nothing
    // checked, the notice of the current row's vehicle without reasons.
    QList<AvisoRevisoes::Aviso> pedidos;
    // Finds the vehicle's notice or appends one. Checked rows of vehicles A, B, A give two
    // notices, A with two reasons and B with one. The reference points into pedidos and a later
    // append may move the elements, so use it at once and do not keep it.
    auto avisoDe = [&](const QString &v) -> AvisoRevisoes::Aviso & {
        for (AvisoRevisoes::Aviso &a : pedidos)
            if (a.viatura == v) return a;
        pedidos.append({v, {}, {}});
        return pedidos.last();
    };
    for (int r = 0; r < m->count(); ++r)
        if (m->isChecked(r))
            avisoDe(m->text(r, ColViatura)).motivos.append({m->tag(r).toLongLong(), m->text(r, ColIntervencao), m->text(r, ColProduto)});
    // selectedRow may be below zero when no row is current; the first row then serves, and the
    // count test above guarantees that it exists.
    if (pedidos.isEmpty()) avisoDe(m->text(std::max(lvwRevisoes->selectedRow(), 0), ColViatura));
    const QString comparencia = frmTabEventos_AVISOS::localComparencia();
    const QString emissao = frmTabEventos_AVISOS::localEmissao();
    // Both steps capture locals by reference, escrita and dia among them, so they must have run
    // before Imprimir returns.
    Relatorio::corre<QList<AvisoRevisoes::Aviso>>(
        {.titulo = windowTitle(), .janela = *this},
        [&](DbConnection &cn) -> Result<QList<AvisoRevisoes::Aviso>> {
            QList<AvisoRevisoes::Aviso> avisos = pedidos;
            for (AvisoRevisoes::Aviso &a : avisos) {
                const Result<AvisoRevisoes::Aviso> lido = AvisoRevisoes::le(cn, a.viatura, dia, comparencia);
                if (!lido) return lido.error();
                // Only the paragraph comes from the database; the reasons remain those checked in
                // the list.
                a.paragrafo = lido->paragrafo;
            }
            return avisos;
        },
        [&](cPrinter &prt, const QList<AvisoRevisoes::Aviso> &avisos) -> Result<Relatorio::Desenhado> {
            // The callback stores the date through escrita for the line number it is handed;
            // whether the drawing reached its end is passed on to the run.
            const Result<AvisoRevisoes::Fim> fim = AvisoRevisoes::desenha(
                prt, avisos, emissao, [&](qint64 n) { return DadosRevisoes::guardaData(escrita, n, dia); });
            if (!fim) return fim.error();
            return Relatorio::desenhado(*fim == AvisoRevisoes::Fim::Completo);
        });
}

bool frmRevisoes::eventFilter(QObject *o, QEvent *e)
{
    // Only the release is taken, so the press still reaches the list first. Returning true keeps
    // the release from it.
    if (o == lvwRevisoes->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        Tavik.LVW_LISTA_Inverte_Check(lvwRevisoes, true);
        return true;
    }
    if (o == lvwRevisoes && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Menu) {
        Tavik.LVW_LISTA_Inverte_Check(lvwRevisoes, false);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void frmRevisoes::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_colocada || JanelaBase::emRegisto()) return;
    // Set before the call is queued, so that showing the window again neither queues a second move
    // nor undoes a place the user chose meanwhile.
    m_colocada = true;
    // The window's own place (twips), over the one the frame restored.
    QTimer::singleShot(0, this, [this] {
        // With nothing stored yet both values are 0, the top left corner.
        const int topo = int(Eventos::inteiroDefinicao(Eventos::leDefinicao(Nome, QStringLiteral("Me_Top"), QStringLiteral("0"))));
        const int esquerda = int(Eventos::inteiroDefinicao(Eventos::leDefinicao(Nome, QStringLiteral("Me_Left"), QStringLiteral("0"))));
        // Inside the main window it is the surrounding subwindow that has a position to set;
        // without one the form moves itself.
        QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        // A maximized frame has to return to its normal size before a move can place it.
        if (moldura->isMaximized()) moldura->showNormal();
        moldura->move(Twips::paraPixelsX(esquerda, this), Twips::paraPixelsY(topo, this));
    });
}

void frmRevisoes::closeEvent(QCloseEvent *e)
{
    if (!JanelaBase::emRegisto()) {
        const QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        // Written in twips under the keys showEvent reads, and measured on the same frame that it
        // moves.
        Eventos::gravaDefinicao(Nome, QStringLiteral("Me_Top"), QString::number(Twips::dePixelsY(moldura->y(), this)));
        Eventos::gravaDefinicao(Nome, QStringLiteral("Me_Left"), QString::number(Twips::dePixelsX(moldura->x(), this)));
    }
    QWidget::closeEvent(e);
}
