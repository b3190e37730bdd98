#pragma once
// The rows of a listing's query, read whole before the listing draws them.
#include "core/Result.h"

#include <QSqlRecord>
#include <QString>
#include <vector>

class DbConnection;

namespace Impressao {

// Runs `sql` (the program's own statement, no values) and returns its rows.
Result<std::vector<QSqlRecord>> registosDaListagem(DbConnection &cn, const QString &sql);

} // namespace Impressao
