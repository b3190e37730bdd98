// The server folder picker over a directory source of the test's own: the drives and their
// first-level folders, the preselection of the caller's folder, and what each way out answers.
#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "backup/Directorios.h"
#include "backup/windows/frmDirTree.h"

#include <QApplication>
#include <QMap>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Two mounted file systems; folders by path, case as stored.
struct FonteFalsa : Directorios::Fonte {
    // Each key is a full path and its list holds bare child names, so a child's path is built by
    // joining the two: "/dados" with "backups" gives "/dados/backups". Folders without children
    // have no key here and are named in subpastas instead.
    QMap<QString, QStringList> pastas{{u("/"), {u("dados"), u("srv")}},
                                      {u("/dados"), {u("backups"), u("outros")}},
                                      {u("/dados/backups"), {u("2026")}},
                                      {u("/mnt/usb"), {u("copias")}}};
    // Each path asked of subpastas, in order. A path is recorded before it is checked, so refused
    // ones are in the list too.
    QStringList pedidas;
    Result<QList<Directorios::Unidade>> unidades() override { return QList<Directorios::Unidade>{{u("/"), 10240}, {u("/mnt/usb"), 512}}; }
    Result<QStringList> subpastas(const QString &pasta) override
    {
        pedidas << pasta;
        // The four paths named here are the folders that exist but hold nothing. They pass the
        // check and get the empty list that value() returns for a missing key, so an empty folder
        // stays distinct from an unknown one: "/srv" answers an empty list, "/naoexiste" answers
        // error 76. A folder added to the map's lists needs either a key of its own or a place in
        // this condition.
        if (!pastas.contains(pasta) && pasta != u("/srv") && pasta != u("/dados/outros") && pasta != u("/dados/backups/2026") &&
            pasta != u("/mnt/usb/copias"))
            return Error{76, u("Caminho Inválido!")};
        return pastas.value(pasta);
    }
    // The source installs itself and the destructor takes it out again, so Directorios holds this
    // pointer just as long as the object lives.
    FonteFalsa() { Directorios::instala(this); }
    ~FonteFalsa() override { Directorios::instala(nullptr); }
};

// The source is a member, so gtest's new fixture object for each test brings a newly installed
// source with an empty request list.
class DirTree : public TestState::Test {
protected:
    FonteFalsa fonte;
    // Runs `f` on the picker once it is shown, then answers what ShowDirTree gave.
    QString abre(const QString &pasta, std::function<void(frmDirTree *)> f)
    {
        // ShowDirTree blocks while the picker is open, so the callback is queued beforehand and
        // runs from the picker's own event loop. Each callback ends by leaving the picker through
        // OK, Cancelar or the close box, which is what lets ShowDirTree return its answer.
        QTimer::singleShot(0, [f] {
            auto *d = qobject_cast<frmDirTree *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            f(d);
        });
        return frmDirTree::ShowDirTree(u("SERVIDOR"), pasta);
    }
    // Gives the selected node's path, or an empty string when no node is selected; the tables
    // below use "" for that case.
    static QString seleccionado(frmDirTree *d) { return frmDirTree::chave(d->seleccionado()); }
};

TEST_F(DirTree, TheDrivesShowTheirFreeMegabytesAndFirstFolders)
{
    abre(QString(), [](frmDirTree *d) {
        EXPECT_EQ(d->windowTitle(), u("Directórios do Servidor"));
        QTreeWidgetItem *raiz = d->tvwTree->topLevelItem(0);
        ASSERT_NE(raiz, nullptr);
        EXPECT_EQ(raiz->text(0), u("SERVIDOR"));
        // Stops here if a drive is missing, because the lines below index both children directly.
        ASSERT_EQ(raiz->childCount(), 2);
        EXPECT_EQ(raiz->child(0)->text(0), u("/ (10240 MB)"));
        EXPECT_EQ(raiz->child(1)->text(0), u("/mnt/usb (512 MB)"));
        // "dados" and "srv" are already there although nothing was clicked: opening the picker
        // lists one level below each drive.
        EXPECT_EQ(raiz->child(0)->childCount(), 2);
        EXPECT_EQ(frmDirTree::chave(raiz->child(0)->child(0)), u("/dados"));
        EXPECT_EQ(frmDirTree::chave(raiz->child(1)->child(0)), u("/mnt/usb/copias"));
        // With an empty caller's folder there is no selected node at all, not even the top one.
        EXPECT_EQ(d->seleccionado(), nullptr);
        TestShots::guarda(d, u("frmDirTree"));
        d->cmdCancel->click();
    });
}

