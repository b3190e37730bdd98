/*
 * Supplies a vehicle's inspections and, separately, the address details of one supplier. Both go
 * to TabFornecedores by code, the list through a subquery for the name and the address through a
 * direct query.
 */
#include "movements/data/DadosInspeccoes.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "movements/data/DadosMovimentos.h"

#include <QSqlRecord>

namespace DadosInspeccoes {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    // Date and hour can coincide, so NumRegisto ends the sort and keeps the order of such
    // inspections the same from one reading to the next.
    const QString sql = QStringLiteral("SELECT t.NumRegisto, t.Data, t.Hora, t.Fornecedor, %1 AS FornecedorNome, t.Morada, t.Localidade, "
                                       "t.Contactos, t.Obrigatoria, t.Valor FROM TabViaturasInspeccoes t WHERE t.Viatura = ? "
                                       "ORDER BY t.Data, t.Hora, t.NumRegisto")
                            .arg(DadosMovimentos::descricaoDe(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedor")));
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) -> Result<LinhaLista> {
        const Result<std::optional<Money>> valor = DadosMovimentos::montanteOuNulo(l.valor(QStringLiteral("Valor")));
        if (!valor) return valor.error();
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("Data")), l.texto(QStringLiteral("Hora")), l.texto(QStringLiteral("Fornecedor")), l.texto(QStringLiteral("FornecedorNome")),
                          l.texto(QStringLiteral("Morada")), l.texto(QStringLiteral("Localidade")), l.texto(QStringLiteral("Contactos")), l.texto(QStringLiteral("Obrigatoria")), *valor};
    });
}

// Where two suppliers share a code, the one with the lowest NumRegisto is taken, the same choice
// descricaoDe makes, so the address belongs to the supplier whose name the list shows.
Result<std::optional<Morada>> moradaDoFornecedor(DbConnection &cn, const QString &fornecedor)
{
    return Execucao::primeiro<Morada>(
        cn,
        QStringLiteral("SELECT COALESCE(Morada, '') AS Morada, COALESCE(Localidade, '') AS Localidade, "
                       "COALESCE(Telefones, '') AS Telefones FROM TabFornecedores WHERE Codigo = ? ORDER BY NumRegisto LIMIT 1"),
        {fornecedor}, [](const Execucao::Registo &r) {
            // A supplier that exists with no address gives a Morada of three empty texts, which is
            // not the same answer as nullopt.
            return Morada{r.value(QStringLiteral("Morada")).toString(), r.value(QStringLiteral("Localidade")).toString(),
                          r.value(QStringLiteral("Telefones")).toString()};
        });
}

} // namespace DadosInspeccoes
