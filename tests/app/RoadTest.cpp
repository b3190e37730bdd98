// A new user's whole road on a server the program has never seen, through the windows the program
// registers: the login window, the first run with the administrator the person chooses, the login
// with that account, the company selection with no company, the first company created from its
// menu, entering it, the main window, Log Off back to the selection.
#include "common/dialogs/Modal.h"
#include "support/Logins.h"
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
#include "db/CSql.h"
#include "db/LocalServer.h"
#include "core/UserSettings.h"
#include "core/Windows.h"
#include "security/Login.h"
#include "security/ServidoresRegistados.h"
#include "security/frmLogin.h"
#include "security/frmLoginPrimeiraUtilizacao.h"
#include "ui/ListView.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>


namespace FicheiroRoadTest {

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
    // A superuser's connection to `database` of the server the road runs on.
    std::function<DbConnection(const QString &database)> abreComoSuper = [](const QString &database) { return TestDb::open(database); };

    // The chosen administrator logs in, creates the first company from the selection's menu,
    // enters it, and logs off back to the selection.
    void primeiraEmpresa()
    {
        DbConnection postgres = abreComoSuper(QStringLiteral("postgres"));
        frmLogin *login = janelaVisivel<frmLogin>();
        ASSERT_NE(login, nullptr);
        const QString admin = chefe.nome;
        // The chosen administrator logs in: the company selection comes, empty, with the menus.
        messages.clear();
        login->txtLogin->setText(admin);
        login->txtPassword->setText(u("Chefe#2026x"));
        login->cmdOK->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
        EXPECT_EQ(MainMod::UID, admin);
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
        EXPECT_EQ(scalar(postgres, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'marvolen%1'").arg(Codigo)), "1");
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
        EXPECT_EQ(frmPrincipal::instancia()->pnlUtilizador->text(), admin);
        {
            DbConnection cfg = abreComoSuper(MainMod::ConfigDatabase);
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
};

TEST_F(Estrada, ANewUserCreatesTheFirstAdministratorAndAFirstCompanyAndReachesTheMainWindow)
{
    MainMod::ConfigDatabase = base;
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

    primeiraEmpresa();
}

} // namespace

namespace {

// The README's road: the program's own local server, made on first use, with its superuser taken
// from its password file for the first run.
TEST_F(Estrada, OnTheLocalServerTheFirstRunNeedsOnlyTheAdministratorsChoice)
{
    QTemporaryDir pasta;
    qputenv("MARVOLEN_LOCAL_DIR", QFile::encodeName(pasta.path() + QStringLiteral("/local")));
    if (::geteuid() == 0) ::chmod(QFile::encodeName(pasta.path()).constData(), 0711);
    Result<LocalServer::Info> local = LocalServer::ensureRunning();
    ASSERT_TRUE(local.ok()) << local.error().text.toStdString();
    const QString super = local->superuserPassword();
    abreComoSuper = [super](const QString &database) {
        DbConnection cn;
        const Status s = Sql.CreateDBConnection(cn, u("(local)"), database, LocalServer::Superuser, super, 30, Autenticacao::Senha);
        EXPECT_TRUE(s.ok()) << database.toStdString() << ": " << (s ? std::string() : s.error().text.toStdString());
        return cn;
    };
    MainMod::GravaServidorRegistado(1, u("(local)"), 0, QString());

    ASSERT_TRUE(Windows::abre(u("frmLogin")));
    frmLogin *login = janelaVisivel<frmLogin>();
    ASSERT_NE(login, nullptr);
    bool criou = false;
    bool bloqueado = false;
    Modal::quandoAbrir(
        [&](QDialog *d) {
            auto *p = qobject_cast<frmLoginPrimeiraUtilizacao *>(d);
            ASSERT_NE(p, nullptr) << d->objectName().toStdString();
            bloqueado = !p->txtSuperLogin->isEnabled() && !p->txtSuperPassword->isEnabled();
            p->txtLogin->setText(chefe.nome);
            p->txtPassword->setText(u("Chefe#2026x"));
            p->txtCPass->setText(u("Chefe#2026x"));
            p->cmdCriar->click();
        },
        &criou);
    messages.answerBox(Msg::Answer::Yes);
    login->cmdOK->click();
    EXPECT_TRUE(criou) << mostrado().toStdString();
    EXPECT_TRUE(bloqueado);
    messages.clear();
    primeiraEmpresa();
    frmPrincipal *p = frmPrincipal::instancia();
    delete p;
    if (frmSelEmpresas::carregada()) delete frmSelEmpresas::instancia();
    EXPECT_TRUE(LocalServer::stop().ok());
    qunsetenv("MARVOLEN_LOCAL_DIR");
}

} // namespace

} // namespace FicheiroRoadTest

