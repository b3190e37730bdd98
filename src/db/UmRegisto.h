#pragma once
// The typed one-row read, in place of "query, bind, read one row into a struct" by hand:
//
//     return Execucao::primeiro<ParamRodape>(cn, QStringLiteral("SELECT a, b FROM ParamGeral LIMIT 1"), {},
//                                            [](const Execucao::Registo &r) { return ParamRodape{...}; });
#include "core/Money.h"
#include "core/Result.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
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
    // The column's amount, as `montante` reads it.
    Result<Money> montante(const QString &nome) const;
    // Each column of `colunas` ({name, member} pairs) into its member of `destino`: its text, or
    // its amount as `montante` reads it (the first that is no amount is the error).
    template <typename T, typename Colunas>
    void textos(T &destino, const Colunas &colunas) const
    {
        for (const auto &[coluna, membro] : colunas) destino.*membro = value(QLatin1String(coluna)).toString();
    }
    template <typename T, typename Colunas>
    Status montantes(T &destino, const Colunas &colunas) const
    {
        for (const auto &[coluna, membro] : colunas) {
            Result<Money> m = montante(QLatin1String(coluna));
            if (!m) return m.error();
            destino.*membro = *m;
        }
        return {};
    }
    // The first position or name asked that the row does not have.
    const std::optional<QString> &emFalta() const { return m_emFalta; }

private:
    QSqlRecord m_r;
    mutable std::optional<QString> m_emFalta;
};
// An amount as the read gives it (numeric as exact text): Null or "" is 0, a value that is no
// amount error 13, never a 0.
Result<Money> montante(const QVariant &v);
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

// A reader's column written once, for the SELECT list and for the read: its name and the member
// of T it fills (a QString member takes the value's text, a QVariant one the value).
template <typename T, typename V>
using Membros = std::initializer_list<std::pair<const char *, V T::*>>;

// Fills `destino`'s members from the first row of "SELECT <the columns> <resto>"; Nao for no row,
// nothing filled.
template <typename V = QString, typename T>
Result<Resposta> preenche(DbConnection &cn, T &destino, Membros<T, V> colunas, const QString &resto, const QVariantList &valores,
                          const std::source_location &loc = std::source_location::current())
{
    QStringList lista;
    for (const auto &c : colunas) lista << QLatin1String(c.first);
    const Result<std::optional<bool>> r = primeiro<bool>(
        cn, QStringLiteral("SELECT %1 %2").arg(lista.join(QStringLiteral(", ")), resto), valores,
        [&](const Registo &linha) {
            if constexpr (std::is_same_v<V, QVariant>)
                for (const auto &[coluna, membro] : colunas) destino.*membro = linha.value(QLatin1String(coluna));
            else
                linha.textos(destino, colunas);
            return true;
        },
        loc);
    if (!r) return r.error();
    return resposta(r->has_value());
}

} // namespace Execucao
