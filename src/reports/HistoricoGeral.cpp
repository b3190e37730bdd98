// The general history: every cost movement of the chosen vehicles (fills, accidents,
// inspections, repairs, insurances) in one listing with one amount, through the login's work
// rows, which each print rebuilds first and then reads in the same transaction.
#include "reports/Historicos.h"

#include "core/MainMod.h"
#include "db/TrabalhoHistorico.h"

namespace Historicos {

using namespace Historico;

namespace {

// The vehicle selection of the code filters: the TabViaturas column, the code as typed.
Status preparaGeral(DbConnection &cn, const FiltrosHistorico &f)
{
    QList<TrabalhoHistorico::Escolha> selecao;
    for (int i = 0; i < NumFiltros; ++i)
        if (!f.codigos[i].trimmed().isEmpty())
            selecao.append({catalogo()[i].coluna.section(u'.', 1), f.codigos[i]});
    return TrabalhoHistorico::prepara(cn, MainMod::Utilizador, selecao, f.dataInicial, f.dataFinal);
}

} // namespace

const Descricao &geral()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TransaViaturas.");
        Descricao r;
        r.janela = QStringLiteral("frmImpMovTUDO");
        r.titulo = QStringLiteral("Histórico Geral de Viaturas");
        r.consulta.tabela = QStringLiteral("TransaViaturas");
        r.consulta.colunaData = QStringLiteral("Data");
        r.consulta.campos = {{QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Data"), t + QStringLiteral("Data")},
                             {QStringLiteral("Descricao"), t + QStringLiteral("Descricao")},
                             {QStringLiteral("Fornecedor"), t + QStringLiteral("Fornecedor")},
                             {QStringLiteral("Valor"), t + QStringLiteral("Valor"), true}};
        const QList<Coluna> comuns{{QStringLiteral("Descricao"), 50, 60},
                                   {QStringLiteral("Fornecedor"), 110, 60},
                                   {QStringLiteral("Valor"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Descrição"), 50}, {QStringLiteral("Entidade"), 110}, {QStringLiteral("Valor"), 190, true}};
        // The plates ranked once (citext, as the plate sorts), so that the rows sort on a number: a
        // sort of every row on the plate compares texts without regard to case, slowly.
        r.consulta.juncoes = QStringLiteral(" INNER JOIN (SELECT Codigo AS c, rank() OVER (ORDER BY Matricula ASC NULLS FIRST) AS ordem FROM TabViaturas) "
                                   "Placas ON Placas.c = TransaViaturas.Viatura");
        r.ordens = {ordemViatura({QStringLiteral("Placas.ordem"), t + QStringLiteral("Data")},
                                 QList<Legenda>{{QStringLiteral("Matrícula"), 10}, {QStringLiteral("Data"), 30}} + legendas,
                                 QList<Coluna>{{QStringLiteral("Matricula"), 10}, {QStringLiteral("Data"), 30, 0, Tipo::Data}} + comuns),
                    ordemData({t + QStringLiteral("Data")},
                              QList<Legenda>{{QStringLiteral("Data"), 10}, {QStringLiteral("Matrícula"), 26}} + legendas,
                              QList<Coluna>{{QStringLiteral("Data"), 10, 0, Tipo::Data}, {QStringLiteral("Matricula"), 26}} + comuns)};
        r.pagina.banda.tamanho = 10;
        r.pagina.totais.somas = {QStringLiteral("Valor")};
        r.consulta.preparacao = preparaGeral;
        r.consulta.colunaUtilizador = QStringLiteral("Utilizador");
        return r;
    }();
    return d;
}

} // namespace Historicos
