// The test programs run as the program does under its users' locale: the C locale the
// environment asks for, with the numbers in "C" (tests/support/TestMain.cpp).
#include "core/NumerosC.h"
#include "support/UsersLocale.h"

#include <QByteArray>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace FicheiroNumerosCTest {

namespace {

TEST(NumerosC, TheTestMainRunsUnderTheUsersLocaleWithCNumbers) { TestLocale::expectUsersLocaleWithCNumbers(); }

// What a C library writes and reads in the user's locale, and again once fixed.
TEST(NumerosC, FixaPutsTheCLibrarysNumbersBackInTheCForm)
{
    const auto escreve = [] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 450.5);
        return QByteArray(buf);
    };
    {
        const TestLocale::Numbers portugues;
        ASSERT_TRUE(portugues.ok());
        EXPECT_EQ(escreve(), "450,5");
        NumerosC::fixa();
        EXPECT_EQ(escreve(), "450.5");
        EXPECT_EQ(NumerosC::actual(), QStringLiteral("C"));
        EXPECT_DOUBLE_EQ(std::strtod("0.7", nullptr), 0.7);
    }
}

} // namespace

} // namespace FicheiroNumerosCTest
