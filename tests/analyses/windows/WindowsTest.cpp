// The three analysis windows as a working user on a fresh company: the cost analysis's load,
// yearly and monthly views, charts, filters, the refused print key at open and its printout; the
// month's expense lines as the month's figure; the global analysis's ticks and printout.
#include "support/Golden.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/JanelaBase.h"
#include "common/Janelas.h"
#include "common/utility/Grafico.h"
#include "core/MainMod.h"
#include "core/Windows.h"
#include "print/Documento.h"
#include "analyses/windows/frmAnaliseCustos.h"
#include "analyses/windows/frmAnaliseCustosDespesas.h"
#include "analyses/windows/frmAnaliseGlobal.h"
#include "analyses/windows/frmImpMapaConfViaturas.h"
#include "common/cRegistry.h"
#include "common/controls/Inteiro.h"
#include <QCheckBox>
#include <QTabBar>
#include "ui/ListView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace FicheiroWindowsTest {

namespace {

// Drives the analysis windows as a user would, inside a shown main window with an MDI area, and
// compares their lists, charts and printouts with figures worked out from a small set of costs.
// Most tests open a window by its name through abre, act on its public controls and read the rows
// back with linha. Answers to questions are prepared before the click that raises them, because
// the question comes up inside that click. The area, the output and the list of open windows are
// shared by the whole process, so SetUp installs them before a window opens and TearDown closes
// the windows before taking them away.
class Analises : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    QMainWindow principal;
    // Owned by the main window once SetUp makes it the central widget, so it is not deleted here.
    QMdiArea *area = new QMdiArea;

