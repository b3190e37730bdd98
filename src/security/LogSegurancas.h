#pragma once
// The security log: one LogSegurancas row per backup reminder shown, backup made or restore.
#include "core/Result.h"

#include <QDateTime>
#include <QString>

class DbConnection;

namespace SegurancaLog {

// LoginFalhado: an entry the server refused, told by the next session that got in.
enum Accao { Aviso = 0, Copia = 1, Reposicao = 2, LoginFalhado = 3 };

// Writes one row on `cfg`; a reminder's success is -1 whatever is passed. A working user writes
// rows of the own login only (the server refuses others).
Status Regista(DbConnection &cfg, const QDateTime &quando, const QString &login, int accao, const QString &posto,
               const QString &destino, int sucesso);

} // namespace SegurancaLog

namespace MainMod {

// The same on its own configuration connection, with this workstation's name; a connection that
// does not open is shown (number, CR, text). False when no row was written.
bool RegistaLogSegurancas(const QDateTime &quando, const QString &login, int accao, const QString &destino, int sucesso);

} // namespace MainMod
