// Currency conversion with the exchange values of a configuration database on the test server.
#include "db/Cambios.h"
#include "core/MainMod.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <gtest/gtest.h>


namespace FicheiroCambiosTest {

namespace {

// Converts amounts between currencies with rates read from a configuration database made for the
// test. The database member is built before SetUp runs, which then points the program at it, makes
// E the base currency, opens the year 2006 and inserts four rates. Z has zero rates and N has Null
// ones, for the failing cases. Tests call the conversion and then compare its result with the
// messages recorded on the way.
class Cambios : public TestState::Test {
protected:
    void SetUp() override
    {
        state.login();
        MainMod::ConfigDatabase = config.name();
        MainMod::Cambio = u("E");
        MainMod::CambioEuro = u("E");
        MainMod::AnoAberto = u("2006");
        DbConnection cn = config.open();
        TestDb::exec(cn, {u("INSERT INTO Cambios (Codigo, Valor, Valor1) VALUES ('E', 200.482, 1), ('D', 180.5, 200.482), "
                            "('Z', 0, 0), ('N', NULL, NULL)")});
    }
    TestDb::FreshDatabase config{u("cfg"), TestDb::configTemplate()};
};

TEST_F(Cambios, ReadsTheRatesOfTheConfigurationDatabase)
{
    DbConnection cn = config.open();
    const Result<QList<MainMod::TaxaCambio>> taxas = MainMod::LeTaxasCambio(cn);
    ASSERT_TRUE(taxas) << taxas.error().text.toStdString();
    ASSERT_EQ(taxas->size(), 4);
    // Positions 1 and 3 follow the order of insertion, E, D, Z, N; sorted by code, D would come
    // first.
    EXPECT_EQ((*taxas)[1].codigo, u("D"));
    EXPECT_EQ((*taxas)[1].valor, 180.5);
    EXPECT_EQ((*taxas)[1].valor1, 200.482);
    EXPECT_FALSE((*taxas)[3].valor.has_value()) << "a Null value stays Null";

    // 1000000 / 200.482 is 4987.9790 in double precision. As a single-precision number the rate is
    // about 200.481995, which gives the expected 4987.9791.
    const Result<Money> r = MainMod::ConverteCambio(*Money::parse(u("1000000")), u("d"));
    ASSERT_TRUE(r) << r.error().text.toStdString();
    EXPECT_EQ(r->toString(), u("4987.9791")) << "the code found as the table compares it, the rate in single precision";
    // For 2001 the rates come from Valor: 1000 x 180.5 / 200.482 = 900.3302. The Valor1 pair,
    // 200.482 and 1, could not give this.
    const Result<Money> antes = MainMod::ConverteCambio(*Money::parse(u("1000")), u("D"), u("-"), {}, {}, u("2001"));
    ASSERT_TRUE(antes);
    EXPECT_EQ(antes->toString(), u("900.3302"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Cambios, AZeroOrNullRateIsShownAndNoAmountBecomesZero)
{
    for (const char *moeda : {"Z", "N"}) {
        // The messages are counted per currency, so those of the previous round have to go first.
        messages.clear();
        const Result<Money> r = MainMod::ConverteCambio(*Money::parse(u("1000")), u(moeda));
        ASSERT_FALSE(r) << moeda;
        ASSERT_EQ(messages.entries.size(), 1) << moeda;
        EXPECT_EQ(messages.entries[0].text, QString::number(r.error().number) + u'\r' + r.error().text);
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        // The open year is 2006, so the message names the rate for the years after 2002.
        EXPECT_TRUE(r.error().text.contains(u("Valor Após 2002"))) << r.error().text.toStdString();
    }
}

TEST_F(Cambios, AnUnreachableConfigurationDatabaseIsToldAfterTheOpenersAlert)
{
    // A wrong password makes the opening fail, and the answer to the alert must be queued before
    // the call that raises it.
    MainMod::PWD = u("errada");
    messages.answerAlert(0); // the opener's offer to try again, declined
    const Result<Money> r = MainMod::ConverteCambio(*Money::parse(u("1000")), u("D"));
    ASSERT_FALSE(r);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].title, u("Ocorreu um erro ao tentar abrir uma conecção (Config)"));
    EXPECT_EQ(messages.entries[1].text, QString::number(MainMod::ErroNumero) + u'\r' + MainMod::ErroDescricao);
    EXPECT_EQ(r.error().number, MainMod::ErroNumero);

    // The base currency needs no rate: nothing is opened, nothing shown.
    messages.clear();
    // The password is still wrong here, so an attempt to open the database would fail and show a
    // message. The lower-case code must match the base currency E.
    const Result<Money> mesma = MainMod::ConverteCambio(*Money::parse(u("1000")), u("e"));
    ASSERT_TRUE(mesma);
    EXPECT_EQ(mesma->toString(), u("1000.0000"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace

} // namespace FicheiroCambiosTest

