#pragma once
// The typed one-row read, in place of "query, bind, read one row into a struct" by hand:
//
//     return Execucao::primeiro<ParamRodape>(cn, QStringLiteral("SELECT a, b FROM ParamGeral LIMIT 1"), {},
//                                            [](const QSqlRecord &r) { return ParamRodape{...}; });
#include "core/Result.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

class DbConnection;

namespace Execucao {

// The first row of the query with its values bound (numeric values come as text, exactly);
// nullopt when there is none.
Result<std::optional<QSqlRecord>> primeiroRegisto(DbConnection &cn, const QString &sql, const QVariantList &valores = {},
                                                  const std::source_location &loc = std::source_location::current());

// The same read into a T by `le`, a function of the record that gives T or Result<T> (a row it
// cannot read is that error, never a default T).
template <typename T, typename Le>
Result<std::optional<T>> primeiro(DbConnection &cn, const QString &sql, const QVariantList &valores, Le &&le,
                                  const std::source_location &loc = std::source_location::current())
{
    Result<std::optional<QSqlRecord>> r = primeiroRegisto(cn, sql, valores, loc);
    if (!r) return r.error();
    if (!r->has_value()) return std::optional<T>();
    if constexpr (std::is_same_v<std::invoke_result_t<Le, const QSqlRecord &>, Result<T>>) {
        Result<T> v = le(**r);
        if (!v) return v.error();
        return std::optional<T>(std::move(v).value());
    } else {
        return std::optional<T>(le(**r));
    }
}

} // namespace Execucao