    // The area and the window registrations must be in place before abre is called, since windows
    // are opened by name into that area.
    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::Agrupamento = u("3");
        MainMod::MostraFiltrosCab = u("S");
        Impressao::instalaSaida(&saida);
        principal.setCentralWidget(area);
        principal.resize(1400, 900);
        principal.show();
        ::Janelas::defineArea(area);
        frmAnaliseCustos::registaJanelas();
        // The dates sit on edges: 29 February and 1 March 2016 fall in different months, and the
        // 2015 fill of V2 is earlier than its purchase in May 2016. V3 has neither a purchase date
        // nor a cost. V1 carries the main figures: 500 in 2014, 100 in 2015 and 1975.50 in 2016.
        empresa.exec({
            u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Alfa')"),
            u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, DataAquisicao, TotalUnidades, UnidadeContagem, Marca) VALUES "
              "('V1', 'AA-01-01', 'Carro Um', '2014-03-01', 1000, 'Km', 'M1'), ('V2', 'BB-02-02', 'Carro Dois', '2016-05-10', 0, 'Km', ''), "
              "('V3', 'CC-03-03', 'Sem Custos', '', 0, 'Km', '')"),
            u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Bomba Central')"),
            u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Valor, Fornecedor, NumKilometros) VALUES "
              "('V1', '2015-01-10', 100, 'F1', 1500), ('V1', '2016-02-29', 50.5, 'F1', 2000), ('V1', '2016-03-01', 25, 'F1', 2100), "
              "('V2', '2015-05-01', 70, 'F1', 10), ('V2', '2016-06-01', 80, 'F1', 20)"),
            u("INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas) VALUES ('V1', '2016-02-10', '09:00', 300)"),
            u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES ('V1', '2014-12-01', 500), ('V1', '2016-01-01', 1600)"),
        });
    }
    void TearDown() override
    {
        area->closeAllSubWindows();
        // Closing may only post a deletion, and Qt keeps such events for the event loop, which
        // does not run here. Sending them now destroys the windows while the area and the output
        // still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ::Janelas::defineArea(nullptr);
        // The list of windows outlives the fixture, so a name left in it could reach the next
        // test.
        for (const char *n : {"frmAnaliseCustos", "frmAnaliseGlobal", "frmAnaliseCustosDespesas", "frmImpMapaConfViaturas"}) ::Janelas::remove(QString::fromLatin1(n));
        Impressao::instalaSaida(nullptr);
    }
    // Opens a window by name and returns it with its own type, or null when it is not open or is
    // of another type. A gtest ASSERT cannot be used in a function that returns a value, so
    // callers check the pointer again.
    template <class T>
    T *abre(const QString &nome)
    {
        Windows::abre(nome);
        T *w = qobject_cast<T *>(::Janelas::aberta(nome));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Opens the cost analysis and waits until its load has shown something: either rows or a
    // message. The message counts too, or a refused right would hold the test until the wait gives
    // up.
    frmAnaliseCustos *abreCustos()
    {
        auto *w = abre<frmAnaliseCustos>(u("frmAnaliseCustos"));
        if (w) {
            EXPECT_TRUE(TestWait::until([&] { return w->lvwAnaliseGeral->rowCount() > 0 || !messages.texts().isEmpty(); }));
        }
        return w;
    }
    // Takes as many cells as the row has, so comparing the result with a list also checks the
    // number of cells, including ones such as the month number at the end of a monthly row.
    static QStringList linha(ListView *l, int r)
    {
        QStringList c;
        for (int i = 0; i < l->rows()->cellCount(r); ++i) c << l->rows()->text(r, i);
        return c;
    }
    // The charts lay themselves out in posted events: drawn as they are before a picture is taken.
    static void desenhado()
    {
        // More than one round, because handling one event can post another. The deferred deletions
        // are sent by hand, as processEvents leaves them waiting.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Selects the row first, so that a handler reading the selection finds the new one, then emits
    // the signal that a real mouse click would bring.
    static void clica(ListView *l, int r)
    {
        l->setSelectedRow(r);
        emit l->clicked(l->indexOfRow(r));
    }
};

TEST_F(Analises, TheLoadFillsTheYearsTheFirstVehiclesYearsAndItsLatestYearsMonths)
{
    frmAnaliseCustos *w = abreCustos();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tabPagina->currentIndex(), 0);
    ASSERT_EQ(w->lvwAnaliseGeral->rowCount(), 3);
    EXPECT_EQ(w->lvwAnaliseGeral->headerCount(), 6); // Codigo, VIATURA, 2014, 2015, 2016, TOTAL
    // 2016 is 50.50 + 25 + 300 + 1,600 = 1,975.50; with 500 and 100 from the years before, the
    // total is 2,575.50.
    EXPECT_EQ(linha(w->lvwAnaliseGeral, 0), (QStringList{u("V1"), u("AA-01-01 - Carro Um"), u("500.00"), u("100.00"), u("1,975.50"), u("2,575.50")}));
    // The total is 80 and not 150: the 70 spent before the purchase is left out of it too. The
    // years before the purchase are empty texts, while V3, without a purchase date, holds a single
    // space in each year.
    EXPECT_EQ(linha(w->lvwAnaliseGeral, 1), (QStringList{u("V2"), u("BB-02-02 - Carro Dois"), u(""), u(""), u("80.00"), u("80.00")}));
    EXPECT_EQ(linha(w->lvwAnaliseGeral, 2), (QStringList{u("V3"), u("CC-03-03 - Sem Custos"), u(" "), u(" "), u(" "), u("0.00")}));
    EXPECT_FALSE(w->prgEvolucao->isVisible());
    // V1 selected: its three years, the latest selected, and 2016 by month.
    EXPECT_EQ(w->lvwAnaliseAnual->rowCount(), 3);
    EXPECT_EQ(w->chrGraficoAnual->titulo(), u("AA-01-01 - Carro Um"));
    ASSERT_EQ(w->chrGraficoAnual->categorias(), 3);
    // The first index is the year, in ascending order from 2014, and the second is the series.
    EXPECT_DOUBLE_EQ(w->chrGraficoAnual->valor(2, 0), 1975.5);
    EXPECT_EQ(w->chrGraficoMensal->titulo(), u("Análise de Custos do Ano 2016"));
    ASSERT_EQ(w->lvwAnaliseMensal->rowCount(), 12);
    // The accident's 300 and the 50.50 filled on 29 February; the 25 of the next day belongs to
    // March.
    EXPECT_EQ(linha(w->lvwAnaliseMensal, 1), (QStringList{u("Fevereiro"), u("350.50"), u("2")}));
    // A month without costs keeps its row at zero, so a row's position is always its month less
    // one.
    EXPECT_EQ(linha(w->lvwAnaliseMensal, 3), (QStringList{u("Abril"), u("0.00"), u("4")}));
    EXPECT_DOUBLE_EQ(w->chrGraficoMensal->valor(0, 0), 1600);
    desenhado();
    TestShots::guarda(w->parentWidget(), u("frmAnaliseCustos"));
    // Another year of the list: its months.
    clica(w->lvwAnaliseAnual, 1);
    // The years are listed in ascending order, so row 1 is 2015.
    EXPECT_EQ(w->chrGraficoMensal->titulo(), u("Análise de Custos do Ano 2015"));
    EXPECT_EQ(w->lvwAnaliseMensal->rows()->text(0, 1), u("100.00"));
    // V2 bought in 2016: 2015's fill is in no cell, the chart still has a row for each year.
    clica(w->lvwAnaliseGeral, 1);
    EXPECT_EQ(w->lvwAnaliseAnual->rowCount(), 1);
    EXPECT_EQ(w->chrGraficoAnual->categorias(), 3);
    EXPECT_DOUBLE_EQ(w->chrGraficoAnual->valor(1, 0), 0);
    // V3 without cost: no year, no month, and the title without a year.
    clica(w->lvwAnaliseGeral, 2);
    EXPECT_EQ(w->lvwAnaliseAnual->rowCount(), 0);
    EXPECT_EQ(w->lvwAnaliseMensal->rowCount(), 0);
    EXPECT_EQ(w->chrGraficoMensal->titulo(), u("Análise de Custos do Ano "));
    emit w->lvwAnaliseMensal->doubleClicked(QModelIndex()); // nothing to open
    // A filter that finds nothing clears both views.
    w->codigos[1]->setText(u("M9"));
    // The filter is read when the button is clicked; changing the text alone loads nothing.
    w->cmdCarregar->click();
    EXPECT_EQ(w->lvwAnaliseGeral->rowCount(), 0);
    EXPECT_EQ(w->lvwAnaliseAnual->rowCount(), 0);
    // The chart's title goes back to its initial text, so the name of the vehicle shown before
    // does not stay over an empty view.
    EXPECT_EQ(w->chrGraficoAnual->titulo(), AnaliseCustos::TituloAnualInicial);
    w->codigos[1]->setText(u("M1"));
    w->cmdCarregar->click();
    // Only V1 has the brand M1; the other two have an empty one.
    EXPECT_EQ(w->lvwAnaliseGeral->rowCount(), 1);
    // Finding no vehicle is a normal result and raises no message.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(Analises, ThePrintOutIsTheShownYearAndMonthsWithBothCharts)
{
    frmAnaliseCustos *w = abreCustos();
    ASSERT_NE(w, nullptr);
    // Set before the click, because the click does not return until the question is answered.
    messages.answerChoice(1);
    w->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    TestShots::guarda(*saida.doc, u("analise-custos"));
    TestGolden::confere(*saida.doc, u("janela-analise-custos"));
    // The printout leaves exactly one line in the general log.
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")),
              u("1"));
}

