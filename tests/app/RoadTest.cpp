// A new user's whole road on a server the program has never seen, through the windows the program
// registers: the login window, the first run with the administrator the person chooses, the login
// with that account, the company selection with no company, the first company created from its
// menu, entering it, the main window, Log Off back to the selection.
#include "common/dialogs/Modal.h"
#include "security/Logins.h"
#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/TestDb.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "app/Janelas.h"
#include "app/frmPrincipal.h"
#include "company/frmCriaEmpresa.h"
#include "company/frmSelEmpresas.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "core/Windows.h"
#include "security/Login.h"
#include "security/ServidoresRegistados.h"
#include "security/frmLogin.h"
#include "security/frmLoginPrimeiraUtilizacao.h"
#include "ui/ListView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

using TestDb::scalar;

namespace {

// Company databases of four-digit codes are server-wide names: one test at a time holds them.
constexpr qint64 TrincoCodigos = 0x4d617277;
const QString Codigo = QStringLiteral("9951");

template <typename T>
T *janelaVisivel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<T *>(w); j && j->isVisible()) return j;
    return nullptr;
}

class Estrada : public TestState::Test {
protected:
    DbConnection trinco;
    TestLogins::Login chefe{TestLogins::nome("chefe")};
    const QString base = QStringLiteral("marvolen_t_road_%1").arg(QCoreApplication::applicationPid());

    void SetUp() override
    {
        Seguranca::EsqueceTentativas();
        TestDb::useSuperuser();
        trinco = TestDb::open(QStringLiteral("postgres"));
        TestDb::exec(trinco, {QStringLiteral("SELECT pg_advisory_lock(%1)").arg(TrincoCodigos)});
        limpa();
        MainMod::ConfigDatabase = base;
        MainMod::UID.clear();
        MainMod::PWD.clear();
        UserSettings().setValue(u("WMarvolen/RegServers/JaConverteuModoAuth"), u("1"));
        MainMod::GravaServidorRegistado(1, TestDb::server(), 0, QString());
        MainMod::setExitHandler([](int) { throw std::runtime_error("the program would end"); });
        App::registaJanelas();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete frmPrincipal::instancia();
        if (frmSelEmpresas::carregada()) delete frmSelEmpresas::instancia();
        for (const char *n : {"frmLogin", "frmSelEmpresas", "frmPrincipal", "WMenu"}) Windows::remove(QString::fromLatin1(n));
        MainMod::setExitHandler({});
        Seguranca::EsqueceTentativas();
        limpa();
    }
    void limpa()
    {
        TestDb::dropDatabase(QStringLiteral("marvolen") + Codigo);
        TestDb::dropDatabase(base);
        TestDb::exec(trinco, {QStringLiteral("DROP ROLE IF EXISTS marvolen_rw_%1").arg(Codigo)});
    }
    QAction *entrada(QWidget *w, const char *nome)
    {
        auto *a = w->findChild<QAction *>(QLatin1String(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a;
    }
    QString mostrado() { return messages.texts().join(u'|'); }
};

TEST_F(Estrada, ANewUserCreatesTheFirstAdministratorAndAFirstCompanyAndReachesTheMainWindow)
{
    ASSERT_TRUE(Windows::abre(u("frmLogin")));
    frmLogin *login = janelaVisivel<frmLogin>();
    ASSERT_NE(login, nullptr);
    TestShots::guarda(login, u("road-login"));

    // The server has no configuration database: its superuser is asked for the first run, which
    // makes the administrator the person chooses.
    messages.answerBox(Msg::Answer::Yes);
    bool criou = false;
    Modal::quandoAbrir(
        [&](QDialog *d) {
            auto *p = qobject_cast<frmLoginPrimeiraUtilizacao *>(d);
            ASSERT_NE(p, nullptr) << d->objectName().toStdString();
            p->txtLogin->setText(chefe.nome);
            p->txtPassword->setText(u("Chefe#2026x"));
            p->txtCPass->setText(u("Chefe#2026x"));
            p->cmdCriar->click();
        },
        &criou);
    login->txtLogin->setText(TestDb::user());
    login->txtPassword->setText(TestDb::password());
    login->cmdOK->click();
    ASSERT_TRUE(criou);
    EXPECT_EQ(scalar(trinco, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(base)), "1");
    EXPECT_FALSE(TestLogins::abre(base, chefe.nome, u("Chefe#2026y")));
    EXPECT_TRUE(TestLogins::abre(base, chefe.nome, u("Chefe#2026x")));

    // The chosen administrator logs in: the company selection comes, empty, with the menus.
    messages.clear();
    login->txtLogin->setText(chefe.nome);
    login->txtPassword->setText(u("Chefe#2026x"));
    login->cmdOK->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
    EXPECT_EQ(MainMod::UID, chefe.nome);
    EXPECT_EQ(janelaVisivel<frmLogin>(), nullptr);
    frmSelEmpresas *sel = janelaVisivel<frmSelEmpresas>();
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->lvwEmpresas->rowCount(), 0);

    // The first company, from the "&Empresas" menu.
    bool editou = false;
    Modal::quandoAbrir(
        [&](QDialog *d) {
            auto *e = qobject_cast<frmCriaEmpresa *>(d);
            ASSERT_NE(e, nullptr) << d->objectName().toStdString();
            e->txtCodigo->setText(Codigo);
            e->txtDescricao->setText(u("Primeira Frota, Lda"));
            messages.answerAlert(1);
            e->cmdOK->click();
        },
        &editou);
    entrada(sel, "criar")->trigger();
    ASSERT_TRUE(editou);
    EXPECT_EQ(scalar(trinco, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'marvolen%1'").arg(Codigo)), "1");
    ASSERT_EQ(sel->lvwEmpresas->rowCount(), 1) << mostrado().toStdString();
    EXPECT_EQ(sel->lvwEmpresas->rows()->text(0, 0), Codigo);
    TestShots::guarda(sel, u("road-selection"));

    // Entering it shows the main window with the company and the user.
    messages.clear();
    sel->lvwEmpresas->setSelectedRow(0);
    sel->cmdSelecionar->click();
    ASSERT_TRUE(TestWait::until([] { return frmPrincipal::instancia() && frmPrincipal::instancia()->isVisible(); }, 5000))
        << mostrado().toStdString();
    EXPECT_EQ(MainMod::CodEmpresa, Codigo);
    EXPECT_FALSE(sel->isVisible());
    EXPECT_EQ(frmPrincipal::instancia()->pnlEmpresa->text(), u("Primeira Frota, Lda"));
    EXPECT_EQ(frmPrincipal::instancia()->pnlUtilizador->text(), chefe.nome);
    {
        DbConnection cfg = TestDb::open(base);
        EXPECT_EQ(scalar(cfg, "SELECT count(*) FROM LogGeral WHERE CodEmpresa = '9951'") != "0", true);
    }
    TestShots::guarda(frmPrincipal::instancia(), u("road-main-window"));

    // Log Off goes back to the selection, as it was left.
    messages.clear();
    frmPrincipal::instancia()->accao(u("LogOff"))->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TestWait::until([sel] { return sel->isVisible(); }, 5000)) << mostrado().toStdString();
    EXPECT_TRUE(frmPrincipal::instancia() == nullptr || !frmPrincipal::instancia()->isVisible());
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

} // namespace
