// The printer object on its own component: geometry, text placement, paragraphs across page
// breaks, memo fitting, character cells and drawing, read back from the display list.
#include "PrintTestUtil.h"

#include "support/GlobalState.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Saida.h"

#include <QFontMetricsF>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>


namespace FicheiroPrinterTest {

using namespace PrintTest;
using Impressao::Pagina;

namespace {

// The left margin as every page start restores it: 6 mm in whole twips.

// A started A4 document on the screen, with the default margins (left 6, right 7).
class Folha : public TestState::Test {
protected:
    cPrinter prt;
    // A fatal failure here makes gtest skip the test body, so each test may count on a started
    // document. The null component makes the printer use one of its own, and "S" sends it to the
    // screen, which needs no printer.
    void SetUp() override { ASSERT_EQ(prt.Init(nullptr, u("Teste"), 1, u("S")), 0); }
    const Pagina &pag(int p = 1) const { return pagina(prt, p); }
};

// These empty classes only give each group of tests its own suite name. Every test still gets a
// fresh prt, started by the same SetUp.
class Geometry : public Folha {};
class TextPlacement : public Folha {};
class Paragraphs : public Folha {};
class MemoFitting : public Folha {};
class Cells : public Folha {};
class Drawing : public Folha {};

TEST_F(Geometry, ConversionsUseFiftySixPointSevenTwipsAMillimetre)
{
    // 10 x 56.7 = 567 twips, and back again. The results are floats, so they are compared with
    // float literals and a float tolerance.
    EXPECT_FLOAT_EQ(cPrinter::ConvertmmTW(10), 567.f);
    EXPECT_FLOAT_EQ(cPrinter::ConvertTWmm(567), 10.f);
    EXPECT_FLOAT_EQ(cPrinter::ConvertmmTW(1), 56.7f);
}

TEST_F(Geometry, DefaultMarginsOnA4GiveTheReportsPrintableArea)
{
    // A printer that was never started answers zeros for its jump line and width instead of
    // failing.
    cPrinter novo;
    EXPECT_EQ(novo.JumpLine(), 0.0);
    EXPECT_EQ(novo.mX(), 0);
    // A4 is 210 mm wide, less 6 on the left and 7 on the right, which leaves 197. The default top
    // and bottom margins take nothing from the 297 of height, and the jump line starts at that
    // full height.
    EXPECT_EQ(prt.mX(), 197);
    EXPECT_EQ(prt.mY(), 297);
    EXPECT_NEAR(prt.JumpLine(), 297.0, 1e-3);
    prt.setJumpLine(prt.mY() - 15);
    EXPECT_NEAR(prt.JumpLine(), 282.0, 1e-3);
    // The last two start at 9 so that the zeros expected further down can only come from
    // GetMargens writing them.
    float t, l, b, r, h = 9, f = 9;
    prt.GetMargens(&t, &l, &b, &r, &h, &f);
    EXPECT_NEAR(l, ME, 1e-4);
    EXPECT_FLOAT_EQ(r, 7.f);
    // The order is top, left, bottom, right. The printable height becomes 297 - 10 - 10 = 277.
    prt.SetMargens(10, 10, 10, 10);
    prt.GetMargens(&t, &l, &b, &r, &h, &f);
    EXPECT_FLOAT_EQ(t, 10.f);
    EXPECT_FLOAT_EQ(b, 10.f);
    EXPECT_EQ(h, 0.f);
    EXPECT_EQ(f, 0.f);
    EXPECT_EQ(prt.mY(), 277);
}

TEST_F(Geometry, ThePreviewNeedsNoPrinterButPaperDoes)
{
    // The rest of the test depends on this: with an output installed, "P" could start and the -1
    // answers would not come.
    ASSERT_EQ(Impressao::saida(), nullptr);
    cPrinter ecran, papel, minusculas;
    EXPECT_EQ(ecran.Init(nullptr, u("x"), 1, u("S")), 0);
    EXPECT_TRUE(ecran.ScreenOutput());
    EXPECT_EQ(papel.Init(nullptr, u("x"), 1, u("P")), -1);
    // Only exactly "S" is the screen.
    EXPECT_EQ(minusculas.Init(nullptr, u("x"), 1, u("s")), -1);
}

// Paper and progress as the windows would give them, recorded.
class SaidaGravada : public Impressao::Saida, public Impressao::Progresso {
public:
    // One object takes both roles, so paper, preview and progress calls land in a single log and
    // their relative order can be checked. The installed pointers are global: the destructor has
    // to clear them, or later tests would find a printer through a dead object.
    SaidaGravada() { Impressao::instalaSaida(this), Impressao::instalaProgresso(this); }
    ~SaidaGravada() override { Impressao::instalaSaida(nullptr), Impressao::instalaProgresso(nullptr); }
    QStringList feito;
    // The number is compared with the length of the whole log, so entries made by the other
    // methods count too. The default -1 never matches, since the log has at least one entry by the
    // time it is compared.
    int cancelaNa = -1; // the call of continua that answers cancel
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool maximiza, int zoom, bool modal) override
    {
        // Page count, maximise, zoom and modal, with the flags written as 0 or 1: "mostra 2 0 2 1"
        // is two pages, not maximised, zoom 2, modal.
        feito << u("mostra %1 %2 %3 %4").arg(p.documento()->contaPaginas()).arg(maximiza).arg(zoom).arg(modal);
    }
    Status imprime(const Impressao::Documento &d, bool comDialogo) override
    {
        // Logged before the failure is decided, so a print that fails still leaves its entry.
        feito << u("imprime %1 %2").arg(d.contaPaginas()).arg(comDialogo);
        if (falha) return Error(482, u("Erro de impressora"));
        return {};
    }
    bool falha = false;
    bool continua(const QString &titulo, const QString &linha) override
    {
        feito << titulo + u(": ") + linha;
        // The size is read after the append, so the first message compares as 1.
        return int(feito.size()) != cancelaNa;
    }
    void fecha() override { feito << u("fecha"); }
};

TEST_F(Geometry, ShowPreviewsOrPrintsAndWaitReportsTheCancel)
{
    // Declared before the printers of this test: locals are destroyed in reverse order, so the
    // recorder stays installed until those printers are gone.
    SaidaGravada saida;
    cPrinter ecran;
    ASSERT_EQ(ecran.Init(nullptr, u("Relatório"), 1, u("S")), 0);
    // PNP adds nothing to the log, so the third entry is the third Wait, the second one made on
    // page 2.
    saida.cancelaNa = 3;
    EXPECT_TRUE(ecran.Wait());
    ecran.PNP();
    EXPECT_TRUE(ecran.Wait());
    EXPECT_FALSE(ecran.Wait()); // cancelled: the progress window closes
    ecran.Show(false, 2, true);
    // The first "fecha" comes from the cancelled Wait and the second from Show, which still
    // previews both pages after the cancel.
    EXPECT_EQ(saida.feito, (QStringList{u("Relatório: Imprimindo Página 1"), u("Relatório: Imprimindo Página 2"),
                                        u("Relatório: Imprimindo Página 2"), u("fecha"), u("fecha"),
                                        u("mostra 2 0 2 1")}));

    // On paper, or on a component lent by the caller: printed, no progress window.
    saida.feito.clear();
    // Init accepts "P" here only because the recorder answers that there is a printer.
    cPrinter papel;
    ASSERT_EQ(papel.Init(nullptr, u("Relatório"), 1, u("P")), 0);
    papel.setPrintPageNumbers(false);
    papel.L(u("Linha"), 20, 10);
    papel.Show();
    // The lent component is declared before the printer that uses it and so outlives it. Although
    // "S" asks for the screen, a document on a lent component goes to imprime, and its Wait
    // returns true without logging a message.
    Impressao::Componente proprio;
    cPrinter emprestado;
    ASSERT_EQ(emprestado.Init(&proprio, u("Outro"), 1, u("S")), 0);
    EXPECT_FALSE(emprestado.OwnPreview());
    EXPECT_TRUE(emprestado.Wait());
    emprestado.Show();
    // The document's end closes a progress window of its own preview only.
    EXPECT_EQ(saida.feito, (QStringList{u("fecha"), u("imprime 1 0"), u("imprime 1 0")}));
    EXPECT_EQ(textos(pagina(papel, 1)).size(), 1); // no page stamp when switched off
    EXPECT_EQ(texto(pagina(emprestado, 1), u("Página: ")).texto, u("Página: 1 / 1"));

    // A print that fails is told, and Show still ends normally.
    saida.falha = true;
    cPrinter falhado;
    ASSERT_EQ(falhado.Init(nullptr, u("Relatório"), 1, u("P")), 0);
    // Show returns 0 although the output gave an error. The failure reaches the user as exactly
    // one message, which carries the error number 482.
    EXPECT_EQ(falhado.Show(), 0);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains(u("482"))) << messages.entries[0].text.toStdString();
}

