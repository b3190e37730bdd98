#pragma once
// An establishment's opening periods (no widgets): read for its editor, and replaced whole
// inside the save of its row.
#include "core/Result.h"

#include <QList>
#include <QString>

class DbConnection;

namespace Estabelecimentos {

// One period of one weekday: `dia` as stored, 1 Sunday .. 7 Saturday; hours "hh:mm".
struct Periodo {
    int dia = 0;
    QString horaIni, horaFim, descricao;
    bool operator==(const Periodo &) const = default;
};

// The width the periods' description keeps.
inline constexpr int LarguraDescricao = 30;

// The establishment's periods by weekday, then start; rows with an empty column or a weekday
// outside 1..7 are passed over (the next save drops them).
Result<QList<Periodo>> periodos(DbConnection &cn, const QString &codigo);

// Deletes every period stored under the code and inserts `lista` in its order; for the caller's
// Transacao. A description wider than its column is refused before anything is written.
Status substitui(DbConnection &cn, const QString &codigo, const QList<Periodo> &lista);

} // namespace Estabelecimentos
