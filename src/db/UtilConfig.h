#pragma once
// The per-user window settings of a company database (UtilConfig_Div): one row per user, window
// and key, holding a value as text and the name of its type. The caller opens the connection.
#include "core/Result.h"
#include "db/Connection.h"

#include <QString>
#include <optional>

namespace UtilConfig {

struct Chave {
    QString utilizador; // "" for a value shared by every user
    QString nomeForm;
    QString chave;
};

struct Conteudo {
    std::optional<QString> texto; // nullopt for a Null Conteudo
    QString tipo;                 // "Currency", "Long", ... "String"; "" for Null
};

// Inserts the key's row or updates the one it has (one statement, so two saves of one key at
// the same moment still leave one row), stamped with the clock's present time.
Status guarda(DbConnection &cn, const Chave &k, const QString &texto, const QString &tipo);
// The key's value; nullopt when it was never saved.
Result<std::optional<Conteudo>> le(DbConnection &cn, const Chave &k);

} // namespace UtilConfig