TEST_F(Geometry, PaperSizesAndOrientation)
{
    cPrinter a, b, c;
    // Landscape swaps the sides: the width is 297 less the 6 + 7 of margins, 284, and the height
    // is 210.
    ASSERT_EQ(a.Init(nullptr, u("x"), 1, u("S"), 1), 0); // landscape
    EXPECT_EQ(a.mX(), 297 - 13);
    EXPECT_EQ(a.mY(), 210);
    EXPECT_EQ(b.Init(nullptr, u("x"), 1, u("S"), {}, {}, false, 100.0), -1); // height without width
    // A custom size needs both values, height first and then width. The refused call above gave
    // only the height.
    ASSERT_EQ(c.Init(nullptr, u("x"), 1, u("S"), {}, {}, false, 100.0, 80.0), 0);
    float h = 0, w = 0;
    c.GetPageSize(&h, &w);
    EXPECT_FLOAT_EQ(h, 100.f);
    EXPECT_FLOAT_EQ(w, 80.f);
}

TEST_F(TextPlacement, RightAlignedTextEndsOneMillimetreLeftOfItsColumn)
{
    // The text box ends at 99 mm, not at the column asked for, 100, and its bottom sits on the
    // line given, 50. The capture keeps the column as the caller gave it, 100, and uses its own
    // alignment code, 2, where the display list holds 8.
    prt.r(u("Abc"), 50, 100);
    const TextoMm t = texto(pag(), u("Abc"));
    EXPECT_NEAR(t.direita, ME + 99, 1e-3);
    EXPECT_NEAR(t.fundo, 50, 1e-3);
    EXPECT_EQ(t.alinhamento, 8);
    ASSERT_EQ(prt.captura().size(), 1);
    EXPECT_EQ(prt.captura()[0].coluna, 100);
    EXPECT_EQ(prt.captura()[0].alinhamento, 2);
}

TEST_F(TextPlacement, TextsCutToTheirWidthWithDots)
{
    const QString longo = u("Uma descrição bastante longa que não cabe");
    // The text must be clearly wider than the 20 mm used below, or nothing would be cut and the
    // checks would prove nothing.
    ASSERT_GT(prt.WidthOfString(longo), 25.f);
    prt.r(longo, 50, 100, 20.0);
    // The final false turns the dots off, so the cut text is a plain head of the original.
    prt.L(longo, 60, 10, 20.0, {}, false, false);
    prt.L(longo, 70, 10, 1.0);
    const QList<TextoMm> t = textos(pag());
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[0].texto.endsWith(u("...")));
    // Without its three dots, the cut text must be an unchanged head of the original.
    EXPECT_TRUE(longo.startsWith(t[0].texto.chopped(3)));
    EXPECT_LE(prt.WidthOfString(t[0].texto), 20.f);
    // The cut must also be the longest one. The index size - 3 is the first character left out: a
    // head of 5 characters plus dots has size 8, and longo[5] is the next one. Adding it has to
    // pass the 20 mm.
    EXPECT_GT(prt.WidthOfString(t[0].texto.chopped(3) + longo[t[0].texto.size() - 3] + u("...")), 20.f);
    EXPECT_FALSE(t[1].texto.endsWith(u("...")));
    EXPECT_TRUE(longo.startsWith(t[1].texto));
    EXPECT_LE(prt.WidthOfString(t[1].texto), 20.f);
    // Narrower than one character and the dots: the first character and the dots all the same.
    EXPECT_EQ(t[2].texto, u("U..."));
    // The capture keeps the whole value.
    EXPECT_EQ(prt.captura()[0].texto, longo);
}

// The cut as it was made one character at a time from the whole text down.
QString corteUmAUm(const Impressao::Componente &c, const QString &texto, double largura, bool pontinhos)
{
    // A text that fits is returned whole, without dots. An empty text has no width, so it leaves
    // here too.
    if (c.larguraTexto(texto) <= largura) return texto;
    const QString pontos = pontinhos ? u("...") : QString();
    QString candidato;
    // The loop ends at one character, so when nothing fits the result is the first character, with
    // the dots if asked for, and never an empty string. The count is in UTF-16 units, so a cut may
    // fall between the two halves of an emoji.
    for (qsizetype n = texto.size(); n >= 1; --n) {
        candidato = texto.left(n) + pontos;
        if (c.larguraTexto(candidato) <= largura) break;
    }
    return candidato;
}

