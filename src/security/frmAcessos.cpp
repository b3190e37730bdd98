/*
 * Edits one login's rights in one company as a tree of ticks: roots, their windows, and the
 * buttons of each window. ShowForm builds the dialog and shows it only if prepara could load
 * something to edit. LoadAcessos turns the flat, ordered list of rights into the tree, and each
 * node carries its key, by which Gravar writes the ticks back in one transaction. Ticks live in
 * the tree alone until then, so closing or reloading drops them.
 */
#include "security/frmAcessos.h"

#include "common/EDiv.h"
#include "common/dialogs/Procura.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Acessos.h"
#include "db/AuditLog.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "db/Transacao.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"
#include "ui/ListView.h"

#include <QAction>
#include <QCollator>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// Buttons that close or leave get no node (older catalogues may hold them).
bool botaoDeSaida(const QString &ctrlCap)
{
    // Looks at the start of the caption alone: "Cancelar" becomes "CANCELAR" and matches "CANCEL",
    // while "Gravar e Sair" matches nothing and keeps its node.
    const QString c = ctrlCap.trimmed().toUpper();
    for (const char *p : {"FECHA", "CANCEL", "VOLTA", "SAI"})
        if (c.startsWith(QLatin1String(p))) return true;
    return false;
}

// The node is made without a parent; whoever calls must hang it in the tree, which then owns it.
QTreeWidgetItem *no(const Acessos::Registo &r, const QString &texto, bool ligado)
{
    auto *i = new QTreeWidgetItem(QStringList{texto});
    // Each node stands for a stored right of its own. With auto-tristate a parent's tick would
    // follow its children, and the save would write a value nobody chose.
    i->setFlags((i->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    i->setData(0, frmAcessos::PapelChave, r.linha.chave);
    i->setData(0, frmAcessos::PapelRegisto, r.numRegisto);
    i->setCheckState(0, ligado ? Qt::Checked : Qt::Unchecked);
    return i;
}

bool permite(const QVariant &valor) { return !valor.isNull() && valor.toInt() != 0; }

void ordenaPorTexto(QList<QTreeWidgetItem *> &itens)
{
    QCollator &c = ListViewModel::collator();
    // Stable, so nodes with equal captions keep the order in which their keys were read.
    std::stable_sort(itens.begin(), itens.end(), [&c](QTreeWidgetItem *a, QTreeWidgetItem *b) { return c.compare(a->text(0), b->text(0)) < 0; });
}

} // namespace

frmAcessos::frmAcessos(QWidget *parent) : QDialog(parent), m_janela(this, QStringLiteral("frmAcessos"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    mnuMenu = barra->addMenu(QStringLiteral("&Opções"));
    mnuMenu->setObjectName(QStringLiteral("mnuMenu"));
    // Takes the member pointer by reference and fills it, so each action must be created here
    // before the connects below use it.
    auto accao = [this](QAction *&a, const char *nome, const char *texto) {
        a = mnuMenu->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(nome));
    };
    accao(actop, "actop", "Actualizar Opções de Acesso");
    accao(ligto, "ligto", "Ligar Todos os Items");
    accao(desligto, "desligto", "Desligar todos os Items");
    accao(LigaDesliga, "LigaDesliga", "Ligar/Desligar Item e SubItems");
    accao(LigaDesligatodos, "LigaDesligatodos", "Ligar/Desligar Todos os Items");
    accao(expandir, "expandir", "Expandir Todos os Items");
    accao(fechaexp, "fechaexp", "Fechar Todos os items Expandidos");

    TreeView1 = Dialogo::cria<QTreeWidget>(this, QStringLiteral("TreeView1"), 120, 420, 7200, 6000);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    cmdProcurar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdProcurar"), 120, 6540, 1815, 375, QStringLiteral("&Procurar Item"));
    cmdGravar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdGravar"), 4140, 6540, 1515, 375, QStringLiteral("&Gravar"));
    cmdCancelar = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancelar"), 5805, 6540, 1515, 375, QStringLiteral("&Fechar"));
    // A QDialog would otherwise let Enter press one of these buttons, so a key pressed in the tree
    // could save or close.
    for (QPushButton *b : {cmdProcurar, cmdGravar, cmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_janela.defineCancelar(cmdCancelar);
    // The rights live in the configuration database: no company's block concerns them.
    m_janela.liga(cmdGravar, false, [this] { Gravar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdProcurar, &QPushButton::clicked, this, &frmAcessos::Procurar);
    connect(actop, &QAction::triggered, this, &frmAcessos::ActualizarOpcoes);
    connect(ligto, &QAction::triggered, this, [this] { marcaTodos(true); });
    connect(desligto, &QAction::triggered, this, [this] { marcaTodos(false); });
    connect(LigaDesligatodos, &QAction::triggered, this, &frmAcessos::inverteTodos);
    connect(LigaDesliga, &QAction::triggered, this, &frmAcessos::inverteItemESubitems);
    connect(expandir, &QAction::triggered, TreeView1, &QTreeWidget::expandAll);
    connect(fechaexp, &QAction::triggered, TreeView1, &QTreeWidget::collapseAll);
    Dialogo::fixaTamanho(this, 7440, 7035);
}

bool frmAcessos::ShowForm(const QString &login, const QString &empresa, QWidget *parent)
{
    // Has to live on the heap: WA_DeleteOnClose deletes the dialog when it closes, so f must not
    // be touched after exec().
    auto *f = new frmAcessos(parent);
    if (!f->prepara(login, empresa)) {
        // Nothing to edit, or rights that could not be read (shown): a save could only do harm.
        delete f;
        return false;
    }
    f->exec();
    // Tells that the editor was shown, not that anything was saved.
    return true;
}

bool frmAcessos::prepara(const QString &login, const QString &empresa)
{
    m_login = login;
    m_empresa = empresa;
    setWindowTitle(QStringLiteral("Acessos ao Programa do Utilizador ( %1 )").arg(login));
    if (JanelaBase::emRegisto()) return false;
    return LoadAcessos();
}

// Everything that can fail is read before the tree is cleared, so a failed reload leaves the old
// nodes and ticks in place.
bool frmAcessos::LoadAcessos()
{
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return false;
    }
    Result<QList<Acessos::Registo>> linhas = Acessos::DoUtilizador(cn, m_login, m_empresa);
    if (!linhas) {
        Msg::erro(linhas.error());
        return false;
    }
    if (linhas->isEmpty()) {
        // A login without rights in the company starts from the catalogue, every right allowed.
        if (!EDiv.AccCopiaAcessosBase(cn, m_login, m_empresa, true)) return false;
        linhas = Acessos::DoUtilizador(cn, m_login, m_empresa);
        if (!linhas) {
            Msg::erro(linhas.error());
            return false;
        }
        if (linhas->isEmpty()) return false;
    }
    // The program row's tick is the company-entry answer; one that cannot be read opens nothing,
    // or a save would write it as refused.
    const Result<Resposta> podeEntrar = EDiv.PodeEntrarNaEmpresa(cn, m_login, m_empresa);
    if (!podeEntrar) {
        Msg::erro(podeEntrar.error());
        return false;
    }
    // This answer replaces the stored value of the first row alone; the other ticks come from
    // their own rows through permite.
    const bool entra = *podeEntrar == Resposta::Sim;

    TreeView1->clear();
    QList<QTreeWidgetItem *> raizes;
    QSet<QString> chaves;
    QTreeWidgetItem *raiz = nullptr, *janela = nullptr;
    QString chaveRaiz, janelaActual;
    // The walk relies on the order of the rows: a root comes before the keys that begin with its
    // own, and a window before its buttons. Row 0 cannot be skipped as a repeat, so raiz and
    // janela are set before any later row uses them.
    for (int n = 0; n < linhas->size(); ++n) {
        const Acessos::Registo &r = linhas->at(n);
        const QString &chave = r.linha.chave;
        // One node per key: a repeated row gets none.
        if (chaves.contains(chave.toLower())) continue;
        chaves.insert(chave.toLower());
        const QString estaJanela = r.linha.form + r.linha.caption;
        // A key that does not begin with the current root's key opens a new root. For instance,
        // under a root "05" the key "0501" stays inside, and "06" starts the next one.
        if (n == 0 || !chave.startsWith(chaveRaiz, Qt::CaseInsensitive)) {
            raiz = no(r, chave, n == 0 ? entra : permite(r.valor));
            raizes.append(raiz);
            chaveRaiz = chave;
            // The root also counts as the current window, so rows that share its form and caption
            // hang directly below it as buttons.
            janela = raiz;
            janelaActual = estaJanela;
            // A NUL character rather than an empty text: a next row with neither form nor caption
            // would equal an empty text and be taken for a button.
            if (n == 0) janelaActual = QString(QChar(0)); // the program row is no window
        } else if (estaJanela != janelaActual) {
            janela = no(r, r.linha.caption, permite(r.valor));
            raiz->addChild(janela);
            janelaActual = estaJanela;
        } else if (!botaoDeSaida(r.linha.ctrlCap)) {
            // Exit buttons are passed over and have no node, so Gravar does not write their
            // rights.
            janela->addChild(no(r, Acessos::LegendaBotao(r.linha.ctrlCap), permite(r.valor)));
        }
    }
    // Roots by text, and the windows of the first root by caption; buttons keep their keys' order.
    if (!raizes.isEmpty()) {
        QTreeWidgetItem *primeira = raizes.first();
        // Takes the windows out of the root, with their ownership, because the sort works on a
        // plain list. Until addChildren returns them nobody else would free them.
        QList<QTreeWidgetItem *> janelas = primeira->takeChildren();
        ordenaPorTexto(janelas);
        primeira->addChildren(janelas);
    }
    // Remembered before the sort, after which the program's root may no longer be first in the
    // list. It is the one to be expanded.
    QTreeWidgetItem *primeira = raizes.isEmpty() ? nullptr : raizes.first();
    ordenaPorTexto(raizes);
    TreeView1->addTopLevelItems(raizes);
    TreeView1->collapseAll();
    if (primeira) primeira->setExpanded(true);
    if (TreeView1->topLevelItemCount() > 0) TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    TreeView1->setFocus();
    return true;
}

// Lists each parent before its children, closed branches included. The pointers hold until the
// next LoadAcessos clears the tree.
QList<QTreeWidgetItem *> frmAcessos::nos() const
{
    QList<QTreeWidgetItem *> todos;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) todos.append(*it);
    return todos;
}

void frmAcessos::marcaTodos(bool ligado)
{
    for (QTreeWidgetItem *i : nos()) i->setCheckState(0, ligado ? Qt::Checked : Qt::Unchecked);
}

void frmAcessos::inverteTodos()
{
    for (QTreeWidgetItem *i : nos()) i->setCheckState(0, i->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Reaches the direct children and no deeper: on a root that means its windows but not the buttons
// inside them. Each tick is flipped by itself, so an item on with children on and off becomes off
// with children off and on.
void frmAcessos::inverteItemESubitems()
{
    QTreeWidgetItem *i = TreeView1->currentItem();
    if (!i) return;
    auto inverte = [](QTreeWidgetItem *x) { x->setCheckState(0, x->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked); };
    inverte(i);
    for (int c = 0; c < i->childCount(); ++c) inverte(i->child(c));
}

// Login "00" and an empty tree skip the writing and go straight to closing.
void frmAcessos::Gravar()
{
    CursorEspera espera;
    DbConnection cn;
    if (!MainMod::AbreConnexaoConfig(cn)) {
        MainMod::MostraErroConexao();
        return;
    }
    // An empty tree has nothing to write.
    if (const QList<QTreeWidgetItem *> todos = nos(); m_login != u"00" && !todos.isEmpty()) {
        Transacao t(cn);
        Status s = t.status();
        // Writes each node, changed or not. The first failure ends the loop, and s then keeps the
        // commit from being reached.
        for (QTreeWidgetItem *i : todos) {
            if (!s) break;
            s = Acessos::DefineValor(cn, m_login, m_empresa, i->data(0, PapelChave).toString(), i->checkState(0) == Qt::Checked ? 1 : 0);
        }
        if (s) {
            m_janela.registaNoLog(t, QStringLiteral("UT"), QStringLiteral("A"), QStringLiteral("Acessos (%1)").arg(m_login));
            s = t.commit();
        }
        if (!s) {
            // Nothing was kept: the editor stays open with its ticks.
            Msg::erro(s.error());
            return;
        }
    }
    close();
}

void frmAcessos::ActualizarOpcoes()
{
    {
        // The inner block ends this connection's life before LoadAcessos opens its own.
        DbConnection cn;
        if (!MainMod::AbreConnexaoConfig(cn)) {
            MainMod::MostraErroConexao();
            return;
        }
        if (!EDiv.AccCopiaAcessosBase(cn, m_login, m_empresa, false)) return;
        // The rights are already refreshed here, so a failed log entry is shown but does not stop
        // the reload.
        if (Status s = SPMod::GravaLog(cn, QStringLiteral("UT"), QStringLiteral("A"), QStringLiteral("Actualização de Acessos (%1)").arg(m_login),
                                       windowTitle(), QString(), Money());
            !s)
            Msg::erro(s.error());
    }
    // Rebuilds the tree from the stored rights, so ticks changed since the last save are lost.
    LoadAcessos();
}

void frmAcessos::Procurar()
{
    frmProcurar procura(TreeView1, this);
    procura.exec();
    TreeView1->setFocus();
}
