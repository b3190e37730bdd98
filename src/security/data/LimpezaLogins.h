#pragma once
// The login cleaning that follows every entry: the accounts are kept in step with the server's
// roles (an account has administrative tasks exactly when its login holds the administrators'
// role: the role is the answer, and the row follows it), and an administrator's entry drops the logins of the moment of
// restores that no longer run (Papeis::LargaReposicoesParadas, at once). It runs on the event loop, one login per turn, after the login
// window has gone; loading the login window again stops it.
#include "core/Result.h"

#include <QString>
#include <QStringList>

class DbConnection;

namespace LimpezaLogins {

// The logins (as the server names them) whose account's AdminTasks is out of step with their
// administrators' role. Only an administrator sees every account's role; for another user the
// list is empty.
Result<QStringList> foraDePasso(DbConnection &cfg);
// Brings the login's account (ContaDoLogin) to its role (administrators only).
Status acerta(DbConnection &cfg, const QString &login);

} // namespace LimpezaLogins

namespace MainMod {

// Starts the cleaning with the context's server and credentials and returns at once.
void LimpaLogins();
bool ALimparLogins();
// Stops a cleaning still running; nothing when none runs.
void CancelaLimpezaLogins();

} // namespace MainMod
