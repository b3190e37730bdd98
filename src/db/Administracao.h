#pragma once
// Administrative work on a whole database beside CSql's: the block taken only when nobody else is
// connected, and the copies of a database made and restored with the server's own tools.
#include "core/Result.h"

#include <QString>

namespace Administracao {

// Blocks the company when nobody else is connected to it: new connections refused (always allowed
// again at the end) while the sessions are counted and the block is set. Sim when blocked, Nao
// when other sessions use it.
Result<Resposta> BloqueiaSemOutrasLigacoes(const QString &baseDados);

// --- Copies: pg_dump in its custom format into Pasta + "Back" + D + ".dat", pg_restore from such
// a file. The tools run with an argument list; the password goes in a passfile only the user can
// read, never as an argument. They run as the login given, in the owner role (no superuser).
QString FicheiroCopia(const QString &pasta, const QString &baseDados);
// The folder of every copy: Configura.PathBackup of the configuration database; not set is an error.
Result<QString> PastaCopias();
// Writes the copy into a temporary file beside the old one, checks that pg_restore can list it,
// then puts it in place of the previous copy; any failure keeps the previous copy as it was.
Status CopiaBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta);
// Restores the copy into a new database that takes the place of `baseDados` (or its name, when it
// is missing) only when the whole restore succeeded; refused while anyone uses `baseDados`.
Status RepoeBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta);
// Where pg_dump and pg_restore are looked for first (empty: the server's own folder, then PATH).
void definePastaFerramentas(const QString &pasta);

} // namespace Administracao
