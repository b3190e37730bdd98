#include "core/DataCurta.h"

#include "core/MainMod.h"

#include <iterator>

namespace MainMod {

namespace {

// v, left-filled with zeros to `largura` digits, appended without a text of its own.
void escreveNumero(QString &out, int v, int largura)
{
    if (v < 0) {
        out += QString::number(v).rightJustified(largura, u'0');
        return;
    }
    char16_t buf[16];
    char16_t *const fim = buf + std::size(buf);
    char16_t *p = fim;
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (qsizetype zeros = largura - (fim - p); zeros > 0; --zeros) out += u'0';
    out.append(reinterpret_cast<const QChar *>(p), fim - p);
}

} // namespace

void EscreveDataEm(QString &out, const QDate &d, const QString &fmt)
{
    for (qsizetype i = 0; i < fmt.size();) {
        const QChar c = fmt[i].toLower();
        qsizetype j = i;
        while (j < fmt.size() && fmt[j].toLower() == c) ++j;
        const int width = int(j - i);
        if (c == u'd')
            escreveNumero(out, d.day(), width);
        else if (c == u'm')
            escreveNumero(out, d.month(), width);
        else if (c == u'y' || c == u'a')
            width <= 2 ? escreveNumero(out, d.year() % 100, 2) : escreveNumero(out, d.year(), width);
        else
            out += QStringView(fmt).mid(i, width);
        i = j;
    }
}

QString EscreveData(const QDate &d, const QString &fmt)
{
    QString out;
    EscreveDataEm(out, d, fmt);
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
