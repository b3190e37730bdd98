#include "core/Regional.h"

#include "core/MainMod.h"

#include <QLocale>
#include <stdexcept>

namespace MainMod {

namespace {

QString firstNonLetter(const QString &format, const QString &fallback)
{
    for (QChar c : format)
        if (!c.isLetter()) return QString(c);
    return fallback;
}

bool readsAsNumber(const QString &s)
{
    bool ok = false;
    s.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

RegionalSettings LeSettingsSistema()
{
    const QLocale loc = QLocale::system();
    RegionalSettings r;
    r.decimal = loc.decimalPoint();
    r.thousand = loc.groupSeparator();
    r.grouping = QStringLiteral("3;0");
    r.shortDate = loc.dateFormat(QLocale::ShortFormat);
    r.timeSep = firstNonLetter(loc.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    r.dateSep = firstNonLetter(r.shortDate, QStringLiteral("/"));
    return r;
}

void AcertaLocale() { AcertaLocale(LeSettingsSistema()); }

void AcertaLocale(const RegionalSettings &source)
{
    SeparadorDecimal = source.decimal;
    SeparadorMilhares = source.thousand;
    Agrupamento = source.grouping.left(1);
    FormatoData = source.shortDate;
    SeparadorHoras = source.timeSep;
    SeparadorData = source.dateSep;

    // Only plain arrangements of two-digit day, two-digit month and four-digit year are usable.
    const QString f = FormatoData.toUpper();
    const QString s = SeparadorData;
    const QString y = f.contains(u'Y') ? QStringLiteral("YYYY") : QStringLiteral("AAAA");
    const QString dd = QStringLiteral("DD"), mm = QStringLiteral("MM");
    const QString accepted[] = {dd + s + mm + s + y, mm + s + dd + s + y, mm + s + y + s + dd,
                                y + s + mm + s + dd, y + s + dd + s + mm, dd + s + y + s + mm};
    bool ok = false;
    for (const QString &a : accepted)
        if (f == a) { ok = true; break; }
    if (!ok)
        FormatoData = f.contains(u'Y') ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("dd-MM-aaaa");

    if (SeparadorDecimal == u"-") SeparadorDecimal = QStringLiteral(".");
    if (SeparadorMilhares == u"-") SeparadorMilhares = QStringLiteral(",");
    if (SeparadorDecimal == SeparadorMilhares) {
        SeparadorMilhares = QStringLiteral(",");
        SeparadorDecimal = QStringLiteral(".");
    }
    if (readsAsNumber(SeparadorData)) SeparadorData = QStringLiteral("-");
    SeparadorDataLido = SeparadorData;
    if (SeparadorData.trimmed().isEmpty()) SeparadorData = QStringLiteral("-");
}

Money ConverteNumero(const QString &text)
{
    const QString t = text.trimmed();
    QString mapped;
    mapped.reserve(t.size());
    for (QChar c : t) {
        const QString ch = QString(c).trimmed();
        if (!ch.isEmpty() && ch == SeparadorMilhares) continue;
        if (!ch.isEmpty() && ch == SeparadorDecimal) { mapped += u'.'; continue; }
        mapped += c;
    }
    // Blanks anywhere are ignored; then the longest leading number is taken.
    QString s;
    for (QChar c : mapped)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
    int i = 0;
    const int n = s.size();
    auto digit = [&](int k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool any = false;
    while (digit(i)) { ++i; any = true; }
    if (i < n && s[i] == u'.') {
        ++i;
        while (digit(i)) { ++i; any = true; }
    }
    if (!any) return Money();
    int end = i;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        if (digit(j)) {
            while (digit(j)) ++j;
            end = j;
        }
    }
    const auto m = Money::parse(s.left(end));
    if (!m) throw std::overflow_error("ConverteNumero: number outside the amount range");
    return *m;
}

} // namespace MainMod
