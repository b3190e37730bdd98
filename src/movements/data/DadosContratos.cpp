/*
 * Runs one query for a vehicle's contracts and turns the rows into LinhaLista values, with the
 * supplier's name taken from a subquery that DadosMovimentos builds.
 */
#include "movements/data/DadosContratos.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "movements/data/DadosMovimentos.h"


namespace DadosContratos {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    // The table must keep the alias t, because the text put in place of %1 refers to t.Fornecedor.
    const QString sql = QStringLiteral("SELECT t.NumRegisto, %1 AS FornecedorNome, t.DataEmissao, t.DataValidade, t.Valor, t.Observacao "
                                       "FROM TabViaturasContratos t WHERE t.Viatura = ? ORDER BY t.DataValidade, t.NumRegisto")
                            .arg(DadosMovimentos::descricaoDe(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedor")));
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) -> Result<LinhaLista> {
        // A Null Valor stays nullopt, distinct from a stored 0, and a failed reading is returned
        // as an error instead of a blank amount.
        const Result<std::optional<Money>> valor = DadosMovimentos::montanteOuNulo(l.valor(QStringLiteral("Valor")));
        if (!valor) return valor.error();
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("FornecedorNome")), l.texto(QStringLiteral("DataEmissao")), l.texto(QStringLiteral("DataValidade")),
                          l.texto(QStringLiteral("Observacao")), *valor};
    });
}

} // namespace DadosContratos