TEST_F(TextPlacement, ACutIsTheLongestHeadThatFitsWhateverTheWayItIsFound)
{
    // Latin texts are cut by halves, the others one character at a time: the same head either way.
    const QStringList textos{u("Colisão traseira num cruzamento com semáforos avariados, nº 123456"),
                             u("AVATAR WAVE To Tô Yé Va. P. T, V; W: Y."),
                             u("ffi fl ff fj Th"),
                             u("1,234,567.89 -0.01 (12) 20-12-2026 07:15"),
                             u("Ação à moção ÇÃO ÕES Œuvre Ÿ ßẞ ŁŻŹ ħ"),
                             u("Ac\u0327a\u0303o decomposta"),
                             u("Texto\tcom\ttabulações"),
                             u("Matrícula 😀 com um emoji"),
                             u("\u05E9\u05DC\u05D5\u05DD mixed"),
                             u("x"),
                             QString()};
    // Sizes, styles and families are mixed because widths, kerning and joined letters change with
    // the font, and each of them can move the point where a text is cut.
    const struct {
        const char *nome;
        double tamanho;
        bool negrito, italico;
    } fontes[] = {{"Times New Roman", 8, false, false}, {"Times New Roman", 8, true, false}, {"Arial", 10, false, true},
                  {"Courier New", 6, false, false}, {"Times New Roman", 12, true, false}};
    // The row moves on only with the font, so texts of one font are laid over each other. That
    // does no harm, as each is read back as the last element of the page and not by its place.
    int y = 20;
    for (const auto &f : fontes) {
        prt.PFont(QString::fromLatin1(f.nome), f.tamanho, f.negrito, f.italico);
        for (const QString &t : textos)
            for (const double largura : {0.5, 3.0, 12.5, 20.0, 33.3, 40.0, 70.0})
                for (const bool pontinhos : {true, false}) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 mm").arg(QLatin1String(f.nome)).arg(f.tamanho).arg(t).arg(largura).toStdString());
                    // The component measures in twips, so the limit is converted first: 20 mm
                    // becomes 1134. The measuring uses the font set by PFont above, the same one L
                    // draws with.
                    const QString esperado = corteUmAUm(*prt.VSPrinter(), t, double(cPrinter::ConvertmmTW(largura)), pontinhos);
                    // Counting before the call shows that L adds exactly one element, or none for
                    // an empty text. Without the count, an earlier text at the back of the list
                    // could be taken for the new one.
                    const size_t antes = pag().elementos.size();
                    prt.L(t, y, 10, largura, {}, false, pontinhos);
                    if (esperado.isEmpty()) {
                        EXPECT_EQ(pag().elementos.size(), antes); // nothing to draw
                        continue;
                    }
                    ASSERT_EQ(pag().elementos.size(), antes + 1);
                    const auto *posto = std::get_if<Impressao::Texto>(&pag().elementos.back());
                    ASSERT_NE(posto, nullptr);
                    EXPECT_EQ(posto->texto, esperado);
                }
        ++y;
    }
}

TEST_F(TextPlacement, ALatinTextWidthIsItsCharactersWidthsAndGrowsWithEachOne)
{
    // A text whose neighbours do not join measures the sum of its characters and of its kerned
    // pairs' adjustments: checked on random texts of Latin-1, kerned pairs and chains of them
    // among them, against shaping in every report font.
    QRandomGenerator g(7);
    // Half of the draws come from 0x20 to 0x7E and half from 0xA0 to 0xFF, which leaves out the
    // control codes between them. The soft hyphen, 0xAD, is drawn again.
    const auto caracter = [&] {
        for (;;) {
            const char16_t c = g.bounded(2) ? char16_t(0x20 + g.bounded(0x5F)) : char16_t(0xA0 + g.bounded(0x60));
            if (c != 0xAD) return QChar(c);
        }
    };
    for (const char *nome : {"Times New Roman", "Arial", "Courier New"})
        for (const double tamanho : {6.0, 8.0, 12.0})
            for (const int estilo : {0, 1, 2}) {
                // Style 0 is plain, 1 is bold and 2 is italic. Bold and italic together are not
                // tried.
                const Impressao::Fonte f{QString::fromLatin1(nome), tamanho, estilo == 1, estilo == 2};
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(f.nome).arg(tamanho).arg(estilo).toStdString());
                prt.PFont(f.nome, f.tamanho, f.negrito, f.italico);
                // The reference: Qt shapes the whole string at once, so kerning and joined letters
                // are already in its advance.
                const QFontMetricsF forma(f.qfont());
                QStringList amostra{u("AVATAR"),   u("To Tô Yé"), u("Va."),      u("ffi"),          u("Colisão traseira, nº 12"),
                                    u("1,234.56"), u("AVAVAVAV"), u("LTAVWAY."), u("P. T, Y; V: W"), u("fiT Tfi. AWfl")};
                // 700 random texts of 1 to 30 characters join the ten fixed ones, in each of the
                // 27 combinations of family, size and style.
                for (int k = 0; k < 700; ++k) {
                    QString t;
                    for (int i = 0, n = 1 + int(g.bounded(30)); i < n; ++i) t += caracter();
                    amostra << t;
                }
                // The comparison is exact on doubles. A summed width off by even a rounding error
                // could send a text that just fits to the other side of a limit.
                for (const QString &t : amostra) EXPECT_EQ(prt.VSPrinter()->larguraTexto(t), forma.horizontalAdvance(t)) << t.toStdString();
            }

    // A font met again measures as it did, whichever fonts came between.
    for (const double tamanho : {12.0, 6.0, 8.0})
        for (const char *nome : {"Courier New", "Times New Roman", "Arial"})
            for (const int estilo : {2, 0, 1}) {
                // Families, sizes and styles come in another order than in the first pass, so a
                // width remembered under the wrong font would show as a difference.
                const Impressao::Fonte f{QString::fromLatin1(nome), tamanho, estilo == 1, estilo == 2};
                prt.PFont(f.nome, f.tamanho, f.negrito, f.italico);
                for (const QString &t : {u("AVATAR Colisão, nº 12"), u("ffi fl")})
                    EXPECT_EQ(prt.VSPrinter()->larguraTexto(t), QFontMetricsF(f.qfont()).horizontalAdvance(t))
                        << nome << " " << tamanho << " " << estilo << " " << t.toStdString();
            }

    // A head one character longer is never narrower, with the dots of a cut or without: what lets
    // a Latin cut be found by halves.
    QString latinos;
    // 95 characters from 0x20 to 0x7E and 224 from 0xA0 to 0x17F, 319 in all, which makes about a
    // hundred thousand pairs for each font below.
    for (char16_t c = 0x20; c < 0x7F; ++c) latinos += QChar(c);
    for (char16_t c = 0xA0; c < 0x180; ++c) latinos += QChar(c);
    for (const char *nome : {"Times New Roman", "Arial", "Courier New"})
        for (const bool negrito : {false, true}) {
            const QFontMetricsF forma(Impressao::Fonte{QString::fromLatin1(nome), 8, negrito}.qfont());
            // The pairs are counted and checked once for each font, so a broken rule gives one
            // failure and not thousands.
            int menores = 0;
            for (const QChar a : latinos) {
                // The fixed "Ab" gives the first tried character a neighbour on its left, so its
                // own kerning is part of both widths compared.
                const QString antes = u("Ab") + a;
                const double comPontos = forma.horizontalAdvance(antes + u("...")), sem = forma.horizontalAdvance(antes);
                for (const QChar c : latinos) {
                    // The dots are measured too, because the last letter may kern with the first
                    // dot: a head that grows by itself could still shrink once the dots follow it.
                    if (forma.horizontalAdvance(antes + c + u("...")) < comPontos) ++menores;
                    if (forma.horizontalAdvance(antes + c) < sem) ++menores;
                }
            }
            EXPECT_EQ(menores, 0) << nome << " " << negrito;
        }
}

