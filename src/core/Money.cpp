#include "core/Money.h"

#include "core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using i128 = __int128;


// The amount of `v` ten-thousandths, or the end of the range it passes.
Money::Conta emMontante(i128 v)
{
    if (v > i128(INT64_MAX)) return Money::Conta::falhou(Money::Conta::Falha::AcimaDoMaximo);
    if (v < i128(INT64_MIN)) return Money::Conta::falhou(Money::Conta::Falha::AbaixoDoMinimo);
    return Money::fromRaw(std::int64_t(v));
}

// Divides rounding half to even. d > 0.
i128 divRoundHalfEven(i128 n, i128 d)
{
    bool neg = n < 0;
    if (neg) n = -n;
    i128 q = n / d, r = n % d;
    i128 twice = r * 2;
    if (twice > d || (twice == d && (q & 1)))
        ++q;
    return neg ? -q : q;
}

} // namespace

Money Money::fromInt(std::int64_t units)
{
    if (units > INT64_MAX / Scale || units < INT64_MIN / Scale) throw std::overflow_error("Money: amount out of range");
    return fromRaw(units * Scale);
}

std::optional<Money> Money::parse(const QString &text)
{
    // The common form, "[+-]digits[.digits]" with at most 14 integer digits and 4 decimals,
    // fits and needs no rounding: read at once (a long list parses two amounts a row).
    {
        const char16_t *p = reinterpret_cast<const char16_t *>(text.constData()), *const e = p + text.size();
        bool negativo = false;
        if (p < e && (*p == u'+' || *p == u'-')) negativo = *p++ == u'-';
        std::int64_t v = 0;
        int inteiros = 0, decimais = 0;
        for (; p < e && *p >= u'0' && *p <= u'9' && inteiros <= 14; ++p, ++inteiros) v = v * 10 + (*p - u'0');
        if (inteiros <= 14 && p < e && *p == u'.')
            for (++p; p < e && *p >= u'0' && *p <= u'9' && decimais <= 4; ++p, ++decimais) v = v * 10 + (*p - u'0');
        if (p == e && inteiros <= 14 && decimais <= 4 && inteiros + decimais > 0) {
            for (int k = decimais; k < 4; ++k) v *= 10;
            return fromRaw(negativo ? -v : v);
        }
    }
    const QString t = text;
    int i = 0, n = t.size();
    if (n == 0) return std::nullopt;
    bool neg = false;
    if (t[i] == u'+' || t[i] == u'-') { neg = t[i] == u'-'; ++i; }
    // digits before and after the point, kept exactly while they matter
    QString intDigits, fracDigits;
    bool any = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) { intDigits += t[i]; ++i; any = true; }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) { fracDigits += t[i]; ++i; any = true; }
    }
    if (!any) return std::nullopt;
    long exponent = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        ++i;
        bool eneg = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) { eneg = t[i] == u'-'; ++i; }
        bool edig = false;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            edig = true;
            if (exponent < 100000) exponent = exponent * 10 + t[i].digitValue();
            ++i;
        }
        if (!edig) return std::nullopt;
        if (eneg) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    // Shift the decimal point by the exponent, then split at four decimals.
    QString digits = intDigits + fracDigits;
    long point = intDigits.size() + exponent; // position of the point in `digits`
    // strip leading zeros to keep the integer part small
    int lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == u'0' && point > 1) { ++lead; --point; }
    digits = digits.mid(lead);
    if (point > 20) {
        // more than 20 integer digits: out of range unless all zero
        bool allZero = true;
        for (QChar c : digits) if (c != u'0') { allZero = false; break; }
        if (!allZero) return std::nullopt;
        return Money();
    }
    QString whole, rest; // whole = digits up to 4 decimals, rest = the remainder for rounding
    long keep = point + 4;
    if (keep <= 0) {
        whole = QStringLiteral("0");
        rest = QString(int(-keep), u'0') + digits;
    } else if (keep >= digits.size()) {
        whole = digits + QString(int(keep - digits.size()), u'0');
    } else {
        whole = digits.left(int(keep));
        rest = digits.mid(int(keep));
    }
    i128 v = 0;
    for (QChar c : whole) {
        v = v * 10 + c.digitValue();
        if (v > i128(INT64_MAX) + 1) return std::nullopt;
    }
    if (!rest.isEmpty()) {
        int first = rest[0].digitValue();
        bool beyond = false;
        for (int k = 1; k < rest.size(); ++k) if (rest[k] != u'0') { beyond = true; break; }
        if (first > 5 || (first == 5 && (beyond || (v & 1))))
            ++v;
    }
    if (neg) v = -v;
    if (v > i128(INT64_MAX) || v < i128(INT64_MIN)) return std::nullopt;
    return fromRaw(std::int64_t(v));
}

