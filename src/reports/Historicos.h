#pragma once
// The movement history reports, each a description of the one history report (Historico.h).
#include "reports/Historico.h"

#include <QList>

namespace Historicos {

const Historico::Descricao &acidentes();      // frmImpMovAcidentes
const Historico::Descricao &imobilizacoes();  // frmImpMovImobilizacoes
const Historico::Descricao &licencas();       // frmImpMovLicencas
const Historico::Descricao &alugueres();      // frmImpMovAluguer
const Historico::Descricao &contratos();      // frmImpMovContratos
const Historico::Descricao &abastecimentos(); // frmImpMovAbastecimentos
const Historico::Descricao &viaturas();       // frmImpTabViaturas
const Historico::Descricao &abastecimentosMeses(); // frmImpMovAbastecimentosMeses
const Historico::Descricao &eventos();        // frmImpMovEventos
const Historico::Descricao &aquisicoesAbates(); // frmImpAquisicoesAbates
const Historico::Descricao &condutores();     // frmImpMovCondutores
const Historico::Descricao &responsaveis();   // frmImpMovResponsaveis
const Historico::Descricao &tiposServico();   // frmImpMovTiposServico
const Historico::Descricao &geral();          // frmImpMovTUDO
const Historico::Descricao &reparacoes();     // frmImpMovReparacoes
const Historico::Descricao &trabalhos();      // frmImpMovTrabalhos
const Historico::Descricao &inspeccoes();     // frmImpMovInspeccoes
const Historico::Descricao &seguros();        // frmImpMovSeguros
const Historico::Descricao &itinerarios();    // frmImpComparaItinerarios

// The works' first fields (plate, date, hours, the driver's, service type's and itinerary's names
// by the joins named Condutores, TiposServicos and Itinerarios) and the first two of those joins.
QList<Historico::Campo> camposTrabalho();
QString juncoesTrabalho();
// The works' two orders (plate, date and the two hours; date and hours), before the report's own
// captions and cells: the works done and the itinerary comparison.
QList<Historico::Ordem> ordensTrabalho(const QList<Historico::Legenda> &legendas, const QList<Historico::Coluna> &colunas);

// A report by issue date (licences, contracts, insurances): the plate, the issue date (the table's
// `colunaEmissao`, named DataEmissao) and the expiry date before the report's own fields; the
// orders of ordensPorEmissao with its own captions and cells; a band of 8 and `soma` totalled.
Historico::Descricao porEmissao(const QString &janela, const QString &titulo, const QString &tabela, const QString &colunaEmissao,
                                const QList<Historico::Campo> &campos, const QList<Historico::Legenda> &legendas,
                                const QList<Historico::Coluna> &colunas, const QString &soma);

// Every one, for the windows' registration.
QList<const Historico::Descricao *> todos();
// The reports over the same window and page head with rows and a drawing of their own.
QList<const Historico::Descricao *> comDesenhoProprio(); // frmImpMovAbastecimentosResumo, frmImpMovAbastecimentosSEM, frmImpMovRevisoes,
                                                         // and the assignment reports (no dates)

} // namespace Historicos
