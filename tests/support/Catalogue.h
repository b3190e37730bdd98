#pragma once
// A database's schema as sorted text lines, to compare with an expected listing:
//   table <t>
//   column <t>.<c> <type>[ collate <collation>] null|not null[ identity][ default <expression>]
//   primary key <t> <name> (<columns>)
//   constraint <t> <name> <definition>          (other table constraints)
//   index <t> <name> [unique ](<columns>)       (indexes that back no constraint)
//   function <name>(<arguments>) returns <type>
// Only the current schema; objects of extensions (citext) are left out.
#include "db/Connection.h"

#include <QStringList>

namespace Catalogue {

QStringList listing(DbConnection &cn);

} // namespace Catalogue
