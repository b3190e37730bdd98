#pragma once
// The rows of one table copied from a database into the table of the same name in another, column
// by column by name: each copied row numbered anew by the target, or a table put back whole.
#include "core/Result.h"

#include <QString>

class DbConnection;

namespace VekDBase {

// What the caller shows before the error's description when a copy fails.
inline const QString TextoCopiaIncompleta = QStringLiteral("Transferência Incompleta!");

// Every row of `tabela` from `origem` into `destino`, in one transaction of the target: the
// rows deleted first (`apagaPrimeiro`) and those copied stay only when all were copied. An empty
// source leaves the target as it is; a column of the target (NumRegisto aside) that the source
// lacks fails before anything is deleted; a source column the target lacks is not copied.
Status Copia_Tabela(DbConnection &origem, DbConnection &destino, const QString &tabela, bool apagaPrimeiro);
// The target's table made the source's, inside the transaction the caller holds on `destino`
// (refused outside one): emptied, then every row of the columns both have, record numbers
// included, and each identity of the target set past the highest number copied (Numeracao::reinicia:
// refused when that number leaves no room). A table the source lacks leaves the target's empty.
Status Repoe_Tabela(DbConnection &origem, DbConnection &destino, const QString &tabela);

} // namespace VekDBase
