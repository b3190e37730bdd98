#include "core/MainMod.h"
#include "core/Money.h"
#include "core/Regional.h"
#include "core/Textos.h"
#include "support/GlobalState.h"
#include "support/Montantes.h"

#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace FicheiroNumerosRegionaisTest {

namespace {

struct Call {
    const char *what;
    std::function<void()> run;
};

// Under the refusal that every suite not labelled numeros runs with, each way of writing or reading
// a number with the program's regional settings fails the test naming its function, and the same
// functions given separators of their own do not.
TEST(RegionalNumbersRefusal, RefusesTheSettingsSeparatorsAndAcceptsGivenOnes)
{
    TestState::GlobalState state;
    TestState::separadores(QStringLiteral(","), QStringLiteral("."));
    const Money v = m("1234.5");
    const QString written = QStringLiteral("1.234,5");
    const struct Refused : Call {
        const char *function;
    } refused[] = {
        {{"montante", [&] { Textos::montante(v, 2); }}, "Textos::montante"},
        {{"montante, the settings' decimal", [&] { Textos::montante(v, 2, u"SSM"); }}, "Textos::montante"},
        {{"montante, the settings' thousands", [&] { Textos::montante(v, 2, {}, u"."); }}, "Textos::montante"},
        {{"montanteEm", [&] { QString t; Textos::montanteEm(t, v, 2); }}, "Textos::montante"},
        {{"numeroSimples", [&] { Textos::numeroSimples(v); }}, "Textos::numeroSimples"},
        {{"ConverteNumero", [&] { MainMod::ConverteNumero(written); }}, "MainMod::ConverteNumero"},
        {{"LeEscrito", [&] { (void)MainMod::LeEscrito(written, QStringLiteral("Tara")); }}, "MainMod::LeEscrito"},
        {{"LeColado", [&] { (void)MainMod::LeColado(QString(), written, QChar(), QStringLiteral("Tara")); }}, "MainMod::LeEscrito"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.what);
        const TestState::RefuseRegionalNumbers refusal;
        EXPECT_NONFATAL_FAILURE(r.run(), r.function);
    }
    const Call accepted[] = {
        {"montante, separators given", [&] { EXPECT_EQ(Textos::montante(v, 2, u" ", u","), QStringLiteral("1 234,50")); }},
        {"numeroSimples, decimal given", [&] { EXPECT_EQ(Textos::numeroSimples(v, u","), QStringLiteral("1234,5")); }},
        {"ConverteNumero, separators given",
         [&] { EXPECT_EQ(MainMod::ConverteNumero(written, QStringLiteral("."), QStringLiteral(",")), v); }},
        {"LeEscrito, separators given",
         [&] { EXPECT_EQ(MainMod::LeEscrito(written, QStringLiteral("Tara"), QStringLiteral(","), QStringLiteral(".")).value(), u"1234.5"); }},
        {"NumeroSimples", [&] { EXPECT_EQ(MainMod::NumeroSimples(QStringLiteral("12.5")), QStringLiteral("12.5")); }},
    };
    for (const Call &a : accepted) {
        SCOPED_TRACE(a.what);
        const TestState::RefuseRegionalNumbers refusal;
        a.run();
    }
    // One failure a function and test: a list of a thousand amounts is one line.
    const TestState::RefuseRegionalNumbers refusal;
    EXPECT_NONFATAL_FAILURE(
        {
            for (int i = 0; i < 1000; ++i) Textos::montante(v, 2);
        },
        "Textos::montante");
}

// A suite that shows an amount with the program's separators, left out of NUMEROS: run only by
// tools/numeros-test, which shows it fails as an entry without the label and passes as one with it.
TEST(DISABLED_UnlabelledNumbers, ShowsAnAmount)
{
    EXPECT_FALSE(Textos::montante(m("1234.5"), 2).isEmpty());
}

} // namespace

} // namespace FicheiroNumerosRegionaisTest
