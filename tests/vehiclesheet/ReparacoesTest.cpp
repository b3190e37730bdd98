// The repairs history: material, labour and their sum per row and in total, the description
// cut in the compact layout and wrapped when itemised.
#include "vehiclesheet/Totais.h"

namespace FicheiroReparacoesTest {

namespace {

using namespace FichasTotais;

// Writes repair rows straight into the table through the inherited company connection, and the
// tests then read the printed sheet back as positioned texts in millimetres.
class Reparacoes : public Totais {
protected:
    // The two amounts go into the SQL unquoted, so a caller can pass "NULL" as well as a number.
    // The description sits between quotes and must hold no apostrophe. Hour, supplier, work number
    // and 125000 km are the same in each row, so rows differ by vehicle, date, amounts and
    // description.
    void reparacao(const QString &viatura, const QString &data, const QString &material, const QString &servicos,
                   const QString &descricao = u("Troca de óleo"))
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Descricao, Fornecedor, NumObra, DespesasMaterial, "
                        "DespesasServicos, NumKilometros) VALUES ('%1', '%2', '09:00', '%3', 'F1', 'OB-7', %4, %5, 125000)")
                          .arg(viatura, data, descricao, material, servicos)});
    }
};

TEST_F(Reparacoes, RowTotalsAndTheirSumsInEachArrangement)
{
    viatura(u("A"));
    viatura(u("B"));
    // F1 is the supplier code that reparacao writes in its rows, so the join has a description to
    // find.
    empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Oficina Central')")});
    reparacao(u("A"), u("2024-01-10"), u("10"), u("2.5"));
    reparacao(u("A"), u("2024-01-11"), u("10"), u("2.5"));
    // B's figures are chosen to tell the columns apart: 100 + 50.5 = 150.50 and 7 + nothing = 7.00
    // per row, then 107.00 material, 50.50 labour and 157.50 overall.
    reparacao(u("B"), u("2024-01-10"), u("100"), u("50.5"));
    reparacao(u("B"), u("2024-01-11"), u("7"), u("NULL")); // an empty amount counts 0
    struct Posicoes {
        double total, material, servicos, soma;
    };
    // Column positions in mm from the left margin, in the order of Disposicoes. The third
    // arrangement has the same columns shifted 133 mm to the left (170 to 37, 250 to 117).
    const Posicoes posicoes[] = {{170, 210, 230, 250}, {170, 210, 230, 250}, {37, 77, 97, 117}};
    for (size_t k = 0; k < 3; ++k) {
        const Disposicao &d = Disposicoes[k];
        const Posicoes &x = posicoes[k];
        SCOPED_TRACE(d.nome);
        Pedido p = pedido(u("Histórico de Reparações / Manutenções"), d);
        // Ordering by code puts A on the first page and B on the second, which the page indexes
        // below rely on.
        p.ordem = Ordem::Codigo;
        const auto doc = imprime(p);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->paginas.size(), 2u);
        const QList<TextoMm> a = PrintTest::textos(doc->paginas[0]), b = PrintTest::textos(doc->paginas[1]);
        // Both rows of A come to 10 + 2.5. Their column totals are 20.00, 5.00 and 25.00, values
        // no single row has, so a count of 1 can come from the total line alone.
        EXPECT_EQ(conta(a, u("12.50")), 2);
        for (const char *t : {"20.00", "5.00", "25.00"}) EXPECT_EQ(conta(a, u(t)), 1) << t;
        EXPECT_EQ(conta(b, u("150.50")), 1);
        EXPECT_EQ(conta(b, u("50.50")), 2); // the row and the labour total
        EXPECT_EQ(conta(b, u("107.00")), 1);
        EXPECT_EQ(conta(b, u("157.50")), 1);
        EXPECT_EQ(conta(b, u("7.00")), 2); // the material and the row's total
        EXPECT_EQ(conta(a, u("125000")), 2);
        EXPECT_EQ(conta(a, u("Reg. Km")), 1);
        const TextoMm total = PrintTest::texto(doc->paginas[0], u("TOTAL"));
        EXPECT_NEAR(total.esquerda, d.margem + x.total, 0.3);
        // Right-aligned text ends 1 mm short of its column, hence the - 1: a column at 210 has its
        // text end at margin + 209.
        EXPECT_NEAR(PrintTest::texto(doc->paginas[0], u("20.00")).direita, d.margem - 1 + x.material, 0.3);
        EXPECT_NEAR(PrintTest::texto(doc->paginas[0], u("5.00")).direita, d.margem - 1 + x.servicos, 0.3);
        EXPECT_NEAR(PrintTest::texto(doc->paginas[0], u("25.00")).direita, d.margem - 1 + x.soma, 0.3);
        // The printed total must match the sum taken from the table itself. COALESCE matters for
        // B's second row, because 7 + NULL is NULL in SQL and its 7 would be lost from the sum.
        EXPECT_EQ(todos(*doc, soma(u("COALESCE(DespesasMaterial, 0) + COALESCE(DespesasServicos, 0)"), u("TabViaturasReparacoes"),
                                   u("B"))).size(),
                  1);
        // The same right edge is measured again on the words of the PDF, with a wider tolerance of
        // 0.5 mm.
        const QList<Palavra> w = pdf(*doc);
        ASSERT_EQ(de(w, u("25.00")).size(), 1);
        EXPECT_NEAR(de(w, u("25.00"))[0].direita, d.margem - 1 + x.soma, 0.5);
    }
}

