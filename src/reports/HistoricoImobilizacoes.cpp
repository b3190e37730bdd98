// The immobilisations history: rows only, a rule between plates and no totals.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

// Built on the first call and kept in a function-local static, so later calls return the same
// object and the reference stays valid until the program ends.
const Descricao &imobilizacoes()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasImobilizacoes.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovImobilizacoes");
        r.titulo = QStringLiteral("Histórico de Imobilizações");
        r.consulta.tabela = QStringLiteral("TabViaturasImobilizacoes");
        r.consulta.colunaData = QStringLiteral("Data");
        // The name on the left is what the columns below refer to; the text on the right is the
        // SQL that fills it. The plate is the one field taken from TabViaturas instead of the
        // report's own table, hence without the t prefix.
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("TipoParagem"), t + QStringLiteral("TipoParagem")},
                             {QStringLiteral("Descricao"), t + QStringLiteral("Descricao")},
                             {QStringLiteral("DataInicioIntervencao"), t + QStringLiteral("DataInicioIntervencao")},
                             {QStringLiteral("DataEntrega"), t + QStringLiteral("DataEntrega")}};
        // Shared by both orders, so the first position, 46, must clear the second leading column
        // of each: the date at 30 by plate, the plate at 25 by date. A stop kind stored as A
        // prints as Avaria, P as Prev.
        const QList<Coluna> comuns{
            {QStringLiteral("TipoParagem"), 46, 0, Tipo::Opcao, {{QStringLiteral("A"), QStringLiteral("Avaria")}, {QStringLiteral("P"), QStringLiteral("Prev.")}}},
            {QStringLiteral("Descricao"), 60, 100},
            {QStringLiteral("DataInicioIntervencao"), 160, 0, Tipo::Data},
            {QStringLiteral("DataEntrega"), 175, 0, Tipo::Data}};
        // Positions repeat those of comuns: moving a column means moving its caption too.
        const QList<Legenda> legendas{{QStringLiteral("Tipo"), 46}, {QStringLiteral("Descrição"), 60}, {QStringLiteral("Dt Ini. Int."), 160},
                                      {QStringLiteral("Dt Entrega"), 175}};
        r.ordens = {ordemViatura({QStringLiteral("TabViaturas.Matricula"), t + QStringLiteral("Data")},
                                 QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Data"), 30}} + legendas,
                                 QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("Data"), 30, 0, Tipo::Data}} + comuns),
                    ordemData({t + QStringLiteral("Data")}, QList<Legenda>{{QStringLiteral("Data"), 10}, {QStringLiteral("Matrícula"), 25}} + legendas,
                              QList<Coluna>{{QStringLiteral("Data"), 10, 0, Tipo::Data}, {QStringLiteral("Matricula"), 25}} + comuns)};
        r.pagina.banda.tamanho = 8;
        return r;
    }();
    return d;
}

} // namespace Historicos
