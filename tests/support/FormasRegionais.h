#pragma once
// The shapes a desktop gives the program's numbers (Portugal: "," and a no-break space; the United
// States: "." and ","; Germany: "," and "."; Switzerland: "." and an apostrophe), and one table of
// texts with what each gives under each shape, by the two ways a number comes in:
// - written as text (`lido`): pasted or dropped into a number field (amount, decimal, whole
//   number), kept as free text or typed in the vehicle export, pasted into the trip register's
//   keypad; one reading (MainMod::LeEscrito), or a refusal naming the field;
// - key by key (`teclado`): typed into an amount or decimal field, or pressed on the trip
//   register's keypad: a "." key is the point, so is the regional decimal, a second point is
//   dropped, the thousands key and any other character are dropped.
#include "support/GlobalState.h"

#include <QString>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

namespace TestFormas {

struct Forma {
    const char *nome;
    QString decimal, milhares;
    // Sets them as the desktop would (program settings and context).
    void aplica() const { TestState::separadores(decimal, milhares); }
};
inline const Forma Formas[] = {
    {"pt_PT", QStringLiteral(","), QString(QChar(0x00A0))},
    {"en_US", QStringLiteral("."), QStringLiteral(",")},
    {"de_DE", QStringLiteral(","), QStringLiteral(".")},
    {"de_CH", QStringLiteral("."), QString(QChar(0x2019))},
};
inline constexpr int NFormas = int(std::size(Formas));

struct Texto {
    const char *texto;            // UTF-8
    const char *lido[NFormas];    // the number the text reads as, "." as its point; nullptr: refused
    const char *teclado[NFormas]; // what its keys give; nullptr: not typed in the tests
    // Keys the trip register's keypad has: digits and ".".
    bool noTeclado() const
    {
        for (const char *c = texto; *c; ++c)
            if (!(*c >= '0' && *c <= '9') && *c != '.') return false;
        return true;
    }
    QString qtexto() const { return QString::fromUtf8(texto); }
};

#define TF_TODOS(x) {x, x, x, x}
inline const Texto Textos[] = {
    // One separator once: the point, but the desktop's thousands separator before three digits.
    {"1234.5", TF_TODOS("1234.5"), TF_TODOS("1234.5")},
    {"1.5", TF_TODOS("1.5"), TF_TODOS("1.5")},
    {".5", TF_TODOS("0.5"), TF_TODOS("0.5")},
    {"12.5 kg", TF_TODOS("12.5"), TF_TODOS("12.5")},
    {"7.25 t", TF_TODOS("7.25"), TF_TODOS("7.25")},
    {"12,5", TF_TODOS("12.5"), {"12.5", "125", "12.5", "125"}},
    {"2.346", {"2.346", "2.346", "2346", "2.346"}, TF_TODOS("2.346")},
    {"10.000", {"10.000", "10.000", "10000", "10.000"}, TF_TODOS("10.000")},
    {"1,699", {"1.699", "1699", "1.699", "1.699"}, {"1.699", "1699", "1.699", "1699"}},
    {"1234,567", {"1234.567", nullptr, "1234.567", "1234.567"}, {"1234.567", "1234567", "1234.567", "1234567"}},
    {",123", {"0.123", nullptr, "0.123", "0.123"}, {"0.123", "123", "0.123", "123"}},
    {"-3,50x", TF_TODOS("-3.50"), {"-3.5", "-350", "-3.5", "-350"}},
    {"+5", TF_TODOS("5"), TF_TODOS("5")},
    {"12abc", TF_TODOS("12"), TF_TODOS("12")},
    // Two kinds: the last is the point, the other groups in threes.
    {"15,000.5", TF_TODOS("15000.5"), {"15.0005", "15000.5", "15.0005", "15000.5"}},
    {"15.000,5", TF_TODOS("15000.5"), TF_TODOS("15.0005")},
    {"1.234,5", TF_TODOS("1234.5"), TF_TODOS("1.2345")},
    {"-1.234,5", TF_TODOS("-1234.5"), TF_TODOS("-1.2345")},
    {"1,234,567.5", TF_TODOS("1234567.5"), {"1.2345675", "1234567.5", "1.2345675", "1234567.5"}},
    {"1.5,5", TF_TODOS(nullptr), TF_TODOS("1.55")},
    {"1.23,5", TF_TODOS(nullptr), TF_TODOS("1.235")},
    {"12,34.5", TF_TODOS(nullptr), {"12.345", "1234.5", "12.345", "1234.5"}},
    // The desktop's own blank or apostrophe groups, and only there.
    {"15 000,5", {"15000.5", nullptr, nullptr, nullptr}, {"15000.5", "150005", "15000.5", "150005"}},
    {"15\u00a0000,5", {"15000.5", nullptr, nullptr, nullptr}, TF_TODOS(nullptr)},
    {"1 234,5", {"1234.5", nullptr, nullptr, nullptr}, {"1234.5", "12345", "1234.5", "12345"}},
    {"1 234 567", {"1234567", nullptr, nullptr, nullptr}, TF_TODOS("1234567")},
    {"12 34", TF_TODOS(nullptr), TF_TODOS("1234")},
    {"1'234.5", {nullptr, nullptr, nullptr, "1234.5"}, TF_TODOS("1234.5")},
    {"1\u2019234.5", {nullptr, nullptr, nullptr, "1234.5"}, TF_TODOS(nullptr)},
    // One kind more than once: groups in threes.
    {"12.345.678", TF_TODOS("12345678"), TF_TODOS("12.345678")},
    {"1.2.3", TF_TODOS(nullptr), TF_TODOS("1.23")},
    {"1,2,3", TF_TODOS(nullptr), {"1.23", "123", "1.23", "123"}},
    // Anything else.
    {"1e3", TF_TODOS(nullptr), TF_TODOS("13")},
    {"1a5", TF_TODOS(nullptr), TF_TODOS("15")},
    {"x12", TF_TODOS(nullptr), TF_TODOS("12")},
    {"1,500 kg 2,5", TF_TODOS(nullptr), TF_TODOS(nullptr)},
    {"\u0661\u0662\u0663", TF_TODOS(nullptr), TF_TODOS(nullptr)},
    {"\uff11\uff12\uff13", TF_TODOS(nullptr), TF_TODOS(nullptr)},
    {"12\U0001D7D1", TF_TODOS(nullptr), TF_TODOS(nullptr)},
};
#undef TF_TODOS

// The row of a text of the table (a window test walks the rows that make its point).
inline const Texto &texto(const char *t)
{
    for (const Texto &x : Textos)
        if (std::strcmp(x.texto, t) == 0) return x;
    throw std::logic_error(std::string("not in the table: ") + t);
}

} // namespace TestFormas