TEST_F(Analises, WithoutThePrintRightTheWindowOpensEmpty)
{
    // Refused before the window is opened, since the right is checked at opening and not when the
    // button is pressed.
    recusaDireito(u("frmAnaliseCustos"), u("cmdImprimir"));
    frmAnaliseCustos *w = abreCustos();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lvwAnaliseGeral->rowCount(), 0);
    // The refusal is the only message: no load is tried after it.
    EXPECT_EQ(messages.texts(), QStringList{JanelaBase::TextoAcessoNegado});
}

TEST_F(Analises, AFailedReadShowsItsErrorAndNoZeros)
{
    frmAnaliseCustos *w = abreCustos();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwAnaliseGeral->rowCount(), 3);
    // Takes the right to read one of the cost tables away from the company's role, so the load
    // fails part of the way and not at the connection.
    empresa.exec({u("REVOKE SELECT ON TabViaturasSeguros FROM %1").arg(papelEmpresa())});
    // Cleared so that the counts below cover only the messages of the failed reads.
    messages.entries.clear();
    w->cmdCarregar->click();
    ASSERT_EQ(messages.entries.size(), 1u);
    // 42501 is PostgreSQL's code for insufficient privilege, so the server's own error reaches the
    // user.
    EXPECT_TRUE(messages.texts().first().contains(u("42501"))) << messages.texts().first().toStdString();
    // The lists keep what they showed: no vehicle's cells turned into zeros.
    EXPECT_EQ(w->lvwAnaliseGeral->rows()->text(0, 5), u("2,575.50"));
    // The monthly view reads again on each click. This read fails as well, and here the list and
    // the chart are emptied, since the old months would belong to another year.
    clica(w->lvwAnaliseAnual, 0);
    EXPECT_EQ(w->lvwAnaliseMensal->rowCount(), 0);
    EXPECT_EQ(w->chrGraficoMensal->categorias(), 0);
    EXPECT_EQ(messages.entries.size(), 2u);
}

