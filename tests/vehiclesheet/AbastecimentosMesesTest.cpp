// The fuel fills by month: the computation as a table of cases, then the section in each
// arrangement.
#include "vehiclesheet/Totais.h"

#include "core/NumerosErro.h"
#include "support/UsersLocale.h"
#include "vehiclesheet/AbastecimentosMeses.h"

namespace FicheiroAbastecimentosMesesTest {

namespace {

using namespace FichasTotais;
using namespace FichasViaturas::AbastecimentosMeses;

// Turns a table literal into an optional amount, with nullptr standing for a database Null. Code
// that dereferences the result must pass a real number.
std::optional<Money> v(const char *t)
{
    if (!t) return std::nullopt;
    return Money::parse(QString::fromLatin1(t));
}

// A fill: date, quantity, reading, offset (nullptr: Null).
Abastecimento a(const char *data, const char *quantidade, const char *leitura, const char *anterior = "0")
{
    // The date must be in year-month-day form, because month and year are cut out by position:
    // "2010-03-05" gives "03" and "2010".
    const QString d = QString::fromLatin1(data);
    return {d, d.mid(5, 2), d.left(4), v(quantidade), v(leitura), v(anterior)};
}

// For cases that must succeed. An error is recorded as a test failure and an empty result
// returned, so the caller can go on without dereferencing an error; tests that expect the error
// call calcula directly.
Resultado calculado(const QList<Abastecimento> &fills, const QString &inicio, int unidade)
{
    const Result<Resultado> r = calcula(fills, inicio, unidade);
    EXPECT_TRUE(r.ok()) << (r ? std::string() : r.error().text.toStdString());
    return r ? *r : Resultado{};
}

// One expected printed row, kept as text so that the amounts are parsed exactly rather than
// passing through floating point.
struct Esperado {
    const char *distancia; // nullptr: "(*)"
    const char *media;     // nullptr: empty
    // Dereferenced in the comparison, so it needs a number in every row, even a marked one.
    const char *p;
};

// Expected averages are quantity x unit / distance. In the falling case the last fill gives 10 x
// 100 / -100 = -10, and the period 60 x 100 / 400 = 15: the period's average comes from the summed
// quantities and distances, not from the averages of the rows.
TEST(FichasAbastecimentosMeses, TheComputationOverATableOfCases)
{
    struct Caso {
        const char *nome;
        QList<Abastecimento> fills;
        // An empty start sets no lower limit, so the first fill of the list is printed and marked.
        // With a start, earlier fills only supply the previous reading.
        QString inicio;
        // The distance the average refers to: 50 over 500 km is 10 with a unit of 100 and 0.1 with
        // a unit of 1.
        int unidade;
        QList<Esperado> linhas;
        // Period figures, none of which may be nullptr. In the first case they are 500 + 400 =
        // 900, 40 + 30 = 70 and 70 x 100 / 900 = 7.7778; the 35 filled before the start is left
        // out.
        const char *t1, *t2, *t3;
    } casos[] = {
        {"the worked example: the fill before the start only gives its reading",
         {a("2010-02-20", "35", "10000"), a("2010-03-05", "40", "10500"), a("2010-04-02", "30", "10900")},
         u("2010-03-01"), 100, {{"500", "8", "10000"}, {"400", "7.5", "10500"}}, "900", "70", "7.7778"},
        {"the first fill ever counts in nothing; its reading is the next one's previous",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "50", "1500")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {"500", "10", "1000"}}, "500", "50", "10"},
        {"equal readings: distance 0, no average, the quantity still counts",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "50", "1500"), a("2024-01-06", "20", "1500")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {"500", "10", "1000"}, {"0", nullptr, "1500"}}, "500", "70", "14"},
        {"a falling reading: a negative distance and average, both counted",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "50", "1500"), a("2024-01-06", "10", "1400")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {"500", "10", "1000"}, {"-100", "-10", "1500"}}, "400", "60", "15"},
        {"a counter change whose offset passes the last reading: the stored readings run on, the distance positive",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "40", "1500"), a("2024-01-09", "25", "2000", "1700"),
          a("2024-01-12", "30", "2500", "1700")},
         QString(), 100, {{nullptr, nullptr, "0"}, {"500", "8", "1000"}, {"500", "5", "1500"}, {"500", "6", "2000"}}, "1500", "95",
         "6.3333"},
        {"a stored reading below the previous one at a counter change is a falling reading",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "40", "1500"), a("2024-01-09", "20", "300", "1700")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {"500", "8", "1000"}, {"-1200", "-1.6667", "1500"}}, "-700", "60", "-8.5714"},
        {"the total distance back to 0 keeps the last average",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "50", "1500"), a("2024-01-06", "10", "1000")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {"500", "10", "1000"}, {"-500", "-2", "1500"}}, "0", "60", "10"},
        {"fills only before the period: nothing printed, totals 0",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "50", "1500")}, u("2024-02-01"), 100, {}, "0", "0", "0"},
        {"a Null reading: marked, no total, the previous reading kept",
         {a("2024-01-01", "10", "1000"), a("2024-01-03", "10", nullptr), a("2024-01-05", "50", "1500")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {nullptr, nullptr, "1000"}, {"500", "10", "1000"}}, "500", "50", "10"},
        {"a Null quantity: marked, no total, its reading carried",
         {a("2024-01-01", "10", "1000"), a("2024-01-03", nullptr, "1200"), a("2024-01-05", "30", "1500")}, QString(), 100,
         {{nullptr, nullptr, "0"}, {nullptr, nullptr, "1000"}, {"300", "10", "1200"}}, "300", "30", "10"},
        {"a Null reading before the period moves nothing",
         {a("2024-01-01", "10", "1000"), a("2024-01-20", "10", nullptr), a("2024-02-05", "50", "1500")}, u("2024-02-01"), 100,
         {{"500", "10", "1000"}}, "500", "50", "10"},
        {"an analysis unit of 1",
         {a("2024-01-01", "10", "1000"), a("2024-01-05", "50", "1500")}, QString(), 1, {{nullptr, nullptr, "0"}, {"500", "0.1", "1000"}},
         "500", "50", "0.1"},
        {"averages kept to four decimals, half to even",
         {a("2024-01-01", "1", "1000"), a("2024-01-05", "2", "1003")}, QString(), 100, {{nullptr, nullptr, "0"}, {"3", "66.6667", "1000"}},
         "3", "2", "66.6667"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = calculado(c.fills, c.inicio, c.unidade);
        // Must stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(r.impressos.size(), c.linhas.size());
        for (int i = 0; i < r.impressos.size(); ++i) {
            const Impresso &x = r.impressos[i];
            const Esperado &e = c.linhas[i];
            EXPECT_EQ(x.considerado, e.distancia != nullptr) << i;
            // A marked row must still carry a distance of zero, so a stray value cannot hide
            // behind the mark.
            EXPECT_EQ(x.distancia, e.distancia ? *v(e.distancia) : Money()) << i;
            // Both sides are optional: an empty average matches only nullptr. That covers marked
            // rows and also counted rows with distance 0, where there is nothing to divide by.
            EXPECT_EQ(x.media, v(e.media)) << i;
            EXPECT_EQ(x.p, *v(e.p)) << i;
        }
        EXPECT_EQ(r.t1, *v(c.t1));
        EXPECT_EQ(r.t2, *v(c.t2));
        EXPECT_EQ(r.t3, *v(c.t3));
    }
}

