#pragma once
// The account of a login: the one UserManagement row whose login, trimmed and in lower case, is
// the login's (as the server names it, Papeis::NomeLogin). Every reader of an account asks it so,
// and the configuration's unique index is on that form: no two rows answer for one login.
#include "core/Result.h"

#include <QString>
#include <QStringList>

class DbConnection;

namespace ContaDoLogin {

// `expressao` (a column, `?`, session_user) in the form two logins are compared in.
QString Forma(const QString &expressao);
// The condition that the UserManagement row of `alias` (empty: none) is the account of the login
// bound at its one `?`, or of `login` when given as SQL (session_user).
QString Condicao(const QString &alias = QString(), const QString &login = QStringLiteral("?"));
// The accounts of `cn`'s UserManagement whose login another account has too, each as stored and
// quoted ("' probe'", "'probe'"), a group a line; empty when every login has one account.
Result<QStringList> Repetidas(DbConnection &cn);
// The refusal of a configuration with such accounts, naming them.
QString TextoRepetidas(const QStringList &repetidas);

} // namespace ContaDoLogin
