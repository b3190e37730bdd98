#pragma once
// Readable texts and amounts in failure messages, and UTF-8 literals as QString.
#include "core/Money.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toString().toStdString(); }

inline QString u(const char *s) { return QString::fromUtf8(s); }
