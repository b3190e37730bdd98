// Rounding, formatting and reading of amounts.
#include "common/EDiv.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "support/Montantes.h"

#include <gtest/gtest.h>
#include <stdexcept>


namespace FicheiroNumbersTest {

namespace {

TEST(Rounding, ArredondaValTable)
{
    struct Case { const char *value; int n, mode; const char *result; } cases[] = {
        {"2.345", 2, 1, "2.35"},     {"2.335", 2, 1, "2.34"},    {"2.3449", 2, 1, "2.34"},
        {"0.005", 2, 1, "0.01"},     {"1234.5678", 2, 1, "1234.57"}, {"2.5", 0, 1, "3"},
        {"7", 2, 1, "7"},            {"124.96", 1, 2, "130"},    {"124.5", 0, 2, "130"},
        {"124.4", 0, 2, "120"},      {"149", 0, 3, "100"},       {"150", 0, 3, "200"},
        {"1499", 0, 4, "1000"},      {"2.347", 2, 5, "2.34"},    {"129.7", 1, 6, "120"},
        {"7", 0, 6, "0"},            {"1999.9", 1, 8, "1000"},   {"2.341", 2, 9, "2.35"},
        {"2.3", 0, 9, "3"},          {"121", 0, 10, "130"},      {"120", 0, 10, "120"},
        {"129.5", 0, 10, "130"},     {"123.4", 1, 11, "200"},    {"2.5", 1, 13, "3"},
        {"2.7", 0, 13, "3"},         {"2.7", 0, 14, "2"},        {"2.3", 0, 15, "3"},
        {"3.057", 2, 16, "3.05"},
        // negative values, modes 1, 13, 14 and negative modes
        {"-2.345", 2, 1, "-2.34"},   {"-2.5", 0, 1, "-2"},       {"-3.5", 0, 1, "-3"},
        {"-2.7", 0, 14, "-2"},       {"-2.5", 0, 13, "-2"},      {"-2.345", 2, -1, "-2.34"},
        {"2.345", 2, -7, "2.35"},
        // edge cases
        {"1.2345", 0, 0, "1.2345"},  {"1.2345", 4, 1, "1.2345"}, {"0", 0, 10, "0"},
        {"120.01", 0, 10, "130"},    {"9", 0, 6, "0"},           {"4", 0, 2, "0"},
        {"5", 0, 2, "10"},           {"124.96", 2, 2, "120"},    {"2.95", 1, 9, "3"},
        {"1500", 0, 12, "2000"},     {"1000", 0, 12, "1000"},    {"0.0001", 0, 15, "1"},
        {"1.99999", 2, 7, "0"},      {"999.5", 0, 4, "1000"},    {"1.2345", 7, 1, "1.2345"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EDiv.ArredondaVal(m(c.value), c.n, c.mode), m(c.result))
            << c.value << " n=" << c.n << " mode " << c.mode << " gave " << EDiv.ArredondaVal(m(c.value), c.n, c.mode).toString().toStdString();
}

TEST(Rounding, DecimalControlRoundsHalvesToEven)
{
    struct Case { const char *value; int n, mode; const char *result; } cases[] = {
        {"2.345", 2, 1, "2.34"},  {"2.355", 2, 1, "2.36"}, {"-2.345", 2, 1, "-2.34"}, {"2.346", 2, 1, "2.35"},
        {"2.5", 0, 1, "3"},       {"-2.5", 0, 1, "-2"},    {"-3.5", 0, 1, "-3"},      {"3.5", 0, 1, "4"},
        {"2.051", 2, 3, "2.06"},  {"2.995", 2, 3, "3"},    {"-2.75", 1, 3, "-2.7"},   {"2.1", 0, 3, "3"},
        {"2.051", 2, 2, "2.05"},  {"-2.75", 1, 2, "-2.8"}, {"-2.75", 0, 2, "-3"},     {"2.059", 2, 7, "2.05"},
        {"2.3456", 1, 4, "2.3456"}, {"2.3", 2, 1, "2.3"},  {"2.3", 2, 2, "2.3"},      {"2.3", 2, 3, "2.3"},
        {"1.2345", 4, 2, "1.2345"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EDiv.ArredondaValDecimal(m(c.value), c.n, c.mode), m(c.result)) << c.value << " n=" << c.n << " mode " << c.mode;
}

TEST(Rounding, ArredondaAndTens)
{
    Msg::RecordingMessages msgs;
    EXPECT_EQ(EDiv.Arredonda(m("2.345"), 2), m("2.35"));
    EXPECT_EQ(EDiv.Arredonda(m("-2.345"), 2), m("-2.35"));
    EXPECT_EQ(EDiv.Arredonda(m("2.5"), 0), m("3"));
    EXPECT_EQ(EDiv.Arredonda(m("-2.5"), 0), m("-3"));
    EXPECT_EQ(EDiv.Arredonda(m("-2.4999"), 0), m("-2"));
    EXPECT_EQ(EDiv.Arredonda(m("123456789012.5"), 0, 3), m("123456789013")); // Comp never limits the digits
    EXPECT_TRUE(msgs.entries.isEmpty());
    EXPECT_EQ(EDiv.Arredonda(m("2.345"), 5), Money());
    EXPECT_EQ(EDiv.Arredonda(m("2.345"), -1), Money());
    EXPECT_EQ(msgs.texts(), (QStringList{u("O Número de casas Decimais tem que ser  entre (0 e 4)"),
                                         u("O Número de casas Decimais tem que ser  entre (0 e 4)")}));

    struct Case { const char *value; int dir; const char *result; } tens[] = {
        {"127", 0, "120"}, {"7", 0, "0"},     {"-127", 0, "-120"}, {"127", 1, "130"},  {"120", 1, "130"},
        {"193", 1, "200"}, {"7", 1, "10"},    {"0", 1, "10"},      {"-127", 1, "-130"}, {"-7", 1, "-10"},
        {"5", 1, "10"},    {"5", 0, "0"},     {"124.5", -1, "120"}, {"129.5", 0, "130"}, {"-129.5", 0, "-130"},
    };
    for (const Case &c : tens) EXPECT_EQ(EDiv.ArredondaDez(m(c.value), c.dir), m(c.result)) << c.value << " " << c.dir;
}

class Numbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        MainMod::Agrupamento = u("3");
    }
};

TEST_F(Numbers, FDNumTable)
{
    struct Case { const char *value; int dec; const char *smil, *sdec, *text; } cases[] = {
        {"1234567.891", 2, "", "", "1.234.567,89"}, {"-1234.5", 2, "", "", "-1.234,50"},
        {"0", 2, "", "", "0,00"},                   {"-0.004", 2, "", "", "0,00"},
        {"9.999", 2, "", "", "10,00"},              {"999.995", 2, "", "", "1.000,00"},
        {"1234.5", 0, "", "", "1.235"},             {"-2.345", 2, "", "", "-2,35"},
        {"1234.5", 7, "", "", "1.234,5000"},        {"12", -1, "", "", "12"},
        {"1234.5", 2, "SSM", ".", "1234.50"},       {"1234567.5", 2, " ", ",", "1 234 567,50"},
        {"0", 0, "", "", "0"},                      {"-0.4", 0, "", "", "0"},
        {"-0.5", 0, "", "", "-1"},                  {"25", 2, "", "", "25,00"},
        {"0.05", 1, "", "", "0,1"},                 {"-1234.5", 2, "SSM", ".", "-1234.50"},
        {"123", 2, "", "", "123,00"},               {"123456", 0, "", "", "123.456"},
        {"922337203685477.5807", 4, "SSM", ".", "922337203685477.5807"},
        {"-922337203685477.5807", 2, "", "", "-922.337.203.685.477,58"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EDiv.FDNum(m(c.value), c.dec, u(c.smil), u(c.sdec)), u(c.text)) << c.value << " " << c.dec;

    // separators and grouping from the context
    MainMod::SeparadorDecimal.clear();
    MainMod::SeparadorMilhares.clear();
    EXPECT_EQ(EDiv.FDNum(m("1234.5"), 2), u("1,234.50"));
    MainMod::Agrupamento = u("0");
    EXPECT_EQ(EDiv.FDNum(m("1234567.5"), 1), u("1234567.5"));
    MainMod::Agrupamento = u("2");
    EXPECT_EQ(EDiv.FDNum(m("1234567"), 0), u("1,23,45,67"));
}

// The appending form writes FDNum's text after what the buffer already holds, in one buffer that a
// list reuses row after row: exactly that text, whatever the buffer held before or its room.
TEST_F(Numbers, FDNumEmAppendsFDNumsText)
{
    struct Case { const char *value; int dec; const char *smil, *sdec, *text; } cases[] = {
        // negatives, and a negative that rounds to zero shows no sign
        {"-1234.5678", 2, "", "", "-1.234,57"},  {"-0.005", 2, "", "", "-0,01"},   {"-0.0049", 2, "", "", "0,00"},
        {"-0.5", 0, "", "", "-1"},               {"-999.9995", 3, "", "", "-1.000,000"},
        // zero at the values' and the prices' decimals, and none
        {"0", 2, "", "", "0,00"},                {"0", 3, "", "", "0,000"},        {"0", 0, "", "", "0"},
        // halves up at the company's decimals, a carry into the thousands
        {"2.0005", 3, "", "", "2,001"},          {"2.0004", 3, "", "", "2,000"},   {"1.245", 2, "", "", "1,25"},
        {"1.2449", 2, "", "", "1,24"},           {"999999.995", 2, "", "", "1.000.000,00"},
        // thousands: three digits none, four one; the caller's separators, none ("SSM"), two characters
        {"100", 2, "", "", "100,00"},            {"1000", 2, "", "", "1.000,00"},  {"123456789", 0, " ", ",", "123 456 789"},
        {"1234567.5", 2, "SSM", ".", "1234567.50"}, {"1234567", 1, "''", "#", "1''234''567#0"},
        // the largest amounts, one past them once rounded; more than four decimals are four
        {"922337203685477.5807", 4, "", "", "922.337.203.685.477,5807"},
        {"-922337203685477.5807", 0, "", "", "-922.337.203.685.478"},
        {"1.5", 6, "", "", "1,5000"},            {"1.5", -2, "", "", "2"},
    };
    QString celulas;
    for (const Case &c : cases) {
        const QString esperado = u(c.text);
        EXPECT_EQ(EDiv.FDNum(m(c.value), c.dec, u(c.smil), u(c.sdec)), esperado) << c.value << " " << c.dec;
        QString texto = u("x|");
        EDiv.FDNumEm(texto, m(c.value), c.dec, u(c.smil), u(c.sdec));
        EXPECT_EQ(texto, u("x|") + esperado) << c.value << " " << c.dec;
        // the buffer of a long load: truncated, never released, after a longer text
        celulas.truncate(0);
        EDiv.FDNumEm(celulas, m(c.value), c.dec, u(c.smil), u(c.sdec));
        celulas += u'|';
        EDiv.FDNumEm(celulas, m(c.value), c.dec, u(c.smil), u(c.sdec));
        EXPECT_EQ(celulas, esperado + u'|' + esperado) << c.value << " " << c.dec;
    }
    // the separators from the context, as FDNum takes them
    MainMod::SeparadorDecimal.clear();
    MainMod::SeparadorMilhares.clear();
    QString texto;
    EDiv.FDNumEm(texto, m("-1234.5"), 2);
    EXPECT_EQ(texto, u("-1,234.50"));
}

TEST_F(Numbers, StrToCurrReadsBackWhatFDNumWrites)
{
    struct Case { const char *text; const char *value; } cases[] = {
        {"1.234,56", "1234.56"}, {"", "0"}, {"12a3", "12"}, {"-5", "-5"}, {"1,2,3", "1.2"},
        {" 1 234 ", "1234"},     {"€ 12", "0"}, {"12 €", "12"}, {"-0,0001", "-0.0001"},
    };
    for (const Case &c : cases) EXPECT_EQ(EDiv.StrToCurr(u(c.text)), m(c.value)) << c.text;
    EXPECT_THROW(EDiv.StrToCurr(u("1.000.000.000.000.000")), std::overflow_error);

    for (const char *v : {"1234.5", "-1234.5", "0", "0.0001", "-0.9999", "999999999.9999", "-92233720368547.5807", "12"}) {
        for (int dec : {0, 2, 4}) {
            // the amount as shown: halves away from zero
            const Money x = m(v);
            const Money a = x < Money() ? *Money::simetrico(EDiv.ArredondaVal(*Money::simetrico(x), dec, 1)) : EDiv.ArredondaVal(x, dec, 1);
            // the plain form the lists and prints read back
            EXPECT_EQ(EDiv.StrToCurr(EDiv.FDNum(m(v), dec, u("SSM"), u(".")), u(","), u(".")), a) << v << " " << dec;
            // and the regional form shown to the user
            EXPECT_EQ(EDiv.StrToCurr(EDiv.FDNum(m(v), dec)), a) << v << " " << dec;
        }
    }
    EXPECT_DOUBLE_EQ(EDiv.StrToDbl(u("1.234,56789")), 1234.56789);
    EXPECT_FLOAT_EQ(EDiv.StrToSng(u("0,1")), 0.1f);
    EXPECT_DOUBLE_EQ(EDiv.StrToDbl(u("1,234.5"), u(","), u(".")), 1234.5);
}

TEST_F(Numbers, OldFDNumAndNumToVBNum)
{
    EXPECT_EQ(EDiv.OldFDNum(m("1234567.891"), 2), u("1.234.567,89"));
    EXPECT_EQ(EDiv.OldFDNum(m("-1234.5"), 0), u("-1.235"));
    EXPECT_EQ(EDiv.OldFDNum(m("12.5"), 6), u("12,500000"));
    EXPECT_EQ(EDiv.OldFDNum(m("-12"), -3), u("-12"));
    EXPECT_EQ(EDiv.OldFDNum(m("123456789012345.5"), 4, 1), u("123.456.789.012.34"));
    EXPECT_EQ(EDiv.OldFDNum(m("123456789012345.5"), 4, 0), u("123.456.789.012.345,5000"));

    struct Case { const char *text; int dec; const char *out; } cases[] = {
        {"1.234,56", 2, "1234.56"}, {"1234", 2, "1234.00"}, {"1234", 0, "1234."}, {"-12,5", 2, "-12.5"},
        {"-0,5", 2, "-0.5"},        {"", 2, "0.00"},         {"7,", 2, "7."},     {"1,2,3", 2, "1.2,3"},
    };
    for (const Case &c : cases) EXPECT_EQ(EDiv.NumToVBNum(u(c.text), c.dec), u(c.out)) << c.text;
}

TEST(Numbers2, BinaryAndBooleans)
{
    EXPECT_EQ(EDiv.DecToBin(5), u("00000101"));
    EXPECT_EQ(EDiv.DecToBin(300), u("100101100"));
    EXPECT_EQ(EDiv.DecToBin(0), u("00000000"));
    EXPECT_EQ(EDiv.DecToBin(-3), u("00000000"));
    EXPECT_EQ(EDiv.InverteBin(u("00000101")), u("10101111"));
    EXPECT_EQ(EDiv.InverteBin(u("01000001")), u("11101011"));
    EXPECT_EQ(EDiv.BinToDec(u("10101111")), 175);
    EXPECT_EQ(EDiv.BinToDec(u("1x1")), 5);
    EXPECT_EQ(EDiv.BinToDec(u("111111111111111")), 32767);
    EXPECT_THROW(EDiv.BinToDec(u("1000000000000000")), std::overflow_error);
    // every code 0-255 survives the old character transformation twice
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(EDiv.BinToDec(EDiv.InverteBin(EDiv.DecToBin(EDiv.BinToDec(EDiv.InverteBin(EDiv.DecToBin(qint16(c))))))), c);

    Msg::RecordingMessages msgs;
    EXPECT_EQ(EDiv.BoolToInt(true), 1);
    EXPECT_EQ(EDiv.BoolToInt(false), 0);
    EXPECT_TRUE(EDiv.IntToBool(1));
    EXPECT_FALSE(EDiv.IntToBool(0));
    EXPECT_TRUE(msgs.entries.isEmpty());
    EXPECT_FALSE(EDiv.IntToBool(-1));
    EXPECT_EQ(msgs.texts(), QStringList{u("Esta Função só deve ser utilizada com valores de 1 e 0")});
}

} // namespace

} // namespace FicheiroNumbersTest

