#include "masterdata/frmTabela.h"

#include "common/Janelas.h"
#include "common/JanelaEditor.h"
#include "common/BarraBrowse.h"
#include "common/lists/CListViewManager.h"
#include "common/utility/Tavik.h"
#include "core/ErrorBox.h"
#include "core/Messages.h"
#include "db/Connection.h"
#include "masterdata/data/DadosTabelas.h"
#include "masterdata/DescricaoTabela.h"
#include "masterdata/frmTabelaIns.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QFrame>
#include <algorithm>
#include <QToolButton>

namespace {
constexpr int LarguraLista = 7455;
// The vertical scroll bar and the list's frame, in twips.
constexpr int FolgaLista = 360;
} // namespace

frmTabela::frmTabela(const Tabelas::Descricao &d, QWidget *parent) : QWidget(parent), m_d(d), m_janela(this, d.janela)
{
    setWindowTitle(d.legenda);
    // The design's list (7455 twips) unless the table's columns need more: they are shown whole
    // beside the vertical scroll bar, and the window grows with the list (the suppliers').
    int colunas = 0;
    for (const Tabelas::ColunaLista &c : d.colunas) colunas += c.largura;
    const int lista = std::max(LarguraLista, colunas + FolgaLista);
    Dialogo::fixaTamanho(this, 7695 - LarguraLista + lista, 4710);

    lvwTabela = BarraBrowse::lista(this, fraList, 120, 0, lista, 3855);
    const BarraBrowse::Comuns barra{cmdAdicionar, cmdAlterar, cmdVer, cmdPesquisar, cmdRefresh, cmdEliminar, cmdFechar};
    BarraBrowse::comuns(this, barra, 120, 3960);
    setTabOrder(cmdFechar, lvwTabela);

    BarraBrowse::liga(m_janela, barra, lvwTabela,
                      {.adicionar = [this] { abreEditor(QStringLiteral("N")); },
                       .alterar = [this] { abreEditor(QStringLiteral("A")); },
                       .ver = [this] { abreEditor(QStringLiteral("V")); },
                       .pesquisar =
                           [this] {
                               m_filtro.Pesquisar(*m_gestor, m_d.janela, m_d.configuracao,
                                                  {QStringLiteral(" Where ") + m_d.chaveLista + QStringLiteral(" > 0"), {}});
                           },
                       .refresh = [this] { refresh(); },
                       .eliminar = [this] { elimina(); }});

    m_gestor = new CListViewManager(this);
    m_gestor->setParentForm(this);
    m_gestor->setListView(lvwTabela);
    for (const Tabelas::ColunaLista &c : d.colunas)
        m_gestor->AppendColumns(c.legenda, c.largura, c.alinhamento, c.tipo, qint16(c.decimais), QString(), c.campo);
    m_gestor->setFirstSQL(d.primeiraConsulta());
    // The filter is there even when the first load fails.
    m_filtro.setParentForm(this);
    for (const Tabelas::CampoFiltro &f : d.filtro) m_filtro.AppendColumns(f.legenda, f.campo, 0);
    if (d.preparaJanela) d.preparaJanela(*this);

    if (JanelaBase::emRegisto()) return;
    DbConnection cn;
    if (Tabelas::liga(m_d, cn)) carrega(cn);
}

frmTabela::~frmTabela()
{
    // An editor still open goes first, while this window is whole: its closing unlocks it.
    for (JanelaEditor *e : findChildren<JanelaEditor *>(Qt::FindDirectChildrenOnly)) delete e;
}

void frmTabela::registaJanelas()
{
    for (const Tabelas::Descricao &d : Tabelas::descricoes()) {
        const Tabelas::Descricao *p = &d;
        Janelas::registaFilha(d.janela, [p](QWidget *) { return new frmTabela(*p); }, {Janelas::Lugar::CantoDaArea});
    }
}

frmTabelaIns *frmTabela::editor() const
{
    auto *e = qobject_cast<frmTabelaIns *>(JanelaEditor::aberto(m_d.editor));
    return e && e->abridor() == this ? e : nullptr;
}

void frmTabela::carrega(DbConnection &cn) { m_gestor->Load(cn, m_gestor->FirstSQL() + m_d.ordem, true); }

void frmTabela::abreEditor(const QString &modo)
{
    qint64 numero = 0;
    if (modo != u"N") {
        if (lvwTabela->rowCount() == 0) return;
        numero = m_gestor->GetColumnValue(m_gestor->IdField()).toLongLong();
    }
    QString m = modo;
    if (m_d.abreEditor) return m_d.abreEditor(this, m_gestor, m, numero, m_d);
    frmTabelaIns::ShowIns(this, m_gestor, m, numero, m_d);
}

void frmTabela::refresh()
{
    DbConnection cn;
    if (!Tabelas::liga(m_d, cn)) return;
    carrega(cn);
    lvwTabela->setFocus(Qt::OtherFocusReason);
}

void frmTabela::elimina()
{
    DbConnection cn;
    if (!Tabelas::liga(m_d, cn)) return;
    const Status s = m_gestor->eliminaSeleccionadas(
        [this](int posicao) {
            return Tabelas::LinhaSeleccionada{posicao, lvwTabela->rows()->tag(posicao - 1).toLongLong(),
                                              m_gestor->GetColumnValue(QStringLiteral("codigo"), posicao).toString(),
                                              m_gestor->GetColumnValue(m_d.campoTexto, posicao).toString()};
        },
        [&](const QList<Tabelas::LinhaSeleccionada> &linhas) {
            return Tabelas::eliminaLinhas(cn, m_d, linhas, [this](const Tabelas::LinhaSeleccionada &l) {
                return Tavik.Pode_Delete_Tabela_bln(m_d.chaveGuarda, l.codigo);
            });
        });
    // The row that failed and the ones after it stay, in the table and in the list.
    if (!s) ErrorBox::Erros(s.error());
    lvwTabela->setFocus(Qt::OtherFocusReason);
}
