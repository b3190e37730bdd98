#include "movements/data/DadosImobilizacoes.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "movements/data/DadosMovimentos.h"

#include <QSqlQuery>

namespace DadosImobilizacoes {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    Result<QSqlQuery> r = Execucao::consulta(
        cn,
        QStringLiteral("SELECT NumRegisto, COALESCE(Data, ''), COALESCE(TipoParagem, ''), COALESCE(Descricao, ''), "
                       "COALESCE(DataInicioIntervencao, ''), COALESCE(DataEntrega, '') FROM TabViaturasImobilizacoes "
                       "WHERE Viatura = ? ORDER BY Data, NumRegisto"),
        {viatura});
    if (!r) return r.error();
    QSqlQuery *q = &r.value();
    QList<LinhaLista> linhas;
    while (q->next())
        linhas.append({q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                       q->value(4).toString(), q->value(5).toString()});
    return linhas;
}

} // namespace DadosImobilizacoes

namespace DadosLicencas {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    Result<QSqlQuery> r = Execucao::consulta(
        cn,
        QStringLiteral("SELECT NumRegisto, COALESCE(LicencaNumero, ''), COALESCE(LicencaTipo, ''), COALESCE(DataEmissao, ''), "
                       "COALESCE(DataValidade, ''), Valor, COALESCE(Observacao, '') FROM TabViaturasLicencas "
                       "WHERE Viatura = ? ORDER BY DataValidade, NumRegisto"),
        {viatura});
    if (!r) return r.error();
    QSqlQuery *q = &r.value();
    QList<LinhaLista> linhas;
    while (q->next()) {
        LinhaLista l{q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                     q->value(4).toString(), q->value(6).toString(), std::nullopt};
        if (!q->value(5).isNull()) {
            Result<Money> v = DadosMovimentos::montante(q->value(5));
            if (!v) return v.error();
            l.valor = *v;
        }
        linhas.append(l);
    }
    return linhas;
}

} // namespace DadosLicencas
