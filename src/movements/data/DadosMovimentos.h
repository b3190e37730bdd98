#pragma once
// What every movement section of a vehicle shares in the database: the vehicle's header, the
// vehicle row locked for a save or a delete, the amounts read as text. No widgets; every value
// bound; failures returned.
#include "core/Money.h"
#include "core/Result.h"
#include "db/Linha.h"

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
// The same from the column's text ("" for a Null).
Result<Money> montanteDoTexto(const QString &t);
// An amount that may be Null: nullopt for a Null, otherwise as `montante` reads it.
Result<std::optional<Money>> montanteOuNulo(const QVariant &v);

// For a list's query: the description of the master table's row whose Codigo is the column
// `coluna` of the row `t`, "" where the code has no row (the first by NumRegisto where two have it).
QString descricaoDe(const QString &tabela, const QString &coluna);

// ---- Sections whose rows are replaced whole by every save, keeping their Identifica
// The row of `tabela` with every column; nullopt when it is gone.
Result<std::optional<Linha>> le(DbConnection &cn, const QString &tabela, qint64 numRegisto);
// Gives the row the Identifica `identifica` where it has none (blank or Null), at once, outside
// any save; a row that has one keeps it.
Status poeIdentifica(DbConnection &cn, const QString &tabela, qint64 numRegisto, const QString &identifica);
// The save: one Transacao under the vehicle's lock (`linha` names Viatura and Identifica). With
// `numRegisto` not 0 the movement is first deleted, by that number or, where another user's save
// came first and gave it a new one, by its Identifica, so that of two saves of one movement the
// later stays alone; none deleted (the movement or its vehicle is gone): Eliminado, nothing
// written. Then the row is inserted under a new NumRegisto and the audit line follows the commit.
Result<Resultado> substitui(DbConnection &cn, const QString &tabela, qint64 numRegisto, const Linha &linha,
                            const Auditoria &auditoria);
// A section's own step of a replacing save, run in its Transacao under the vehicle's lock before
// the row is deleted: a text refuses the save (Recusado, nothing written), nullopt goes on.
using Passo = std::function<Result<std::optional<QString>>(DbConnection &)>;
Result<Resultado> substitui(DbConnection &cn, const QString &tabela, qint64 numRegisto, const Linha &linha,
                            const Auditoria &auditoria, const Passo &antes);
// Deletes one row of `tabela`, one statement; Eliminado when it was already gone (no audit line then).
Result<Resultado> eliminaLinha(DbConnection &cn, const QString &tabela, qint64 numRegisto, const Auditoria &auditoria);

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
