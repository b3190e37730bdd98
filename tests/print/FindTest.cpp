// Find in the preview and the progress window of a report being drawn.
#include "PrintTestUtil.h"

#include "support/GlobalState.h"
#include "support/Text.h"

#include "print/Procura.h"
#include "print/Saida.h"
#include "print/preview/SaidaQt.h"
#include "print/preview/VisorPagina.h"
#include "print/preview/WVSFind.h"
#include "print/preview/WVSPrint.h"
#include "print/preview/WVSProcessando.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>


namespace FicheiroFindTest {

namespace {

// Five pages; "Gasóleo" twice on page 3 (lines 40 and 120), once on page 5 and, in capitals,
// once on page 2.
std::shared_ptr<Impressao::Documento> documento(cPrinter &prt)
{
    EXPECT_EQ(prt.Init(nullptr, u("Abastecimentos"), 1), 0);
    for (int p = 1; p <= 5; ++p) {
        if (p > 1) prt.PNP();
        prt.L(u("Página de teste %1").arg(p), 20, 10);
        if (p == 2) prt.L(u("COMBUSTÍVEL GASÓLEO"), 60, 10);
        if (p == 3) {
            prt.L(u("Gasóleo simples"), 40, 10);
            prt.r(u("Gasóleo aditivado"), 120, 190);
        }
        if (p == 5) prt.L(u("Viatura a Gasóleo"), 200, 10);
    }
    prt.VSPrinter()->terminaDocumento();
    return prt.documento();
}

int caixasVermelhas(const Impressao::Pagina &p)
{
    int n = 0;
    for (const Impressao::Elemento &e : p.elementos)
        if (const auto *c = std::get_if<Impressao::Caixa>(&e); c && c->traco.corCaneta == 255) ++n;
    return n;
}

class Find : public TestState::Test {
protected:
    cPrinter prt;
    WVSPrint w;
    std::unique_ptr<WVSFind> f;
    void SetUp() override
    {
        w.mostraDocumento(documento(prt));
        w.resize(1000, 800);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        f = std::make_unique<WVSFind>(w);
        f->txtPagIni->setText(u("1"));
        f->txtPagFim->setText(u("5"));
    }
    // Presses "&Procurar" and gives the page shown.
    int procura()
    {
        QTest::mouseClick(f->cmdProcurar, Qt::LeftButton);
        return w.VP->paginaMostrada();
    }
};

TEST_F(Find, WalksTheHitsPageByPageAndEndsWithFimDePesquisa)
{
    f->txtTexto->setText(u("Gasóleo"));
    f->chkDifMn->setChecked(true);
    EXPECT_EQ(procura(), 3);
    EXPECT_EQ(f->txtPagIni->text(), u("3"));
    EXPECT_EQ(w.fraButPag->title(), u("Página 3 de 5"));
    EXPECT_EQ(procura(), 3); // the lower hit of page 3
    EXPECT_EQ(procura(), 5);
    EXPECT_TRUE(messages.entries.isEmpty());
    procura();
    ASSERT_EQ(messages.texts(), QStringList{u("Fim de Pesquisa!")});
    EXPECT_EQ(f->txtPagIni->text(), u("5"));
    EXPECT_EQ(procura(), 5); // the first hit of the last page again
    EXPECT_EQ(messages.entries.size(), 1);
}

TEST_F(Find, IgnoresCaseUnlessAskedAndFindsAWordOnPage2)
{
    f->txtTexto->setText(u("gasóleo"));
    EXPECT_EQ(procura(), 2); // "GASÓLEO" in capitals
    f = std::make_unique<WVSFind>(w);
    f->txtPagIni->setText(u("1"));
    f->txtPagFim->setText(u("5"));
    f->txtTexto->setText(u("gasóleo"));
    f->chkDifMn->setChecked(true);
    procura();
    EXPECT_EQ(messages.texts(), QStringList{u("Fim de Pesquisa!")});
}

TEST_F(Find, ARangeKeepsToItsPagesAndABadPageNumberIsOne)
{
    f->txtTexto->setText(u("Gasóleo"));
    f->txtPagIni->setText(u("4"));
    f->txtPagFim->setText(u("x"));
    procura(); // pages 4 to 1: nothing
    EXPECT_EQ(f->txtPagFim->text(), u("1"));
    EXPECT_EQ(messages.texts(), QStringList{u("Fim de Pesquisa!")});
    f->txtPagFim->setText(u("5"));
    EXPECT_EQ(procura(), 5);
}

TEST_F(Find, AMarkedHitIsFramedInRedOnItsPageForGood)
{
    f->txtTexto->setText(u("aditivado"));
    f->chkMarca->setChecked(true);
    EXPECT_EQ(procura(), 3);
    const Impressao::Pagina &p3 = PrintTest::pagina(prt, 3);
    ASSERT_EQ(caixasVermelhas(p3), 1);
    // The frame is around the word alone, at the right-aligned run's end (190 mm + 6 mm margin,
    // less the 1 mm the run ends left of its column).
    const auto &caixa = std::get<Impressao::Caixa>(p3.elementos.back()).rect;
    EXPECT_NEAR(PrintTest::mm(caixa.right()), 195, 0.5);
    EXPECT_LT(PrintTest::mm(caixa.width()), 25);
    EXPECT_NEAR(PrintTest::mm(caixa.bottom()), 120, 0.5);
    QTest::mouseClick(w.cmdFirst, Qt::LeftButton);
    QTest::mouseClick(w.cmdLast, Qt::LeftButton);
    EXPECT_EQ(caixasVermelhas(PrintTest::pagina(prt, 3)), 1);
    // Unmarked hits leave the page alone.
    f->chkMarca->setChecked(false);
    f->txtTexto->setText(u("simples"));
    f->txtPagIni->setText(u("1"));
    procura();
    EXPECT_EQ(caixasVermelhas(PrintTest::pagina(prt, 3)), 1);

    f->chkMarca->setChecked(true);
    f->txtTexto->setText(u("GASÓLEO"));
    f->txtPagIni->setText(u("2"));
    w.VP->defineModoZoom(4);
    EXPECT_EQ(procura(), 2);
    w.grab().save(u("/tmp/print2-find.png"));
}

TEST(FindInDocument, ReadingOrderAndPosition)
{
    Impressao::Documento d;
    d.paginas.resize(1);
    Impressao::Texto a, b;
    a.caixa = QRectF(3000, 500, 1000, 200);
    a.texto = u("ABC direita");
    b.caixa = QRectF(100, 500, 1000, 200);
    b.texto = u("ABC esquerda");
    d.paginas[0].elementos = {a, b};
    auto h = Impressao::procura(d, u("abc"), false, 1, 1, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->caixa.left(), 100); // left of the same line first
    EXPECT_FALSE(Impressao::procura(d, u("abc"), false, 1, 1, 700));
    EXPECT_FALSE(Impressao::procura(d, u(""), false, 1, 1, 0));
    EXPECT_FALSE(Impressao::procura(d, u("ABC"), false, 2, 9, 0));
}

// The printer object draws through the installed progress window; its cancel stops the report.
TEST_F(Find, TheProgressWindowShowsThePageAndItsCancelStopsTheReport)
{
    Impressao::ProgressoQt progresso;
    Impressao::instalaProgresso(&progresso);
    cPrinter r;
    ASSERT_EQ(r.Init(nullptr, u("Listagem de Viaturas"), 1), 0);
    r.PNP();
    ASSERT_TRUE(r.Wait());
    WVSProcessando *j = progresso.janela();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), u("Imprimindo..."));
    EXPECT_EQ(j->lblTitulo->text(), u("Listagem de Viaturas"));
    EXPECT_EQ(j->lblInfo->text(), u("Imprimindo Página 2"));
    j->grab().save(u("/tmp/print2-progress.png"));
    QTest::mouseClick(j->cmdCancelar, Qt::LeftButton);
    EXPECT_FALSE(r.Wait()); // the report stops, and the window closes
    QCoreApplication::processEvents();
    EXPECT_FALSE(progresso.janela() && progresso.janela()->isVisible());
    // The next document starts with a fresh window that goes on.
    EXPECT_TRUE(progresso.continua(u("Outra"), u("Imprimindo Página 1")));
    progresso.fecha();
    Impressao::instalaProgresso(nullptr);
}

TEST_F(Find, TheInstalledProgramEnablesTheFindButton)
{
    Impressao::SaidaQt::instala();
    WVSPrint outra;
    EXPECT_TRUE(outra.botao(8)->isEnabled());
    Impressao::instalaProgresso(nullptr);
    Impressao::instalaSaida(nullptr);
    // The preview's actions too: the tests after this one install their own.
    WVSPrint::instalaProcura(nullptr);
    WVSPrint::instalaExportaPdf(nullptr);
    WVSPrint::instalaExportaExcel(nullptr, nullptr);
}

} // namespace

} // namespace FicheiroFindTest

