// The menu bar's table against the design: every menu's entries in order with their captions,
// target windows, shortcuts and the way they open; the entries that skip the gate, the modal ones,
// the one hidden entry and the bar's own commands.
#include "app/Menu.h"
#include "masterdata/DescricaoTabela.h"
#include "support/Text.h"

#include <QSet>
#include <gtest/gtest.h>


namespace FicheiroMenuTableTest {

namespace {

QString modo(Menu::Modo m)
{
    switch (m) {
    case Menu::Modo::Simples: return u("Simples");
    case Menu::Modo::Modal: return u("Modal");
    case Menu::Modo::Separada: return u("Separada");
    case Menu::Modo::Avisos: return u("Avisos");
    case Menu::Modo::Previsoes: return u("Previsoes");
    case Menu::Modo::Revisoes: return u("Revisoes");
    case Menu::Modo::Bloquear: return u("Bloquear");
    case Menu::Modo::Info: return u("Info");
    case Menu::Modo::LogOff: return u("LogOff");
    case Menu::Modo::ActualizaDBase: return u("ActualizaDBase");
    case Menu::Modo::SemAccao: return u("SemAccao");
    }
    return {};
}

QString linha(const Menu::Entrada &e)
{
    return QStringList{e.controlo, e.titulo, e.janela, e.atalho, modo(e.modo)}.join(u'|') +
           (e.oculta ? u("|oculta") : QString());
}

const Menu::Topo *topo(const QString &controlo)
{
    for (const Menu::Topo &t : Menu::barra())
        if (t.controlo == controlo) return &t;
    return nullptr;
}

QList<const Menu::Entrada *> todas()
{
    QList<const Menu::Entrada *> out;
    for (const Menu::Topo &t : Menu::barra()) {
        if (t.entradas.isEmpty()) out << &t.comando;
        for (const Menu::Entrada &e : t.entradas) out << &e;
    }
    return out;
}

// control|caption|window|shortcut|mode as the design's tables give them.
const std::vector<std::pair<const char *, std::vector<const char *>>> Esperado = {
    {"mnuFichas", {
        "mnuTabViaturas|Fichas de Viaturas|frmTabViaturas|Ctrl+F1|Simples",
        "mnuMovProduto|Movimentos de Consumíveis/Peças/Acessórios/...|frmMovProduto||Simples",
        "mnuTabEventos|Histórico de Eventos|frmTabEventos||Simples",
        "mnuConsultaEventos|Consultar Eventos|frmTabEventos_AVISOS|Ctrl+F2|Avisos",
        "mnuPrevisoesEventos|Previsões e Eventos|frmTabEventos_PREVISAO|Ctrl+F3|Previsoes",
        "mnuTrabRealizados|Registo de Trabalhos Realizados|frmTabViaturas_TrabalhoINS_AUTO||Simples",
        "mnuMovFile|Histórico de Ficheiros Frota|frmFicheirosFrota||Simples",
        "mnuRevisoes|Histórico de Revisões|frmRevisoes||Revisoes",
        "mnuConsultaEvCalendario|Calendário|frmConsultaEventos||Simples",
    }},
    {"mnuAnalises", {
        "mnuAnaliseCustos|Análise de Custos|frmAnaliseCustos||Simples",
        "mnuAnaliseGlobal|Análise Global|frmAnaliseGlobal||Simples",
        "mnuImpPontosEncomenda|Pontos de Encomenda|frmImpPontoEncomenda||Simples",
        "mnuImpInventário|Inventário|frmImpInventario||Simples",
        "mnuImpExtractoPecas|Entradas e Saídas de Peças|frmImpExtracto||Simples",
        "mnuImpMapaConfViaturas|Mapa Configurável de Valores de Viaturas|frmImpMapaConfViaturas||Simples",
    }},
    {"Mapas", {
        "mnuImpTabViaturas|Listagem de Viaturas - Corrida|frmImpTabViaturas||Simples",
        "mnuImpFichasViaturas|Fichas Individuais de Viaturas|frmImpFichasViaturas||Simples",
        "mnuImpMovAbastecimentos|Histórico de Abastecimentos|frmImpMovAbastecimentos||Simples",
        "mnuImpMovAbastecimentosMeses|Histórico de Abastecimentos por Meses|frmImpMovAbastecimentosMeses||Simples",
        "mnuImpMovAbastecimentosResumoConsumo|Histórico de Abastecimentos - Resumo de Consumos|frmImpMovAbastecimentosResumo||Simples",
        "mnuImpMovAluguer|Histórico de Aluguer / Empréstimos|frmImpMovAluguer||Simples",
        "mnuImpMovAcidentes|Histórico de Acidentes|frmImpMovAcidentes||Simples",
        "mnuImpMovCondutores|Histórico de Condutores|frmImpMovCondutores||Simples",
        "mnuImpMovContratos|Histórico de Contratos|frmImpMovContratos||Simples",
        "mnuImpMovEventos|Histórico de Eventos|frmImpMovEventos||Simples",
        "mnuImpMovImobilizacoes|Histórico de Imobilizações|frmImpMovImobilizacoes||Simples",
        "mnuImpMovInspeccoes|Histórico de Inspecções|frmImpMovInspeccoes||Simples",
        "mnuImpMovLicencas|Histórico de Licenças|frmImpMovLicencas||Simples",
        "mnuImpMovReparacoes|Histórico de Reparações|frmImpMovReparacoes||Simples",
        "mnuImpMovResponsaveis|Histórico de Responsáveis|frmImpMovResponsaveis||Simples",
        "mnuImpMovRevisoes|Histórico de Revisões|frmImpMovRevisoes||Simples",
        "mnuImpMovSeguros|Histórico de Seguros|frmImpMovSeguros||Simples",
        "mnuImpMovTiposServicos|Histórico de Tipos de Serviços|frmImpMovTiposServico||Simples",
        "mnuImpMovTrabalhos|Histórico de Trabalhos Realizados|frmImpMovTrabalhos||Simples",
        "mnuImpMovTUDO|Histórico Geral de Viaturas|frmImpMovTUDO||Simples",
        "mnuImpRelatorioAquisicoesAbates|Relatório de Aquisições / Abates|frmImpAquisicoesAbates||Simples",
        "mnuimpMapaComparaItinerario|Mapa de Comparação de Itinerários|frmImpComparaItinerarios||Simples",
        "mnuImpMovAbastecimentosSEM|Controlo de Viaturas sem Abastecimentos|frmImpMovAbastecimentosSEM||Simples",
    }},
    {"Tabelas", {
        "TabCambios|Câmbios|frmTabCambios||Simples",
        "mnuTabMarcas|Marcas|frmTabMarcas||Simples",
        "mnuTabModelos|Modelos|frmTabModelos||Simples",
        "mnuTabCores|Cores|frmTabCores||Simples",
        "mnuTabCombustiveis|Combustíveis|frmTabCombustiveis||Simples",
        "mnuTabTiposViatura|Tipos de Viaturas|frmTabTiposViatura||Simples",
        "mnuTabCategorias|Categorias de Viaturas|frmTabCategorias||Simples",
        "mnuTabEstabelecimentos|Estabelecimentos|frmTabEstabelecimentos||Simples",
        "mnuTabDepartamentos|Departamentos|frmTabDepartamentos||Simples",
        "mnuTabSeccoes|Secções|frmTabSeccoes||Simples",
        "mnuTabDistritos|Distritos|frmTabDistritos||Simples",
        "mnuTabConcelhos|Concelhos|frmTabConcelhos||Simples",
        "mnuTabFreguesias|Freguesias|frmTabFreguesias||Simples",
        "mnuTabEstadosConservacao|Estados de Conservação|frmTabEstadosConservacao||Simples",
        "mnuTabCentrosCusto|Centros de Custo|frmTabCentrosCusto||Simples",
        "mnuTabTecnicos|Técnicos|frmTabTecnicos||Simples",
        "mnuTabCondutores|Condutores|frmTabCondutores||Simples",
        "mnuTabCategoriasProf|Categorias Profissionais|frmTabCategoriasProf||Simples",
        "mnuTabResponsaveis|Responsáveis|frmTabResponsaveis||Simples",
        "mnuTabFornecedores|Fornecedores|frmTabFornecedores||Simples",
        "mnuTabSeguros|Seguradoras|frmTabSeguros||Simples",
        "mnuTabTiposServicos|Tipos de Serviços|frmTabTiposServicos||Simples",
        "mnuTabPecas|Consumíveis / Peças / Acessórios / Serviços|frmTabPecas||Simples",
        "mnuTabIntervencoes|Intervenções|frmTabIntervencoes||Simples",
        "mnuTabItinerarios|Itinerários|frmTabItinerarios||Simples",
        "mnuTabFeriados|Feriados|frmTabFeriados||Simples",
    }},
    {"ListaTabelas", {
        "ListaCambios|Câmbios|frmImpTabCambios||Simples",
        "mnuImpMarcas|Marcas|frmImpTabMarcas||Simples",
        "mnuImpTabModelos|Modelos|frmImpTabModelos||Simples",
        "mnuImpTabCores|Cores|frmImpTabCores||Simples",
        "mnuImpTabCombustiveis|Combustíveis|frmImpTabCombustiveis||Simples",
        "mnuImpTabTiposViatura|Tipos de Viaturas|frmImpTabTiposViatura||Simples",
        "mnuImpTabCategorias|Categorias de Viaturas|frmImpTabCategorias||Simples",
        "mnuImpTabEstabelecimentos|Estabelecimentos|frmImpTabEstabelecimentos||Simples",
        "mnuImpTabDepartamentos|Departamentos|frmImpTabDepartamentos||Simples",
        "mnuImpTabSeccoes|Secções|frmImpTabSeccoes||Simples",
        "mnuImpTabDistritos|Distritos|frmImpTabDistritos||Simples",
        "mnuImpTabConcelhos|Concelhos|frmImpTabConcelhos||Simples",
        "mnuImpTabFreguesias|Freguesias|frmImpTabFreguesias||Simples",
        "mnuImpTabEstadosConservacao|Estados de Conservação|frmImpTabEstadosConservacao||Simples",
        "mnuImpTabCentrosCusto|Centros de Custo|frmImpTabCentrosCusto||Simples",
        "numImpTabTecnicos|Técnicos|frmImpTabTecnicos||Simples",
        "mnuImpTabCondutores|Condutores|frmImpTabCondutores||Simples",
        "mnuImpTabCategoriasProf|Categorias Profissionais|frmImpTabCategoriasProf||Simples",
        "mnuImpTabResponsaveis|Responsáveis|frmImpTabResponsaveis||Simples",
        "mnuImpTabFornecedores|Fornecedores|frmImpTabFornecedores||Simples",
        "mnuImpTabSeguros|Seguradoras|frmImpTabSeguros||Simples",
        "mnuImpTabTiposServicos|Tipos de Serviços|frmImpTabTiposServicos||Simples",
        "mnuImpTabPecas|Consumíveis / Peças / Acessórios / Serviços|frmImpTabPecas||Simples",
        "mnuImpTabIntervencoes|Intervenções|frmImpTabIntervencoes||Simples",
        "mnuImpTabItinerarios|Itinerários|frmImpTabItinerarios||Simples",
    }},
    {"Util", {
        "ParamGeral|Parâmetros Gerais|frmParamGeral||Simples",
        "EntidadeResp|Config. Entidade Responsável pelo Processamento|frmAAResponsavel||Modal",
        "mnuConfComplex|Complexidade de Passwords|frmConfiguraComplexPwd||Simples",
        "Loggeral|Histórico de Trabalho|frmLogGeral||Simples",
        "mnuAlterarPassword|Mudar Password|frmAlteraPassword|Ctrl+P|Separada|oculta",
        "mnuBloquearPrograma|Bloquear Programa|frmBloquear|Ctrl+B|Bloquear",
        "mnuUtilitarios|Utilitários Diversos|frmUtilitarios||Modal",
        "ActualizaDBase|Actualização de Base de Dados|||ActualizaDBase",
    }},
};

TEST(MenuTable, TheBarHasTheDesignsTopItemsInOrder)
{
    QStringList barra;
    for (const Menu::Topo &t : Menu::barra()) barra << t.controlo + u'=' + t.titulo;
    EXPECT_EQ(barra, QStringList({u("mnuFichas=Viaturas"), u("mnuAnalises=Análises"), u("Mapas=Mapas"), u("Tabelas=Tabelas"),
                                  u("ListaTabelas=Listagens (Tabelas)"), u("Util=&Utilitários"), u("Informa=&Info..."),
                                  u("LogOff=Log &Off"), u("MenuFichaViatura=Dados Viatura")}));
    const QList<int> contagens{9, 6, 23, 26, 25, 8};
    for (int i = 0; i < contagens.size(); ++i) EXPECT_EQ(Menu::barra()[i].entradas.size(), contagens[i]) << i;
    // The bar's two commands.
    EXPECT_TRUE(topo(u("Informa"))->entradas.isEmpty());
    EXPECT_EQ(topo(u("Informa"))->comando.janela, u("frmAbout"));
    EXPECT_EQ(topo(u("Informa"))->comando.modo, Menu::Modo::Info);
    EXPECT_EQ(topo(u("LogOff"))->comando.modo, Menu::Modo::LogOff);
    QStringList dados;
    for (const Menu::Entrada &e : topo(u("MenuFichaViatura"))->entradas) dados << e.controlo + u'=' + e.titulo + u'=' + modo(e.modo);
    EXPECT_EQ(dados, QStringList({u("FichaCompleta=Ficha Completa=SemAccao"), u("ImgBem=Imagem=SemAccao")}));
}

TEST(MenuTable, EveryMenuListsTheDesignsEntriesInOrder)
{
    for (const auto &[menu, linhas] : Esperado) {
        const Menu::Topo *t = topo(QString::fromLatin1(menu));
        ASSERT_TRUE(t) << menu;
        QStringList esperado, obtido;
        for (const char *l : linhas) esperado << QString::fromUtf8(l);
        for (const Menu::Entrada &e : t->entradas) obtido << linha(e);
        EXPECT_EQ(obtido, esperado) << menu;
    }
}

TEST(MenuTable, ShortcutsModalsGateAndHiddenEntryAreTheDesigns)
{
    QStringList atalhos, modais, semPortao, ocultas;
    for (const Menu::Entrada *e : todas()) {
        if (!e->atalho.isEmpty()) atalhos << e->controlo + u'=' + e->atalho;
        if (e->modo == Menu::Modo::Modal || e->modo == Menu::Modo::Bloquear || e->modo == Menu::Modo::Info)
            modais << e->controlo;
        if (!Menu::comPortao(e->modo) && e->modo != Menu::Modo::SemAccao) semPortao << e->controlo;
        if (e->oculta) ocultas << e->controlo;
    }
    EXPECT_EQ(atalhos, QStringList({u("mnuTabViaturas=Ctrl+F1"), u("mnuConsultaEventos=Ctrl+F2"), u("mnuPrevisoesEventos=Ctrl+F3"),
                                    u("mnuAlterarPassword=Ctrl+P"), u("mnuBloquearPrograma=Ctrl+B")}));
    // Four entries show their window modal.
    EXPECT_EQ(modais, QStringList({u("EntidadeResp"), u("mnuBloquearPrograma"), u("mnuUtilitarios"), u("Informa")}));
    EXPECT_EQ(semPortao, QStringList({u("mnuBloquearPrograma"), u("ActualizaDBase"), u("Informa"), u("LogOff")}));
    EXPECT_EQ(ocultas, QStringList({u("mnuAlterarPassword")}));
}

TEST(MenuTable, TablesAndListingsShareCaptionsAndHolidaysAreOnlyATable)
{
    QStringList tabelas, listagens;
    for (const Menu::Entrada &e : topo(u("Tabelas"))->entradas) tabelas << e.titulo;
    for (const Menu::Entrada &e : topo(u("ListaTabelas"))->entradas) listagens << e.titulo;
    EXPECT_EQ(tabelas.last(), u("Feriados"));
    tabelas.removeLast();
    EXPECT_EQ(tabelas, listagens);
    // Every listing's window is its table's with "Imp" after "frm".
    const auto &t = topo(u("Tabelas"))->entradas;
    const auto &l = topo(u("ListaTabelas"))->entradas;
    for (int i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].janela, u("frmImp") + t[i].janela.mid(3)) << l[i].controlo.toStdString();
}

TEST(MenuTable, ControlNamesAreUniqueAndFoundByName)
{
    QSet<QString> vistos;
    for (const Menu::Entrada *e : todas()) {
        EXPECT_FALSE(vistos.contains(e->controlo)) << e->controlo.toStdString();
        vistos.insert(e->controlo);
        EXPECT_EQ(Menu::procura(e->controlo), e);
    }
    EXPECT_EQ(Menu::procura(u("naoExiste")), nullptr);
}

TEST(MenuTable, TheNotYetNoticeNamesCaptionAndWindow)
{
    EXPECT_EQ(Menu::TextoNaoDisponivel(*Menu::procura(u("mnuTabMarcas"))), u("Marcas (frmTabMarcas): não disponível nesta versão."));
    EXPECT_EQ(Menu::TextoNaoDisponivel(*Menu::procura(u("Informa"))), u("Info... (frmAbout): não disponível nesta versão."));
}

} // namespace

TEST(MenuTable, EveryMasterTableHasItsEntryOpeningItsBrowseWindow)
{
    for (const Tabelas::Descricao &d : Tabelas::descricoes()) {
        const Menu::Entrada *e = Menu::procura(d.menu);
        ASSERT_NE(e, nullptr) << d.menu.toStdString();
        EXPECT_EQ(e->janela, d.janela);
        EXPECT_EQ(e->modo, Menu::Modo::Simples);
        EXPECT_FALSE(e->oculta);
    }
}

} // namespace FicheiroMenuTableTest