TEST_F(TextPlacement, CentredTexts)
{
    // Without columns the centre is that of the printable width, 197 / 2 = 98.5 mm from the left
    // margin.
    prt.c(u("Centro"), 30);
    // With columns, the box runs over the whole span from 10 to 110, so its edges are checked and
    // not those of the letters.
    prt.c(u("Entre colunas"), 40, 10.0, 110.0);
    // The 20 mm between the columns are too few for this text, so it is cut with dots instead of
    // running past them.
    prt.c(u("Um texto bem mais largo do que o espaço"), 50, 10.0, 30.0);
    const QList<TextoMm> t = textos(pag());
    ASSERT_EQ(t.size(), 3);
    EXPECT_NEAR((t[0].esquerda + t[0].direita) / 2, ME + 197 / 2.0, 0.01);
    EXPECT_NEAR(t[1].esquerda, ME + 10, 1e-3);
    EXPECT_NEAR(t[1].direita, ME + 110, 1e-3);
    EXPECT_TRUE(t[2].texto.endsWith(u("...")));
    EXPECT_LE(prt.WidthOfString(t[2].texto), 20.f);
    EXPECT_NEAR(prt.captura()[0].coluna, 197 / 2.0, 1e-9);
}

TEST_F(TextPlacement, LeftTextBoxEndsOnItsLineAndKeepsAMemoAlignment)
{
    prt.L(u("Esquerda"), 30, 10);
    const TextoMm t = texto(pag(), u("Esquerda"));
    EXPECT_NEAR(t.esquerda, ME + 10, 1e-3);
    EXPECT_NEAR(t.fundo, 30, 1e-3);
    // The box is exactly one line high and hangs upwards from the line given: its top is 30 less
    // the text's height.
    EXPECT_NEAR(t.fundo - t.topo, prt.HeightOfString(u("Esquerda")), 1e-3);
    EXPECT_EQ(t.alinhamento, 6);
    // The alignment is set directly on the component. With 0 as its last argument, L has to draw
    // with that alignment and leave it as it was, where the plain call above gave 6.
    prt.VSPrinter()->alinhamento = 2;
    prt.L(u("Memo"), 40, 10, 50.0, 10.0, false, true, 0);
    EXPECT_EQ(texto(pag(), u("Memo")).alinhamento, 2);
    EXPECT_EQ(prt.VSPrinter()->alinhamento, 2);
}

TEST_F(TextPlacement, AMemoInABoxIsWrappedInsideItAndCut)
{
    QString memo;
    // 240 characters, far more than a box of 30 by 15 mm can hold, so both the wrapping and the
    // cut have to happen.
    for (int i = 0; i < 30; ++i) memo += u("palavra ");
    prt.L(memo, 60, 10, 30.0, 15.0);
    const QList<TextoMm> t = textos(pag());
    ASSERT_GE(t.size(), 2);
    QString junto;
    for (const TextoMm &x : t) {
        EXPECT_GE(x.topo, 45 - 1e-6);
        EXPECT_LE(x.fundo, 60 + 1e-6);
        EXPECT_NEAR(x.esquerda, ME + 10, 1e-3);
        EXPECT_LE(prt.WidthOfString(x.texto), 30.001f);
        // The space where a line was wrapped is not printed, so one is put back between lines to
        // compare with the memo.
        junto += x.texto + u' ';
    }
    // Bottom-aligned: the last line ends on the box's bottom; the cut ends with "...".
    EXPECT_NEAR(t.last().fundo, 60, 1e-3);
    EXPECT_TRUE(t.last().texto.endsWith(u("...")));
    // simplified drops the space after the last line, and chopped then takes off the three dots.
    // What remains must be a head of the memo, which shows that no word was lost or moved in the
    // wrapping.
    EXPECT_TRUE(memo.startsWith(junto.simplified().chopped(3))) << junto.toStdString();
}

TEST_F(TextPlacement, FontDefaultsAndMeasures)
{
    // Everything is set away from the defaults first, so the bare PFont call has to reset the
    // name, the size and all three styles.
    prt.PFont(u("Arial"), 14, true, true, true);
    prt.PFont();
    const Impressao::Fonte f = prt.VSPrinter()->fonte();
    EXPECT_EQ(f.nome, u("Times New Roman"));
    EXPECT_EQ(f.tamanho, 10);
    EXPECT_FALSE(f.negrito || f.italico || f.sublinhado);
    // fonte keeps the name the report asked for, and only the QFont built from it carries the
    // replacement family, so reports go on comparing names such as "Arial".
    EXPECT_EQ(f.qfont().family(), u("Liberation Serif"));
    EXPECT_EQ(Impressao::familiaReal(u("Arial")), u("Liberation Sans"));
    EXPECT_EQ(Impressao::familiaReal(u("Courier New")), u("Liberation Mono"));
    // Liberation Serif 10: "M" is 0.889 em wide, 200 twips to the em.
    EXPECT_NEAR(prt.WidthOfString(u("MMMMMMMMMM")), 10 * 0.889 * 200 / 56.7, 0.05);
    // Height grows by whole lines: a text with one line break is exactly twice as high as a single
    // line.
    EXPECT_NEAR(prt.HeightOfString(u("a\nb")), 2 * prt.HeightOfString(u("a")), 1e-4);
}

TEST_F(Paragraphs, AFlowingParagraphIgnoresTheTopMarginAndReachesTheRightMargin)
{
    // The same row is given to both calls below. L counts it from the 10 mm top margin and m from
    // the edge of the page, so their bottoms lie 10 mm apart.
    prt.SetMargens(10, 6, 0, 7);
    prt.m(u("Parágrafo"), 50, 10);
    prt.L(u("Linha"), 50, 10);
    const TextoMm m = texto(pag(), u("Parágrafo")), l = texto(pag(), u("Linha"));
    EXPECT_NEAR(l.fundo - m.fundo, 10, 1e-3);
    // With no width given, the paragraph's box goes as far as the right margin: 210 - 7 = 203 mm
    // from the page's left edge.
    EXPECT_NEAR(m.direita, 210 - 7, 1e-3);
    float e, d;
    prt.GetMargens(nullptr, &e, nullptr, &d);
    // The margins set by the caller come back unchanged after the paragraph, here an exact 6 and
    // not the whole-twip value of a page start.
    EXPECT_FLOAT_EQ(e, 6.f);
    EXPECT_FLOAT_EQ(d, 7.f);
}

TEST_F(Paragraphs, LineDistanceIsWrittenWithAPointWhateverTheRegionalSettings)
{
    // With a comma as the separator, a distance passed through text could lose its decimals. 4.5
    // mm must still arrive as 4.5 x 56.7 = 255.15 twips.
    MainMod::SeparadorDecimal = u(",");
    prt.m(u("Um"), 50, 10, {}, {}, 0, false, 4.5);
    EXPECT_NEAR(prt.VSPrinter()->espacamento, 4.5 * 56.7, 0.01);
}