std::optional<Money> Money::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 9.3e14)
        return std::nullopt;
    // Below 2^42 ten-thousandths the product's rounding error is under 1/4096 of one, so a
    // fraction further than 1/256 from a half stays on its side: the nearest count is the
    // rounded product's. Near a half, the exact decimal decides, half to even.
    const double escalado = value * double(Scale);
    if (std::fabs(escalado) < 4.0e12) {
        const double baixo = std::floor(escalado), fraccao = escalado - baixo;
        if (std::fabs(fraccao - 0.5) > 1.0 / 256) return fromRaw(std::int64_t(fraccao < 0.5 ? baixo : baixo + 1));
    }
    // The exact binary value in decimals, with "." whatever the C locale; 60 decimals covers every
    // digit that can matter here.
    char buf[128];
    const std::to_chars_result t = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 60);
    if (t.ec != std::errc()) return std::nullopt;
    return parse(QString::fromLatin1(buf, t.ptr - buf));
}

std::optional<Money> Money::fromSql(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        if (value.toLongLong() > INT64_MAX / Scale || value.toLongLong() < INT64_MIN / Scale) return std::nullopt;
        return fromInt(value.toLongLong());
    default:
        return parse(value.toString().trimmed());
    }
}

QString Money::toString() const
{
    i128 v = m_raw;
    bool neg = v < 0;
    if (neg) v = -v;
    std::uint64_t whole = std::uint64_t(v / Scale);
    unsigned frac = unsigned(v % Scale);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%04u", neg ? "-" : "", (unsigned long long)whole, frac);
    return QString::fromLatin1(buf);
}

Money::Conta Money::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    i128 unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    return emMontante(divRoundHalfEven(m_raw, unit) * unit);
}

void MoneyDetail::valorDeContaFalhada(int falha)
{
    static const char *const nomes[] = {"none", "above the maximum", "below the minimum", "division by zero"};
    qCCritical(lcCore) << "amount of a failed Money::Conta read:" << (falha >= 0 && falha < 4 ? nomes[falha] : "?");
    std::abort();
}

Money::Conta &Money::Conta::operator+=(Conta o)
{
    *this = soma(*this, o);
    return *this;
}

Money::Conta &Money::Conta::operator-=(Conta o)
{
    *this = diferenca(*this, o);
    return *this;
}

Money::Conta Money::soma(Conta a, Conta b)
{
    if (!a) return a;
    if (!b) return b;
    return emMontante(i128((*a).m_raw) + (*b).m_raw);
}

Money::Conta Money::diferenca(Conta a, Conta b)
{
    if (!a) return a;
    if (!b) return b;
    return emMontante(i128((*a).m_raw) - (*b).m_raw);
}

Money::Conta Money::produto(Conta a, Conta b)
{
    if (!a) return a;
    if (!b) return b;
    return emMontante(divRoundHalfEven(i128((*a).m_raw) * (*b).m_raw, Scale));
}

Money::Conta Money::quociente(Conta a, Conta b)
{
    if (!a) return a;
    if (!b) return b;
    if ((*b).m_raw == 0) return Conta::falhou(Conta::Falha::DivisaoPorZero);
    i128 n = i128((*a).m_raw) * Scale;
    i128 d = (*b).m_raw;
    if (d < 0) { d = -d; n = -n; }
    return emMontante(divRoundHalfEven(n, d));
}
