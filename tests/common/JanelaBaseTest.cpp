// The window frame on real offscreen windows: MDI children and dialogs, typed and clicked with
// QTest, access rights and the audit log on the test server's configuration database.
#include "common/JanelaBase.h"
#include "support/TempSettings.h"

#include "common/EDiv.h"
#include "core/ErrorBox.h"
#include "ui/Icons.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "ui/Twips.h"
#include "core/UserSettings.h"
#include "db/CSql.h"
#include "db/Transacao.h"
#include "support/TestDb.h"
#include "support/Logins.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>


namespace FicheiroJanelaBaseTest {

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// The context every frame test starts from and leaves behind.
class Frame : public ::testing::Test {
protected:
    TempSettings settings;
    // Messages raised by the code under test land in entries, where the tests read their text,
    // title and icon.
    Msg::RecordingMessages msgs;

    // The context is global, so it is cleared first and filled afterwards; the company and user
    // set here are the ones that refuse() and the access checks work with.
    void SetUp() override
    {
        MainMod::LimpaContexto();
        MainMod::RegistaAcessos = false;
        EDiv.SetSupervisorLogin(QString());
        TestDb::useSuperuser();
        MainMod::CodEmpresa = u("0001");
        MainMod::DescEmpresa = u("Transportes do Norte, Lda");
        MainMod::UtilizadorActivo = u("joao");
    }
    // The catalogue flag is put back here because some tests turn it on and leave it on; a later
    // window would otherwise skip its saved place and its icons.
    void TearDown() override
    {
        MainMod::RegistaAcessos = false;
        MainMod::LimpaContexto();
    }
};

// The ASSERT leaves this helper alone: the calling test goes on after a failed statement, though
// it is already marked as failed.
void sql(DbConnection &cn, const QString &s, const QVariantList &v = {})
{
    QSqlQuery q = cn.query();
    const Status st = execBound(q, s, v);
    ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
}

QString scalar(DbConnection &cn, const QString &s, const QVariantList &v = {})
{
    QSqlQuery q = cn.query();
    const Status st = execBound(q, s, v);
    EXPECT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
    return st && q.next() ? q.value(0).toString() : u("<none>");
}

// Value 0 is the refusal. The row is written for the company active at the time of the call, so
// CodEmpresa must be set before. The key is the program name, the window name and the button name
// joined without separators.
void refuse(DbConnection &cn, const QString &user, const QString &key)
{
    sql(cn, u("INSERT INTO Acessos (Utilizador, Empresa, Chave, Value) VALUES (?, ?, ?, 0)"), {user, MainMod::CodEmpresa, key});
}

// The window must already be active, because hasFocus() is false for a widget in an inactive one.
void focus(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
}

// A key as the platform delivers it: to the control that has the focus.
void key(Qt::Key k)
{
    // The focus is looked up at every call, so a key that moves it decides where the next key
    // goes.
    QWidget *f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k);
    QCoreApplication::processEvents();
}

// A browse window as the MDI children are written: a tagged field, an untagged one inside a
// frame tagged "0", a default button that changes data and a cancel button.
class frmTeste : public QWidget {
public:
    QLineEdit *txtCodigo, *txtNome;
    QGroupBox *fraDados;
    QPushButton *cmdGravar, *cmdImprimir, *cmdFechar;
    // Built before the constructor's body runs, when the window has no title and no controls yet.
    // What the frame needs from them it must therefore fetch later, as when the window is shown.
    JanelaBase janela{this, u("frmTeste")};
    int gravados = 0, impressos = 0, fechados = 0;

