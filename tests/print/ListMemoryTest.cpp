// What a page's items hold: a text met again shares its characters, a font is one copy for
// every text in it, and a finished page keeps room for its page number and no more.
#include "PrintTestUtil.h"

#include "support/Text.h"

#include <QSet>
#include <gtest/gtest.h>

namespace FicheiroListMemoryTest {

namespace {

QList<const Impressao::Texto *> textosDe(const Impressao::Pagina &p)
{
    QList<const Impressao::Texto *> r;
    for (const Impressao::Elemento &e : p.elementos)
        if (const auto *t = std::get_if<Impressao::Texto>(&e)) r << t;
    return r;
}

} // namespace

TEST(ListMemory, ATextMetAgainSharesItsCharactersAndAFontIsOneCopy)
{
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, u("Teste"), 1, u("S")), 0);
    prt.setPrintPageNumbers(false);
    for (int i = 0; i < 3; ++i) {
        prt.PFont(u("Times New Roman"), 8);
        // Made anew each row, as a read gives them.
        prt.L(u("01-AB-%1").arg(0, 2, 10, QChar(u'0')), 20 + 4 * i, 10);
        prt.PFont(u("Times New Roman"), 8, true);
        prt.r(QString::number(12.5 + i, 'f', 2), 20 + 4 * i, 190);
    }
    prt.Show();
    const QList<const Impressao::Texto *> t = textosDe(PrintTest::pagina(prt, 1));
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[0]->texto, u("01-AB-00"));
    EXPECT_EQ(t[0]->texto.constData(), t[2]->texto.constData());
    EXPECT_EQ(t[0]->texto.constData(), t[4]->texto.constData());
    EXPECT_NE(t[1]->texto.constData(), t[3]->texto.constData()); // other texts
    EXPECT_EQ(t[0]->fonte, t[4]->fonte);
    EXPECT_EQ(t[1]->fonte, t[5]->fonte);
    EXPECT_NE(t[0]->fonte, t[1]->fonte);
    EXPECT_TRUE(t[1]->fonte->negrito);
    EXPECT_FALSE(t[0]->fonte->negrito);
    EXPECT_EQ(t[0]->fonte->tamanho, 8);
    // The same font anywhere is the same copy, another is another.
    Impressao::Fonte f;
    f.nome = u("Times New Roman");
    f.tamanho = 8;
    EXPECT_EQ(Impressao::Fonte::comum(f), t[0]->fonte);
    f.italico = true;
    EXPECT_NE(Impressao::Fonte::comum(f), t[0]->fonte);
    EXPECT_EQ(Impressao::Fonte::comum(f), Impressao::Fonte::comum(f));
    EXPECT_EQ(*Impressao::Texto().fonte, Impressao::Fonte());
}

TEST(ListMemory, AFinishedPageKeepsRoomForItsNumberAndNoMore)
{
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, u("Teste"), 1, u("S")), 0);
    prt.PFont(u("Times New Roman"), 8);
    // Pages alike and pages of other lengths.
    for (int p = 0; p < 5; ++p) {
        for (int i = 0; i < (p == 3 ? 7 : 40); ++i) prt.L(u("Linha %1").arg(i), 20 + 4 * (i % 60), 10);
        prt.PNP();
    }
    ASSERT_EQ(prt.VSPrinter()->contaPaginas(), 6);
    for (int p = 1; p < 6; ++p) { // the sixth is still being drawn
        const auto &e = PrintTest::pagina(prt, p).elementos;
        EXPECT_EQ(e.capacity(), e.size() + 1) << p;
    }
    prt.Show();
    for (int p = 1; p <= prt.VSPrinter()->contaPaginas(); ++p) {
        const Impressao::Pagina &pg = PrintTest::pagina(prt, p);
        EXPECT_EQ(pg.elementos.capacity(), pg.elementos.size()) << p; // the number took it
        ASSERT_FALSE(textosDe(pg).isEmpty());
        EXPECT_TRUE(textosDe(pg).last()->texto.startsWith(u("Página: "))) << p;
    }
}

TEST(ListMemory, APagesBytesCountSharedCharactersOnce)
{
    cPrinter prt;
    ASSERT_EQ(prt.Init(nullptr, u("Teste"), 1, u("S")), 0);
    prt.setPrintPageNumbers(false);
    const QString longo(1000, u'x');
    prt.L(longo, 20, 10);
    prt.Show();
    const size_t um = PrintTest::pagina(prt, 1).bytes();
    cPrinter dois;
    ASSERT_EQ(dois.Init(nullptr, u("Teste"), 1, u("S")), 0);
    dois.setPrintPageNumbers(false);
    dois.L(longo, 20, 10);
    dois.L(QString(1000, u'x'), 24, 10);
    dois.Show();
    const Impressao::Pagina &p = PrintTest::pagina(dois, 1);
    EXPECT_GE(um, 1000 * sizeof(QChar));
    EXPECT_EQ(p.bytes() - p.elementos.capacity() * sizeof(Impressao::Elemento),
              um - PrintTest::pagina(prt, 1).elementos.capacity() * sizeof(Impressao::Elemento));
}

} // namespace FicheiroListMemoryTest
