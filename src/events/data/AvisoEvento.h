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
// The vehicle's summons to its first driver (responsible first, then CondutorOrdem) on the day
// `dataAMD` ("yyyy-mm-dd"), to appear at `localComparencia`: blanks to fill in for a vehicle
// without drivers; "" for no such vehicle or a first driver not in TabCondutores.
Result<QString> convocatoria(DbConnection &cn, const QString &viatura, const QString &dataAMD, const QString &localComparencia);
// A justified paragraph 15 mm in, 170 mm wide, its first line 6 mm further, its top at `y`; in a
// box 30 mm high (`emCaixa`, a longer text cut with "...") the line under the box, else the line
// it reached.
// Today in words ("12 de Maio de 2024"): the line that closes a notice.
QString hojePorExtenso();
int paragrafo(cPrinter &prt, const QString &texto, int y, bool emCaixa);
// Draws it on the started document.
void desenha(cPrinter &prt, const Dados &d);

} // namespace AvisoEvento
