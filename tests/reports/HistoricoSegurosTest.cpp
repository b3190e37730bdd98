// The insurances history: the green-card selector (a Null flag only under "Todos") and its line
// in the filter block, a vehicle's total only past one policy, "TOTAL GERAL", the row that moves
// on 15 mm from the paper's foot.
#include "reports/HistoricoSessao.h"

#include "db/Openers.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QDate>

namespace FicheiroHistoricoSegurosTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// Runs the insurance history against rows in a test company and measures the printed document in
// millimetres. The fixture seeds one insurer and three vehicles; each test adds policies with
// seguro(), chooses the green-card key with com(), prints through the inherited imprime(), and
// reads the result back with naLinha() or, for the PDF, with the TestHistorico readers.
class Seguros : public TestHistorico::Sessao {
protected:
    // The base set-up comes first because the inserts go through the session it opens. It also
    // leaves the filter block switched off, so a test that checks the block turns it on itself.
    void SetUp() override
    {
        Sessao::SetUp();
        empresa.exec({u("INSERT INTO TabSeguros (Codigo, Descricao) VALUES ('S1', 'Seguradora Um')")});
        viatura(u("V1"), u("AA-11-11"));
        viatura(u("V2"), u("BB-22-22"));
        viatura(u("V3"), u("CC-33-33"));
    }
    // verde and custo go into the statement as raw SQL: a flag brings its own quotes ("'S'") and
    // "NULL" gives a real Null. The other values are quoted by the statement, so they must be
    // plain text without quotes.
    void seguro(const QString &viatura, const QString &data, const QString &verde, const QString &custo, const QString &apolice = u("AP-1"))
    {
        empresa.exec({u("INSERT INTO TabViaturasSeguros (Viatura, Seguradora, DataSeguro, DataValidade, NumApolice, TipoSeguro, CustoSeguro, "
                        "ComCartaVerde) VALUES ('%1', 'S1', '%2', '2025-12-31', '%5', 'Todos os riscos', %4, %3)")
                          .arg(viatura, data, verde, custo, apolice)});
    }
    static FiltrosHistorico com(const QString &chave)
    {
        FiltrosHistorico f;
        for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
        f.extras = {chave};
        // The extra filter gets an empty caption, yet the block is expected to print "Com Carta
        // Verde : Sim": that line's words come from the key, not from here.
        f.legendasExtras = {QString()};
        return f;
    }
    // Gives the texts standing on one line as "text@column", the column in whole millimetres from
    // the left margin. A right-aligned text (alignment 8) ends 1 mm short of its column, so 1 is
    // added back: a right edge at ME + 189 reads as "@190".
    static QStringList naLinha(const Impressao::Pagina &p, double linha)
    {
        QStringList r;
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (std::abs(t.fundo - linha) < 0.01 && !t.texto.isEmpty())
                r << t.texto + u'@' + QString::number(std::lround(t.alinhamento == 8 ? t.direita - ME + 1 : t.esquerda - ME));
        return r;
    }
};

// Four policies cover the flag's four states: S, N, Null and empty. The last two must print under
// "T", which adds no condition, and drop out under both "S" and "N".
TEST_F(Seguros, TheGreenCardKeysAndTheirLineInTheBlock)
{
    seguro(u("V1"), u("2024-02-01"), u("'S'"), u("1"), u("com"));
    seguro(u("V1"), u("2024-02-02"), u("'N'"), u("2"), u("sem"));
    seguro(u("V1"), u("2024-02-03"), u("NULL"), u("3"), u("nula"));
    seguro(u("V1"), u("2024-02-04"), u("''"), u("4"), u("vazia"));
    MainMod::MostraFiltrosCab = u("S");
    struct Caso {
        QString chave;
        QStringList apolices;
        QString linha; // the block's line beside the end date
    };
    for (const Caso &c : {Caso{u("T"), {u("com"), u("sem"), u("nula"), u("vazia")}, QString()}, Caso{u("S"), {u("com")}, u("Com Carta Verde : Sim")},
                          Caso{u("N"), {u("sem")}, u("Com Carta Verde : Não")}}) {
        const FiltrosHistorico f = com(c.chave);
        const QList<Condicao> cs = condicoes(Historicos::seguros(), f);
        if (c.chave != u"T") {
            ASSERT_EQ(cs.size(), 1);
            EXPECT_EQ(cs[0].coluna, u("TabViaturasSeguros.ComCartaVerde"));
            EXPECT_EQ(cs[0].valor, QVariant(c.chave));
        } else {
            EXPECT_TRUE(cs.isEmpty());
        }
        const auto doc = imprime(Historicos::seguros(), f);
        ASSERT_TRUE(doc);
        QStringList apolices;
        // The policy numbers start 120 mm from the margin; size 8 without bold keeps the rows'
        // cells and leaves out anything else that starts there.
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
            if (std::abs(t.esquerda - ME - 120) < 0.01 && t.fonte.tamanho == 8 && !t.fonte.negrito) apolices << t.texto;
        EXPECT_EQ(apolices, c.apolices) << c.chave.toStdString();
        const double titulo = PrintTest::textoIgual(doc->paginas[0], Historicos::seguros().titulo).fundo;
        // Collecting the matches in a list lets the final comparison catch a line printed twice as
        // well as one missing, and under "T" one that should not be there.
        QStringList bloco;
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
            if (t.texto.startsWith(u("Com Carta"))) {
                bloco << t.texto;
                EXPECT_NEAR(t.fundo, titulo + 26, 0.01);
                EXPECT_NEAR(t.direita, ME + 187, 0.01);
                EXPECT_EQ(t.fonte.nome, u("Courier New"));
            }
        EXPECT_EQ(bloco, c.linha.isEmpty() ? QStringList() : QStringList{c.linha});
    }
}

