#pragma once
// The drivers' trip-register passwords, which the company's role may neither read nor write: kept
// as hashes (Passwords::hash) that only the company's functions touch. The typed password's hash
// is made here under the driver's salt and compared by the server; the hash itself never comes back.
#include "core/Result.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class DbConnection;
class Transacao;

namespace PasswordsCondutores {

// Whether driver `codigo` has a password kept (the trip register asks for one then).
Result<Resposta> tem(DbConnection &cn, const QString &codigo);

// Whether `password` is the driver's. A driver without a password or a row, or whose kept value
// is not a hash (a clear text of an old version), is refused.
Result<Resposta> confere(DbConnection &cn, const QString &codigo, const QString &password);

// A one-time key of the configuration (`cfg`) for company `empresa`'s database `baseDados`, for
// `uso`: "condutores" (setting a password, the drivers' right) or "transferencia" (the archive's
// export, the transfer's right). The right is checked there: refused (42501) without it, (25006)
// while the company is blocked, (55P03, ConfigSchema::TextoChavesRetidas) when another session held
// the company's keys for ConfigSchema::EsperaVezChaves. Valid ten minutes, for this login only.
// Asked in a statement of its own (autocommit), so this session holds the company's keys no longer.
Result<QString> chave(DbConnection &cfg, const QString &empresa, const QString &baseDados, const QString &uso);

// The driver's password becomes `hash` (as Passwords::hash makes it; empty: none), in the
// caller's transaction, with a key of chave(..., "condutores"). Refused (25006) while the company
// is blocked, (42501) without a valid key; a driver with no row is an error.
Status define(DbConnection &cn, const QString &codigo, const QString &hash, const QString &chave);

// The company's keys are used one at a time: the company's UsaChaveEmpresa locks the version row,
// which no working user may lock (so none can hold the turn), in short tries up to EsperaUso
// seconds, then refuses with 55P03.
inline constexpr int EsperaUso = 5;
// A reader of the company in one snapshot that will use key `chave` later (the archive's export)
// takes the turn as the first statement of its transaction, which this opens in `t` and `prepara`
// sets up (REPEATABLE READ, not read-only) at each try: while another use holds the turn, or
// committed after the snapshot, the try's transaction is undone and a new one tries again, up to
// `espera` (then 55P03). Held to that transaction's end. A key not valid for this login, or used,
// takes no turn (42501).
Status tomaVez(DbConnection &empresa, const QString &chave, const QString &uso, std::chrono::milliseconds espera, std::optional<Transacao> &t,
               const std::function<Status()> &prepara);

} // namespace PasswordsCondutores