    // With true, cmdGravar and cmdImprimir are wired through liga, so a click passes the access
    // check, which needs the configuration database. With false, cmdGravar is connected straight
    // to its counter and cmdImprimir to nothing, which suits the tests that have no database.
    explicit frmTeste(bool ligaPeloFrame = true)
    {
        setWindowTitle(u("Tabela de Teste"));
        auto *l = new QVBoxLayout(this);
        txtCodigo = new QLineEdit(this);
        txtCodigo->setObjectName(u("txtCodigo"));
        txtCodigo->setProperty("Tag", u("1"));
        fraDados = new QGroupBox(u("Dados"), this);
        fraDados->setProperty("Tag", u("0"));
        auto *lf = new QVBoxLayout(fraDados);
        txtNome = new QLineEdit(fraDados);
        txtNome->setObjectName(u("txtNome"));
        lf->addWidget(txtNome);
        cmdGravar = new QPushButton(u("&Gravar"), this);
        cmdGravar->setObjectName(u("cmdGravar"));
        // Qt itself presses a default button on Enter inside a QDialog. This window is a plain
        // QWidget, so the press seen in the tests is the frame's doing.
        cmdGravar->setDefault(true);
        cmdImprimir = new QPushButton(u("&Imprimir"), this);
        cmdImprimir->setObjectName(u("cmdImprimir"));
        cmdFechar = new QPushButton(u("&Fechar"), this);
        cmdFechar->setObjectName(u("cmdFechar"));
        for (QWidget *w : std::initializer_list<QWidget *>{txtCodigo, fraDados, cmdGravar, cmdImprimir, cmdFechar})
            l->addWidget(w);
        if (ligaPeloFrame) {
            janela.liga(cmdGravar, [this] { ++gravados; });
            janela.liga(cmdImprimir, [this] { ++impressos; });
        } else {
            connect(cmdGravar, &QPushButton::clicked, this, [this] { ++gravados; });
        }
        // Connected directly in both modes: closing takes no access right, and the button stays
        // out of the catalogue.
        connect(cmdFechar, &QPushButton::clicked, this, [this] { ++fechados; });
        janela.defineCancelar(cmdFechar);
    }
};

// The main window with its MDI area.
struct Principal {
    QMainWindow main;
    // The main window takes ownership in setCentralWidget, so the area needs no delete.
    QMdiArea *area = new QMdiArea;
    Principal()
    {
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        main.activateWindow();
        // Focus and key tests depend on an active window, so the wait comes before any child is
        // added.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    // The subwindow made here owns w, and the area owns the subwindow, so callers create their
    // widgets with new and leave them. The events are processed so that showing and activation
    // have taken effect on return.
    QMdiSubWindow *add(QWidget *w)
    {
        QMdiSubWindow *s = area->addSubWindow(w);
        s->show();
        area->setActiveSubWindow(s);
        QCoreApplication::processEvents();
        return s;
    }
};

// A window with a JanelaBase swallows the "~" as it is typed, so "O~Neil" becomes "ONeil". Windows
// without one must keep it, whether they were made before or after the marked one is used.
TEST_F(Frame, TheKeyboardConventionBelongsToEachMdiChildAlone)
{
    Principal p;
    auto *marcada = new frmTeste(false);
    auto *livre = new QWidget;
    auto *txtLivre = new QLineEdit(livre);
    new QVBoxLayout(livre);
    livre->layout()->addWidget(txtLivre);
    p.add(marcada);
    QMdiSubWindow *sLivre = p.add(livre);

    // a window the program marked elsewhere, and the main window itself, leak into no child
    EDiv.ConvencaoTeclado(&p.main);
    p.area->setActiveSubWindow(sLivre);
    focus(txtLivre);
    QTest::keyClicks(txtLivre, u("O~Neil"));
    EXPECT_EQ(txtLivre->text(), u("O~Neil"));

    // Once added, the widget's parent is its subwindow, and that has to be active before the field
    // can take the focus.
    p.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(marcada->parentWidget()));
    focus(marcada->txtNome);
    QTest::keyClicks(marcada->txtNome, u("O~Neil"));
    EXPECT_EQ(marcada->txtNome->text(), u("ONeil"));

    // a child made after the marked one is as free as before
    auto *outra = new QWidget;
    auto *txtOutra = new QLineEdit(outra);
    p.add(outra);
    focus(txtOutra);
    QTest::keyClicks(txtOutra, u("d~Avila"));
    EXPECT_EQ(txtOutra->text(), u("d~Avila"));
}