TEST_F(DirTree, TheCallersFolderIsPreselected)
{
    // The folder passed in, the node expected to be selected and the status bar text. A path
    // without a leading slash selects nothing. "/DADOS/" finds "/dados" whatever its case and
    // closing slash, and shows the stored spelling. "/dados/naoexiste/" selects nothing rather
    // than falling back to its existing parent.
    const struct {
        const char *pasta, *no, *estado;
    } casos[] = {
        {"", "", ""},
        {"dados", "", ""},
        {"/", "/", "/"},
        {"/DADOS/", "/dados", "/dados"},
        {"/dados/backups", "/dados/backups", "/dados/backups"},
        {"/mnt/usb/copias/", "/mnt/usb/copias", "/mnt/usb/copias"},
        {"/naoexiste", "", ""},
        {"/dados/naoexiste/", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pasta);
        // Capturing the case by reference is sound because abre returns only after the picker has
        // closed, within the same turn of the loop.
        abre(QString::fromLatin1(c.pasta), [&](frmDirTree *d) {
            EXPECT_EQ(seleccionado(d), QString::fromLatin1(c.no));
            EXPECT_EQ(d->StatusBar1->currentMessage(), QString::fromLatin1(c.estado));
            // This folder lies below the level listed at opening, so its node exists only if the
            // preselection listed "/dados" on the way down, and its child "2026" only if the
            // folder itself was listed as well.
            if (QString::fromLatin1(c.no) == u("/dados/backups")) {
                // Created under its parent and listed.
                QTreeWidgetItem *no = d->seleccionado();
                EXPECT_EQ(frmDirTree::chave(no->parent()), u("/dados"));
                ASSERT_EQ(no->childCount(), 1);
                EXPECT_EQ(frmDirTree::chave(no->child(0)), u("/dados/backups/2026"));
            }
            d->cmdCancel->click();
        });
    }
}

TEST_F(DirTree, EachWayOutAnswersItsResult)
{
    // Stands for a mouse click: setCurrentItem moves the current row but does not emit
    // itemClicked, so the signal is sent by hand afterwards. "root" means the top node, and cannot
    // be mistaken for a folder because the keys of folders start with a slash.
    const auto clica = [](frmDirTree *d, const QString &chave) {
        QTreeWidgetItem *no = chave == u("root") ? d->tvwTree->topLevelItem(0) : d->ProcuraNo(chave);
        ASSERT_NE(no, nullptr) << chave.toStdString();
        d->tvwTree->setCurrentItem(no);
        emit d->tvwTree->itemClicked(no, 0);
    };
    // The root folder comes back as "/" and not "//", while the other folders chosen with OK gain
    // a closing slash, as "/dados" does in the next case.
    EXPECT_EQ(abre(u("/srv"), [&](frmDirTree *d) {
                  clica(d, u("/"));
                  d->cmdOK->click();
              }),
              u("/"));
    EXPECT_EQ(abre(QString(), [&](frmDirTree *d) {
                  clica(d, u("/dados"));
                  EXPECT_EQ(d->StatusBar1->currentMessage(), u("/dados"));
                  d->cmdOK->click();
              }),
              u("/dados/"));
    // The top node and no node: told, and the picker stays until a folder is chosen.
    EXPECT_EQ(abre(QString(), [&](frmDirTree *d) {
                  // The first OK comes with no node selected, the second with the top node
                  // current. Each gives one of the two equal messages checked below, and the third
                  // OK, on a real folder, closes the picker.
                  d->cmdOK->click();
                  clica(d, u("root"));
                  d->cmdOK->click();
                  EXPECT_TRUE(d->isVisible());
                  clica(d, u("/mnt/usb"));
                  d->cmdOK->click();
              }),
              u("/mnt/usb/"));
    EXPECT_EQ(messages.texts(), QStringList({u("Não Seleccionou nenhuma pasta!"), u("Não Seleccionou nenhuma pasta!")}));
    // Cancelar gives the caller's folder back while a node is selected, nothing while none is.
    EXPECT_EQ(abre(u("/Dados/"), [&](frmDirTree *d) {
                  clica(d, u("/srv"));
                  d->cmdCancel->click();
              }),
              u("/Dados/"));
    // The folder does not exist, so no node was preselected and Cancelar answers an empty string
    // instead of the path passed in.
    EXPECT_EQ(abre(u("/naoexiste/"), [&](frmDirTree *d) { d->cmdCancel->click(); }), QString());
    // The close box: nothing, even with a node selected.
    EXPECT_EQ(abre(u("/dados"), [&](frmDirTree *d) {
                  EXPECT_EQ(seleccionado(d), u("/dados"));
                  d->close();
              }),
              QString());
}

