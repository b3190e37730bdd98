#pragma once
// What every movement section of a vehicle shares in the database: the vehicle's header, the
// vehicle row locked for a save or a delete, the amounts read as text. No widgets; every value
// bound; failures returned.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class DbConnection;
class Transacao;

namespace DadosMovimentos {

// The audit line of a save or delete, handed the save's Transacao (it writes after the commit).
using Auditoria = std::function<void(Transacao &)>;

// How a save or a delete ended, besides a database error.
enum class Desfecho {
    Feito,     // written and committed
    Eliminado, // the row (or its vehicle) is gone: nothing written
    Recusado   // a check repeated under the vehicle's lock refused: nothing written
};
struct Resultado {
    Desfecho desfecho = Desfecho::Feito;
    qint64 numRegisto = 0; // the stored row's number after a save
    QString mensagem;      // a refusal's text
};

// The vehicle's row locked until the end of the caller's Transacao (FOR UPDATE): a save and the
// vehicle's cascade delete take turns. Resposta::Nao: no such vehicle (a delete committed first).
Result<Resposta> bloqueiaViatura(DbConnection &cn, const QString &viatura);

// An amount column read as text; Null is 0, a text that is no amount error 13.
Result<Money> montante(const QVariant &v);

// ---- Works done
struct LinhaTrabalho {
    qint64 numRegisto = 0;
    QString data, dataFinal, horaIda, horaVolta, condutor, tipoServico, itinerario, estado;
    Money kmSaida, kmEntrada, numKilometros;
};
// The vehicle's works done by start date and departure hour, with the three descriptions
// ("" where the code has no row).
Result<QList<LinhaTrabalho>> trabalhos(DbConnection &cn, const QString &viatura);
// Deletes one work; Eliminado when it was already gone (no audit line then).
Result<Resultado> eliminaTrabalho(DbConnection &cn, qint64 numRegisto, const Auditoria &auditoria);

} // namespace DadosMovimentos
