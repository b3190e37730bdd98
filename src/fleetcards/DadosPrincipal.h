#pragma once
// What the main window reads from the company database; nothing shown here.
#include "core/Result.h"

#include <QList>
#include <QString>

class DbConnection;

namespace DadosPrincipal {

// A supplier whose fleet-card files arrive in a folder.
struct PastaFrota {
    QString codigo;
    QString caminho;
};
// The suppliers with a folder, by code.
Result<QList<PastaFrota>> pastasFrota(DbConnection &cn);

} // namespace DadosPrincipal
