#pragma once
// The application's roles: who owns the program's databases and who may work in them.
#include "core/Result.h"
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

class SchemaRun;

namespace Papeis {

// Owns every program database and its objects; schema work runs as it.
inline const QString Dono = QStringLiteral("marvolen_owner");
// What administrators need: creates databases, sees and ends every session, and is a member of
// Dono. It cannot create roles: logins and company roles are made through the functions below.
inline const QString Admin = QStringLiteral("marvolen_admin");
// Owns the login functions (CREATEROLE); no login is its member, so none can become it.
inline const QString Logins = QStringLiteral("marvolen_logins");
// Every person's login is a member: a working user of the configuration database.
inline const QString Utilizadores = QStringLiteral("marvolen_users");
// The schema of the login functions in the configuration database, owned by Logins: nobody else
// may create, replace or alter anything in it (administrators own public).
inline const QString Esquema = QStringLiteral("marvolen");

// The read-write role of a company database: marvolen_rw_ followed by the company code (the
// name without the product prefix), or by the whole name of any other database; the same for
// the database while it is being created (CSql::EmCriacao).
QString Escrita(const QString &baseDados);
// Whether database `baseDados` belongs to the program: owned by the owner role or by a program
// login (a member of the users' or the administrators' role that is no superuser). No such
// database is a no.
Result<Resposta> BaseDoPrograma(DbConnection &cn, const QString &baseDados);

Result<Resposta> Existe(DbConnection &cn, const QString &papel);
// Whether the session's own login is a superuser.
Result<Resposta> Superutilizador(DbConnection &cn);

// Creates the shared roles and, with a database name, its read-write role, when missing.
Status Garante(DbConnection &cn, const QString &baseDados = QString());

// Makes a session of the server's superuser one that resolves names only in the server's
// catalogue: such a session does only role-level work and the login functions' schema, naming
// every object it touches. Whatever else it ran (a table, view, trigger or function of public,
// which administrators own) would run with every power.
Status SoCatalogo(DbConnection &cn);
// SoCatalogo, then whether the session's own login is a superuser.
Result<Resposta> SuperutilizadorSoCatalogo(DbConnection &cn);

// A login of the moment that does for the server's superuser everything else it was asked to
// do: a member of Admin with a random password and no attribute of its own (no SUPERUSER,
// CREATEROLE or CREATEDB), valid for one day and dropped at the end; what an administrator may
// have planted runs with no more than an administrator's rights. Made on `su`, a superuser's
// connection that must outlive it; leftovers of a run that ended without dropping its own go
// first. While it lives the context's server, login and password are its own (Execucao::abre and
// the openers use them); the context comes back at the end.
class Delegado {
public:
    Delegado(DbConnection &su, const QString &servidor);
    ~Delegado();
    Delegado(const Delegado &) = delete;
    Delegado &operator=(const Delegado &) = delete;
    const Status &estado() const { return m_estado; }
    const QString &login() const { return m_login; }
    // Drops the login now (its connections are closed first); its failure as the error.
    [[nodiscard]] Status termina();
    // What only the superuser does for a database before the login works on it: the shared
    // roles and a company's read-write role, the database given to Dono, and no large objects
    // made in it (SemObjectosGrandes).
    Status prepara(const QString &baseDados, bool configuracao);

private:
    DbConnection &m_su;
    QString m_login;
    Status m_estado;
    QString m_servidorSu; // the server as `m_su` was opened on it
    QString m_servidor, m_uid, m_pwd;
    bool m_sistema = false, m_criado = false;
};
// Large objects made by no one but the server's superuser, on a superuser's connection to one
// database (made a catalogue-only session first): the program keeps none, and one that a working
// user made would be no one else's to read, the copies' tool included.
Status SemObjectosGrandes(DbConnection &suBase);
// The login functions and their schema, on a superuser's connection to the configuration
// database (made a catalogue-only session first).
Status EsquemaLogins(DbConnection &suConfig);
// The name of every such login (followed by random letters and digits).
inline const QString PrefixoDelegado = QStringLiteral("marvolen_exec_");

// The login of the moment of a restore run by an administrator, who may not create roles: made
// and dropped through the configuration database's functions, a member of nothing and with no
// attribute, a random password. The administrators' role is its member, so that an administrator
// can hand what it made to Dono. It logs in for `vale` from its making (a day at most) and never
// after, locked or not. While it lives, `cfg` holds the advisory
// lock of its number (MarcaDaReposicao): the mark that its restore is running. Leftovers of a
// restore that ended without dropping its own go first (LargaReposicoesParadas). `cfg` is the
// administrator's connection to the configuration database, which must outlive it.
class LoginReposicao {
public:
    explicit LoginReposicao(DbConnection &cfg, std::chrono::seconds vale = std::chrono::hours(24));
    ~LoginReposicao();
    LoginReposicao(const LoginReposicao &) = delete;
    LoginReposicao &operator=(const LoginReposicao &) = delete;
    const Status &estado() const { return m_estado; }
    const QString &login() const { return m_login; }
    const QString &password() const { return m_password; }
    // Locks it, ends its sessions, takes away what it made in the server's other databases and
    // drops it now, each change waiting for a session that holds the login's row at most `espera`
    // (unsaid: tranca's); its failure as the error.
    [[nodiscard]] Status termina(std::optional<std::chrono::milliseconds> espera = std::nullopt);
    // Locks it (no login, no password) and ends its sessions, waiting until they are gone: from
    // here nobody works as it, whatever password the file's code gave it. Another session holding
    // its row (an open ALTER ROLE) is waited for `espera` at most, in short tries that end the
    // login's own sessions first: past it TextoLoginOcupado (55P03).
    [[nodiscard]] Status tranca(std::chrono::milliseconds espera = EsperaLogin);
    static constexpr std::chrono::milliseconds EsperaLogin{10000};

private:
    DbConnection &m_cfg;
    QString m_login, m_password;
    Status m_estado;
    bool m_criado = false, m_marcado = false;
    std::chrono::milliseconds m_espera = EsperaLogin;
};
inline const QString PrefixoReposicao = QStringLiteral("marvolen_repoe_");
// A restore's login that another session kept changing (an ALTER ROLE left open) past the wait:
// the login and the seconds waited.
inline const QString TextoLoginOcupado = QStringLiteral(
    "O utilizador %1 da reposição esteve bloqueado por outra sessão do servidor durante %2 s: a cópia de segurança não foi "
    "reposta. Termine as sessões que alteram esse utilizador e tente de novo!");
// A restore's login that owns objects in a database of the server the administrator may not enter:
// the login and the database.
inline const QString TextoLoginComObjectos = QStringLiteral(
    "O utilizador %1 da reposição tem objectos na base de dados %2, onde o administrador não pode entrar: o utilizador ficou "
    "bloqueado. Peça ao administrador do servidor que os elimine (DROP OWNED BY %1 nessa base de dados) e tente de novo!");
// The advisory lock key of a restore's login: its 16 hex digits as a number.
std::optional<qint64> MarcaDaReposicao(const QString &login);
// Locks, ends the sessions of and drops every login of the moment of a restore that no
// administrator's session marks as running (a program killed mid-restore left it, maybe with a
// password its file set); one that still owns a passing copy's tables stays locked until the
// next restore of that database drops the copy. Administrators only; run by every restore and
// at every administrator's entry. Without the functions of this version (ACT_DB) nothing is done.
// Each change waits at most `espera` for a session that holds a login's row.
Status LargaReposicoesParadas(DbConnection &cfg, std::chrono::milliseconds espera = LoginReposicao::EsperaLogin);

// The connection's statements run as `papel` while this lives; the role before comes back at
// the end (termina(), or the destructor, which logs a failed restore). A superuser keeps its own
// powers where `papel` is the administrators' role.
class Assume {
public:
    Assume(DbConnection &cn, const QString &papel);
    ~Assume();
    Assume(const Assume &) = delete;
    Assume &operator=(const Assume &) = delete;
    const Status &estado() const { return m_estado; }
    // Gives the role before back now; its failure (the session is still `papel`) as the error.
    [[nodiscard]] Status termina();

private:
    DbConnection &m_cn;
    QString m_anterior;
    bool m_mudou = false;
    Status m_estado;
};

// SELECT on every table of the connection's database for `papel`, with INSERT, UPDATE and
// DELETE when `escrita`, which are revoked otherwise; the same for tables created later. Never
// a write of the version row (Actualiza), nor any use of the columns of the links' old passwords
// (ParamGeral) and of the drivers' password hashes (TabCondutores). The company's one writing
// function (DefinePasswordCondutor) goes with the write privileges.
Status PrivilegiosTabelas(DbConnection &cn, const QString &papel, bool escrita);

// The columns of company table `tabela` (any case) the company's role may not use, in lower case:
// the links' old passwords (ParamGeral), the drivers' password hashes (TabCondutores).
QStringList ColunasEscondidas(const QString &tabela);

// The statement that makes public.BaseDadosBloqueada(nome): whether a database is blocked, read
// from its own setting as CSql::EstaSoLeitura reads it. The configuration's functions ask it of a
// company by name, a company's of itself.
QString FuncaoBaseDadosBloqueada();

// --- Logins, through the configuration database's functions (owned by Logins). The password
// goes as a SCRAM verifier made on the client; a login's name as typed is given with no space of
// any kind around it, no control character, lower case (ContaDoLogin::Limpo); the server's
// functions take it only in the one form (ContaDoLogin::NaForma, RecusaLogin below).
QString NomeLogin(const QString &login);
// What a login may be made of, as the server's functions check it: told where a login is typed
// (the short form inside the box, the whole rule in its tip).
inline const QString RegraLogin = QStringLiteral("só letras, algarismos e _");
inline const QString RegraLoginCompleta =
    QStringLiteral("O login só pode ter letras, algarismos e _ (até 63), sem espaços, pontos nem acentos.");
// Why the server's functions would refuse `login` as a new program login, in the program's
// words; empty when they take it. Told where the login is typed, before any server is asked.
QString RecusaLogin(const QString &login);
// Creates (or, run by a non-superuser, checks) the functions on the configuration database.
void FuncoesLogins(SchemaRun &run);
// How long a program login's session may sit idle inside a transaction before the server ends
// it (idle_in_transaction_session_timeout, set on the login): the setting
// "Sessoes/InactivoEmTransaccao" in seconds where the login functions are made, else 5 minutes.
inline constexpr int InactivoEmTransaccaoPadrao = 300;
int InactivoEmTransaccao();
// Gives that limit to every account of the configuration database that is a program login and
// has it not (an administrator's run: ACT_DB, the upgrade of an older installation).
void LimitaSessoes(SchemaRun &run);
// A new person's login, member of Utilizadores; administrators only (or the superuser at first run).
Status CriaLogin(DbConnection &cfg, const QString &login, const QString &password);
// A user's own password, or any program login's for an administrator. The own one leaves a mark
// in the transaction that lets PasswordMudadaPropria() date the login's row.
Status MudaPassword(DbConnection &cfg, const QString &login, const QString &password);
// Gives or takes Admin or a company's read-write role; administrators only.
Status ConcedePapel(DbConnection &cfg, const QString &login, const QString &papel, bool concede);
Status EliminaLogin(DbConnection &cfg, const QString &login);
// Hands a program database that `login` owns to Dono; Nao when it is not the login's.
Result<Resposta> EntregaAoDono(DbConnection &cfg, const QString &baseDados, const QString &login);
// A company's read-write role, when missing; administrators only.
Status CriaPapelEmpresa(DbConnection &cfg, const QString &papel);

} // namespace Papeis
