#include "movements/data/DadosContratos.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "movements/data/DadosMovimentos.h"

#include <QSqlQuery>

namespace DadosContratos {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    Result<QSqlQuery> r = Execucao::consulta(
        cn,
        QStringLiteral("SELECT t.NumRegisto, %1, t.DataEmissao, t.DataValidade, t.Valor, t.Observacao "
                       "FROM TabViaturasContratos t WHERE t.Viatura = ? ORDER BY t.DataValidade, t.NumRegisto")
            .arg(DadosMovimentos::descricaoDe(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedor"))),
        {viatura});
    if (!r) return r.error();
    QSqlQuery *q = &r.value();
    QList<LinhaLista> linhas;
    while (q->next()) {
        LinhaLista l{q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                     q->value(5).toString(), std::nullopt};
        if (!q->value(4).isNull()) {
            Result<Money> v = DadosMovimentos::montante(q->value(4));
            if (!v) return v.error();
            l.valor = *v;
        }
        linhas.append(l);
    }
    return linhas;
}

} // namespace DadosContratos
