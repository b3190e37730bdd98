/*
 * Two independent list queries, one for immobilisations and one for licences, each bound to a
 * vehicle code and mapped row by row into its own LinhaLista. Licences also carry an amount, so
 * their mapping can fail where the other cannot.
 */
#include "movements/data/DadosImobilizacoes.h"

#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "movements/data/DadosMovimentos.h"


namespace DadosImobilizacoes {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    // The sort names t.Data, the stored column, and not the COALESCE result that shares its name:
    // in PostgreSQL a Null date therefore comes last, while an empty one comes first.
    const QString sql = QStringLiteral("SELECT NumRegisto, COALESCE(Data, '') AS Data, COALESCE(TipoParagem, '') AS TipoParagem, "
                                       "COALESCE(Descricao, '') AS Descricao, "
                                       "COALESCE(DataInicioIntervencao, '') AS DataInicioIntervencao, COALESCE(DataEntrega, '') AS DataEntrega FROM TabViaturasImobilizacoes t WHERE t.Viatura = ? "
                                       "ORDER BY t.Data, t.NumRegisto");
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) {
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("Data")), l.texto(QStringLiteral("TipoParagem")),
                          l.texto(QStringLiteral("Descricao")), l.texto(QStringLiteral("DataInicioIntervencao")),
                          l.texto(QStringLiteral("DataEntrega"))};
    });
}

} // namespace DadosImobilizacoes

namespace DadosLicencas {

Result<QList<LinhaLista>> lista(DbConnection &cn, const QString &viatura)
{
    // Valor is the one nullable column left without COALESCE, so that its Null still reaches
    // montanteOuNulo.
    const QString sql = QStringLiteral("SELECT NumRegisto, COALESCE(LicencaNumero, '') AS LicencaNumero, "
                                       "COALESCE(LicencaTipo, '') AS LicencaTipo, COALESCE(DataEmissao, '') AS DataEmissao, COALESCE(DataValidade, '') AS DataValidade, Valor, "
                                       "COALESCE(Observacao, '') AS Observacao FROM TabViaturasLicencas t WHERE t.Viatura = ? "
                                       "ORDER BY t.DataValidade, t.NumRegisto");
    return Execucao::lista<LinhaLista>(cn, SqlStatement{sql, {viatura}}, {}, [](const Linha &l) -> Result<LinhaLista> {
        const Result<std::optional<Money>> valor = DadosMovimentos::montanteOuNulo(l.valor(QStringLiteral("Valor")));
        if (!valor) return valor.error();
        // The values are matched to the fields of LinhaLista by position. Two texts swapped here
        // would still compile and show in the wrong columns, so a change of field order in the
        // struct must be repeated here.
        return LinhaLista{l.valor(QStringLiteral("NumRegisto")).toLongLong(), l.texto(QStringLiteral("LicencaNumero")),
                          l.texto(QStringLiteral("LicencaTipo")), l.texto(QStringLiteral("DataEmissao")),
                          l.texto(QStringLiteral("DataValidade")), l.texto(QStringLiteral("Observacao")), *valor};
    });
}

} // namespace DadosLicencas
