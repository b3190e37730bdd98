#pragma once
// Readable QString values in failure messages.
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

#include "core/Money.h"
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toString().toStdString(); }
