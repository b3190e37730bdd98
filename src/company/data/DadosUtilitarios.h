#pragma once
// The repairs of a company's vehicle data run by "Utilitários Diversos": the stock exits that
// fuel fills are missing, and the renumbering of the drivers' and responsibles' order per
// vehicle. No widgets; every value bound.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>

class DbConnection;

namespace Utilitarios {

// The text the repair gives the exits it posts, after the vehicle's code (the fill editor's
// exits have no mark).
inline constexpr const char *MarcaSaidaReparada = " (*)";

struct Abastecimento {
    qint64 numRegisto = 0;
    QString viatura, combustivel, fornecedor, data;
    Money quantidade, preco, valor;
};

// Every fuel fill, by date then record number.
Result<QList<Abastecimento>> abastecimentos(DbConnection &cn);

// Posts the stock exit of `a` when it is missing: the fuel's part looked up (none, or an unknown
// fuel: nothing); then the vehicle's exits of that part under the fill's key ("Abastecimento",
// "S+", supplier followed by date) are matched to the fills of the vehicle and part under that
// key (by date, then record number): an exit to a fill of its quantity and total first, as the
// fill editor's re-save takes it, the exits left over to the fills left over in order. When `a`
// is left without one, one exit is written through the stock posting with its audit line after
// the commit. The reading and the posting are one transaction.
enum class Saida { Lancada, Existente, SemPeca };
Result<Saida> lancaSaidaEmFalta(DbConnection &cn, const Abastecimento &a);

// The order column of a per-vehicle table renumbered from 00001 per vehicle, in the order of the
// old values as texts compared byte by byte (Nulls first, ties by record number): read and
// rewritten in one statement, so a failure leaves the old order. The rows renumbered.
enum class Ordem { Condutores, Responsaveis };
Result<qint64> reordena(DbConnection &cn, Ordem o);

} // namespace Utilitarios
