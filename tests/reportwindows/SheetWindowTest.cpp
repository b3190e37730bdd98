// The vehicle sheet's choice window as a working user: its defaults, the print-type rules, what
// "&Imprimir" hands the run, the access gate, and a second press or a close while a run draws.
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/Janelas.h"
#include "common/JanelaBase.h"
#include "common/controls/Edatas.h"
#include "core/MainMod.h"
#include "core/Windows.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "reportwindows/frmImpFichasViaturas.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace FicheiroSheetWindowTest {

namespace {

using FichasViaturas::NomeJanela;

// Each test gets a shown main window with a live MDI area, output and progress doubles in place of
// the real ones, and the sheet window registered by name. The doubles are members handed over by
// address, so TearDown has to unhook them before the fixture goes.
class Fichas : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    TestSaida::Progresso progresso;
    QMainWindow principal;
    // The main window takes ownership in setCentralWidget, so the fixture never deletes it.
    QMdiArea *area = new QMdiArea;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        Impressao::instalaSaida(&saida);
        Impressao::instalaProgresso(&progresso);
        principal.setCentralWidget(area);
        principal.resize(1200, 900);
        principal.show();
        ::Janelas::defineArea(area);
        // Registered before a test runs, because abre() reaches the window by NomeJanela and does
        // not construct it.
        frmImpFichasViaturas::registaJanela();
    }
    void TearDown() override
    {
        area->closeAllSubWindows();
        // Deletions posted by the closing windows run here, while the area and the doubles they
        // may still use exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ::Janelas::defineArea(nullptr);
        ::Janelas::remove(NomeJanela);
        // Both pointers lead to fixture members; left installed, they would dangle once this
        // test's object is destroyed.
        Impressao::instalaProgresso(nullptr);
        Impressao::instalaSaida(nullptr);
    }
    // Goes through the window registry as the program does. A function that returns a value cannot
    // use ASSERT, so each caller repeats the null check before using the pointer.
    frmImpFichasViaturas *abre()
    {
        Windows::abre(NomeJanela);
        auto *w = qobject_cast<frmImpFichasViaturas *>(::Janelas::aberta(NomeJanela));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A running total for the test's database, never reset within a test: compare it with the
    // count expected so far.
    int auditoria() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }
};

TEST_F(Fichas, OpensWithItsDefaultsAndThePrintTypeRules)
{
    frmImpFichasViaturas *w = abre();
    ASSERT_NE(w, nullptr);
    TestShots::guarda(w, u("frmImpFichasViaturas"));
    EXPECT_EQ(w->windowTitle(), u("Fichas Individuais de Viaturas"));
    EXPECT_TRUE(w->optOrderMatricula->isChecked());
    // Literal dates: they hold only while the defaults do not follow the real clock.
    EXPECT_EQ(w->edatDataInicial->ConteudoAMD(), u("2024-01-01"));
    EXPECT_EQ(w->edatDataFinal->ConteudoAMD(), u("2024-03-07"));
    // ASSERT, because the loop below indexes 24 rows and a shorter list must stop the test here.
    ASSERT_EQ(w->lvwImprimir->rowCount(), 24);
    for (int r = 0; r < 24; ++r) {
        // Row number is the link between the list and opcoes(), so both must keep the same order.
        EXPECT_EQ(w->lvwImprimir->rows()->text(r, 0), FichasViaturas::opcoes()[size_t(r)].legenda);
        EXPECT_EQ(w->lvwImprimir->rows()->isChecked(r), r == 0);
    }
    // The double space belongs to the caption. The request names options by caption, so tidying it
    // here alone would break the match.
    EXPECT_EQ(w->lvwImprimir->rows()->text(23, 0), u("Histórico de  Eventos - Por Executar"));
    EXPECT_EQ(w->descricoes[0]->text(), u("Todas"));
    EXPECT_EQ(w->descricoes[2]->text(), u("Todos"));
    // Untouched, it asks for the compact landscape sheet with the picture only.
    const FichasViaturas::Pedido inicial = w->pedido();
    EXPECT_EQ(inicial.marcadas, QStringList{u("Imprimir a Imagem Actual da Viatura")});
    EXPECT_FALSE(inicial.discriminadas);
    // Orientation is 1 for landscape and 0 for portrait, as the portrait half of this test
    // confirms.
    EXPECT_EQ(inicial.orientacao, 1);
    EXPECT_EQ(inicial.ordem, FichasViaturas::Ordem::Matricula);
    // Landscape: compact or itemised, never pre-printed.
    EXPECT_TRUE(w->optPaisagem->isChecked());
    EXPECT_TRUE(w->chkObsDiscri->isEnabled());
    EXPECT_FALSE(w->chkObsDiscri->isChecked());
    EXPECT_FALSE(w->chkPreImpresso->isEnabled());
    // Portrait forces the itemised layout and allows pre-printed paper.
    w->optRetrato->click();
    EXPECT_FALSE(w->optPaisagem->isChecked());
    EXPECT_TRUE(w->chkObsDiscri->isChecked());
    EXPECT_FALSE(w->chkObsDiscri->isEnabled());
    EXPECT_TRUE(w->chkPreImpresso->isEnabled());
    // click() does nothing on a disabled box, so the request below also proves that portrait
    // really enabled it.
    w->chkPreImpresso->click();
    EXPECT_TRUE(w->pedido().preImpresso);
    EXPECT_EQ(w->pedido().orientacao, 0);
    // Back to landscape: the itemised layout stays chosen, pre-printed is cleared.
    w->optPaisagem->click();
    EXPECT_TRUE(w->chkObsDiscri->isChecked());
    EXPECT_TRUE(w->chkObsDiscri->isEnabled());
    EXPECT_FALSE(w->chkPreImpresso->isChecked());
    EXPECT_FALSE(w->chkPreImpresso->isEnabled());
    // A trip through portrait is not neutral: discriminadas was false in the first landscape
    // request and is true in this one.
    EXPECT_TRUE(w->pedido().discriminadas);
}