// Enter has two meanings, chosen by the Tag of the field: in a field tagged "1" it moves to the
// next control, and in an untagged one inside a frame tagged "0" it presses the default button.
TEST_F(Frame, EnterAndEscReachTheDefaultAndCancelButtonsOfAnMdiChild)
{
    Principal p;
    auto *w = new frmTeste(false);
    p.add(w);

    // the untagged field inside the frame tagged "0": the keys belong to the window
    focus(w->txtNome);
    key(Qt::Key_Return);
    EXPECT_EQ(w->gravados, 1);
    EXPECT_TRUE(w->txtNome->hasFocus());
    key(Qt::Key_Enter);
    EXPECT_EQ(w->gravados, 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(w->fechados, 1);

    // the tagged field moves the focus instead
    focus(w->txtCodigo);
    key(Qt::Key_Return);
    EXPECT_TRUE(w->txtNome->hasFocus());
    EXPECT_EQ(w->gravados, 2);

    // a disabled default button is not pressed
    w->cmdGravar->setEnabled(false);
    // The focus is on txtNome since the previous step, where Enter would press the default button.
    // From txtCodigo the key would just move the focus and this check would prove nothing.
    key(Qt::Key_Return);
    EXPECT_EQ(w->gravados, 2);
    EXPECT_TRUE(msgs.entries.isEmpty());
}

// The same dialog gets Esc twice, before and after a cancel button is named. The first time
// QDialog's own reject runs and hides it; the second time the button is clicked instead.
TEST_F(Frame, EscPressesTheCancelButtonOfADialogInsteadOfRejecting)
{
    QDialog dlg;
    JanelaBase janela(&dlg, u("frmDialogo"));
    auto *txt = new QLineEdit(&dlg);
    auto *cmdCancelar = new QPushButton(u("&Cancelar"), &dlg);
    auto *l = new QVBoxLayout(&dlg);
    l->addWidget(txt);
    l->addWidget(cmdCancelar);
    int cancelados = 0, rejeitados = 0;
    QObject::connect(cmdCancelar, &QPushButton::clicked, &dlg, [&] { ++cancelados; });
    QObject::connect(&dlg, &QDialog::rejected, &dlg, [&] { ++rejeitados; });
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    focus(txt);
    key(Qt::Key_Escape);
    EXPECT_EQ(rejeitados, 1) << "without a cancel button the dialog rejects";

    janela.defineCancelar(cmdCancelar);
    // The reject has hidden the dialog, so it must be shown and made active again.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    focus(txt);
    key(Qt::Key_Escape);
    EXPECT_EQ(cancelados, 1);
    EXPECT_EQ(rejeitados, 1);
    // The button's handler just counts, so the dialog staying open shows that no reject ran beside
    // the click.
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(Frame, TheFrameNamesTheWindowAndGivesItIconAndButtonPictures)
{
    QPixmap px(16, 16);
    px.fill(Qt::red);
    MainMod::IconeApp = QIcon(px);
    frmTeste w(false);
    auto *cmdAdicionar = new QPushButton(u("&Adicionar"), &w); // added after the frame was made
    cmdAdicionar->setObjectName(u("cmdAdicionar"));
    w.layout()->addWidget(cmdAdicionar);
    EXPECT_EQ(w.objectName(), u("frmTeste"));
    // The pictures are set when the window is shown, not when the frame is made. That is why a
    // button added after the frame gets one too.
    EXPECT_TRUE(w.cmdGravar->icon().isNull());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // QIcon has no equality operator; equal cache keys show that both hold the same icon.
    EXPECT_EQ(w.windowIcon().cacheKey(), MainMod::IconeApp.cacheKey());
    EXPECT_FALSE(w.cmdGravar->icon().isNull());
    EXPECT_FALSE(cmdAdicionar->icon().isNull());
    EXPECT_FALSE(w.cmdFechar->icon().isNull());
    // IconeApp is global, so the red test icon is taken out again.
    MainMod::IconeApp = QIcon();

    const QString png = QDir::temp().filePath(u("marvolen-frame.png"));
    EXPECT_TRUE(w.grab().save(png));
}

// A caption of the design a little wider than its design width in the program's font is drawn
// smaller, whole; a leader of dots runs on to its field as it is, and a caption that fits keeps the font.
TEST_F(Frame, ALabelWiderThanItsDesignWidthIsDrawnSmallerAndWhole)
{
    frmTeste w(false);
    const QString texto = u("Dt Nascimento");
    const QFont fonte = w.font();
    // The width the whole caption needs in the current font, measured on a label of its own. The
    // three labels are sized from it: 4 pixels short, 40 pixels to spare, and for the dots a fixed
    // 20.
    const int precisa = QLabel(texto).minimumSizeHint().width();
    const int twips = Twips::dePixelsX(precisa - 4);
    QLabel *curto = w.janela.rotulo(texto, 0, 0, twips, 255);
    QLabel *folgado = w.janela.rotulo(texto, 0, 300, Twips::dePixelsX(precisa + 40), 255);
    QLabel *guia = w.janela.rotulo(u("Existência ........"), 0, 600, Twips::dePixelsX(20), 255);
    // A precondition for the next two lines: after the conversion to twips and back, the label
    // must still be too narrow, or there would be nothing to shrink.
    ASSERT_LT(curto->width(), precisa);
    EXPECT_LT(curto->font().pointSizeF(), fonte.pointSizeF());
    EXPECT_LE(curto->minimumSizeHint().width(), curto->width());
    EXPECT_EQ(folgado->font().pointSizeF(), fonte.pointSizeF());
    EXPECT_EQ(guia->font().pointSizeF(), fonte.pointSizeF());
}

// ---- Place saved and restored

TEST_F(Frame, AnMdiChildComesBackWhereItWasClosed)
{
    Principal p;
    {
        auto *w = new frmTeste(false);
        QMdiSubWindow *s = p.add(w);
        s->setGeometry(40, 30, 420, 310);
        // Closing is what stores the place. The stored values are read next, after the pending
        // events have run.
        s->close();
        QCoreApplication::processEvents();
    }
    UserSettings s;
    s.beginGroup(MainMod::ProgramName + u("/frmTeste"));
    // The place is kept in twips, under the program name and then the window name, so a new object
    // with the same window name finds it.
    EXPECT_EQ(s.value(u("PosLeft")).toString(), QString::number(Twips::dePixelsX(40)));
    EXPECT_EQ(s.value(u("WindowWidth")).toString(), QString::number(Twips::dePixelsX(420)));
    s.endGroup();

    auto *w = new frmTeste(false);
    QMdiSubWindow *sub = p.add(w);
    // For an MDI child the place is that of the subwindow, borders included, not that of the
    // widget inside it. It is already restored when add() returns.
    EXPECT_EQ(sub->geometry(), QRect(40, 30, 420, 310));
}

// Three windows of one name follow each other. The first stores its place when hidden, the second
// gets that place back and stores another on closing, and the third, during the catalogue run,
// neither reads nor writes it.
TEST_F(Frame, ADialogComesBackWhereItWasLeftAndNothingMovesWhileTheCatalogueIsBuilt)
{
    {
        frmTeste w(false);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.setGeometry(120, 90, 500, 360);
        QCoreApplication::processEvents();
        w.hide(); // a dialog that ends is hidden, not closed
    }
    {
        frmTeste w(false);
        // A size unlike the stored one, so that the geometry checked below can come from the
        // settings alone.
        w.resize(200, 150);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.geometry(), QRect(120, 90, 500, 360));
        w.setGeometry(10, 10, 300, 300);
        w.close();
    }
    MainMod::RegistaAcessos = true;
    {
        frmTeste w(false);
        w.setGeometry(300, 200, 250, 250);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.geometry(), QRect(300, 200, 250, 250)) << "no place restored during the run";
        EXPECT_TRUE(w.cmdGravar->icon().isNull()) << "the run touches nothing of the window";
        w.close();
    }
    UserSettings s;
    // Still 10 from the second window. Had the third one stored its place on closing, this would
    // be 300.
    EXPECT_EQ(s.value(MainMod::ProgramName + u("/frmTeste/PosLeft")).toString(), QString::number(Twips::dePixelsX(10)));
}

