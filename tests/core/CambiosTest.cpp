// Currency conversion once the exchange values are in hand.
#include "core/Cambios.h"
#include "core/MainMod.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include <gtest/gtest.h>


namespace FicheiroCambiosTest {

namespace {

using MainMod::TaxaCambio;

class ConverteCambio : public TestState::Test {
protected:
    void SetUp() override
    {
        MainMod::Cambio = u("E");
        MainMod::CambioEuro = u("E");
        MainMod::AnoAberto = u("2005");
    }
    // E is the euro; D another currency; Z a currency whose values are 0 in both columns; N one
    // without values.
    QList<TaxaCambio> taxas{
        {u("E"), 200.482, 1.0},
        {u("D"), 180.5, 200.482},
        {u("Z"), 0.0, 0.0},
        {u("N"), std::nullopt, std::nullopt},
    };
    Result<Money> converte(const char *valor, const char *moeda, const char *direccao, const char *euro = "",
                           const char *base = "", const char *ano = "") const
    {
        return MainMod::ConverteCambio(*Money::parse(u(valor)), u(moeda), u(direccao), u(euro), u(base), u(ano), taxas);
    }
};

struct Caso {
    const char *valor, *moeda, *direccao, *euro, *base, *ano, *esperado;
};

TEST_F(ConverteCambio, ConvertsByTheColumnOfTheYearInSinglePrecision)
{
    const Caso casos[] = {
        // After 2001, Valor1 of the currency alone, taken in single precision.
        {"1000", "D", "-", "", "", "2005", "4.9880"},
        {"1000000", "D", "-", "", "", "2005", "4987.9791"}, // not 4987.9790, the exact rate's
        {"1000", "D", "-", "", "", "2002", "4.9880"},
        // Up to 2001, through the euro's Valor: 1000 / 200.482 in single precision, times 180.5.
        {"1000", "D", "-", "", "", "2001", "900.3302"},
        {"1000", "D", "+", "", "", "2001", "1110.7036"},
        {"1000", "D", "+", "", "", "2005", "200481.9946"},
        // An empty year is the open year; an empty open year sorts before 2001.
        {"1000", "D", "-", "", "", "", "4.9880"},
        // The euro itself up to 2001: its own Valor.
        {"1000", "E", "-", "", "X", "1999", "4.9880"},
        // A currency without a row converts at 1.
        {"12.3456", "Q", "-", "", "", "2005", "12.3456"},
        {"12.3456", "Q", "+", "", "", "2005", "12.3456"},
        {"12.3456", "Q", "+", "", "", "1990", "2475.0705"}, // across: 12.3456 / 1, times the euro's 200.482
        // "e" finds the row of E, as the table compares codes. Dividing, e is the euro (case
        // ignored) and its rate alone serves; multiplying, e is not "E" and the cross rate serves.
        {"1000", "e", "-", "E", "X", "2001", "4.9880"},
        {"1000", "e", "+", "E", "X", "2001", "1000.0000"},
        {"-1000", "D", "-", "", "", "2005", "-4.9880"},
    };
    for (const Caso &c : casos) {
        const Result<Money> r = converte(c.valor, c.moeda, c.direccao, c.euro, c.base, c.ano);
        ASSERT_TRUE(r) << c.valor << ' ' << c.moeda << c.direccao << c.ano << ": " << r.error().text.toStdString();
        EXPECT_EQ(r->toString(), u(c.esperado)) << c.valor << ' ' << c.moeda << c.direccao << ' ' << c.ano;
    }
}

TEST_F(ConverteCambio, TheBaseCurrencyComesBackUnchangedWithoutARate)
{
    const QList<TaxaCambio> nenhuma;
    MainMod::AnoAberto.clear();
    for (const auto &[moeda, base] : {std::pair{"", ""}, {"e", "E"}, {" E ", ""}, {"Z", "z"}}) {
        const Result<Money> r = MainMod::ConverteCambio(*Money::parse(u("1234.5678")), u(moeda), u("*"), {}, u(base), {}, nenhuma);
        ASSERT_TRUE(r) << moeda << '/' << base;
        EXPECT_EQ(r->toString(), u("1234.5678")) << moeda << '/' << base;
        EXPECT_TRUE(MainMod::CambioSemConversao(u(moeda), u(base)));
    }
    EXPECT_FALSE(MainMod::CambioSemConversao(u("D"), u("")));
}

TEST_F(ConverteCambio, AZeroOrNullRateIsAnErrorNotAZero)
{
    struct Falha {
        const char *moeda, *direccao, *euro, *ano;
        qint32 numero;
        const char *texto;
    };
    const Falha falhas[] = {
        {"Z", "-", "", "2005", MainMod::ErroCambioZero, "A moeda Z tem câmbio 0 em \"Valor Após 2002\"!"},
        {"Z", "+", "", "2005", MainMod::ErroCambioZero, "A moeda Z tem câmbio 0 em \"Valor Após 2002\"!"},
        {"Z", "-", "", "2001", MainMod::ErroCambioZero, "A moeda Z tem câmbio 0 em \"Valor Até 2001\"!"},
        {"N", "-", "", "2005", MainMod::ErroCambioNulo, "A moeda N não tem câmbio definido em \"Valor Após 2002\"!"},
        {"N", "+", "", "1998", MainMod::ErroCambioNulo, "A moeda N não tem câmbio definido em \"Valor Até 2001\"!"},
        // The euro's own rate, needed across, is 0.
        {"D", "-", "Z", "2001", MainMod::ErroCambioZero, "A moeda Z tem câmbio 0 em \"Valor Até 2001\"!"},
        {"D", "+", "N", "2001", MainMod::ErroCambioNulo, "A moeda N não tem câmbio definido em \"Valor Até 2001\"!"},
    };
    for (const Falha &f : falhas) {
        const Result<Money> r = converte("1000", f.moeda, f.direccao, f.euro, "", f.ano);
        ASSERT_FALSE(r) << f.moeda << f.direccao << f.ano << " gave " << r->toString().toStdString();
        EXPECT_EQ(r.error().number, f.numero) << f.moeda << f.direccao << f.ano;
        EXPECT_EQ(r.error().text, u(f.texto));
    }
}

TEST_F(ConverteCambio, AnotherDirectionOrAResultOutOfRangeIsAnError)
{
    const Result<Money> direccao = converte("1000", "D", "*");
    ASSERT_FALSE(direccao);
    EXPECT_EQ(direccao.error().number, 5);
    const Result<Money> fora = MainMod::ConverteCambio(Money::max(), u("D"), u("+"), {}, {}, u("2005"), taxas);
    ASSERT_FALSE(fora);
    EXPECT_EQ(fora.error().number, 6);
}

} // namespace

} // namespace FicheiroCambiosTest