// The lines listed for February 2016 add up to 300 + 50.50 = 350.50, the figure that the monthly
// view shows for the same vehicle and month.
TEST_F(Analises, AMonthsLinesAreItsFigure)
{
    frmAnaliseCustosDespesas w;
    ASSERT_TRUE(w.preenche(u("V1"), u("2016"), u("2")));
    EXPECT_EQ(w.windowTitle(), u("Despesas da Viatura Carro Um (AA-01-01)"));
    ASSERT_EQ(w.lvwDespesas->rowCount(), 2);
    // The accident has no driver, so its description is the label with nothing after it.
    EXPECT_EQ(linha(w.lvwDespesas, 0), (QStringList{u("10-02-2016"), u("Acidente"), u("Condutor : "), u("300.00")}));
    EXPECT_EQ(linha(w.lvwDespesas, 1), (QStringList{u("29-02-2016"), u("Abastecimento"), u("Bomba Central"), u("50.50")}));
    w.show();
    TestShots::guarda(&w, u("frmAnaliseCustosDespesas"));
    messages.answerChoice(1);
    w.cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    TestShots::guarda(*saida.doc, u("analise-despesas"));
    // An empty month prints nothing and asks nothing.
    saida.doc.reset();
    // A month without expenses still counts as a successful fill; it only replaces February's two
    // lines with none.
    ASSERT_TRUE(w.preenche(u("V1"), u("2016"), u("4")));
    EXPECT_EQ(w.lvwDespesas->rowCount(), 0);
    w.cmdImprimir->click();
    EXPECT_FALSE(saida.doc);
    w.close();
}