// The chain: the order given, not the order of creation, for Tab and for Enter in a field whose
// Tag is a number; each control takes the chain's Tag, its own, or keeps the one it had.
TEST_F(Frame, TheChainSetsTheTabOrderAndTheTags)
{
    QDialog d;
    JanelaBase janela(&d, u("frmCadeia"));
    auto *l = new QVBoxLayout(&d);
    QLineEdit *a = new QLineEdit(&d), *b = new QLineEdit(&d), *c = new QLineEdit(&d), *e = new QLineEdit(&d),
              *fora = new QLineEdit(&d);
    auto *cmdGravar = new QPushButton(u("&Gravar"), &d);
    for (QWidget *w : std::initializer_list<QWidget *>{a, b, c, e, fora, cmdGravar}) l->addWidget(w);
    c->setProperty("Tag", u("2"));
    // An entry without a Tag of its own gets "1", b gets the "0" beside it, and c keeps its "2".
    // The order differs from that of creation, so an unchanged tab order would fail below.
    janela.ordem({e, {b, u("0")}, a, {c, JanelaBase::MantemTag}, cmdGravar});

    const auto tag = [](QWidget *w) { return w->property("Tag"); };
    EXPECT_EQ(tag(e).toString(), u("1"));
    EXPECT_EQ(tag(b).toString(), u("0"));
    EXPECT_EQ(tag(a).toString(), u("1"));
    EXPECT_EQ(tag(c).toString(), u("2"));
    EXPECT_EQ(tag(cmdGravar).toString(), u("1"));
    EXPECT_FALSE(tag(fora).isValid()) << "a control outside the chain is left alone";

    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    focus(e);
    QList<QWidget *> visitados;
    // Four steps from e pass through the rest of the chain. The control fora, created before
    // cmdGravar, must not turn up among them.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visitados << QApplication::focusWidget();
    }
    EXPECT_EQ(visitados, (QList<QWidget *>{b, a, c, cmdGravar}));
    // Enter moves on from a field of the chain as Tab does.
    focus(e);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), b);

    // A chain that keeps every Tag gives none.
    QLineEdit *x = new QLineEdit(&d), *y = new QLineEdit(&d);
    // The second argument replaces "1" as the Tag for entries that bring none. With MantemTag the
    // property is not even created, while the tab order is still set: y comes before x, though x
    // was made first.
    janela.ordem({y, x}, JanelaBase::MantemTag);
    EXPECT_FALSE(tag(x).isValid());
    EXPECT_FALSE(tag(y).isValid());
    EXPECT_EQ(y->nextInFocusChain(), x);
}

