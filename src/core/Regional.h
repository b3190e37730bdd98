#pragma once
// Regional conventions: read from the system once, corrected for the program, kept in the
// context. Nothing here writes the system's settings.
#include "core/Money.h"

#include <QString>

namespace MainMod {

struct RegionalSettings {
    QString decimal;   // decimal separator
    QString thousand;  // thousands separator
    QString grouping;  // digit-group sizes, e.g. "3;0"
    QString shortDate; // short-date format, e.g. "dd/MM/yyyy"
    QString timeSep;   // time separator
    QString dateSep;   // date separator
};

// The current system locale as the program reads it.
RegionalSettings LeSettingsSistema();

// Fills the regional values of the context from `source` and corrects what the program
// cannot work with (see the .cpp).
void AcertaLocale(const RegionalSettings &source);
void AcertaLocale();

// A number typed or shown in the regional form as an amount: thousands separators dropped,
// the decimal separator read as the point, leading number taken, the rest ignored; unreadable
// text gives 0. Throws std::overflow_error when the number is outside the amount range.
Money ConverteNumero(const QString &text);

} // namespace MainMod
