// The itinerary comparison: only works whose itinerary is known, the rows as plain numbers, the
// totals each rounded by itself to a whole number, the workbook's numbers.
#include "reports/HistoricoSessao.h"

#include "print/Captura.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QDate>

namespace FicheiroHistoricoItinerariosTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// Seeds four itineraries, one of them without a distance, and lets each test add works that point
// to them, to no itinerary or to an unknown one. The printed figures are checked on the page,
// against sums worked out by the server, in the PDF and in the workbook converted from the print's
// capture.
class Itinerarios : public TestHistorico::Sessao {
protected:
    void SetUp() override
    {
        Sessao::SetUp();
        empresa.exec({u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('I1', 'Lisboa - Setúbal', 12.5), "
                        "('I2', 'Volta à cidade', 10), ('I3', 'Lisboa - Porto', 1000), ('I4', 'Sem distância', NULL)"),
                      u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana Maria')")});
        viatura(u("V1"), u("AA-11-11"));
        viatura(u("V2"), u("BB-22-22"));
    }
    // The distance goes in unquoted so that NULL can be passed. The return hour is fixed at 18:00,
    // so a departure hour should stay below it; the golden test's run from 06:00 to 17:00.
    void trabalho(const QString &viatura, const QString &data, const QString &itinerario, const QString &km, const QString &hora = u("08:00"))
    {
        empresa.exec({u("INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, HoraVolta, Condutor, TipoServico, Itinerario, NumKilometros) "
                        "VALUES ('%1', '%2', '%5', '18:00', 'C1', 'S9', '%3', %4)")
                          .arg(viatura, data, itinerario, km, hora)});
    }
    // Picks the right-aligned 8-point figures of the three distance columns, in the order of the
    // page: bold gives the totals, plain gives the rows. The captions are left out by their "Km".
    // One is added to the right edge, so a figure ending at 165 is named by its column's mark,
    // 166.
    static QStringList numeros(const Impressao::Pagina &p, bool negrito)
    {
        QStringList r;
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (t.alinhamento == 8 && t.fonte.negrito == negrito && t.fonte.tamanho == 8 && t.direita > ME + 150 && t.direita < ME + 191 &&
                !t.texto.contains(u("Km")))
                r << t.texto + u'@' + QString::number(std::lround(t.direita - ME + 1));
        return r;
    }
};

TEST_F(Itinerarios, RowsArePlainNumbersAndTotalsWholeNumbersEachRoundedByItself)
{
    // The separators a start-up sets from the C locale: the workbook reads the cells by them.
    TestState::separadores(u("."), u(","));
    trabalho(u("V1"), u("2024-02-01"), u("I1"), u("15.25"));
    trabalho(u("V1"), u("2024-02-02"), u("I2"), u("10"));
    trabalho(u("V1"), u("2024-02-03"), u(""), u("50"));   // no itinerary: not listed
    trabalho(u("V1"), u("2024-02-04"), u("I9"), u("50")); // an itinerary without a row: not listed
    trabalho(u("V2"), u("2024-02-01"), u("I3"), u("2234.4"));
    trabalho(u("V2"), u("2024-02-02"), u("I2"), u("7"));     // less than defined: a negative difference
    trabalho(u("V2"), u("2024-02-03"), u("I4"), u("5"));     // no defined distance: its difference empty too
    const auto doc = imprime(Historicos::itinerarios(), {});
    ASSERT_TRUE(doc);
    // Fractions are expected through the program's own number format, while whole numbers stand as
    // literals: this is what shows that a row prints 1000 and not 1,000.
    const auto n = [](const char *s) { return Formatos::numero(Money::parse(QString::fromLatin1(s))).texto; };
    EXPECT_EQ(numeros(doc->paginas[0], false),
              (QStringList{n("12.5") + u("@166"), n("15.25") + u("@178"), n("2.75") + u("@190"), u("10@166"), u("10@178"), u("0@190"),
                           u("1000@166"), n("2234.4") + u("@178"), n("1234.4") + u("@190"), u("10@166"), u("7@178"), u("-3@190"), u("5@178")}));
    // Each figure is rounded from its own exact sum. V1 has 22.5, 25.25 and 2.75, printed as 23,
    // 25 and 3, although 25 - 23 is 2. The grand total of kilometres is 25.25 + 2246.4 = 2271.65,
    // so 2,272, where adding the rounded 25 and 2,246 would give 2,271.
    EXPECT_EQ(numeros(doc->paginas[0], true), (QStringList{u("23@166"), u("25@178"), u("3@190"), u("1,010@166"), u("2,246@178"), u("1,231@190"),
                                                           u("1,033@166"), u("2,272@178"), u("1,234@190")}));
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.texto.startsWith(u("Total"))) {
            EXPECT_NEAR(t.direita, ME + 149, 0.01) << t.texto.toStdString();
        }
    // The server's own sums of the listed works, rounded, are the grand totals.
    const QString somas = empresa.scalar(u("SELECT concat_ws('|', round(sum(i.TotalKilometros)), round(sum(t.NumKilometros)), "
                                           "round(sum(t.NumKilometros - i.TotalKilometros))) FROM TabViaturasTrabalho t "
                                           "JOIN TabItinerarios i ON i.Codigo = t.Itinerario"));
    // The join drops the works without a known itinerary, as the report does. I4's 5 km count in
    // the second sum but not in the third, since its difference is NULL; that is why 2272 - 1033
    // is not 1234.
    EXPECT_EQ(somas, u("1033|2272|1234"));

