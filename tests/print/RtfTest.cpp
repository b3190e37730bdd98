// Rich-text memos: the reader on the program's own samples and on malformed input, and the
// memo printed into a column.
#include "PrintTestUtil.h"

#include "support/Text.h"

#include "print/EscritorRtf.h"
#include "print/LeitorRtf.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>


namespace FicheiroRtfTest {

namespace {

using Impressao::FormatoRtf;
using Impressao::leRtf;

// As the program's memo box writes a loan agreement's clauses.
const QString Amostra = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2070{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2\\fcharset0 "
    "Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Msftedit 5.41.21.2510;}"
    "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 CONTRATO DE CED\\'caNCIA\\b0\\fs20\\par\r\n"
    "\\pard\\f1 O segundo outorgante recebe a viatura em bom estado de conserva\\'e7\\'e3o e obriga-se a "
    "devolv\\'ea-la no \\i prazo\\i0  acordado, \\cf1 sob pena\\cf0  de pagar \\ul todas\\ulnone  as despesas.\\par\r\n"
    "\\pard\\qr\\strike Porto\\strike0 , 31-05-2010\\par\r\n}\r\n");

TEST(RtfReader, ReadsTheProgramsSampleWithItsFormats)
{
    const Impressao::TextoRtf r = leRtf(Amostra);
    // The split gives three parts, not four, so the \par before the closing brace leaves no empty
    // paragraph at the end of the text.
    const QStringList paragrafos = r.texto.split(u("\r\n"));
    ASSERT_EQ(paragrafos.size(), 3) << r.texto.toStdString();
    EXPECT_EQ(paragrafos[0], u("CONTRATO DE CEDÊNCIA"));
    EXPECT_TRUE(paragrafos[1].startsWith(u("O segundo outorgante recebe a viatura em bom estado de conservação")));
    EXPECT_EQ(paragrafos[2], u("Porto, 31-05-2010"));
    // The lambda below uses a position in texto as an index into formatos, so the test stops here
    // if the lengths differ.
    ASSERT_EQ(r.formatos.size(), size_t(r.texto.size()));
    // Gives the format of the first character where s first occurs. The words asked for must be in
    // the text: indexOf gives -1 for a missing one, which would turn into a huge index.
    const auto formato = [&](const QString &s) { return r.formatos[size_t(r.texto.indexOf(s))]; };
    FormatoRtf titulo = formato(u("CONTRATO"));
    EXPECT_EQ(titulo.fonte, u("Arial"));
    // \fs counts half-points: 28 reads as 14 points, and the 20 set at the end of the title as 10
    // points for the body.
    EXPECT_EQ(titulo.tamanho, 14);
    EXPECT_TRUE(titulo.negrito);
    // Alignment reads as 2 for \qc, as 0 once \pard has reset it, and as 1 for \qr.
    EXPECT_EQ(titulo.alinhamento, 2);
    const FormatoRtf corpo = formato(u("segundo"));
    EXPECT_EQ(corpo.fonte, u("Times New Roman"));
    EXPECT_EQ(corpo.tamanho, 10);
    EXPECT_FALSE(corpo.negrito);
    EXPECT_EQ(corpo.alinhamento, 0);
    EXPECT_TRUE(formato(u("prazo")).italico);
    // \cf1 picks the entry after the empty one that opens the colour table. Red 255 without green
    // or blue reads as 255, so red sits in the low byte; \cf0 returns to 0.
    EXPECT_EQ(formato(u("sob pena")).cor, 255);
    EXPECT_EQ(formato(u("de pagar")).cor, 0);
    EXPECT_TRUE(formato(u("todas")).sublinhado);
    EXPECT_TRUE(formato(u("Porto")).riscado);
    EXPECT_EQ(formato(u("Porto")).alinhamento, 1);
    // The blank after \strike0 merely ends the control word, so the text runs on as "Porto, 31"
    // and the strike stops before the comma.
    EXPECT_FALSE(formato(u(", 31")).riscado);
}

TEST(RtfReader, SymbolsUnicodeAndPlainText)
{
    EXPECT_EQ(leRtf(u("{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f\\u8364?g\\uc2\\u233\\'e9\\'e9h\\'80}")).texto,
              u("a{b}c\\d\u00a0e\tf€gé\u00e9h€").replace(u("\u00e9h"), u("h")));
    FormatoRtf base;
    base.fonte = u("Courier New");
    // Input without an RTF header is taken as it stands, line break included, and its characters
    // get the base format passed in.
    const Impressao::TextoRtf p = leRtf(u("linha 1\r\nlinha 2"), base);
    EXPECT_EQ(p.texto, u("linha 1\r\nlinha 2"));
    EXPECT_EQ(p.formatos[3].fonte, u("Courier New"));
}

// Whatever the input, the reader ends, quickly, and keeps one format per character.
TEST(RtfReader, MalformedInputEndsWithoutHarm)
{
    // The cases cut the input off inside a group, an escape or a table, close more groups than
    // were opened, give numbers far out of range, and stretch one control word to 100000 letters
    // and the nesting to 200000 groups, a depth at which recursion per group could exhaust the
    // stack.
    const QString casos[] = {
        u("{\\rtf1"),
        u("{\\rtf1 abc"),
        u("{\\rtf1 }}}}}} texto depois"),
        u("{\\rtf1 \\b negrito\\'"),
        u("{\\rtf1 \\'zz x\\'4"),
        u("{\\rtf1 \\fs999999999999999999999 grande \\fs-40 \\cf99999 \\f77777 x}"),
        u("{\\rtf1 \\u-999999999? \\uc999999 \\u65 ABC}"),
        u("{\\rtf1 \\") + QString(100000, u'a') + u(" fim}"),
        u("{\\rtf1 ") + QString(200000, u'{') + u("fundo") + QString(100, u'}'),
        u("{\\rtf1 {\\fonttbl{\\f0 Arial"),
        u("{\\rtf1 {\\colortbl;\\red999\\green-5\\blue"),
        u("{\\rtf1 \\*\\unknown {{ nested } } visto}"),
    };
    for (const QString &c : casos) {
        QElapsedTimer t;
        t.start();
        const Impressao::TextoRtf r = leRtf(c);
        EXPECT_EQ(r.formatos.size(), size_t(r.texto.size()));
        EXPECT_LT(t.elapsed(), 2000) << c.left(40).toStdString();
    }
    // Surplus closing braces are dropped and the text after them is kept. Its leading blank stays
    // too, because the one blank that ends \rtf1 was already used up.
    EXPECT_EQ(leRtf(u("{\\rtf1 }}}}}} texto depois")).texto, u(" texto depois"));
    // An escape cut off before its two hex digits adds no character.
    EXPECT_EQ(leRtf(u("{\\rtf1 \\b negrito\\'")).texto, u("negrito"));
    // The \* stands directly in the outer group, so the unknown destination swallows that whole
    // group: the nested braces are matched and even "visto" is left out.
    EXPECT_EQ(leRtf(u("{\\rtf1 \\*\\unknown {{ nested } } visto}")).texto, u(""));
}

class RichText : public ::testing::Test {
protected:
    cPrinter prt;
    void SetUp() override { ASSERT_EQ(prt.Init(nullptr, u("Contrato"), 1), 0); }
    // Reads page 1 afresh on each call, so the result holds everything printed so far in the test.
    // Tests that print several memos tell them apart by position.
    QList<PrintTest::TextoMm> textos() { return PrintTest::textos(PrintTest::pagina(prt, 1)); }
};

TEST_F(RichText, PrintsTheSampleCentredJustifiedAndRight)
{
    // PrintMemoRTF may rewrite the string it is given, as the next test shows, so it gets a copy
    // of the constant.
    QString memo = Amostra;
    // The arguments are top 40, left 20 and width 120, in millimetres, which puts the right edge
    // at 140 and the centre at 80.
    const double fim = prt.PrintMemoRTF(memo, 40, 20, 120);
    const auto ts = textos();
    ASSERT_GE(ts.size(), 5);
    // The title centred in the column 20..140 mm, in its own font.
    const auto titulo = PrintTest::texto(PrintTest::pagina(prt, 1), u("CONTRATO"));
    EXPECT_NEAR((titulo.esquerda + titulo.direita) / 2, 80, 0.5);
    EXPECT_NEAR(titulo.topo, 40, 0.01);
    EXPECT_TRUE(titulo.fonte.negrito);
    EXPECT_EQ(titulo.fonte.tamanho, 14);
    // The paragraph: every full line starts at the column's edge and fills it, the blanks widened.
    QList<PrintTest::TextoMm> inicio;
    // Keeps the pieces that start at the left edge below the title. Pieces that continue a line
    // start further right and drop out.
    for (const auto &t : ts)
        if (std::abs(t.esquerda - 20) < 0.01 && t.topo > titulo.fundo - 0.01) inicio << t;
    ASSERT_GE(inicio.size(), 2);
    EXPECT_NEAR(inicio[0].topo, titulo.fundo, 0.01); // the paragraph starts under the title
    // The sample has no two blanks in a row, so a double blank marks a line that was padded. Such
    // a line has to reach 140 mm and may pass it by less than 2 mm.
    int justificadas = 0;
    for (const auto &t : ts) {
        if (t.texto.contains(u("  ")) && std::abs(t.esquerda - 20) < 0.01) {
            ++justificadas;
            EXPECT_GE(t.direita, 140 - 0.01) << t.texto.toStdString();
            EXPECT_LT(t.direita, 142) << t.texto.toStdString();
        }
    }
    EXPECT_GE(justificadas, 1);
    // Runs of another format continue the line where the previous one ended.
    const auto prazo = PrintTest::texto(PrintTest::pagina(prt, 1), u("prazo"));
    EXPECT_TRUE(prazo.fonte.italico);
    bool encostado = false;
    // Looks for a piece on the same line whose right edge is the left edge of "prazo", with no gap
    // or overlap beyond 0.01 mm.
    for (const auto &t : ts) encostado = encostado || (std::abs(t.direita - prazo.esquerda) < 0.01 && std::abs(t.topo - prazo.topo) < 0.01);
    EXPECT_TRUE(encostado);
    // The right-aligned line ends at the column's right edge, its two runs side by side.
    const auto data = PrintTest::texto(PrintTest::pagina(prt, 1), u(", 31-05-2010"));
    EXPECT_NEAR(data.direita, 140, 0.2);
    const auto porto = PrintTest::texto(PrintTest::pagina(prt, 1), u("Porto"));
    EXPECT_TRUE(porto.fonte.riscado);
    EXPECT_NEAR(porto.topo, data.topo, 0.01);
    // Here the value returned is the bottom of the last line; the plain memo in the next test
    // returns the top of its last line.
    EXPECT_NEAR(fim, data.fundo, 0.1);
    EXPECT_TRUE(prt.captura().isEmpty()); // memos are not captured
    // A look at it: the column's top-left part of the page.
    QImage img(QSize(160 * 56.7 * 0.1, 90 * 56.7 * 0.1), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(0.1, 0.1);
    p.translate(-10 * 56.7, -30 * 56.7);
    Impressao::desenhaPagina(p, PrintTest::pagina(prt, 1));
    // The painter has to let go of the image before it is saved.
    p.end();
    img.save(u("/tmp/print2-rtf.png"));
}

TEST_F(RichText, PlainTextEmptyTextMarkersAndWideWords)
{
    QString vazio;
    // An empty memo prints nothing and gives back the height it was given.
    EXPECT_EQ(prt.PrintMemoRTF(vazio, 50, 10, 100), 50);
    EXPECT_TRUE(textos().isEmpty());
    QString curto = u("Uma linha.[VBCRLF]Outra linha.");
    const double fim = prt.PrintMemoRTF(curto, 50, 10, 100);
    // The [VBCRLF] marker is replaced in the caller's own string, not just in the printed text.
    EXPECT_EQ(curto, u("Uma linha.\r\nOutra linha."));
    ASSERT_EQ(textos().size(), 2);
    EXPECT_EQ(textos()[0].texto, u("Uma linha.")); // short: unjustified
    EXPECT_NEAR(textos()[1].esquerda, 10, 0.01);
    EXPECT_GT(textos()[1].topo, textos()[0].topo);
    EXPECT_NEAR(fim, textos()[1].topo, 0.01); // no advance after the last piece
    // A word wider than the column is cut across lines and the memo goes on.
    QString largo = u("Supercalifragilisticexpialidocious fim");
    prt.PrintMemoRTF(largo, 100, 10, 10);
    QString junto;
    // The earlier memo starts at 50 mm, so a top of 99 or more picks out this one. Blanks are
    // removed before comparing, since the check is about letters lost or doubled at the cuts.
    for (const auto &t : textos())
        if (t.topo >= 99) junto += t.texto;
    EXPECT_EQ(junto.remove(u' '), u("Supercalifragilisticexpialidociousfim"));
}

TEST_F(RichText, AHeightLeavesOutTheLinesBelowIt)
{
    QString memo;
    for (int i = 1; i <= 30; ++i) memo += u("Linha %1.[VBCRLF]").arg(i);
    // Each call gets its own copy, because the first would already have replaced the markers.
    QString sem = memo;
    const double livre = prt.PrintMemoRTF(sem, 40, 10, 100);
    const qsizetype todas = textos().size();
    ASSERT_EQ(todas, 30);
    // The free memo runs past 60 mm, more than 20 mm below its start, so the 20 mm height given
    // next is sure to cut it.
    EXPECT_GT(livre, 60);
    QString com = memo;
    // The fifth argument is the height: from 140 mm it allows lines down to 160. The left edge at
    // 120 keeps these pieces apart from the first memo's at 10.
    const double fim = prt.PrintMemoRTF(com, 140, 120, 60, 20);
    qsizetype dentro = 0;
    for (const auto &t : textos())
        if (t.esquerda >= 119) {
            ++dentro;
            EXPECT_LE(t.fundo, 160.01) << t.texto.toStdString();
        }
    // The lines that fit in full, from the first; the line reached stops at the height.
    EXPECT_GT(dentro, 3);
    EXPECT_LT(dentro, 30);
    EXPECT_LE(fim, 160.01);
}

} // namespace

namespace {

// What the editing box writes reads back as it was: text and every character's format.
TEST(RtfWriter, WritesWhatTheReaderReadsBack)
{
    using Impressao::escreveRtf;
    Impressao::TextoRtf comEspeciais = leRtf(QStringLiteral("{\\rtf1 {\\b a\\{b\\}c\\\\d}\\tab e\\u8364?\\u-10179?\\u-8694?"
                                                            "\\par\\pard\\qr \\u231?}"));
    // The empty text is included because the writer must still produce something that eRtf
    // recognises and that reads back as empty.
    for (const Impressao::TextoRtf &t : {leRtf(Amostra), comEspeciais, Impressao::TextoRtf{}}) {
        const QString escrito = escreveRtf(t);
        EXPECT_TRUE(Impressao::eRtf(escrito));
        // Accented letters have to leave as escapes, so that the output is plain ASCII.
        for (QChar c : escrito) EXPECT_LT(c.unicode(), 0x80) << escrito.toStdString();
        const Impressao::TextoRtf lido = leRtf(escrito);
        EXPECT_EQ(lido.texto, t.texto);
        EXPECT_TRUE(lido.formatos == t.formatos) << escrito.toStdString();
    }
}

TEST(RtfWriter, TheTextDocumentBridgeKeepsTextAndFormats)
{
    const Impressao::TextoRtf t = leRtf(Amostra);
    QTextDocument d;
    Impressao::paraDocumento(d, t);
    // Each CRLF of the text becomes a block boundary, so three paragraphs give three blocks.
    EXPECT_EQ(d.blockCount(), 3);
    EXPECT_EQ(d.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const Impressao::TextoRtf volta = Impressao::deDocumento(d);
    EXPECT_EQ(volta.texto, t.texto);
    // Equal lengths are required before the loop compares the two vectors index by index.
    ASSERT_EQ(volta.formatos.size(), t.formatos.size());
    for (size_t i = 0; i < t.formatos.size(); ++i) {
        if (t.texto[qsizetype(i)] == u'\r' || t.texto[qsizetype(i)] == u'\n') continue; // a break's own format is no text's
        EXPECT_TRUE(volta.formatos[i] == t.formatos[i]) << i;
    }
}

} // namespace

} // namespace FicheiroRtfTest

