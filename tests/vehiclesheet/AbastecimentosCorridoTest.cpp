// The running fuel-fill history: quantities and prices with the price decimals, the value total,
// and the distance as the latest reading less the first.
#include "vehiclesheet/Totais.h"

namespace FicheiroAbastecimentosCorridoTest {

namespace {

using namespace FichasTotais;

// Each test saves fills with its own SQL and reads them back from the drawn page, so a figure
// checked here has passed through the database, the running sums and the layout.
class AbastecimentosCorrido : public Totais {
protected:
    // The quantity, price, value and reading go into the SQL without quotes, which lets a test
    // pass NULL for a reading. The previous reading is fixed at 100, so a distance measured from
    // that column would not give the expected totals.
    void abastecimento(const QString &viatura, const QString &data, const QString &quantidade, const QString &preco, const QString &valor,
                       const QString &leitura)
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Condutor, Fornecedor, Quantidade, Preco, Valor, NumKilometros, "
                        "NumKilometrosAnterior) VALUES ('%1', '%2', 'C1', 'F1', %3, %4, %5, %6, 100)")
                          .arg(viatura, data, quantidade, preco, valor, leitura)});
    }
    // The texts of the page's total line.
    static QStringList totalDe(const Impressao::Pagina &p)
    {
        // The row is found by position: the first pass takes the bottom edge of TOTAL, the second
        // gathers the other texts within 0.05 mm of it. Two passes are needed because a figure may
        // come before the caption in the list.
        const QList<TextoMm> t = PrintTest::textos(p);
        double y = -1;
        for (const TextoMm &x : t)
            if (x.texto == u("TOTAL")) y = x.fundo;
        QStringList r;
        for (const TextoMm &x : t)
            if (std::abs(x.fundo - y) < 0.05 && x.texto != u("TOTAL")) r << x.texto;
        return r;
    }
};

TEST_F(AbastecimentosCorrido, PriceDecimalsTheValueTotalAndTheDistanceFromTheFirstReading)
{
    viatura(u("A"));
    viatura(u("B"));
    viatura(u("C"));
    empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Rui')"),
                  u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Posto da Estrada')")});
    // The page totals of A are 45.5 + 1000 + 189 = 1234.5 and 66.38 + 1500 + 283.5 = 1849.88. The
    // distance is 125500 - 125000 = 500, where highest less lowest would give 1500.
    abastecimento(u("A"), u("2024-01-10"), u("45.5"), u("1.459"), u("66.38"), u("125000"));
    abastecimento(u("A"), u("2024-01-20"), u("1000"), u("1.5"), u("1500"), u("124000")); // a reading that goes down in between
    abastecimento(u("A"), u("2024-01-20"), u("189"), u("1.5"), u("283.5"), u("125500"));
    abastecimento(u("B"), u("2024-02-01"), u("10"), u("1.5"), u("15"), u("5000")); // one fill: distance 0
    abastecimento(u("C"), u("2024-02-01"), u("10"), u("1.5"), u("15"), u("1000"));
    // 900 - 1000 gives -100: the sign is kept, not cut to zero.
    abastecimento(u("C"), u("2024-02-02"), u("10"), u("1.5"), u("15"), u("900")); // the last below the first
    // Fills without a reading, first and last: no reading, so no end of the distance.
    abastecimento(u("C"), u("2024-01-01"), u("0"), u("0"), u("0"), u("NULL"));
    abastecimento(u("C"), u("2024-03-01"), u("0"), u("0"), u("0"), u("NULL"));
    struct Posicoes {
        double total, quantidade, valor, leitura;
    };
    // Column edges in millimetres from the margin, one row for each arrangement and in the order
    // of Disposicoes, since both are read with the same index.
    const Posicoes posicoes[] = {{190, 210, 250, 279}, {190, 210, 250, 287}, {11, 60, 100, 120}};
    for (size_t k = 0; k < 3; ++k) {
        const Disposicao &d = Disposicoes[k];
        const Posicoes &x = posicoes[k];
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Abastecimentos - Corrido"), d);
        // Ordering by code makes pages 0, 1 and 2 belong to A, B and C, which the checks by page
        // index depend on.
        p.ordem = Ordem::Codigo;
        const auto doc = imprime(p);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->paginas.size(), 3u);
        const Impressao::Pagina &a = doc->paginas[0];
        for (const char *t : {"45.500", "1.459", "66.38", "125000", "124000"}) EXPECT_EQ(conta(PrintTest::textos(a), u(t)), 1) << t;
        EXPECT_EQ(totalDe(a), (QStringList{u("1,234.500"), u("1,849.88"), u("500")}));
        EXPECT_EQ(totalDe(doc->paginas[1]), (QStringList{u("10.000"), u("15.00"), u("0")}));
        EXPECT_EQ(totalDe(doc->paginas[2]), (QStringList{u("20.000"), u("30.00"), u("-100")}));
        const TextoMm total = PrintTest::texto(a, u("TOTAL"));
        // With orientacao 0 the caption starts at its position; otherwise it ends 1 mm short of
        // it, so the right edge is moved by 1 before comparing.
        EXPECT_NEAR(d.orientacao == 0 ? total.esquerda : total.direita + 1, d.margem + x.total, 0.3);
        // Figures are aligned right and end 1 mm before the column edge: 210 puts the right edge
        // 209 mm from the margin.
        EXPECT_NEAR(PrintTest::texto(a, u("1,234.500")).direita, d.margem - 1 + x.quantidade, 0.3);
        EXPECT_NEAR(PrintTest::texto(a, u("1,849.88")).direita, d.margem - 1 + x.valor, 0.3);
        EXPECT_NEAR(PrintTest::texto(a, u("500")).direita, d.margem - 1 + x.leitura, 0.3);
        EXPECT_EQ(conta(PrintTest::textos(a), u("Reg. Km")), 1);
        EXPECT_EQ(todos(*doc, soma(u("Quantidade"), u("TabViaturasAbastecimentos"), u("A"), Tipo::Preco)).size(), 1);
        EXPECT_EQ(todos(*doc, soma(u("Valor"), u("TabViaturasAbastecimentos"), u("A"))).size(), 1);
        // Same date: in the order they were saved.
        EXPECT_LT(PrintTest::texto(a, u("124000")).fundo, PrintTest::texto(a, u("125500")).fundo);
        const QList<Palavra> w = pdf(*doc);
        ASSERT_EQ(de(w, u("1,849.88")).size(), 1);
        EXPECT_NEAR(de(w, u("1,849.88"))[0].direita, d.margem - 1 + x.valor, 0.5);
        ASSERT_EQ(de(w, u("-100")).size(), 1);
        // Words read from the PDF number their pages from 1, so vehicle C, at index 2 of paginas,
        // is on page 3.
        EXPECT_EQ(de(w, u("-100"))[0].pagina, 3);
    }
}

TEST_F(AbastecimentosCorrido, GoldenOutputOfEachArrangement)
{
    dourados(u("Histórico de Abastecimentos - Corrido"), u("abastecimentos-corrido"));
}

} // namespace

} // namespace FicheiroAbastecimentosCorridoTest
