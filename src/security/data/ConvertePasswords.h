#pragma once
// The one-time conversion of the passwords older versions kept (Entidade's FTP and SMTP in
// clear, the company's links under the registry cipher) to the stored-password cipher.
#include "core/Result.h"

class DbConnection;

namespace Conversao {

// Each runs inside the caller's transaction on its database. The flag (Actualiza.ConvPwd) is
// read, and when 0 locked and read again, so that of two workstations at it one converts and the
// other waits and then finds it done. Sim when this call converted. A database whose flag this
// login may not change is left for an administrator (Nao).
Result<Resposta> configuracao(DbConnection &cfg);
Result<Resposta> empresa(DbConnection &empresa);

} // namespace Conversao

namespace MainMod {

// The configuration database and the open company's in one call, each all or nothing with its
// own flag: a failure in either before the commits keeps both as they were; the company is
// committed first, so a stop between the two commits leaves the configuration unconverted, and
// the next call converts it alone (nothing is enciphered twice). A failure is shown as
// "number - text".
void ConvertePasswords();

} // namespace MainMod
