#pragma once
// The SQL-administration class: connections to the program's PostgreSQL server.
#include "db/Connection.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

class Transacao;

class CSql {
public:
    // Opens `cn` on `database` of `server`. With `Autenticacao::Sistema` the login and password
    // are not used: the connection goes to the server's socket as the current system user.
    // `timeout` seconds is both the connect time-out and the statement time-out (0: none). On
    // failure the connection stays unopened.
    Status CreateDBConnection(DbConnection &cn, const QString &server, const QString &database,
                              const QString &login, const QString &password, int timeout, Autenticacao modo);
    // The same in the context's authentication mode (MainMod::AutenticacaoWindows), the error
    // into the two out-arguments; false on failure.
    bool CreateDBConnection(DbConnection &cn, const QString &server, const QString &database,
                            const QString &login, const QString &password, int timeout,
                            qint32 &erroNumero, QString &erroDescricao);

    // Major version of the server (15 for 15.18), or why it could not be read (never a 0 that
    // a caller would take for a version).
    Result<qint16> GetSQLServerVersion(DbConnection &cn);

    // --- Schema primitives. They work on the caller's connection, in its database and inside
    // its transaction: a refused statement is rolled back to a savepoint of its own, so that
    // the caller's transaction goes on. Names are the program's own identifiers (letters,
    // digits, '_'), matched exactly; any other name is refused. A type definition is the
    // column's type and nullability ("citext null", "smallint not null"), written as given.
    bool SQLCheckTable(DbConnection &cn, const QString &tabela);
    bool SQLCheckField(DbConnection &cn, const QString &tabela, const QString &campo);
    // The index by its own name or by the name it gets in this database (<table>_<name>).
    bool SQLCheckIndex(DbConnection &cn, const QString &tabela, const QString &indice);
    // The standard table: the identity NumRegisto and its primary key PK_<table>. False when
    // the table exists.
    bool SQLCreateTable(DbConnection &cn, const QString &tabela);
    bool SQLAddField(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo);
    bool SQLChangeField(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo);
    // `colunas`: column names separated by commas.
    bool SQLCreateIndex(DbConnection &cn, const QString &indice, const QString &tabela, const QString &colunas, bool unico);
    bool SQLDropField(DbConnection &cn, const QString &tabela, const QString &campo, qint32 &erroNumero, QString &erroDescricao);
    // One statement on a connection of its own to `baseDados` of the context's server. The
    // rows are copied out, so they stay readable after that connection has closed.
    Result<QList<QSqlRecord>> ExecutaSQL(const QString &baseDados, const QString &sql, const QVariantList &valores = {});

