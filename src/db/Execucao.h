#pragma once
// Small helpers of the administration code: one statement, one value, one connection.
#include "core/Result.h"
#include "db/Connection.h"

#include <QVariantList>

namespace Execucao {

// An error of the program's own (no server code): the unspecified-failure number and a text.
Error falha(const QString &texto);
// Runs one statement with its values bound; the server's error on failure.
Status executa(DbConnection &cn, const QString &sql, const QVariantList &valores = {});
// The first column of the first row as text; "" when there is none or the query fails.
QString valor(DbConnection &cn, const QString &sql, const QVariantList &valores = {});
// True on success; otherwise false with the error in the two out-arguments.
bool devolve(const Status &s, qint32 &erroNumero, QString &erroDescricao);
// Opens `baseDados` with the context's server, login and password.
Status abre(DbConnection &cn, const QString &baseDados, int timeout);

} // namespace Execucao