TEST_F(Paragraphs, AParagraphBreaksAtTheJumpLineWithPageEventsAndResumesAtTheInitialLine)
{
    QStringList eventos;
    // The handlers are installed after Init, when page 1 is already open, so the first event is
    // the end of page 1. This one changes the font and draws its own text, which the paragraph
    // must not inherit when it goes on.
    prt.PageBegin = [&](qint32 &p) {
        eventos << u("begin %1").arg(p);
        prt.PFont(u("Arial"), 14); // a header in another font
        prt.L(u("Cabeçalho"), 10, 0);
    };
    prt.PageEnd = [&](qint32 &p) { eventos << u("end %1").arg(p); };
    // Page 1 takes lines from 60 to 100, and the pages after it from 30 to 100.
    prt.setJumpLine(100);
    prt.setInicialLine(30);
    prt.PFont(u("Courier New"), 10);
    QStringList palavras;
    for (int i = 1; i <= 300; ++i) palavras << u("palavra%1").arg(i);
    prt.m(palavras.join(u' '), 60, 20, {}, 100.0);
    ASSERT_GE(prt.documento()->contaPaginas(), 2);
    // The third event, the end of page 2, comes only if the text runs past page 2 as well, so the
    // 300 words have to fill more than two pages.
    EXPECT_EQ(eventos.mid(0, 3), (QStringList{u("end 1"), u("begin 2"), u("end 2")}).mid(0, 3));
    // Page 1: no line starts below the jump line.
    for (const TextoMm &t : textos(pag(1))) EXPECT_LE(t.topo, 100.0 + 1e-6) << t.texto.toStdString();
    // Page 2: the paragraph resumes on the initial line, indented as on page 1, in its own font.
    QList<TextoMm> p2;
    for (const TextoMm &t : textos(pag(2)))
        if (t.texto.startsWith(u("palavra"))) p2 << t;
    // Stops here when page 2 holds no word of the paragraph, since first on an empty list is not
    // allowed.
    ASSERT_FALSE(p2.isEmpty());
    EXPECT_NEAR(p2.first().topo, 30, 1e-3);
    EXPECT_NEAR(p2.first().esquerda, ME + 20, 1e-3);
    EXPECT_EQ(p2.first().fonte.nome, u("Courier New"));
    // Every word printed once, in order, over the pages.
    QStringList lidas;
    // The header also appears on the later pages, and the prefix test leaves it out. Comparing the
    // joined list with the original shows that no word was dropped or printed twice at a page
    // break.
    for (int p = 1; p <= prt.documento()->contaPaginas(); ++p)
        for (const TextoMm &t : textos(pag(p)))
            if (t.texto.startsWith(u("palavra"))) lidas << t.texto.split(u' ');
    EXPECT_EQ(lidas, palavras);
    // After the paragraph the margins are the document's.
    float e;
    prt.GetMargens(nullptr, &e);
    EXPECT_NEAR(e, ME, 1e-4);
}

TEST_F(Paragraphs, AJustifiedParagraphSpreadsItsWordsButNotOnItsLastLine)
{
    QStringList palavras;
    for (int i = 0; i < 40; ++i) palavras << u("texto%1").arg(i % 7);
    // 9 is the justified alignment. The width is 80 mm, so spread lines should end at ME + 10 +
    // 80.
    prt.m(palavras.join(u' '), 50, 10, {}, 80.0, 9);
    const QList<TextoMm> t = textos(pag());
    QStringList lidas;
    // A spread line may be laid as several runs and the last line as one, so the runs are split on
    // spaces to get back the plain list of words.
    for (const TextoMm &x : t) lidas << x.texto.split(u' ');
    ASSERT_EQ(lidas, palavras);
    int linhas = 0;
    for (int i = 0; i < t.size(); ++i) {
        // The runs come in reading order, so a run ends its line when it is the last of all or
        // when the next one starts lower.
        const bool fimDeLinha = i + 1 == t.size() || t[i + 1].topo > t[i].topo + 1e-6;
        if (!fimDeLinha) continue;
        ++linhas;
        if (i + 1 < t.size()) {
            EXPECT_NEAR(t[i].direita, ME + 10 + 80, 1e-3) << "line " << linhas;
        }
    }
    EXPECT_GE(linhas, 3);
    // The last line is one run from the left edge, left-aligned.
    EXPECT_NEAR(t.last().esquerda, ME + 10, 1e-3);
    // Although 9 was asked for, the last line is laid with alignment 0, and its text stays more
    // than 1 mm short of the width.
    EXPECT_EQ(t.last().alinhamento, 0);
    EXPECT_LT(prt.WidthOfString(t.last().texto), 80 - 1);
}

// A hard break ends a paragraph: the line before it is left-aligned as one run, and the line after
// starts at the left edge again; the lines before it still reach the right edge.
TEST_F(Paragraphs, AJustifiedParagraphLeavesTheLineBeforeAHardBreakUnspread)
{
    QStringList palavras;
    for (int i = 0; i < 30; ++i) palavras << u("texto%1").arg(i % 7);
    // The text also ends with a break, which must not leave a line of its own: the last line found
    // has to be the sentence after the first break.
    prt.m(palavras.join(u' ') + u("\r\nO resto depois da quebra.\r\n"), 50, 10, {}, 80.0, 9);
    const QList<TextoMm> t = textos(pag());
    QList<double> topos;
    // Collects the distinct tops, one for each line. The small tolerance keeps runs of the same
    // line together despite rounding.
    for (const TextoMm &x : t)
        if (topos.isEmpty() || x.topo > topos.last() + 1e-6) topos << x.topo;
    // At least two lines before the break and one after it. With only one before, the full line
    // and the unspread line checked below would be the same.
    ASSERT_GE(topos.size(), 3);
    const auto daLinha = [&](double topo) {
        QList<TextoMm> l;
        for (const TextoMm &x : t)
            if (std::abs(x.topo - topo) < 1e-6) l << x;
        return l;
    };
    // The line before the break: one left-aligned run, narrower than the width.
    const QList<TextoMm> antes = daLinha(topos[topos.size() - 2]);
    ASSERT_EQ(antes.size(), 1) << antes.first().texto.toStdString();
    EXPECT_EQ(antes[0].alinhamento, 0);
    EXPECT_NEAR(antes[0].esquerda, ME + 10, 1e-3);
    EXPECT_TRUE(antes[0].texto.startsWith(u("texto"))) << antes[0].texto.toStdString();
    EXPECT_LT(prt.WidthOfString(antes[0].texto), 80 - 1);
    // A full line of the first paragraph reaches the right edge.
    EXPECT_NEAR(daLinha(topos[0]).last().direita, ME + 10 + 80, 1e-3);
    const QList<TextoMm> depois = daLinha(topos.last());
    ASSERT_EQ(depois.size(), 1);
    EXPECT_EQ(depois[0].texto, u("O resto depois da quebra."));
    EXPECT_NEAR(depois[0].esquerda, ME + 10, 1e-3);
}

