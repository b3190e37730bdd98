#pragma once
// Whole scripts and whole table structures: a script of the program run as one batch, the
// functions of a database replaced by a script's, the field list of a result, and the statements
// that make a table's structure again under another name. Scripts come from the program only:
// nothing typed or read from outside reaches them.
#include "core/Result.h"

#include <QString>
#include <QStringList>

class DbConnection;
class QSqlRecord;

namespace ScriptsSql {

// The script as one batch: every line that is GO in capitals (at the start or after a line
// break, ended by a line break) goes with its line end; everything else stays as it is.
QString Lote(const QString &script);

// Runs the batch on `baseDados` (the context's server and login) in one transaction: success only
// once it committed; any failure rolls it all back.
Status RunScript(const QString &baseDados, const QString &script);
// The same run, kept for the callers of the older name.
Status OLD_CreateStoredProcedures(const QString &baseDados, const QString &script);

// Replaces the functions and procedures of `public` that the owner role owns (none belonging
// to an extension) by those of the script, split at CR LF GO CR LF; each piece runs from its
// first "create". In one unit of work on the caller's connection (a savepoint when it holds a
// transaction); a step the server refuses is undone alone and told in `falhas`.
struct Substituicao {
    int apagadas = 0, criadas = 0;
    QStringList falhas;
};
Result<Substituicao> CreateStoredProcedures(DbConnection &cn, const QString &script);

// The names of the record's fields joined by `separador`, without those named in `deixar`
// (names separated by commas, semicolons or blanks, compared whole, in any case).
QString CreateFieldList(const QSqlRecord &registo, const QString &separador, const QString &deixar = {});

// The statements that make `nova` with the structure of `origem` (of public) on this server:
// columns in order with their types, collations, Nulls and defaults, identity with its start
// and step, and the primary key (PK_ and the new name). Nothing is run.
Result<QString> DuplicateStructure(const QString &servidor, const QString &login, const QString &password, const QString &baseDados,
                                   const QString &origem, const QString &nova);

} // namespace ScriptsSql
