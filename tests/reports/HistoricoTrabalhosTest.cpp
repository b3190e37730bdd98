// The works-done history: its driver and service-type rows, the landscape page with the three
// totals (the distance as a plain number), the last vehicle's rule, and the two-column block.
#include "reports/HistoricoSessao.h"

#include "db/Openers.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QDate>

namespace FicheiroHistoricoTrabalhosTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// Fixture with two vehicles, V1 (AA-11-11) and V2 (BB-22-22), and the lookup rows the jobs refer
// to. A test adds jobs with trabalho, then either reads them back through lidas or prints them and
// looks up page 1 by millimetres with linhaDe and naLinha.
class Trabalhos : public TestHistorico::Sessao {
protected:
    // The base must be set up first, since the rows below go in through its empresa. Only S1 and
    // S2 exist as service types, which lets a test use another code as an unknown one.
    void SetUp() override
    {
        Sessao::SetUp();
        empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('00001', 'Ana Maria'), "
                        "('00002', 'Condutor com um nome tão comprido que não cabe na coluna')"),
                      u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('S1', 'Entregas'), ('S2', 'Recolhas')"),
                      u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('I1', 'Lisboa - Porto', 300)")});
        viatura(u("V1"), u("AA-11-11"));
        viatura(u("V2"), u("BB-22-22"));
    }
    // Distance and cost go into the SQL without quotes, so the text "NULL" stores a real Null. The
    // odometer readings (1000 and 1012.5) and the consumption (2.5) are the same for every job,
    // whatever distance is passed; a test that sums consumption counts on that.
    void trabalho(const QString &viatura, const QString &data, const QString &condutor, const QString &tipo, const QString &km,
                  const QString &custo, const QString &hora = u("08:00"))
    {
        empresa.exec({u("INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, HoraVolta, Condutor, TipoServico, Itinerario, KmSaida, "
                        "KmEntrada, NumKilometros, Consumo, Custo) VALUES ('%1', '%2', '%7', '18:00', '%3', '%4', 'I1', 1000, 1012.5, %5, 2.5, %6)")
                          .arg(viatura, data, condutor, tipo, km, custo, hora)});
    }
    // Reads the jobs without printing and reduces a row to "plate|departure hour", enough to tell
    // a test's jobs apart. A failed read is reported and gives an empty list.
    QStringList lidas(const FiltrosHistorico &f)
    {
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        const Result<Lidas> r = le(cn, Historicos::trabalhos(), f);
        EXPECT_TRUE(r.ok());
        QStringList s;
        for (const Linha &l : r ? r->linhas : QList<Linha>()) s << l.valores()[0].toString() + u'|' + l.valores()[2].toString();
        return s;
    }
    // The non-empty texts whose bottom edge lies on the given line of page 1, written as
    // "text@column". A text with alinhamento 8 is measured by its right edge, which stands 1 mm
    // left of its column: one ending at ME + 269 becomes "@270". Empty texts are dropped, so a
    // blank cell shifts the indexes of those after it.
    static QStringList naLinha(const Impressao::Documento &doc, double linha)
    {
        QStringList r;
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc.paginas[0]))
            if (std::abs(t.fundo - linha) < 0.01 && !t.texto.isEmpty())
                r << t.texto + u'@' + QString::number(std::lround(t.alinhamento == 8 ? t.direita - ME + 1 : t.esquerda - ME));
        return r;
    }
    // Finds the line of the first text that matches exactly, so callers should look for a text
    // that stands once on the page. When it is missing the test is marked as failed and -1 comes
    // back.
    static double linhaDe(const Impressao::Documento &doc, const QString &texto)
    {
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc.paginas[0]))
            if (t.texto == texto) return t.fundo;
        ADD_FAILURE() << texto.toStdString();
        return -1;
    }
};

