#pragma once
// Database connections: one RAII object per operation, opened by CSql::CreateDBConnection.
#include "core/Result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <source_location>

class QSqlError;
class QThread;

// How a connection proves who it is: a login and its password, or the operating-system account
// (peer authentication through the server's socket, no password).
enum class Autenticacao { Senha, Sistema };

// Where a server is: "host[:port]", "[v6addr]:port", a socket folder "/path[:port]", or
// "(local)", the program's own server.
struct ServerAddress {
    QString host; // host name, address or socket folder
    int port = 5432;
    bool local = false; // "(local)"
    bool socket() const { return host.startsWith(u'/'); }
    static std::optional<ServerAddress> parse(const QString &server);
};

// Owns one named Qt SQL connection; closes and removes it when it goes out of scope.
// A connection belongs to the thread that opened it: used from any other, it logs a critical
// line and behaves as closed (queries on it fail), in every build.
class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(DbConnection &&other) noexcept;
    DbConnection &operator=(DbConnection &&other) noexcept;
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    bool isOpen() const;
    void close();
    // A handle on the connection; valid while this object lives.
    QSqlDatabase db() const;
    // A query on this connection. It is buffered (not forward-only), so a second query can
    // run on the same connection while this one is still being read.
    QSqlQuery query() const;
    QString name() const { return m_name; }
    QString databaseName() const;
    // What the connection reached, for display and logs: never holds the password.
    QString connectionText() const;

private:
    friend class CSql;
    bool naSuaThread() const;
    QString m_name;
    QThread *m_thread = nullptr; // set when opened
};

// Turns a Qt SQL error into the error number and text the program shows; `detail` gets the
// statement (its text with placeholders, never a bound value) and `where` the caller's place.
Error sqlError(const QSqlError &e, const QString &statement = {},
               const std::source_location &loc = std::source_location::current());
// The same for the last statement of `q`.
Error sqlError(const QSqlQuery &q, const std::source_location &loc = std::source_location::current());
// The same for a server message given by its SQLSTATE ("" when there is none) and its text.
Error sqlErrorDeEstado(const QString &sqlstate, const QString &text);
// What of a server message a user reads, as sqlError shows it: its first line without the severity
// word and the code, a privilege refused by the server (not by a function of the program, whose
// CONTEXT line says "at RAISE"), a deadlock, a lock not had in time, a statement past the time
// limit and a session ended for its idle transaction in the program's words.
QString mensagemDoServidor(const QString &texto, const QString &sqlstate);
// What a deadlock (40P01) or a lock that could not be had in time (55P03) says: another session,
// or a company import, held the same data, and nothing of the operation was kept.
inline const QString TextoOcupado =
    QStringLiteral("Os dados estavam a ser alterados por outro utilizador ou por uma importação. Nada foi gravado; por favor tente de novo!");
// What a statement stopped by the session's time limit (57014) says.
inline const QString TextoTempoEsgotado =
    QStringLiteral("A operação excedeu o tempo permitido e foi cancelada. Nada foi gravado; por favor tente de novo!");

// What a session the server ended for sitting idle inside a transaction past its limit (25P03) says.
inline const QString TextoSessaoInactiva = QStringLiteral(
    "O servidor terminou a ligação, parada numa transacção mais tempo do que o permitido. Nada foi gravado; por favor tente de novo!");

// Whether the server refused a key or a name because it is taken: a unique index (23505), an
// object of that name (42710), a database of that name (42P04). Of two saves at the same moment,
// the later one gets this; the windows show their own "already exists" message for it.
bool eDuplicado(const Error &e);

// Closes Qt's connection `nome` and forgets it, whoever opened it.
void fechaLigacao(const QString &nome);

// Qt says nothing about a closed or lost connection: the error that tells the user, before `sql` runs.
// It also has the session's messages carry their code, for sqlError to read when Qt's result lost it.
Status ligacaoAberta(const QSqlQuery &q, const QString &sql, const std::source_location &loc = std::source_location::current());

// Runs a prepared statement with its values bound in order; the error (with the statement and
// the caller's place) on failure.
Status execBound(QSqlQuery &q, const QString &sql, const QVariantList &values = {},
                 const std::source_location &loc = std::source_location::current());

// Identifiers that the program itself owns: letters, digits and '_' only.
bool nomeSqlValido(const QString &name);