// The fill of 1 March lies before the start of 5 March and is not printed, so the label for March
// has to move to the fill of 10 March.
TEST(FichasAbastecimentosMeses, MonthLabelsAndTheCounterReadingsInBrackets)
{
    // "(500) 10500" on both sides of a counter change; one label per month, on the first printed
    // fill, also when the fills before the period share its month.
    const Resultado r = calculado({a("2024-03-01", "10", "10000"), a("2024-03-10", "10", "10500", "10000"),
                                 a("2024-03-20", "10", "11000", "10000"), a("2024-05-02", "10", "11500", "10000")},
                                u("2024-03-05"), 100);
    ASSERT_EQ(r.impressos.size(), 3);
    EXPECT_EQ(r.impressos[0].mes, u("Março / 2024"));
    // The fill of 20 March is in the month already labelled, so its label is empty.
    EXPECT_EQ(r.impressos[1].mes, QString());
    EXPECT_EQ(r.impressos[2].mes, u("Maio / 2024"));
    const Impresso &troca = r.impressos[0], &depois = r.impressos[1];
    EXPECT_TRUE(troca.comContador);
    EXPECT_EQ(troca.c, Money()); // the fill before had no replaced counter
    EXPECT_EQ(troca.p, *v("10000"));
    // The replaced counter's offset is taken off the stored reading: 10500 - 10000 = 500, the
    // figure in brackets.
    EXPECT_EQ(troca.contador, v("500"));
    EXPECT_EQ(troca.distancia, *v("500")); // the stored readings run on across the change
    // The row after the change repeats the pair of the row before it, 500 and 10500, as its
    // previous reading.
    EXPECT_EQ(depois.c, *v("500"));
    EXPECT_EQ(depois.p, *v("10500"));
}