TEST_F(Analises, TicksRecomputeTheGlobalFiguresAndThePrintOutTakesThem)
{
    auto *w = abre<frmAnaliseGlobal>(u("frmAnaliseGlobal"));
    ASSERT_NE(w, nullptr);
    // The vehicles are listed at once, but with none ticked there is nothing to compute and the
    // figures stay empty.
    ASSERT_EQ(w->lvwViaturas->rowCount(), 3);
    EXPECT_EQ(w->lvwAnaliseTempos->rowCount(), 0);
    // Goes through the model with the check state role, as the view does when a user clicks the
    // box, so the window recomputes from the change itself.
    w->lvwViaturas->rows()->setData(w->lvwViaturas->rows()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(w->lvwAnaliseTempos->rowCount(), 4);
    // V1: 2014-... first fill 2015-01-10, last 2016-03-01; 1100 km; 2575.50.
    EXPECT_EQ(linha(w->lvwAnaliseTempos, 1), (QStringList{u("Meses Decorridos"), u("15")}));
    // The last counter, 2100, less the 1000 in the vehicle's TotalUnidades. The cost per km below
    // is 2,575.50 / 1,100 = 2.34.
    EXPECT_EQ(linha(w->lvwAnaliseUnidades, 0), (QStringList{u("Km de Rodagem"), u("1,100.0")}));
    EXPECT_EQ(linha(w->lvwAnaliseCustos, 0), (QStringList{u("Custo Total"), u("2,575.50")}));
    EXPECT_EQ(linha(w->lvwAnaliseCustos, 5), (QStringList{u("Custo por Km"), u("2.34")}));
    desenhado();
    TestShots::guarda(w->parentWidget(), u("frmAnaliseGlobal"));
    messages.answerChoice(1);
    w->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    TestShots::guarda(*saida.doc, u("analise-global"));
    // Unticking the last one empties the three lists.
    w->lvwViaturas->rows()->setData(w->lvwViaturas->rows()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(w->lvwAnaliseTempos->rowCount(), 0);
    EXPECT_EQ(w->lvwAnaliseCustos->rowCount(), 0);
}

TEST_F(Analises, TheValueMapsEditorSavesALayoutAndThePrintOutTakesIt)
{
    // Stored before the window opens, because the break options are read back at opening; one that
    // was never stored starts unticked.
    cRegistry().SaveString(u("frmImpMapaConfViaturas"), u("chkQuebraCateg"), u("1"));
    auto *w = abre<frmImpMapaConfViaturas>(u("frmImpMapaConfViaturas"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->chkQuebraCateg->isChecked());
    EXPECT_FALSE(w->chkQuebraEstab->isChecked());
    EXPECT_EQ(w->lvwModelos->rowCount(), 0);
    desenhado();
    TestShots::guarda(w->parentWidget(), u("frmImpMapaConfViaturas-filtros"));
    // No layout: the editor's tab picked by the user starts a new one.
    emit w->ssTabMain->tabBar()->tabBarClicked(1);
    emit w->ssTabConfigura->tabBar()->tabBarClicked(1);
    // Emitting the signal does not change the page by itself, so being on page 1 shows that the
    // window's own handler went there.
    EXPECT_EQ(w->ssTabConfigura->currentIndex(), 1);
    // Codes are numbers padded to four digits; with no layout stored the first is 0001.
    EXPECT_EQ(w->txtCodigo->text(), u("0001"));
    EXPECT_TRUE(w->txtCodigo->isEnabled());
    ASSERT_EQ(w->lvwColunasDisp->rowCount(), 51);
    EXPECT_EQ(w->lvwColunasDisp->rows()->text(2, 0), u("Matrícula"));
    // Tick Matricula and Seguros_Val, move Seguros_Val to the top; the first row cannot go higher.
    ListViewModel *l = w->lvwColunasDisp->rows();
    // Rows of the full catalogue: 2 is Matricula and 38 is Seguros_Val.
    l->setData(l->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    l->setData(l->index(38, 0), Qt::Checked, Qt::CheckStateRole);
    w->lvwColunasDisp->setSelectedRow(38);
    // 38 clicks bring the row to the top and the last two change nothing. The selection has to
    // follow the moved row, or the second click would move its neighbour.
    for (int i = 0; i < 40; ++i) w->cmdUp->click();
    EXPECT_EQ(w->colunas()[0].campo, u("Seguros_Val"));
    EXPECT_TRUE(w->colunas()[0].marcada);
    EXPECT_EQ(w->lvwColunasDisp->selectedRow(), 0);
    w->eintComprimento->setValor(22);
    // The width is taken over when the field loses focus, and goes to the selected column; setting
    // the value from code moves no focus, so the signal is emitted by hand.
    emit w->eintComprimento->LostFocus();
    EXPECT_EQ(w->colunas()[0].comprimento, 22);
    w->txtDescricao->setText(u("Seguros da frota"));
    w->cmdGravar->click();
    // Only ticked columns are stored, with their position in the whole list counted from 1.
    // Matricula was at index 2, was pushed to index 3 by the column moved above it, and so has 4.
    // Its width of 25 was not changed here.
    EXPECT_EQ(empresa.column(u("SELECT Campo || ':' || Ordem || ':' || Comprimento FROM MapaConfViaturas ORDER BY Ordem")),
              (QStringList{u("Seguros_Val:1:22"), u("Matricula:4:25")}));
    EXPECT_EQ(w->ssTabConfigura->currentIndex(), 0);
    ASSERT_EQ(w->lvwModelos->rowCount(), 1);
    // The editor's tab with a layout opens it, code locked; a page shown from code asks nothing.
    emit w->ssTabConfigura->tabBar()->tabBarClicked(1);
    EXPECT_FALSE(w->txtCodigo->isEnabled());
    // Loading puts the stored columns first without gaps: Matricula, stored with order 4, comes
    // back as the second.
    EXPECT_EQ(w->colunas()[1].campo, u("Matricula"));
    w->ssTabConfigura->setCurrentIndex(0);
    // "&Adicionar" over the selected layout: a new code, the same columns.
    messages.answerAlert(2);
    // The prepared answer 2 copies the columns of the selected layout; answer 1, used in the next
    // test, starts from the catalogue. The description is left empty in either case to be typed.
    w->cmdAdicionar->click();
    EXPECT_EQ(w->txtCodigo->text(), u("0002"));
    EXPECT_TRUE(w->txtDescricao->text().isEmpty());
    EXPECT_EQ(w->colunas()[0].campo, u("Seguros_Val"));
    desenhado();
    TestShots::guarda(w->parentWidget(), u("frmImpMapaConfViaturas"));
    // Printing from the layouts page loads the selected layout and stores the break options.
    w->ssTabConfigura->setCurrentIndex(0);
    w->chkQuebraEstab->setChecked(true);
    messages.answerChoice(1);
    // The break ticked just above is stored by this click, not by the tick itself.
    w->cmdImprimir->click();
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(cRegistry().GetString(u("frmImpMapaConfViaturas"), u("chkQuebraEstab")), u("1"));
    // Unlike the cost analysis, printing the map leaves no line in this log.
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")), u("0"));
    TestShots::guarda(*saida.doc, u("mapa-janela"));
}

TEST_F(Analises, TheValueMapsLayoutsAnswerNoMoveAtTheEndsAndDeleteTogether)
{
    // The stored values differ from a new layout's: Tara is not the first column of the catalogue,
    // so finding it on top later proves that the layout was loaded.
    empresa.exec({u("INSERT INTO MapaConfViaturas (Codigo, Descricao, FontSize, Campo, Comprimento, Ordem, DescricaoColuna, Orientacao) VALUES "
                    "('0001', 'Um', 10, 'Tara', 12, 1, 'Peso', 1), ('0002', 'Dois', 8, 'Codigo', 30, 1, 'Código', 0)")});
    auto *w = abre<frmImpMapaConfViaturas>(u("frmImpMapaConfViaturas"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwModelos->rowCount(), 2);
    // "Não": a new layout over the bare catalogue.
    messages.answerAlert(1);
    w->cmdAdicionar->click();
    EXPECT_EQ(w->txtCodigo->text(), u("0003"));
    // With the columns of layout 0001 copied, Tara would be first; Codigo, unticked, shows that
    // nothing was taken from it.
    EXPECT_EQ(w->colunas()[0].campo, u("Codigo"));
    EXPECT_FALSE(w->colunas()[0].marcada);
    // The last row cannot go lower, nor the first higher.
    w->lvwColunasDisp->setSelectedRow(50);
    w->cmdDown->click();
    EXPECT_EQ(w->colunas()[50].campo, u("Despesas_TotalG"));
    w->lvwColunasDisp->setSelectedRow(0);
    w->cmdUp->click();
    EXPECT_EQ(w->colunas()[0].campo, u("Codigo"));
    // Alter: the first layout in landscape, size 10, its code locked.
    w->lvwModelos->setSelectedRow(0);
    // Opens the selected layout for change and not a copy of it, which is why the code cannot be
    // edited.
    w->cmdAlterar->click();
    EXPECT_FALSE(w->txtCodigo->isEnabled());
    EXPECT_TRUE(w->optLandscape->isChecked());
    EXPECT_EQ(w->eintFontSize->valor(), 10);
    EXPECT_EQ(w->colunas()[0].campo, u("Tara"));
    // Both selected: one question with the several-rows wording, both gone.
    w->lvwModelos->selectionModel()->select(w->lvwModelos->indexOfRow(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->lvwModelos->selectionModel()->select(w->lvwModelos->indexOfRow(1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // One prepared answer serves for both rows, as the question is asked once for the whole
    // selection.
    messages.answerDelete(true);
    w->cmdEliminar->click();
    EXPECT_EQ(messages.texts().last(), u("Seleccionou Vários Registos\nTem a Certeza que quer eliminar?"));
    // Checked in the table as well as in the list, so that rows removed only from the view would
    // be noticed.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MapaConfViaturas")), u("0"));
    EXPECT_EQ(w->lvwModelos->rowCount(), 0);
    // No layout left: printing says so.
    w->cmdImprimir->click();
    EXPECT_EQ(messages.texts().last(), u("Não Existem modelos Configurados!"));
}

} // namespace

} // namespace FicheiroWindowsTest
