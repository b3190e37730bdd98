#pragma once
// What the works-done editor and the trip register read and write beyond the movement frame: the
// vehicle's facts, the itinerary's distance, the 30-day control of a trip, and the register's open
// trip with its save. No widgets; every value bound; failures returned.
#include "movements/data/DadosMovimentos.h"

namespace DadosTrabalhos {

using DadosMovimentos::Auditoria;

struct Viatura {
    QString descricao, matricula, unidade;
    Money totalUnidadesAnterior;
};
// nullopt for no such vehicle.
Result<std::optional<Viatura>> viatura(DbConnection &cn, const QString &codigo);

// The itinerary's TotalKilometros (0 for no such itinerary or an empty code).
Result<Money> distanciaItinerario(DbConnection &cn, const QString &itinerario);

// The 30-day control of a trip starting on `data` ("yyyy-mm-dd"): the reference is the end date
// of the latest earlier trip other than `numRegisto`, or the last return from an immobilisation
// when later; the refusal's text, or nullopt when it passes.
Result<std::optional<QString>> recusa30Dias(DbConnection &cn, const QString &viatura, const QString &data, qint64 numRegisto);

// ---- The trip register: a vehicle's open trip ("A"), its readings on the current counter.
struct Viagem {
    qint64 numRegisto = 0;
    QString data, dataFinal, horaIda, horaVolta, condutor, tipoServico, itinerario, observacao;
    Money kmSaida, kmEntrada, numKilometros, consumo, custo; // readings of the current counter
};
// The vehicle's open trip (the earliest when older data hold two); nullopt for none.
Result<std::optional<Viagem>> viagemAberta(DbConnection &cn, const QString &viatura);
// Whether the driver keeps a password (only that: the value never leaves the database here).
Result<Resposta> temPassword(DbConnection &cn, const QString &condutor);

enum class FimViagem { Aberta, Fechada, SemViatura };
// One Transacao: the vehicle's row locked (FOR UPDATE; none: SemViatura, nothing written), then its
// open trip, locked, changed in place; none, a new row whose NumKilometrosAnterior is the
// vehicle's TotalUnidadesAnterior. Readings are stored on the cumulative counter. Closed ("F")
// when the return reading is above 0. The audit line ("MV", "N" open, "A" closed, "code -
// description", `titulo`) follows the commit.
Result<FimViagem> gravaViagem(DbConnection &cn, const QString &viatura, const Viagem &v, const QString &titulo);

} // namespace DadosTrabalhos