// ---- Access rights

class FrameAccess : public Frame {
protected:
    // The order of these members matters: the connection is opened from cfg, and since members are
    // destroyed in reverse, it goes before the database it belongs to.
    TestDb::SharedConfig cfg;
    DbConnection cn = cfg.open();
    TestDb::FreshDatabase aberta{u("frmacc"), TestDb::companyTemplate()};

    // The base class clears the context, so the company's database name is set after it, not
    // before.
    void SetUp() override
    {
        Frame::SetUp();
        MainMod::BaseDadosEmpresa = aberta.name();
    }
};

// The button's name decides whether a click counts as a change: cmdGravar does and cmdImprimir
// does not. The name is compared without its surrounding spaces, as "cmdExportaViatura " shows.
TEST_F(FrameAccess, AButtonThatChangesDataIsRefusedInABlockedCompanyAndReadingIsNot)
{
    EXPECT_TRUE(JanelaBase::alteraDados(u("cmdGravar")));
    EXPECT_TRUE(JanelaBase::alteraDados(u("cmdExportaViatura ")));
    EXPECT_FALSE(JanelaBase::alteraDados(u("cmdImprimir")));
    frmTeste w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.cmdGravar, Qt::LeftButton);
    EXPECT_EQ(w.gravados, 1);

    ASSERT_TRUE(Sql.SetReadOnly(aberta.name(), true).ok());
    QTest::mouseClick(w.cmdGravar, Qt::LeftButton);
    EXPECT_EQ(w.gravados, 1) << "a blocked company takes no change";
    ASSERT_EQ(msgs.entries.size(), 1);
    EXPECT_EQ(msgs.entries[0].text, JanelaBase::TextoEmpresaBloqueada);
    EXPECT_EQ(msgs.entries[0].title, u("Não é Possível Continuar:"));
    msgs.clear();
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(w.impressos, 1) << "consultations go on";
    EXPECT_TRUE(msgs.entries.isEmpty());
    ASSERT_TRUE(Sql.SetReadOnly(aberta.name(), false).ok());
}

