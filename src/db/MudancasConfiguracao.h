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

// The rows of one table the copy adds, removes and changes (by record number), against the live ones.
struct Linhas {
    QString tabela;
    qint64 acrescenta = 0, retira = 0, muda = 0;
    bool operator==(const Linhas &) const = default;
};

// The rights one user gains (or loses) in one company: the login and the code as the rows give
// them, each right named as the rights window names it (its window's caption, and the button's),
// sorted; a key the catalogue lacks is named by the key.
struct Direitos {
    QString login, empresa;
    QStringList legendas;
    bool operator==(const Direitos &) const = default;
};

// The changes, each list sorted; a company is named by its code ("rui (0001)"). Names are the
// rows' own: the logins as the rows or roles give them, the pairs already written as data (Dado).
struct Mudancas {
    QList<Linhas> tabelas; // every table whose rows differ, in the catalogue's order
    QStringList passamAAdministrador, deixamDeSerAdministrador;
    QStringList ganhamEmpresa, perdemEmpresa;
    QStringList contasNovas; // the accounts the copy adds, by login
    QStringList semConta;    // the program logins whose account the copy does not hold: the login goes
    // The rights given and taken, per user and company. A key allows when the user has a row of
    // it, none of them 0: a row removed takes it.
    QList<Direitos> ganhamDireitos, perdemDireitos;
    QStringList ligacoes; // the captions of the servers, passwords and settings that change (never a value)
    // An older program's copy brought into the one form of its names: the rows left out for a
    // person to choose, and the groups of rows rewritten (ConfigSchema::DeixaDeFora, Reescritas).
    QStringList deixadas, formas;
    bool operator==(const Mudancas &) const = default;
    // The copy's rows are the live ones, and the roles already what they say.
    bool vazia() const;
};

// The administrator's answer to the changes: true goes on.
using Confirma = std::function<bool(const Mudancas &)>;

// The text the administrator reads, with the question: each list under its heading, a name a
// line indented by four blanks (the choice box shows such a text as a list); under each user and
// company at most DireitosPorUtilizador rights, then how many more. The tables' rows are said by
// what they are (Legenda), with only the counts that are not 0.
QString Texto(const Mudancas &m);
inline constexpr int DireitosPorUtilizador = 8;
// The folder of the copies, which a restore makes the one it read the copy from.
inline const QString LegendaPasta = QStringLiteral("Pasta das cópias de segurança");
// What the rows of a configuration table are, in the words of the windows that show them.
QString Legenda(const QString &tabela);
// A text of the file's as one line of that text, every character that reads as nothing or as
// another written out ("\n", "\t", "\u00a0"; a backslash as "\\", a blank at either end or after
// another as "\u0020"), at most 80 characters; an empty one as `vazio` (a text that reads as
// `vazio` has its first character written out).
QString Dado(const QString &texto, const QString &vazio = QStringLiteral("(vazio)"));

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

// What loading the rows of the configuration `copia` into the live `viva` changes: for each of
// `tabelas` (the tables loaded), the rows added, removed and changed; for the program logins of
// the accounts of either, the server's roles now (the administrators' one, each company's
// read-write one, held directly) against what the copy's rows say (the login's one account,
// ContaDoLogin: AdminTasks 1; every company of the copy with AllDatabases 1, else the companies
// its UserDatabases rows name by their code; no login at all for one it does not hold); the rights of Acessos; and the
// entity's links, archives' password and signature, password rules, the companies' link
// passwords and the backup folder. The session's own login keeps the administrators' role
// whatever the copy says.
Result<Plano> Planeia(DbConnection &viva, DbConnection &copia, const QStringList &tabelas);

// The plan's roles given and taken on `viva` (an administrator's session, inside its transaction),
// and the logins of the accounts the copy removes dropped, as the account editor drops them.
Status Aplica(DbConnection &viva, const Plano &plano);

} // namespace MudancasConfiguracao
