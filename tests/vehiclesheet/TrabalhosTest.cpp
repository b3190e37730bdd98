// The works-done history: its columns, three totals and two-line portrait rows.
#include "vehiclesheet/Totais.h"

namespace FicheiroTrabalhosTest {

namespace {

using namespace FichasTotais;

// Prints the works-done history of one vehicle in three page arrangements and checks totals, row
// order, text widths and page breaks. The helpers insert works and the lookup tables their codes
// point to; the inherited print run then returns a document whose texts are searched by exact
// content and measured in millimetres. The first test also reads the totals back from a PDF, and
// the last compares the shared fixture's output with golden files.
class Trabalhos : public Totais {
protected:
    // The odometer readings are the same in every row, 150 out and 151.5 back, while the distance
    // is a separate argument, so the two need not agree. Numbers go into the SQL unquoted, which
    // lets a caller pass NULL.
    void trabalho(const QString &viatura, const QString &data, const QString &ida, const QString &volta, const QString &km,
                  const QString &consumo, const QString &custo, const QString &condutor = u("C1"))
    {
        empresa.exec({u("INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, HoraVolta, Condutor, TipoServico, Itinerario, "
                        "KmSaida, KmEntrada, NumKilometros, Consumo, Custo, NumKilometrosAnterior) VALUES "
                        "('%1', '%2', '%3', '%4', '%5', 'S1', 'I1', 150, 151.5, %6, %7, %8, 100)")
                          .arg(viatura, data, ida, volta, condutor, km, consumo, custo)});
    }
    // The first driver's name is long enough to be cut in every arrangement. Code SEM is left out
    // on purpose of these rows, so a work using it has no driver to look up.
    void mestres()
    {
        empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Condutor com um nome muito comprido de mais'), "
                        "('C2', 'Ana')"),
                      u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('S1', 'Entregas')"),
                      u("INSERT INTO TabItinerarios (Codigo, Descricao) VALUES ('I1', 'Porto - Braga')")});
    }
};

TEST_F(Trabalhos, ThreeTotalsAtTheirColumnsInEachArrangementEqualTheServersSums)
{
    viatura(u("A"));
    mestres();
    // The three works of this day are inserted in the reverse of the order they must print in, so
    // insertion order cannot pass for sorting.
    trabalho(u("A"), u("2024-03-01"), u("09:00"), u("10:00"), u("1.5"), u("12.5"), u("1234.5"));
    trabalho(u("A"), u("2024-03-01"), u("08:00"), u("12:00"), u("2.25"), u("7.5"), u("100"), u("C2"));
    // A null cost, zero amounts and an unknown driver must neither drop the row nor disturb the
    // sums: 1.5 + 2.25 + 0 = 3.75, 12.5 + 7.5 + 0 = 20 and 1234.5 + 100 = 1334.5.
    trabalho(u("A"), u("2024-03-01"), u("08:00"), u("08:30"), u("0"), u("0"), u("NULL"), u("SEM"));
    trabalho(u("A"), u("2023-12-31"), u("08:00"), u("08:30"), u("10"), u("1"), u("1"));
    struct Posicoes {
        double total, distancia, consumo, custo; // where right-aligned texts end (1 mm short of it), mm from the margin
    };
    // Matched by index with Disposicoes. In portrait the cost must end at 5 - 1 + 180 = 184 mm.
    const Posicoes posicoes[] = {{210, 230, 250, 279}, {210, 230, 250, 287}, {120, 140, 160, 180}};
    for (size_t k = 0; k < 3; ++k) {
        const Disposicao &d = Disposicoes[k];
        const Posicoes &x = posicoes[k];
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Trabalhos Realizados"), d);
        p.dataInicial = u("2024-01-01");
        auto doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_NEAR(um(*doc, u("TOTAL")).direita, d.margem - 1 + x.total, 0.3);
        // The distances plain, with the regional separator; the amounts in the sheet's fixed form.
        EXPECT_NEAR(um(*doc, mostrado("3.75")).direita, d.margem - 1 + x.distancia, 0.3);
        // The fixture sets three decimal places for prices, yet amounts are expected with two.
        EXPECT_NEAR(um(*doc, u("20.00")).direita, d.margem - 1 + x.consumo, 0.3);
        EXPECT_NEAR(um(*doc, u("1,334.50")).direita, d.margem - 1 + x.custo, 0.3);
        EXPECT_EQ(todos(*doc, u("12.50")).size(), 1);
        EXPECT_EQ(todos(*doc, u("1,234.50")).size(), 1);
        // Three hits also prove that the work with the unknown driver is printed. Taking off the
        // previous 100 km would show 50.
        EXPECT_EQ(todos(*doc, u("150")).size(), 3); // the stored reading, no offset taken off
        EXPECT_EQ(todos(*doc, mostrado("151.5")).size(), 3);
        EXPECT_EQ(todos(*doc, u("Nº Km")).size(), 1);
        EXPECT_EQ(todos(*doc, u("31-12-2023")).size(), 0);
        // Same date: by departure hour, then by return hour.
        const QList<TextoMm> ida = todos(*doc, u("08:00")), volta = todos(*doc, u("08:30"));
        // The work of 2023 has these same hours, so counts of two and one also confirm that it was
        // filtered out.
        ASSERT_EQ(ida.size(), 2);
        ASSERT_EQ(volta.size(), 1);
        // The work back at 08:30 shares its line with the first 08:00, so it precedes the one back
        // at 12:00.
        EXPECT_NEAR(volta[0].fundo, ida[0].fundo, 0.05);
        const double passo = d.orientacao == 0 ? 8 : 4;
        EXPECT_NEAR(um(*doc, u("09:00")).fundo - ida[1].fundo, passo, 0.05);
        EXPECT_NEAR(ida[1].fundo - ida[0].fundo, passo, 0.05);
        // The long driver is cut inside its width.
        const TextoMm condutor = PrintTest::texto(doc->paginas[0], u("Condutor com"));
        EXPECT_TRUE(condutor.texto.endsWith(u("...")));
        EXPECT_LE(condutor.direita - condutor.esquerda, (d.orientacao == 0 ? 50 : 25) + 0.05);
        if (d.orientacao == 0) {
            EXPECT_NEAR(um(*doc, u("Itinerário")).fundo - um(*doc, u("Data")).fundo, 4, 0.05);
            // In portrait the itinerary sits on the row's second line, 4 mm below the departure
            // hour, just as its caption sits below the date's.
            EXPECT_NEAR(todos(*doc, u("Porto - Braga"))[0].fundo - ida[0].fundo, 4, 0.05);
        }
        // The PDF read back puts the totals where the list does.
        const QList<Palavra> w = pdf(*doc);
        ASSERT_EQ(de(w, mostrado("3.75")).size(), 1);
        EXPECT_NEAR(de(w, mostrado("3.75"))[0].direita, d.margem - 1 + x.distancia, 0.5);
        ASSERT_EQ(de(w, u("1,334.50")).size(), 1);
        EXPECT_NEAR(de(w, u("1,334.50"))[0].direita, d.margem - 1 + x.custo, 0.5);
        // Without a period every work, and the totals are the server's sums.
        p.dataInicial.clear();
        doc = imprime(p);
        ASSERT_TRUE(doc);
        // The type decides how the sum is written: the distance as a plain number, the other two
        // as amounts. With the 2023 work included they are 13.75, 21.00 and 1,335.50, none of
        // which is also a row value.
        for (const auto &[campo, tipo] : {std::pair{u("NumKilometros"), Tipo::Numero}, std::pair{u("Consumo"), Tipo::Montante},
                                          std::pair{u("Custo"), Tipo::Montante}}) {
            const QString s = soma(campo, u("TabViaturasTrabalho"), u("A"), tipo);
            EXPECT_EQ(todos(*doc, s).size(), 1) << s.toStdString();
        }
        EXPECT_EQ(todos(*doc, mostrado("13.75")).size(), 1);
    }
}

