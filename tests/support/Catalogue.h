#pragma once
// A database's schema as sorted text lines, to compare with an expected listing:
//   table <t>
//   column <t>.<c> <type>[ collate <collation>] null|not null[ identity][ default <expression>]
//   primary key <t> <name> (<columns>)
//   constraint <t> <name> <definition>          (other table constraints)
//   index <t> <name> [unique ](<columns>)       (indexes that back no constraint)
//   function <name>(<arguments>) returns <type>[ security definer]
//   policy <t> <name> <command> <roles>[ using <expression>][ check <expression>]
//   row security <t>                            (tables whose rows the policies guard)
// Only the current schema; objects of extensions (citext) are left out.
#include "db/Connection.h"

#include <QStringList>

namespace Catalogue {

QStringList listing(DbConnection &cn);

// Privileges on the database, the schema, the tables, the columns and the functions, one line
// per object and grantee other than the owner, sorted:
//   database marvolen_users CONNECT,TEMPORARY
//   table cambios marvolen_users DELETE,INSERT,SELECT,UPDATE
//   column actualiza.convpwd marvolen_users UPDATE
QStringList privileges(DbConnection &cn);

// The lines of `expected` missing from `actual` ("- ") and the surplus ones ("+ "), for a
// failure message; empty when both hold the same lines.
QString difference(const QStringList &expected, const QStringList &actual);

} // namespace Catalogue
