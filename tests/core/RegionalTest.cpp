#include "core/MainMod.h"
#include "core/Regional.h"

#include <gtest/gtest.h>
#include <stdexcept>


namespace FicheiroRegionalTest {

using namespace MainMod;

namespace {

RegionalSettings settings(const char *dec, const char *thou, const char *date, const char *dateSep)
{
    return {QString::fromUtf8(dec), QString::fromUtf8(thou), QStringLiteral("3;0"),
            QString::fromUtf8(date), QStringLiteral(":"), QString::fromUtf8(dateSep)};
}

TEST(AcertaLocale, CorrectsWhatTheProgramCannotUse)
{
    struct Case {
        RegionalSettings in;
        const char *format, *dec, *thou, *dateSep, *dateSepLido;
    } cases[] = {
        {settings(",", ".", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ",", ".", "/", "/"},
        // not a plain two-digit arrangement: replaced, and the separator follows the new
        // format so that dates shown in it read back
        {settings(",", ".", "d/M/yyyy", "/"), "dd-MM-yyyy", ",", ".", "-", "-"},
        {settings(",", ".", "yyyy-MM-dd", "-"), "yyyy-MM-dd", ",", ".", "-", "-"},
        {settings(",", ".", "dd.MM.yy", "."), "dd-MM-yyyy", ",", ".", "-", "-"},
        {settings(",", ".", "dd/MM/aaaa", "/"), "dd/MM/aaaa", ",", ".", "/", "/"},
        {settings(",", ".", "d/M/aa", "/"), "dd-MM-aaaa", ",", ".", "-", "-"},
        {settings(",", ".", "dd/MM/yyyy", "-"), "dd-MM-yyyy", ",", ".", "-", "-"},
        {settings(",", ",", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ".", ",", "/", "/"},
        {settings("-", " ", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ".", " ", "/", "/"},
        {settings(".", "-", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ".", ",", "/", "/"},
        // a blank or a digit separator becomes "-", in the format too
        {settings(",", ".", "dd MM yyyy", " "), "dd-MM-yyyy", ",", ".", "-", " "},
        {settings(",", ".", "dd5MM5yyyy", "5"), "dd-MM-yyyy", ",", ".", "-", "-"},
    };
    for (const Case &c : cases) {
        AcertaLocale(c.in);
        SCOPED_TRACE(c.in.shortDate.toStdString());
        EXPECT_EQ(FormatoData, QString::fromUtf8(c.format));
        EXPECT_EQ(SeparadorDecimal, QString::fromUtf8(c.dec));
        EXPECT_EQ(SeparadorMilhares, QString::fromUtf8(c.thou));
        EXPECT_EQ(SeparadorData, QString::fromUtf8(c.dateSep));
        EXPECT_EQ(SeparadorDataLido, QString::fromUtf8(c.dateSepLido));
        EXPECT_EQ(Agrupamento, "3");
        EXPECT_EQ(SeparadorHoras, ":");
    }
}

TEST(ConverteNumero, ReadsTheRegionalForm)
{
    struct Case { const char *dec, *thou, *text, *expected; } cases[] = {
        {",", ".", "1.234,56", "1234.5600"}, {",", ".", " 12,5", "12.5000"},
        {",", ".", "12,5 kg", "12.5000"},    {",", ".", "abc", "0.0000"},
        {",", ".", "-3,25", "-3.2500"},      {",", ".", "1,2,3", "1.2000"},
        {".", ",", "1,234.56", "1234.5600"}, {".", ",", "1.234,56", "1.2346"},
        {",", ".", "0,03125", "0.0312"},     {",", ".", "0,09375", "0.0938"},
        {",", ".", "", "0.0000"},            {",", ".", "1 2 3,5", "123.5000"},
        {",", ".", "2E3", "2000.0000"},      {",", ".", "2E", "2.0000"},
        {",", ".", "- 7", "-7.0000"},
        // a no-break space (the Portuguese group separator) is a blank like any other
        {",", "\u00a0", "1\u00a0234,5", "1234.5000"}, {",", ".", "1\u202f234,5", "1234.5000"},
        // a typed number has no hexadecimal or octal form: "&H10" is no number
        {",", ".", "&H10", "0.0000"},       {",", ".", "&H1F", "0.0000"},      {",", ".", "&o17", "0.0000"},
        {",", ".", "&Hzz", "0.0000"},       {",", ".", "1,5D2", "150.0000"},
    };
    for (const Case &c : cases) {
        SeparadorDecimal = QString::fromUtf8(c.dec);
        SeparadorMilhares = QString::fromUtf8(c.thou);
        EXPECT_EQ(ConverteNumero(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(ConverteNumero, GivenSeparatorsAndDoubles)
{
    EXPECT_EQ(ConverteNumero(QStringLiteral("1,234.5"), QStringLiteral(","), QStringLiteral(".")).toString(), "1234.5000");
    EXPECT_EQ(ConverteNumero(QStringLiteral("1 234,5"), QStringLiteral(" "), QStringLiteral(",")).toString(), "1234.5000");
    EXPECT_DOUBLE_EQ(ConverteNumeroDouble(QStringLiteral("1.234,56789"), QStringLiteral("."), QStringLiteral(",")), 1234.56789);
    EXPECT_DOUBLE_EQ(ConverteNumeroDouble(QStringLiteral("-2,5E-3x"), QStringLiteral("."), QStringLiteral(",")), -0.0025);
    EXPECT_DOUBLE_EQ(ConverteNumeroDouble(QStringLiteral("1e300"), QStringLiteral("."), QStringLiteral(",")), 1e300);
    EXPECT_EQ(ConverteNumero(QStringLiteral("&HFFFFFFFFFFFFFFFFFF"), QStringLiteral("."), QStringLiteral(",")).toString(), "0.0000");
    EXPECT_DOUBLE_EQ(ConverteNumeroDouble(QStringLiteral("&H10"), QStringLiteral("."), QStringLiteral(",")), 0.0);
    EXPECT_THROW(ConverteNumero(QStringLiteral("1e30"), QStringLiteral("."), QStringLiteral(",")), std::overflow_error);
    // the plain reading of program text keeps its hexadecimal and octal whole numbers
    EXPECT_EQ(NumeroSimples(QStringLiteral("&H10")), "16");
    EXPECT_EQ(NumeroSimples(QStringLiteral("&o17")), "15");
}

TEST(ConverteNumero, OverflowReachesTheCaller)
{
    SeparadorDecimal = QStringLiteral(",");
    SeparadorMilhares = QStringLiteral(".");
    EXPECT_THROW(ConverteNumero(QStringLiteral("1.000.000.000.000.000")), std::overflow_error);
}

} // namespace

} // namespace FicheiroRegionalTest

