/*
 * Builds the description that makes the master-table frame into the parts table, and registers the
 * windows that go with it. Small helpers turn the design's positions into fields, which
 * constroiDescricao() adjusts and copies into the description together with the list's columns,
 * the query and the callbacks. descricao() keeps one built copy for the rest of the program, and
 * the browse window is created from it. The callbacks add the button of the equivalent codes,
 * create the parts' own editor and delete a part's codes, working on the window or connection they
 * are handed.
 */
#include "stock/Pecas.h"

#include "common/Janelas.h"
#include "common/lists/CListViewManager.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/utility/Tavik.h"
#include "db/Execucao.h"
#include "masterdata/frmTabela.h"
#include "stock/frmTabPecasEquivalencias.h"
#include "stock/frmTabPecasIns.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QFrame>
#include <QToolButton>

namespace Pecas {

namespace {

// The design's rows are 120 twips above the frame's (its code stands at 240); the captions are
// 240 twips wider than the design's, which cut them at the program's font.
constexpr int Desce = 120;
// Left edge of the boxes in the left column; the frame gets the same value as xCaixas, so both
// must move together.
constexpr int Caixas = 1440;

// The other field helpers build on this one, so what is set here holds for them too unless they
// overwrite it.
Tabelas::Campo campo(Tabelas::TipoCampo tipo, const char *coluna, const char *nome, const QString &legenda, int x, int y,
                     int largura)
{
    Tabelas::Campo c;
    c.tipo = tipo;
    c.coluna = QString::fromLatin1(coluna);
    c.nome = QString::fromLatin1(nome);
    c.legenda = legenda;
    c.x = x;
    // Callers pass the design's y: the check box given at 120 lands at 240. Desce is added here
    // alone; a caller adding it as well would shift its field twice.
    c.y = y + Desce;
    c.largura = largura;
    c.mantemAoContinuar = true;
    return c;
}

// An amount field of the common width and limit; a caller short of room narrows the width
// afterwards, as duracao does.
Tabelas::Campo montante(const char *coluna, const char *nome, const QString &legenda, int decimais, int x, int y)
{
    Tabelas::Campo c = campo(Tabelas::TipoCampo::Montante, coluna, nome, legenda, x, y, 1695);
    c.decimais = decimais;
    c.limite = 18;
    return c;
}

Tabelas::Campo codigo(const char *coluna, const QString &legenda, const QString &tabela, int y, PesquisaCodigo pesquisa)
{
    Tabelas::Campo c = campo(Tabelas::TipoCampo::Codigo, coluna, "", legenda, Caixas, y, 1695);
    // The name passed to campo() is empty because it is derived here from the column: "Marca"
    // gives "txtMarca".
    c.nome = QStringLiteral("txt") + c.coluna;
    c.pesquisa = std::move(pesquisa);
    c.tabelaPesquisa = tabela;
    return c;
}

// Moves only the caption, which then runs from 6360 to 7395, 45 twips short of a box at 7440. The
// box stays where the caller put it.
Tabelas::Campo direita(Tabelas::Campo c)
{
    c.xLegenda = 6360;
    c.larguraLegenda = 1035;
    return c;
}

// "&Equival." between "&Refresh" and "&Eliminar"; the window widens by one button.
void preparaJanela(frmTabela &f)
{
    // Buttons stand 1080 twips apart and are 975 wide: this one starts at 5520, "Eliminar" moves
    // to 6600 and "Fechar" to 7680. The last ends at 8655, which is also the list frame's right
    // edge (120 + 8535), and the window's 8775 leaves the same margin of 120.
    auto *b = Dialogo::cria<QToolButton>(&f, QStringLiteral("cmdEquivalencias"), 120 + 5 * 1080, 3960, 975, 615);
    b->setText(QStringLiteral("&Equival."));
    b->setToolTip(QStringLiteral("Equivalências para Importação de Ficheiros Frota"));
    b->setProperty("Tag", QStringLiteral("1"));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::StrongFocus);
    Dialogo::coloca(f.cmdEliminar, 120 + 6 * 1080, 3960, 975, 615);
    Dialogo::coloca(f.cmdFechar, 120 + 7 * 1080, 3960, 975, 615);
    Dialogo::coloca(f.fraList, 120, 0, 8535, 3855);
    Dialogo::fixaTamanho(&f, 8775, 4710);
    // A new widget joins the end of the tab chain, so the button has to be put explicitly between
    // its two neighbours.
    QWidget::setTabOrder(f.cmdRefresh, b);
    QWidget::setTabOrder(b, f.cmdEliminar);
    // No key of its own: the codes' window asks its buttons' keys.
    QObject::connect(b, &QAbstractButton::clicked, &f, [&f] {
        // An empty list has no row to take a code from. The window is also the connection's
        // context object, so the captured reference is not used after the window is gone.
        if (f.lvwTabela->rowCount() == 0) return;
        frmTabPecasEquivalencias::Carregar(f.gestor()->GetColumnValue(QStringLiteral("codigo")).toString(), &f);
    });
}

} // namespace

