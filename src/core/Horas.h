#pragma once
// Times of day as stored ("hh:mm") and as shown, for the printouts without widgets and for the
// time boxes (common/ValidateTime.h).
#include <QString>

namespace Horas {

// A stored time as shown: both parts zero-filled to two digits, the regional time separator
// between them; "" unless the text has a second part.
QString local(const QString &hhmm);

} // namespace Horas