    // --- Company databases. Each opens its own connection with the context's server and login.
    // What a company's creation does besides the database and its row: `constroi` fills the new
    // database (the schema routine) on a connection to it; `regista` adds its own rows inside the
    // registration's transaction on the configuration database.
    struct Criacao {
        std::function<Status(DbConnection &nova)> constroi;
        std::function<Status(Transacao &t, DbConnection &cfg)> regista;
    };
    // Creates the database (Portuguese collation, owned by the program's owner role). With a code
    // the company is made whole or not at all: one creation of a name at a time on the server, the
    // database built under its name EmCriacao (where no one looks for a company, and which the next
    // creation of the code drops), then its Empresas row, `regista` and the rename to `baseDados`
    // in one transaction. A name taken (the database exists, or its row refused as a duplicate) is
    // the error BaseDadosJaExiste; without a code a failure drops only a database it created.
    Status CreateDatabase(const QString &baseDados, const QString &codEmpresa, const QString &descricao,
                          int acessoPrincipal, int acessoIndependente, const Criacao &criacao = {});
    // The name a company database has while it is being created or restored, and the name it will
    // have (the name itself for any other database).
    static QString EmCriacao(const QString &baseDados);
    static QString EmReposicao(const QString &baseDados);
    static QString NomeFinal(const QString &baseDados);
    // Whether a creation failed because the name is taken (eDuplicado).
    static bool BaseDadosJaExiste(const Error &e);
    // Drops one of the program's company databases and, with a code, its Empresas row (its
    // UserDatabases rows, which hold the code as a key of it, with it) and its Acessos rows.
    Status DeleteDatabase(const QString &baseDados, const QString &codEmpresa);
    // Whether a database of that name exists, whatever the case.
    Result<Resposta> ExisteBaseDados(const QString &baseDados);
    // True when it exists. A failure (server unreachable, the query refused) gives false with
    // `servidorInacessivel` set and the error in MainMod::ErroNumero / ErroDescricao.
    bool CheckDatabase(const QString &baseDados, bool &servidorInacessivel);
    // Maintenance of every table of one of the program's databases: space counts, indexes and
    // statistics. Reports each table to VerificaBaseDadosTableName before working on it.
    Status VerificaBaseDados(const QString &baseDados);
    // Progress of VerificaBaseDados: the table, its number from 1 and the count; false stops.
    std::function<bool(const QString &tabela, int numero, int total)> VerificaBaseDadosTableName;
    // Hands one of the program's databases that `login` owns to `novoDono` ("SA": the program's
    // owner role). False when nothing was handed over.
    bool ChangeDatabaseOwner(DbConnection &cn, const QString &baseDados, const QString &login,
                             const QString &novoDono, qint32 &erroNumero, QString &erroDescricao);
    // The program's own databases: their names begin with the product prefix.
    static bool BaseDadosDoPrograma(const QString &baseDados);

    // --- Exclusive access, read-only and compatibility level.
    // True when `login` has more than two network sessions on the server (local-socket sessions
    // do not count); a failed count is shown (number, CR, text) and answers false.
    bool isLoggedOn(const QString &login, QString &informacao);
    // The sessions that stand in the way of taking the database for one user: the others on it;
    // 0 when it is closed to new connections already (it is in one user's hands).
    Result<int> OutrasLigacoes(DbConnection &cn, const QString &baseDados);
    // True when OutrasLigacoes is 0; otherwise false with the error or the count in the out-arguments.
    bool TrySingleUserMode(DbConnection &cn, const QString &baseDados, qint32 &erroNumero, QString &erroDescricao);
    // On: no new connection is accepted and the other sessions are ended. Off: connections again.
    bool SetSingleUserMode(DbConnection &cn, const QString &baseDados, bool singleUser, qint32 &erroNumero,
                           QString &erroDescricao);
    // Ends this machine's network sessions on the database: those from the address the server sees
    // for this program's own connection, or, with the setting <program>/MachineName/Name, from the
    // addresses that name resolves to. Local-socket sessions and background workers never count.
    Status KillAllProcessesInCurrentMachine(const QString &baseDados);
    void SetInfoInSelEmpresas(const QString &texto);
    // Where SetInfoInSelEmpresas writes: the company-selection window's message label.
    std::function<void(const QString &texto)> InfoSelEmpresas;
    // The database's own setting (not this session's): Sim when it is blocked; the error when
    // the setting cannot be read.
    Result<Resposta> EstaSoLeitura(DbConnection &cn, const QString &baseDados);
    // The same, false when it cannot be read.
    bool CheckForReadOnly(DbConnection &cn, const QString &baseDados);
    // Blocks (or releases) a company: the database's default becomes read-only and the write
    // privileges of its read-write role are revoked, so that no session can write by turning
    // the setting off; releasing grants them again.
    Status SetReadOnly(const QString &baseDados, bool soLeitura);
    // The same on a connection open on the database itself.
    Status SetReadOnly(DbConnection &cnBaseDados, bool soLeitura);
    // Compatibility levels have no meaning on this server: clears the error and answers true.
    bool SQL_ChangeDbCompLevel(const QString &baseDados, qint32 &erroNumero, QString &erroDescricao);
};

// The program's shared instance.
extern CSql Sql;

// The name of the operating-system user, the login of operating-system authentication.
QString NomeUtilizadorSistema();

// The context's authentication mode (MainMod::AutenticacaoWindows).
Autenticacao AutenticacaoDoContexto();
