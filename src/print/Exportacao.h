#pragma once
// What the preview's exports share without windows: file names made from a caption, and the
// processing entity's mail-server settings.
#include "core/Result.h"

#include <QString>

class DbConnection;

namespace Impressao {

// The text with each of \ / : * ? " < > | replaced by one blank (same length).
QString LimpaNomeFicheiro(const QString &texto);

// Where an export proposes to write when the user chose no folder before: the user's documents
// folder, made when it does not exist yet (the home folder where the system names none or it
// cannot be made), ending with "/".
QString PastaDocumentos();

// The mail-server settings of `Entidade` (configuration database); the password as stored
// (enciphered). No row is no settings: every value empty.
struct CorreioEntidade {
    QString origem, servidor, login, passwordCifrada;
};
Result<CorreioEntidade> LeCorreioEntidade(DbConnection &config);

} // namespace Impressao
