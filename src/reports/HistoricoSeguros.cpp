// The insurances history: policy and expiry dates, the insurer's name from its master's first row,
// the policy's number and type, the cost; a vehicle's total only past one policy; the green-card
// selector, told in the filter block beside the end date.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &seguros()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasSeguros.");
        const QList<Coluna> comuns{{QStringLiteral("Seguradora"), 62, 58},
                                   {QStringLiteral("NumApolice"), 120, 25},
                                   {QStringLiteral("TipoSeguro"), 145, 25},
                                   {QStringLiteral("CustoSeguro"), 190, 0, Tipo::Montante}};
        const QList<Legenda> legendas{{QStringLiteral("Seguradora"), 62}, {QStringLiteral("Apólice"), 120}, {QStringLiteral("Tipo"), 145},
                                      {QStringLiteral("Valor"), 190, true}};
        Descricao r = porEmissao(QStringLiteral("frmImpMovSeguros"), QStringLiteral("Histórico de Seguros"), QStringLiteral("TabViaturasSeguros"),
                                 QStringLiteral("DataSeguro"),
                                 {{QStringLiteral("Seguradora"), QStringLiteral("COALESCE(Seguradoras.Descricao, '')")},
                                  {QStringLiteral("NumApolice"), t + QStringLiteral("NumApolice")},
                                  {QStringLiteral("TipoSeguro"), t + QStringLiteral("TipoSeguro")},
                                  {QStringLiteral("CustoSeguro"), t + QStringLiteral("CustoSeguro"), true}},
                                 legendas, comuns, QStringLiteral("CustoSeguro"));
        r.consulta.juncoes = juncaoPrimeira(QStringLiteral("TabSeguros"), QStringLiteral("Seguradoras"), t + QStringLiteral("Seguradora"));
        r.extras = {{.nome = QStringLiteral("eselCartaVerde"), .legenda = QStringLiteral("Carta Verde"),
                     .lista = QStringLiteral("T:Todos;S:Apenas com Carta Verde;N:Apenas sem Carta Verde;"), .linhaBloco = QString(),
                     .coluna = QStringLiteral("ComCartaVerde"), .todas = QStringLiteral("T"), .comoTexto = true}};
        // On the end date's line, ending at 188; "Sim" and "Não" only for exactly "S" and "N".
        r.pagina.bloco.direita = [](const FiltrosHistorico &f) {
            const QString k = f.extras.value(0);
            QList<TextoBloco> r_;
            if (k.isEmpty() || k == u"T") return r_;
            r_.append({7, QStringLiteral("Com Carta Verde : ") + (k == u"S" ? QStringLiteral("Sim") : k == u"N" ? QStringLiteral("Não") : QString()), 188});
            return r_;
        };
        // No page-break line of its own: a row moves on once it is 15 mm from the paper's foot.
        r.pagina.saltoAntesDoFim = 0;
        r.pagina.quebraAntes = 15;
        r.pagina.totais.soComVarias = true;
        r.pagina.totais.legendaEsquerda = true;
        r.pagina.totais.xLegenda = 145;
        r.pagina.totais.legendaGeral = QStringLiteral("TOTAL GERAL");
        return r;
    }();
    return d;
}

} // namespace Historicos
