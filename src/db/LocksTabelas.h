#pragma once
// Table locks that other users can see: a session-level advisory lock, named after the table, on
// a connection kept for them alone. The server lets it go when that connection ends, for any
// reason; no table is written for it.
#include "core/Result.h"
#include "db/Connection.h"

#include <QString>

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

} // namespace LocksTabelas
