/*
 * Gives the policy list panel its table, column layout, row reader and editor type; the panel
 * behaviour itself is inherited from PainelDeTabela.
 */
#include "movements/frmTabViaturas_Seguros.h"

#include "core/DataCurta.h"
#include "movements/data/DadosSeguros.h"
#include "movements/frmTabViaturas_SegurosINS.h"

namespace {

// The six texts follow the order of the six headings after the record number in the constructor's
// column string, so both change together. A failed read returns its error, not an empty list.
Result<QList<PainelDeTabela::Linha>> linhasSeguros(DbConnection &cn, const QString &viatura)
{
    const Result<QList<DadosSeguros::LinhaLista>> l = DadosSeguros::lista(cn, viatura);
    if (!l) return l.error();
    QList<PainelDeTabela::Linha> r;
    for (const DadosSeguros::LinhaLista &s : *l)
        r.append({s.numRegisto,
                  {s.seguradoraDescricao, MainMod::DataCurta(s.dataSeguro), MainMod::DataCurta(s.dataValidade), s.tipoSeguro,
                   s.numApolice, s.comCartaVerde},
                  false});
    return r;
}

} // namespace

frmTabViaturas_Seguros::frmTabViaturas_Seguros()
    : PainelDeTabela(Nome, Titulo,
                     {DadosSeguros::Tabela,
                      QStringLiteral("Nº Registo,0/Companhia de Seguros,3500/Dt Inicial,1000/Validade,1000/Tipo Seguro,1700/"
                                     "Nº Apólice,1500/C.Verde,750,C/"),
                      linhasSeguros, abreModal<frmTabViaturas_SegurosINS>})
{
}
