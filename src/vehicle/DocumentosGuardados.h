#pragma once
// A document stored whole in HistoricoDocumentos, brought back to a file: a private read-only
// copy to look at, or an export to a folder the user chose. The stored name is only ever a bare
// file name (any folder in it, "." or ".." refused), a target is replaced only once the new
// file is whole, and the program that opens a copy is behind a replaceable opener. No widgets.
#include "core/Result.h"

#include <QString>
#include <functional>
#include <optional>

class DbConnection;

namespace DocumentosGuardados {

// The stored name without any folder ("" when nothing usable is left).
QString nomeSimples(const QString &nome);
// Whether opening a file of that name would run something (programs, scripts, links).
bool tipoExecutavel(const QString &nome);

// The document's read-only copy in the session's private folder, replacing an earlier one;
// nullopt when the document is no longer stored.
Result<std::optional<QString>> copiaParaConsulta(DbConnection &cn, qint64 numRegisto, const QString &nome);
// The document written to `destino` (a whole path), replacing a file there only when the new one
// is complete; Nao when the document is no longer stored (nothing written).
Result<Resposta> exporta(DbConnection &cn, qint64 numRegisto, const QString &destino);

// Opens a file with the program the system associates with its type; false when it could not.
using Abridor = std::function<bool(const QString &caminho)>;
Abridor defineAbridor(Abridor a); // returns the one it replaces; an empty one puts the system's back
bool abre(const QString &caminho);

} // namespace DocumentosGuardados
