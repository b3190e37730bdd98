#pragma once
// Administrative work on a whole database beside CSql's: the block taken only when nobody else is
// connected, and the copies of a database made and restored with the server's own tools.
#include "core/Result.h"
#include "db/MudancasConfiguracao.h"

#include <QList>
#include <QString>
#include <chrono>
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
// The file is data: the new database gets the program's structure (the schema's steps), then only
// the rows of the program's tables from the file (LinhasDaCopia), loaded by a login of the moment
// (Papeis::LoginReposicao) that may insert into them and nothing else; a copy without the rows of a
// table every version made is refused before anything is made (FormaBase::TemAsDeSempre). The
// schema routine then runs over the rows, as an upgrade does, and the numbering is the program's
// (Numeracao). Refused to the server's superuser (TextoSuperutilizador).
// The configuration database is not replaced: once the copy passes the check, its rows are loaded
// into the live configuration's tables in one transaction (VekDBase::Repoe_Tabela), the tables
// locked before its sessions are counted (in short tries, up to EsperaTabelas, then refused with
// TextoConfiguracaoEmUso: a session reading one is never queued behind), the logs (LogGeral,
// LogSegurancas) and the keys' turns (VezesChavesEmpresa) kept, the lent keys (ChavesEmpresa)
// emptied and the folder of the copies made `pasta`, the one the copy is read from; then the
// schema routine runs on it and the copy is dropped.
// Its stages (Etapas), in order: Preparacao (the new database and its structure), Ficheiro (the
// rows), Verificacao (the login of the moment locked and its sessions ended), then for a company
// Estrutura (the schema routine and the checks after it) and Troca (the renames); for the
// configuration Configuracao (the copy compared and the question asked), Carga (the rows loaded,
// every table held: it no longer stops, so that nothing waits on the administrator inside that
// transaction) and Estrutura. Told to `progresso`, which may stop it at each stage and while the
// file loads, up to the renames (or the configuration's load): everything is then left as it was.
// The load of the rows and the restore's own sessions are held to limites(): a session that holds
// a table of the passing copy holds the restore no longer (TextoCopiaOcupada).
// A configuration copy of an older program is brought into the one form of its logins and codes in
// the passing copy, as the configuration's run brings a configuration (ConfigSchema: the columns'
// CHECKs are left off the passing copy so that its rows load as they are): the rows a person must
// choose between are left out (ConfigSchema::DeixaDeFora), the others rewritten, and every CHECK and
// unique index of the program made over them; a row that repeats what a unique index keeps one of
// is refused naming the rows (TextoRepetidosNaCopia), all before the question, which names what was
// left out and rewritten. Before the load, outside any transaction, `confirma` is shown what it
// changes (MudancasConfiguracao: the rows of every table, and by name who may do what and where
// data goes) and must say yes (else the error ErrorBox::Cancelado, TextoReposicaoRecusada, and
// nothing changed); the same changes are checked again under the locks, and the server's roles
// brought to the rows in the load's transaction (the login of an account the copy removes
// dropped). A configuration's restore without `confirma` is refused.
class ProgressoReposicao;
Status RepoeBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta, const MudancasConfiguracao::Confirma &confirma = {},
                      ProgressoReposicao *progresso = nullptr);
inline const QString TextoReposicaoRecusada = QStringLiteral("A reposição não foi confirmada: nada foi reposto.");
inline const QString TextoContasRepetidas = QStringLiteral("A cópia de segurança da configuração não foi reposta e nada mudou.");
// Logins or codes of the copy (%1, each as stored) that the program would read as another text.
inline const QString TextoLidosComoOutros = QStringLiteral(
    "Estas linhas da cópia têm um login ou um código que começa por um carácter invisível, e o programa lê-los-ia como outros:\n%1");
// Rows of the copy's table %1 that repeat %2, which only one row may hold: %3 names them.
inline const QString TextoRepetidosNaCopia = QStringLiteral("Na tabela %1 da cópia há registos que repetem %2, que só pode estar num: %3.");

// A configuration copy with an account's row of a database that is no company of the copy's, or two
// companies of one code (ConfigSchema::EmpresasDasContasPorDecidir), is refused naming them.
inline const QString TextoSemEmpresa =
    QStringLiteral("Estas contas da cópia têm bases de dados que não são de nenhuma empresa da cópia, ou estas empresas têm o mesmo código, "
                   "e uma empresa só tem um código:\n%1\nActualize a configuração de onde a cópia veio com este programa (que diz o que "
                   "falta fazer) e faça uma nova cópia de segurança.");

