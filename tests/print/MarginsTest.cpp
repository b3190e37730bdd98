// The page events draw in the pages' margins: those of Init, or those the report set between
// pages; a paragraph's own margins hold only for the paragraph, also while an event it raised draws.
#include "PrintTestUtil.h"

#include "support/GlobalState.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace FicheiroMarginsTest {

using namespace PrintTest;

namespace {

class PageMargins : public TestState::Test {
protected:
    cPrinter prt;
    QList<double> mXNosEventos;
    void SetUp() override
    {
        ASSERT_EQ(prt.Init(nullptr, u("Teste"), 1, u("S"), 0), 0);
        // A header and a footer that end at the printable width, as the listings' do.
        prt.PageBegin = [this](qint32 &) {
            mXNosEventos << prt.mX();
            prt.L(u("Cabeçalho"), 10, 10);
            prt.PLine(12, 10, 12, prt.mX());
        };
        prt.PageEnd = [this](qint32 &) {
            mXNosEventos << prt.mX();
            prt.L(u("Rodapé"), prt.mY() - 5, 10);
        };
        prt.setJumpLine(100);
        prt.setInicialLine(30);
    }
    TextoMm de(int p, const QString &s) { return textoIgual(pagina(prt, p), s); }
};

TEST_F(PageMargins, MarginsSetBetweenPagesAreTheMarginsTheEventsDrawIn)
{
    prt.PNP();
    EXPECT_NEAR(de(2, u("Cabeçalho")).esquerda, ME + 10, 0.02); // Init's 6 mm
    prt.SetMargens(0, 5, 0, 5, 0, 0);
    prt.PNP();
    EXPECT_NEAR(de(2, u("Rodapé")).esquerda, 5 + 10, 0.02);
    EXPECT_NEAR(de(3, u("Cabeçalho")).esquerda, 5 + 10, 0.02);
    // A margin an event sets for what it draws stays the event's.
    prt.PageEnd = [this](qint32 &) { prt.SetMargens(0, 0, 0, 0, 0, 0); };
    prt.PNP();
    prt.PageEnd = nullptr;
    prt.PNP();
    EXPECT_NEAR(de(5, u("Cabeçalho")).esquerda, 5 + 10, 0.02);
}

TEST_F(PageMargins, AnEventRaisedByAParagraphDrawsToThePagesRightMargin)
{
    prt.SetMargens(0, 5, 0, 5, 0, 0);
    QStringList palavras;
    for (int i = 1; i <= 120; ++i) palavras << u("palavra%1").arg(i);
    prt.m(palavras.join(u' '), 60, 40, {}, 85.0);
    ASSERT_GE(prt.documento()->contaPaginas(), 2);
    ASSERT_GE(mXNosEventos.size(), 2);
    for (double x : mXNosEventos) EXPECT_EQ(x, 200);
    bool regra = false;
    for (const LinhaMm &l : linhas(pagina(prt, 2))) regra = regra || (std::abs(l.x1 - 15) < 0.02 && std::abs(l.x2 - 205) < 0.02);
    EXPECT_TRUE(regra);
    EXPECT_NEAR(de(1, u("Rodapé")).esquerda, 15, 0.02);
    // The paragraph kept its own column on page 2, and the page's margins came back after it.
    for (const TextoMm &t : textos(pagina(prt, 2)))
        if (t.texto.startsWith(u("palavra"))) {
            EXPECT_NEAR(t.esquerda, 45, 0.02);
            EXPECT_LE(t.direita, 130 + 0.02);
        }
    EXPECT_EQ(prt.mX(), 200);
}

} // namespace

} // namespace FicheiroMarginsTest
