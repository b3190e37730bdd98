#pragma once
// What a restored database may hold: only what the program makes, in the shape it makes it. A
// backup file is data: the two checks read the catalogue alone and run nothing of the file.
#include "core/Result.h"
#include "db/Catalogo.h"

class DbConnection;

namespace FormaBase {

// Before anything of the database runs with any power: plain logged tables of the catalogue
// (no partition, inheritance or row security), their catalogued columns of the program's column
// types, constant defaults, primary keys and unique constraints, indexes and sequences, the
// citext extension `dono` made, and nothing else (no function, view, trigger, rule, policy,
// check, foreign key, domain, type, operator, extension, schema, large object or privilege).
// An older program's shape passes: a missing column, or a table a later version added, is the
// schema routine's to make; a table every version made must be there (TemAsDeSempre). The error
// names what the program does not make, or what is missing.
Status SoDoPrograma(DbConnection &cn, Catalogo::Base base, const QString &dono);
// Every table of the schema's first step (Catalogo::primeiroPasso) is there: a file without one
// (a dump of an empty database, of one table) would empty what it replaces. The error names them.
Status TemAsDeSempre(DbConnection &cn, Catalogo::Base base);
// After the schema routine: every table of the catalogue with exactly its columns, types, Null
// rule, primary key and indexes.
Status ComoOPrograma(DbConnection &cn, Catalogo::Base base);
// After the schema routine, the code: no function or procedure but `funcoes` (signatures in
// public, owned by `dono`) and the citext extension's, and no trigger, rule, policy, view, event
// trigger or schema of anyone's. What slipped in between the first check and the routine is named.
Status SoObjectosDoPrograma(DbConnection &cn, const QStringList &funcoes, const QString &dono);

} // namespace FormaBase
