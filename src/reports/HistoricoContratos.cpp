// The contracts history: issue and expiry dates, the supplier's name from its master's first
// row, the notes and the value totalled per plate.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

// Built once, on the first call. porEmissao makes the common part from the issue date column and
// the three fields given here, and the supplier join is added to its result.
const Descricao &contratos()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasContratos.");
        // The supplier runs from 62 for 58 and stops at 120, where the notes begin; they end at
        // 170, short of the amount at 190.
        const QList<Coluna> comuns{{QStringLiteral("Fornecedor"), 62, 58},
                                   {QStringLiteral("Observacao"), 120, 50},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Fornecedor"), 62}, {QStringLiteral("Observações"), 120}, {QStringLiteral("Valor"), 190, true}};
        Descricao r = porEmissao(QStringLiteral("frmImpMovContratos"), QStringLiteral("Histórico de Contratos"),
                                 QStringLiteral("TabViaturasContratos"), QStringLiteral("DataEmissao"),
                                 {{QStringLiteral("Fornecedor"), QStringLiteral("COALESCE(Fornecedores.Descricao, '')")},
                                  {QStringLiteral("Observacao"), t + QStringLiteral("Observacao")},
                                  {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}},
                                 legendas, comuns, QStringLiteral("Valor"));
        // The alias must match the one in the Fornecedor field above, or the query would name an
        // unknown table.
        r.consulta.juncoes = juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedores"), t + QStringLiteral("Fornecedor"));
        return r;
    }();
    return d;
}

} // namespace Historicos
