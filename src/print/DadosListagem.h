#pragma once
// The rows of a listing's query, read whole before the listing draws them.
#include "core/Result.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <vector>

class DbConnection;

namespace Impressao {

// Runs `sql` (the program's own statement, "?" for each of `valores`, bound) and returns its rows.
Result<std::vector<QSqlRecord>> registosDaListagem(DbConnection &cn, const QString &sql, const QVariantList &valores = {});

} // namespace Impressao
