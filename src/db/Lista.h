#pragma once
// The typed list read, beside the one-row read (db/UmRegisto.h), in place of "query, bind, loop
// over q.next() reading the columns by position" by hand:
//
//     return Execucao::lista<Ocorrencia>(cn, QStringLiteral("TabCondutoresHistoricoOcorrencias"),
//                                        {QStringLiteral("Data"), QStringLiteral("Ocorrencia")},
//                                        QStringLiteral(" WHERE Condutor = ? ORDER BY Data, NumRegisto"), {codigo},
//                                        [](const Linha &l) { return Ocorrencia{l.texto(QStringLiteral("Data")), ...}; });
//
// The columns are read by name: each is a column of the catalogued table, checked before any SQL
// as Linhas::carrega checks its own, its value converted by the column's type (numeric as Money,
// integers, timestamp QDateTime, a Null an invalid QVariant); or an expression under a name of
// its own, its value as the driver gives it (numeric as exact text).
#include "core/Result.h"
#include "db/Condicao.h"
#include "db/Linha.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <source_location>
#include <type_traits>
#include <utility>

class DbConnection;
namespace Catalogo {
struct Tabela;
}

namespace Execucao {

// Where a read's rows come from; a row reads the same from both, each value of the same type.
//   Qt:    Qt's driver walks the result (the rows held whole by the server's answer);
//   Libpq: libpq's single-row mode on the connection's handle, each row handed as the server sends
//          it, none of the result held: many rows read once, in order (a history, a sheet). Past
//          the first rows, a value met again in its column is the value made the first time.
//          Floating point, times and binary values are refused there, before the reader is called.
enum class Via { Qt, Libpq };

// A column of a list: the table's column `nome`, or `expressao` read under the name `nome` (an
// amount expression as Money, Null kept as Null).
struct ColunaLista {
    ColunaLista(const QString &coluna) : nome(coluna) {}
    ColunaLista(const QString &nomeProprio, const QString &expressaoSql, bool comoMontante = false)
        : nome(nomeProprio), expressao(expressaoSql), montante(comoMontante)
    {
    }
    QString nome;
    QString expressao;
    bool montante = false;
};

// Runs "SELECT <colunas> FROM <tabela><resto>" (`resto`: an alias, joins, WHERE, ORDER BY, with a
// `?` for each of `valores`) and hands each row to `cada`, stopping at its first error. A column
// the table does not have, or a name that is no SQL name, is an error before any SQL runs.
Status percorre(DbConnection &cn, const Catalogo::Tabela &tabela, const QList<ColunaLista> &colunas, const QString &resto,
                const QVariantList &valores, const std::function<Status(const Linha &)> &cada,
                const std::source_location &loc = std::source_location::current());
Status percorre(DbConnection &cn, const Catalogo::Tabela &tabela, const QList<ColunaLista> &colunas, const QString &resto,
                const QVariantList &valores, const std::function<Status(const Linha &)> &cada, Via via,
                const std::source_location &loc = std::source_location::current());

// A read of the program's own statement over several tables: every column an expression under
// a name of its own (checked before any SQL), the rows of "SELECT <colunas> FROM <de> WHERE
// <onde, each in brackets, joined by AND> <depois>".
struct Origem {
    QString de;            // the tables and their joins
    QList<Condicao> onde;  // none: every row
    QString depois;        // GROUP BY, ORDER BY
    QVariantList valores{}; // the values of the `?` in the columns' expressions and in `de`, in order
};
// The statement of that read, its values appended to `valores` in order.
Result<QString> instrucao(const QList<ColunaLista> &colunas, const Origem &origem, QVariantList &valores);
Status percorre(DbConnection &cn, const QList<ColunaLista> &colunas, const Origem &origem,
                const std::function<Status(const Linha &)> &cada, Via via = Via::Qt,
                const std::source_location &loc = std::source_location::current());
// A read of a whole statement of the program's own, its columns by the names the statement gives
// them (the server's: lower case unless quoted); those named in `montantes` (without regard to
// case) read as Money. Nothing else tells their names before the first row.
Status percorre(DbConnection &cn, const SqlStatement &instrucao, const QStringList &montantes,
                const std::function<Status(const Linha &)> &cada, Via via = Via::Qt,
                const std::source_location &loc = std::source_location::current());

// The table by name in the company catalogue; an error that names it when it is not there.
Result<const Catalogo::Tabela *> tabelaDaEmpresa(const QString &nome);

// Every row read into a T by `le`, a function of the row that gives T or Result<T> (a row it
// cannot read is that error, never a default T or a shorter list).
// Each row read into a T and appended to `lidas` (a reader's error stops the read).
template <typename T, typename Le>
std::function<Status(const Linha &)> acrescenta(QList<T> &lidas, Le &le)
{
    return [&lidas, &le](const Linha &l) -> Status {
        if constexpr (std::is_same_v<std::invoke_result_t<Le, const Linha &>, Result<T>>) {
            Result<T> v = le(l);
            if (!v) return v.error();
            lidas.append(std::move(v).value());
        } else {
            lidas.append(le(l));
        }
        return {};
    };
}

template <typename T, typename Le>
Result<QList<T>> lista(DbConnection &cn, const Catalogo::Tabela &tabela, const QList<ColunaLista> &colunas,
                       const QString &resto, const QVariantList &valores, Le &&le, Via via = Via::Qt,
                       const std::source_location &loc = std::source_location::current())
{
    QList<T> lidas;
    if (const Status s = percorre(cn, tabela, colunas, resto, valores, acrescenta<T>(lidas, le), via, loc); !s) return s.error();
    return lidas;
}

// The same over the program's own statement (Origem).
template <typename T, typename Le>
Result<QList<T>> lista(DbConnection &cn, const QList<ColunaLista> &colunas, const Origem &origem, Le &&le, Via via = Via::Qt,
                       const std::source_location &loc = std::source_location::current())
{
    QList<T> lidas;
    if (const Status s = percorre(cn, colunas, origem, acrescenta<T>(lidas, le), via, loc); !s) return s.error();
    return lidas;
}

// The same over a whole statement of the program's own (its columns by the names the result gives).
template <typename T, typename Le>
Result<QList<T>> lista(DbConnection &cn, const SqlStatement &instrucao, const QStringList &montantes, Le &&le, Via via = Via::Qt,
                       const std::source_location &loc = std::source_location::current())
{
    QList<T> lidas;
    if (const Status s = percorre(cn, instrucao, montantes, acrescenta<T>(lidas, le), via, loc); !s) return s.error();
    return lidas;
}

// The same for a table of the company database, by name.
template <typename T, typename Le>
Result<QList<T>> lista(DbConnection &cn, const QString &tabela, const QList<ColunaLista> &colunas, const QString &resto,
                       const QVariantList &valores, Le &&le, Via via = Via::Qt,
                       const std::source_location &loc = std::source_location::current())
{
    const Result<const Catalogo::Tabela *> t = tabelaDaEmpresa(tabela);
    if (!t) return t.error();
    return lista<T>(cn, **t, colunas, resto, valores, std::forward<Le>(le), via, loc);
}

} // namespace Execucao
