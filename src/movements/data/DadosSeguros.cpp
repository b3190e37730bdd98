/*
 * Answers questions about a vehicle's insurance policies with plain SELECT statements on
 * TabViaturasSeguros. The optional amount returned by custoAnterior has the form agravamento
 * takes, and agravamento works on amounts alone, without the database. An absent policy is a
 * normal answer, kept apart from a failed query, which comes back as the error.
 */
#include "movements/data/DadosSeguros.h"

#include "core/ErrorBox.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "movements/data/DadosMovimentos.h"

namespace DadosSeguros {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    const QString sql = QStringLiteral("SELECT t.NumRegisto, %1 AS SeguradoraNome, t.DataSeguro, t.DataValidade, t.TipoSeguro, "
                                       "t.NumApolice, t.ComCartaVerde FROM TabViaturasSeguros t WHERE t.Viatura = ? "
                                       "ORDER BY t.DataValidade, t.NumRegisto")
                            .arg(DadosMovimentos::descricaoDe(QStringLiteral("TabSeguros"), QStringLiteral("Seguradora")));
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) {
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("SeguradoraNome")), l.texto(QStringLiteral("DataSeguro")), l.texto(QStringLiteral("DataValidade")),
                          l.texto(QStringLiteral("TipoSeguro")), l.texto(QStringLiteral("NumApolice")), l.texto(QStringLiteral("ComCartaVerde"))};
    });
}

Result<std::optional<Money>> custoAnterior(DbConnection &cn, const QString &viatura, const QString &tipo,
                                           const QString &dataSeguro)
{
    // The strict comparison leaves out a policy starting on the same day, so the policy being
    // edited is not its own predecessor while its start date stands.
    return Execucao::primeiro<Money>(
        cn,
        QStringLiteral("SELECT CustoSeguro FROM TabViaturasSeguros WHERE Viatura = ? AND TipoSeguro::text = ? AND DataSeguro < ? "
                       "ORDER BY DataSeguro DESC, NumRegisto DESC LIMIT 1"),
        {viatura, tipo, dataSeguro}, [](const Execucao::Registo &r) { return r.montante(QStringLiteral("CustoSeguro")); });
}

Result<Money> agravamento(const std::optional<Money> &anterior, const Money &custo)
{
    // No previous policy, an equal cost and a lower cost all end here as zero. After a previous
    // cost of 300, a cost of 320 gives 20 and one of 280 gives 0.
    if (!anterior || !(custo > *anterior)) return Money();
    return ErrorBox::cabe(Money::diferenca(custo, *anterior), QStringLiteral("O agravamento (custo menos o custo do seguro anterior)"));
}

Result<Resposta> outraComInicio(DbConnection &cn, const QString &viatura, const QString &dataSeguro, qint64 numRegisto,
                            const QString &identifica)
{
    // COALESCE keeps rows whose Identifica is Null in the comparison; a bare Null would make the
    // condition unknown and drop them. The number found is not used, just whether a row came back.
    Result<std::optional<QString>> v = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT NumRegisto FROM TabViaturasSeguros WHERE Viatura = ? AND DataSeguro = ? AND NumRegisto <> ? "
                       "AND COALESCE(Identifica, '')::text <> ? LIMIT 1"),
        {viatura, dataSeguro, numRegisto, identifica});
    if (!v) return v.error();
    return v->has_value() ? Resposta::Sim : Resposta::Nao;
}

} // namespace DadosSeguros
