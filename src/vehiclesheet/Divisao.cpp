/*
 * Describes where the vehicle belongs, from establishment to cost centre, as a record of "label :
 * value" rows. Each code in the vehicle's row is turned into a description through its own master
 * table, and the remark is the one value taken from the row directly.
 */
#include "vehiclesheet/Campos.h"
#include "vehiclesheet/Seccoes.h"

namespace FichasViaturas::Seccoes {

using namespace Campos;

Seccao divisao()
{
    Seccao s{.opcao = Opcao::Divisao, .chave = Chave::Divisao, .titulo = QStringLiteral("DIVISÃO")};
    // Municipality and parish by their own code alone.
    const QList<Mestre> m{
        {QStringLiteral("TabEstabelecimentos"), QStringLiteral("Estabelecimento"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("TabDepartamentos"), QStringLiteral("Departamento"), QStringLiteral("Departamento")},
        {QStringLiteral("TabSeccoes"), QStringLiteral("Seccao"), QStringLiteral("Seccao")},
        {QStringLiteral("TabDistritos"), QStringLiteral("Distrito"), QStringLiteral("Distrito")},
        {QStringLiteral("TabConcelhos"), QStringLiteral("Concelho"), QStringLiteral("Concelho")},
        {QStringLiteral("TabFreguesias"), QStringLiteral("Freguesia"), QStringLiteral("Freguesia")},
        {QStringLiteral("TabCentrosCusto"), QStringLiteral("CentroCusto"), QStringLiteral("CentroCusto")},
    };
    // The list `m` goes to both helpers, which number its entries alike: Estabelecimento is "m0"
    // and CentroCusto "m6". An entry may be added or moved in `m` without touching the aliases.
    s.consulta = doRegisto(daTabela(QStringLiteral("v"), {QStringLiteral("ObservacaoDivisao")}) + camposDe(m), juncoesDe(m));
    s.forma = Forma::Registo;
    // These names are the masters' third member, so "Distrito" here is the description and not the
    // code in the column of the same name. The printing order is this list's, independent of `m`.
    s.campos = {
        campo(QStringLiteral("Estabelecimento"), QStringLiteral("Estabelecimento")),
        campo(QStringLiteral("Departamento"), QStringLiteral("Departamento")),
        campo(QStringLiteral("Secção"), QStringLiteral("Seccao")),
        campo(QStringLiteral("Distrito"), QStringLiteral("Distrito")),
        campo(QStringLiteral("Concelho"), QStringLiteral("Concelho")),
        campo(QStringLiteral("Freguesia"), QStringLiteral("Freguesia")),
        campo(QStringLiteral("Centro de Custo"), QStringLiteral("CentroCusto")),
        campo(QStringLiteral("Observação"), QStringLiteral("ObservacaoDivisao"), Tipo::Texto, QStringLiteral("M")),
    };
    return s;
}

} // namespace FichasViaturas::Seccoes
