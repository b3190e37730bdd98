// The program's regional settings read into the context and corrected.
#include "common/EDiv.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/Regional.h"

#include <QLocale>
#include <gtest/gtest.h>


namespace FicheiroRegionalSettingsTest {

namespace {

using namespace MainMod;

TEST(LeSettings, CorrectsTheContextAndTheProgramSettings)
{
    struct Case {
        const char *dec, *thou, *group, *fmt, *dateSep;
        // context after the reading
        const char *cDec, *cThou, *cGroup, *cFmt, *cDateSep, *cLido;
        // what the program's settings hold afterwards
        const char *sDec, *sThou, *sFmt, *sDateSep;
    } cases[] = {
        // nothing to correct
        {",", ".", "3;0", "dd-MM-yyyy", "-", ",", ".", "3", "dd-MM-yyyy", "-", "-", ",", ".", "dd-MM-yyyy", "-"},
        {",", ".", "3;0", "yyyy/MM/dd", "/", ",", ".", "3", "yyyy/MM/dd", "/", "/", ",", ".", "yyyy/MM/dd", "/"},
        {",", ".", "3;0", "dd-mm-yyyy", "-", ",", ".", "3", "dd-mm-yyyy", "-", "-", ",", ".", "dd-mm-yyyy", "-"},
        {",", ".", "3;0", "dd-MM-aaaa", "-", ",", ".", "3", "dd-MM-aaaa", "-", "-", ",", ".", "dd-MM-aaaa", "-"},
        {".", ",", "3;0", "MM/dd/yyyy", "/", ".", ",", "3", "MM/dd/yyyy", "/", "/", ".", ",", "MM/dd/yyyy", "/"},
        // formats the program cannot read: replaced, the separator with them
        {",", ".", "3;0", "d/M/yyyy", "/", ",", ".", "3", "dd-MM-yyyy", "-", "-", ",", ".", "dd-MM-yyyy", "-"},
        {",", ".", "3;0", "dd-MM-yy", "-", ",", ".", "3", "dd-MM-yyyy", "-", "-", ",", ".", "dd-MM-yyyy", "-"},
        {",", ".", "3;0", "d/M/aa", "/", ",", ".", "3", "dd-MM-aaaa", "-", "-", ",", ".", "dd-MM-aaaa", "-"},
        {",", ".", "3;0", "", "", ",", ".", "3", "dd-MM-aaaa", "-", "-", ",", ".", "dd-MM-aaaa", "-"},
        // number separators
        {"-", ".", "3;0", "dd-MM-yyyy", "-", ".", ",", "3", "dd-MM-yyyy", "-", "-", ".", ",", "dd-MM-yyyy", "-"},
        {",", "-", "3;0", "dd-MM-yyyy", "-", ".", ",", "3", "dd-MM-yyyy", "-", "-", ".", ",", "dd-MM-yyyy", "-"},
        {",", ",", "3;0", "dd-MM-yyyy", "-", ".", ",", "3", "dd-MM-yyyy", "-", "-", ".", ",", "dd-MM-yyyy", "-"},
        {".", ".", "3;0", "dd-MM-yyyy", "-", ".", ",", "3", "dd-MM-yyyy", "-", "-", ".", ",", "dd-MM-yyyy", "-"},
        {"", "", "", "dd-MM-yyyy", "-", ".", ",", "", "dd-MM-yyyy", "-", "-", ".", ",", "dd-MM-yyyy", "-"},
        // date separators: a blank or a digit becomes "-"; a long one is cut in the context only
        {",", ".", "3;0", "dd MM yyyy", " ", ",", ".", "3", "dd-MM-yyyy", "-", " ", ",", ".", "dd-MM-yyyy", "-"},
        {",", ".", "3;0", "dd5MM5yyyy", "5", ",", ".", "3", "dd-MM-yyyy", "-", "-", ",", ".", "dd-MM-yyyy", "-"},
        {",", ".", "3;0", "dd//MM//yyyy", "//", ",", ".", "3", "dd//MM//yyyy", "/", "/", ",", ".", "dd//MM//yyyy", "//"},
        {",", ".", "0", "dd-MM-yyyy", "-", ",", ".", "0", "dd-MM-yyyy", "-", "-", ",", ".", "dd-MM-yyyy", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fmt) + " [" + c.dateSep + "] " + c.dec + c.thou);
        DefineDefinicoes({u(c.dec), u(c.thou), u(c.group), u(c.fmt), u(":"), u(c.dateSep)});
        EDiv.LeSettings();
        EXPECT_EQ(SeparadorDecimal, u(c.cDec));
        EXPECT_EQ(SeparadorMilhares, u(c.cThou));
        EXPECT_EQ(Agrupamento, u(c.cGroup));
        EXPECT_EQ(FormatoData, u(c.cFmt));
        EXPECT_EQ(SeparadorData, u(c.cDateSep));
        EXPECT_EQ(SeparadorDataLido, u(c.cLido));
        EXPECT_EQ(SeparadorHoras, u(":"));
        EXPECT_EQ(EDiv.Get_locale(DefDecimal), u(c.sDec));
        EXPECT_EQ(EDiv.Get_locale(DefMilhares), u(c.sThou));
        EXPECT_EQ(EDiv.Get_locale(DefFormatoData), u(c.sFmt));
        EXPECT_EQ(EDiv.Get_locale(DefSeparadorData), u(c.sDateSep));
        EXPECT_EQ(EDiv.Get_locale(DefAgrupamento), u(c.group)); // never rewritten
        EXPECT_EQ(EDiv.Get_locale(DefSeparadorHoras), u(":"));
        // a second reading finds nothing more to correct
        const RegionalSettings once = Definicoes();
        EDiv.LeSettings();
        const RegionalSettings twice = Definicoes();
        EXPECT_EQ(twice.shortDate, once.shortDate);
        EXPECT_EQ(twice.dateSep, once.dateSep);
        EXPECT_EQ(twice.decimal, once.decimal);
        EXPECT_EQ(twice.thousand, once.thousand);
    }
}

TEST(LeSettings, SettingsByKindAndTheSystemSeed)
{
    DefineDefinicoes({u(","), u("."), u("3;0"), u("dd-MM-yyyy"), u(":"), u("-")});
    EDiv.Set_locale(DefSeparadorHoras, u("."));
    EDiv.Set_locale(99, u("x"));
    EXPECT_EQ(EDiv.Get_locale(DefSeparadorHoras), u("."));
    EXPECT_EQ(EDiv.Get_locale(99), u(""));
    EDiv.LeSettings();
    EXPECT_EQ(SeparadorHoras, u("."));

    // the settings start as the system's locale gives them
    const RegionalSettings sys = LeSettingsSistema();
    DefineDefinicoes(sys);
    EXPECT_EQ(EDiv.Get_locale(DefFormatoData), sys.shortDate);
    EXPECT_EQ(EDiv.Get_locale(DefDecimal), QString(QLocale::system().decimalPoint()));
    // and whatever they held, dates shown read back
    EDiv.LeSettings();
    EXPECT_EQ(EDiv.pData(EDiv.GData(u("2024-05-12"))), u("2024-05-12"));
}

} // namespace

} // namespace FicheiroRegionalSettingsTest