// An average that no amount holds is the error, not a value of its own: the fill's and the period's.
TEST(FichasAbastecimentosMeses, AnAverageBeyondTheAmountsIsTheError)
{
    // In the first list the fill's own average fails: 900000000000 x 100 / 0.0001 is 9 x 10^17. In
    // the second list the huge fill has distance 0 and so no average, and the last fill gives a
    // harmless 1 x 100 / 0.0001 = 1000000; only the period's average, with the huge quantity in
    // its sum, goes beyond the limit.
    for (const auto &fills : {QList<Abastecimento>{a("2024-01-01", "1", "1000"), a("2024-01-05", "900000000000", "1000.0001")},
                              QList<Abastecimento>{a("2024-01-01", "1", "1000"), a("2024-01-05", "900000000000", "1000"),
                                                   a("2024-01-06", "1", "1000.0001")}}) {
        const Result<Resultado> r = calcula(fills, QString(), 100);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().number, ErrorBox::Overflow);
    }
}

// Repeats the main cases through the database and the printed sheet, where number formats,
// positions, page breaks and the period filter also come into play.
class AbastecimentosMeses : public Totais {
protected:
    // Fills belong to vehicle A. The numbers go unquoted into the SQL, and an offset of 0 means
    // that no counter has been replaced.
    void abastecimento(const QString &data, const QString &quantidade, const QString &leitura, const QString &anterior = u("0"),
                       const QString &notas = QString())
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, NumKilometrosAnterior, Observacao) "
                        "VALUES ('A', '%1', %2, %3, %4, '%5')")
                          .arg(data, quantidade, leitura, anterior, notas)});
    }
};

TEST_F(AbastecimentosMeses, TheWorkedExampleInEachArrangement)
{
    viatura(u("A"));
    // Long enough to be cut in the compact arrangement and to wrap over several lines in the
    // others.
    const QString longa = QString(u("nota comprida ")).repeated(30).trimmed();
    // Before the period: not printed, but its 10000 is what gives the March fill its distance of
    // 500.
    abastecimento(u("2010-02-20"), u("35"), u("10000"));
    abastecimento(u("2010-03-05"), u("40"), u("10500"), u("0"), longa);
    abastecimento(u("2010-04-02"), u("30"), u("10900"));
    abastecimento(u("2010-04-03"), u("5"), u("10900"), u("10000")); // distance 0, a replaced counter
    // After the period: it must add neither a row nor anything to the totals.
    abastecimento(u("2010-06-01"), u("5"), u("11000"), u("10000"));
    // Averages and quantities follow the price decimals, hence 8.00 and 75.00 below; tests that
    // leave this setting alone expect three decimals, such as 10.000.
    MainMod::CasasDecPrecos = 2;
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Abastecimentos - Meses"), d);
        p.dataInicial = u("2010-03-01");
        p.dataFinal = u("2010-05-31");
        const auto doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_EQ(todos(*doc, u("20-02-2010")).size(), 0);
        EXPECT_EQ(todos(*doc, u("01-06-2010")).size(), 0);
        EXPECT_EQ(todos(*doc, u("Março / 2010")).size(), 1);
        EXPECT_EQ(todos(*doc, u("Abril / 2010")).size(), 1);
        // The label shares the line of the month's first fill, 2 April, not that of 3 April.
        EXPECT_EQ(um(*doc, u("Abril / 2010")).fundo, um(*doc, u("02-04-2010")).fundo);
        EXPECT_FALSE(um(*doc, u("Abril / 2010")).fonte.tamanho != 7);
        EXPECT_EQ(todos(*doc, u("8.00")).size(), 1);
        EXPECT_EQ(todos(*doc, u("7.50")).size(), 1);
        // The fill of 3 April has an offset, so both its readings are printed as pairs. The
        // previous fill had none, giving (0); the current one gives 10900 - 10000 = 900.
        EXPECT_EQ(todos(*doc, u("(0) 10900")).size(), 1);
        EXPECT_EQ(todos(*doc, u("(900) 10900")).size(), 1);
        // The totals row: 900 + 0, 75.00 and 75 x 100 / 900 = 8.3333.
        const TextoMm total = um(*doc, u("TOTAL"));
        EXPECT_NEAR(total.direita, d.margem - 1 + 110, 0.3);
        EXPECT_NEAR(um(*doc, u("900")).direita, d.margem - 1 + 130, 0.3);
        // 40 + 30 + 5 = 75: the last fill covers no distance but its quantity counts, which takes
        // the period's average from 7.78 to 8.33.
        EXPECT_NEAR(um(*doc, u("75.00")).direita, d.margem - 1 + 150, 0.3);
        EXPECT_NEAR(um(*doc, u("8.33")).direita, d.margem - 1 + 170, 0.3);
        EXPECT_EQ(um(*doc, u("900")).fundo, total.fundo);
        EXPECT_EQ(todos(*doc, u("Média 100 Km")).size(), 1);
        EXPECT_EQ(todos(*doc, u("Total Km")).size(), 1);
        const TextoMm legenda = um(*doc, u("(*)  Registo não Considerado para Cálculos"));
        EXPECT_EQ(legenda.fonte.tamanho, 6);
        // The notes: cut at 100 mm (compact), wrapped from 170 (landscape) or from 11 on the next line (portrait).
        const TextoMm nota = PrintTest::texto(doc->paginas[0], u("nota comprida"));
        if (!d.discriminadas) {
            EXPECT_TRUE(nota.texto.endsWith(u("...")));
            EXPECT_LE(nota.direita - nota.esquerda, 100 + 0.05);
        } else {
            // The word recurs all through the note, so finding it in more than three texts shows
            // that the note was wrapped rather than cut.
            EXPECT_GT(conta(PrintTest::textos(doc->paginas[0]), u("comprida")), 3);
            EXPECT_NEAR(nota.esquerda, d.margem + (d.orientacao == 1 ? 170 : 11), 0.3);
        }
        const QList<Palavra> w = pdf(*doc);
        // The same figure is looked up again in the PDF, with a wider tolerance, to show that the
        // written file keeps the position of the drawn page.
        ASSERT_EQ(de(w, u("8.33")).size(), 1);
        EXPECT_NEAR(de(w, u("8.33"))[0].direita, d.margem - 1 + 170, 0.5);
    }
}

