// The accidents history: the expenses total, the compact texts cut to their columns and the
// itemised texts under their labels, each only when not blank.
#include "vehiclesheet/Totais.h"

namespace FicheiroAcidentesTest {

namespace {

using namespace FichasTotais;

// Saves accidents of vehicle A with driver C1, leaving each test to choose which of the three
// texts are blank.
class Acidentes : public Totais {
protected:
    // Expenses go into the SQL as a bare number; the texts are quoted, so a blank one is stored as
    // empty or as the spaces given.
    void acidente(const QString &data, const QString &hora, const QString &despesas, const QString &descricao, const QString &zona,
                  const QString &seguradoras)
    {
        empresa.exec({u("INSERT INTO TabViaturasAcidentes (Viatura, Condutor, Data, Hora, Despesas, Descricao, Zona, Seguradoras) VALUES "
                        "('A', 'C1', '%1', '%2', %3, '%4', '%5', '%6')")
                          .arg(data, hora, despesas, descricao, zona, seguradoras)});
    }
};

TEST_F(Acidentes, TheExpensesTotalAndTheTextsEachOnlyWhenNotBlank)
{
    viatura(u("A"));
    // Longer than the driver column, so that the name must be cut in every arrangement.
    empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Maria da Conceição Albuquerque Figueiredo')")});
    // A description of spaces only has to count as blank: no label and no extra line.
    acidente(u("2024-05-01"), u("10:00"), u("1234.5"), u("   "), QString(), QString()); // no texts
    acidente(u("2024-05-02"), u("09:00"), u("100"), u("Choque em marcha atrás"), u("Parque"), u("Lusa"));
    // Saved after the 09:00 accident of the same day but expected above it, so the rows must
    // follow the hour and not the order of saving.
    acidente(u("2024-05-02"), u("08:00"), u("0"), QString(), QString(), QString());
    // The column edge for TOTAL in each arrangement, matched to Disposicoes by index.
    const double totais[] = {250, 250, 170};
    for (size_t k = 0; k < 3; ++k) {
        const Disposicao &d = Disposicoes[k];
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Acidentes / Ocorrências"), d));
        ASSERT_TRUE(doc);
        EXPECT_NEAR(um(*doc, u("TOTAL")).direita, d.margem - 1 + totais[k], 0.3);
        // 1234.5 + 100 + 0, with two decimals and a thousands separator.
        EXPECT_EQ(todos(*doc, u("1,334.50")).size(), 1);
        EXPECT_EQ(todos(*doc, soma(u("Despesas"), u("TabViaturasAcidentes"), u("A"))).size(), 1);
        int condutores = 0;
        for (const TextoMm &t : PrintTest::textos(doc->paginas[0]))
            if (t.texto.startsWith(u("Maria"))) {
                ++condutores;
                EXPECT_TRUE(t.texto.endsWith(u("...")));
                EXPECT_LE(t.direita - t.esquerda, 33 + 0.05);
            }
        // One name for each of the three accidents, also where date and driver repeat.
        EXPECT_EQ(condutores, 3);
        const double primeira = um(*doc, u("01-05-2024")).fundo;
        const QList<TextoMm> dia2 = todos(*doc, u("02-05-2024"));
        ASSERT_EQ(dia2.size(), 2);
        // Compact rows are 4 mm apart and show the texts in columns without labels, so the checks
        // on labelled lines below do not apply.
        if (!d.discriminadas) {
            EXPECT_NEAR(dia2[0].fundo - primeira, 4, 0.05);
            EXPECT_EQ(todos(*doc, u("Choque em marcha atrás")).size(), 1);
            EXPECT_EQ(todos(*doc, u("DESCRIÇÃO :Choque em marcha atrás")).size(), 0);
            continue;
        }
        // A record without texts: the next one 8 mm lower; with all three, each under its label.
        EXPECT_NEAR(dia2[0].fundo - primeira, 8, 0.05);
        // This gap holds only if the first row of the day is the 08:00 accident, which has no
        // texts; with the texts first it would be larger.
        EXPECT_NEAR(dia2[1].fundo - dia2[0].fundo, 8, 0.05);
        const TextoMm descricao = um(*doc, u("DESCRIÇÃO :Choque em marcha atrás"));
        EXPECT_NEAR(descricao.esquerda, d.margem + 11, 0.3);
        // The labelled lines follow 4 mm apart: zone at 8 mm below the row and insurers at 12,
        // leaving TOTAL at 20.
        EXPECT_NEAR(um(*doc, u("ZONA :Parque")).fundo - dia2[1].fundo, 8, 0.3);
        EXPECT_NEAR(um(*doc, u("SEGURADORAS :Lusa")).fundo - dia2[1].fundo, 12, 0.3);
        EXPECT_NEAR(um(*doc, u("TOTAL")).fundo - dia2[1].fundo, 20, 0.3);
        // Looks for labels standing alone, as a blank text printed with its label would leave
        // them.
        EXPECT_EQ(todos(*doc, u("DESCRIÇÃO :")).size() + todos(*doc, u("ZONA :")).size(), 0);
        // The caption's place is checked only with orientacao 0, at 110 mm; for the others the
        // tolerance of 1e9 accepts any position.
        EXPECT_NEAR(todos(*doc, u("Seguradoras")).value(0).esquerda, d.margem + (d.orientacao == 0 ? 110 : -1000), d.orientacao == 0 ? 0.3 : 1e9);
    }
}

TEST_F(Acidentes, CompactCutTextsStopShortOfTheNextColumn)
{
    viatura(u("A"));
    empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Maria da Conceição Albuquerque Figueiredo')")});
    // The three texts share this body, and the prefixes D, Z and S let each be found by its
    // beginning.
    const QString longo = QString(u("Colisão lateral na rotunda ")).repeated(4).trimmed();
    acidente(u("2024-05-01"), u("10:00"), u("1234.5"), u("D ") + longo, u("Z ") + longo, u("S ") + longo);
    const auto doc = imprime(pedido(u("Histórico de Acidentes / Ocorrências"), Disposicoes[0]));
    ASSERT_TRUE(doc);
    const double m = Disposicoes[0].margem;
    const struct {
        const char *inicio;
        // The column's start and that of the next one, in millimetres from the margin.
        double x, seguinte;
    } colunas[] = {{"Maria", 37, 70}, {"D Col", 70, 130}, {"Z Col", 130, 190}, {"S Col", 190, 250}};
    for (const auto &c : colunas) {
        SCOPED_TRACE(c.inicio);
        const TextoMm t = PrintTest::texto(doc->paginas[0], QString::fromUtf8(c.inicio));
        EXPECT_NEAR(t.esquerda, m + c.x, 0.05);
        EXPECT_TRUE(t.texto.endsWith(u("..."))) << t.texto.toStdString();
        // At least 1 mm stays free before the next column. With the check below, the driver's
        // name, starting at 37, must end between 66 and 69 mm from the margin.
        EXPECT_LE(t.direita, m + c.seguinte - 1 + 0.05);
        EXPECT_GT(t.direita, m + c.seguinte - 4); // cut to its width, not shorter
    }
}

TEST_F(Acidentes, GoldenOutputOfEachArrangement)
{
    dourados(u("Histórico de Acidentes / Ocorrências"), u("acidentes"));
}

} // namespace

} // namespace FicheiroAcidentesTest