// A right is refused by a row with Value 0 for this user, company and key. No row means allowed,
// and rows of another user or another company have no say.
TEST_F(FrameAccess, ARefusedButtonSaysSoAndItsActionDoesNotRun)
{
    refuse(cn, u("joao"), MainMod::ProgramName + u("frmTestecmdGravar"));
    refuse(cn, u("ana"), MainMod::ProgramName + u("frmTestecmdImprimir")); // another user's refusal
    frmTeste w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    QTest::mouseClick(w.cmdGravar, Qt::LeftButton);
    EXPECT_EQ(w.gravados, 0);
    ASSERT_EQ(msgs.entries.size(), 1);
    EXPECT_EQ(msgs.entries[0].text, u("Acesso Negado !"));
    EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Critical);

    msgs.clear();
    QTest::mouseClick(w.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(w.impressos, 1) << "a key without a row is allowed";
    EXPECT_TRUE(msgs.entries.isEmpty());

    // asked at every click: a right given meanwhile counts at once
    sql(cn, u("UPDATE Acessos SET Value = 1 WHERE Utilizador = 'joao'"));
    QTest::mouseClick(w.cmdGravar, Qt::LeftButton);
    EXPECT_EQ(w.gravados, 1);

    // a silent check for a key that is no button; the trimmed name is the key
    refuse(cn, u("joao"), MainMod::ProgramName + u("frmTestecmdContaGemIgualUltRecolha"));
    // The second argument, false, keeps the refusal silent: the answer is false and no message is
    // recorded.
    EXPECT_FALSE(w.janela.autoriza(u(" cmdContaGemIgualUltRecolha "), false));
    EXPECT_TRUE(msgs.entries.isEmpty());
    EXPECT_TRUE(w.janela.autoriza(u("cmdOutra"), false));

    // an administrator passes, in another company the refusal does not count
    MainMod::CodEmpresa = u("0002");
    // Asked without the silent argument, so a refusal would leave a message; the check for empty
    // entries at the end of the test covers this call as well.
    EXPECT_TRUE(w.janela.autoriza(u("cmdContaGemIgualUltRecolha")));
    MainMod::CodEmpresa = u("0001");
    // The administrators' role decides, not the row.
    sql(cn, u("INSERT INTO UserManagement (LoginName, AdminTasks) VALUES ('joao', 1)"));
    // AdminTasks = 1 in UserManagement does not lift the refusal; the login below passes because
    // it was made an administrator.
    EXPECT_FALSE(w.janela.autoriza(u("cmdContaGemIgualUltRecolha"), false));
    TestLogins::Login chefe{TestLogins::nome("chefe")};
    TestLogins::fazAdministrador(cn, chefe.nome);
    MainMod::Utilizador = MainMod::UtilizadorActivo = chefe.nome;
    // The new login gets the same refusal row as joao, so its pass can't be explained by a missing
    // row.
    refuse(cn, chefe.nome, MainMod::ProgramName + u("frmTestecmdContaGemIgualUltRecolha"));
    EXPECT_TRUE(w.janela.autoriza(u("cmdContaGemIgualUltRecolha")));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

// A check that cannot be made counts as a no: the action stays undone. 42P01 is PostgreSQL's code
// for an unknown table, so the message is the database's error and not the usual refusal.
TEST_F(FrameAccess, AFailingCheckShowsTheErrorAndTheActionDoesNotRun)
{
    frmTeste w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    sql(cn, u("DROP TABLE Acessos"));
    QTest::mouseClick(w.cmdGravar, Qt::LeftButton);
    EXPECT_EQ(w.gravados, 0);
    ASSERT_EQ(msgs.entries.size(), 1);
    EXPECT_TRUE(msgs.entries[0].text.contains(u("42P01"))) << msgs.entries[0].text.toStdString();
    EXPECT_NE(msgs.entries[0].text, u("Acesso Negado !"));
}

// The gate asked as a value shows nothing (a save asks it inside its transaction), and shown
// afterwards says what the gate itself says, in each state of the right and the company.
TEST_F(FrameAccess, TheGatesAnswerAskedWithoutABoxIsShownAfterwardsAsTheGateShowsIt)
{
    const QString chave = MainMod::ProgramName + u("frmTestecmdGravar");
    // Each case sets up one state and takes it back. In Passagem the first value says whether the
    // right is there, the second whether the company is blocked; both are reported, even when the
    // first alone would already refuse.
    const struct {
        const char *caso;
        std::function<void()> prepara, desfaz;
        std::optional<JanelaBase::Passagem> passagem; // nullopt: the check fails
    } casos[] = {
        {"no rights row", [] {}, [] {}, JanelaBase::Passagem{true, false}},
        {"refused", [&] { refuse(cn, u("joao"), chave); }, [&] { sql(cn, u("DELETE FROM Acessos")); }, JanelaBase::Passagem{false, false}},
        {"blocked", [&] { ASSERT_TRUE(Sql.SetReadOnly(aberta.name(), true).ok()); },
         [&] { ASSERT_TRUE(Sql.SetReadOnly(aberta.name(), false).ok()); }, JanelaBase::Passagem{true, true}},
        {"refused and blocked", [&] { refuse(cn, u("joao"), chave); ASSERT_TRUE(Sql.SetReadOnly(aberta.name(), true).ok()); },
         [&] { sql(cn, u("DELETE FROM Acessos")); ASSERT_TRUE(Sql.SetReadOnly(aberta.name(), false).ok()); }, JanelaBase::Passagem{false, true}},
        {"failing check", [&] { sql(cn, u("ALTER TABLE Acessos RENAME TO AcessosFora")); },
         [&] { sql(cn, u("ALTER TABLE AcessosFora RENAME TO Acessos")); }, std::nullopt},
    };
    // Every state is asked in two ways: as a value that is shown afterwards, and directly through
    // portao. The answers and the messages of both must be the same, and the first question by
    // itself must show nothing.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        msgs.clear();
        const Result<JanelaBase::Passagem> p = JanelaBase::consultaPortao(u("frmTeste"), u(" cmdGravar "), true);
        EXPECT_TRUE(msgs.entries.isEmpty()) << msgs.texts().join(u(" / ")).toStdString();
        ASSERT_EQ(p.ok(), c.passagem.has_value()) << (p ? "" : p.error().text.toStdString());
        if (p) {
            EXPECT_EQ(*p, *c.passagem);
        }
        const bool depois = JanelaBase::mostraPortao(p, true);
        const QStringList mostrados = msgs.texts();
        // Cleared in between, so that the last comparison sets the messages of one way against
        // those of the other and not against both together.
        msgs.clear();
        const bool gate = JanelaBase::portao(u("frmTeste"), u("cmdGravar"), true, true);
        EXPECT_EQ(depois, gate);
        EXPECT_EQ(depois, c.passagem && c.passagem->passa());
        EXPECT_EQ(mostrados, msgs.texts());
        // The cases share one database, so a row, a block or a renamed table left behind would
        // spoil the next one.
        c.desfaz();
    }
}

