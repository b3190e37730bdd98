#include "core/MainMod.h"
#include "core/Regional.h"

#include <gtest/gtest.h>
#include <stdexcept>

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
        // not a plain two-digit arrangement: replaced, the separator stays
        {settings(",", ".", "d/M/yyyy", "/"), "dd-MM-yyyy", ",", ".", "/", "/"},
        {settings(",", ".", "yyyy-MM-dd", "-"), "yyyy-MM-dd", ",", ".", "-", "-"},
        {settings(",", ".", "dd.MM.yy", "."), "dd-MM-yyyy", ",", ".", ".", "."},
        {settings(",", ".", "dd/MM/aaaa", "/"), "dd/MM/aaaa", ",", ".", "/", "/"},
        {settings(",", ".", "d/M/aa", "/"), "dd-MM-aaaa", ",", ".", "/", "/"},
        {settings(",", ",", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ".", ",", "/", "/"},
        {settings("-", " ", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ".", " ", "/", "/"},
        {settings(".", "-", "dd/MM/yyyy", "/"), "dd/MM/yyyy", ".", ",", "/", "/"},
        {settings(",", ".", "dd MM yyyy", " "), "dd MM yyyy", ",", ".", "-", " "},
        {settings(",", ".", "dd5MM5yyyy", "5"), "dd5MM5yyyy", ",", ".", "-", "-"},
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
    };
    for (const Case &c : cases) {
        SeparadorDecimal = QString::fromUtf8(c.dec);
        SeparadorMilhares = QString::fromUtf8(c.thou);
        EXPECT_EQ(ConverteNumero(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(ConverteNumero, OverflowReachesTheCaller)
{
    SeparadorDecimal = QStringLiteral(",");
    SeparadorMilhares = QStringLiteral(".");
    EXPECT_THROW(ConverteNumero(QStringLiteral("1.000.000.000.000.000")), std::overflow_error);
}

} // namespace
