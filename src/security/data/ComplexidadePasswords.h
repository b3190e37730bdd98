#pragma once
// The installation-wide password rules and the backup files' password, in the entity's row of the
// configuration database. No widgets.
#include "core/Result.h"
#include "security/data/Utilizadores.h"

#include <QString>
#include <optional>

class DbConnection;

namespace ComplexidadePasswords {

// The rules are those the password checks read.
using Definicoes = Utilizadores::Regras;

struct Lidas {
    Definicoes definicoes;
    QString passwordZip; // the backup files' password in clear ("" when none is kept)
    bool passwordLegivel = true; // false: the login may not read that secret (a working user)
    bool gravavel = true;        // false: the login may not write the rules (a working user)
};
// The entity's row (zeros when there is none); a kept password that does not decipher is an error.
// The rules are read by every login that must obey them; the secret only by those allowed it.
Result<Lidas> Le(DbConnection &cfg);

// The rules, and with `passwordZip` the backup files' password (enciphered with the registry
// cipher's default key, beside its signature; a blank one stored as "" with an empty signature),
// in one transaction; the row is added when there is none.
Status Grava(DbConnection &cfg, const Definicoes &d, const std::optional<QString> &passwordZip);

} // namespace ComplexidadePasswords
