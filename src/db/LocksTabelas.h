#pragma once
// Table locks that other users can see: a session-level advisory lock, named after the table, on
// a connection kept for them alone. The server lets it go when that connection ends, for any
// reason; no table is written for it.
#include "core/Result.h"
#include "db/Connection.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace LocksTabelas {

// How long ActivaLock waits for another holder by default (the program's command time-out).
inline constexpr int EsperaPadraoMs = 30000;

class Ligacao {
public:
    // The program's: opened on the open company's database when first needed.
    Ligacao() = default;
    // On a connection of the caller's, which this object then keeps.
    explicit Ligacao(DbConnection cn);

    // Takes the lock, waiting at most `esperaMs` for its holder while the window keeps
    // working; true only when it is held. A connection holds one table at a time: taking
    // another lets the first go.
    bool ActivaLock(const QString &tabela, int esperaMs = EsperaPadraoMs);
    // Lets it go (nothing when this connection does not hold it).
    void DesActivaLock(const QString &tabela);
    // Sim when nobody (this connection included) holds the table's lock.
    Result<Resposta> SQLCheckLock(const QString &tabela);

    DbConnection &ligacao() { return m_cn; }

private:
    Status garante();
    DbConnection m_cn;
    QString m_tida; // the table held, empty for none
};

// The lock connection of the program.
Ligacao &doPrograma();

// Every table of `tabelas` locked in `modo` (a LOCK TABLE mode) inside the caller's open
// transaction, all of them or none, for work that must have them together (an import's company
// stage, the configuration's restore). The tables are taken in tries inside a savepoint: each
// waits, for less than the server's deadlock_timeout, for its first table alone and asks for the
// others without waiting, so nothing ever waits on what this holds while this waits (a waiting
// strong lock would stop every reader of the table, and a wait while holding one closed a cycle
// with the saves queued on a vehicle's row). A try that cannot have them all gives them back, puts
// the table it missed first, and the next begins. After `espera` without them: `recusa`, with the lock's number (55P03) and the
// server's text as the detail.
Status tomaEmTentativas(DbConnection &cn, QStringList tabelas, const QString &modo, std::chrono::milliseconds espera,
                        const QString &recusa);

// The tries themselves, for any work that must wait for others' locks and never queue anyone for
// long behind it (the tables above, a strong ALTER of the schema routine, a role being locked or
// dropped): `passo` runs inside a savepoint of the caller's transaction (in autocommit, in a
// transaction of its own) with lock_timeout at half the server's deadlock_timeout (20 to 500 ms).
// A try the server refuses for a lock not had in time (55P03), or for a catalogue row that another
// session changed meanwhile (XX000, "tuple concurrently updated"), is undone and the next begins;
// after `espera`: `recusa` (55P03), the server's text as the detail. Any other error is the answer.
Status emTentativas(DbConnection &cn, std::chrono::milliseconds espera, const QString &recusa, const std::function<Status()> &passo);

// The advisory turn named `chave`, waited for `espera` at most so that a session that keeps it
// stalls nobody for ever: past it the lock's own error (55P03). Any session may take an advisory
// lock: only a turn that must outlive a transaction is one (one import of a company, across its
// connections); the others are locks that no working user may take (the keys' version row, the
// imports' configuration turn). Held to the end of the open transaction (`daTransaccao`), else until the session
// gives it back (`largaVez`) or ends. The session's lock_timeout is as it was after.
Status tomaVez(DbConnection &cn, const QString &chave, std::chrono::milliseconds espera, bool daTransaccao);
void largaVez(DbConnection &cn, const QString &chave);

} // namespace LocksTabelas
