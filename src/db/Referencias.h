#pragma once
// Where the codes of the master tables are used. The databases declare no foreign keys: a row
// refers to a master row only by carrying its code, so a master row may be deleted only when
// no referencing column holds its code. One table says, per master table (named by the key its
// browse window passes), which columns to look in and how a use is named to the user.
#include "core/Result.h"
#include "db/Connection.h"

#include <QList>
#include <QString>
#include <optional>

namespace Referencias {

// How a referencing column holds the code.
enum class Forma {
    Igual,       // the column equals the code, as the server compares them (citext: any case)
    Contem,      // the column's text holds the code anywhere, letter case mattering; a blank text never
    CadaEmpresa, // the first ParamGeral row of every company database of Empresas (the currencies)
};

struct Referencia {
    QString tabela;   // company table that carries the code
    QString coluna;   // its column compared with the code
    QString lugar;    // the place caption the user is shown
    QString mostrada; // the column whose value follows the caption; empty: the caption is the whole place
    Forma forma = Forma::Igual;
};

struct Entrada {
    QString chave;                 // upper case
    QList<Referencia> referencias; // in the order they are tried; the first use found ends the search
};

// Every entry, in a fixed order.
const QList<Entrada> &tabela();
// The entry of `chave` (leading and trailing blanks and letter case do not matter); nullptr when
// the table has none.
const Entrada *procura(const QString &chave);

// The connect and statement time-out of each company database that the currency check opens.
inline constexpr int TimeoutEmpresas = 5;

// A use found: the place text, and, when the use is assumed because the place could not be read
// (a company database of the currency check that does not open or whose parameters cannot be
// read), the reason.
struct Uso {
    QString lugar;
    std::optional<Error> causa;
};

// The first use of `codigo` by `r`, looked up on the company database `empresa` (and, for the
// currencies, over the Empresas rows of the configuration database `config`); nullopt when
// none. The table and columns are checked against the catalogue before any SQL; the code is
// always a bound value. A lookup that fails is the error.
Result<std::optional<Uso>> uso(DbConnection &config, DbConnection &empresa, const Referencia &r, const QString &codigo);
// The first use by any of the entry's references, tried in order.
Result<std::optional<Uso>> primeiroUso(DbConnection &config, DbConnection &empresa, const Entrada &entrada,
                                       const QString &codigo);

} // namespace Referencias
