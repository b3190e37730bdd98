/*
 * Lets the user pick a folder from a tree of the server's drives and folders, read through
 * Directorios::fonte. ShowDirTree loads the drives, opens the tree at the current folder when that
 * folder exists, and turns the way the window closed into its result. Each node carries its full
 * path as a key, which the searches, the status bar and the result all use, while the node's text
 * is only for display. Folders below the first level are read when their parent is selected or
 * opened. The server node at the top is kept in m_raiz and is never accepted as a folder.
 */
#include "backup/windows/frmDirTree.h"

#include "backup/Directorios.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "ui/CursorEspera.h"
#include "ui/Dialogo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

// The data role that holds a node's key, apart from its visible text.
constexpr int ChaveNo = Qt::UserRole;

// A folder key: the parent's key, "/" and the name ("/" itself has no trailing separator to add).
QString junta(const QString &pai, const QString &nome) { return (pai.endsWith(u'/') ? pai : pai + u'/') + nome; }

// Whether `pasta` lies in the drive `raiz` (case ignored).
bool comeca(const QString &pasta, const QString &raiz)
{
    // Both sides end in "/" before they are compared, so "/dados2" is not taken to lie in
    // "/dados", while "/dados" itself is. The drive "/" holds every path that starts with "/".
    const QString r = raiz.endsWith(u'/') ? raiz : raiz + u'/';
    const QString p = pasta.endsWith(u'/') ? pasta : pasta + u'/';
    return p.startsWith(r, Qt::CaseInsensitive);
}

} // namespace

frmDirTree::frmDirTree(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Directórios do Servidor"));
    tvwTree = Dialogo::cria<QTreeWidget>(this, QStringLiteral("tvwTree"), 120, 240, 5620, 4345);
    tvwTree->setHeaderHidden(true);
    m_janela.rotulo(QStringLiteral("&Directórios :"), 120, 0, 3000, 240, tvwTree);
    cmdOK = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdOK"), 3060, 4705, 1275, 375, QStringLiteral("&OK"));
    cmdCancel = Dialogo::cria<QPushButton>(this, QStringLiteral("cmdCancel"), 4465, 4705, 1275, 375, QStringLiteral("&Cancelar"));
    StatusBar1 = Dialogo::cria<QStatusBar>(this, QStringLiteral("StatusBar1"), 0, 5200, 6120, 300);
    StatusBar1->setSizeGripEnabled(false);
    cmdOK->setDefault(true);
    m_janela.ordem({tvwTree, cmdOK, cmdCancel});
    m_janela.defineCancelar(cmdCancel);
    connect(tvwTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { selecciona(no); });
    // The arrows and type-ahead move the selection with the current row: the path follows it.
    connect(tvwTree, &QTreeWidget::itemSelectionChanged, this, [this] { MostraCaminho(); });
    tvwTree->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    // Cancelling also ends with accept, and m_escolhido tells it from OK. ShowDirTree can then
    // separate it from the close box, which ends as rejected.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_escolhido = false;
        accept();
    });
    Dialogo::fixaTamanho(this, 6120, 5700);
}