enum class Etapa { Preparacao, Ficheiro, Verificacao, Estrutura, Configuracao, Carga, Troca };
// The stages of a restore of the configuration (or of a company), in order: what the window counts.
QList<Etapa> Etapas(bool configuracao);
// What the window shows for each stage.
QString TextoEtapa(Etapa e);
// What a restore tells while it works, on the caller's thread (no widget: the window shows it).
class ProgressoReposicao {
public:
    virtual ~ProgressoReposicao() = default;
    // Stage `numero` of `total` begins; `cancelavel` false once it can no longer be stopped.
    virtual void etapa(Etapa e, int numero, int total, bool cancelavel) { (void)e, (void)numero, (void)total, (void)cancelavel; }
    // Asked at every stage and every moment while the file loads: true stops the restore there.
    virtual bool cancelado() { return false; }
};
inline const QString TextoCancelada = QStringLiteral("A Reposição foi Cancelada: os dados ficaram como estavam.");
// How long a restore waits: a statement and a lock of its own sessions, and the whole load of the
// file's rows; past them the restore is refused with everything as it was.
struct Limites {
    int instrucaoSegundos = 1800;
    int esperaSegundos = 60;
    int ficheiroSegundos = 7200;
};
Limites limites();
// For tests: shorter limits (the defaults again with Limites{}).
void defineLimites(const Limites &l);
// For tests: what runs at these points of a restore, on the passing database `base` whose login
// of the moment is `login` (before the rows load, after it, after the login is locked, after the
// hand-over; for the configuration, on its live database, after its rows' commit, before the
// schema routine).
enum class Ponto { AntesDoFicheiro, DepoisDoFicheiro, DepoisDaVerificacao, DepoisDaEntrega, DepoisDaConfiguracao };
void defineNaReposicao(std::function<void(Ponto, const QString &base, const QString &login)> accao);
// A configuration copy that would leave nobody able to administer is refused before anything of
// it is loaded: nobody administers there, or the restoring login (%1) has no administrator's
// account in it (it would lose the right half-way through its own restore).
inline const QString TextoSemContaPropria = QStringLiteral(
    "A cópia de segurança da configuração não tem a conta de administrador de %1, que a está a repor: não foi reposta e nada mudou.");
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
// Two administrators restoring one database at once: the later one is refused before anything
// changes, and the earlier one goes on.
inline const QString TextoReposicaoEmCurso = QStringLiteral(
    "Outro administrador está a repor esta base de dados neste momento: a cópia de segurança não foi reposta. Espere que essa "
    "reposição termine e tente de novo!");
inline const QString TextoSuperutilizador =
    QStringLiteral("As cópias de segurança não são repostas pelo superutilizador do servidor: entre como administrador do programa!");
// A session of the restore that waited past its limit (%1 s) for a table of the passing copy that
// someone else holds.
inline const QString TextoCopiaOcupada = QStringLiteral(
    "A cópia em reposição esteve ocupada por outra sessão para além do tempo limite (%1 s): a cópia de segurança não foi reposta e "
    "nada mudou. Feche as outras ligações a essa base de dados e tente de novo!");
// Others connected to the database to restore (%1), with how many sessions (%2) and whose (%3),
// and who must leave (%4: "da empresa", "do programa"): nothing was made or changed.
inline const QString TextoBaseEmUso = QStringLiteral(
    "A base de dados \"%1\" está a ser usada por %2 ligação(ões), de %3: a cópia de segurança não foi reposta e nada mudou. "
    "Peça a esses utilizadores que saiam %4 e tente de novo!");
// A copy whose version stamp (%1) is no version of the program's.
inline const QString TextoSemVersaoValida = QStringLiteral(
    "A cópia de segurança não tem uma versão válida do programa (\"%1\"): não foi reposta e nada mudou. Reponha uma cópia de "
    "segurança feita pelo programa em \"Backups\".");
// A restored company that would lack an index, constraint or function a new company has (%1:
// each, and the rows that keep a unique index from being made); %2 what to do.
inline const QString TextoSemEstrutura =
    QStringLiteral("A cópia de segurança não foi reposta e nada mudou: a empresa reposta ficaria sem %1. %2");
inline const QString TextoCorrijaRepetidos = QStringLiteral(
    "Corrija esses registos na empresa de onde a cópia veio (cada código, ou ficheiro, só pode estar num registo), faça uma cópia nova e "
    "reponha-a, ou reponha outra cópia de segurança desta empresa.");
inline const QString TextoTenteDeNovo = QStringLiteral("Por favor tente de novo!");
// For tests: what runs between the two renames of a restore, inside their transaction, on its
// connection (a stopped server, a session ended there).
void defineEntreRenomeacoes(std::function<void(DbConnection &)> accao);
// How long the configuration's restore tries for its tables while other sessions use them.
inline constexpr std::chrono::milliseconds EsperaTabelas{15000};
inline const QString TextoConfiguracaoEmUso = QStringLiteral(
    "A configuração esteve ocupada por outros utilizadores: a cópia de segurança não foi reposta. Por favor tente de novo!");
// For tests: a shorter wait (EsperaTabelas puts it back), and what runs just before the tables
// are taken (a session of another user begins to read one).
void defineEsperaTabelas(std::chrono::milliseconds espera);
void defineAntesDasTabelas(std::function<void()> accao);
// For tests: what runs after each table of a configuration restore is loaded, inside its
// transaction; a failure ends the restore there.
void defineDepoisDeTabela(std::function<Status(DbConnection &, const QString &)> accao);
// Where pg_dump and pg_restore are looked for first (empty: the server's own folder, then PATH).
void definePastaFerramentas(const QString &pasta);

} // namespace Administracao
