#pragma once
// The data side of the company windows: the companies a login may open with their state and
// version, the entity row the selection needs, and the save of a company's creation or alteration.
// No widgets; nothing is shown here.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace Empresas {

// "Marvolen" followed by the trimmed code.
QString BaseDados(const QString &codigo);

// One row of the selection list.
struct Empresa {
    QString codigo, descricao;
    qint64 numRegisto = 0;
    int acessoPrincipal = 0;
    int acessoIndependente = 0;
    bool bloqueada = false;
    QString versao; // the last three characters of the stamp; "" when it cannot be read
};
// The picture of a row (1-4): blocked and main-access 3, blocked 1, main-access 4, else 2.
int Icone(bool bloqueada, bool principal);

// The entity row exists, with SetForms 0 where it was Null; writes only what is missing.
Status PreparaEntidade(DbConnection &cfg);

// The entity's FTP and SMTP servers, an empty one replaced by the installation's default
// (settings Entidade/ServidorFTPPadrao and Entidade/ServidorSMTPPadrao, empty unless set).
struct Servidores {
    QString ftp, smtp;
};
Result<Servidores> LeServidores(DbConnection &cfg);
QString ServidorFTPPadrao();
QString ServidorSMTPPadrao();

// The companies `login` may open, by code: all of them with AllDatabases 1, otherwise those the
// login's UserDatabases rows name (by the code, their key of Empresas). nullopt when the login has
// no UserManagement row. Any failed read is the error: nothing is listed in its place.
Result<std::optional<QList<Empresa>>> Permitidas(DbConnection &cfg, const QString &login);

// Fills each company's blocked state (on one connection to the server's maintenance database)
// and its version (a connection of `timeout` seconds to its own database; one that does not
// open leaves the version empty). Only a failed first connection is the error.
Status LeEstados(QList<Empresa> &empresas, int timeout);

// ---- Creation and alteration.
// One application user in the dialog's list.
struct Autorizado {
    QString login;
    bool todas = false;     // AllDatabases 1: every company, always checked
    bool marcado = false;   // allowed into this company
};
struct DadosEmpresa {
    QString codigo, descricao;
    int acessoPrincipal = 0, acessoIndependente = 0;
};

// The application users (UserManagement), each login as stored (in its one form), in the server's order.
Result<QList<Autorizado>> Utilizadores(DbConnection &cfg);
// The logins allowed into the company `codigo` (its UserDatabases rows), in ascending order.
Result<QStringList> AutorizadosDaEmpresa(DbConnection &cfg, const QString &codigo);
// The highest code made of digits plus one, left-filled with "0" to four characters.
Result<QString> NovoCodigo(DbConnection &cfg);

// Creates the company whole or not at all (CSql::CreateDatabase): the database with the whole
// company schema, its Empresas row and the allowed users (UserDatabases rows and the company's
// read-write role) in one unit of work, the audit line after its commit. A creation that stopped
// half-way leaves nothing that blocks the code. A code whose database exists, or that another
// creation is making at the same moment, is refused with CSql::BaseDadosJaExiste.
Status Cria(const DadosEmpresa &d, const QList<Autorizado> &utilizadores, const QString &caption);
// Alters name, flags and allowed users in one unit of work on `cfg`: a user taken off loses the
// company's rights, its UserDatabases row and the company's role. The audit line follows the commit.
Status Altera(DbConnection &cfg, const DadosEmpresa &d, const QList<Autorizado> &utilizadores, const QString &caption);

// Deletes the company `codigo`: its database dropped (refused while anyone uses it) and its
// Empresas and Acessos rows (and with its Empresas row, its UserDatabases rows: their key) in one
// transaction committed after the drop, the audit
// line ("UT", "E") after that commit.
Status Elimina(const QString &codigo, const QString &descricao, const QString &caption);
// Empties the access-rights table (every user's rows and the base set) in one statement; the
// audit line follows the commit.
Status EliminaAcessos(DbConnection &cfg, const QString &caption);

// Toggles Entidade.SetForms between 0 and 99; the new value.
Result<int> AlternaInstalacao(DbConnection &cfg);

} // namespace Empresas
