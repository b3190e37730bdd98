#pragma once
// The data of the user maintenance windows: the accounts listed, one account with its companies,
// its save and its delete, each save or delete one unit of work with its server login. No widgets.
#include "core/Result.h"
#include "security/data/Utilizadores.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

namespace ContasUtilizadores {

struct Resumo {
    QString login;
    std::optional<int> allDatabases; // nullopt for a Null
};
// Every UserManagement row, by login, each login as stored.
Result<QList<Resumo>> Lista(DbConnection &cfg);

struct Empresa {
    QString codigo, descricao;
};
// Every company, by code.
Result<QList<Empresa>> Empresas(DbConnection &cfg);

struct Lida {
    bool existe = false;
    int adminTasks = 0, allDatabases = 1, alteraPwd = 0;
    QStringList empresas; // the codes of the companies its UserDatabases rows name
};
// The account and its companies; no stored password is read.
Result<Lida> Le(DbConnection &cfg, const QString &login);

// Whether the login has an account (ContaDoLogin: in any blanks or case).
Result<Resposta> Existe(DbConnection &cfg, const QString &login);

// The account and its companies in one transaction: its UserDatabases rows replaced by one for
// each company of `empresas` (codes; ignored when it opens every company), the row and the server login written by
// Utilizadores::Grava, and the login made a member of the read-write role of exactly the
// companies it may open.
Status Grava(DbConnection &cfg, const Utilizadores::Conta &conta, const QStringList &empresas);

// The account row `login` as listed (as stored, compared exactly), its companies and its access
// rights in every company stored under that login, and, when no other account stands for its login
// (ContaDoLogin::FormaDoLogin), its server login, in one transaction; the audit line follows the
// commit.
Status Elimina(DbConnection &cfg, const QString &login);

} // namespace ContasUtilizadores
