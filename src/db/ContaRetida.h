#pragma once
// An account's rows held by another session's open transaction (a change of the own password, a
// first entry's copy of the rights, another administrator's save): what waits for them waits
// Espera at most, in short tries that queue nobody behind them (LocksTabelas::emTentativas), and is
// then refused in words naming the login whose session holds them.
#include "core/Result.h"

#include <QString>
#include <functional>

class DbConnection;

namespace ContaRetida {

// In seconds: as long as a key's writer waits for a company's keys (ConfigSchema::EsperaVezChaves).
inline constexpr int Espera = 5;
// The account and the holder's login, each as ContaDoLogin::Mostra writes it.
inline const QString Texto = QStringLiteral(
    "A conta %1 está retida por uma sessão de %2 que continua aberta: nada foi feito. Por favor tente de novo daqui a pouco; "
    "se continuar, termine essa sessão!");
// The same when the session ended before it could be named.
inline const QString TextoSemSessao = QStringLiteral(
    "A conta %1 esteve retida por outra sessão durante %2 s: nada foi feito. Por favor tente de novo!");

// `passo`, which waits for the rows of `login`'s account, inside the caller's transaction (in
// autocommit, one of its own); a lock not had within Espera: 55P03 in the words above, the
// server's text as the detail. Any other error is the answer.
Status espera(DbConnection &cn, const QString &login, const std::function<Status()> &passo);

// The account rows of `login` (the login as stored, compared exactly) locked FOR UPDATE in the
// caller's open transaction, through espera: Sim when it has any.
Result<Resposta> toma(DbConnection &cn, const QString &login);

} // namespace ContaRetida
