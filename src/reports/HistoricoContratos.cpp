// The contracts history: issue and expiry dates, the supplier's name from its master's first
// row, the notes and the value totalled per plate.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &contratos()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasContratos.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovContratos");
        r.titulo = QStringLiteral("Histórico de Contratos");
        r.consulta.tabela = QStringLiteral("TabViaturasContratos");
        r.consulta.colunaData = QStringLiteral("DataEmissao");
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("DataEmissao"), t + QStringLiteral("DataEmissao")},
                             {QStringLiteral("DataValidade"), t + QStringLiteral("DataValidade")},
                             {QStringLiteral("Fornecedor"), QStringLiteral("COALESCE(Fornecedores.Descricao, '')")},
                             {QStringLiteral("Observacao"), t + QStringLiteral("Observacao")},
                             {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}};
        r.consulta.juncoes = juncaoPrimeira(QStringLiteral("TabFornecedores"), QStringLiteral("Fornecedores"), t + QStringLiteral("Fornecedor"));
        const QList<Coluna> comuns{{QStringLiteral("Fornecedor"), 62, 58},
                                   {QStringLiteral("Observacao"), 120, 50},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Fornecedor"), 62}, {QStringLiteral("Observações"), 120}, {QStringLiteral("Valor"), 190, true}};
        r.ordens = ordensPorEmissao(r.consulta.tabela, legendas, comuns);
        r.pagina.banda.tamanho = 8;
        r.pagina.totais.somas = {QStringLiteral("Valor")};
        return r;
    }();
    return d;
}

} // namespace Historicos
