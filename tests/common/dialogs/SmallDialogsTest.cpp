// The progress window, the find dialogs, the password prompt, the alert and the proportional
// resize: their answers and effects.
#include "Modal.h"
#include "support/GlobalState.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/dialogs/Alert.h"
#include "common/dialogs/Form1.h"
#include "common/dialogs/Procura.h"
#include "common/dialogs/frmProcessando.h"
#include "common/dialogs/frmRequestPassword.h"
#include "common/dialogs/frmTestes.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include "ui/ListView.h"

#include <QTreeWidget>


namespace FicheiroSmallDialogsTest {

namespace {

// ---- progress

class Progress : public TestState::Test {};

// A plain QProgressBar runs from 0 to 100, so a minimum of 200 set first would lie above its
// maximum. With 300 already in place the range becomes 200 to 300 without passing through that
// state.
TEST_F(Progress, BoundsMaximumFirstAndValuesOutsideAreIgnored)
{
    frmProcessando p;
    EXPECT_EQ(p.windowTitle(), u("WMarvolen"));
    EXPECT_EQ(p.Label1->text(), u("Processando Dados.  Aguarde Por Favor!"));
    p.pgMax(300);
    p.pgMin(200);
    p.ShowForm();
    EXPECT_EQ(p.pgBar->minimum(), 200);
    EXPECT_EQ(p.pgBar->maximum(), 300);
    // Only 250 lies within 200 to 300. 301 and 10 are dropped rather than clamped, so the bar
    // shows neither 300 nor 200 afterwards.
    p.SetValor(250);
    p.SetValor(301);
    p.SetValor(10);
    EXPECT_EQ(p.pgBar->value(), 250);
    p.UnloadForm();
    EXPECT_FALSE(p.isVisible());
    // A new window has the design's text again.
    frmProcessando outra;
    EXPECT_EQ(outra.Label1->text(), QString::fromLatin1(frmProcessando::TextoPadrao));
}

// The loop stands for a long job that never returns to the event loop by itself. Painting and the
// click on the cancel button can only happen if passo lets events through.
TEST_F(Progress, AJobCanBeCancelledAndNothingElseTakesInputMeanwhile)
{
    QWidget janela;
    janela.show();
    frmProcessando p;
    p.setCancelavel(true);
    p.pgMax(1000);
    p.ShowForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    // The other windows wait: their handlers cannot be started again while the job runs.
    EXPECT_EQ(QApplication::activeModalWidget(), &p);
    // The widget level and the window level are checked separately. The window handle is there to
    // compare with only because the form has already been shown.
    EXPECT_EQ(QGuiApplication::modalWindow(), p.windowHandle());
    EXPECT_TRUE(p.cmdCancelar->isVisible());
    int feitos = 0;
    bool pintou = false;
    for (int i = 1; i <= 1000; ++i) {
        if (i == 3) {
            pintou = p.pgBar->isVisible();
            // The click is queued, not made here, so it reaches the button only while a later
            // passo handles events. If passo(3) sees it, that call returns false and the loop ends
            // with feitos at 2.
            QTimer::singleShot(0, p.cmdCancelar, [&p] { QTest::mouseClick(p.cmdCancelar, Qt::LeftButton); });
        }
        if (!p.passo(i)) break;
        ++feitos;
    }
    EXPECT_TRUE(pintou);
    EXPECT_TRUE(p.cancelado());
    // The bound is loose on purpose of timing: the cancel may be noticed a few steps after the
    // third, but far from the thousandth.
    EXPECT_LT(feitos, 10);
    // passo moves the bar before it reports the cancel, and the refused step is not counted.
    // Stopping at step 3 leaves feitos at 2 and the bar at 3.
    EXPECT_EQ(p.pgBar->value(), feitos + 1);
    p.UnloadForm();
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "input comes back when the job ends";
    // Without "&Cancelar" neither Esc nor the close box ends the job's window.
    frmProcessando q;
    q.pgMax(1);
    q.ShowForm();
    QTest::keyClick(&q, Qt::Key_Escape);
    q.close();
    EXPECT_TRUE(q.isVisible());
    // A true answer shows that Esc and the close box did not leave a cancel pending either.
    EXPECT_TRUE(q.passo(1));
}

// ---- WProcura

class FindInList : public TestState::Test {
protected:
    ListView lista;
    void SetUp() override
    {
        // The blanks around the first title are there to be trimmed in the option's caption. The
        // third column has width 0 and still gets an option.
        lista.addColumn(u(" Código "), 1000);
        lista.addColumn(u("Nome"), 3000);
        lista.addColumn(u("Oculta"), 0);
        const char *linhas[][2] = {{"0001", "TRANSPORTES ÁVILA"}, {"0002", "frota lisboa"}, {"0003", ""},
                                   {"0004", "Lisboa Norte"}};
        for (const auto &l : linhas) lista.addRow(u(l[0]), {u(l[1])});
        lista.show();
    }
    // The dialog up over the list, acted on, and whatever it leaves selected.
    void procura(int colunas, const std::function<void(WProcura *)> &act)
    {
        // ShowWprocura comes back once the dialog has gone, so the action is queued first and may
        // safely hold references to the caller's variables.
        bool acted = false;
        Modal::quandoAbrir([act](QDialog *d) { act(static_cast<WProcura *>(d)); }, &acted);
        WProcura::ShowWprocura(&lista, colunas);
        EXPECT_TRUE(acted);
    }
    // Rows are counted from 1 here, and 0 means that no row is selected.
    int seleccionada() const { return lista.currentRow() + 1; }
};

// "Lisboa" occurs in rows 2 and 4 of the name column. The first search stops at 2, the next at 4,
// and a third finds nothing below and leaves the selection alone.
TEST_F(FindInList, FindsInTheChosenColumnAndGoesOnWithNext)
{
    procura(5, [](WProcura *w) {
        // The call asks for 5 columns but the list has 3, so the options stop at 3 plus the
        // template at index 0. An option's index is therefore the column's number counted from 1.
        ASSERT_EQ(w->optPesq.size(), 4) << "one option per existing column, and the template";
        EXPECT_EQ(w->optPesq[1]->text(), u("Código"));
        EXPECT_FALSE(w->cmdProximo->isVisible());
        w->optPesq[2]->click();
        // The phrase is trimmed for the search, since "frota lisboa" has a single blank before the
        // word, yet the box keeps it as typed, as the next opening shows.
        w->txtPesq->setText(u("  Lisboa "));
        w->cmdProcurar->click();
    });
    EXPECT_EQ(seleccionada(), 2);
    // The same dialog comes back, with "&Próximo".
    procura(2, [](WProcura *w) {
        EXPECT_EQ(w->txtPesq->text(), u("  Lisboa "));
        EXPECT_TRUE(w->cmdProximo->isVisible());
        EXPECT_EQ(w->colunaPesquisa(), 2);
        w->cmdProximo->click();
    });
    EXPECT_EQ(seleccionada(), 4);
    procura(2, [](WProcura *w) {
        // A search without a hit leaves the dialog open, so the action has to cancel it for the
        // call to return.
        w->cmdProximo->click(); // no wrap to the top
        EXPECT_TRUE(w->isVisible());
        w->cmdCancelar->click();
    });
    EXPECT_EQ(seleccionada(), 4);
    // One message in all: the two searches that found a row said nothing.
    EXPECT_EQ(messages.texts(), QStringList{u("Não foi Encontrado mais nenhum item !")});
    // Cancelled, the next call starts afresh.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WProcura::instancia(), nullptr);
    procura(2, [](WProcura *w) {
        EXPECT_EQ(w->txtPesq->text(), QString());
        w->close();
    });
}

TEST_F(FindInList, CaseAccentsEmptyPhraseAndDirection)
{
    // `column` is the option's index and `found` the row counted from 1, with 0 for no hit. "0003"
    // is looked for by code because that row's name is empty.
    struct Case { const char *what; const char *phrase; int column; bool up; int found; };
    const Case cases[] = {
        {"lower finds upper", "ávila", 2, false, 1},
        {"accent must match", "avila", 2, false, 0},
        {"upper finds lower", "FROTA", 2, false, 2},
        {"empty phrase: first non-empty text", "", 2, false, 1},
        {"up from row 1 looks at row 1 only", "Norte", 2, true, 0},
        {"code column", "0003", 1, false, 3},
    };
    for (const Case &c : cases) {
        // Without this the previous hit would be the starting row. With nothing selected the
        // search begins at row 1, so going up it has just that row to look at and "Norte" in row 4
        // stays unfound.
        lista.setSelectedRow(-1);
        procura(2, [&](WProcura *w) {
            // After a hit the dialog lives on with its old settings, so column, direction and
            // phrase are all set again for each case.
            w->optPesq[c.column]->click();
            (c.up ? w->optCima : w->optBaixo)->setChecked(true);
            w->txtPesq->setText(u(c.phrase));
            w->cmdProcurar->click();
            // A hit closes the dialog and a miss does not. Left open, it would hold up the call
            // until the guard in Modal::quandoAbrir fails the test.
            if (w->isVisible()) w->cmdCancelar->click();
        });
        EXPECT_EQ(seleccionada(), c.found) << c.what;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The misses are "avila" and "Norte". The recorder keeps its entries across the cases, so they
    // are counted once at the end.
    EXPECT_EQ(messages.texts().count(u("Não foi Encontrado nenhum item !")), 2);
}

// ---- frmProcurar

class FindInTree : public TestState::Test {
protected:
    QTreeWidget arvore;
    // Without a parent the node goes to the top level. The search order is each node followed by
    // its children, so SetUp's nodes are numbered 1 to 5 as they are created.
    QTreeWidgetItem *no(const char *t, QTreeWidgetItem *pai = nullptr)
    {
        return pai ? new QTreeWidgetItem(pai, {u(t)}) : new QTreeWidgetItem(&arvore, {u(t)});
    }
    void SetUp() override
    {
        // Text and position are static and outlive the dialog, so without this reset a test would
        // start from what the one before it left. Position 1 is the first node.
        frmProcurar::gstrTexto.clear();
        frmProcurar::lngPos = 1;
        QTreeWidgetItem *a = no("Tabela de Marcas");
        no("Gravar Marca", a);
        no("Eliminar Marca", a);
        QTreeWidgetItem *b = no("Tabela de Modelos");
        no("Gravar Modelo", b);
    }
    // An empty string stands for no current node, so a comparison fails cleanly instead of
    // following a null pointer.
    QString actual() const { return arvore.currentItem() ? arvore.currentItem()->text(0) : QString(); }
};

// The terms are separated by "+". "Tabela de Marcas" has only one of them, so the first hit is
// node 2; "GRAVAR" then goes on from there, passes "Eliminar Marca" and stops at node 5.
TEST_F(FindInTree, AllTermsInAnyOrderAndCaseThenBackToTheFirst)
{
    frmProcurar f(&arvore);
    f.optInicio->setChecked(false);
    f.optApartir->setChecked(true);
    f.txtTexto->setText(u("marca + gravar"));
    f.Procurar();
    EXPECT_EQ(actual(), u("Gravar Marca"));
    EXPECT_TRUE(arvore.currentItem()->isExpanded());
    EXPECT_EQ(frmProcurar::lngPos, 2);
    f.txtTexto->setText(u("GRAVAR"));
    f.ProcProximo();
    EXPECT_EQ(actual(), u("Gravar Modelo"));
    f.ProcProximo();
    // Running out of hits does not wrap the search: it reports, selects node 1 and sets the
    // position back to 1.
    EXPECT_EQ(actual(), u("Tabela de Marcas")) << "the first node after no more hits";
    EXPECT_EQ(frmProcurar::lngPos, 1);
    EXPECT_EQ(messages.texts(), QStringList{u("Não há mais Items com esta condição !")});
    // From the selected node, which is examined itself.
    arvore.setCurrentItem(arvore.topLevelItem(1));
    // "Gravar Modelo" does not contain "modelos", so a search that skipped the selected node would
    // find nothing further on.
    f.txtTexto->setText(u("modelos"));
    f.Procurar();
    EXPECT_EQ(actual(), u("Tabela de Modelos"));
    // "do Início" always finds the same node again.
    f.optInicio->setChecked(true);
    f.txtTexto->setText(u("eliminar"));
    // Called twice because one call could not tell a restart from the top from an ordinary step
    // forward.
    f.ProcProximo();
    f.ProcProximo();
    EXPECT_EQ(actual(), u("Eliminar Marca"));
}

TEST_F(FindInTree, ACancelledTextComesBackTheCloseBoxForgetsIt)
{
    {
        // The inner block destroys the first dialog before the second is built, so the text can
        // only come back through the static member.
        frmProcurar f(&arvore);
        f.txtTexto->setText(u("gravar"));
        f.cmdCancelar->click();
    }
    frmProcurar g(&arvore);
    EXPECT_EQ(g.txtTexto->text(), u("gravar"));
    g.txtTexto->setText(u("outro"));
    // Closing leaves the stored text as it was: the third dialog shows "gravar" from the earlier
    // cancel, not "outro".
    g.close();
    frmProcurar h(&arvore);
    EXPECT_EQ(h.txtTexto->text(), u("gravar"));
    // An empty term matches a text that has something in it but not an empty one. The list search
    // shows the same rule when an empty phrase stops at the first non-empty name.
    EXPECT_TRUE(Procura::contem(u("Abc"), QString()));
    EXPECT_FALSE(Procura::contem(QString(), QString()));
}

// ---- frmRequestPassword

class Password : public TestState::Test {
protected:
    // Runs the prompt once with `act` on it. `login` and `cancel` are passed by reference and hold
    // the prompt's answers on return; the result is the password.
    QString pede(QString &login, bool &cancel, const std::function<void(frmRequestPassword *)> &act)
    {
        bool acted = false;
        Modal::quandoAbrir([act](QDialog *d) { act(static_cast<frmRequestPassword *>(d)); }, &acted);
        const QString p = frmRequestPassword::ShowPassword(login, cancel);
        EXPECT_TRUE(acted);
        return p;
    }
};

TEST_F(Password, AGivenLoginIsLockedAndEnterWalksToOk)
{
    QString login = u("maria");
    // Starts as true so that the false checked below must have been written by the prompt.
    bool cancel = true;
    const QString p = pede(login, cancel, [](frmRequestPassword *d) {
        EXPECT_FALSE(d->txtLogin->isEnabled());
        EXPECT_EQ(d->focusWidget(), d->txtPassword);
        QTest::keyClick(d->txtPassword, Qt::Key_Escape);
        EXPECT_EQ(d->focusWidget(), d->txtPassword) << "Esc does not leave the first field";
        QTest::keyClicks(d->txtPassword, u("segredo"));
        EXPECT_EQ(d->txtPassword->echoMode(), QLineEdit::Password);
        // Enter in the password field only moves the focus to the OK button; it takes a second
        // Enter, on the button, to accept.
        QTest::keyClick(d->txtPassword, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), d->cmdOk);
        QTest::keyClick(d->cmdOk, Qt::Key_Return);
    });
    EXPECT_EQ(p, u("segredo"));
    EXPECT_FALSE(cancel);
    EXPECT_EQ(login, u("maria"));
}

TEST_F(Password, BlankLoginIsRefusedCancelAndCloseBoxCancel)
{
    // A login of blanks counts as none given: the field stays open for typing, and OK refuses it
    // with a message and keeps the prompt up.
    QString login = u("   ");
    bool cancel = false;
    EXPECT_EQ(pede(login, cancel,
                   [](frmRequestPassword *d) {
                       EXPECT_TRUE(d->txtLogin->isEnabled());
                       d->txtPassword->setText(u("x"));
                       d->cmdOk->click();
                       EXPECT_TRUE(d->isVisible());
                       QTest::keyClick(d->cmdOk, Qt::Key_Escape);
                       EXPECT_TRUE(d->isVisible()) << "Esc on a button does nothing";
                       d->txtLogin->setText(u("rui"));
                       d->cmdCancelar->click();
                   }),
              QString());
    EXPECT_TRUE(cancel);
    // Cancelling returns an empty password but still hands back the login typed so far, so a
    // caller has to look at `cancel` before using it.
    EXPECT_EQ(login, u("rui"));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Tem Que Introduzir o Login!"));
    EXPECT_EQ(messages.entries[0].title, u("Atenção:"));

    login.clear();
    cancel = false;
    EXPECT_EQ(pede(login, cancel,
                   [](frmRequestPassword *d) {
                       d->txtLogin->setText(u("ana"));
                       d->txtPassword->setText(u("x"));
                       d->close();
                   }),
              QString());
    EXPECT_TRUE(cancel);
    login = u("ana");
    // Accepting with an empty password returns the same string as cancelling, so `cancel` is the
    // only thing that tells the two apart. It is still true from the close box here and has to
    // become false.
    EXPECT_EQ(pede(login, cancel, [](frmRequestPassword *d) { d->cmdOk->click(); }), QString());
    EXPECT_FALSE(cancel) << "an empty password is taken";
}

// ---- Alert

TEST(AlertBox, AnswersTheButtonOrZeroAndHidesBlankOnes)
{
    Alert a;
    a.Titulo = u("Aviso");
    a.Messa = u("Existem eventos por tratar");
    a.Opcao1 = u("Ver");
    // A caption made of blanks counts as no caption, and its button is hidden.
    a.Opcao2 = u("  ");
    WAlert w;
    a.prepara(w);
    // The window is never shown here. isVisibleTo tells whether the button would appear if it
    // were, where isVisible would be false for both buttons.
    EXPECT_FALSE(w.Command2->isVisibleTo(&w));
    EXPECT_TRUE(w.Command1->isVisibleTo(&w));
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // `answer` is what DoAlert returns: 1 for the first button, and 0 for Command4, Esc and the
    // close box alike.
    struct Case { std::function<void(QDialog *)> act; int answer; };
    const Case cases[] = {
        {[](QDialog *d) { d->findChild<QPushButton *>(u("Command1"))->click(); }, 1},
        {[](QDialog *d) { d->findChild<QPushButton *>(u("Command4"))->click(); }, 0},
        {[](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
        {[](QDialog *d) { d->close(); }, 0},
    };
    for (const Case &c : cases) {
        bool acted = false;
        Modal::quandoAbrir(c.act, &acted);
        EXPECT_EQ(a.DoAlert(), c.answer);
        EXPECT_TRUE(acted);
    }
}

// ---- frmTestes

TEST(ProportionalResize, ScalesFromTheStoredLayoutAndKeepsFonts)
{
    frmTestes f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto *t2 = f.findChild<QLineEdit *>(u("Text2"));
    // Taken once the window is exposed, so it is the settled layout that the doubled sizes are
    // compared with.
    const QRect antes = t2->geometry();
    const qreal fonte = t2->font().pointSizeF();
    f.resize(f.referencia * 2);
    // The new layout may arrive after resize returns, so the test waits for a change before it
    // compares the exact rectangle.
    ASSERT_TRUE(TestWait::until([&] { return t2->geometry() != antes; }, 2000));
    EXPECT_EQ(t2->geometry(), QRect(antes.x() * 2, antes.y() * 2, antes.width() * 2, antes.height() * 2));
    EXPECT_EQ(t2->font().pointSizeF(), fonte);
    // Going back must give the very same rectangle. Scaling from the current sizes instead of the
    // stored ones could add up rounding errors at each resize.
    f.resize(f.referencia);
    ASSERT_TRUE(TestWait::until([&] { return t2->geometry() == antes; }, 2000));
    // The factor is in ten-thousandths, so 10000 means unchanged: 150 over 100 gives 15000, and 1
    // over 3 gives 3333 with the fraction dropped.
    EXPECT_EQ(frmTestes::factor(150, 100), 15000);
    EXPECT_EQ(frmTestes::factor(1, 3), 3333);
}

} // namespace

// ---- Form1

namespace {

// A lookup over a few codes: a known code shows its description, a blank box the default
// caption, an unknown one keeps the focus. It records how it was called.
struct PesquisaDeTeste {
    // One entry for each call, as box name, mode and default caption, in the order the calls came.
    QStringList chamadas;
    // The function returned holds a pointer to this object, which therefore has to outlive the
    // form that uses it. Its result is true when the code is refused and the focus must stay.
    PesquisaCodigo funcao()
    {
        return [this](QLineEdit *codigo, QLabel *descricao, bool lista, const QString &padrao) {
            chamadas << QStringLiteral("%1:%2:%3").arg(codigo->objectName(), lista ? u("lista") : u("valida"), padrao);
            // In list mode the lookup acts as if the user had picked 00002, then goes on through
            // the same check as a typed code.
            if (lista) codigo->setText(u("00002"));
            const QString c = codigo->text().trimmed();
            if (c.isEmpty()) {
                descricao->setText(padrao);
                return false;
            }
            if (c != u("00001") && c != u("00002")) return true;
            descricao->setText(u("Sede ") + c);
            return false;
        };
    }
};

TEST(OrganisationalUnits, LookupsFillTheRowAndAnUnknownCodeKeepsTheFocus)
{
    TestState::GlobalState state;
    PesquisaDeTeste p;
    // All four lookups write to the same record, so the order of calls between the fields can be
    // checked too.
    Form1 f({p.funcao(), p.funcao(), p.funcao(), p.funcao()});
    EXPECT_EQ(f.lblSeccao->text(), u("Todas"));
    EXPECT_EQ(f.lblCentroCusto->text(), u("Todos"));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    f.cmdDepartamento->click();
    EXPECT_EQ(f.txtDepartamento->text(), u("00002"));
    EXPECT_EQ(f.lblDepartamento->text(), u("Sede 00002"));

    f.txtEstabelecimento->setFocus();
    f.txtEstabelecimento->setText(u("00009"));
    // Enter tries to move on, which runs the lookup in check mode. 00009 is unknown, so the lookup
    // answers true and the field keeps the focus.
    QTest::keyClick(f.txtEstabelecimento, Qt::Key_Return); // the next field
    EXPECT_EQ(QApplication::focusWidget(), f.txtEstabelecimento) << "an unknown code keeps the focus";
    f.txtEstabelecimento->setText(u("00001"));
    QTest::keyClick(f.txtEstabelecimento, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.txtEstabelecimento);
    EXPECT_EQ(f.lblEstabelecimento->text(), u("Sede 00001"));
    // Left blank, its description empties: the default caption of the lookup is empty.
    f.txtEstabelecimento->setFocus();
    f.txtEstabelecimento->clear();
    // Moving the focus directly, without Enter, runs the lookup as well.
    f.txtSeccao->setFocus();
    EXPECT_EQ(f.lblEstabelecimento->text(), QString());
    // The record is compared whole: one list call, then one check each for the unknown, the known
    // and the blank code. A lookup run twice for one leave would fail here.
    EXPECT_EQ(p.chamadas,
              (QStringList{u("txtDepartamento:lista:"), u("txtEstabelecimento:valida:"), u("txtEstabelecimento:valida:"),
                           u("txtEstabelecimento:valida:")}));
}

} // namespace

} // namespace FicheiroSmallDialogsTest

