// The itinerary comparison: each work whose itinerary is known, with the distance its itinerary
// defines, the distance driven and the difference, the three summed per plate and overall as
// whole numbers.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

const Descricao &itinerarios()
{
    static const Descricao d = [] {
        const QString t = QStringLiteral("TabViaturasTrabalho.");
        Descricao r;
        r.janela = QStringLiteral("frmImpComparaItinerarios");
        r.titulo = QStringLiteral("Mapa de Comparação de Itinerários");
        r.consulta.tabela = QStringLiteral("TabViaturasTrabalho");
        r.consulta.colunaData = QStringLiteral("Data");
        r.consulta.campos = camposTrabalho() + QList<Campo>{
                    {QStringLiteral("NumKm_Tab"), QStringLiteral("Itinerarios.TotalKilometros"), true},
                    {QStringLiteral("NumKilometros"), t + QStringLiteral("NumKilometros"), true},
                    // Empty when either distance is: it adds nothing.
                    {QStringLiteral("Diferenca"), QStringLiteral("TabViaturasTrabalho.NumKilometros - Itinerarios.TotalKilometros"), true}};
        // A work whose itinerary has no row is not listed; a code of two rows counts its first.
        r.consulta.juncoes = QStringLiteral(" INNER JOIN LATERAL (SELECT m.Descricao, m.TotalKilometros FROM TabItinerarios m "
                                   "WHERE m.Codigo = TabViaturasTrabalho.Itinerario ORDER BY m.NumRegisto LIMIT 1) Itinerarios ON true") +
                    juncoesTrabalho();
        const QList<Coluna> comuns{{QStringLiteral("Condutor"), 65, 30},
                                   {QStringLiteral("TipoServico"), 95, 30},
                                   {QStringLiteral("Itinerario"), 125, 32},
                                   {.campo = QStringLiteral("NumKm_Tab"), .x = 166, .tipo = Tipo::Numero, .direita = true},
                                   {.campo = QStringLiteral("NumKilometros"), .x = 178, .tipo = Tipo::Numero, .direita = true},
                                   {.campo = QStringLiteral("Diferenca"), .x = 190, .tipo = Tipo::Numero, .direita = true}};
        const QList<Legenda> legendas{{QStringLiteral("Condutor"), 65},      {QStringLiteral("Tipo de Serviço"), 95},
                                      {QStringLiteral("Itinerário"), 125},   {QStringLiteral("Km Def."), 166, true},
                                      {QStringLiteral("Km Exc."), 178, true}, {QStringLiteral("Dif. Km"), 190, true}};
        r.ordens = ordensTrabalho(legendas, comuns);
        r.pagina.banda.tamanho = 8;
        r.pagina.totais.somas = {QStringLiteral("NumKm_Tab"), QStringLiteral("NumKilometros"), QStringLiteral("Diferenca")};
        r.pagina.totais.xLegenda = 150;
        r.pagina.totais.decimais = 0; // each total rounded by itself
        return r;
    }();
    return d;
}

} // namespace Historicos