// V1 has two policies (1234.5 + 10 = 1,244.50), V2 one with a Null cost and V3 one of 7, so just
// V1 earns a vehicle total and the grand total is 1,251.50.
TEST_F(Seguros, AVehiclesTotalOnlyPastOnePolicyAndTotalGeralLast)
{
    seguro(u("V1"), u("2024-02-01"), u("'S'"), u("1234.5"));
    seguro(u("V1"), u("2024-02-02"), u("'S'"), u("10"));
    seguro(u("V2"), u("2024-02-01"), u("'S'"), u("NULL")); // one policy, a Null cost
    seguro(u("V3"), u("2024-02-05"), u("'S'"), u("7"));
    const auto doc = imprime(Historicos::seguros(), com(u("T")));
    ASSERT_TRUE(doc);
    const auto &p = doc->paginas[0];
    // Every other height is measured from V1's first row. Its amount is a usable anchor because it
    // differs from V1's total, 1,244.50.
    const double y = PrintTest::textoIgual(p, u("1,234.50")).fundo;
    EXPECT_EQ(naLinha(p, y), (QStringList{u("AA-11-11@10"), u("01-02-2024@30"), u("31-12-2025@46"), u("Seguradora Um@62"), u("AP-1@120"),
                                          u("Todos os riscos@145"), u("1,234.50@190")}));
    // V1's second row is on y + 4; its total stands 5 mm under that row, 4 for the line and 1 for
    // the rule.
    EXPECT_EQ(naLinha(p, y + 8 + 1), (QStringList{u("Total da Viatura@145"), u("1,244.50@190")}));
    // V2 follows V1's total by a plain 4 mm line: y + 9 + 4 = y + 13.
    const double v2 = y + 8 + 5;
    EXPECT_EQ(naLinha(p, v2).value(0), u("BB-22-22@10"));
    EXPECT_EQ(naLinha(p, v2).size(), 6);                        // no cost
    EXPECT_EQ(naLinha(p, v2 + 4 + 1).value(0), u("CC-33-33@10")); // one policy: the rule and 1 mm
    EXPECT_EQ(naLinha(p, v2 + 4 + 1 + 4), (QStringList{u("TOTAL GERAL@145"), u("1,251.50@190")}));
    // The limits leave out the head's rules above the first row and whatever is drawn at the foot.
    // Rounding to hundredths lets the doubles be compared for equality.
    QList<double> regras;
    for (const PrintTest::LinhaMm &l : PrintTest::linhas(p))
        if (l.y1 > y && l.y1 < 280) regras << std::round(l.y1 * 100) / 100;
    EXPECT_EQ(regras, (QList<double>{std::round((y + 4) * 100) / 100, std::round(v2 * 100) / 100})); // under V1's last row and V2's
    // The server's own sum is a second source for the grand total; SQL's sum skips V2's Null.
    const QString geral = empresa.scalar(u("SELECT sum(CustoSeguro)::text FROM TabViaturasSeguros"));
    EXPECT_EQ(Formatos::montante(Money::parse(geral)).texto, u("1,251.50"));
    // The last vehicle with two policies: its total, then "TOTAL GERAL" 4 mm lower, no rule.
    seguro(u("V3"), u("2024-02-06"), u("'S'"), u("3"));
    const auto dois = imprime(Historicos::seguros(), com(u("T")));
    ASSERT_TRUE(dois);
    // V3 now has 7 and 3, so it gains a total of 10.00, and the grand total grows from 1,251.50 to
    // 1,254.50.
    const double ultima = PrintTest::textoIgual(dois->paginas[0], u("3.00")).fundo;
    EXPECT_EQ(naLinha(dois->paginas[0], ultima + 4), (QStringList{u("Total da Viatura@145"), u("10.00@190")}));
    EXPECT_EQ(naLinha(dois->paginas[0], ultima + 8), (QStringList{u("TOTAL GERAL@145"), u("1,254.50@190")}));
    // The PDF's words: the captions in the date order's places.
    FiltrosHistorico f = com(u("T"));
    f.ordem = 1;
    const auto porData = imprime(Historicos::seguros(), f);
    ASSERT_TRUE(porData);
    const QList<TestHistorico::Palavra> ps = TestHistorico::palavrasPdf(pdf(*porData, u("seguros")));
    // pdftotext splits at blanks, so a caption is looked up by a single word and its left edge
    // compared with the column's x.
    for (const auto &[texto, x] : {std::pair{u("Matrícula"), 42}, std::pair{u("Seguradora"), 62}, std::pair{u("Apólice"), 120},
                                   std::pair{u("Tipo"), 145}}) {
        const auto a = TestHistorico::achadas(ps, texto);
        ASSERT_FALSE(a.isEmpty()) << texto.toStdString();
        EXPECT_NEAR(a.first().x0, ME + x, 0.5) << texto.toStdString();
    }
    const auto dt = TestHistorico::achadas(ps, u("Dt")); // "Dt Emissão" at 10, "Dt validade" at 26
    ASSERT_GE(dt.size(), 2);
    EXPECT_NEAR(dt[0].x0, ME + 10, 0.5);
    EXPECT_NEAR(dt[1].x0, ME + 26, 0.5);
    EXPECT_EQ(TestHistorico::achadas(ps, u("validade")).size(), 1);
    // value(0) gives a default word when nothing is found, so a missing total fails the comparison
    // instead of indexing an empty list.
    EXPECT_NEAR(TestHistorico::achadas(ps, u("1,254.50")).value(0).x1, ME + 189, 0.5);
    for (const QString &l : TestHistorico::linhasPdf(pdf(*porData, u("seguros")))) EXPECT_FALSE(l.startsWith(u("Total da Viatura")));
}