QTreeWidgetItem *frmDirTree::seleccionado() const
{
    // The current item alone is no choice: the tree makes its first node current when it takes the focus.
    const QList<QTreeWidgetItem *> s = tvwTree->selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

QString frmDirTree::chave(const QTreeWidgetItem *no) { return no ? no->data(0, ChaveNo).toString() : QString(); }

// Searches only the nodes already in the tree, so a folder whose parent has not been listed is not
// found. The server node is skipped because its key is no path.
QTreeWidgetItem *frmDirTree::ProcuraNo(const QString &c) const
{
    for (QTreeWidgetItemIterator it(tvwTree); *it; ++it)
        if (*it != m_raiz && chave(*it).compare(c, Qt::CaseInsensitive) == 0) return *it;
    return nullptr;
}

void frmDirTree::CarregaUnidades(const QString &servidor)
{
    CursorEspera espera;
    // Clearing deletes every node, the one m_raiz points to included, so m_raiz must be set again
    // at once.
    tvwTree->clear();
    m_raiz = new QTreeWidgetItem(tvwTree, {servidor});
    m_raiz->setData(0, ChaveNo, QStringLiteral("root"));
    m_raiz->setExpanded(true);
    Directorios::Fonte &f = Directorios::fonte();
    const Result<QList<Directorios::Unidade>> unidades = f.unidades();
    // After this failure the tree holds the server node alone, and there is no folder to choose.
    if (!unidades) {
        Msg::erro(unidades.error(), Msg::Forma::NumeroTraco);
        return;
    }
    for (const Directorios::Unidade &u : *unidades) {
        auto *d = new QTreeWidgetItem(m_raiz, {QStringLiteral("%1 (%2 MB)").arg(u.raiz).arg(u.livresMb)});
        // The key is the mount point alone; the free space appears only in the text, since paths
        // are built from the key.
        d->setData(0, ChaveNo, u.raiz);
        const Result<QStringList> pastas = f.subpastas(u.raiz);
        if (!pastas) continue; // a drive that cannot be read shows without folders
        for (const QString &p : *pastas) (new QTreeWidgetItem(d, {p}))->setData(0, ChaveNo, junta(u.raiz, p));
    }
}

void frmDirTree::lista(QTreeWidgetItem *no)
{
    // A node that has children is not read again. One without any is asked for each time, so a
    // folder that was empty or unreadable gets another try.
    if (!no || no == m_raiz || no->childCount() > 0) return;
    CursorEspera espera;
    const Result<QStringList> pastas = Directorios::fonte().subpastas(chave(no));
    if (pastas)
        for (const QString &p : *pastas) (new QTreeWidgetItem(no, {p}))->setData(0, ChaveNo, junta(chave(no), p));
    no->setExpanded(true);
}

void frmDirTree::selecciona(QTreeWidgetItem *no)
{
    tvwTree->setCurrentItem(no);
    // Called directly as well, because selecting a node that is already selected raises no signal.
    MostraCaminho();
    lista(no);
}

void frmDirTree::MostraCaminho()
{
    QTreeWidgetItem *no = seleccionado();
    // On the server node, or with no selection, the bar keeps the last path shown.
    if (no && no != m_raiz) StatusBar1->showMessage(chave(no));
}

bool frmDirTree::ExistePasta(const QString &pasta)
{
    QString p = pasta.trimmed();
    // A final "/" is dropped so that the last part is the folder's name; the path "/" alone is
    // kept whole.
    if (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    // A drive counts as existing because it is in the tree; it has no parent folder to be looked
    // up in.
    for (int i = 0; i < m_raiz->childCount(); ++i)
        if (chave(m_raiz->child(i)).compare(p, Qt::CaseInsensitive) == 0) return true;
    const qsizetype barra = p.lastIndexOf(u'/');
    if (barra < 0) return false;
    // "/home/ana" gives the parent "/home" and the name "ana". For "/home" the last "/" is at
    // position 0, so the parent is "/" and not an empty text.
    const QString pai = barra == 0 ? QStringLiteral("/") : p.left(barra);
    const QString nome = p.mid(barra + 1).trimmed();
    // The parent as its node names it, so that a path typed in another case is found.
    const QTreeWidgetItem *noPai = ProcuraNo(pai);
    const Result<QStringList> pastas = Directorios::fonte().subpastas(noPai ? chave(noPai) : pai);
    if (!pastas) return false;
    for (const QString &s : *pastas)
        if (s.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void frmDirTree::SeleccionaCaminho(const QString &pasta)
{
    const QString p = pasta.trimmed();
    if (!p.contains(u'/')) {
        MostraCaminho();
        return;
    }
    // Checked before the walk, which adds missing nodes to the tree and would otherwise show
    // folders that do not exist.
    if (!ExistePasta(p)) return;
    // The drive: the longest mount point the folder lies in.
    QTreeWidgetItem *actual = nullptr;
    for (int i = 0; i < m_raiz->childCount(); ++i) {
        QTreeWidgetItem *d = m_raiz->child(i);
        // With the drives "/" and "/home", the folder "/home/ana" lies in both and "/home" is
        // taken, as its key is longer.
        if (comeca(p, chave(d)) && (!actual || chave(d).size() > chave(actual).size())) actual = d;
    }
    if (!actual) return;
    QString caminho = chave(actual);
    // From the drive "/home", the path "/home/ana/docs" leaves "/ana/docs", which splits into an
    // empty part, "ana" and "docs". The loop skips empty parts, so a doubled or final "/" does no
    // harm.
    const QStringList partes = p.mid(caminho.size()).split(u'/');
    for (const QString &bruta : partes) {
        const QString parte = bruta.trimmed();
        if (parte.isEmpty()) continue;
        caminho = junta(caminho, parte);
        QTreeWidgetItem *no = ProcuraNo(caminho);
        // Deeper folders are not listed yet, so the node is made here, under the one reached in
        // the previous step.
        if (!no) {
            no = new QTreeWidgetItem(actual, {parte});
            no->setData(0, ChaveNo, caminho);
        }
        actual->setExpanded(true);
        tvwTree->scrollToItem(no);
        actual = no;
    }
    // Selecting the last node also lists its own folders. When the path is the drive itself, the
    // loop adds nothing and the drive is selected.
    selecciona(actual);
}

void frmDirTree::ok()
{
    QTreeWidgetItem *no = seleccionado();
    // The window stays open, so that a folder can still be chosen.
    if (!no || no == m_raiz) {
        Msg::exclamation(QStringLiteral("Não Seleccionou nenhuma pasta!"));
        return;
    }
    m_escolhido = true;
    accept();
}

// Right opens the keyboard's current row; one not listed yet has no child for the tree to open.
bool frmDirTree::eventFilter(QObject *o, QEvent *e)
{
    if (o == tvwTree && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Right &&
        static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        QTreeWidgetItem *no = tvwTree->currentItem();
        if (no && no != m_raiz && no->childCount() == 0) {
            lista(no);
            // The key is used up here, so the tree does not act on it a second time. For a node
            // with children it goes on to the tree's usual handling.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmDirTree::closeEvent(QCloseEvent *e)
{
    tvwTree->clearSelection();
    m_escolhido = false;
    QDialog::closeEvent(e);
}

void frmDirTree::escolhePara(QLineEdit *caixa)
{
    const QString p = ShowDirTree(MainMod::Servidor, caixa->text());
    // An empty result means that nothing was chosen, and the box keeps its text.
    if (!p.isEmpty()) caixa->setText(p);
}

QString frmDirTree::ShowDirTree(const QString &servidor, const QString &pastaActual)
{
    if (substituto) return substituto(servidor, pastaActual);
    frmDirTree f;
    Dialogo::centraNoEcra(&f);
    f.CarregaUnidades(servidor);
    if (!pastaActual.trimmed().isEmpty()) f.SeleccionaCaminho(pastaActual);
    const int fim = f.exec();
    QTreeWidgetItem *no = f.seleccionado();
    // The selection is read after the window closes, which works because the dialog and its tree
    // live until this function returns.
    if (fim != QDialog::Accepted || !no) return {};
    if (!f.m_escolhido) return pastaActual;
    const QString c = chave(no);
    return c.endsWith(u'/') ? c : c + u'/';
}
