#pragma once
// The login cleaning that follows every entry: the server's logins are kept in step with the
// program's accounts (an account's login holds the administrators' role exactly when the account
// has administrative tasks), and an administrator's entry drops the logins of the moment of
// restores that no longer run (Papeis::LargaReposicoesParadas, at once). It runs on the event loop, one login per turn, after the login
// window has gone; loading the login window again stops it.
#include "core/Result.h"

#include <QString>
#include <QStringList>

class DbConnection;

namespace LimpezaLogins {

// The logins whose administrators' role is out of step with their account's AdminTasks. Only an
// administrator sees every account's role; for another user the list is empty.
Result<QStringList> foraDePasso(DbConnection &cfg);
// Puts one login in step again (administrators only).
Status acerta(DbConnection &cfg, const QString &login);

} // namespace LimpezaLogins

namespace MainMod {

// Starts the cleaning with the context's server and credentials and returns at once.
void LimpaLogins();
bool ALimparLogins();
// Stops a cleaning still running; nothing when none runs.
void CancelaLimpezaLogins();

} // namespace MainMod
