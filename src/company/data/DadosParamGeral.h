#pragma once
// The data side of the general parameters window: the company's one ParamGeral row read and
// saved. No widgets; nothing is shown here.
#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class DbConnection;

namespace ParamGerais {

// The first row as the session may read it, column names in lower case; a Null is a null
// QVariant, a column the table lacks is absent. The links' passwords are not among the columns:
// only whether one is kept.
struct Linha {
    QVariantMap valores;
    bool passwordWTelvoria = false;
    bool passwordWKrimbo = false;
};
// nullopt when the table has no row. Whether a password is kept comes from the configuration
// (`cfg`), where the links' passwords of company `empresa` are kept.
Result<std::optional<Linha>> Le(DbConnection &cn, DbConnection &cfg, const QString &empresa);

struct Gravacao {
    QVariantMap colunas;                     // column -> value; a column the table lacks is skipped
    std::optional<QString> passwordWTelvoria; // enciphered; only when the user typed a new one
    std::optional<QString> passwordWKrimbo;
    QList<QPair<QString, QByteArray>> imagens; // column -> the whole picture file
};

// One unit of work: the first row re-read and locked (inserted when the table is empty), the
// columns and the pictures; then, for each product, the configuration's DefineSegredoLigacao with
// the row's server, database and login (the server checks the right and the block, and drops a
// kept password whose target changed when no new one is given) in a transaction committed right
// after the company's. `depois` runs after the company's commit. Gives the products whose kept
// password was dropped so ("WTelvoria", "WKrimbo").
Result<QStringList> Grava(DbConnection &cn, DbConnection &cfg, const QString &empresa, const Gravacao &g, std::function<void()> depois = {});

} // namespace ParamGerais
