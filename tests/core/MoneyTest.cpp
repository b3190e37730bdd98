/*
 * Pins down an amount type that counts ten-thousandths in a 64-bit integer and writes itself with
 * four decimals. Text, doubles and SQL values enter through functions that answer an empty
 * optional when the input is no number or does not fit. Arithmetic answers a Money::Conta instead,
 * which holds either an amount or the reason for its failure and has to be tested before it is
 * read. A value exactly halfway between two ten-thousandths goes to the even one, on the way in as
 * well as in products and in rounding to fewer decimals.
 */
#include "core/Money.h"
#include "support/UsersLocale.h"

#include <QList>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>


namespace FicheiroMoneyTest {

namespace {

// The expected text is the toString form, which writes four decimals even for whole amounts.
struct ParseCase { const char *text; const char *expected; };

TEST(Money, ParsesAndRoundsHalfToEven)
{
    // A tie goes to the even neighbour: 0.03125 is 312.5 ten-thousandths and gives 312, while
    // 0.09375 is 937.5 and gives 938. The exponent may be written with "d" as well as "e", and
    // leading zeros do not count towards the range.
    const ParseCase cases[] = {
        {"0", "0.0000"},          {"12.5", "12.5000"},        {"-3.25", "-3.2500"},
        {"0.03125", "0.0312"},    {"0.09375", "0.0938"},      {"0.00005", "0.0000"},
        {"0.00015", "0.0002"},    {"-0.00025", "-0.0002"},    {"1.23456", "1.2346"},
        {".5", "0.5000"},         {"5.", "5.0000"},           {"1E3", "1000.0000"},
        {"1.5d2", "150.0000"},    {"25e-5", "0.0002"},        {"+7", "7.0000"},
        {"922337203685477.5807", "922337203685477.5807"},
        {"-922337203685477.5808", "-922337203685477.5808"},
        {"000000000000000000000000001.5", "1.5000"},
    };
    for (const auto &c : cases) {
        auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->toString(), QString::fromLatin1(c.expected)) << c.text;
    }
}

TEST(Money, RefusesBadTextAndOutOfRange)
{
    // The range is checked after rounding: -922337203685477.58086 rounds to a last group of 5809,
    // one step below the minimum, and is refused. A trailing blank is refused too.
    for (const char *bad : {"", "abc", "-", ".", "1.2.3", "1e", "12 ", "922337203685477.5808",
                            "-922337203685477.58086", "1e20"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Money, FromDoubleUsesTheExactBinaryValue)
{
    // 0.03125 is exact in binary: a true half, goes to even.
    EXPECT_EQ(Money::fromDouble(0.03125)->toString(), "0.0312");
    // 2.00005 is stored a little below the half, so it rounds down.
    EXPECT_EQ(Money::fromDouble(2.00005)->toString(), "2.0000");
    EXPECT_EQ(Money::fromDouble(-1.5)->toString(), "-1.5000");
    // Too large for the type: the answer is an empty optional, not the nearest limit.
    EXPECT_FALSE(Money::fromDouble(1e300).has_value());
    // Every double gives the exact decimal's count, half to even: random values of every size,
    // quotients as the averages make them, and values a hair from a half either way.
    QRandomGenerator g(5);
    QList<double> valores;
    for (int i = 0; i < 20000; ++i) {
        // Powers from 0 to 15 keep the size below 5e14, inside the type's range. The generator's
        // fixed seed repeats the same values on each run.
        const double v = (g.generateDouble() - 0.5) * std::pow(10.0, g.bounded(16));
        valores << v << 1234.5 * (i % 97) / (1 + i % 61) << std::nextafter((i - 10000) * 1e-4 + 0.00005, 0.0)
                << std::nextafter((i - 10000) * 1e-4 + 0.00005, 1.0);
    }
    valores << 4.0e8 + 0.00005 << -4.0e8 - 0.00015 << 3.99999e8 + 0.12345;
    for (const double v : valores) {
        char buf[128];
        // Sixty decimals show on which side of a half the double lies, so parsing this text gives
        // the reference result. The longest one, with sign, fifteen whole digits and point, still
        // fits the buffer.
        std::snprintf(buf, sizeof buf, "%.60f", v);
        EXPECT_EQ(Money::fromDouble(v), Money::parse(QString::fromLatin1(buf))) << buf;
    }
}

// Figures near a half ten-thousandth take the exact decimal: under a locale that writes "," it is
// still read, so each has its value (an average, a VAT of 23% of 12.345).
TEST(Money, FromDoubleNearAHalfWhateverTheCLibrarysNumbers)
{
    const TestLocale::Numbers portugues;
    // Both checks stop the test unless the decimal comma is in force; under "C" numbers the table
    // would pass without trying anything.
    ASSERT_TRUE(portugues.ok());
    ASSERT_EQ(TestLocale::Numbers::decimal(), ',');
    // The double decides, not its short text: 0.00005 is stored slightly above the half and gives
    // 0.0001, though the text "0.00005" parses to 0.0000. 0.03125 is an exact tie and gives
    // 0.0312.
    const struct { double valor; const char *esperado; } casos[] = {
        {0.00005, "0.0001"},      {2.30115, "2.3011"},       {7.2792501, "7.2793"},
        {-7.2792501, "-7.2793"},  {0.23 * 12.345, "2.8394"}, {100 * 45.0002 / 400, "11.2500"},
        {0.03125, "0.0312"},      {123456789.00005, "123456789.0000"},
    };
    for (const auto &c : casos) {
        const std::optional<Money> m = Money::fromDouble(c.valor);
        ASSERT_TRUE(m.has_value()) << c.esperado;
        EXPECT_EQ(m->toString(), QString::fromLatin1(c.esperado));
    }
}

TEST(Money, ArithmeticTellsWhichEndItLeavesInsteadOfWrapping)
{
    using F = Money::Conta::Falha;
    // Raw values count ten-thousandths, so fromRaw(5000) is 0.5. Rounding the maximum to whole
    // units leaves the range as well: 922337203685477.5807 would become 922337203685478.
    const struct {
        const char *nome;
        Money::Conta conta;
        F falha;
    } casos[] = {
        {"max + 1", Money::soma(Money::max(), Money::fromRaw(1)), F::AcimaDoMaximo},
        {"min - 1", Money::diferenca(Money::min(), Money::fromRaw(1)), F::AbaixoDoMinimo},
        {"min + -1", Money::soma(Money::min(), Money::fromRaw(-1)), F::AbaixoDoMinimo},
        {"-min", Money::simetrico(Money::min()), F::AcimaDoMaximo},
        {"max x 2", Money::produto(Money::max(), Money::fromInt(2)), F::AcimaDoMaximo},
        {"max x -2", Money::produto(Money::max(), Money::fromInt(-2)), F::AbaixoDoMinimo},
        {"1 / 0", Money::quociente(Money::fromInt(1), Money()), F::DivisaoPorZero},
        {"max / 0.5", Money::quociente(Money::max(), Money::fromRaw(5000)), F::AcimaDoMaximo},
        {"max rounded", Money::max().rounded(0), F::AcimaDoMaximo},
        {"min rounded", Money::min().rounded(0), F::AbaixoDoMinimo},
        // a failed operand passes its failure on, whatever follows
        {"(max + 1) - max", Money::diferenca(Money::soma(Money::max(), Money::fromRaw(1)), Money::max()), F::AcimaDoMaximo},
        {"(1 / 0) x 0", Money::produto(Money::quociente(Money::fromInt(1), Money()), Money()), F::DivisaoPorZero},
    };
    // A failure has no amount: reading one stops the program rather than answer 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto &c : casos) {
        EXPECT_FALSE(c.conta) << c.nome;
        EXPECT_EQ(c.conta.falha(), c.falha) << c.nome;
        EXPECT_DEATH((void)*c.conta, "amount of a failed Money::Conta read") << c.nome;
        // value_or can be called on a failure, where dereferencing ends the program.
        EXPECT_EQ(c.conta.value_or(Money::fromInt(7)), Money::fromInt(7)) << c.nome;
    }
    // A running total keeps its first failure: back inside the range, it still does not hold.
    Money::Conta total = Money::max();
    total += Money::fromRaw(1);
    // In plain arithmetic this would leave one ten-thousandth, a valid amount, which would hide
    // that the total had overflowed on the way.
    total -= Money::max();
    EXPECT_EQ(total.falha(), F::AcimaDoMaximo);
    // Nor does it when good amounts are added or taken after the failure, nor another failure.
    const struct {
        const char *nome;
        Money::Conta falhada;
        // '+' adds the second operand; the loop takes any other character as a subtraction.
        char operacao;
        Money::Conta depois;
        F falha;
    } seguintes[] = {
        {"(max + 1) + 1", Money::soma(Money::max(), Money::fromRaw(1)), '+', Money::fromInt(1), F::AcimaDoMaximo},
        {"(max + 1) + -max", Money::soma(Money::max(), Money::fromRaw(1)), '+', Money::simetrico(Money::max()), F::AcimaDoMaximo},
        {"(min - 1) + max", Money::diferenca(Money::min(), Money::fromRaw(1)), '+', Money::max(), F::AbaixoDoMinimo},
        {"(1 / 0) + 5", Money::quociente(Money::fromInt(1), Money()), '+', Money::fromInt(5), F::DivisaoPorZero},
        {"(1 / 0) - 5", Money::quociente(Money::fromInt(1), Money()), '-', Money::fromInt(5), F::DivisaoPorZero},
        {"(min - 1) - min", Money::diferenca(Money::min(), Money::fromRaw(1)), '-', Money::min(), F::AbaixoDoMinimo},
        {"(max + 1) + (1 / 0)", Money::soma(Money::max(), Money::fromRaw(1)), '+', Money::quociente(Money::fromInt(1), Money()), F::AcimaDoMaximo},
    };
    for (const auto &c : seguintes) {
        // Starts as a valid zero, so the failure enters through += just as in a running sum.
        Money::Conta t;
        t += c.falhada;
        if (c.operacao == '+') t += c.depois;
        else t -= c.depois;
        EXPECT_FALSE(t) << c.nome;
        // The first failure wins: in the last case the division by zero arrives second and does
        // not replace the overflow.
        EXPECT_EQ(t.falha(), c.falha) << c.nome;
    }
    Money::Conta soma;
    soma += Money::fromInt(2);
    soma -= Money::fromInt(5);
    ASSERT_TRUE(soma);
    EXPECT_EQ((*soma).toString(), "-3.0000");

    // 2.5 x 0.0001 is 2.5 ten-thousandths, a tie that goes to the even 2.
    EXPECT_EQ((*Money::produto(Money::parse("2.5").value(), Money::parse("0.0001").value())).toString(), "0.0002");
    EXPECT_EQ((*Money::quociente(Money::parse("1").value(), Money::fromInt(3))).toString(), "0.3333");
    EXPECT_EQ((*Money::quociente(Money::parse("-2").value(), Money::fromInt(3))).toString(), "-0.6667");
    // 2.345 and 2.355 are both ties at two decimals: the even neighbours are 2.34 and 2.36, so one
    // goes down and the other up.
    EXPECT_EQ((*Money::parse("2.345").value().rounded(2)).toString(), "2.3400");
    EXPECT_EQ((*Money::parse("2.355").value().rounded(2)).toString(), "2.3600");
    // The maximum has an opposite, one step above the minimum; the minimum has none, as the table
    // above shows.
    EXPECT_EQ((*Money::simetrico(Money::max())).raw(), -INT64_MAX);
}

TEST(Money, ReadsSqlValuesWithoutDoubles)
{
    // Nineteen digits are more than a double can hold, so a reading that passed through one would
    // change the last decimals.
    EXPECT_EQ(Money::fromSql(QVariant(QStringLiteral("123456789012345.6789")))->toString(),
              "123456789012345.6789");
    // An integer counts whole units, not raw ten-thousandths.
    EXPECT_EQ(Money::fromSql(QVariant(qlonglong(42)))->toString(), "42.0000");
    // A null value gives no amount rather than zero, so the caller must decide what it means.
    EXPECT_FALSE(Money::fromSql(QVariant()).has_value());
    EXPECT_FALSE(Money::fromSql(QVariant(QStringLiteral("x"))).has_value());
}

} // namespace

} // namespace FicheiroMoneyTest

