#pragma once
// The one form of a login and of a company code, and the account of a login. A login is what the
// server can log in: ^[a-z0-9_]{1,63}$, not beginning pg_ nor marvolen_ (the server's login
// functions take no other), so no space, control, format or combining character, accent or
// capital can make two logins look alike. What a person types is taken to it with the spaces of
// any kind around it and the controls dropped and the capitals lowered (Papeis::NomeLogin); what
// is then not in the form is no login. A company code (or the name of a company's database) has
// no space around it and no control character, its case kept. The configuration keeps both with a
// CHECK on every column that holds one (ConfigSchema), through the SQL functions made from the
// same rules (FuncoesForma), so every reader compares the stored value as it stands.
#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class DbConnection;

namespace ContaDoLogin {

// A login as typed, with the spaces of any kind around it and the controls dropped and in lower
// case: the name given to the server (Papeis::NomeLogin), which may still be in no form.
QString Limpo(const QString &login);
// Whether `nome` is a login exactly as it stands: the one form.
bool NaForma(const QString &nome);
// Whether `login`, as typed, begins as the server's and the program's own roles do (pg_, marvolen_).
bool Reservado(const QString &login);
// The login `login` stands for, in its one form; "" when it stands for none.
QString FormaDoLogin(const QString &login);
// The SQL condition that the text expression `expressao` is a login in the one form (pg_catalog's
// operators only: the login functions, which call nothing of public, compose it too).
QString CondicaoForma(const QString &expressao);
// A company code, or a company database's name, in its one form (its case kept).
QString FormaDoCodigo(const QString &codigo);
// The same over an SQL expression: `login`, through public.FormaDoLogin (the login it stands for,
// '' for none), else through public.FormaDoNome (the code's form).
QString FormaSql(const QString &expressao, bool login);
// The statements that make public.FormaDoNome(nome, minusculas) (spaces around and controls
// dropped, lower case when asked) and public.FormaDoLogin(nome), the rules in SQL.
QStringList FuncoesForma();
// The condition that column `coluna` holds exactly `valor` (SQL; `?` is then bound twice): the
// columns are citext, where 'xx' is 'XX', and an index on the column still serves.
QString Igual(const QString &coluna, const QString &valor = QStringLiteral("?"));
// A name selected as stored (`expressao`, SQL) and read back (Guardado): the driver reads text
// through QString::fromUtf8, which drops a leading U+FEFF.
QString ComoGuardado(const QString &expressao);
QString Guardado(const QVariant &valor);
// The condition that the UserManagement row of `alias` (empty: none) is the account of the login
// bound at its one `?` (as typed, taken by Limpo; a row is in the form), or of `login` when given as
// SQL (session_user).
QString Condicao(const QString &alias = QString(), const QString &login = QStringLiteral("?"));
// A name as data, quoted, written out as the configuration question writes it
// (MudancasConfiguracao::Dado).
QString Mostra(const QString &nome);
// The accounts of `cn`'s UserManagement whose login, in its form, another account has too, each
// as stored (Mostra), a group a line; empty when every login has one account (an account that
// stands for no login is none of them: ForaDaForma names it).
Result<QStringList> Repetidas(DbConnection &cn);
// The refusal of a configuration with such accounts, naming them.
QString TextoRepetidas(const QStringList &repetidas);
// The accounts of `cn`'s UserManagement that stand for no login once their spaces are dropped and
// capitals lowered (`vazias`: nothing is left; else what is left is out of the form), as stored
// (Mostra), in the order of their rows.
Result<QStringList> SemLogin(DbConnection &cn, bool vazias);
// The refusal of a configuration with accounts out of the form, naming them.
QString TextoSemLogin(const QStringList &contas);

} // namespace ContaDoLogin
