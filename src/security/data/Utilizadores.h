#pragma once
// The program's accounts (UserManagement) and the server logins behind them, the password rules
// of the entity and their expiry. No widgets.
#include "core/Result.h"
#include "security/data/RegrasPassword.h"

#include <QString>
#include <optional>

class DbConnection;

namespace Utilizadores {

struct Regras {
    Passwords::Minimos minimos;
    int expiraDias = 0;
    bool expiraObriga = false;
};
// The rules of the entity's row; an error, never a set of zeros, when they cannot be read. A
// value of Pwd_ExpiraObriga other than 0 and 1 is told (plain box) and counts as 0.
Result<Regras> LeRegras(DbConnection &cfg);

struct Conta {
    QString login;
    std::optional<QString> password; // nullopt: unchanged
    int adminTasks = 0;
    int allDatabases = 0;
    int alteraPwd = 0;
    // What the save may find: anything (created or altered), a new account (an account of that
    // name is a duplicate, SQLSTATE 23505, whoever stored it first) or an existing one (its row
    // gone is error 3021).
    enum class Gravacao { Qualquer, Nova, Existente } gravacao = Gravacao::Qualquer;
};
// Writes the account and its server login in one transaction: a new login is created, a given
// password becomes the login's SCRAM verifier (the server checks it) and its PBKDF2 hash in
// UserManagement.Password; the administrators' role follows AdminTasks. PrimActUtil, and with
// a password LastDtAlteraPass, become now. The audit line follows the commit.
Status Grava(DbConnection &cfg, const Conta &conta);

// The own password, on a connection the user opened with the current one (so the server has
// checked it): the login's verifier, the row's hash, LastDtAlteraPass the server's now and
// AlteraPwd 0, in one transaction.
Status MudaPropria(DbConnection &comoUtilizador, const QString &nova);

// Expiry of the login's password under the rules.
Result<Passwords::Expiracao> VerificaExpiracao(DbConnection &cfg, const QString &login, const Regras &regras);

} // namespace Utilizadores

namespace MainMod {

// Reads the rules into the context's minima (MainMod::Pwd_CompMin and companions); on failure the
// minima are left at 0 and the error returned, so that the callers refuse.
Status LeRegrasPassword();
bool GravaUtilizador(DbConnection &cfg, const QString &login, const QString &password, int adminTasks, int allDatabases,
                     int alteraPwd);

} // namespace MainMod
