#pragma once
// The three shapes a desktop gives the program's numbers (Portugal: "," and a no-break space;
// the United States: "." and ","; Germany: "," and "."), and one table of texts with what each
// reads as under each shape: written into a text box or kept as free text (the vehicle export's
// leading number), and typed key by key into a number field or pressed on the trip register's
// keypad. A "." typed is the point in every number field; in a text, a "." groups thousands only
// beside the regional decimal, where the grouping puts it.
#include "support/GlobalState.h"

#include <QString>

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
};

struct Texto {
    const char *texto;
    const char *lido[3];    // the number a text reads as, under each shape, "." as its point
    const char *teclado[3]; // the number its keys typed into a field give; nullptr: not typed there
    // Keys the trip register's keypad has: digits and ".".
    bool noTeclado() const
    {
        for (const char *c = texto; *c; ++c)
            if (!(*c >= '0' && *c <= '9') && *c != '.') return false;
        return true;
    }
};
// Every figure typed has at most one decimal: the reading fields keep one.
inline const Texto Textos[] = {
    {"1234.5", {"1234.5", "1234.5", "1234.5"}, {"1234.5", "1234.5", "1234.5"}},
    {"1.5", {"1.5", "1.5", "1.5"}, {"1.5", "1.5", "1.5"}},
    {".5", {"0.5", "0.5", "0.5"}, {"0.5", "0.5", "0.5"}},
    {"12.5 kg", {"12.5", "12.5", "12.5"}, {"12.5", "12.5", "12.5"}},
    {"7.25 t", {"7.25", "7.25", "7.25"}, {nullptr, nullptr, nullptr}},
    {"12,5", {"12.5", "12", "12.5"}, {"12.5", "125", "12.5"}},
    {"15,000.5", {"15", "15000.5", "15"}, {nullptr, "15000.5", nullptr}},
    {"15.000,5", {"15", "15", "15000.5"}, {nullptr, nullptr, nullptr}},
    {"15 000,5", {"15000.5", "15000", "15000.5"}, {"15000.5", "150005", "15000.5"}},
};

} // namespace TestFormas