TEST_F(AbastecimentosMeses, FirstFillsMarkedAndFillsOnlyBeforeThePeriodGiveZeroTotals)
{
    viatura(u("A"));
    abastecimento(u("2024-01-01"), u("10"), u("1000"));
    abastecimento(u("2024-01-05"), u("50"), u("1500"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Abastecimentos - Meses"), d);
        auto doc = imprime(p);
        ASSERT_TRUE(doc);
        // Only the first fill is marked, as no earlier reading exists; the second gets 50 x 100 /
        // 500 = 10.
        EXPECT_EQ(todos(*doc, u("(*)")).size(), 3);
        EXPECT_EQ(todos(*doc, u("10.000")).size(), 2); // the fill's average and the period's
        // Both fills are now earlier than the start. The section is still printed, without rows,
        // because fills exist up to the end of the period.
        p.dataInicial = u("2024-02-01");
        doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_EQ(todos(*doc, u("HISTÓRICO DE ABASTECIMENTOS - MESES")).size(), 1);
        // The quantity total and the average; the distance total has no decimals and so is not
        // counted here.
        EXPECT_EQ(todos(*doc, u("0.000")).size(), 2);
        EXPECT_EQ(todos(*doc, u("01-01-2024")).size() + todos(*doc, u("05-01-2024")).size(), 0);
        // An end before every fill: nothing of the section.
        p.dataInicial.clear();
        p.dataFinal = u("2023-12-31");
        doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_EQ(todos(*doc, u("HISTÓRICO DE ABASTECIMENTOS - MESES")).size(), 0);
    }
}

TEST_F(AbastecimentosMeses, AMonthGoingOnAfterABreakHasNoLabelThere)
{
    viatura(u("A"));
    // Three fills a day from 1 to 24 March, with the day padded to two digits to keep the date
    // valid. Readings rise by 10 from 1000 to 1690.
    for (int i = 0; i < 70; ++i) abastecimento(u("2024-03-%1").arg(i / 3 + 1, 2, 10, QChar(u'0')), u("1"), QString::number(1000 + 10 * i));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Abastecimentos - Meses"), d));
        ASSERT_TRUE(doc);
        // The checks on the second page mean something only if the 70 fills overflow the first, so
        // fewer than two pages stops the test.
        ASSERT_GE(doc->paginas.size(), 2u);
        EXPECT_EQ(todos(*doc, u("Março / 2024")).size(), 1);
        // The legend is needed on the continuation page too.
        EXPECT_EQ(conta(PrintTest::textos(doc->paginas[1]), u("(*)  Registo não Considerado para Cálculos")), 1);
        EXPECT_EQ(todos(*doc, u("690")).size(), 1); // distances run on across the page
        // 69 fills of 1 count; the first has no previous reading and stays out.
        EXPECT_EQ(todos(*doc, u("69.000")).size(), 1);
    }
}

