// The fuel fill's rules without a database: the calculator, the 30-day control and the
// counter-reading checks, as tables of cases; the readings' texts of the movement lists.
#include "movements/data/RegrasAbastecimento.h"
#include "movements/data/TextoMontante.h"

#include "support/Text.h"
#include "support/Montantes.h"

#include <gtest/gtest.h>
#include <limits>


namespace FicheiroRulesTest {

namespace {

using namespace RegrasAbastecimento;

TEST(Regras, Calculadora)
{
    const struct {
        const char *preco, *quantidade, *valor, *ePreco, *eQuantidade, *eValor;
    } casos[] = {
        {"1.5", "40", "0", "1.5", "40", "60"},       // price and quantity give the value
        {"1.5", "40", "99", "1.5", "40", "60"},      // ... over any value typed
        {"1.5", "0", "60", "1.5", "40", "60"},       // price and value give the quantity
        {"1.5", "-2", "60", "1.5", "40", "60"},      // a negative quantity counts as none
        {"0", "40", "60", "1.5", "40", "60"},        // no price: value over quantity
        {"0", "0", "60", "0", "0", "60"},            // nothing to divide by
        {"0", "0", "0", "0", "0", "0"},
        {"1.5", "0", "0", "1.5", "0", "0"},          // price alone
        {"-1", "40", "60", "-1", "40", "60"},        // a negative price changes nothing
        {"1.234", "3", "0", "1.234", "3", "3.702"},
        {"0", "3", "10", "3.3333", "3", "10"},       // four decimals, half to even
    };
    for (const auto &c : casos) {
        const Calculo r = calcula({m(c.preco), m(c.quantidade), m(c.valor)}).value();
        EXPECT_EQ(r.preco, m(c.ePreco)) << c.preco << " " << c.quantidade << " " << c.valor;
        EXPECT_EQ(r.quantidade, m(c.eQuantidade)) << c.preco << " " << c.quantidade << " " << c.valor;
        EXPECT_EQ(r.valor, m(c.eValor)) << c.preco << " " << c.quantidade << " " << c.valor;
    }
}

// A reading as the movement lists show it, alone and appended to a row's text: no trailing zeros,
// the regional separator ("," when none is set), the sign kept before a whole part of 0, and the
// extremes of the amount type.
TEST(Regras, TextoDasLeituras)
{
    const QString separador = MainMod::SeparadorDecimal;
    const struct {
        Money valor;
        const char *sep, *texto;
    } casos[] = {
        {m("0"), "", "0"},
        {m("150500"), "", "150500"},
        {m("100"), "", "100"},
        {m("1234.5"), "", "1234,5"},
        {m("0.0001"), "", "0,0001"},
        {m("10.2500"), "", "10,25"},
        {m("-0.5"), "", "-0,5"},
        {m("-100"), "", "-100"},
        {m("1234.5"), ".", "1234.5"},
        {m("1.05"), "dec", "1dec05"},
        {Money::fromRaw(std::numeric_limits<std::int64_t>::max()), "", "922337203685477,5807"},
        {Money::fromRaw(std::numeric_limits<std::int64_t>::min()), "", "-922337203685477,5808"},
    };
    for (const auto &c : casos) {
        MainMod::SeparadorDecimal = QString::fromLatin1(c.sep);
        EXPECT_EQ(TextoMontante::simples(c.valor), QString::fromLatin1(c.texto)) << c.texto;
        QString linha = u("A|");
        TextoMontante::escreveSimples(linha, c.valor);
        EXPECT_EQ(linha, u("A|") + QString::fromLatin1(c.texto)) << c.texto;
    }
    MainMod::SeparadorDecimal = separador;
}

TEST(Regras, TrintaDias)
{
    using O = std::optional<QString>;
    const struct {
        O abastecimento, entrega;
        const char *data;
        O referencia;
        bool excede;
    } casos[] = {
        {O(u("2024-01-01")), {}, "2024-01-31", O(u("2024-01-01")), false}, // exactly 30 days
        {O(u("2024-01-01")), {}, "2024-02-01", O(u("2024-01-01")), true},  // 31
        {{}, {}, "2024-02-01", {}, false},                                  // the first fill
        {O(u("2024-01-01")), O(u("2024-02-20")), "2024-03-01", O(u("2024-02-20")), false}, // back 10 days ago, fill 60
        {O(u("2024-02-20")), O(u("2024-01-01")), "2024-03-01", O(u("2024-02-20")), false}, // the fill is later
        {{}, O(u("2024-01-01")), "2024-03-01", O(u("2024-01-01")), true},   // a return and no fill
        {O(u("")), O(u("")), "2024-03-01", {}, false},                      // empty dates are none
        {O(u("2024-01-01")), O(u("")), "2024-03-01", O(u("2024-01-01")), true},
    };
    for (const auto &c : casos) {
        const O r = referencia30Dias(c.abastecimento, c.entrega);
        EXPECT_EQ(r, c.referencia) << c.data;
        EXPECT_EQ(r && excede30Dias(u(c.data), *r), c.excede) << c.data;
    }
    EXPECT_EQ(mensagem30Dias(u("2024-01-01")),
              u("Não pode efectuar este registo porque o último lançamento foi em 01-01-2024.\n[Controlo de 30 Dias]"));
}

TEST(Regras, Leituras)
{
    using O = std::optional<Money>;
    const struct {
        const char *leitura, *anterior;
        O maior;
        bool isento;
        Leitura esperado;
        const char *ultima;
    } casos[] = {
        {"1000", "0", O(m("900")), false, Leitura::Passa, "900"},
        {"900", "0", O(m("900")), false, Leitura::Igual, "900"},
        {"899", "0", O(m("900")), false, Leitura::Inferior, "900"},
        {"0", "0", {}, false, Leitura::Igual, "0"},                        // a first fill of 0 needs the key
        {"5", "0", {}, false, Leitura::Passa, "0"},
        {"10", "0", O(m("900")), true, Leitura::Passa, "0"},               // exempt
        {"500", "150000", {}, false, Leitura::Passa, "0"},                 // first fill on the new counter
        {"500", "150000", O(m("150500")), false, Leitura::Inferior, "500"}, // equal: no key here
        {"501", "150000", O(m("150500")), false, Leitura::Passa, "500"},
        {"400", "150000", O(m("150500")), true, Leitura::Passa, "0"},
    };
    for (const auto &c : casos) {
        const Verificacao v = verificaLeitura(m(c.leitura), m(c.anterior), c.maior, c.isento).value();
        EXPECT_EQ(v.resultado, c.esperado) << c.leitura << " " << c.anterior;
        if (v.resultado != Leitura::Passa) {
            EXPECT_EQ(v.ultima, m(c.ultima)) << c.leitura;
        }
    }
}

TEST(Regras, MensagensDeLeitura)
{
    const Verificacao igual{Leitura::Igual, m("150000")};
    const QString n = mensagemLeitura(igual, false);
    EXPECT_TRUE(n.startsWith(u("Não efectuar o registo com a contagem igual à última recolha!\nÚltima Recolha -> 150"))) << n.toStdString();
    EXPECT_TRUE(mensagemLeitura(igual, true).startsWith(u("Atenção que efectuou um registo com a contagem igual à última recolha!\n")));
    EXPECT_TRUE(mensagemLeitura({Leitura::Inferior, m("7")}, false) ==
                u("Não efectuar o registo com a contagem inferior à última!\nÚltima Contagem -> 7"));
    EXPECT_TRUE(mensagemLeitura({Leitura::Passa, m("7")}, false).isEmpty());
    EXPECT_EQ(chaveLiga(u("F1"), u("2024-01-01")), u("F12024-01-01"));
}

} // namespace

} // namespace FicheiroRulesTest