TEST_F(Paragraphs, LinesBreakWhereShapingTheirWordsSays)
{
    // Random words of letters that kern and join, wrapped in several widths: each line is the
    // longest run of words whose shaped width fits, as a greedy wrap by shaping finds it.
    QRandomGenerator g(11);
    // The closing space is never picked, as the draw below stops one short of the size. Words
    // therefore hold no space, and splitting the text on spaces gives the same words back.
    const QString letras = u("AVTWYLPfilotaeçé.,' ");
    for (const char *nome : {"Times New Roman", "Arial"})
        for (const double largura : {25.0, 41.5, 90.0}) {
            const Impressao::Fonte f{QString::fromLatin1(nome), 8};
            const QFontMetricsF forma(f.qfont());
            QString texto;
            for (int k = 0; k < 50; ++k) {
                for (int i = 0, n = 1 + int(g.bounded(9)); i < n; ++i) texto += letras[int(g.bounded(letras.size() - 1))];
                texto += u' ';
            }
            texto = texto.trimmed();
            QStringList esperadas;
            QString actual;
            for (const QString &w : texto.split(u' ')) {
                const QString candidata = actual.isEmpty() ? w : actual + u' ' + w;
                // The whole candidate line is measured, not word by word, so kerning around the
                // spaces counts as well. The first word of a line is taken whatever its width.
                if (actual.isEmpty() || forma.horizontalAdvance(candidata) <= cPrinter::ConvertmmTW(largura)) actual = candidata;
                else {
                    esperadas << actual;
                    actual = w;
                }
            }
            esperadas << actual;
            SCOPED_TRACE(QStringLiteral("%1 %2 mm").arg(QLatin1String(nome)).arg(largura).toStdString());
            // A new document for each case, so every paragraph starts on an empty page at the same
            // row.
            cPrinter folha;
            ASSERT_EQ(folha.Init(nullptr, u("Teste"), 1, u("S")), 0);
            folha.PFont(f.nome, f.tamanho);
            // Elements already on the page are passed over by starting the reading at this count.
            const size_t antes = pagina(folha, 1).elementos.size();
            folha.m(texto, 40, 10, {}, largura, 0);
            // Only page 1 is read, so lines carried to a second page would be missed and the
            // comparison would mislead.
            ASSERT_EQ(folha.VSPrinter()->contaPaginas(), 1);
            QStringList linhas;
            for (size_t i = antes; i < pagina(folha, 1).elementos.size(); ++i)
                if (const auto *t = std::get_if<Impressao::Texto>(&pagina(folha, 1).elementos[i])) linhas << t->texto;
            EXPECT_EQ(linhas, esperadas);
        }
}

// A justified line places each word at the width shaping gives it, and wraps as the same text
// left-aligned: spaces doubled or leading, words cut across lines, words that must be shaped
// (outside Latin-1, joining letters) among words that are summed.
TEST_F(Paragraphs, AJustifiedParagraphsWordsKeepTheirShapedWidths)
{
    // 300 letters without a space are many times wider than the 60 mm column, so the word has to
    // be cut over several lines.
    const QString longa(300, u'm');
    const QString casos[] = {
        u("AVA Tova  WAVY  fito  alto  Yves  LTA  PATO  VOTO  Lavou  tudo  AW  Tw  Yo  WAV  TAVA  final"),
        u(" Começa com espaço e termina com ele  e  outras palavras que enchem várias linhas da coluna "),
        u("antes ") + longa + u(" depois de uma palavra cortada em linhas e mais palavras até ao fim"),
        u("Preço 10 € por Ωmega e ΔV, fim fl fi ffi, Ação Tráfego VAT WAVE AVÓ, linha após linha de texto"),
    };
    const Impressao::Fonte f{u("Times New Roman"), 9};
    const QFontMetricsF forma(f.qfont());
    for (const QString &texto : casos) {
        SCOPED_TRACE(texto.left(30).toStdString());
        // The runs of each line, by their top, in the order placed.
        const auto linhasDe = [&](int alinhamento) {
            cPrinter folha;
            // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot
            // be used in a lambda that returns one.
            EXPECT_EQ(folha.Init(nullptr, u("Teste"), 1, u("S")), 0);
            folha.PFont(f.nome, f.tamanho);
            const size_t antes = pagina(folha, 1).elementos.size();
            folha.m(texto, 40, 10, {}, 60.0, alinhamento);
            QList<QList<Impressao::Texto>> linhas;
            double topo = -1;
            for (size_t i = antes; i < pagina(folha, 1).elementos.size(); ++i)
                if (const auto *t = std::get_if<Impressao::Texto>(&pagina(folha, 1).elementos[i])) {
                    if (linhas.isEmpty() || t->caixa.top() > topo + 1e-6) linhas.append(QList<Impressao::Texto>());
                    topo = t->caixa.top();
                    // The texts are copied, since the printer that holds the originals is
                    // destroyed when the lambda returns.
                    linhas.last() << *t;
                }
            return linhas;
        };
        const auto justificadas = linhasDe(9), esquerdas = linhasDe(0);
        // The number of lines must match before the two lists are walked side by side with one
        // index.
        ASSERT_EQ(justificadas.size(), esquerdas.size());
        ASSERT_GE(justificadas.size(), 2);
        int espalhadas = 0;
        for (qsizetype i = 0; i < justificadas.size(); ++i) {
            ASSERT_EQ(esquerdas[i].size(), 1);
            QStringList palavras;
            // Doubled and leading spaces give empty pieces when split. They are skipped on both
            // sides, so only the words and their order are compared.
            for (const Impressao::Texto &t : justificadas[i]) palavras << t.texto.split(u' ', Qt::SkipEmptyParts);
            EXPECT_EQ(palavras, esquerdas[i][0].texto.split(u' ', Qt::SkipEmptyParts)) << "line " << i;
            // A line of one run was not spread, as with the last line or a piece of the long word,
            // so there are no separate word widths to check.
            if (justificadas[i].size() < 2) continue;
            ++espalhadas;
            for (const Impressao::Texto &t : justificadas[i])
                EXPECT_DOUBLE_EQ(t.caixa.width(), forma.horizontalAdvance(t.texto)) << t.texto.toStdString();
        }
        // At least one line must really have been spread, or the width check above would pass
        // without having run.
        EXPECT_GE(espalhadas, 1);
    }
}

TEST_F(Paragraphs, AWordWiderThanTheParagraphIsCutAcrossLines)
{
    const QString palavra(400, u'x');
    prt.m(palavra, 50, 0, {}, 20.0);
    QString junto;
    for (const TextoMm &t : textos(pag())) {
        EXPECT_LE(prt.WidthOfString(t.texto), 20.001f);
        junto += t.texto;
    }
    // The pieces are joined with nothing between them, so a hyphen, a space or a lost letter at
    // any cut would make the result differ. Only page 1 is read, so every piece has to be on it.
    EXPECT_EQ(junto, palavra);
}

