/*
 * Adds foreseen days to a start date and checks the order of two dates, all on text.
 */
#include "movements/RegrasTrabalhos.h"

#include <QDate>

namespace RegrasTrabalhos {

QString dataFinal(const QString &inicio, int dias)
{
    const QDate d = QDate::fromString(inicio, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || dias <= 0) return QString();
    return d.addDays(dias).toString(QStringLiteral("yyyy-MM-dd"));
}

bool finalAnterior(const QString &inicio, const QString &fim)
{
    // Text order is date order here, as year, month and day come padded.
    return !fim.trimmed().isEmpty() && !inicio.trimmed().isEmpty() && inicio > fim;
}

} // namespace RegrasTrabalhos
