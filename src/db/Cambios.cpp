/*
 * Loads the exchange rates and converts an amount with them. ConverteCambio reads the table afresh
 * through LeTaxasCambio on each conversion that needs it, then passes the rows to the overload
 * that calculates. No rates are kept between calls.
 */
#include "db/Cambios.h"

#include "db/Catalogo.h"
#include "db/Lista.h"
#include "db/Openers.h"

#include <QSqlQuery>
#include <QVariant>

namespace MainMod {

namespace {
// A null or unreadable rate gives no value, which keeps it apart from a real 0. Parsing follows
// the C locale: "1.25" is read, "1,25" is not.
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
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("Cambios"));
    if (!t) return t.error();
    return Execucao::lista<TaxaCambio>(cfg, **t, {QStringLiteral("Codigo"), QStringLiteral("Valor"), QStringLiteral("Valor1")},
                                       QStringLiteral(" ORDER BY NumRegisto"), {}, [](const Linha &l) {
                                           return TaxaCambio{l.texto(QStringLiteral("Codigo")), numero(l.valor(QStringLiteral("Valor"))),
                                                             numero(l.valor(QStringLiteral("Valor1")))};
                                       });
}

Result<Money> ConverteCambio(Money valor, const QString &moeda, const QString &direccao, const QString &euro,
                             const QString &base, const QString &ano)
{
    // Tested before connecting, so such an amount comes back even when the database cannot be
    // reached.
    if (CambioSemConversao(moeda, base)) return valor;
    DbConnection cfg;
    if (!AbreConnexaoConfig(cfg)) {
        MostraErroConexao();
        return Error{ErroNumero, ErroDescricao};
    }
    Result<QList<TaxaCambio>> taxas = LeTaxasCambio(cfg);
    // A failed read skips the calculation and its error is shown by the same line below.
    Result<Money> r = taxas ? ConverteCambio(valor, moeda, direccao, euro, base, ano, *taxas) : Result<Money>(taxas.error());
    if (!r) MostraErroConexao(r.error().number, r.error().text);
    return r;
}

} // namespace MainMod
