#pragma once
// The contracts of a vehicle in the database: the panel's list. Rows are read and saved whole
// through DadosMovimentos (le, substitui). No widgets; every value bound.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace DadosContratos {

inline const QString Tabela = QStringLiteral("TabViaturasContratos");

struct LinhaLista {
    qint64 numRegisto = 0;
    QString fornecedorDescricao, dataEmissao, dataValidade, observacao;
    std::optional<Money> valor; // nullopt: Null
};
// The vehicle's contracts by end of validity, with the supplier's description ("" for an unknown code).
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

} // namespace DadosContratos
