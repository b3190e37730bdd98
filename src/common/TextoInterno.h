#pragma once
// Small text helpers shared by the utility object's files.
#include "core/Regional.h"

#include <QString>

namespace EDivTexto {

// Without leading and trailing spaces (only spaces: tabs and line breaks stay).
inline QString aparaBrancos(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

inline bool soBrancos(const QString &s) { return aparaBrancos(s).isEmpty(); }

// The number the text's leading characters spell (the plain number reading); 0 when none.
inline double valorInicial(const QString &s) { return MainMod::NumeroSimples(s).toDouble(); }

} // namespace EDivTexto