TEST_F(Fichas, TheRequestHoldsTheTrimmedCodesTheOrderTheShownDatesAndTheTickedCaptions)
{
    frmImpFichasViaturas *w = abre();
    ASSERT_NE(w, nullptr);
    // Set without Enter: pedido() has to trim the raw field text itself, giving "0001" here and an
    // empty code for the blanks in field 9.
    w->codigos[1]->setText(u(" 0001  "));
    w->codigos[9]->setText(u("   "));
    w->optOrderDescricao->click();
    w->edatDataFinal->setConteudo(QString());
    // Row 0 is ticked by default, so it is cleared first to leave exactly rows 16 and 23 in the
    // expected list.
    w->lvwImprimir->rows()->setChecked(0, false);
    w->lvwImprimir->rows()->setChecked(16, true);
    w->lvwImprimir->rows()->setChecked(23, true);
    const FichasViaturas::Pedido p = w->pedido();
    EXPECT_EQ(p.codigos[1], u("0001"));
    EXPECT_EQ(p.codigos[9], QString());
    EXPECT_EQ(p.ordem, FichasViaturas::Ordem::Descricao);
    EXPECT_FALSE(w->optOrderMatricula->isChecked());
    EXPECT_EQ(p.dataInicial, u("2024-01-01"));
    EXPECT_EQ(p.dataFinal, QString());
    EXPECT_EQ(p.marcadas, (QStringList{u("Histórico de Contratos"), u("Histórico de  Eventos - Por Executar")}));
    // A similar caption must not count as ticked: row 23 has a double space and a suffix, so only
    // a whole-text comparison tells them apart.
    EXPECT_FALSE(FichasViaturas::Opcao_Seleccionada(p, u("Histórico de Eventos")));
    EXPECT_EQ(p.orientacao, 1);
    EXPECT_FALSE(p.discriminadas);
    // The request refers to the window itself, not to a copy, so it must not outlive the window.
    EXPECT_EQ(&p.janela.get(), w);
}

