#pragma once
// The immobilisations and licences of a vehicle in the database: the panels' lists. Rows are read
// and saved whole through DadosMovimentos (le, substitui), keeping their Identifica. No widgets.
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace DadosImobilizacoes {

inline const QString Tabela = QStringLiteral("TabViaturasImobilizacoes");

struct LinhaLista {
    qint64 numRegisto = 0;
    QString data, tipoParagem, descricao, dataInicioIntervencao, dataEntrega;
};
// The vehicle's immobilisations by date, then NumRegisto.
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

} // namespace DadosImobilizacoes

namespace DadosLicencas {

inline const QString Tabela = QStringLiteral("TabViaturasLicencas");

struct LinhaLista {
    qint64 numRegisto = 0;
    QString numero, tipo, dataEmissao, dataValidade, observacao;
    std::optional<Money> valor; // nullopt: Null
};
// The vehicle's licences by expiry date (then NumRegisto).
Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura);

} // namespace DadosLicencas
