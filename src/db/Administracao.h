#pragma once
// Administrative work on a whole database beside CSql's: the block taken only when nobody else is
// connected, and the copies of a database made and restored with the server's own tools.
#include "core/Result.h"

#include <QString>
#include <functional>

class DbConnection;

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
// is missing) only when the whole restore succeeded; refused while anyone uses `baseDados`. The
// file's owners and grants are left out: the restored database gets the program's own privileges
// as a new one does (a company's read-write role made when it is missing). The two renames run in
// one transaction; what a stopped restore left (its database, the old copy) goes at the next one.
// The file is data: pg_restore runs as a login of the moment (Papeis::LoginReposicao) that may
// create tables in the new database and nothing else, and restores only the entries
// EscolhaDaLista takes; the result must hold only what the program makes (FormaBase) before the
// schema routine runs on it. Refused to the server's superuser (TextoSuperutilizador).
// The configuration database is not replaced: once the copy passes the check, its rows are loaded
// into the live configuration's tables in one transaction (VekDBase::Repoe_Tabela), the tables
// locked before its sessions are counted, the logs (LogGeral, LogSegurancas) kept and the lent
// keys (ChavesEmpresa) emptied; then the schema routine runs on it and the copy is dropped.
Status RepoeBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta);
// A configuration copy that would leave nobody able to administer is refused before anything of
// it is loaded: the restoring login (%1) has no account in it, or nobody administers there.
inline const QString TextoSemContaPropria =
    QStringLiteral("A cópia de segurança da configuração não tem a conta de %1, que a está a repor: não foi reposta e nada mudou.");
inline const QString TextoSemAdministrador =
    QStringLiteral("A cópia de segurança da configuração não tem nenhum administrador: não foi reposta e nada mudou.");
// A restore's failure in the program's words, the server's or the tool's text beneath: a disk
// that ran out of room, a connection that ended, a file the tool could not restore. Any other
// failure as it is.
Error RecusaDaReposicao(const Error &e);
inline const QString TextoReposicaoSemEspaco =
    QStringLiteral("O disco do servidor ficou sem espaço livre durante a reposição da cópia de segurança!");
inline const QString TextoReposicaoSemLigacao = QStringLiteral("A ligação ao servidor terminou durante a reposição da cópia de segurança!");
inline const QString TextoReposicaoIlegivel = QStringLiteral("A cópia de segurança não pôde ser lida e reposta!");
inline const QString TextoSuperutilizador =
    QStringLiteral("As cópias de segurança não são repostas pelo superutilizador do servidor: entre como administrador do programa!");
// The entries of a copy's list (pg_restore --list) that a restore takes, as a list for
// --use-list: tables of public, their rows, sequences and their values, defaults, constraints and
// indexes.
QByteArray EscolhaDaLista(const QByteArray &lista);
// For tests: what runs between the two renames of a restore, inside their transaction, on its
// connection (a stopped server, a session ended there).
void defineEntreRenomeacoes(std::function<void(DbConnection &)> accao);
// For tests: what runs after each table of a configuration restore is loaded, inside its
// transaction; a failure ends the restore there.
void defineDepoisDeTabela(std::function<Status(DbConnection &, const QString &)> accao);
// Where pg_dump and pg_restore are looked for first (empty: the server's own folder, then PATH).
void definePastaFerramentas(const QString &pasta);

} // namespace Administracao