TEST_F(Trabalhos, TheDriverAndServiceTypeRowsComeFirstAndRestrictEveryVehicle)
{
    // The three hours differ, so "plate|hour" names one job without doubt in the expected lists.
    trabalho(u("V1"), u("2024-02-01"), u("00001"), u("S1"), u("10"), u("1"), u("08:00"));
    trabalho(u("V1"), u("2024-02-01"), u("00002"), u("S1"), u("10"), u("1"), u("09:00"));
    trabalho(u("V2"), u("2024-02-02"), u("00001"), u("S2"), u("10"), u("1"), u("07:00"));
    struct Caso {
        QString condutor, tipo;
        QStringList esperadas;
    };
    // An empty code and one of spaces both mean no restriction. Codes are compared whole: "1" does
    // not find '00001' and gives no rows.
    for (const Caso &c : {Caso{u(""), u(""), {u("AA-11-11|08:00"), u("AA-11-11|09:00"), u("BB-22-22|07:00")}},
                          Caso{u("00001"), u("  "), {u("AA-11-11|08:00"), u("BB-22-22|07:00")}},
                          Caso{u(""), u("S1"), {u("AA-11-11|08:00"), u("AA-11-11|09:00")}},
                          Caso{u("00001"), u("S2"), {u("BB-22-22|07:00")}}, Caso{u("1"), u(""), {}}}) {
        FiltrosHistorico f;
        // The order is fixed: the driver's code first, the service type's second.
        f.codigosProprios = {c.condutor, c.tipo};
        EXPECT_EQ(lidas(f), c.esperadas) << c.condutor.toStdString() << "/" << c.tipo.toStdString();
    }
    FiltrosHistorico f;
    f.codigosProprios = {u("00001"), u("S2")};
    // A filter on the vehicle's make is added to see that it comes after the history's own two
    // conditions.
    f.codigos[1] = u("M1");
    const QList<Condicao> cs = condicoes(Historicos::trabalhos(), f);
    // Stops here on a wrong count, because the next lines index the list.
    ASSERT_EQ(cs.size(), 3);
    EXPECT_EQ(cs[0].coluna, u("TabViaturasTrabalho.Condutor"));
    EXPECT_EQ(cs[1].coluna, u("TabViaturasTrabalho.TipoServico"));
    EXPECT_EQ(cs[2].coluna, u("TabViaturas.Marca"));
}

