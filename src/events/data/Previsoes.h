#pragma once
// The forecast of cyclic interventions beside the open events of a date window: the login's
// TransaPrevisoes rows replaced in one transaction, then read back in date order. No widgets.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class DbConnection;

namespace Previsoes {

static inline const QString TipoEvento = QStringLiteral("Evento");
static inline const QString TipoPrevisao = QStringLiteral("Previsão");

// A pair's forecast: the latest repair's date and reading, the vehicle's acquisition reading,
// how many lines the pair has and the vehicle's units per day. "yyyy-mm-dd"; nullopt for none
// (no lines, no distance since acquisition, a repair without a date).
std::optional<QString> dataPrevista(const QString &dataReparacao, const Money &kmReparacao, qint32 kmInicial, qint64 linhas,
                                    const Money &porDia);

struct Linha {
    QString data, hora, viatura, assunto, tipo; // viatura: plate, two blanks, description
};

// Told the number of vehicles first, then after each one; false stops the pass (nothing kept).
using Progresso = std::function<bool(qint64 feitos, qint64 total)>;

// Rebuilds the rows of `utilizador` for the window [inicio, fim] ("yyyy-mm-dd", inclusive) and
// reads them back.
Result<QList<Linha>> calcula(DbConnection &cn, const QString &utilizador, const QString &inicio, const QString &fim,
                             const Progresso &progresso = {});

} // namespace Previsoes
