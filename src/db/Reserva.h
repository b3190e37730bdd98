#pragma once
// The idle reserve of connections. An open costs a new server process and the password
// exchange, and an access-checked click opens two before its action opens its own: a connection
// that CSql::CreateDBConnection opened goes, when closed at rest (connected, outside any
// transaction), to its thread's reserve for a few seconds, and an open of the same server,
// database, login, password and options takes it from there, reset with DISCARD ALL and given
// back the settings its own open left in the session. Every operation still starts on a clean
// session. The sessions a reserve keeps are the program's own: whatever counts, ends or drops a
// database's sessions, or changes how new ones start, closes them first.
#include <QString>

class DbConnection;

namespace Reserva {

// How long an idle connection waits to be taken again before it is closed.
constexpr int SegundosDeEspera = 10;

// Closes the calling thread's idle connections to database `base` (every one when empty).
void esvazia(const QString &base = {});
// The same, then waits (a second at most) until the server, asked on `cn`, no longer lists the
// closed sessions: a count of a database's sessions can come right after.
void esvaziaEEspera(DbConnection &cn, const QString &base = {});
// How many idle connections the calling thread keeps.
int livres();

// Opens with the session's own credentials (Execucao::abre, so the openers LigaConfig and
// LigaGeral) use the reserve while one of these lives on their thread; a check of typed
// credentials (the login, a password prompt) never does: the server must check those.
class Permite {
public:
    Permite();
    ~Permite();
    Permite(const Permite &) = delete;
    Permite &operator=(const Permite &) = delete;
    static bool activa();
};
// A connection that must not go back to the reserve when it closes (one whose session changed how
// its database's new sessions start).
void esquece(const QString &nome);

// For CSql::CreateDBConnection and DbConnection::close, by the Qt connection's name: an idle
// connection of `chave` opened with `password`, reset to a fresh session (empty: none); a
// connection just opened marked as one the reserve may keep, with the settings its session
// starts with; and a closed one kept (true) or not.
QString toma(const QString &chave, const QString &password);
void marca(const QString &nome, const QString &chave);
bool guarda(const QString &nome);

} // namespace Reserva