TEST_F(Reparacoes, ALongDescriptionIsCutCompactAndFlowsOntoTheNextPageItemised)
{
    viatura(u("A"));
    QString longa;
    // Numbered words, peça0 to peça399, let the checks below tell where the paragraph begins and
    // ends.
    for (int i = 0; i < 400; ++i) longa += u("peça%1 ").arg(i);
    for (const Disposicao &d : Disposicoes) {
        SCOPED_TRACE(d.nome);
        // Rows enough for the long description to begin low on the first page.
        empresa.exec({u("DELETE FROM TabViaturasReparacoes")});
        const int antes = d.orientacao == 0 ? 25 : 36;
        for (int i = 0; i < antes; ++i) reparacao(u("A"), u("2024-02-01"), u("1"), u("1"));
        // The long row is dated after the fillers and before the last one, so in date order it
        // starts low on the page and still has a row to follow it.
        reparacao(u("A"), u("2024-03-01"), u("1"), u("1"), longa.trimmed());
        reparacao(u("A"), u("2024-04-01"), u("1"), u("1"), u("Última"));
        const auto doc = imprime(pedido(u("Histórico de Reparações / Manutenções"), d));
        ASSERT_TRUE(doc);
        ASSERT_GE(doc->paginas.size(), 2u);
        // Every row is worth 1 + 1 and there are antes + 2 of them, so the total is 2 * 27 = 54 in
        // portrait and 2 * 38 = 76 in landscape. It is formatted by the sheet's own cell function
        // to give the same text.
        EXPECT_EQ(todos(*doc, Folha::celula({.tipo = Tipo::Montante}, QVariant::fromValue(Money::fromInt(2 * (antes + 2)))).texto).size(), 1);
        if (!d.discriminadas) {
            const TextoMm c = PrintTest::texto(doc->paginas[0], u("peça0 "));
            EXPECT_TRUE(c.texto.endsWith(u("...")));
            // The cut text, dots included, stays within 70 mm.
            EXPECT_LE(c.direita - c.esquerda, 70 + 0.05);
            // The repeated header carries no "Continuação".
            EXPECT_EQ(conta(PrintTest::textos(doc->paginas[1]), u("Continuação")), 0);
            EXPECT_EQ(conta(PrintTest::textos(doc->paginas[1]), u("HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES")), 1);
            continue;
        }
        // Page indexes of the paragraph's first and last word; -1 means not found.
        int primeira = -1, ultima = -1;
        for (size_t p = 0; p < doc->paginas.size(); ++p)
            for (const TextoMm &t : PrintTest::textos(doc->paginas[p])) {
                // No other number in the series starts with 0, so this prefix fits just the
                // paragraph's first line. The last word can stand anywhere in its line, hence
                // contains on the next check.
                if (t.texto.startsWith(u("peça0"))) primeira = int(p);
                if (t.texto.contains(u("peça399"))) ultima = int(p);
            }
        ASSERT_GE(primeira, 0);
        EXPECT_GT(ultima, primeira);
        EXPECT_EQ(conta(PrintTest::textos(doc->paginas[size_t(ultima)]), u("HISTÓRICO DE REPARAÇÕES / MANUTENÇÕES (Continuação)")), 1);
    }
}

TEST_F(Reparacoes, GoldenOutputOfEachArrangement)
{
    dourados(u("Histórico de Reparações / Manutenções"), u("reparacoes"));
}

} // namespace

} // namespace FicheiroReparacoesTest