TEST_F(Trabalhos, APortraitRowBrokenBetweenItsLinesContinuesUnderTheBarInRegularType)
{
    viatura(u("A"));
    mestres();
    // The day runs from 01 to 28 and the hour rises by one after each round, so i = 28 gives day
    // 01 at 11:00. No two works share date and departure, which leaves the order without ties.
    for (int i = 0; i < 80; ++i)
        trabalho(u("A"), u("2024-03-%1").arg(i % 28 + 1, 2, 10, QChar(u'0')), u("%1:00").arg(10 + i / 28), u("23:00"), u("1"), u("1"),
                 u("1"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Trabalhos Realizados"), d));
        ASSERT_TRUE(doc);
        ASSERT_GE(doc->paginas.size(), 2u);
        // Matching is on the whole text, so the distance total 80 and the two amounts 80.00 are
        // counted apart.
        EXPECT_EQ(todos(*doc, u("80.00")).size(), 2); // consumption and cost, over every page
        EXPECT_EQ(todos(*doc, u("80")).size(), 1);
        for (size_t p = 1; p < doc->paginas.size(); ++p) {
            const QList<TextoMm> t = PrintTest::textos(doc->paginas[p]);
            // Itemised arrangements mark a continued section in its heading, while the compact one
            // repeats the heading unchanged. Exactly one of them is expected on each later page.
            const bool continua = conta(t, d.discriminadas ? u("HISTÓRICO DE TRABALHOS REALIZADOS (Continuação)")
                                                           : u("HISTÓRICO DE TRABALHOS REALIZADOS")) == 1;
            EXPECT_TRUE(continua) << p;
            // Each row's values on the page are in TNR 8 regular, under the captions.
            for (const TextoMm &x : t)
                if (x.texto == u("Porto - Braga")) {
                    EXPECT_FALSE(x.fonte.negrito);
                    EXPECT_EQ(x.fonte.tamanho, 8);
                }
        }
    }
    // In portrait some page begins with a row's second line: an itinerary above the first date.
    const auto doc = imprime(pedido(u("Histórico de Trabalhos Realizados"), Disposicoes[2]));
    ASSERT_TRUE(doc);
    bool partida = false;
    for (size_t p = 1; p < doc->paginas.size(); ++p) {
        double itinerario = 1e9, data = 1e9;
        for (const TextoMm &x : PrintTest::textos(doc->paginas[p])) {
            if (x.texto == u("Porto - Braga")) itinerario = std::min(itinerario, x.fundo);
            if (x.texto.startsWith(u("0")) && x.texto.size() == 10 && x.texto[2] == u'-') data = std::min(data, x.fundo);
        }
        partida = partida || itinerario < data;
    }
    EXPECT_TRUE(partida) << "no row was broken between its lines; move the rows";
}

TEST_F(Trabalhos, GoldenOutputOfEachArrangement)
{
    // Loads the shared fixture data and compares one golden file per arrangement,
    // trabalhos-compacta being the first.
    dourados(u("Histórico de Trabalhos Realizados"), u("trabalhos"));
}

} // namespace

} // namespace FicheiroTrabalhosTest
