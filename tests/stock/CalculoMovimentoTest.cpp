// The stock movement's arithmetic: the totals its editor shows and saves, and the unit price it
// shows again for a stored movement, so that reopening and saving changes nothing.
#include "stock/CalculoMovimento.h"
#include "support/Montantes.h"

#include <QString>
#include <gtest/gtest.h>


namespace FicheiroCalculoMovimentoTest {

namespace {

TEST(CalculoMovimento, TotalsRoundAsTheFieldsHoldThem)
{
    struct Caso {
        const char *q, *p, *r;
        int casasPrecos, casas;
        const char *liquido, *iva, *ivaCampo, *total, *precoFinal; // precoFinal null: none
    };
    const Caso casos[] = {
        {"3", "1.99", "23", 2, 2, "5.97", "1.3731", "1.37", "7.34", "2.4477"},
        {"0.5", "0.25", "0", 2, 2, "0.13", "0", "0", "0.13", "0.25"}, // 0.125 halves up
        {"0.5", "0.25", "0", 3, 2, "0.13", "0", "0", "0.13", "0.25"},
        {"0.5", "0.25", "0", 3, 3, "0.125", "0", "0", "0.125", "0.25"},
        // Typed values are held with the price decimals first.
        {"1.005", "2", "10", 2, 2, "2.02", "0.202", "0.2", "2.22", "2.2"},
        {"2", "1.2345", "23", 3, 2, "2.47", "0.5681", "0.57", "3.04", "1.519"}, // p held as 1.235; 0.28405 to even
        // A negative rate is 0; the total uses the four-decimal VAT, not the field's.
        {"1", "10", "-5", 2, 2, "10", "0", "0", "10", "10"},
        {"1", "0.05", "13", 2, 2, "0.05", "0.0065", "0.01", "0.06", "0.0565"},
        {"0", "3", "23", 2, 2, "0", "0", "0", "0", nullptr},
    };
    for (const Caso &c : casos) {
        const CalculoMovimento::Totais t = CalculoMovimento::calcula({m(c.q), m(c.p), m(c.r), c.casasPrecos, c.casas});
        const std::string nome = std::string(c.q) + " x " + c.p + " @ " + c.r;
        EXPECT_EQ(t.liquido, m(c.liquido)) << nome;
        EXPECT_EQ(t.iva, m(c.iva)) << nome;
        EXPECT_EQ(t.ivaCampo, m(c.ivaCampo)) << nome;
        EXPECT_EQ(t.total, m(c.total)) << nome;
        if (c.precoFinal) EXPECT_EQ(t.precoFinal, std::optional<Money>(m(c.precoFinal))) << nome;
        else EXPECT_EQ(t.precoFinal, std::nullopt) << nome;
    }
}

TEST(CalculoMovimento, AnOverflowLeavesTheTotalAtZero)
{
    const CalculoMovimento::Totais t = CalculoMovimento::calcula({m("900000000000000"), m("900000"), m("23"), 2, 2});
    EXPECT_EQ(t.liquido, Money());
    EXPECT_EQ(t.total, Money());
}

// What the journal's writer stores as Preco: the unit price plus VAT / quantity, four decimals.
Money guardado(const CalculoMovimento::Totais &t)
{
    return t.quantidade == Money() ? t.preco : *Money::soma(t.preco, Money::quociente(t.ivaCampo, t.quantidade));
}

TEST(CalculoMovimento, AReopenedMovementShowsItsUnitPriceAgain)
{
    struct Caso {
        const char *q, *p, *r;
        int casasPrecos;
    };
    const Caso casos[] = {
        {"3", "1.99", "23", 2}, {"3", "1.99", "23", 3}, {"3", "1.99", "23", 4}, {"3", "1.995", "23", 3},
        {"7", "0.1234", "6", 4}, {"0.333", "12.3456", "23", 4}, {"2", "5", "0", 2}, {"0", "4.5", "23", 2},
    };
    for (const Caso &c : casos) {
        const CalculoMovimento::Totais t = CalculoMovimento::calcula({m(c.q), m(c.p), m(c.r), c.casasPrecos, 2});
        const Money preco = guardado(t);
        const Money mostrado = CalculoMovimento::precoSemIva(preco, t.quantidade, t.ivaCampo, c.casasPrecos);
        EXPECT_EQ(mostrado, t.preco) << c.q << " x " << c.p << " @ " << c.r << " with " << c.casasPrecos;
        // Saved again unchanged, the stored price stays.
        const CalculoMovimento::Totais de_novo = CalculoMovimento::calcula({t.quantidade, mostrado, t.taxa, c.casasPrecos, 2});
        EXPECT_EQ(guardado(de_novo), preco) << c.q << " x " << c.p;
    }
    // The stored 2.4467 of 3 x 1.99 at 23 % shows 1.99, where dividing by 1.23 would give 1.9892.
    EXPECT_EQ(CalculoMovimento::precoSemIva(m("2.4467"), m("3"), m("1.37"), 4), m("1.99"));
}

} // namespace

} // namespace FicheiroCalculoMovimentoTest

