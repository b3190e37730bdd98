/*
 * Describes the vehicle's acquisition data as a record of "label : value" rows, read from the
 * vehicle's own row with the supplier's description joined from its master table.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

Seccao aquisicao()
{
    Seccao s{.opcao = Opcao::Aquisicao, .chave = Chave::Aquisicao, .titulo = QStringLiteral("DADOS DE AQUISIÇÃO")};
    const QList<Mestre> m{{QStringLiteral("TabFornecedores"), QStringLiteral("FornecedorAquisicao"), QStringLiteral("Fornecedor")}};
    // `camposDe` and `juncoesDe` have to get the same list, since they agree on the alias by
    // position: the supplier is "m0" in both.
    s.consulta = doRegisto(daTabela(QStringLiteral("v"), {QStringLiteral("DataAquisicao"), QStringLiteral("ValorAquisicao"),
                                                          QStringLiteral("TotalUnidades"), QStringLiteral("ObservacaoAquisicao")}) +
                               camposDe(m),
                           juncoesDe(m));
    s.forma = Forma::Registo;
    s.usaUnidade = true;
    // The total's label is a function because it depends on the vehicle: a counting unit "Km"
    // gives "Total de Km". The observation alone has another itemised mode, "M".
    s.campos = {
        campo(QStringLiteral("Data de Aquisição"), QStringLiteral("DataAquisicao"), Tipo::Data),
        campo(QStringLiteral("Valor de Aquisição"), QStringLiteral("ValorAquisicao"), Tipo::Montante),
        campo(QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor")),
        {.rotulo = [](const Linha &, const Viatura &v) { return QStringLiteral("Total de ") + v.unidadeContagem; },
         .valor = valor(QStringLiteral("TotalUnidades"), Tipo::Numero)},
        campo(QStringLiteral("Observação"), QStringLiteral("ObservacaoAquisicao"), Tipo::Texto, QStringLiteral("M")),
    };
    return s;
}

} // namespace FichasViaturas::Seccoes
