#pragma once
// What a configuration's restore changes in who may do what, told to the administrator before it
// commits, and the server's roles brought to the restored rows in the same transaction: a copy's
// rows never make anyone an administrator or open a company that the roles do not show.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

namespace MudancasConfiguracao {

// The changes, each list sorted; a company is named by its code ("rui (0001)").
struct Mudancas {
    QStringList passamAAdministrador, deixamDeSerAdministrador;
    QStringList ganhamEmpresa, perdemEmpresa;
    QStringList semConta; // the program logins the copy does not hold: their rows go
    QStringList ligacoes; // the captions of the servers or passwords that change (never a value)
    bool operator==(const Mudancas &) const = default;
    bool vazia() const;
};

// The administrator's answer to the changes: true goes on.
using Confirma = std::function<bool(const Mudancas &)>;

// The text the administrator reads, one line a change, with the question.
QString Texto(const Mudancas &m);

// One role of one login, given or taken.
struct Papel {
    QString login, papel;
    bool concede = false;
    bool operator==(const Papel &) const = default;
};
struct Plano {
    Mudancas mudancas;
    QList<Papel> papeis;
};

// What loading the rows of the configuration `copia` into the live `viva` changes, for the program
// logins of the accounts of either: the server's roles now (the administrators' one, each
// company's read-write one, held directly) against what the copy's rows say (AdminTasks 1; every
// company of the copy with AllDatabases 1, else those of its UserDatabases rows; nothing for a
// login it does not hold), and the entity's FTP and mail servers and passwords and the companies'
// link passwords. The session's own login keeps the administrators' role whatever the copy says.
Result<Plano> Planeia(DbConnection &viva, DbConnection &copia);

// The plan's roles given and taken on `viva` (an administrator's session, inside its transaction).
Status Aplica(DbConnection &viva, const Plano &plano);

} // namespace MudancasConfiguracao
