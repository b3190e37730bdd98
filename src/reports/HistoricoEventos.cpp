// The event history: one line per scheduled event of an active vehicle, with the vehicle's
// description, its first driver and plate, and the planned date; by the kind of movement that
// made the event (or none), and optionally only those not yet executed. No groups, no totals.
#include "reports/Historicos.h"

namespace Historicos {

using namespace Historico;

namespace {

// The kinds a movement makes, each with the movement table whose row must still hold the event's
// vehicle and Identifica.
const std::pair<const char *, const char *> Tipos[] = {
    {"ALUGUER", "TabViaturasAluguer"},       {"CONTRATOS", "TabViaturasContratos"}, {"IMOBILIZACOES", "TabViaturasImobilizacoes"},
    {"INSPECCOES", "TabViaturasInspeccoes"}, {"LICENCAS", "TabViaturasLicencas"},   {"REPARACOES", "TabViaturasReparacoes"},
    {"SEGUROS", "TabViaturasSeguros"},       {"TRABALHOS", "TabViaturasTrabalho"}};

enum CampoProprio { ApenasNaoExecutados = 0 };

QList<Condicao> doTipo(const FiltrosHistorico &f)
{
    QList<Condicao> c;
    // A vehicle never written off may hold a Null or blank exit kind: it is active.
    c.append({QStringLiteral("btrim(COALESCE(TabViaturas.TipoAbate, '')) = ''"), QString(), QVariant()});
    if (f.proprios.value(ApenasNaoExecutados) == u"S") c.append({QStringLiteral("TabEventos.Executado"), QStringLiteral("="), QStringLiteral("N")});
    const QString tipo = f.extras.value(0);
    if (tipo == u"OUTROS") c.append({QStringLiteral("COALESCE(TabEventos.Identifica, '') = ''"), QString(), QVariant()});
    for (const auto &[chave, tabela] : Tipos)
        if (tipo == QLatin1String(chave))
            // An event counts once however many movement rows share its Identifica.
            c.append({QStringLiteral("TabEventos.Identifica <> '' AND EXISTS (SELECT 1 FROM %1 m WHERE m.Viatura = TabEventos.Viatura "
                                     "AND m.Identifica = TabEventos.Identifica)")
                          .arg(QLatin1String(tabela)),
                      QString(), QVariant()});
    return c;
}

} // namespace

const Descricao &eventos()
{
    static const Descricao d = [] {
        Descricao r;
        r.janela = QStringLiteral("frmImpMovEventos");
        r.titulo = QStringLiteral("Histórico de Eventos");
        r.consulta.tabela = QStringLiteral("TabEventos");
        r.consulta.colunaData = QStringLiteral("Execucao_Data");
        r.consulta.campos = {{QStringLiteral("Viatura"), QStringLiteral("TabEventos.Viatura")},
                             {QStringLiteral("Execucao_Data"), QStringLiteral("TabEventos.Execucao_Data")},
                             {QStringLiteral("Matricula"), QStringLiteral("TabViaturas.Matricula")},
                             {QStringLiteral("Descricao"), QStringLiteral("TabViaturas.Descricao")},
                             {QStringLiteral("Condutor"), primeiroCondutor(QStringLiteral("TabEventos.Viatura"))}};
        const QString data = QStringLiteral("TabEventos.Execucao_Data");
        // The description and the driver stop where the next column starts.
        r.ordens = {
            {QStringLiteral("optOrderViaturaData"), QStringLiteral("Ordenação por Matrícula da Viatura e Data Prevista do Evento"),
             {QStringLiteral("TabViaturas.Matricula"), data}, false,
             {{QStringLiteral("Código"), 10}, {QStringLiteral("Descrição"), 30}, {QStringLiteral("Condutor"), 90},
              {QStringLiteral("Matrícula"), 155}, {QStringLiteral("Data Prev."), 175}},
             {{QStringLiteral("Viatura"), 10}, {QStringLiteral("Descricao"), 30, 60}, {QStringLiteral("Condutor"), 90, 65},
              {QStringLiteral("Matricula"), 155}, {QStringLiteral("Execucao_Data"), 175, 0, Tipo::Data}}},
            {QStringLiteral("optOrderData"), QStringLiteral("Ordenação por Data Prevista do Evento"), {data}, false,
             {{QStringLiteral("Data Prev."), 10}, {QStringLiteral("Código"), 28}, {QStringLiteral("Descrição"), 45},
              {QStringLiteral("Condutor"), 105}, {QStringLiteral("Matrícula"), 170}},
             {{QStringLiteral("Execucao_Data"), 10, 0, Tipo::Data}, {QStringLiteral("Viatura"), 28}, {QStringLiteral("Descricao"), 45, 60},
              {QStringLiteral("Condutor"), 105, 65}, {QStringLiteral("Matricula"), 170}}}};
        r.consulta.colunasFiltro = {{Filtro::Viatura, QStringLiteral("TabEventos.Viatura")}};
        r.extras = {{QStringLiteral("eselTipoEvento"), QStringLiteral("Tipo Evento"),
                     QStringLiteral("TODOS:Todos os Tipos de Eventos;ALUGUER:Aluguer / Empréstimos;CONTRATOS:Contratos;"
                                    "IMOBILIZACOES:Imobilizações;INSPECCOES:Inspecções;LICENCAS:Licenças;REPARACOES:Reparações/Manutenções;"
                                    "SEGUROS:Seguros;TRABALHOS:Trabalhos Realizados;OUTROS:Outros Eventos;"),
                     QString(), QString()}};
        r.proprios = {{.tipo = Proprio::Tipo::Marca, .nome = QStringLiteral("chkApenasNaoExe"),
                       .legenda = QStringLiteral("Apenas Eventos não executados"), .x = 1320, .y = 5520, .largura = 6975, .altura = 255,
                       .depoisDe = Proprio::DepoisDasDatas}};
        r.consulta.condicoesProprias = doTipo;
        r.pagina.bloco.direita = [](const FiltrosHistorico &f) {
            QList<TextoBloco> textos;
            if (f.proprios.value(ApenasNaoExecutados) == u"S") textos.append({6, QStringLiteral("Apenas Eventos não Executados")});
            textos.append({7, QStringLiteral("Tipo de Evento : ") + f.legendasExtras.value(0)});
            return textos;
        };
        r.pagina.banda.tamanho = 10;
        r.pagina.quebraAntes = 5;
        r.ecra.topoDatas = 4680;
        r.ecra.legendaDatas = QStringLiteral("Dt Inicial / Final");
        r.ecra.notaDatas = QStringLiteral("Controlo pela Data prevista definida no Evento");
        r.ecra.topoBotoes = 5880;
        r.ecra.alturaJanela = 6690;
        r.ecra.larguraJanela = 8415;
        return r;
    }();
    return d;
}

} // namespace Historicos
