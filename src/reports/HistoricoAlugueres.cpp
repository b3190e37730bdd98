// The rentals and loans history: start and end, entity, its address and place, the amount
// totalled per plate; the delivery selector of its own.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

// Built on the first call and shared afterwards. Unlike the accidents, the two orders are written
// out here, because a rental has a start and an end, each with its own date and time.
const Descricao &alugueres()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasAluguer.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovAluguer");
        r.titulo = QStringLiteral("Histórico de Aluguer / Empréstimos");
        r.consulta.tabela = QStringLiteral("TabViaturasAluguer");
        // The start date is the query's date column and also leads the date order. The end date is
        // printed but plays no part in the sorting.
        r.consulta.colunaData = QStringLiteral("DataSaida");
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("DataSaida"), t + QStringLiteral("DataSaida")},
                             {QStringLiteral("HoraSaida"), t + QStringLiteral("HoraSaida")},
                             {QStringLiteral("DataEntrada"), t + QStringLiteral("DataEntrada")},
                             {QStringLiteral("HoraEntrada"), t + QStringLiteral("HoraEntrada")},
                             {QStringLiteral("Entidade"), t + QStringLiteral("Entidade")},
                             // A Null address or place leaves " / " with the other part.
                             {QStringLiteral("MoradaLocalidade"), QStringLiteral("concat(TabViaturasAluguer.Morada, ' / ', TabViaturasAluguer.Localidade)")},
                             {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}};
        // These columns and their headings sit at the same place in both orders, so they are
        // written once and appended to each. Entidade runs from 82 for 38 and stops at 120, where
        // the address starts; the address ends at 170, which leaves 20 before the amount's
        // position at 190.
        const QList<Coluna> comuns{{QStringLiteral("Entidade"), 82, 38},
                                   {QStringLiteral("MoradaLocalidade"), 120, 50},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Entidade"), 82}, {QStringLiteral("Morada/Localidade"), 120}, {QStringLiteral("Valor"), 190, true}};
        // The plate is the first sort key, which keeps a vehicle's rentals together, with its
        // earliest start first. The second order sorts by start alone, so a plate's rows may be
        // scattered. One heading covers a date and its time: in the first order "Data/Hora Início"
        // at 30 stands over the date at 30 and the time at 46. If a column moves, its heading must
        // move with it.
        r.ordens = {ordemViatura({QStringLiteral("TabViaturas.Matricula"), t + QStringLiteral("DataSaida"), t + QStringLiteral("HoraSaida")},
                                 QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Data/Hora Início"), 30},
                                                {QStringLiteral("Data/Hora Fim"), 56}} + legendas,
                                 QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("DataSaida"), 30, 0, Tipo::Data},
                                               {QStringLiteral("HoraSaida"), 46}, {QStringLiteral("DataEntrada"), 56, 0, Tipo::Data},
                                               {QStringLiteral("HoraEntrada"), 72}} + comuns),
                    ordemData({t + QStringLiteral("DataSaida"), t + QStringLiteral("HoraSaida")},
                              QList<Legenda>{{QStringLiteral("Data/Hora Início"), 10}, {QStringLiteral("Data/Hora Fim"), 36},
                                             {QStringLiteral("Matrícula"), 62}} + legendas,
                              QList<Coluna>{{QStringLiteral("Matricula"), 62}, {QStringLiteral("DataSaida"), 10, 0, Tipo::Data},
                                            {QStringLiteral("HoraSaida"), 26}, {QStringLiteral("DataEntrada"), 36, 0, Tipo::Data},
                                            {QStringLiteral("HoraEntrada"), 52}} + comuns)};
        // The options are key:label pairs closed by semicolons, and the first has an empty key.
        // The selector names ViaturaEntregue as its column, whereas the events' selector names
        // none and builds its condition in code.
        r.extras = {{QStringLiteral("eselEntrega"), QStringLiteral("Entrega :"),
                     QStringLiteral(":Não Controla;0:Registos não Entregues;1:Registos Entregues;"), QStringLiteral("Entrega    : "),
                     QStringLiteral("ViaturaEntregue")}};
        r.pagina.banda.tamanho = 8;
        r.pagina.totais.somas = {QStringLiteral("Valor")};
        return r;
    }();
    return d;
}

} // namespace Historicos