// In a workbook the readings and distances are numbers of the printed value under their captions,
// the total among them; a new counter's pair is a text.
TEST_F(AbastecimentosMeses, PlainReadingsAndDistancesAreNumberCellsInTheirColumns)
{
    viatura(u("A"));
    abastecimento(u("2010-02-20"), u("35"), u("10000"));
    abastecimento(u("2010-03-05"), u("40"), u("10500.5"));
    abastecimento(u("2010-04-02"), u("30"), u("10900"));
    abastecimento(u("2010-04-03"), u("5"), u("10900"), u("10000"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Abastecimentos - Meses"), d);
        p.dataInicial = u("2010-03-01");
        const auto doc = imprime(p);
        ASSERT_TRUE(doc);
        // The same drawn document is turned into a textual form of the workbook, which shows for
        // each cell its value, its format and whether it is a number or a text.
        const QString livro = TestGolden::livro(*doc);
        // The format follows the decimals of each reading, so 10500.5 keeps its half. The last
        // cell is quoted because a pair in brackets cannot be a number.
        EXPECT_EQ(TestGolden::naColuna(livro, u("L.Anterior")), (QStringList{u("num 10000 [0]"), u("num 10500.5 [0.0]"), u("'(0) 10900'")}))
            << livro.toStdString();
        EXPECT_EQ(TestGolden::naColuna(livro, u("L.Actual")), (QStringList{u("num 10500.5 [0.0]"), u("num 10900 [0]"), u("'(900) 10900'")}));
        // The last cell is the total, 500.5 + 399.5 + 0 = 900, in the same column as the distances
        // it adds up.
        EXPECT_EQ(TestGolden::naColuna(livro, u("Total Km")),
                  (QStringList{u("num 500.5 [0.0]"), u("num 399.5 [0.0]"), u("num 0 [0]"), u("num 900 [0]")}));
    }
}

// 45.0002 over 400 km is 11.25005 per 100: a hair from the half, worked out whatever the C
// library's numbers are; the sheet prints it.
TEST_F(AbastecimentosMeses, PrintsUnderThePortugueseNumbers)
{
    // Kept as a named object so that the Portuguese number settings last while the sheets are
    // calculated and printed.
    const TestLocale::Numbers portugues;
    ASSERT_TRUE(portugues.ok());
    viatura(u("A"));
    abastecimento(u("2024-01-01"), u("10"), u("1000"));
    // 45.0002 x 100 / 400 = 11.25005, halfway between two values of four decimals; half to even
    // gives 11.2500, printed as 11.250.
    abastecimento(u("2024-01-05"), u("45.0002"), u("1400"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Abastecimentos - Meses"), d));
        ASSERT_TRUE(doc);
        EXPECT_EQ(todos(*doc, u("11.250")).size(), 2); // the fill's average and the period's
        EXPECT_EQ(todos(*doc, u("45.000")).size(), 2);
    }
}

// An average that cannot be made is the reader's error, shown once before the destination
// question: nothing drawn; no exception leaves the run.
TEST_F(AbastecimentosMeses, AnAverageBeyondTheAmountsEndsTheSheetWithItsError)
{
    viatura(u("A"));
    abastecimento(u("2024-01-01"), u("1"), u("1000"));
    abastecimento(u("2024-01-05"), u("900000000000"), u("1000.0001"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        // Messages pile up over the loop, so they are cleared to make the count of one belong to
        // this arrangement.
        messages.entries.clear();
        Pedido p = pedido(u("Histórico de Abastecimentos - Meses"), d);
        p.destino = Relatorio::Destino::Perguntar; // asked of nobody: the refusal comes first
        // Emptied before the run, so that a document left by an earlier one cannot be taken for
        // output of this one.
        saida.doc.reset();
        // Called directly because the test needs the outcome code, not a document.
        EXPECT_EQ(FichasViaturas::imprime(p), Relatorio::Fim::ErroLeitura);
        EXPECT_FALSE(saida.doc) << "nothing drawn";
        // Stops before the first entry is read if no message was shown.
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_TRUE(messages.entries[0].text.startsWith(u("6\r"))) << messages.entries[0].text.toStdString();
    }
}

TEST_F(AbastecimentosMeses, GoldenOutputOfEachArrangement)
{
    dourados(u("Histórico de Abastecimentos - Meses"), u("abastecimentos-meses"));
}

} // namespace

} // namespace FicheiroAbastecimentosMesesTest
