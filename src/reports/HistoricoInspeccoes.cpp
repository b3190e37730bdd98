// The inspections history: the supplier's name from its master's first row, the address and place
// recorded with the inspection, the mandatory flag, the result's first three letters, the cost
// totalled per plate and overall.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &inspeccoes()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasInspeccoes.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovInspeccoes");
        r.titulo = QStringLiteral("Histórico de Inspecções");
        r.consulta.tabela = QStringLiteral("TabViaturasInspeccoes");
        r.consulta.colunaData = QStringLiteral("Data");
        // Matricula, Data and Hora have no entry in comuns, which holds only what follows the
        // leading columns. The result is cut in SQL, so a stored Aprovado reaches the page as Apr.
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("Hora"), t + QStringLiteral("Hora")},
                             {QStringLiteral("Fornecedor"), QStringLiteral("COALESCE(Fornecedores.Descricao, '')")},
                             // A Null address or place leaves " / " with the other part.
                             {QStringLiteral("MoradaLocalidade"),
                              QStringLiteral("concat(TabViaturasInspeccoes.Morada, ' / ', TabViaturasInspeccoes.Localidade)")},
                             {QStringLiteral("Obrigatoria"), t + QStringLiteral("Obrigatoria")},
                             {QStringLiteral("Resultado"), QStringLiteral("left(TabViaturasInspeccoes.Resultado, 3)")},
                             {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}};
        // The alias Fornecedores given here is the one the Fornecedor field reads its name from,
        // so the two must change together. That field's COALESCE turns a Null name into empty
        // text.
        r.consulta.juncoes = juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedores"), t + QStringLiteral("Fornecedor"));
        // The third number bounds a text's width: 110 + 53 ends at 163, just before the flag at
        // 164. The flag's caption starts at 161, a little to the left of its column.
        const QList<Coluna> comuns{{QStringLiteral("Fornecedor"), 55, 45},
                                   {QStringLiteral("MoradaLocalidade"), 110, 53},
                                   {QStringLiteral("Obrigatoria"), 164},
                                   {QStringLiteral("Resultado"), 170},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Fornecedor"), 55}, {QStringLiteral("Morada/Localidade"), 110},
                                      {QStringLiteral("Obr."), 161},      {QStringLiteral("Res."), 170},
                                      {QStringLiteral("Valor"), 190, true}};
        // Takes the table name from r, so r.consulta.tabela must be set by now.
        r.ordens = ordensPorDataHora(r.consulta.tabela, legendas, comuns);
        r.pagina.banda.tamanho = 10;
        // Names a field of campos, not a caption: renaming the field means renaming it here as
        // well.
        r.pagina.totais.somas = {QStringLiteral("Valor")};
        return r;
    }();
    return d;
}

} // namespace Historicos
