#pragma once
// The data of the vehicle record's section panels that keep their fields in the vehicle's own
// TabViaturas row: the row read when a panel opens, and a panel's save, which writes only the
// panel's own columns, so that two panels of one vehicle saved by two users never undo each
// other. No widgets; every value bound.
#include "core/Result.h"
#include "db/Linha.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DbConnection;
class Transacao;

namespace DadosPaineis {

// The header's columns, which every panel shows.
const QStringList &colunasCabecalho();

// The vehicle `codigo`'s header and `colunas`; nullopt when it has no row.
Result<std::optional<Linha>> le(DbConnection &cn, const QString &codigo, const QStringList &colunas);

enum class Estado { Gravado, Eliminado };

// One transaction: the row of `codigo` locked and read (only the columns of `valores`), those
// columns written, and `antesDoCommit` given the transaction (the audit line goes there, to run
// after the commit); the row's save stamps are left as they were. A vehicle deleted meanwhile
// writes nothing and answers Eliminado.
Result<Estado> grava(DbConnection &cn, const QString &codigo, const Linha &valores,
                     const std::function<void(Transacao &)> &antesDoCommit = {});

} // namespace DadosPaineis
