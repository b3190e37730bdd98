#pragma once
// The catalogue of a database as sorted text lines, for comparing a schema with the one expected.
#include "db/Connection.h"

#include <QStringList>

namespace Catalogue {

// Schema public, leaving out what extensions own. One line per object:
//   extension citext
//   table acessos
//   column acessos 001 numregisto bigint not null identity
//   column empresas 005 datasys timestamp(0) without time zone default LOCALTIMESTAMP(0)
//   column loggeral 009 data character varying(10) collate C
//   constraint admins pk_admins: PRIMARY KEY (numregisto)
//   index acessos_ix_acessos: CREATE UNIQUE INDEX acessos_ix_acessos ON acessos USING btree (empresa, utilizador, chave)
//   function insertlog(codempresa text, ...) returns integer security definer
//   policy usermanagement usermanagement_leitura SELECT {marvolen_users} using (true)
// Columns carry their position (three digits), so the order of the columns shows too.
QStringList listing(DbConnection &cn);

// Privileges on the database, the schema, the tables and the functions, one line per grantee:
//   table cambios marvolen_users DELETE,INSERT,SELECT,UPDATE
//   column actualiza.convpwd marvolen_users UPDATE
QStringList privileges(DbConnection &cn);

// The lines of `expected` missing from `actual` ("- ") and the surplus ones ("+ "), for a failure message.
QString difference(const QStringList &expected, const QStringList &actual);

} // namespace Catalogue
