#include "core/DataCurta.h"

#include "core/MainMod.h"

namespace MainMod {

QString EscreveData(const QDate &d, const QString &fmt)
{
    QString out;
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar c = fmt[i].toLower();
        qsizetype j = i;
        while (j < fmt.size() && fmt[j].toLower() == c) ++j;
        const int width = int(j - i);
        if (c == u'd')
            out += QString::number(d.day()).rightJustified(width, u'0');
        else if (c == u'm')
            out += QString::number(d.month()).rightJustified(width, u'0');
        else if (c == u'y' || c == u'a')
            out += width <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                              : QString::number(d.year()).rightJustified(width, u'0');
        else
            out += fmt.mid(i, width);
        i = j;
    }
    return out;
}

QString FormatoDataCurta() { return FormatoData.isEmpty() ? QStringLiteral("dd-MM-yyyy") : FormatoData; }

QString DataCurta(const QString &armazenada)
{
    if (armazenada.isEmpty()) return QString();
    const QDate d = QDate::fromString(armazenada, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return armazenada;
    return EscreveData(d, FormatoDataCurta());
}

QString DataCurta(const QDate &d) { return d.isValid() ? EscreveData(d, FormatoDataCurta()) : QString(); }

} // namespace MainMod
