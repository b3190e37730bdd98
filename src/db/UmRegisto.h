#pragma once
// The typed one-row read, in place of "query, bind, read one row into a struct" by hand:
//
//     return Execucao::primeiro<ParamRodape>(cn, QStringLiteral("SELECT a, b FROM ParamGeral LIMIT 1"), {},
//                                            [](const Execucao::Registo &r) { return ParamRodape{...}; });
#include "core/Result.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

class DbConnection;

namespace Execucao {

class Preparadas;

// The first row of the query with its values bound (numeric values come as text, exactly);
// nullopt when there is none. Readers go through `primeiro`, which checks what they ask.
Result<std::optional<QSqlRecord>> primeiroRegisto(DbConnection &cn, const QString &sql, const QVariantList &valores = {},
                                                  const std::source_location &loc = std::source_location::current());
// The same through a run's statements (prepared once for the run).
Result<std::optional<QSqlRecord>> primeiroRegisto(Preparadas &p, const QString &sql, const QVariantList &valores,
                                                  const std::source_location &loc = std::source_location::current());

// The first row as the reader of `primeiro` sees it: its values by position or by the names the
// result gives them. A position or a name the statement did not select is kept, and is the read's
// error (a typo would give an empty text or a 0).
class Registo {
public:
    explicit Registo(QSqlRecord r) : m_r(std::move(r)) {}
    int count() const { return m_r.count(); }
    QVariant value(int i) const;
    QVariant value(const QString &nome) const;
    bool isNull(int i) const { return value(i).isNull(); }
    bool isNull(const QString &nome) const { return value(nome).isNull(); }
    // The first position or name asked that the row does not have.
    const std::optional<QString> &emFalta() const { return m_emFalta; }

private:
    QSqlRecord m_r;
    mutable std::optional<QString> m_emFalta;
};
// The error of a reader that asked what the row does not have.
Error semColuna(const QString &coluna, const std::source_location &loc);

// The row read into a T by `le` (a name it asks that the row lacks is the read's error).
template <typename T, typename Le>
Result<std::optional<T>> leRegisto(Result<std::optional<QSqlRecord>> r, Le &le, const std::source_location &loc)
{
    if (!r) return r.error();
    if (!r->has_value()) return std::optional<T>();
    const Registo registo(std::move(**r));
    if constexpr (std::is_same_v<std::invoke_result_t<Le, const Registo &>, Result<T>>) {
        Result<T> v = le(registo);
        if (registo.emFalta()) return semColuna(*registo.emFalta(), loc);
        if (!v) return v.error();
        return std::optional<T>(std::move(v).value());
    } else {
        T v = le(registo);
        if (registo.emFalta()) return semColuna(*registo.emFalta(), loc);
        return std::optional<T>(std::move(v));
    }
}

// The same read into a T by `le`, a function of the row that gives T or Result<T> (a row it
// cannot read is that error, never a default T).
template <typename T, typename Le>
Result<std::optional<T>> primeiro(DbConnection &cn, const QString &sql, const QVariantList &valores, Le &&le,
                                  const std::source_location &loc = std::source_location::current())
{
    return leRegisto<T>(primeiroRegisto(cn, sql, valores, loc), le, loc);
}
// The same through a run's statements.
template <typename T, typename Le>
Result<std::optional<T>> primeiro(Preparadas &p, const QString &sql, const QVariantList &valores, Le &&le,
                                  const std::source_location &loc = std::source_location::current())
{
    return leRegisto<T>(primeiroRegisto(p, sql, valores, loc), le, loc);
}

} // namespace Execucao
