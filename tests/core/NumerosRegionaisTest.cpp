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

struct Chamada {
    const char *caso;
    std::function<void()> chama;
};

// Under the refusal of the suites not labelled numeros, every way of writing or reading a number
// with the program's regional settings fails the test naming its function, and the same
// functions given their separators do not.
TEST(NumerosRegionais, RecusaOsSeparadoresDoProgramaEAceitaOsDados)
{
    TestState::GlobalState state;
    TestState::separadores(QStringLiteral(","), QStringLiteral("."));
    const Money v = m("1234.5");
    const QString escrito = QStringLiteral("1.234,5");
    const struct Recusada : Chamada {
        const char *funcao;
    } recusadas[] = {
        {{"montante", [&] { Textos::montante(v, 2); }}, "Textos::montante"},
        {{"montante, decimal regional", [&] { Textos::montante(v, 2, u"SSM"); }}, "Textos::montante"},
        {{"montante, milhares regionais", [&] { Textos::montante(v, 2, {}, u"."); }}, "Textos::montante"},
        {{"montanteEm", [&] { QString t; Textos::montanteEm(t, v, 2); }}, "Textos::montante"},
        {{"numeroSimples", [&] { Textos::numeroSimples(v); }}, "Textos::numeroSimples"},
        {{"ConverteNumero", [&] { MainMod::ConverteNumero(escrito); }}, "MainMod::ConverteNumero"},
        {{"FormaDoEscrito", [&] { MainMod::FormaDoEscrito(escrito); }}, "MainMod::FormaDoEscrito"},
        {{"ConverteEscrito", [&] { MainMod::ConverteEscrito(escrito); }}, "MainMod::FormaDoEscrito"},
    };
    for (const Recusada &r : recusadas) {
        SCOPED_TRACE(r.caso);
        const TestState::SemNumeros recusa;
        EXPECT_NONFATAL_FAILURE(r.chama(), r.funcao);
    }
    const Chamada aceites[] = {
        {"montante com separadores", [&] { EXPECT_EQ(Textos::montante(v, 2, u" ", u","), QStringLiteral("1 234,50")); }},
        {"numeroSimples com decimal", [&] { EXPECT_EQ(Textos::numeroSimples(v, u","), QStringLiteral("1234,5")); }},
        {"ConverteNumero com separadores",
         [&] { EXPECT_EQ(MainMod::ConverteNumero(escrito, QStringLiteral("."), QStringLiteral(",")), v); }},
        {"FormaDoEscrito com separadores",
         [&] { EXPECT_EQ(MainMod::FormaDoEscrito(escrito, QStringLiteral(","), QStringLiteral("."), 3).ponto, u","); }},
        {"ConverteEscritoDouble", [&] {
             EXPECT_EQ(MainMod::ConverteEscritoDouble(escrito, QStringLiteral(","), QStringLiteral("."), 3), 1234.5);
         }},
        {"NumeroSimples", [&] { EXPECT_EQ(MainMod::NumeroSimples(QStringLiteral("12.5")), QStringLiteral("12.5")); }},
    };
    for (const Chamada &a : aceites) {
        SCOPED_TRACE(a.caso);
        const TestState::SemNumeros recusa;
        a.chama();
    }
    // One failure a function and test: a list of a thousand amounts is one line.
    const TestState::SemNumeros recusa;
    EXPECT_NONFATAL_FAILURE(
        {
            for (int i = 0; i < 1000; ++i) Textos::montante(v, 2);
        },
        "Textos::montante");
}

// A suite that shows an amount with the program's separators, left out of NUMEROS: run only by
// tools/numeros-test, which shows it fails as an entry without the label and passes with it.
TEST(DISABLED_SemRotulo, MostraUmMontante)
{
    EXPECT_FALSE(Textos::montante(m("1234.5"), 2).isEmpty());
}

} // namespace

} // namespace FicheiroNumerosRegionaisTest
