/*
 * Shows the stock movements in a grid and lets the user filter, add, change, view and delete them.
 * The constructor and refresh both load through carrega, which joins the base query, the entry
 * period and its bound values. m_gestor ties the parts together: it holds the columns, answers for
 * the selected row and is handed to the editor, so that a save there can update this list.
 * Changing and deleting stop at a movement linked to another module; viewing makes no such check.
 */
#include "stock/frmMovProduto.h"

#include "common/BarraBrowse.h"
#include "common/Janelas.h"
#include "common/JanelaEditor.h"
#include "common/lists/CListViewManager.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "common/EDiv.h"
#include "db/Connection.h"
#include "stock/data/DadosMovProduto.h"
#include "stock/frmMovProdutoIns.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>

frmMovProduto::frmMovProduto(QWidget *parent) : QWidget(parent), m_janela(this, Nome)
{
    setWindowTitle(MovProduto::LegendaJanela);
    Dialogo::fixaTamanho(this, 11895, 5895);
    lvwTabela = BarraBrowse::lista(this, fraList, 120, 0, 11655, 5055);
    const BarraBrowse::Comuns barra{cmdAdicionar, cmdAlterar, cmdVer, cmdPesquisar, cmdRefresh, cmdEliminar, cmdFechar};
    // The button members are still null up to here, so this has to run before setTabOrder and liga
    // use them.
    BarraBrowse::comuns(this, barra, 120, 5160);
    setTabOrder(cmdFechar, lvwTabela);

    // The lambdas capture this and read m_gestor when they run, so the bar can be wired before the
    // manager is created below. Capturing the pointer itself here would keep a null.
    BarraBrowse::liga(m_janela, barra, lvwTabela,
                      {.adicionar = [this] { frmMovProdutoIns::ShowIns(this, m_gestor, QStringLiteral("N"), 0); },
                       .alterar = [this] { altera(); },
                       .ver = [this] { ver(); },
                       .pesquisar = [this] { m_filtro.Pesquisar(*m_gestor, Nome); },
                       .refresh = [this] { refresh(); },
                       .eliminar = [this] { elimina(); }});

    m_gestor = new CListViewManager(this);
    m_gestor->setParentForm(this);
    m_gestor->setListView(lvwTabela);
    using F = ColumnFormat;
    // Quantities take the price decimals, like prices; the VAT value and the total take the amount
    // decimals.
    const qint16 precos = qint16(MainMod::CasasDecPrecos), casas = qint16(MainMod::CasasDec);
    // The design's 1100 twips for a date and 1000 for "Quantidade" cut them at the program's font.
    m_gestor->AppendColumns(QStringLiteral("Data"), 1300, 0, F::Date, 0, QString(), QStringLiteral("data"));
    m_gestor->AppendColumns(QStringLiteral("Número"), 1000, 0, F::Text, 0, QString(), QStringLiteral("numero"));
    m_gestor->AppendColumns(QStringLiteral("Tp Af."), 800, 2, F::Text, 0, QString(), QStringLiteral("TipoAfecta"));
    m_gestor->AppendColumns(QStringLiteral("Peça"), 1300, 0, F::Text, 0, QString(), QStringLiteral("PecaCodigo"));
    m_gestor->AppendColumns(QStringLiteral("Descrição da Peça"), 3500, 0, F::Text, 0, QString(), QStringLiteral("PecaDescricao"));
    m_gestor->AppendColumns(QStringLiteral("Quantidade"), 1150, 1, F::Number, precos, QString(), QStringLiteral("Quantidade"));
    m_gestor->AppendColumns(QStringLiteral("Preço"), 1000, 1, F::Number, precos, QString(), QStringLiteral("Preco"));
    m_gestor->AppendColumns(QStringLiteral("IVA Tx"), 1000, 1, F::Number, 2, QString(), QStringLiteral("IvaTaxa"));
    m_gestor->AppendColumns(QStringLiteral("Valor IVA"), 1000, 1, F::Number, casas, QString(), QStringLiteral("IVAValor"));
    m_gestor->AppendColumns(QStringLiteral("Total"), 1000, 1, F::Number, casas, QString(), QStringLiteral("Total"));
    m_gestor->AppendColumns(QStringLiteral("Dt da Guia"), 1300, 0, F::Date, 0, QString(), QStringLiteral("GuiaData"));
    m_gestor->AppendColumns(QStringLiteral("Nº da Guia"), 1000, 0, F::Text, 0, QString(), QStringLiteral("GuiaNumero"));
    m_gestor->AppendColumns(QStringLiteral("Utilizador"), 1000, 2, F::Text, 0, QString(), QStringLiteral("utilizador"));
    m_gestor->AppendColumns(QStringLiteral("Data Sistema"), 2000, 0, F::Text, 0, QString(), QStringLiteral("datasys"));
    m_gestor->setFirstSQL(MovProduto::Consulta);

    m_filtro.setParentForm(this);
    m_filtro.AppendColumns(QStringLiteral("Data"), QStringLiteral("Data"), 3);
    m_filtro.AppendColumns(QStringLiteral("Tipo"), QStringLiteral("TipoAfecta"), 0);
    m_filtro.AppendColumns(QStringLiteral("Número"), QStringLiteral("numero"), 0);
    m_filtro.AppendColumns(QStringLiteral("Código da Peça"), QStringLiteral("PecaCodigo"), 0, 15);
    // The company's own fill of part codes, as the part's editor and lookup store them.
    m_filtro.definePreenche([](const QString &codigo) { return Tavik.Zerar_Peca_str(codigo); });
    m_filtro.AppendColumns(QStringLiteral("Descrição da Peça"), QStringLiteral("PecaDescricao"), 0);
    m_filtro.AppendColumns(QStringLiteral("Código da Viatura"), QStringLiteral("Viatura"), 0, 10, true);

    // With emRegisto() true the window ends here, complete in controls, columns and filter, but
    // with no connection opened and no rows. A failed connection leaves the same empty list.
    if (JanelaBase::emRegisto()) return;
    DbConnection cn;
    if (JanelaBase::ligaEmpresa(cn)) carrega(cn);
}

