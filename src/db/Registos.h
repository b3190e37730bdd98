#pragma once
// Whole-row work on catalogued tables for the utility class: counts, Null clean-up, row
// copies, the values that fill list and combo boxes, and one value of a query. Table and
// column names are checked against the catalogue before any SQL; a condition is the program's
// own text with "?" placeholders, its values bound in order:
//
//     Registos::conta(cn, QStringLiteral("TabViaturas"), {QStringLiteral("ProximaRevisao > ?"), {0}});
#include "core/Result.h"
#include "db/Condicao.h"
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <utility>

namespace Catalogo {
struct Tabela;
}

namespace Registos {

// A boolean expression without its WHERE / AND keyword ("" for every row), and its values.
using Condicao = Execucao::Condicao;

// The table of either kind of database (company first), or an error naming it.
Result<const Catalogo::Tabela *> tabela(const QString &nome);

// Rows of the table that satisfy the condition.
Result<qint64> conta(DbConnection &cn, const QString &tabela, const Condicao &onde = {});

// In the selected rows (NumRegisto > 0 and the condition), every Null of a number column
// becomes 0 and every Null of a text column the empty text, in one statement; timestamps,
// booleans, floating-point and binary columns stay Null. Rows without such a Null are not
// touched. The number of rows changed.
Result<qint64> limpaNulos(DbConnection &cn, const Catalogo::Tabela &tabela, const Condicao &onde = {});

// Copies the selected rows of `origem` into the same table on `destino` (which may be the same
// connection), each under a new NumRegisto, in one transaction on `destino`: all rows or none.
// With a key column, every copy gets `valorChave` in it; an empty `valorChave` takes the first
// source row's key and gives it back. With `soSeNaoExiste`, a row is written only while the
// destination has no row with that key (compared as text). The NumRegisto of the last row
// written, 0 when none.
struct Duplicacao {
    QString campoChave;  // "" for none
    QString valorChave;  // in: the key of the copies ("" for the first source row's); out: the key used
    Condicao origem;     // the source rows
    bool soSeNaoExiste = false;
};
Result<qint64> duplica(DbConnection &origem, DbConnection &destino, const Catalogo::Tabela &tabela, Duplicacao &d);

// Codigo and Descricao of every row, ordered by Codigo; a Null reads as the empty text.
Result<QList<std::pair<QString, QString>>> codigosEDescricoes(DbConnection &cn, const QString &tabela);

// The values of `campo` of every row ordered by `ordem` (repeats kept), or, with a second table
// and column, the distinct values of both columns merged and sorted. Nulls are left out.
Result<QStringList> valoresDeColuna(DbConnection &cn, const QString &tabela, const QString &campo, const QString &ordem);
Result<QStringList> valoresDeDuasColunas(DbConnection &cn, const QString &tabela, const QString &campo,
                                         const QString &tabela2, const QString &campo2);

// Column `campo` of the first row of the program's query: nullopt when there is no row or it
// is Null; otherwise its value with its own type (amounts as Money, texts, numbers, dates).
// A column the query lacks is an error.
Result<std::optional<QVariant>> valor(DbConnection &cn, const QString &sql, const QVariantList &valores,
                                      const QString &campo);

} // namespace Registos
