// The menu bar's table: the captions as the design writes them (once, below), and what can go
// wrong in the rest of it: names that clash, an entry whose window the program registers under
// another name or in another way, a master table or listing no entry reaches, a shortcut taken
// twice; the entries that skip the gate, the modal ones, the one hidden entry.
#include "app/Janelas.h"
#include "app/Menu.h"
#include "masterdata/DescricaoTabela.h"
#include "masterdata/Moedas.h"
#include "masterdata/Motoristas.h"
#include "security/CatalogoAcessos.h"
#include "stock/Pecas.h"
#include "support/Text.h"

#include <QSet>
#include <gtest/gtest.h>


namespace FicheiroMenuTableTest {

namespace {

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

// Every menu's captions in order, as the design writes them. "Listagens (Tabelas)" carries the
// captions of "Tabelas" but "Feriados" (TablesAndListingsShareCaptionsAndHolidaysAreOnlyATable).
const std::vector<std::pair<const char *, std::vector<const char *>>> Legendas = {
    {"mnuFichas", {"Fichas de Viaturas", "Movimentos de Consumíveis/Peças/Acessórios/...", "Histórico de Eventos",
                   "Consultar Eventos", "Previsões e Eventos", "Registo de Trabalhos Realizados", "Histórico de Ficheiros Frota",
                   "Histórico de Revisões", "Calendário"}},
    {"mnuAnalises", {"Análise de Custos", "Análise Global", "Pontos de Encomenda", "Inventário", "Entradas e Saídas de Peças",
                     "Mapa Configurável de Valores de Viaturas"}},
    {"Mapas", {"Listagem de Viaturas - Corrida", "Fichas Individuais de Viaturas", "Histórico de Abastecimentos",
               "Histórico de Abastecimentos por Meses", "Histórico de Abastecimentos - Resumo de Consumos",
               "Histórico de Aluguer / Empréstimos", "Histórico de Acidentes", "Histórico de Condutores", "Histórico de Contratos",
               "Histórico de Eventos", "Histórico de Imobilizações", "Histórico de Inspecções", "Histórico de Licenças",
               "Histórico de Reparações", "Histórico de Responsáveis", "Histórico de Revisões", "Histórico de Seguros",
               "Histórico de Tipos de Serviços", "Histórico de Trabalhos Realizados", "Histórico Geral de Viaturas",
               "Relatório de Aquisições / Abates", "Mapa de Comparação de Itinerários", "Controlo de Viaturas sem Abastecimentos"}},
    {"Tabelas", {"Câmbios", "Marcas", "Modelos", "Cores", "Combustíveis", "Tipos de Viaturas", "Categorias de Viaturas",
                 "Estabelecimentos", "Departamentos", "Secções", "Distritos", "Concelhos", "Freguesias", "Estados de Conservação",
                 "Centros de Custo", "Técnicos", "Condutores", "Categorias Profissionais", "Responsáveis", "Fornecedores",
                 "Seguradoras", "Tipos de Serviços", "Consumíveis / Peças / Acessórios / Serviços", "Intervenções", "Itinerários",
                 "Feriados"}},
    {"Util", {"Parâmetros Gerais", "Config. Entidade Responsável pelo Processamento", "Complexidade de Passwords",
              "Histórico de Trabalho", "Mudar Password", "Bloquear Programa", "Utilitários Diversos",
              "Importar Imagens Oficiais", "Actualização de Base de Dados"}},
    {"MenuFichaViatura", {"Ficha Completa", "Imagem"}},
};

TEST(MenuTable, TheBarAndEveryMenuCarryTheDesignsCaptionsInOrder)
{
    QStringList barra;
    for (const Menu::Topo &t : Menu::barra()) barra << t.controlo + u'=' + t.titulo;
    EXPECT_EQ(barra, QStringList({u("mnuFichas=Viaturas"), u("mnuAnalises=Análises"), u("Mapas=Mapas"), u("Tabelas=Tabelas"),
                                  u("ListaTabelas=Listagens (Tabelas)"), u("Util=&Utilitários"), u("Informa=&Info..."),
                                  u("LogOff=Log &Off"), u("MenuFichaViatura=Dados Viatura")}));
    for (const auto &[menu, legendas] : Legendas) {
        const Menu::Topo *t = topo(QString::fromLatin1(menu));
        ASSERT_TRUE(t) << menu;
        QStringList esperadas, obtidas;
        for (const char *l : legendas) esperadas << QString::fromUtf8(l);
        for (const Menu::Entrada &e : t->entradas) obtidas << e.titulo;
        EXPECT_EQ(obtidas, esperadas) << menu;
    }
    // The bar's two commands carry their item's caption.
    for (const char *c : {"Informa", "LogOff"}) {
        EXPECT_TRUE(topo(u(c))->entradas.isEmpty()) << c;
        EXPECT_EQ(topo(u(c))->comando.titulo, topo(u(c))->titulo) << c;
    }
    EXPECT_EQ(topo(u("Informa"))->comando.modo, Menu::Modo::Info);
    EXPECT_EQ(topo(u("LogOff"))->comando.modo, Menu::Modo::LogOff);
    EXPECT_EQ(topo(u("ListaTabelas"))->entradas.size(), 25);
}

TEST(MenuTable, ShortcutsModalsGateAndHiddenEntryAreTheDesigns)
{
    QStringList atalhos, modais, semPortao, ocultas, semAccao;
    QSet<QString> teclas;
    for (const Menu::Entrada *e : todas()) {
        if (!e->atalho.isEmpty()) {
            atalhos << e->titulo + u'=' + e->atalho;
            EXPECT_FALSE(teclas.contains(e->atalho)) << e->atalho.toStdString() << " twice";
            teclas.insert(e->atalho);
        }
        if (e->modo == Menu::Modo::Modal || e->modo == Menu::Modo::Bloquear || e->modo == Menu::Modo::Info)
            modais << e->controlo;
        if (!Menu::comPortao(e->modo) && e->modo != Menu::Modo::SemAccao) semPortao << e->controlo;
        if (e->modo == Menu::Modo::SemAccao) semAccao << e->controlo;
        if (e->oculta) ocultas << e->controlo;
    }
    EXPECT_EQ(atalhos, QStringList({u("Fichas de Viaturas=Ctrl+F1"), u("Consultar Eventos=Ctrl+F2"), u("Previsões e Eventos=Ctrl+F3"),
                                    u("Mudar Password=Ctrl+P"), u("Bloquear Programa=Ctrl+B")}));
    // Five entries show their window modal.
    EXPECT_EQ(modais, QStringList({u("EntidadeResp"), u("mnuBloquearPrograma"), u("mnuUtilitarios"), u("mnuImportOfi"), u("Informa")}));
    EXPECT_EQ(semPortao, QStringList({u("mnuBloquearPrograma"), u("ActualizaDBase"), u("Informa"), u("LogOff")}));
    EXPECT_EQ(ocultas, QStringList({u("mnuAlterarPassword")}));
    EXPECT_EQ(semAccao, QStringList({u("FichaCompleta"), u("ImgBem")}));
    // The alert check and the forecasts and revisions run operations of their own.
    EXPECT_EQ(Menu::procura(u("mnuConsultaEventos"))->modo, Menu::Modo::Avisos);
    EXPECT_EQ(Menu::procura(u("mnuPrevisoesEventos"))->modo, Menu::Modo::Previsoes);
    EXPECT_EQ(Menu::procura(u("mnuRevisoes"))->modo, Menu::Modo::Revisoes);
    EXPECT_EQ(Menu::procura(u("mnuAlterarPassword"))->modo, Menu::Modo::Separada);
    EXPECT_EQ(Menu::procura(u("ActualizaDBase"))->modo, Menu::Modo::ActualizaDBase);
}

// A key of the rights catalogue's list, or one of the four the design's menus check without it
// (their checks always allow).
bool noCatalogo(const QString &janela)
{
    return CatalogoAcessos::Janelas().contains(janela) ||
           QStringList({u("frmConsultaEventos"), u("frmImpExtracto"), u("frmImpMovAluguer"), u("frmImportaImagensOficiais")})
               .contains(janela);
}

// Through the program's registrations: an entry opens the window registered under its exact name,
// in the way the entry shows it; an entry whose window no registration has is told "not in this
// version" by caption and window, so it needs a window name to tell.
TEST(MenuTable, EveryEntryOpensItsRegisteredWindowOrIsToldItIsNotInThisVersion)
{
    QSet<QString> antes;
    for (const Janelas::Registo &r : Janelas::registadas()) antes.insert(r.nome);
    App::registaJanelas();
    int registadas = 0;
    for (const Menu::Entrada *e : todas()) {
        switch (e->modo) {
        case Menu::Modo::Avisos: // the alert check's key, not a window to open
            EXPECT_TRUE(noCatalogo(e->janela)) << e->janela.toStdString();
            continue;
        case Menu::Modo::LogOff:
        case Menu::Modo::ActualizaDBase:
        case Menu::Modo::SemAccao: EXPECT_TRUE(e->janela.isEmpty()) << e->controlo.toStdString(); continue;
        default: break;
        }
        ASSERT_FALSE(e->janela.isEmpty()) << e->controlo.toStdString();
        // The gate asks the window's key of the rights catalogue, built or not.
        if (Menu::comPortao(e->modo)) {
            EXPECT_TRUE(noCatalogo(e->janela)) << e->janela.toStdString();
        }
        const Janelas::Registo *r = Janelas::procura(e->janela);
        if (!r) {
            EXPECT_TRUE(Menu::TextoNaoDisponivel(*e).contains(u("(") + e->janela + u(")"))) << e->controlo.toStdString();
            continue;
        }
        ++registadas;
        EXPECT_EQ(r->nome, e->janela) << "the access key is the entry's window name, letter case included";
        EXPECT_NE(r->forma, Janelas::Forma::SoCatalogo) << e->janela.toStdString();
        const bool modal = e->modo == Menu::Modo::Modal || e->modo == Menu::Modo::Bloquear || e->modo == Menu::Modo::Info;
        // A window with an opening of its own (the official images' window) shows itself its way.
        if (r->forma != Janelas::Forma::Propria) {
            EXPECT_EQ(r->forma == Janelas::Forma::Modal, modal) << e->janela.toStdString();
        }
        if (e->modo == Menu::Modo::Separada) {
            EXPECT_EQ(r->forma, Janelas::Forma::Separada) << e->janela.toStdString();
        }
        if (e->modo == Menu::Modo::Simples) {
            EXPECT_NE(r->forma, Janelas::Forma::Separada) << e->janela.toStdString();
        }
    }
    EXPECT_GT(registadas, 0);
    for (const Janelas::Registo &r : Janelas::registadas())
        if (!antes.contains(r.nome)) Janelas::remove(r.nome);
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

TEST(MenuTable, TheRefusalAndTheNotYetNoticeNameCaptionAndWindow)
{
    EXPECT_EQ(Menu::TextoAcessoNegado, u("Acesso Negado!"));
    EXPECT_EQ(Menu::TextoNaoDisponivel(*Menu::procura(u("mnuTabMarcas"))), u("Marcas (frmTabMarcas): não disponível nesta versão."));
    EXPECT_EQ(Menu::TextoNaoDisponivel(*Menu::procura(u("Informa"))), u("Info... (frmAbout): não disponível nesta versão."));
}

// Every master table, the currencies', the drivers' and the parts' included, has its entry under
// "Tabelas" opening its browse window and its listing's entry at the same place under "Listagens".
TEST(MenuTable, EveryMasterTableIsReachedWithItsListing)
{
    QList<const Tabelas::Descricao *> mestres{&Moedas::descricao(), &Condutores::descricao(), &Pecas::descricao()};
    for (const Tabelas::Descricao &d : Tabelas::descricoes()) mestres << &d;
    const auto &tabelas = topo(u("Tabelas"))->entradas;
    const auto &listagens = topo(u("ListaTabelas"))->entradas;
    for (const Tabelas::Descricao *d : mestres) {
        int i = 0;
        while (i < tabelas.size() && tabelas[i].controlo != d->menu) ++i;
        ASSERT_LT(i, tabelas.size()) << d->menu.toStdString() << " under Tabelas";
        EXPECT_EQ(tabelas[i].janela, d->janela);
        EXPECT_EQ(tabelas[i].modo, Menu::Modo::Simples);
        EXPECT_FALSE(tabelas[i].oculta);
        ASSERT_LT(i, listagens.size());
        EXPECT_EQ(listagens[i].janela, d->listagem) << d->janela.toStdString();
    }
    // Every entry but the holidays' is a master table's.
    EXPECT_EQ(mestres.size(), tabelas.size() - 1);
}

// The listings' members as the descriptions make them, against the design's table of the 24:
// window, caption, table, further column, window size and buttons; each opens from its entry.
TEST(MenuTable, TheListingsMembersAreTheDesignsTwentyFour)
{
    using Listagens::Coluna;
    struct Linha {
        const char *janela, *legenda, *tabela;
        Coluna coluna;
        int largura, xImprimir, xFechar, larguraBotao;
    };
    const Linha tabela[] = {
        {"frmImpTabMarcas", "Listagem de Marcas", "TabMarcas", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabModelos", "Listagem de Modelos", "TabModelos", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabCores", "Listagem de Cores", "TabCores", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabCombustiveis", "Listagem de Combustíveis", "TabCombustiveis", Coluna::Consumivel, 4830, 2400, 3600, 1095},
        {"frmImpTabTiposViatura", "Listagem de Tipos de Viatura", "TabTiposViaturas", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabCategorias", "Listagem de Categorias", "TabCategorias", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabEstabelecimentos", "Listagem de Estabelecimentos", "TabEstabelecimentos", Coluna::Nenhuma, 4830, 2160, 3480, 1215},
        {"frmImpTabDepartamentos", "Listagem de Departamentos", "TabDepartamentos", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabSeccoes", "Listagem de Secções", "TabSeccoes", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabDistritos", "Listagem de Distritos", "TabDistritos", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabConcelhos", "Listagem de Concelhos", "TabConcelhos", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabFreguesias", "Listagem de Freguesias", "TabFreguesias", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabEstadosConservacao", "Listagem de Estados de Conservação", "TabEstadosConservacao", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabCentrosCusto", "Listagem de Centros de Custo", "TabCentrosCusto", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabTecnicos", "Listagem de Técnicos", "TabTecnicos", Coluna::Categoria, 4830, 2400, 3600, 1095},
        {"frmImpTabCondutores", "Listagem de Condutores", "TabCondutores", Coluna::Categoria, 4830, 2160, 3480, 1215},
        {"frmImpTabCategoriasProf", "Listagem de Categorias Profissionais", "TabCategoriasProf", Coluna::Nenhuma, 4830, 2160, 3480, 1215},
        {"frmImpTabResponsaveis", "Listagem de Responsáveis", "TabResponsaveis", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabFornecedores", "Listagem de Fornecedores", "TabFornecedores", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabSeguros", "Listagem de Seguradoras", "TabSeguros", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabTiposServicos", "Listagem de Tipos de Serviços", "TabTiposServicos", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabPecas", "Listagem de Consumíveis / Peças / Acessórios / Serviços", "TabPecas", Coluna::Tipo, 6630, 4200, 5400, 1095},
        {"frmImpTabIntervencoes", "Listagem de Intervenções", "TabIntervencoes", Coluna::Nenhuma, 4830, 2400, 3600, 1095},
        {"frmImpTabItinerarios", "Listagem de Itinerários", "TabItinerarios", Coluna::Km, 4830, 2400, 3600, 1095},
    };
    const QList<Listagens::Membro> membros = App::listagens();
    ASSERT_EQ(membros.size(), qsizetype(std::size(tabela)));
    App::registaJanelas();
    for (const Linha &l : tabela) {
        const QString janela = QString::fromUtf8(l.janela);
        const auto m = std::find_if(membros.begin(), membros.end(), [&](const Listagens::Membro &x) { return x.janela == janela; });
        ASSERT_NE(m, membros.end()) << l.janela;
        EXPECT_EQ(m->legenda, QString::fromUtf8(l.legenda)) << l.janela;
        EXPECT_EQ(m->tabela, QString::fromUtf8(l.tabela)) << l.janela;
        EXPECT_EQ(m->coluna, l.coluna) << l.janela;
        EXPECT_EQ(m->largura, l.largura) << l.janela;
        EXPECT_EQ(m->altura, 1965) << l.janela;
        EXPECT_EQ(m->xImprimir, l.xImprimir) << l.janela;
        EXPECT_EQ(m->xFechar, l.xFechar) << l.janela;
        EXPECT_EQ(m->larguraBotao, l.larguraBotao) << l.janela;
        // Its entry under "Listagens (Tabelas)" opens a registered window, no longer "not in this version".
        const Janelas::Registo *r = Janelas::procura(janela);
        ASSERT_NE(r, nullptr) << l.janela;
        EXPECT_EQ(r->forma, Janelas::Forma::Filha) << l.janela;
    }
    for (const Menu::Entrada &e : topo(u("ListaTabelas"))->entradas) EXPECT_NE(Janelas::procura(e.janela), nullptr) << e.janela.toStdString();
}

} // namespace

} // namespace FicheiroMenuTableTest

