#pragma once
// The due revisions: the repair lines whose next revision reading is coming up for one vehicle
// or the fleet, and the revision date stored in a printed line. No widgets; every value bound.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace DadosRevisoes {

// Whether a line is listed: the vehicle's reading `r` (whole units) is above 0 and has not passed
// the line's revision reading `proxima`; for a part under revision control (its whole tolerance
// `tolerancia`) only from `proxima` + tolerance on. A reading equal to the revision reading is
// listed: the revision check reports it due.
bool listada(qint64 r, Money proxima, std::optional<qint64> tolerancia);

struct Linha {
    qint64 numRegisto = 0;
    QString viatura, matricula, descricaoViatura, intervencao, produto, unidade, dataReparacao;
    qint64 registoActual = 0;
    Money proximaRevisao;
};

// The listed lines of the vehicle `viatura` (blank: every vehicle), by vehicle and intervention
// code, in one query that works out each vehicle's reading once.
Result<QList<Linha>> devidas(DbConnection &cn, const QString &viatura);

// Stores the revision date ("yyyy-mm-dd") in the line, one statement on its own.
Status guardaData(DbConnection &cn, qint64 numRegisto, const QString &dataAMD);

} // namespace DadosRevisoes
