// What differs from one master table to the next, checked for every table and cheaply: its names
// and captions as written down once below, its table and columns in the schema catalogue, its
// delete guard; then, all tables in one database, the save, duplicate, delete and audit entries
// with its own captions, and its browse window and editor with its own columns and fields. The
// frame's behaviours themselves run on the representative tables (WindowsTest, DadosTabelasTest).
#include "Fixture.h"
#include "support/Montantes.h"

#include "common/JanelaEditor.h"
#include "common/utility/Tavik.h"
#include "db/Catalogo.h"
#include "db/Referencias.h"
#include "masterdata/data/DadosTabelas.h"
#include "masterdata/Motoristas.h"
#include "ui/ListView.h"

#include <QSet>


namespace FicheiroDescriptionsTest {

using namespace Tabelas;
using Mestres::ComEmpresa;
using Mestres::ComJanela;

namespace {

// A table's names and captions: browse window, table, menu entry, browse caption, editor's design
// caption, duplicate-code message, audit caption of saves, listing window and listing caption.
struct Nomes {
    const char *janela, *tabela, *menu, *legenda, *legendaEditor, *duplicado, *auditoria, *listagem, *legendaListagem;
};

const Nomes Esperados[] = {
    {"frmTabMarcas", "TabMarcas", "mnuTabMarcas", "Tabela de Marcas", "Inserção de Marcas", "Marca já Existente !",
     "Tabela de Marcas", "frmImpTabMarcas", "Listagem de Marcas"},
    {"frmTabModelos", "TabModelos", "mnuTabModelos", "Tabela de Modelos", "Inserção de Modelos", "Modelo já Existente !",
     "Tabela de Modelos", "frmImpTabModelos", "Listagem de Modelos"},
    {"frmTabCores", "TabCores", "mnuTabCores", "Tabela de Cores", "Inserção de Cores", "Cor já Existente !", "Tabela de Cores",
     "frmImpTabCores", "Listagem de Cores"},
    {"frmTabCombustiveis", "TabCombustiveis", "mnuTabCombustiveis", "Tabela de Combustíveis", "Inserção de Combustíveis",
     "Combustíveis já Existente !", "Tabela de Combustíveis", "frmImpTabCombustiveis", "Listagem de Combustíveis"},
    {"frmTabTiposViatura", "TabTiposViaturas", "mnuTabTiposViatura", "Tabela de Tipos de Viatura", "Inserção de Tipos de Viatura",
     "Tipo de Viatura já Existente !", "Tabela de Tipos de Viatura", "frmImpTabTiposViatura", "Listagem de Tipos de Viatura"},
    {"frmTabCategorias", "TabCategorias", "mnuTabCategorias", "Tabela de Categorias", "Inserção de Categorias",
     "Categoria já Existente !", "Tabela de Categorias", "frmImpTabCategorias", "Listagem de Categorias"},
    {"frmTabEstabelecimentos", "TabEstabelecimentos", "mnuTabEstabelecimentos", "Tabela de Estabelecimentos",
     "Inserção de Estabelecimentos", "Estabelecimento já Existente !", "Tabela de Estabelecimentos", "frmImpTabEstabelecimentos",
     "Listagem de Estabelecimentos"},
    {"frmTabDepartamentos", "TabDepartamentos", "mnuTabDepartamentos", "Tabela de Departamentos", "Inserção de Departamentos",
     "Departamento já Existente !", "Tabela de Departamentos", "frmImpTabDepartamentos", "Listagem de Departamentos"},
    {"frmTabSeccoes", "TabSeccoes", "mnuTabSeccoes", "Tabela de Secções", "Inserção de Secções", "Secção já Existente !",
     "Tabela de Secções", "frmImpTabSeccoes", "Listagem de Secções"},
    {"frmTabDistritos", "TabDistritos", "mnuTabDistritos", "Tabela de Distritos", "Inserção de Distritos",
     "Distrito já Existente !", "Tabela de Distritos", "frmImpTabDistritos", "Listagem de Distritos"},
    {"frmTabConcelhos", "TabConcelhos", "mnuTabConcelhos", "Tabela de Concelhos", "Inserção de Concelhos",
     "Concelho já Existente !", "Tabela de Concelhos", "frmImpTabConcelhos", "Listagem de Concelhos"},
    {"frmTabFreguesias", "TabFreguesias", "mnuTabFreguesias", "Tabela de Freguesias", "Inserção de Freguesias",
     "Freguesia já Existente !", "Tabela de Freguesias", "frmImpTabFreguesias", "Listagem de Freguesias"},
    // The design caption lacks its cedilla and tilde.
    {"frmTabEstadosConservacao", "TabEstadosConservacao", "mnuTabEstadosConservacao", "Tabela de Estados de Conservação",
     "Inserção de Estados de Conservacao", "Estado de Conservação já Existente !", "Tabela de Estados de Conservação",
     "frmImpTabEstadosConservacao", "Listagem de Estados de Conservação"},
    {"frmTabCentrosCusto", "TabCentrosCusto", "mnuTabCentrosCusto", "Tabela de Centros de Custo", "Inserção de Centros de Custo",
     "Centro de Custo já Existente !", "Tabela de Centros de Custo", "frmImpTabCentrosCusto", "Listagem de Centros de Custo"},
    {"frmTabTecnicos", "TabTecnicos", "mnuTabTecnicos", "Tabela de Técnicos", "Inserção de Técnicos", "Técnico já Existente !",
     "Tabela de Técnicos", "frmImpTabTecnicos", "Listagem de Técnicos"},
    {"frmTabCategoriasProf", "TabCategoriasProf", "mnuTabCategoriasProf", "Tabela de Categorias Profissionais",
     "Inserção de Categorias", "Categoria Profissional já Existente !", "Tabela de Categorias Profissionais",
     "frmImpTabCategoriasProf", "Listagem de Categorias Profissionais"},
    {"frmTabResponsaveis", "TabResponsaveis", "mnuTabResponsaveis", "Tabela de Responsáveis", "Inserção de Responsáveis",
     "Responsável já Existente !", "Tabela de Responsáveis", "frmImpTabResponsaveis", "Listagem de Responsáveis"},
    {"frmTabSeguros", "TabSeguros", "mnuTabSeguros", "Tabela de Seguradoras", "Inserção de Seguradoras",
     "Seguradora já Existente !", "Tabela de Seguradoras", "frmImpTabSeguros", "Listagem de Seguradoras"},
    // Saves log the singular; deletes, from the browse window, its caption's plural.
    {"frmTabTiposServicos", "TabTiposServicos", "mnuTabTiposServicos", "Tabela de Tipos de Serviços",
     "Inserção de Tipos de Serviços", "Tipo de Serviço já Existente !", "Tabela de Tipos de Serviço", "frmImpTabTiposServicos",
     "Listagem de Tipos de Serviços"},
    {"frmTabIntervencoes", "TabIntervencoes", "mnuTabIntervencoes", "Tabela de Intervenções", "Inserção de Intervenções",
     "Intervenção já Existente !", "Tabela de Intervenções", "frmImpTabIntervencoes", "Listagem de Intervenções"},
    // Saves log the caption without its accent; deletes, the browse window's.
    {"frmTabItinerarios", "TabItinerarios", "mnuTabItinerarios", "Tabela de Itinerários", "Inserção de Itinerários",
     "Itinerário já Existente !", "Tabela de Itinerarios", "frmImpTabItinerarios", "Listagem de Itinerários"},
    {"frmTabFornecedores", "TabFornecedores", "mnuTabFornecedores", "Tabela de Fornecedores", "Inserção de Fornecedores",
     "Fornecedor já Existente !", "Tabela de Fornecedores", "frmImpTabFornecedores", "Listagem de Fornecedores"},
    {"frmTabCondutores", "TabCondutores", "mnuTabCondutores", "Tabela de Condutores", "Inserção de Condutores",
     "Condutor já Existente !", "Tabela de Condutores", "frmImpTabCondutores", "Listagem de Condutores"},
};

// Every description: the master tables' and the drivers'.
std::vector<const Descricao *> todas()
{
    std::vector<const Descricao *> v;
    for (const Descricao &d : descricoes()) v.push_back(&d);
    v.push_back(&Condutores::descricao());
    return v;
}

const Descricao *daJanela(const QString &janela)
{
    for (const Descricao *d : todas())
        if (d->janela == janela) return d;
    return nullptr;
}

TEST(Descricoes, EveryTableCarriesItsNamesAndCaptions)
{
    QSet<QString> listadas;
    for (const Nomes &n : Esperados) {
        const QString janela = QString::fromUtf8(n.janela);
        listadas.insert(janela);
        const Descricao *d = daJanela(janela);
        ASSERT_NE(d, nullptr) << n.janela;
        EXPECT_EQ(d->tabela, QString::fromUtf8(n.tabela)) << n.janela;
        EXPECT_EQ(d->menu, QString::fromUtf8(n.menu)) << n.janela;
        EXPECT_EQ(d->legenda, QString::fromUtf8(n.legenda)) << n.janela;
        EXPECT_EQ(d->editor, janela + u("Ins"));
        EXPECT_EQ(d->legendaEditor, QString::fromUtf8(n.legendaEditor)) << n.janela;
        EXPECT_EQ(d->mensagemDuplicado, QString::fromUtf8(n.duplicado)) << n.janela;
        EXPECT_EQ(d->legendaAuditoria, QString::fromUtf8(n.auditoria)) << n.janela;
        EXPECT_EQ(d->listagem, QString::fromUtf8(n.listagem)) << n.janela;
        EXPECT_EQ(d->legendaListagem, QString::fromUtf8(n.legendaListagem)) << n.janela;
        // The browse window hands the guard its table's name.
        EXPECT_EQ(d->chaveGuarda, d->tabela.toUpper()) << n.janela;
    }
    // No table without its line above, and each found by either of its windows' names in any case.
    for (const Descricao *d : todas()) EXPECT_TRUE(listadas.contains(d->janela)) << d->janela.toStdString();
    for (const Descricao &d : descricoes()) {
        EXPECT_EQ(procura(d.janela.toLower()), &d);
        EXPECT_EQ(procura(d.editor.toUpper()), &d);
    }
    EXPECT_EQ(procura(u("frmTabNenhuma")), nullptr);
}

TEST(Descricoes, EveryTableItsColumnsLookupsAndGuardAreInTheSchema)
{
    for (const Descricao *d : todas()) {
        SCOPED_TRACE(d->janela.toStdString());
        const auto t = (d->configuracao ? Catalogo::configuracao() : Catalogo::empresa()).procura(d->tabela);
        ASSERT_TRUE(t.ok()) << t.error().text.toStdString();
        for (const char *c : {"NumRegisto", "Codigo", "Descricao", "Utilizador", "DataSys"})
            EXPECT_NE((*t)->coluna(QString::fromLatin1(c)), nullptr) << c;
        // A code another session stores between a save's check and its insert is refused by the
        // table's unique index, whatever its letter case.
        const Catalogo::Coluna *codigo = (*t)->codigo();
        ASSERT_NE(codigo, nullptr) << "no unique index of one column";
        EXPECT_EQ(codigo->nome.toLower(), u("codigo"));
        EXPECT_EQ(codigo->tipo, Catalogo::Tipo::Citext);
        // A list of the table's own columns (a base query of its own may join others).
        if (d->consulta.isEmpty()) {
            for (const ColunaLista &c : d->colunas) EXPECT_NE((*t)->coluna(c.campo), nullptr) << c.campo.toStdString();
        }
        for (const CampoFiltro &f : d->filtro) EXPECT_NE((*t)->coluna(f.campo), nullptr) << f.campo.toStdString();
        for (const Campo &c : d->campos) {
            EXPECT_NE((*t)->coluna(c.coluna), nullptr) << c.coluna.toStdString();
            if (c.tipo != TipoCampo::Codigo) continue;
            const auto p = Catalogo::empresa().procura(c.tabelaPesquisa);
            ASSERT_TRUE(p.ok()) << p.error().text.toStdString();
            EXPECT_NE((*p)->coluna(u("Codigo")), nullptr);
            EXPECT_NE((*p)->coluna(u("Descricao")), nullptr);
        }
        // The delete guard's places: tables and columns the lookup will read.
        const Referencias::Entrada *e = Referencias::procura(d->chaveGuarda);
        ASSERT_NE(e, nullptr) << d->chaveGuarda.toStdString();
        for (const Referencias::Referencia &r : e->referencias) {
            if (r.forma == Referencias::Forma::CadaEmpresa) continue;
            const auto g = Catalogo::empresa().procura(r.tabela);
            ASSERT_TRUE(g.ok()) << g.error().text.toStdString();
            EXPECT_NE((*g)->coluna(r.coluna), nullptr) << r.tabela.toStdString() << "." << r.coluna.toStdString();
            if (!r.mostrada.isEmpty()) {
                EXPECT_NE((*g)->coluna(r.mostrada), nullptr) << r.mostrada.toStdString();
            }
        }
    }
    // The family's tables: the four every table shows, in their order, whatever a table adds
    // between them, and the code and description to filter on.
    for (const Descricao *d : Mestres::familia()) {
        QStringList campos;
        for (const ColunaLista &c : d->colunas) campos << c.campo;
        qsizetype desde = 0;
        for (const ColunaLista &c : colunasPadrao()) {
            desde = campos.indexOf(c.campo, desde);
            EXPECT_GE(desde, 0) << d->janela.toStdString() << " " << c.campo.toStdString();
        }
        EXPECT_EQ(d->filtro.size(), 2) << d->janela.toStdString();
    }
}

// A value of each kind of further field, as the editor hands it to a save.
QVariant valorDe(const Campo &c)
{
    switch (c.tipo) {
    case TipoCampo::Texto: return u("t1");
    case TipoCampo::Notas: return u("linha 1\nlinha 2");
    case TipoCampo::Montante: return QVariant::fromValue(m("12.5"));
    case TipoCampo::SimNao: return u("S");
    case TipoCampo::Codigo: return u("00009");
    case TipoCampo::Marca01: return 1;
    case TipoCampo::Opcoes: return c.lista.section(u':', 0, 0);
    }
    return {};
}

// Each table as the working user, in one database: its code filled, its further columns written
// and read back, its duplicate message, its guard refusing a code in use, and its audit captions.
TEST_F(ComEmpresa, EveryTableSavesRefusesAndDeletesWithItsOwnCaptions)
{
    DbConnection cn = ligacao();
    for (const Descricao *d : Mestres::familia()) {
        SCOPED_TRACE(d->janela.toStdString());
        sql(raizCfg, u("DELETE FROM LogGeral"));
        messages.clear();
        const Result<QString> p = ProximoCodigo(cn, *d);
        ASSERT_TRUE(p.ok()) << p.error().text.toStdString();
        EXPECT_EQ(*p, u("1"));
        Entrada e{u(" ab "), u("Sete")};
        for (const Campo &c : d->campos) e.campos.define(c.coluna, valorDe(c));
        const Result<qint64> n = grava(cn, *d, Modo::Novo, 0, e);
        ASSERT_TRUE(n.ok()) << n.error().text.toStdString();
        const auto r = carrega(cn, *d, *n);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        ASSERT_TRUE(r->has_value());
        EXPECT_EQ((*r)->codigo, u("000ab"));
        EXPECT_EQ((*r)->utilizador, login.nome);
        EXPECT_EQ((*r)->dataSys, TestState::Hoje);
        for (const Campo &c : d->campos) {
            if (c.tipo == TipoCampo::Montante) {
                EXPECT_EQ((*r)->campos.montante(c.coluna), m("12.5")) << c.coluna.toStdString();
            } else {
                EXPECT_EQ((*r)->campos.texto(c.coluna), valorDe(c).toString()) << c.coluna.toStdString();
            }
        }
        const Result<qint64> dup = grava(cn, *d, Modo::Novo, 0, {u("AB"), u("Outra")});
        ASSERT_FALSE(dup.ok());
        EXPECT_EQ(dup.error().number, erroDuplicado());
        EXPECT_EQ(dup.error().text, d->mensagemDuplicado);
        e.descricao = u("Sete, alterada");
        ASSERT_TRUE(grava(cn, *d, Modo::Altera, *n, e).ok());
        // The browse window's delete: the code in use stays, the other goes.
        const qint64 oito = linha(*d, u("00008"), u("Oito"));
        emUso(*d, u("000ab"));
        const ResultadoEliminacao x = eliminaLinhas(
            cn, *d, {LinhaSeleccionada{1, *n, u("000ab"), u("Sete, alterada")}, LinhaSeleccionada{2, oito, u("00008"), u("Oito")}},
            [d](const LinhaSeleccionada &l) { return Tavik.Pode_Delete_Tabela_bln(d->chaveGuarda, l.codigo); });
        EXPECT_FALSE(x.falha.has_value());
        EXPECT_EQ(x.saem, QList<int>{2});
        EXPECT_EQ(TestDb::column(raiz, u("SELECT Codigo FROM ") + d->tabela), QStringList{u("000ab")});
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_TRUE(messages.entries[0].text.startsWith(CTavik::TextoNaoPodeEliminar)) << messages.entries[0].text.toStdString();
        EXPECT_EQ(auditoria(), (QStringList{u("TB|N|000ab - Sete|") + d->legendaAuditoria,
                                            u("TB|A|000ab - Sete, alterada|") + d->legendaAuditoria,
                                            u("TB|E|00008 - Oito|") + d->legenda}));
    }
}

// Each table's browse window shows its own columns, and its editor opens the row with its own
// further fields.
TEST_F(ComJanela, EveryTablesBrowseWindowAndEditorShowItsColumnsAndFields)
{
    for (const Descricao *d : Mestres::familia()) {
        SCOPED_TRACE(d->janela.toStdString());
        linha(*d, u("00001"), u("Um"));
        abre(*d);
        EXPECT_EQ(f->windowTitle(), d->legenda);
        EXPECT_EQ(f->objectName(), d->janela);
        QStringList cabecalhos, esperados;
        for (int i = 0; i < f->lvwTabela->headerCount(); ++i) cabecalhos << f->lvwTabela->rows()->headerText(i);
        for (const ColunaLista &c : d->colunas) esperados << c.legenda;
        EXPECT_EQ(cabecalhos, esperados);
        ASSERT_EQ(f->lvwTabela->rowCount(), 1);
        EXPECT_EQ(f->lvwTabela->rows()->text(0, 0), u("00001"));
        frmTabelaIns *e = editor(f->cmdAlterar);
        ASSERT_NE(e, nullptr) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(e->windowTitle(), d->legenda + JanelaEditor::SufixoAlterar);
        EXPECT_EQ(e->txtCodigo->text(), u("00001"));
        EXPECT_EQ(e->txtDescricao->text(), u("Um"));
        EXPECT_EQ(e->txtCodigo->maxLength(), d->larguraCodigo);
        EXPECT_EQ(e->txtDescricao->maxLength(), d->larguraDescricao);
        for (const Campo &c : d->campos) {
            QWidget *w = e->campo(c.coluna);
            ASSERT_NE(w, nullptr) << c.coluna.toStdString();
            EXPECT_EQ(w->objectName(), c.nome);
        }
        e->cmdCancelar->click();
        EXPECT_EQ(f->editor(), nullptr);
        delete sub.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

} // namespace

} // namespace FicheiroDescriptionsTest