    // The PDF and the workbook as their readers have them.
    const QString ficheiro = pdf(*doc, u("itinerarios"));
    const QList<TestHistorico::Palavra> ps = TestHistorico::palavrasPdf(ficheiro);
    // The last match is taken, which for 1,234 is the grand total at the foot of the table; its
    // right edge must lie 1 mm before the column's mark.
    for (const auto &[texto, x] : {std::pair{u("Def."), 166}, std::pair{u("Exc."), 178}, std::pair{u("1,234"), 190}}) {
        const auto a = TestHistorico::achadas(ps, texto);
        ASSERT_FALSE(a.isEmpty()) << texto.toStdString();
        EXPECT_NEAR(a.last().x1, ME + x - 1, 0.5) << texto.toStdString();
    }
    // Stops here if the print left no capture, since the next line goes through the pointer.
    ASSERT_TRUE(saida.captura);
    const Result<QString> captura = saida.captura->ficheiro();
    ASSERT_TRUE(captura.ok());
    const QString xlsx = pasta.filePath(u("itinerarios.xlsx"));
    ASSERT_TRUE(Impressao::Converte(*captura, xlsx).ok());
    const QString lido = TestHistorico::numerosXlsx(xlsx);
    // The cells read as numbers, row by row: the page's 1,010 is 1010 here, a negative difference
    // keeps its sign, and I4's row gives the single figure 5 because its other two cells hold no
    // number.
    EXPECT_EQ(lido, u("12.5|15.25|2.75|10|10|0|23|25|3|1000|2234.4|1234.4|10|7|-3|5|1010|2246|1231|1033|2272|1234"));
}

TEST_F(Itinerarios, Golden)
{
    // One work in five has an empty itinerary, so 16 of the 80 inserted works must be missing from
    // the golden output.
    const QString is[] = {u("I1"), u("I2"), u("I3"), u(""), u("I2")};
    // Dates repeat after 20 works, but the departure hour has then moved by 8 in its cycle of 12,
    // so two works of one vehicle never share both date and hour and their order has no ties.
    // Every eleventh distance is NULL, beginning with the first.
    for (int i = 0; i < 80; ++i)
        trabalho(i < 40 ? u("V1") : u("V2"), QDate(2024, 1, 2).addDays(i * 3 % 60).toString(u("yyyy-MM-dd")), is[i % 5],
                 i % 11 == 0 ? u("NULL") : u("%1.5").arg(i * 9 % 1200), u("%1:00").arg(6 + i % 12, 2, 10, QLatin1Char('0')));
    dourados(Historicos::itinerarios(), u("historico-itinerarios"));
}

} // namespace

} // namespace FicheiroHistoricoItinerariosTest
