/*
 * Builds the choice window for the vehicle sheets and turns what its controls hold into the
 * request that FichasViaturas::imprime receives. The constructor makes the controls from top to
 * bottom and gathers them in one list, handed to the frame once the last button exists. A change
 * between landscape and portrait goes through tipoDeImpressao, which keeps the two check boxes in
 * step with it. Nothing typed is stored apart from the widgets: pedido() reads them afresh at the
 * click on the print button. While the access catalogue is being recorded, the constructor stops
 * before it fills in the dates.
 */
#include "reportwindows/frmImpFichasViaturas.h"

#include "common/Janelas.h"
#include "common/controls/Edatas.h"
#include "common/dialogs/CampoCodigo.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

namespace {

using Lookup = bool (CPesquisaTabelas::*)(QLineEdit *, QLabel *, bool, const QString &);

// The lookup of each filter row, in the catalogue's order (the vehicles' takes no extra condition).
PesquisaCodigo lookupDaLinha(int i)
{
    // The position is the link to Historico::catalogo(): i = 4 gives Cores, so both must change
    // together. Entry 0 is null because Viaturas takes a fifth argument and does not fit the
    // Lookup type. A table shorter than NumFiltros would still compile, its missing entries null,
    // and those rows would then look up vehicles.
    static constexpr Lookup tabela[Historico::NumFiltros] = {
        nullptr, &CPesquisaTabelas::Marcas, &CPesquisaTabelas::Modelos, &CPesquisaTabelas::Categorias,
        &CPesquisaTabelas::Cores, &CPesquisaTabelas::Combustiveis, &CPesquisaTabelas::Estabelecimentos,
        &CPesquisaTabelas::Departamentos, &CPesquisaTabelas::Seccoes, &CPesquisaTabelas::CentrosCusto};
    if (!tabela[i])
        return [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Viaturas(c, l, lista, p, {}); };
    return [m = tabela[i]](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return (PesquisaTabelas.*m)(c, l, lista, p); };
}

// The caption is decoded as UTF-8 because the captions carry accents; the object name is plain
// Latin-1. The coordinates count from `pai`, so the controls inside Frame1 are placed relative to
// the frame and not to the window.
template <class T>
T *comTexto(QWidget *pai, const char *nome, const char *texto, int x, int y, int largura, int altura)
{
    auto *w = Dialogo::cria<T>(pai, QString::fromLatin1(nome), x, y, largura, altura);
    w->setText(QString::fromUtf8(texto));
    return w;
}

// One choice among the options, kept by hand: Qt's exclusive groups take the options for one field
// in the chain, and Enter and Esc must move between them.
void exclusivas(QList<QRadioButton *> opcoes)
{
    for (QRadioButton *o : opcoes) {
        // Without this Qt would group sibling radio buttons by itself.
        o->setAutoExclusive(false);
        QObject::connect(o, &QRadioButton::toggled, o, [o, opcoes](bool marcada) {
            if (marcada) {
                // Unchecking the others fires their own toggled(false), but `o` is already checked
                // by then, so the branch below leaves them off.
                for (QRadioButton *outra : opcoes)
                    if (outra != o) outra->setChecked(false);
            } else if (std::none_of(opcoes.begin(), opcoes.end(), [](QRadioButton *b) { return b->isChecked(); })) {
                // A click on the option already chosen switches it off, since Qt no longer
                // prevents it. With no option left checked it is put back on, so a group that has
                // a choice keeps one. The nested signal finds the others off and ends there.
                o->setChecked(true);
            }
        });
    }
}

constexpr int XCaixa = 1560, LarguraLegenda = 1410;

} // namespace

