#pragma once
// The one-page notice of a due event that came from a movement: the end of a rental, or the
// summons of the vehicle to its first driver.
#include "core/Result.h"

#include <QString>
#include <optional>

class DbConnection;
class cPrinter;

namespace AvisoEvento {

struct Dados {
    bool aluguer = false;
    QString paragrafo1, paragrafo2; // paragrafo2: the rental's cost
    QString assunto;                // the summons' reason
    QString linhaFinal;             // place and today in words
};

static inline const QString Fecho = QStringLiteral(
    "A não comparência na data indicada, é da inteira responsabilidade por qualquer dano ou danos causados na viatura, "
    "bem como multas e eventual responsabilidade disciplinar.");

// The notice of event `numRegisto`; nullopt when there is no such event or it carries no
// movement (a blank Identifica).
Result<std::optional<Dados>> le(DbConnection &cn, qint64 numRegisto, const QString &localEmissao,
                                const QString &localComparencia);
// Draws it on the started document.
void desenha(cPrinter &prt, const Dados &d);

} // namespace AvisoEvento
