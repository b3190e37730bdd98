// The insurance history: cost and surcharge totals, the policy value never summed, the insurer's
// name stopping at the policy number.
#include "vehiclesheet/Totais.h"

namespace FicheiroSegurosTest {

namespace {

using namespace FichasTotais;

// Prints one vehicle's insurance history in three page arrangements and checks where each text
// lands. Policies go into the test database first, then the inherited print run hands back a
// document whose texts are found by exact content and measured in millimetres. Lookups demand an
// exact number of hits, so the inserted amounts are picked to keep each total different from the
// row values.
class Seguros : public Totais {
protected:
    // The policy number is built from the issue date, so two policies issued on one day share it.
    // Cost and surcharge enter the SQL unquoted and must be valid numeric literals.
    void seguro(const QString &emissao, const QString &validade, const QString &custo, const QString &agravamento,
                const QString &seguradora = u("S1"))
    {
        empresa.exec({u("INSERT INTO TabViaturasSeguros (Viatura, Seguradora, NumApolice, DataSeguro, DataValidade, Duracao, CustoSeguro, "
                        "AgravamentoSeguro, ValorApolice, FormaPagamento, TipoSeguro) VALUES "
                        "('A', '%1', 'AP-%2', '%2', '%3', '1 Ano', %4, %5, 5000, 'Anual', 'Todos os riscos')")
                          .arg(seguradora, emissao, validade, custo, agravamento)});
    }
};

TEST_F(Seguros, CostAndSurchargeTotalsWithTotalLeftAndTheNameCutBeforeThePolicyNumber)
{
    viatura(u("A"));
    empresa.exec({u("INSERT INTO TabSeguros (Codigo, Descricao) VALUES ('S1', 'Companhia de Seguros com nome comprido demais, S.A.'), "
                    "('S2', 'Lusa')")});
    seguro(u("2024-02-01"), u("2025-03-01"), u("1234.5"), u("10"));
    seguro(u("2024-02-01"), u("2025-01-31"), u("100"), u("2.5"), u("S2"));
    // Leaving this row out shows that the period filters on the issue date, not on the validity:
    // the totals stay 1234.5 + 100 = 1334.5 and 10 + 2.5 = 12.5.
    seguro(u("2023-12-31"), u("2024-12-31"), u("7"), u("1")); // before the period, still valid in it
    struct Posicoes {
        double total, custo, agravamento, apolice, nome; // mm from the margin
    };
    // Same order as Disposicoes, since one index reads both. In portrait the cost must end at 5 -
    // 1 + 90 = 94 mm.
    const Posicoes posicoes[] = {{120, 160, 180, 40, 29}, {120, 160, 180, 40, 29}, {50, 90, 110, 70, 59}};
    for (size_t k = 0; k < 3; ++k) {
        const Disposicao &d = Disposicoes[k];
        const Posicoes &x = posicoes[k];
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Seguros"), d);
        p.dataInicial = u("2024-01-01");
        auto doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_NEAR(um(*doc, u("TOTAL")).esquerda, d.margem + x.total, 0.3);
        EXPECT_NEAR(um(*doc, u("1,334.50")).direita, d.margem - 1 + x.custo, 0.3);
        EXPECT_NEAR(um(*doc, u("12.50")).direita, d.margem - 1 + x.agravamento, 0.3);
        EXPECT_EQ(todos(*doc, u("5,000.00")).size(), 2); // per row, never totalled
        EXPECT_EQ(todos(*doc, u("10,000.00")).size(), 0);
        EXPECT_EQ(todos(*doc, u("31-12-2023")).size(), 0);
        const TextoMm nome = PrintTest::texto(doc->paginas[0], u("Companhia"));
        EXPECT_TRUE(nome.texto.endsWith(u("...")));
        EXPECT_LE(nome.direita, d.margem + 11 + x.nome + 0.05);
        // Both printed policies carry this number, hence the first hit instead of um, which fails
        // on two.
        EXPECT_LE(nome.direita, todos(*doc, u("AP-2024-02-01")).value(0).esquerda + 0.01); // nothing overprinted
        // Same issue date: by validity.
        EXPECT_LT(um(*doc, u("Lusa")).fundo, nome.fundo);
        // Lusa was inserted second but expires first, so it must stand one row higher: 8 mm for a
        // two-line portrait row, 4 mm otherwise.
        EXPECT_NEAR(nome.fundo - um(*doc, u("Lusa")).fundo, d.orientacao == 0 ? 8 : 4, 0.05);
        if (d.orientacao == 0) {
            EXPECT_NEAR(um(*doc, u("31-01-2025")).fundo - um(*doc, u("Lusa")).fundo, 4, 0.05);
        }
        const QList<Palavra> w = pdf(*doc);
        ASSERT_EQ(de(w, u("1,334.50")).size(), 1);
        EXPECT_NEAR(de(w, u("1,334.50"))[0].direita, d.margem - 1 + x.custo, 0.5);
        // Without a period every policy, and the totals are the server's sums.
        p.dataInicial.clear();
        doc = imprime(p);
        ASSERT_TRUE(doc);
        EXPECT_EQ(todos(*doc, soma(u("CustoSeguro"), u("TabViaturasSeguros"), u("A"))).size(), 1);
        EXPECT_EQ(todos(*doc, soma(u("AgravamentoSeguro"), u("TabViaturasSeguros"), u("A"))).size(), 1);
        // 1334.5 + 7, a fixed figure beside the server's own sum.
        EXPECT_EQ(todos(*doc, u("1,341.50")).size(), 1);
    }
}

TEST_F(Seguros, TotalsAcrossAPageBreakAndNoPageWithABarAlone)
{
    viatura(u("A"));
    for (int i = 0; i < 90; ++i) seguro(u("2024-03-%1").arg(i % 28 + 1, 2, 10, QChar(u'0')), u("2025-01-01"), u("1"), u("0.5"));
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        const auto doc = imprime(pedido(u("Histórico de Seguros"), d));
        ASSERT_TRUE(doc);
        // With a single page the loop below would check nothing.
        ASSERT_GE(doc->paginas.size(), 2u);
        // 90 x 1 and 90 x 0.5. One hit in the whole document also rules out a subtotal repeated
        // per page.
        EXPECT_EQ(todos(*doc, u("90.00")).size(), 1);
        EXPECT_EQ(todos(*doc, u("45.00")).size(), 1);
        // Every page after the first continues the section with at least a row under its bar.
        for (size_t p = 1; p < doc->paginas.size(); ++p) EXPECT_GE(conta(PrintTest::textos(doc->paginas[p]), u("1.00")), 1) << p;
    }
}

TEST_F(Seguros, GoldenOutputOfEachArrangement)
{
    // The helper fills the database itself, so no vehicle is inserted here.
    dourados(u("Histórico de Seguros"), u("seguros"));
}

} // namespace

} // namespace FicheiroSegurosTest