frmImpFichasViaturas::frmImpFichasViaturas(QWidget *parent) : QWidget(parent), m_janela(this, FichasViaturas::NomeJanela)
{
    setWindowTitle(FichasViaturas::Titulo);
    QList<JanelaBase::Elo> ordem;

    optOrderMatricula = comTexto<QRadioButton>(this, "optOrderMatricula", "Ordenado por Matrícula", 120, 120, 2655, 255);
    optOrderCodigo = comTexto<QRadioButton>(this, "optOrderCodigo", "Ordenado por Código", 2880, 120, 2655, 255);
    optOrderDescricao = comTexto<QRadioButton>(this, "optOrderDescricao", "Ordenado por Descrição", 5640, 120, 2655, 255);
    exclusivas({optOrderMatricula, optOrderCodigo, optOrderDescricao});
    ordem << optOrderMatricula << optOrderCodigo << optOrderDescricao;
    optOrderMatricula->setChecked(true);
    JanelaBase::semEsc(optOrderMatricula); // Esc on the first field does nothing

    for (int i = 0; i < Historico::NumFiltros; ++i) {
        const Historico::FiltroCodigo &f = Historico::catalogo()[size_t(i)];
        const auto c = CampoCodigo::cria(this, {.nome = f.nome, .y = 480 + 360 * i, .x = XCaixa, .largura = 1215,
                                                .xBotao = XCaixa + 1200, .xDescricao = XCaixa + 1560, .larguraDescricao = 5175,
                                                .legenda = f.legenda, .xLegenda = 120, .larguraLegenda = LarguraLegenda,
                                                .padrao = f.padrao, .pesquisa = lookupDaLinha(i)});
        codigos[size_t(i)] = c.codigo;
        botoes[size_t(i)] = c.botao;
        descricoes[size_t(i)] = c.descricao;
        c.descricao->setText(f.rotulo);
        ordem << c.codigo;
    }

    // Each block's place follows from the one above it. With ten rows, yDatas = 480 + 3600 + 60 =
    // 4140, yLista = 4620, yTipo = 7380 and the window's height 8475; another filter row pushes
    // everything below it down by 360.
    const int yDatas = 480 + 360 * Historico::NumFiltros + 60;
    edatDataInicial = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataInicial"), XCaixa, yDatas, 1455, 315);
    m_janela.rotulo(QStringLiteral("Dt Inicial p/ Hist."), 120, yDatas, LarguraLegenda, 285, edatDataInicial)
        ->setToolTip(QStringLiteral("Data Inicial para Históricos"));
    edatDataInicial->setToolTip(QStringLiteral("Data Inicial para Históricos"));
    edatDataFinal = Dialogo::cria<Edatas>(this, QStringLiteral("edatDataFinal"), 5040, yDatas, 1455, 315);
    m_janela.rotulo(QStringLiteral("Dt Final p/ Hist."), 3480, yDatas, 1500, 285, edatDataFinal)
        ->setToolTip(QStringLiteral("Data Final para Históricos"));
    edatDataFinal->setToolTip(QStringLiteral("Data Final para Históricos"));
    ordem << edatDataInicial << edatDataFinal;

    const int yLista = yDatas + 480;
    // Short enough, with the print type and the buttons on one row below it, for the window to fit
    // the main window's area at its first size.
    lvwImprimir = Dialogo::cria<ListView>(this, QStringLiteral("lvwImprimir"), 120, yLista + 240, 8175, 2400);
    m_janela.rotulo(QStringLiteral("Opções a Imprimir"), 120, yLista, 3000, 240, lvwImprimir);
    lvwImprimir->setCheckBoxes(true);
    // A failure to set up the column is shown, and the constructor goes on.
    if (Status s = Tavik.Cria_lvwLISTA(lvwImprimir, QStringLiteral("Opção a Imprimir,6600/")); !s) ErrorBox::Erros(s.error());
    // The caption also serves as the option's key: pedido() sends back the text of the marked
    // rows, not their numbers.
    for (const FichasViaturas::OpcaoLista &o : FichasViaturas::opcoes()) lvwImprimir->addRow(o.legenda);
    // Marked before the connection below is made, so this first mark does not move the selection.
    lvwImprimir->rows()->setChecked(0, true);
    // The item whose mark just changed becomes the selected one.
    connect(lvwImprimir->rows(), &ListViewModel::rowCheckChanged, this, [this](int row) { lvwImprimir->setSelectedRow(row); });
    // Two filters are needed because Qt delivers mouse events to the list's viewport and key
    // events to the list itself.
    lvwImprimir->viewport()->installEventFilter(this);
    lvwImprimir->installEventFilter(this);
    JanelaBase::semEsc(lvwImprimir, false);
    ordem << lvwImprimir;

    const int yTipo = yLista + 2760;
    Frame1 = Dialogo::cria<QGroupBox>(this, QStringLiteral("Frame1"), 120, yTipo, 5655, 975);
    Frame1->setTitle(QStringLiteral("Tipo de Impressão"));
    optPaisagem = comTexto<QRadioButton>(Frame1, "optPaisagem", "Paisagem", 240, 300, 1215, 255);
    optRetrato = comTexto<QRadioButton>(Frame1, "optRetrato", "Retrato", 240, 600, 1215, 255);
    chkObsDiscri = comTexto<QCheckBox>(Frame1, "chkObsDiscri", "Observações Discriminadas", 1800, 300, 3615, 255);
    chkPreImpresso = comTexto<QCheckBox>(Frame1, "chkPreImpresso", "Pré-Impresso (Ignora Cab. e Rodapé)", 1800, 600, 3615, 255);
    exclusivas({optPaisagem, optRetrato});
    optPaisagem->setChecked(true);
    // Set by hand because tipoDeImpressao is not connected yet when landscape is checked above; it
    // must match that method's landscape branch.
    chkPreImpresso->setEnabled(false);
    // Must come after exclusivas(), as Qt calls slots in the order of connection. On a click on
    // landscape, the group's slot first unchecks portrait, and tipoDeImpressao then reads the
    // settled state. A click on portrait arrives here too, through the unchecking of landscape.
    connect(optPaisagem, &QRadioButton::toggled, this, [this] { tipoDeImpressao(); });
    ordem << optPaisagem << optRetrato << chkObsDiscri << chkPreImpresso;

    const int yBotoes = yTipo + 360;
    const auto [imprimir, fechar] = m_janela.botoesImpressao(5880, 7095, yBotoes, 1200, [this] { (void)FichasViaturas::imprime(pedido()); });
    cmdImprimir = imprimir;
    cmdFechar = fechar;
    ordem << cmdImprimir << cmdFechar;
    m_janela.ordem(ordem);
    Dialogo::fixaTamanho(this, 8415, yTipo + 1095);

    // The catalogue's run needs the frame and the buttons, which exist by now, but the window must
    // load nothing; the date boxes are left as they were made.
    if (JanelaBase::emRegisto()) return;
    edatDataInicial->setConteudoAMD(Tavik.Data_Actual_PData_str({}, QStringLiteral("01"), QStringLiteral("01")));
    edatDataFinal->setConteudoAMD(Tavik.Data_Actual_PData_str());
}