TEST_F(Seguros, ARowMovesOnFifteenMillimetresFromThePapersFoot)
{
    // Seventy policies of one vehicle on consecutive days, six more than a page holds.
    for (int i = 0; i < 70; ++i) seguro(u("V1"), QDate(2024, 1, 1).addDays(i).toString(u("yyyy-MM-dd")), u("'S'"), u("1"));
    FiltrosHistorico f = com(u("T"));
    // In date order no vehicle total or rule comes between the rows, so they stay exactly 4 mm
    // apart: 27 + 63 x 4 = 279 for the 64th.
    f.ordem = 1;
    const auto doc = imprime(Historicos::seguros(), f);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    double ultima = 0;
    int linhas = 0;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.texto == u"AA-11-11") {
            ultima = std::max(ultima, t.fundo);
            ++linhas;
        }
    EXPECT_EQ(linhas, 64); // 27 to 279; the row at 283 is on page 2
    EXPECT_NEAR(ultima, 279, 0.01);
}

TEST_F(Seguros, Golden)
{
    // V3 has a single policy, V1 39 and V2 30, so groups with and without a total both appear. The
    // dates step by 3 modulo 60 and repeat after 20 rows, which gives the date order many ties.
    // Null costs, "N" flags and overlong policy numbers recur at different intervals.
    for (int i = 0; i < 70; ++i)
        seguro(i == 0 ? u("V3") : i < 40 ? u("V1") : u("V2"), QDate(2024, 1, 2).addDays(i * 3 % 60).toString(u("yyyy-MM-dd")),
               i % 3 ? u("'S'") : u("'N'"), i % 9 == 0 ? u("NULL") : u("%1.75").arg(i * 17),
               i % 5 == 0 ? u("APOLICE-NUMERO-MUITO-LONGO-%1").arg(i) : u("AP-%1").arg(i));
    dourados(Historicos::seguros(), u("historico-seguros"));
}

} // namespace

} // namespace FicheiroHistoricoSegurosTest
