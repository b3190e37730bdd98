#include "movements/data/DadosInspeccoes.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/UmRegisto.h"
#include "movements/data/DadosMovimentos.h"

#include <QSqlQuery>

namespace DadosInspeccoes {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    Result<QSqlQuery> r = Execucao::consulta(
        cn,
        QStringLiteral("SELECT t.NumRegisto, t.Data, t.Hora, t.Fornecedor, %1, t.Morada, t.Localidade, t.Contactos, "
                       "t.Obrigatoria, t.Valor FROM TabViaturasInspeccoes t WHERE t.Viatura = ? ORDER BY t.Data, t.Hora, t.NumRegisto")
            .arg(DadosMovimentos::descricaoDe(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedor"))),
        {viatura});
    if (!r) return r.error();
    QSqlQuery *q = &r.value();
    QList<LinhaLista> linhas;
    while (q->next()) {
        LinhaLista l;
        l.numRegisto = q->value(0).toLongLong();
        l.data = q->value(1).toString();
        l.hora = q->value(2).toString();
        l.fornecedor = q->value(3).toString();
        l.fornecedorDescricao = q->value(4).toString();
        l.morada = q->value(5).toString();
        l.localidade = q->value(6).toString();
        l.contactos = q->value(7).toString();
        l.obrigatoria = q->value(8).toString();
        if (!q->value(9).isNull()) {
            Result<Money> v = DadosMovimentos::montante(q->value(9));
            if (!v) return v.error();
            l.valor = *v;
        }
        linhas.append(l);
    }
    return linhas;
}

Result<std::optional<Morada>> moradaDoFornecedor(DbConnection &cn, const QString &fornecedor)
{
    return Execucao::primeiro<Morada>(
        cn,
        QStringLiteral("SELECT COALESCE(Morada, ''), COALESCE(Localidade, ''), COALESCE(Telefones, '') FROM TabFornecedores "
                       "WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {fornecedor}, [](const QSqlRecord &r) { return Morada{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}; });
}

} // namespace DadosInspeccoes