// Builds a new description at each call; windows take the shared one from descricao(). The fields
// are copied into d.campos near the end, so a change to one of the locals must come before that
// list.
Tabelas::Descricao constroiDescricao()
{
    Tabelas::Descricao d;
    d.tabela = Tabela;
    d.janela = QStringLiteral("frmTabPecas");
    d.legenda = QStringLiteral("Tabela de Consumíveis / Peças / Acessórios / Serviços");
    d.editor = QStringLiteral("frmTabPecasIns");
    d.legendaEditor = QStringLiteral("Inserção de Consumíveis / Peças / Acessórios / Serviços");
    d.menu = QStringLiteral("mnuTabPecas");
    // The last text of each entry names a column of the query's result; MarcaD and ModeloD are
    // aliases made in BaseQuery. preparaJanela() reads the part's code by the name "codigo".
    d.colunas = {{QStringLiteral("Código"), 1700, 0, 0, 0, QStringLiteral("codigo")},
                 {QStringLiteral("Descrição"), 2000, 0, 0, 0, QStringLiteral("Descricao")},
                 {QStringLiteral("Marca"), 1000, 0, 0, 0, QStringLiteral("MarcaD")},
                 {QStringLiteral("Modelo"), 1000, 0, 0, 0, QStringLiteral("ModeloD")},
                 {QStringLiteral("Tipo"), 800, 2, 0, 0, QStringLiteral("Tipo")},
                 {QStringLiteral("Armazém"), 1000, 2, 0, 0, QStringLiteral("Armazem")},
                 {QStringLiteral("Cacifo"), 1000, 2, 0, 0, QStringLiteral("Cacifo")},
                 {QStringLiteral("Prateleira"), 1000, 2, 0, 0, QStringLiteral("Prateleira")},
                 {QStringLiteral("Utilizador"), 1000, 2, 0, 0, QStringLiteral("utilizador")},
                 {QStringLiteral("Data Sistema"), 1700, 0, 0, 0, QStringLiteral("datasys")}};
    // The joined tables have columns of the same names.
    d.filtro = {{QStringLiteral("Código"), QStringLiteral("TabPecas.Codigo")},
                {QStringLiteral("Descrição"), QStringLiteral("TabPecas.Descricao")}};
    // The joins are inner ones: a part whose make or model matches no row does not appear in the
    // list. Both fields are required below.
    d.consulta = BaseQuery;
    d.chaveLista = QStringLiteral("TabPecas.NumRegisto");
    // The leading blank separates the clause from the text it is appended to.
    d.ordem = QStringLiteral(" Order By TabPecas.Codigo");
    d.larguraCodigo = 15;
    d.larguraCaixaCodigo = 1935;
    d.preencheCodigo = [](const QString &c) { return Tavik.Zerar_Peca_str(c); };
    d.mensagemDuplicado = QStringLiteral("Peça já Existente !");
    d.legendaAuditoria = QStringLiteral("Tabela de Peças");
    d.chaveGuarda = Tabela.toUpper();
    d.listagem = QStringLiteral("frmImpTabPecas");
    d.legendaListagem = QStringLiteral("Listagem de Consumíveis / Peças / Acessórios / Serviços");
    d.formaListagem = {.coluna = Listagens::Coluna::Tipo, .largura = 6630, .xImprimir = 4200, .xFechar = 5400};
    d.larguraJanela = 9615;
    d.xCaixas = Caixas;
    d.larguraCaixaDescricao = 7695;

    using T = Tabelas::TipoCampo;
    Tabelas::Campo diversos = campo(T::Marca01, "Diversos", "chkDiversos",
                                    QStringLiteral("Consumível / Peça / Acessório / Serviço Considerado Diversos"), 3720, 120, 5835);
    // The three code fields differ in column, table and lookup; each lambda only forwards its
    // arguments to the matching lookup.
    Tabelas::Campo fornecedor = codigo("Fornecedor", QStringLiteral("Fornecedor"), QStringLiteral("TabFornecedores"), 960,
                                       [](QLineEdit *c, QLabel *l, bool lista, const QString &p) {
                                           return PesquisaTabelas.Fornecedores(c, l, lista, p);
                                       });
    fornecedor.limite = 20;
    Tabelas::Campo marca = codigo("Marca", QStringLiteral("Marca"), QStringLiteral("TabMarcas"), 1320,
                                  [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Marcas(c, l, lista, p); });
    marca.obrigatorio = true;
    Tabelas::Campo modelo = codigo("Modelo", QStringLiteral("Modelo"), QStringLiteral("TabModelos"), 1680,
                                   [](QLineEdit *c, QLabel *l, bool lista, const QString &p) { return PesquisaTabelas.Modelos(c, l, lista, p); });
    modelo.obrigatorio = true;
    // ListaTipos holds the options as letter and caption, "P:Peça" for example, each closed by a
    // semicolon.
    Tabelas::Campo tipo = campo(T::Opcoes, "Tipo", "eselTipo", QStringLiteral("Tipo"), Caixas, 2160, 1935);
    tipo.lista = ListaTipos;
    Tabelas::Campo preco = montante("Preco", "evalPreco", QStringLiteral("Preço Unitário"), -1, Caixas, 2640);
    preco.dica = QStringLiteral("Preço Unitário habitual");
    Tabelas::Campo actualiza = campo(T::SimNao, "ActualizaPreco", "chkActualizaPreco",
                                     QStringLiteral("Actualiza o Preço Unitário nas Entradas (Compras)"), 3480, 2640, 5655);
    Tabelas::Campo pontoEncomenda = montante("PontoEncomenda", "evalPontoEncomenda", QStringLiteral("P. Encomenda"), -1, Caixas, 3480);
    pontoEncomenda.dica = QStringLiteral("Ponto Encomenda");
    // The storage place's three boxes share the rows of the stock amounts to their left (3120,
    // 3480 and 3840), so a row moved on one side must move on the other.
    const auto local = [](const char *coluna, const char *nome, const QString &legenda, int y) {
        Tabelas::Campo c = direita(campo(T::Texto, coluna, nome, legenda, 7440, y, 1695));
        c.limite = 5;
        return c;
    };
    // The box ends at 1440 + 7695 = 9135, the same right edge as the storage boxes (7440 + 1695).
    Tabelas::Campo notas = campo(T::Notas, "Observacao", "txtObservacao", QStringLiteral("Observações"), Caixas, 4200, 7695);
    // From 4200 the box reaches down to 4845, which leaves 75 twips above the row of the revisions
    // at 4920.
    notas.altura = 645;
    notas.selecciona = false;
    Tabelas::Campo revisoes = campo(T::Marca01, "ControloRevisao", "chkControloRevisao", QStringLiteral("Revisões"), Caixas, 4920, 1335);
    revisoes.dica = QStringLiteral("Com Controlo de Revisões");
    Tabelas::Campo duracao = montante("RevisaoDuaracao", "evalRevisaoDuaracao", QStringLiteral("Duração --->"), 0, 4080, 4920);
    // Narrower than other amounts because the next caption starts at 5400: the box ends at 4080 +
    // 1215 = 5295, while the usual 1695 would reach 5775 and cover it.
    duracao.largura = 1215;
    duracao.xLegenda = 2880;
    duracao.larguraLegenda = 1155;
    Tabelas::Campo tolerancia =
        montante("RevisaoDuaracaoTolerancia", "evalRevisaoDuaracaoTolerancia", QStringLiteral("Tolerância de Aviso --->"), 0, 7440, 4920);
    tolerancia.xLegenda = 5400;
    tolerancia.larguraLegenda = 2010;
    // In the design's tab order; the frame puts code and description first.
    d.campos = {diversos,
                fornecedor,
                marca,
                modelo,
                tipo,
                preco,
                actualiza,
                montante("StockMinimo", "evalStockMinimo", QStringLiteral("Stock Mínimo"), -1, Caixas, 3120),
                pontoEncomenda,
                montante("StockMaximo", "evalStockMaximo", QStringLiteral("Stock Máximo"), -1, Caixas, 3840),
                local("Armazem", "txtArmazem", QStringLiteral("Armazém"), 3120),
                local("Cacifo", "txtCacifo", QStringLiteral("Cacifo"), 3480),
                local("Prateleira", "txtPrateleira", QStringLiteral("Prateleira"), 3840),
                notas,
                revisoes,
                duracao,
                tolerancia};
    // The editor is built from the description it is handed, with the given window as its parent.
    d.editorProprio = [](const Tabelas::Descricao &x, CListViewManager *lista, QWidget *pai) -> frmTabelaIns * {
        return new frmTabPecasIns(x, lista, pai);
    };
    d.preparaJanela = &preparaJanela;
    d.eliminaDependentes = &eliminaEquivalencias;
    return d;
}

// Built at the first call and kept until the program ends, so the reference stays valid for the
// windows that hold it.
const Tabelas::Descricao &descricao()
{
    static const Tabelas::Descricao d = constroiDescricao();
    return d;
}

// Opens no transaction of its own, so the delete stands or falls with the one the caller has open
// on cn.
Status eliminaEquivalencias(DbConnection &cn, const QString &peca)
{
    return Execucao::executa(cn, QStringLiteral("DELETE FROM TabPecasEquivalencias WHERE Peca = ?"), {peca});
}

void registaJanelas()
{
    // This call to descricao() needs the window's name and so builds the description at
    // registration; the window itself is made only when the factory runs.
    Janelas::registaFilha(descricao().janela, [](QWidget *) { return new frmTabela(descricao()); }, {Janelas::Lugar::CantoDaArea});
    // Opened from the parts' browse only; catalogued so that its keys can be set.
    Janelas::registaSoCatalogo(QStringLiteral("frmTabPecasEquivalencias"), [](QWidget *) { return new frmTabPecasEquivalencias; });
}

} // namespace Pecas