TEST_F(Trabalhos, DistancesPrintPlainCostsAsAmountsAndTheLastVehicleGetsItsRule)
{
    // V1 gets two jobs and V2 one without distance or cost. S9 has no row in TabTiposServicos.
    trabalho(u("V1"), u("2024-02-01"), u("00001"), u("S1"), u("12.5"), u("1234.5"));
    trabalho(u("V1"), u("2024-02-02"), u("00002"), u("S9"), u("120"), u("0.5"));
    trabalho(u("V2"), u("2024-02-03"), u("00001"), u("S2"), u("NULL"), u("NULL"));
    // The default filters keep the order by vehicle, the one that prints a total under each
    // vehicle.
    const auto doc = imprime(Historicos::trabalhos(), {});
    ASSERT_TRUE(doc);
    // Only the first job has the type "Entregas", so its line is a sure anchor; the other
    // positions are counted from it.
    const double y = linhaDe(*doc, u("Entregas"));
    // Holds the text for 12.5. Distances are expected through Formatos::numero, so their decimal
    // separator is not written out here, while the amounts are spelled out as "1,234.50".
    const QString dezEMeio = Formatos::numero(Money::parse(u("12.5"))).texto;
    EXPECT_EQ(naLinha(*doc, y), (QStringList{u("AA-11-11@10"), u("01-02-2024@30"), u("08:00@46"), u("18:00@56"), u("Ana Maria@65"),
                                            u("Entregas@110"), u("Lisboa - Porto@155"), u("1000@210"), Formatos::numero(Money::parse(u("1012.5"))).texto + u("@225"),
                                            dezEMeio + u("@240"), u("2.50@255"), u("1,234.50@270")}));
    // A long name is cut with "..."; an unknown service type prints nothing; 120 has no decimals.
    const QStringList segunda = naLinha(*doc, y + 4);
    // Index 4 is the driver, after the plate, the date and the two hours.
    EXPECT_TRUE(segunda[4].startsWith(u("Condutor com")) && segunda[4].endsWith(u("...@65"))) << segunda[4].toStdString();
    // With the service type blank and dropped by naLinha, the itinerary follows the driver
    // directly at index 5.
    EXPECT_EQ(segunda.mid(5, 2), (QStringList{u("Lisboa - Porto@155"), u("1000@210")}));
    EXPECT_TRUE(segunda.contains(u("120@240")));
    // Its vehicle's total: the rule under the row, the line 1 mm lower, the distance plain.
    const QString distancia = Formatos::numero(Money::parse(u("132.5"))).texto;
    // Two rows of 4 mm and 1 mm more put the total at y + 9. The sums are 12.5 + 120 = 132.5, 2 x
    // 2.5 = 5.00 and 1234.5 + 0.5 = 1,235.00.
    EXPECT_EQ(naLinha(*doc, y + 8 + 1), (QStringList{u("Total da Viatura@210"), distancia + u("@240"), u("5.00@255"), u("1,235.00@270")}));
    // The Null distance and cost print empty and add nothing; the last vehicle gets the same rule and
    // step, and "Total Geral" 4 mm under its total.
    const double v2 = y + 8 + 5;
    // Twelve columns less the two Null ones leave ten texts.
    EXPECT_EQ(naLinha(*doc, v2).size(), 10);
    // A sum without any value still prints, as a plain "0" for the distance and "0.00" for the
    // cost, unlike the Null cells of the row above it.
    EXPECT_EQ(naLinha(*doc, v2 + 4 + 1), (QStringList{u("Total da Viatura@210"), u("0@240"), u("2.50@255"), u("0.00@270")}));
    EXPECT_EQ(naLinha(*doc, v2 + 4 + 5), (QStringList{u("Total Geral@210"), distancia + u("@240"), u("7.50@255"), u("1,235.00@270")}));
    int regras = 0;
    // A rule lies on the bottom line of a vehicle's last row: y + 4 for V1, v2 for V2. Only lines
    // that end at column 270 count, and the sum must be one for each vehicle.
    for (const PrintTest::LinhaMm &l : PrintTest::linhas(doc->paginas[0]))
        regras += (std::abs(l.y1 - (y + 4)) < 0.01 || std::abs(l.y1 - v2) < 0.01) && std::abs(l.x2 - ME - 270) < 0.01;
    EXPECT_EQ(regras, 2);
    // The server's own sums, formatted, are the printed grand totals.
    const QStringList somas = empresa.column(u("SELECT concat_ws('|', sum(NumKilometros), sum(Consumo), sum(Custo)) FROM TabViaturasTrabalho"));
    ASSERT_EQ(somas.size(), 1);
    // Three parts are certain only because each summed column has a value in some job: concat_ws
    // leaves a Null sum out altogether.
    const QStringList s = somas[0].split(u'|');
    EXPECT_EQ(Formatos::numero(Money::parse(s[0])).texto + u("@240"), distancia + u("@240"));
    EXPECT_EQ(Formatos::montante(Money::parse(s[1])).texto, u("7.50"));
    EXPECT_EQ(Formatos::montante(Money::parse(s[2])).texto, u("1,235.00"));

    // The PDF's words where the landscape page puts them.
    const QList<TestHistorico::Palavra> ps = TestHistorico::palavrasPdf(pdf(*doc, u("trabalhos")));
    // These are right-aligned, so the right edge of the word is compared, 1 mm left of the column.
    // The last match is taken because a word can occur more than once on the page.
    for (const auto &[texto, x] : {std::pair{u("Saída"), 210}, std::pair{u("Entrada"), 225}, std::pair{u("Consumo"), 255}, std::pair{u("Custo"), 270},
                                   std::pair{u("1,234.50"), 270}, std::pair{u("2.50"), 255}}) {
        const auto a = TestHistorico::achadas(ps, texto);
        ASSERT_FALSE(a.isEmpty()) << texto.toStdString();
        EXPECT_NEAR(a.last().x1, ME + x - 1, 0.5) << texto.toStdString();
    }
    EXPECT_NEAR(TestHistorico::achadas(ps, u("Geral")).last().x1, ME + 209, 0.5);

    // By date: no vehicle total, "Total Geral" 4 mm under the last row.
    FiltrosHistorico f;
    // Order 1 sorts by date, so the vehicles are no longer grouped and have no totals of their
    // own.
    f.ordem = 1;
    const auto porData = imprime(Historicos::trabalhos(), f);
    ASSERT_TRUE(porData);
    // "Recolhas" belongs to the job of 2024-02-03, the latest date, hence the last row.
    const double ultima = linhaDe(*porData, u("Recolhas"));
    EXPECT_EQ(naLinha(*porData, ultima + 4).value(0), u("Total Geral@210"));
    for (const PrintTest::TextoMm &t : PrintTest::textos(porData->paginas[0])) EXPECT_NE(t.texto, u("Total da Viatura"));
    // In this order the plate moves behind the date and the two hours, to column 45.
    EXPECT_EQ(naLinha(*porData, ultima).value(3), u("BB-22-22@45"));
}

