#pragma once
// The insurance policies of a vehicle in the database: the panel's list, the previous policy's
// cost for the surcharge and the same-start check. Rows are read and saved whole through
// DadosMovimentos (le, substitui). No widgets; every value bound.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace DadosSeguros {

inline const QString Tabela = QStringLiteral("TabViaturasSeguros");

struct LinhaLista {
    qint64 numRegisto = 0;
    QString seguradoraDescricao, dataSeguro, dataValidade, tipoSeguro, numApolice, comCartaVerde;
};
// The vehicle's policies by end of validity, with the insurer's description ("" for an unknown code).
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

// The cost of the vehicle's latest policy of the type `tipo` (exactly, case too) that starts
// before `dataSeguro` ("yyyy-mm-dd"); of several on that date the one saved last. nullopt: none.
Result<std::optional<Money>> custoAnterior(DbConnection &cn, const QString &viatura, const QString &tipo,
                                           const QString &dataSeguro);
// The surcharge of a policy costing `custo` over the previous one: the difference when it costs
// more, else 0.
Result<Money> agravamento(const std::optional<Money> &anterior, const Money &custo);

// Whether another policy of the vehicle (neither `numRegisto` nor the movement `identifica`)
// starts on `dataSeguro`.
Result<Resposta> outraComInicio(DbConnection &cn, const QString &viatura, const QString &dataSeguro, qint64 numRegisto,
                            const QString &identifica);

} // namespace DadosSeguros