// The run writes one row for the window and one for each button wired through liga. cmdFechar is
// connected directly and so has no row.
TEST_F(FrameAccess, TheCatalogueRunRecordsTheWindowAndItsButtonsOnly)
{
    const QString chave = MainMod::ProgramName + u("frmTeste");
    {
        frmTeste w;
        EXPECT_FALSE(w.janela.registaNoCatalogo(cn)) << "only the catalogue run registers";
    }
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM Acessos")), u("0"));

    MainMod::RegistaAcessos = true;
    MainMod::ContadorAcessos = 1;
    {
        frmTeste w;
        EXPECT_TRUE(w.janela.registaNoCatalogo(cn));
    }
    // The counter goes up by one for the window, not by one for each of its three rows.
    EXPECT_EQ(MainMod::ContadorAcessos, 2);
    // concat_ws leaves out NULL values, so coalesce keeps the empty columns in their places. The
    // button captions are stored without the "&" of their shortcut.
    EXPECT_EQ(scalar(cn, u("SELECT string_agg(concat_ws('|', Chave, Value, Form, coalesce(Ctrl, ''), Caption, coalesce(CtrlCap, '')), ' / ' ORDER BY NumRegisto) "
                           "FROM Acessos WHERE Utilizador = 'XX' AND Empresa = 'XXXX'")),
              chave + u("|1|frmTeste||Tabela de Teste| / ") + chave + u("cmdGravar|1|frmTeste|cmdGravar|Tabela de Teste|Gravar / ") +
                  chave + u("cmdImprimir|1|frmTeste|cmdImprimir|Tabela de Teste|Imprimir"));
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM Acessos")), u("3"));
}

// ---- An editor and the window that saves what it hands back

struct Marca {
    QString codigo, descricao;
};

// A window that saves in one unit of work and writes the audit line after the commit.
class frmTabMarcas : public QWidget {
public:
    // Borrowed, not owned: the connection has to live longer than the window.
    DbConnection *dados;
    QPushButton *cmdAlterar = new QPushButton(u("&Alterar"), this);
    JanelaBase janela{this, u("frmTabMarcas")};

    // Takes the place of what an editor would hand back. The tests fill it before they click, and
    // altera() saves it.
    Marca editada;

    explicit frmTabMarcas(DbConnection &cn) : dados(&cn)
    {
        setWindowTitle(u("Tabela de Marcas"));
        cmdAlterar->setObjectName(u("cmdAlterar"));
        janela.liga(cmdAlterar, [this] { altera(u("0001")); });
    }
    // The row is found by codigo, the old key, and m.codigo becomes the new one, so a save can
    // also rename a record. Being static, it can run in a transaction of the test's own, without a
    // window's button.
    static Status grava(DbConnection &cn, const QString &codigo, const Marca &m)
    {
        QSqlQuery q = cn.query();
        return execBound(q, u("UPDATE Marcas SET Codigo = ?, Descricao = ? WHERE Codigo = ?"), {m.codigo, m.descricao, codigo});
    }

    // Each step runs when the one before it succeeded. If one fails, t ends without a commit,
    // which rolls the change back and drops the audit line, and the error is shown.
    void altera(const QString &codigo)
    {
        Transacao t(*dados);
        Status s = t.status();
        if (s) s = grava(*dados, codigo, editada);
        if (s) {
            // Handed over before the commit but written after it. The line is tied to t, so a
            // commit that fails leaves no trace in the log.
            janela.registaNoLog(t, u("TB"), u("A"), editada.codigo + u(" - ") + editada.descricao);
            s = t.commit();
        }
        if (!s) ErrorBox::Erros(s.error());
    }
};

class FrameEditor : public FrameAccess {
protected:
    // The saved data lives in a database of its own, while the rights and the log are reached
    // through cn in the configuration. A rollback on dados would therefore not undo a log line
    // already written.
    TestDb::FreshDatabase empresa{u("frm")};
    DbConnection dados = empresa.open();