// Rows start at 27, so the 42nd is at 27 + 41 x 4 = 191. By the offsets of the test above, the
// totals would follow at 196 and 200.
TEST_F(Trabalhos, TheLastVehiclesTotalsNeverStandOnTheFooter)
{
    // 42 rows fill page 1 to the line 191; the rule, the vehicle's total and "Total Geral" would
    // reach 200, past the footer's rule at 198: they go to page 2.
    for (int i = 0; i < 42; ++i) trabalho(u("V1"), QDate(2024, 1, 2).addDays(i).toString(u("yyyy-MM-dd")), u("00001"), u("S1"), u("1"), u("1"));
    const auto doc = imprime(Historicos::trabalhos(), {});
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    // The footer's own texts also have size 8 and are left out by their wording; whatever else has
    // that size must end by 195.
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.fonte.tamanho == 8 && t.texto != u"Processado por Computador -  / WMarvolen" && !t.texto.startsWith(u("Data Emissão")) &&
            !t.texto.startsWith(u("Página"))) {
            EXPECT_LE(t.fundo, 195) << t.texto.toStdString();
        }
    QStringList totais;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[1]))
        if (t.texto.startsWith(u("Total "))) totais << t.texto; // not the band's "Total"
    // Both totals move together and keep their order.
    EXPECT_EQ(totais, (QStringList{u("Total da Viatura"), u("Total Geral")}));
}

TEST_F(Trabalhos, TheFilterBlockHasTenLinesInTwoColumns)
{
    trabalho(u("V1"), u("2024-02-01"), u("00001"), u("S1"), u("10"), u("1"));
    // "S" prints the filter block above the column band.
    MainMod::MostraFiltrosCab = u("S");
    FiltrosHistorico f = comoAbre(Historicos::trabalhos());
    // Captions for the driver and the service type, in the same order as codigosProprios.
    f.legendasProprias = {u("Todos"), u("Todos")};
    const auto doc = imprime(Historicos::trabalhos(), f);
    ASSERT_TRUE(doc);
    const auto &p = doc->paginas[0];
    // Lines are checked relative to the title's bottom edge, not to the page.
    const double h = PrintTest::textoIgual(p, Historicos::trabalhos().titulo).fundo;
    // Five lines to a column, 3 mm apart, from 5 to 17 under the title. The history's own two
    // filters lead the left column and push the category to the top of the right one.
    const struct {
        QString texto;
        double linha;
        int x;
    } linhas[] = {{u("Condutor   : Todos"), 5, 11}, {u("Tipo Serv. : Todos"), 8, 11}, {u("Viatura    : Todas"), 11, 11},
                  {u("Marca      : Todas"), 14, 11}, {u("Modelo     : Todos"), 17, 11}, {u("Categoria  : Todas"), 5, 130},
                  {u("Cor        : Todas"), 8, 130}, {u("Combustível: Todos"), 11, 130}, {u("Dt Inicial : 01-01-2024"), 14, 130},
                  {u("Dt Final   : 07-03-2024"), 17, 130}};
    for (const auto &l : linhas) {
        const PrintTest::TextoMm t = PrintTest::textoIgual(p, l.texto);
        EXPECT_NEAR(t.fundo, h + l.linha, 0.01) << l.texto.toStdString();
        EXPECT_NEAR(t.esquerda, ME + l.x, 0.01) << l.texto.toStdString();
    }
    // The page's elements are of several kinds; get_if picks out the boxes.
    for (const auto &e : p.elementos)
        if (const auto *c = std::get_if<Impressao::Caixa>(&e)) {
            EXPECT_NEAR(PrintTest::mm(c->rect.width()), 260, 0.01);
            EXPECT_NEAR(PrintTest::mm(c->rect.height()), 16, 0.01);
        }
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Itinerário")).fundo, h + 25, 0.01); // the band at H + 20
}

TEST_F(Trabalhos, Golden)
{
    // Dates repeat after 20 rows and hours after 12, so both coincide only 60 rows apart, and such
    // rows belong to different vehicles. No two jobs of one vehicle share date and hour, which
    // leaves no ties in the golden output. Every tenth distance is Null, every third driver has
    // the long name, and the hours run from 06:30 to 17:30.
    for (int i = 0; i < 70; ++i)
        trabalho(i < 35 ? u("V1") : u("V2"), QDate(2024, 1, 2).addDays(i * 3 % 60).toString(u("yyyy-MM-dd")), i % 3 ? u("00001") : u("00002"),
                 i % 4 ? u("S1") : u("S2"), i % 10 == 0 ? u("NULL") : u("%1.5").arg(i * 7), u("%1.25").arg(i * 11),
                 u("%1:30").arg(6 + i % 12, 2, 10, QLatin1Char('0')));
    FiltrosHistorico f = comoAbre(Historicos::trabalhos());
    f.legendasProprias = {u("Todos"), u("Todos")};
    dourados(Historicos::trabalhos(), u("historico-trabalhos"), f);
}

} // namespace

} // namespace FicheiroHistoricoTrabalhosTest
