#pragma once
// The one form of a login and of a company code, and the account of a login. A login has no space
// of any kind around it (a tab, a no-break space, every Unicode space), no control character and
// no capital: the form the server login is made from (Papeis::NomeLogin). A company code (or the
// name of a company's database) has the same form, its case kept. The configuration keeps it with
// a CHECK on every column that holds one (ConfigSchema), through the one SQL function made from
// the same lists (FuncaoForma), so every reader compares the stored value as it stands.
#include "core/Result.h"

#include <QString>
#include <QStringList>

class DbConnection;

namespace ContaDoLogin {

// A login in its one form; "" when nothing is left.
QString FormaDoLogin(const QString &login);
// A company code, or a company database's name, in its one form (its case kept).
QString FormaDoCodigo(const QString &codigo);
// The same rules over an SQL expression (`minusculas`: a login's), through public.FormaDoNome.
QString FormaSql(const QString &expressao, bool minusculas);
// The statement that makes public.FormaDoNome(nome, login), the rules in SQL.
QString FuncaoForma();
// The condition that the UserManagement row of `alias` (empty: none) is the account of the login
// bound at its one `?` (in its form: FormaDoLogin), or of `login` when given as SQL (session_user).
QString Condicao(const QString &alias = QString(), const QString &login = QStringLiteral("?"));
// A name as data, quoted, written out as the configuration question writes it
// (MudancasConfiguracao::Dado).
QString Mostra(const QString &nome);
// The accounts of `cn`'s UserManagement whose login, in its form, another account has too, each
// as stored (Mostra), a group a line; empty when every login has one account.
Result<QStringList> Repetidas(DbConnection &cn);
// The refusal of a configuration with such accounts, naming them.
QString TextoRepetidas(const QStringList &repetidas);

} // namespace ContaDoLogin
