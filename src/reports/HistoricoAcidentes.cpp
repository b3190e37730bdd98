// The accidents history: one line per accident, the driver's name from its master's first row,
// the expenses totalled per plate and overall.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

// The lambda runs once, on the first call, and later calls return the same object. The reference
// stays valid until the program ends, and callers can't change what it points to.
const Descricao &acidentes()
{
    static const Descricao d = [] {
        // The prefix ends in a dot, so a column name can be joined straight onto it.
        const QString t = QStringLiteral("TabViaturasAcidentes.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovAcidentes");
        r.titulo = QStringLiteral("Histórico de Acidentes");
        r.consulta.tabela = QStringLiteral("TabViaturasAcidentes");
        r.consulta.colunaData = QStringLiteral("Data");
        // The first name in each pair is the one the columns and the totals below use, so a rename
        // here must be repeated there. COALESCE prints an accident with no matching driver with an
        // empty name.
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("Hora"), t + QStringLiteral("Hora")},
                             {QStringLiteral("Condutor"), QStringLiteral("COALESCE(Condutores.Descricao, '')")},
                             {QStringLiteral("Descricao"), t + QStringLiteral("Descricao")},
                             {QStringLiteral("Zona"), t + QStringLiteral("Zona")},
                             {QStringLiteral("Despesas"), t + QStringLiteral("Despesas"), true}};
        // The second argument is the alias that the Condutor field reads its Descricao from; the
        // two must stay the same.
        r.consulta.juncoes = juncaoPrimeira(QStringLiteral("TabCondutores"), QStringLiteral("Condutores"), t + QStringLiteral("Condutor"));
        // Start plus width meets the next column: 55 + 40 = 95 and 95 + 40 = 135.
        const QList<Coluna> comuns{{QStringLiteral("Condutor"), 55, 40},
                                   {QStringLiteral("Descricao"), 95, 40},
                                   {QStringLiteral("Zona"), 135, 35},
                                   {QStringLiteral("Despesas"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Condutor"), 55}, {QStringLiteral("Descrição"), 95}, {QStringLiteral("Zona"), 135},
                                      {QStringLiteral("Despesa"), 190, true}};
        r.ordens = ordensPorDataHora(r.consulta.tabela, legendas, comuns);
        r.pagina.banda.tamanho = 10;
        r.pagina.totais.somas = {QStringLiteral("Despesas")};
        return r;
    }();
    return d;
}

} // namespace Historicos
