#pragma once
// Four-decimal fixed-point amount: a signed 64-bit count of ten-thousandths.
// Conversions from text and double round half to even; the arithmetic answers a Conta, which
// says when the result leaves the range: nothing throws, nothing wraps.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths) { Money m; m.m_raw = tenThousandths; return m; }
    // Throws std::overflow_error beyond ±922,337,203,685,477 units (for constants and counts).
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
    // The answer of the arithmetic (below).
    class Conta;
    // Rounded to `decimals` (0..4) half to even (the maximum's units round past the range).
    Conta rounded(int decimals) const;

    // Sum, difference, product and quotient (rounded half to even to four decimals). An operand
    // that is already a failure passes its failure on, so a formula is written as one expression.
    static Conta soma(Conta a, Conta b);
    static Conta diferenca(Conta a, Conta b);
    static Conta produto(Conta a, Conta b);
    static Conta quociente(Conta a, Conta b);
    static Conta simetrico(Conta a);
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

    static constexpr Money max() { return fromRaw(INT64_MAX); }
    static constexpr Money min() { return fromRaw(INT64_MIN); }

private:
    std::int64_t m_raw = 0;
};

namespace MoneyDetail {
// The amount of a failed Conta read as a value is a programming error: stop at once, also in
// release builds (never a 0 taken for an amount).
[[noreturn]] void valorDeContaFalhada(int falha);
} // namespace MoneyDetail

// The answer of the arithmetic: the amount, or why there is none (which end of the range it
// passed, a division by zero). It must be looked at before its amount is used; it is also a
// running total: after a failure it keeps the first failure, whatever is added.
class [[nodiscard]] Money::Conta {
public:
    enum class Falha : std::uint8_t { Nenhuma, AcimaDoMaximo, AbaixoDoMinimo, DivisaoPorZero };
    constexpr Conta() = default;
    constexpr Conta(Money m) : m_valor(m) {}
    static constexpr Conta falhou(Falha f) { Conta c; c.m_falha = f; return c; }
    constexpr explicit operator bool() const { return m_falha == Falha::Nenhuma; }
    constexpr bool has_value() const { return m_falha == Falha::Nenhuma; }
    // The amount, once the answer was looked at: after a failure there is none, and reading it
    // stops the program (MoneyDetail). value_or names what stands in for it.
    constexpr Money operator*() const
    {
        if (m_falha != Falha::Nenhuma) MoneyDetail::valorDeContaFalhada(int(m_falha));
        return m_valor;
    }
    constexpr Money value_or(Money outro) const { return has_value() ? m_valor : outro; }
    constexpr Falha falha() const { return m_falha; }
    Conta &operator+=(Conta o);
    Conta &operator-=(Conta o);

private:
    Money m_valor;
    Falha m_falha = Falha::Nenhuma;
};

inline Money::Conta Money::simetrico(Conta a) { return diferenca(Money(), a); }

Q_DECLARE_METATYPE(Money)
