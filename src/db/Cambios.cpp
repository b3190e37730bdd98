#include "db/Cambios.h"

#include "db/Openers.h"

#include <QSqlQuery>
#include <QVariant>

namespace MainMod {

namespace {
std::optional<double> numero(const QVariant &v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}
} // namespace

Result<QList<TaxaCambio>> LeTaxasCambio(DbConnection &cfg)
{
    QSqlQuery q = cfg.query();
    const QString sql = QStringLiteral("SELECT Codigo, Valor, Valor1 FROM Cambios ORDER BY NumRegisto");
    if (Status s = execBound(q, sql); !s) return s.error();
    QList<TaxaCambio> taxas;
    while (q.next()) taxas.append(TaxaCambio{q.value(0).toString(), numero(q.value(1)), numero(q.value(2))});
    return taxas;
}

Result<Money> ConverteCambio(Money valor, const QString &moeda, const QString &direccao, const QString &euro,
                             const QString &base, const QString &ano)
{
    if (CambioSemConversao(moeda, base)) return valor;
    DbConnection cfg;
    if (!AbreConnexaoConfig(cfg)) {
        MostraErroConexao();
        return Error{ErroNumero, ErroDescricao};
    }
    Result<QList<TaxaCambio>> taxas = LeTaxasCambio(cfg);
    Result<Money> r = taxas ? ConverteCambio(valor, moeda, direccao, euro, base, ano, *taxas) : Result<Money>(taxas.error());
    if (!r) MostraErroConexao(r.error().number, r.error().text);
    return r;
}

} // namespace MainMod