TEST_F(MemoFitting, WholeTextsCharacterCutsAndWordCuts)
{
    // The rest starts with some text in it, so finding it empty shows that the call cleared it.
    QString resto = u("antes");
    EXPECT_EQ(prt.FitMemoToHole(u("Curto"), 10, 50, resto), u("Curto"));
    EXPECT_TRUE(resto.isEmpty());

    const QString tres = u("Primeira linha do memo com texto, segunda linha do memo com texto, terceira linha do memo");
    // The hole is 5 mm high and 60 wide, too small for the whole text, and the last argument asks
    // for dots after a cut.
    const QString um = prt.FitMemoToHole(tres, 5, 60, resto, true);
    ASSERT_TRUE(um.endsWith(u("...")));
    // The dots are added and are not part of the memo: without them, the piece and the rest make
    // up the original exactly. The width checked below does include them.
    EXPECT_EQ(um.chopped(3) + resto, tres);
    EXPECT_LE(prt.WidthOfString(um), 60.f);

    // Words: the last one does not fit.
    const QString palavras = u("aaaa bbbb cccc dddd");
    const double quatro = prt.WidthOfString(u("aaaa bbbb cccc"));
    // Dropping the decimals and adding 2 leaves between 1 and 2 mm to spare: enough for the three
    // words, too little for " dddd".
    const QString cabe = prt.FitMemoToHole(palavras, 5, qint32(quatro) + 2, resto, false, true);
    EXPECT_EQ(cabe, u("aaaa bbbb cccc"));
    // The rest keeps the space it was cut at, so the piece and the rest still add up to the whole
    // text.
    EXPECT_EQ(resto, u(" dddd"));
}

TEST_F(MemoFitting, AWordWiderThanTheHoleIsCutSoTheTextMovesOn)
{
    const QString memo = u("Supercalifragilisticexpialidocious e mais");
    QString resto;
    // Cutting by words alone would give nothing here, as the first word is wider than 10 mm. The
    // word has to be cut inside, or a caller looping on the rest would never move on.
    const QString primeiro = prt.FitMemoToHole(memo, 5, 10, resto, false, true);
    ASSERT_FALSE(primeiro.isEmpty());
    EXPECT_TRUE(memo.startsWith(primeiro));
    EXPECT_LE(prt.WidthOfString(primeiro), 10.f);
    // A caller filling hole after hole with the rest reaches the end.
    QString todo = primeiro, actual = resto;
    // The bound keeps a rest that stops shrinking from hanging the test: it fails at 100 rounds
    // instead.
    int voltas = 0;
    while (!actual.trimmed().isEmpty() && voltas < 100) {
        QString r;
        todo += u'|' + prt.FitMemoToHole(actual.trimmed(), 5, 10, r, false, true);
        actual = r;
        ++voltas;
    }
    EXPECT_LT(voltas, 100);
    // The bars mark the holes, and trimming drops the spaces at the cuts. Both are removed, so
    // what is compared is every other character, in order.
    EXPECT_EQ(todo.remove(u'|').remove(u' '), QString(memo).remove(u' '));
}

TEST_F(MemoFitting, AHoleOfNoWidthIsThePrintableWidthAndTheStateIsKept)
{
    // Too wide for a narrow hole but well inside the 197 mm of the page, so the text comes back
    // whole only if a width of 0 stands for the printable width.
    const QString memo(150, u'i'); // about 40 mm
    QString resto;
    EXPECT_EQ(prt.FitMemoToHole(memo, 5, 0, resto), memo);
    EXPECT_TRUE(resto.isEmpty());
    // Two arbitrary positions. Measuring a memo must leave the writing point where the report had
    // it, or the next text would move.
    prt.VSPrinter()->actualX = 1234;
    prt.VSPrinter()->actualY = 4321;
    prt.FitMemoToHole(u("um dois"), 5, 50, resto, false, false, 5);
    // Unlike the position and the margins, the line distance passed in stays set after the call: 5
    // mm, or 283.5 twips.
    EXPECT_NEAR(prt.VSPrinter()->espacamento, 5 * 56.7, 1e-3);
    EXPECT_EQ(prt.VSPrinter()->actualX, 1234);
    EXPECT_EQ(prt.VSPrinter()->actualY, 4321);
    float l, r;
    prt.GetMargens(nullptr, &l, nullptr, &r);
    EXPECT_NEAR(l, ME, 1e-4);
    EXPECT_FLOAT_EQ(r, 7.f);
    // Too low a hole for one line: nothing fits, everything is left.
    EXPECT_EQ(prt.FitMemoToHole(u("abc"), 1, 50, resto), QString());
    EXPECT_EQ(resto, u("abc"));
}

TEST_F(Cells, CharactersRightToLeftInTheirCells)
{
    // Cells are 5 mm apart and 4 mm wide, counted back from column 100. The last letter fills 96
    // to 100, with its centre at 98, and the first is four steps to the left, at 98 - 20 = 78.
    prt.PrintStringNosBuracos(u("ABCDE"), 50, 100, 5, 4);
    const QList<TextoMm> t = textos(pag());
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0].texto, u("E"));
    EXPECT_NEAR((t[0].esquerda + t[0].direita) / 2 - ME, 98, 1e-3);
    EXPECT_EQ(t[4].texto, u("A"));
    EXPECT_NEAR((t[4].esquerda + t[4].direita) / 2 - ME, 78, 1e-3);
    // With "l" the cells run to the right from column 10 instead: F fills 10 to 14 and G 15 to 19,
    // so G's centre is 17.
    prt.PrintStringNosBuracos(u("FG"), 60, 10, 5, 4, u("l"));
    EXPECT_NEAR((texto(pag(), u("G")).esquerda + texto(pag(), u("G")).direita) / 2 - ME, 17, 1e-3);
    prt.PrintStringNosBuracos(u("X"), 60, 10, 5, 4, u("C"));
    prt.PrintStringNosBuracos(u("   "), 60, 10, 5, 4);
    // Five letters from the first call and two from the second. The call with "C" and the one with
    // only blanks add nothing.
    EXPECT_EQ(textos(pag()).size(), 7);
}

// Centre of each cell's text, from the left margin, in laying order.
QList<std::pair<QString, double>> celulas(const Pagina &p)
{
    QList<std::pair<QString, double>> r;
    // The margin is taken off so that the centres compare directly with the columns passed to the
    // printer.
    for (const TextoMm &t : textos(p)) r.append({t.texto, (t.esquerda + t.direita) / 2 - ME});
    return r;
}