    void SetUp() override
    {
        FrameAccess::SetUp();
        // The deferred key is checked at the commit and not at the UPDATE. A duplicate code thus
        // gets through grava() and makes the commit itself fail.
        sql(dados, u("CREATE TABLE Marcas (Codigo varchar(5) PRIMARY KEY DEFERRABLE INITIALLY DEFERRED, Descricao varchar(20))"));
        sql(dados, u("INSERT INTO Marcas VALUES ('0001', 'Volvo')"));
    }
    // Without rows string_agg gives NULL, which coalesce turns into an empty text, so an empty log
    // compares equal to "".
    QString logs() { return scalar(cn, u("SELECT coalesce(string_agg(concat_ws('|', CodEmpresa, Utilizador, Modulo, Accao, FormCaption, Conteudo), ' / '), '') FROM LogGeral")); }
};

TEST_F(FrameEditor, TheWindowSavesAndAuditsAfterTheCommitThroughAnAccessCheckedButton)
{
    frmTabMarcas w(dados);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.editada = {u("0001"), u("Volvo Trucks")};
    QTest::mouseClick(w.cmdAlterar, Qt::LeftButton);
    EXPECT_TRUE(msgs.entries.isEmpty());
    EXPECT_EQ(scalar(dados, u("SELECT Descricao FROM Marcas")), u("Volvo Trucks"));
    // The log names the session's own login (here the test server's), not the context's name.
    EXPECT_EQ(logs(), u("0001|") + TestDb::user() + u("|TB|A|Tabela de Marcas|0001 - Volvo Trucks"));

    // From here the button is refused, so neither the save nor the log line may happen; the
    // description must still be the one saved by the first click.
    refuse(cn, u("joao"), MainMod::ProgramName + u("frmTabMarcascmdAlterar"));
    w.editada = {u("0001"), u("Scania")};
    QTest::mouseClick(w.cmdAlterar, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(scalar(dados, u("SELECT Descricao FROM Marcas")), u("Volvo Trucks"));
}

TEST_F(FrameEditor, AFailedCommitRollsBackAndWritesNoAuditLine)
{
    sql(dados, u("INSERT INTO Marcas VALUES ('0002', 'Scania')"));
    frmTabMarcas w(dados);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.editada = {u("0002"), u("Volvo")}; // taken: the deferred key refuses at the commit
    QTest::mouseClick(w.cmdAlterar, Qt::LeftButton);
    ASSERT_EQ(msgs.entries.size(), 1);
    // 23505 is PostgreSQL's code for a duplicate key. It shows that the failure came from the key
    // and not from an earlier step.
    EXPECT_TRUE(msgs.entries[0].text.contains(u("23505"))) << msgs.entries[0].text.toStdString();
    EXPECT_EQ(scalar(dados, u("SELECT string_agg(Codigo || ' ' || Descricao, ', ' ORDER BY Codigo) FROM Marcas")), u("0001 Volvo, 0002 Scania"));
    EXPECT_EQ(logs(), u(""));
}

// The inner transaction is a savepoint of the outer one. Its line has to wait, because the outer
// one can still undo everything.
TEST_F(FrameEditor, TheAuditLineWaitsForTheOutermostCommit)
{
    frmTabMarcas w(dados);
    {
        Transacao t(dados);
        ASSERT_TRUE(t);
        ASSERT_TRUE(frmTabMarcas::grava(dados, u("0001"), {u("0001"), u("Volvo B")}).ok());
        {
            Transacao interior(dados);
            ASSERT_TRUE(interior);
            // A date and an amount are given here, while the line of the outer transaction leaves
            // them out and gets today's date and zero.
            w.janela.registaNoLog(interior, u("TB"), u("A"), u("interior"), u("2024-02-29"), Money::fromInt(3));
            ASSERT_TRUE(interior.commit().ok());
        }
        EXPECT_EQ(logs(), u("")) << "a savepoint's release is no commit";
        w.janela.registaNoLog(t, u("TB"), u("A"), u("exterior"));
        EXPECT_EQ(logs(), u(""));
        ASSERT_TRUE(t.commit().ok());
    }
    // Ordered by record number, the inner line comes first, so the waiting lines are written in
    // the order they were handed over.
    EXPECT_EQ(scalar(cn, u("SELECT string_agg(concat_ws('|', Conteudo, DataMov, Valor), ' / ' ORDER BY NumRegisto) FROM LogGeral")),
              u("interior|2024-02-29|3.0000 / exterior|") + scalar(cn, u("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')")) + u("|0.0000"));

    sql(cn, u("DELETE FROM LogGeral"));
    {
        // No commit follows: t is destroyed at the end of the block, which rolls back, and the
        // line handed to it is dropped without a message.
        Transacao t(dados);
        ASSERT_TRUE(t);
        w.janela.registaNoLog(t, u("TB"), u("A"), u("desfeito"));
    } // rolled back
    EXPECT_EQ(logs(), u(""));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

} // namespace

} // namespace FicheiroJanelaBaseTest

