#include "core/MainMod.h"
#include "core/Regional.h"

#include "support/FormasRegionais.h"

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

// A number written as text reads one way, by the table of texts every path walks, under each
// desktop shape; a refusal is error 13 naming the field and quoting the text.
TEST(ConverteNumero, AWrittenNumberReadsByOneRuleUnderEveryShape)
{
    for (int k = 0; k < TestFormas::NFormas; ++k) {
        const TestFormas::Forma &f = TestFormas::Formas[k];
        for (const TestFormas::Texto &t : TestFormas::Textos) {
            SCOPED_TRACE(std::string(f.nome) + " \"" + t.texto + "\"");
            const Result<QString> r = LeEscrito(t.qtexto(), QStringLiteral("Tara"), f.decimal, f.milhares);
            if (t.lido[k]) {
                ASSERT_TRUE(r) << r.error().text.toStdString();
                EXPECT_EQ(*r, QString::fromUtf8(t.lido[k]));
            } else {
                ASSERT_FALSE(r) << r->toStdString();
                EXPECT_EQ(r.error().number, 13);
                EXPECT_EQ(r.error().text, QStringLiteral("\"%1\" não é um número válido para «Tara»!").arg(t.qtexto()));
            }
        }
    }
    // The context's separators; a field without a name; a long text quoted by its start.
    SeparadorDecimal = QStringLiteral(",");
    SeparadorMilhares = QStringLiteral(".");
    EXPECT_EQ(*LeEscrito(QStringLiteral("  10.000  "), QString()), QStringLiteral("10000"));
    EXPECT_EQ(LeEscrito(QStringLiteral("1e3"), QString()).error().text, QStringLiteral("\"1e3\" não é um número válido!"));
    EXPECT_EQ(LeEscrito(QString(50, u'x'), QStringLiteral("Tara")).error().text,
              QStringLiteral("\"%1\u2026\" não é um número válido para «Tara»!").arg(QString(39, u'x')));
    EXPECT_FALSE(LeEscrito(QString(), QStringLiteral("Tara")));
    EXPECT_FALSE(LeEscrito(QStringLiteral("-"), QStringLiteral("Tara")));
}

// A paste into a number's box: what the box kept is its own form, whose point is "." (the amount
// field's edit form) or the regional decimal; the pasted piece is written text. Each place a
// piece can go, under a "," decimal with "." thousands.
TEST(ConverteNumero, APasteReadsThePieceAsWrittenAndWhatTheBoxKeptInItsOwnForm)
{
    SeparadorDecimal = QStringLiteral(",");
    SeparadorMilhares = QStringLiteral(".");
    const struct {
        const char *antes, *depois;
        QChar ponto;
        const char *lido; // nullptr: refused
    } casos[] = {
        {"1234.567", "1238.567", u'.', "1238.567"}, // a digit put in an edit form with three decimals
        {"1234.567", "1234.5678", u'.', "1234.5678"},
        {"12", "12,5", u'.', "12.5"},
        {"0.00", "150.00", u'.', "150.00"},
        {"7.000", "2.346", u'.', "2346"},          // the whole text replaced: written, "." groups
        {"", "1.234,5", u'.', "1234.5"},
        {"12", "121.5,5", u'.', nullptr},
        {"1234,5", "1234,55", QChar(), "1234.55"}, // a box whose point is the regional decimal
        {"5", "", u'.', ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.depois);
        const Result<QString> r = LeColado(QString::fromUtf8(c.antes), QString::fromUtf8(c.depois), c.ponto, QStringLiteral("Preço"));
        if (c.lido) {
            ASSERT_TRUE(r) << r.error().text.toStdString();
            EXPECT_EQ(*r, QString::fromUtf8(c.lido));
        } else {
            EXPECT_FALSE(r);
        }
    }
}

} // namespace

} // namespace FicheiroRegionalTest