TEST_F(Cells, DigitGroupsDropSeparatorsAndSignBeforeGrouping)
{
    // The numbers in the table are written with these two separators, so they are set before any
    // case runs.
    MainMod::SeparadorDecimal = u(",");
    MainMod::SeparadorMilhares = u(".");
    // Groups of 3 cells 4 mm apart, a group every 14 mm, the decimals 13 mm from the rest.
    struct Caso {
        const char *numero;
        bool tiraSeparadores;
        QStringList esperado; // cell texts, rightmost first
        QList<double> centros;
    } casos[] = {
        {"1234,56", false, {u("6"), u("5"), u("4"), u("3"), u("2"), u("1")}, {98, 94, 85, 81, 77, 71}},
        {"1.234,56", true, {u("6"), u("5"), u("4"), u("3"), u("2"), u("1")}, {98, 94, 85, 81, 77, 71}},
        {"-1234,56", true, {u("6"), u("5"), u("4"), u("3"), u("2"), u("1"), u("(")}, {98, 94, 85, 81, 77, 71, 67}},
    };
    for (const Caso &c : casos) {
        cPrinter p;
        ASSERT_EQ(p.Init(), 0);
        // For 1234,56 the two decimals go first, at 98 and 94. The whole part starts 13 mm further
        // left, at 87, with 4, 3 and 2 centred on 85, 81 and 77. The next group starts at 87 - 14
        // = 73, with 1 at 71. A negative number gets its "(" one cell further on, at 67.
        p.PrintGruposNosBuracos(u(c.numero), 3, 50, 100, 4, 14, c.tiraSeparadores, 2, 13);
        QList<std::pair<QString, double>> r = celulas(pagina(p, 1));
        // The closing bracket of a negative number is laid first and lies outside the cells, so
        // its left edge is checked by itself. It is then removed so that the indexes match the
        // table again.
        if (QString::fromUtf8(c.numero).startsWith(u'-')) {
            ASSERT_FALSE(r.isEmpty());
            EXPECT_EQ(r.first().first, u(")")) << c.numero;
            EXPECT_NEAR(textos(pagina(p, 1)).first().esquerda - ME, 99.5, 1e-3);
            r.removeFirst();
        }
        ASSERT_EQ(r.size(), c.esperado.size()) << c.numero;
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].first, c.esperado[i]) << c.numero << " cell " << i;
            EXPECT_NEAR(r[i].second, c.centros[i], 1e-3) << c.numero << " cell " << i;
        }
    }
}

TEST_F(Cells, ZeroPrintsOnlyWhenAsked)
{
    prt.PrintGruposNosBuracos(u("0"), 3, 50, 100, 4, 14);
    EXPECT_TRUE(textos(pag()).isEmpty());
    // The last argument turns off the skipping of zero, so the same call now lays a single text.
    prt.PrintGruposNosBuracos(u("0"), 3, 50, 100, 4, 14, false, 0, 0, false);
    EXPECT_EQ(textos(pag()).size(), 1);
}

TEST_F(Drawing, BoxesLinesPensAndPictures)
{
    // The order is top, left, width, height: the box starts 10 mm down and 20 mm from the left
    // margin.
    prt.PBox(10, 20, 50, 30);
    // The pen is given in tenths of a millimetre: 5 is 0.5 mm, and the default of the call above
    // is 0.1.
    prt.PBox(10, 20, 50, 30, 5);
    prt.PFill(0, 1);
    prt.PLine(5, 0, 5, 100, 8);
    // Without arguments, PFill goes back to the defaults, which the pen width and white brush
    // checked below confirm.
    prt.PFill();
    const auto &els = pag().elementos;
    ASSERT_EQ(els.size(), 3u);
    const auto &b = std::get<Impressao::Caixa>(els[0]);
    EXPECT_NEAR(mm(b.rect.left()), ME + 20, 1e-3);
    EXPECT_NEAR(mm(b.rect.top()), 10, 1e-3);
    EXPECT_NEAR(mm(b.rect.width()), 50, 1e-3);
    EXPECT_NEAR(mm(b.rect.height()), 30, 1e-3);
    EXPECT_NEAR(mm(b.traco.espessura), 0.1, 1e-4);
    EXPECT_NEAR(mm(std::get<Impressao::Caixa>(els[1]).traco.espessura), 0.5, 1e-4);
    EXPECT_EQ(std::get<Impressao::Linha>(els[2]).espessura, 0); // patterned: the thinnest pen
    EXPECT_NEAR(mm(prt.VSPrinter()->larguraCaneta), 0.1, 1e-4);
    EXPECT_EQ(prt.VSPrinter()->corPincel, 0xFFFFFF);
    // Only the line is captured.
    ASSERT_EQ(prt.captura().size(), 1);
    EXPECT_EQ(prt.captura()[0].tipo, 2);

    // Different sizes and colours, so that drawing the wrong picture shows in the pixel read back.
    QImage a(10, 10, QImage::Format_RGB32), b2(20, 20, QImage::Format_RGB32);
    a.fill(Qt::red);
    b2.fill(Qt::blue);
    // Pictures are numbered from 1 in the order they are added, and PDrawImg takes that number.
    EXPECT_EQ(prt.PNewImg(a), 1);
    EXPECT_EQ(prt.PNewImg(b2), 2);
    ASSERT_TRUE(prt.PDrawImg(1, 40, 10, 30.0, 20.0));
    // Both calls are refused: no picture has the number 3, and a width needs a height with it.
    EXPECT_FALSE(prt.PDrawImg(3, 40, 10));
    EXPECT_FALSE(prt.PDrawImg(1, 40, 10, 30.0));
    // Read after the two refused calls, so the picture drawn at 30 mm wide must still be the last
    // element on the page.
    const auto &img = std::get<Impressao::Imagem>(pag().elementos.back());
    EXPECT_EQ(img.imagem.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_NEAR(mm(img.rect.left()), ME + 10, 1e-3);
    EXPECT_NEAR(mm(img.rect.width()), 30, 1e-3);
}

TEST_F(Drawing, CheckBoxes)
{
    prt.PrintCheckBox(false, 10, 10, 5, 5, true);
    // Unticked, with the last argument asking for the frame: the frame is the only element.
    EXPECT_EQ(pag().elementos.size(), 1u);
    prt.PrintCheckBox(true, 20, 10, 5, 5);
    const QList<LinhaMm> l = linhas(pag());
    // Without a frame, the tick is two lines. The earlier frame is a box and does not count among
    // them.
    ASSERT_EQ(l.size(), 2);
    // The cross stays 1 mm inside its 5 mm square, which starts at column 10 and row 20: the first
    // line goes from 11, 21 to 14, 24, and the second starts at the bottom, on 24.
    EXPECT_NEAR(l[0].x1, ME + 11, 1e-3);
    EXPECT_NEAR(l[0].y1, 21, 1e-3);
    EXPECT_NEAR(l[0].x2, ME + 14, 1e-3);
    EXPECT_NEAR(l[0].y2, 24, 1e-3);
    EXPECT_NEAR(l[1].y1, 24, 1e-3);
    EXPECT_NEAR(l[0].espessura, 0.1, 1e-4);
}

} // namespace

} // namespace FicheiroPrinterTest