TEST_F(Fichas, EnterAndEscMoveAlongTheChainAndAnEmptiedCodeShowsItsRowsCaption)
{
    frmImpFichasViaturas *w = abre();
    ASSERT_NE(w, nullptr);
    // focusWidget() answers for the active window; without activation the checks below would see
    // no focus.
    QApplication::setActiveWindow(&principal);
    w->activateWindow();
    const auto foco = [] { return QApplication::focusWidget(); };
    w->optOrderMatricula->setFocus();
    // Activation can arrive late, hence the wait. ASSERT, since the next key is sent to whatever
    // foco() returns.
    ASSERT_TRUE(TestWait::until([&] { return foco() == w->optOrderMatricula; }));
    QTest::keyClick(foco(), Qt::Key_Escape); // the first field: nothing
    EXPECT_EQ(foco(), w->optOrderMatricula);
    EXPECT_NE(::Janelas::aberta(NomeJanela), nullptr);
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(foco(), w->optOrderCodigo);
    QTest::keyClick(foco(), Qt::Key_Escape);
    EXPECT_EQ(foco(), w->optOrderMatricula);
    w->codigos[9]->setFocus();
    QTest::keyClick(foco(), Qt::Key_Return);
    // The date control may pass focus to an inner editor, so focus on it or on a descendant is
    // accepted.
    EXPECT_TRUE(foco() == w->edatDataInicial || w->edatDataInicial->isAncestorOf(foco()));
    // Emptied: the make shows "Todas" again, the establishment an empty label.
    for (int i : {1, 6}) {
        w->codigos[size_t(i)]->setFocus();
        w->codigos[size_t(i)]->setText(QString());
        // Sent to the field itself and not to foco(), because Enter in the first turn has already
        // moved the focus on.
        QTest::keyClick(w->codigos[size_t(i)], Qt::Key_Return);
    }
    EXPECT_EQ(w->descricoes[1]->text(), u("Todas"));
    EXPECT_EQ(w->descricoes[6]->text(), QString());
}

TEST_F(Fichas, TheRightButtonAndTheMenuKeyOpenTheCheckMenuOnTheOptions)
{
    frmImpFichasViaturas *w = abre();
    ASSERT_NE(w, nullptr);
    const auto marcadas = [&] { return w->pedido().marcadas.size(); };
    // Call this before the event that opens the menu. The menu holds up the caller, and the zero
    // timer fires inside the menu's own event loop to pick an entry; the first Down lands on the
    // first entry, so 3 picks the third.
    const auto escolhe = [](int descidas) {
        QTimer::singleShot(0, [descidas] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Inside the lambda ASSERT leaves only the lambda; the tick count checked afterwards
            // still runs.
            ASSERT_NE(menu, nullptr);
            for (int i = 0; i < descidas; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    };
    escolhe(1); // "Ligar Todos"
    // Mouse events go to the list's viewport, key events to the list itself.
    QTest::mouseRelease(w->lvwImprimir->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(marcadas(), 24);
    escolhe(3); // "Inverter"
    QTest::keyRelease(w->lvwImprimir, Qt::Key_Menu);
    EXPECT_EQ(marcadas(), 0);
    // Another button or key opens nothing.
    QTest::mouseRelease(w->lvwImprimir->viewport(), Qt::MiddleButton, {}, QPoint(20, 20));
    QTest::keyRelease(w->lvwImprimir, Qt::Key_A);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(marcadas(), 0);
}

TEST_F(Fichas, ThePrintIsGatedAndASecondPressOrACloseWhileItDrawsDoesNothing)
{
    // Two vehicles, so the finished document must have two pages.
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('V1', 'AA-00-01', 'Um'), ('V2', 'AA-00-02', 'Dois')")});
    frmImpFichasViaturas *w = abre();
    ASSERT_NE(w, nullptr);
    // While the first vehicle draws: "&Imprimir" again and a close.
    progresso.durante = [&] {
        // Runs nested inside the outer click below. If the second press were accepted, the output
        // count and the audit count would both exceed 1.
        w->cmdImprimir->click();
        // The parent is the MDI subwindow, whose close is the one a user triggers from the frame.
        w->parentWidget()->close();
    };
    // Queued ahead because the click returns only after the run. The nested press gets no answer
    // of its own.
    messages.answerChoice(1);
    w->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 1);
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(saida.doc->paginas.size(), 2u);
    EXPECT_EQ(auditoria(), 1);
    EXPECT_TRUE(::Janelas::aberta(NomeJanela));
    // concat_ws skips nulls, so the two bars in a row show that Conteudo is an empty string; a
    // null would give "G|P|Fichas...".
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral")),
              QStringList{u("G|P||Fichas Individuais de Viaturas")});

    // Pressed again once it has ended, it runs again from the start.
    progresso.durante = nullptr;
    messages.answerChoice(1);
    w->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 2);
    EXPECT_EQ(auditoria(), 2);

    // Refused: "Acesso Negado !", nothing printed, no audit line.
    saida.vezes = 0;
    messages.clear();
    // Refused while the window is already open, so the right has to be checked at the press and
    // not just at opening.
    recusaDireito(NomeJanela, u("cmdImprimir"));
    w->cmdImprimir->click();
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(messages.texts(), QStringList{JanelaBase::TextoAcessoNegado});
    EXPECT_EQ(auditoria(), 2);
}

} // namespace

} // namespace FicheiroSheetWindowTest
