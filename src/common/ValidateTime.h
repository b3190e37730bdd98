#pragma once
// Times of day typed in a text box: stored as "hh:mm", shown with the regional time separator.
// Beside them, the FTP windows' progress reset.
#include "core/Result.h"

#include <QString>

class BarraEstado;
class QLineEdit;
class QProgressBar;

namespace ValidateTime {

// On every change of the box: keeps the digits and the first time separator, caret in place.
void FiltraHora(QLineEdit *txt);
// When the box loses the focus: completes the text to hh<sep>mm ("9" 09:00, "123" 12:03,
// "1234" 12:34); a text that is no time is told to the user ("Hora Inválida!"), emptied and
// given the focus again.
void ValidaHora(QLineEdit *txt);
// A time typed in an editor's hour box as "hh:mm": digits only, a final "60" rolled over to the
// next hour ("0960" is 10:00), a single minute digit filled on the left. A blank stays "". Hours
// above 23 or minutes above 59 are refused: the error "Hora Inválida!".
Result<QString> FormataHora(const QString &texto);
// Shown form to stored form; "" unless the text has exactly two parts.
QString HoraLocalToHHMM(const QString &hora);
// Stored form to shown form; "" without a second part.
QString HHMMToHoraLocal(const QString &hhmm);

// Before and after a transfer run: the bar's minimum, maximum, value 0, then the status bar's
// second panel emptied, in that order. No guard: a missing piece ends it there.
void IniciaProgresso(QProgressBar *pgBar, BarraEstado *status, qint32 minimo, qint32 maximo);

} // namespace ValidateTime