// An editor that another window opened is left alone.
frmMovProduto::~frmMovProduto()
{
    // An open editor goes first, while this window is whole: its closing unlocks it.
    if (JanelaEditor *e = JanelaEditor::aberto(frmMovProdutoIns::Nome); e && e->abridor() == this) delete e;
}

void frmMovProduto::registaJanelas()
{
    Janelas::registaFilha(Nome, [](QWidget *) { return new frmMovProduto; }, {Janelas::Lugar::CantoDaArea});
    Janelas::registaSoCatalogo(frmMovProdutoIns::Nome, [](QWidget *) { return new frmMovProdutoIns; });
}

void frmMovProduto::carrega(DbConnection &cn)
{
    // The period comes as an SQL fragment with its values, and both must reach Load together. The
    // fragment is added after a complete condition, NumRegisto>0, so the Where stands even if the
    // fragment is empty.
    const Result<SqlStatement> periodo = Tavik.DataRegistosEntrada(cn, QStringLiteral("MovProduto.Data"));
    if (!periodo) return ErrorBox::Erros(periodo.error());
    // Nothing returns between the two cursor calls; an early return added there would leave the
    // wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_gestor->Load(cn, m_gestor->FirstSQL() + QStringLiteral(" Where MovProduto.NumRegisto>0 ") + periodo->sql + QStringLiteral(" Order By Data"),
                   true, periodo->values);
    QApplication::restoreOverrideCursor();
}

// The statement is built anew from the base query and the period, with nothing of m_filtro in it.
void frmMovProduto::refresh()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    carrega(cn);
    lvwTabela->setFocus(Qt::OtherFocusReason);
}

qint64 frmMovProduto::seleccionado() const { return m_gestor->GetColumnValue(m_gestor->IdField()).toLongLong(); }

void frmMovProduto::altera()
{
    if (lvwTabela->rowCount() == 0) return;
    const qint64 numero = seleccionado();
    QString chave;
    {
        DbConnection cn;
        if (!JanelaBase::ligaEmpresa(cn)) return;
        // The link is read from the database and not from the list, whose rows may be older than a
        // posting made meanwhile. An empty optional leaves chave empty and goes on to the editor,
        // which reads the record itself. The block ends the connection before a message or the
        // editor opens.
        const Result<std::optional<QString>> c = MovProduto::chaveLiga(cn, numero);
        if (!c) return ErrorBox::Erros(c.error());
        if (*c) chave = **c;
    }
    if (!chave.trimmed().isEmpty())
        return Msg::information(MovProduto::textoLigado(QStringLiteral("Alterar"), m_gestor->GetColumnValue(QStringLiteral("numero")).toString()));
    frmMovProdutoIns::ShowIns(this, m_gestor, QStringLiteral("A"), numero);
}

void frmMovProduto::ver()
{
    if (lvwTabela->rowCount() == 0) return;
    frmMovProdutoIns::ShowIns(this, m_gestor, QStringLiteral("V"), seleccionado());
}

void frmMovProduto::elimina()
{
    DbConnection cn;
    if (!JanelaBase::ligaEmpresa(cn)) return;
    struct Eliminado {
        int posicao;
        qint64 numero;
        QString codigo, descricao, numeroDoc;
    };
    struct Eliminadas {
        QList<int> saem;
        std::optional<Error> falha;
    };
    // The first lambda copies what is needed from a row while it is still listed; the second
    // deletes from the database and reports. If rows 2, 3 and 5 come in that order, 3 is linked
    // and 5 fails, saem ends as {2}: row 3 is told and passed over, row 5 ends the loop with its
    // error in falha.
    const Status s = m_gestor->eliminaSeleccionadas(
        [this](int p) {
            // Positions count from 1 and row tags from 0: position 3 reads tag(2). The tag carries
            // the record number that the delete uses.
            return Eliminado{p, lvwTabela->rows()->tag(p - 1).toLongLong(), m_gestor->GetColumnValue(QStringLiteral("PecaCodigo"), p).toString(),
                         m_gestor->GetColumnValue(QStringLiteral("PecaDescricao"), p).toString(),
                         m_gestor->GetColumnValue(QStringLiteral("numero"), p).toString()};
        },
        [&](const QList<Eliminado> &linhas) {
            Eliminadas r;
            for (const Eliminado &l : linhas) {
                const Result<MovProduto::Eliminacao> e = MovProduto::elimina(cn, l.numero, l.codigo + QStringLiteral(" - ") + l.descricao);
                if (!e) {
                    // That row and the ones after it stay.
                    r.falha = e.error();
                    break;
                }
                if (*e == MovProduto::Eliminacao::Ligado) {
                    Msg::information(MovProduto::textoLigado(QStringLiteral("Eliminar"), l.numeroDoc));
                    continue;
                }
                r.saem << l.posicao;
            }
            return r;
        },
        true);
    cn.close();
    if (!s) ErrorBox::Erros(s.error());
    lvwTabela->setFocus(Qt::OtherFocusReason);
}
