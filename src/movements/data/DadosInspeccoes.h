#pragma once
// The inspections of a vehicle in the database: the panel's list and the supplier's address the
// editor copies. Rows are read and saved whole through DadosMovimentos (le, substitui). No
// widgets; every value bound.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace DadosInspeccoes {

inline const QString Tabela = QStringLiteral("TabViaturasInspeccoes");

struct LinhaLista {
    qint64 numRegisto = 0;
    QString data, hora, fornecedor, fornecedorDescricao, morada, localidade, contactos, obrigatoria;
    std::optional<Money> valor; // nullopt: Null
};
// The vehicle's inspections by date and hour.
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

struct Morada {
    QString morada, localidade, telefones;
};
// The supplier's address, locality and telephones ("" for a Null); nullopt: no such supplier.
Result<std::optional<Morada>> moradaDoFornecedor(DbConnection &cn, const QString &fornecedor);

} // namespace DadosInspeccoes
