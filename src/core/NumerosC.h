#pragma once
// Number text between the program and C code ("%f", strtod and the libraries built on them, such
// as libxlsxwriter's cells and margins) is always in the "C" form: the application object sets the
// whole C locale from the environment (a Portuguese desktop writes "450,5"), so every main calls
// `fixa` right after making it. The rest of the locale (characters, messages) stays the user's.
#include <QString>

namespace NumerosC {

void fixa();
// The C library's numeric locale now, "C" once `fixa` ran.
QString actual();

} // namespace NumerosC