void frmImpFichasViaturas::tipoDeImpressao()
{
    if (optRetrato->isChecked()) {
        // Portrait always prints the itemised layout, and only it may go on pre-printed paper.
        chkObsDiscri->setChecked(true);
        // Locked but still checked: pedido() reads the mark whether or not the box is enabled.
        chkObsDiscri->setEnabled(false);
        chkPreImpresso->setEnabled(true);
    } else {
        // The mark that portrait set stays when the user returns to landscape; the box is merely
        // unlocked, and can then be cleared.
        chkObsDiscri->setEnabled(true);
        // Cleared as well as disabled, because pedido() would otherwise still report pre-printed
        // paper for a landscape sheet.
        chkPreImpresso->setChecked(false);
        chkPreImpresso->setEnabled(false);
    }
}

// The right button and the menu key both invert a mark, the flag telling the mouse (true) from the
// keyboard (false). Returning true ends the event here, so the list does not handle it as well;
// other events go on as usual.
bool frmImpFichasViaturas::eventFilter(QObject *o, QEvent *e)
{
    if (o == lvwImprimir->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        Tavik.LVW_LISTA_Inverte_Check(lvwImprimir, true);
        return true;
    }
    if (o == lvwImprimir && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Menu) {
        Tavik.LVW_LISTA_Inverte_Check(lvwImprimir, false);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

FichasViaturas::Pedido frmImpFichasViaturas::pedido() const
{
    // The request refers to this window instead of holding a copy, so it must not outlive it. The
    // cast is needed because this method is const and the request wants a window it can change.
    FichasViaturas::Pedido p{.janela = const_cast<frmImpFichasViaturas &>(*this)};
    for (int i = 0; i < Historico::NumFiltros; ++i) p.codigos[size_t(i)] = codigos[size_t(i)]->text().trimmed();
    p.ordem = optOrderCodigo->isChecked()      ? FichasViaturas::Ordem::Codigo
              : optOrderDescricao->isChecked() ? FichasViaturas::Ordem::Descricao
                                               : FichasViaturas::Ordem::Matricula;
    // A bound holds only when its box shows a date.
    if (!edatDataInicial->Conteudo().trimmed().isEmpty()) p.dataInicial = edatDataInicial->ConteudoAMD();
    if (!edatDataFinal->Conteudo().trimmed().isEmpty()) p.dataFinal = edatDataFinal->ConteudoAMD();
    for (int r = 0; r < lvwImprimir->rowCount(); ++r)
        if (lvwImprimir->rows()->isChecked(r)) p.marcadas << lvwImprimir->rows()->text(r, 0);
    p.preImpresso = chkPreImpresso->isChecked();
    p.discriminadas = chkObsDiscri->isChecked();
    // 1 stands for landscape, 0 for portrait.
    p.orientacao = optPaisagem->isChecked() ? 1 : 0;
    return p;
}

void frmImpFichasViaturas::registaJanela()
{
    Janelas::registaFilha(FichasViaturas::NomeJanela, [](QWidget *) { return new frmImpFichasViaturas; },
                          {Janelas::Lugar::CantoDaArea});
}
