#pragma once
// Four-decimal fixed-point amount: a signed 64-bit count of ten-thousandths.
// Conversions from text and double round half to even; overflow throws
// std::overflow_error, it never wraps.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr std::int64_t Scale = 10000;
    // The text of the overflow the operators throw.
    static constexpr const char *ForaDoIntervalo = "Money: amount out of range";

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    static Money fromInt(std::int64_t units);
    // Plain decimal text: optional sign, digits, optional '.', digits, optional exponent (E/e/D/d).
    // Blanks are not accepted here; nullopt for text that is not a number or out of range.
    static std::optional<Money> parse(const QString &text);
    // Exact binary value of the double, rounded half to even; nullopt for NaN/inf/out of range.
    static std::optional<Money> fromDouble(double value);
    // A value read from Qt SQL: numeric arrives as text with QSql::HighPrecision, or as a number.
    // Null, empty or unreadable gives nullopt.
    static std::optional<Money> fromSql(const QVariant &value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // "-1234.5600": always four decimals, '.' separator, no grouping. Also the bound form for SQL.
    QString toString() const;
    // Bind value for a numeric(19,4) parameter: text, so that nothing passes through a double.
    QVariant toSql() const { return QVariant(toString()); }
    // Rounded to `decimals` (0..4) half to even.
    Money rounded(int decimals) const;

    Money operator-() const;
    Money &operator+=(Money o);
    Money &operator-=(Money o);
    friend Money operator+(Money a, Money b) { a += b; return a; }
    friend Money operator-(Money a, Money b) { a -= b; return a; }
    // Product of two amounts, rounded half to even to four decimals.
    friend Money operator*(Money a, Money b);
    // Quotient rounded half to even; division by zero throws std::domain_error.
    friend Money operator/(Money a, Money b);
    // The same without throwing, for a caller whose rule gives the failure an answer of its own:
    // nullopt where the operators throw (out of range, division by zero).
    static std::optional<Money> soma(Money a, Money b);
    static std::optional<Money> diferenca(Money a, Money b);
    static std::optional<Money> produto(Money a, Money b);
    static std::optional<Money> quociente(Money a, Money b);
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

    static constexpr Money max() { return fromRaw(INT64_MAX); }
    static constexpr Money min() { return fromRaw(INT64_MIN); }

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