TEST_F(DirTree, TheKeysActOnTheCurrentRowNotTheOneClicked)
{
    // "/mnt/usb" clicked, then only keys: the status bar, Right and OK follow the keyboard's row.
    const QString escolhida = abre(QString(), [&](frmDirTree *d) {
        QTreeWidget *t = d->tvwTree;
        // The tree needs the focus to handle the keys sent below.
        t->setFocus();
        // The node is kept so that the end of the test can look at it again after the keys have
        // moved elsewhere.
        QTreeWidgetItem *usb = d->ProcuraNo(u("/mnt/usb"));
        ASSERT_NE(usb, nullptr);
        t->setCurrentItem(usb);
        emit t->itemClicked(usb, 0);
        ASSERT_EQ(d->StatusBar1->currentMessage(), u("/mnt/usb"));
        // The steps run in order, each from the row the previous one left. Up goes from "/mnt/usb"
        // to "/", which is still closed, and Right opens it. Typing "d" reaches "/dados" with 0
        // children; Right lists its 2 and opens it, and a second Right moves to its first child,
        // "/dados/backups". The same happens there with "2026", and Left on that leaf returns to
        // the parent, still open.
        const struct {
            const char *letras; // typed; empty: the key
            Qt::Key tecla;
            const char *actual;
            int filhos; // of the current row
            bool aberto;
        } passos[] = {
            {"", Qt::Key_Up, "/", 2, false},
            {"", Qt::Key_Right, "/", 2, true},
            // Reached by the keys, a folder is listed when Right opens it.
            {"d", Qt::Key_unknown, "/dados", 0, false},
            {"", Qt::Key_Right, "/dados", 2, true},
            {"", Qt::Key_Right, "/dados/backups", 0, false},
            {"", Qt::Key_Right, "/dados/backups", 1, true},
            {"", Qt::Key_Down, "/dados/backups/2026", 0, false},
            {"", Qt::Key_Left, "/dados/backups", 1, true},
        };
        for (const auto &p : passos) {
            SCOPED_TRACE(p.actual);
            if (*p.letras) QTest::keyClicks(t, QString::fromLatin1(p.letras));
            else QTest::keyClick(t, p.tecla);
            ASSERT_NE(t->currentItem(), nullptr);
            EXPECT_EQ(frmDirTree::chave(t->currentItem()), QString::fromLatin1(p.actual));
            // The picker's own idea of the selection must match the tree's current row after every
            // key, since that is what OK answers with.
            EXPECT_EQ(seleccionado(d), QString::fromLatin1(p.actual));
            EXPECT_EQ(d->StatusBar1->currentMessage(), QString::fromLatin1(p.actual));
            EXPECT_EQ(t->currentItem()->childCount(), p.filhos);
            EXPECT_EQ(t->currentItem()->isExpanded(), p.aberto);
        }
        // Still its one folder from the opening: the keys listed the rows they reached and added
        // nothing to the row clicked earlier.
        EXPECT_EQ(usb->childCount(), 1);
        d->cmdOK->click();
    });
    EXPECT_EQ(escolhida, u("/dados/backups/"));
    // Opened at the caller's folder, type-ahead to one of its folders (a view's letters typed
    // together form one search, hence a showing of its own).
    EXPECT_EQ(abre(u("/dados"), [&](frmDirTree *d) {
                  d->tvwTree->setFocus();
                  QTest::keyClicks(d->tvwTree, u("o"));
                  EXPECT_EQ(frmDirTree::chave(d->tvwTree->currentItem()), u("/dados/outros"));
                  EXPECT_EQ(d->StatusBar1->currentMessage(), u("/dados/outros"));
                  d->cmdOK->click();
              }),
              u("/dados/outros/"));
}

TEST_F(DirTree, AFolderListedOnceIsNotAskedAgain)
{
    abre(QString(), [&](frmDirTree *d) {
        QTreeWidgetItem *dados = d->ProcuraNo(u("/dados"));
        ASSERT_NE(dados, nullptr);
        // Opening the picker has already asked for folders, so the record is emptied to count just
        // the requests caused by the clicks.
        fonte.pedidas.clear();
        // The first click lists "/dados" and the second must find that done. A second listing
        // would show as another entry in pedidas, or as 4 children instead of 2.
        emit d->tvwTree->itemClicked(dados, 0);
        emit d->tvwTree->itemClicked(dados, 0);
        EXPECT_EQ(fonte.pedidas, QStringList{u("/dados")});
        EXPECT_EQ(dados->childCount(), 2);
        d->cmdCancel->click();
    });
}

} // namespace
