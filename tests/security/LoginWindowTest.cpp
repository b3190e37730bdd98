// The login window and the server registration on the test server, offscreen: what they show, the
// road to the company selection, its refusals, the change of password it leads to, the first run.
#include "support/Logins.h"
#include "security/Login.h"
#include "security/ServidoresRegistados.h"
#include "security/data/Utilizadores.h"
#include "security/frmAlteraPassword.h"
#include "security/frmLogin.h"
#include "security/frmLoginPrimeiraUtilizacao.h"
#include "security/frmLoginRegServers.h"
#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "common/controls/SelOpta.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "core/Windows.h"
#include "db/ConfigSchema.h"
#include "db/Execucao.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"
#include "db/Versao.h"
#include "ui/ListView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>


namespace FicheiroLoginWindowTest {

using TestDb::scalar;

namespace {

using TestLogins::Login;
using TestLogins::nome;

using TestLogins::PasswordAna;

// Runs `passo` on the modal dialog that the next action opens, once it is up (looked for every
// few milliseconds, for at most two seconds).
template <typename Janela>
void quandoAbrir(std::function<void(Janela *)> passo, bool *visto)
{
    // A modal dialog runs its own event loop inside the call that opens it, so the caller arms
    // this timer first and the step then runs within that loop, before the call returns. `visto`
    // and whatever `passo` refers to must stay alive until then.
    auto *t = new QTimer;
    // Shared, because the lambda outlives this function and a reference to a local counter would
    // dangle.
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(t, &QTimer::timeout, [t, passo, visto, tentativas] {
        auto *j = qobject_cast<Janela *>(QApplication::activeModalWidget());
        // A modal window of another type casts to null and counts as a miss too. With a tick every
        // 10 ms, misses 1 to 199 wait on and the 200th falls through, leaving `*visto` false after
        // about two seconds.
        if (!j && ++*tentativas < 200) return;
        // Stopped before the step runs: a step that opens a further event loop would otherwise let
        // the timer fire again and run it twice. The timer is deleted later because this code runs
        // inside its own signal.
        t->stop();
        t->deleteLater();
        *visto = j != nullptr;
        if (!j) return;
        passo(j);
        // A dialog left open would keep the action that opened it from returning. Tests that pass
        // an empty step rely on this close.
        if (j->isVisible()) j->close();
    });
    t->start(10);
}

// Sets up one working user and two registered servers, of which only number 7 is the test server
// and is the remembered one. The company selection is replaced by a counter and the program's end
// by an exception, so a test can see where a login led without leaving the process.
class LoginWindow : public TestState::Test {
protected:
    TestDb::SharedConfig cfg;
    Login ana{nome("ana")};
    // Counts the requests to open the company selection: 1 means that a login got through, 0 that
    // it was stopped on the way.
    int selecoes = 0;
    // Becomes null by itself when the window is deleted, so testing `f` tells whether the login
    // window still exists.
    QPointer<frmLogin> f;
    void SetUp() override
    {
        // Refused logins are counted outside the window, so the count would outlive it. It is
        // cleared here and in TearDown, or three refusals in one test could make the login of the
        // next one wait.
        Seguranca::EsqueceTentativas();
        TestDb::useSuperuser();
        DbConnection root = cfg.open();
        TestLogins::semRegras(root, cfg.name());
        ASSERT_TRUE(Utilizadores::Grava(root, {ana.nome, PasswordAna, 0, 1, 0}).ok());
        // The session is held in globals. They start empty so that a test can tell whether the
        // window filled them.
        MainMod::UID.clear();
        MainMod::PWD.clear();
        // The numbers leave gaps, which shows that the selector's key is the registered number and
        // not the position in the list.
        MainMod::GravaServidorRegistado(3, u("antigo:1"), 0, u("x"));
        MainMod::GravaServidorRegistado(7, TestDb::server(), 0, QString());
        // Marks the earlier version's settings as already carried over, so opening the window
        // leaves this server list as it is. The test of that conversion sets it back to 0.
        UserSettings().setValue(u("WMarvolen/RegServers/JaConverteuModoAuth"), u("1"));
        UserSettings().setValue(u("WMarvolen/Servers/Name"), u("7"));
        // The lambda holds `this`, so TearDown has to remove the registration before the fixture
        // goes.
        Windows::registra(u("frmSelEmpresas"), [this] { ++selecoes; });
        // Throwing keeps the test process running and lets a test observe that the program was
        // asked to end.
        MainMod::setExitHandler([](int) { throw std::runtime_error("the program would end"); });
    }
    void TearDown() override
    {
        // After a good login the pointer is already null, and deleting null does nothing.
        delete f.data();
        Windows::remove(u("frmSelEmpresas"));
        MainMod::setExitHandler({});
        Seguranca::EsqueceTentativas();
    }
    void abre()
    {
        // Created on the heap because the window deletes itself after a good login; otherwise
        // TearDown deletes it.
        f = new frmLogin;
        f->show();
        QApplication::processEvents();
    }
    // The click returns only when the whole attempt is over, modal dialogs included, so messages
    // and counters can be read straight afterwards. The window must exist on entry and may be gone
    // on return, so a test checks `f` before using it again.
    void entra(const QString &login, const QString &password)
    {
        f->txtLogin->setText(login);
        f->txtPassword->setText(password);
        f->cmdOK->click();
        // Plain event processing can leave a deferred deletion pending, since Qt ties it to the
        // event loop level. Sending it explicitly makes `f` null here when the window has asked to
        // be deleted.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LoginWindow, ShowsTheRegisteredServersTheRememberedChoiceAndTheStrength)
{
    UserSettings().setValue(u("WMarvolen/Servers/Login"), ana.nome);
    abre();
    EXPECT_EQ(f->windowTitle(), u("WMarvolen"));
    // The list is a run of "key:text;" items, so a colon inside a server name is shown as a space:
    // number 3 with "antigo:1" becomes "3:antigo 1;". The name is copied first because `replace`
    // changes the string in place.
    EXPECT_EQ(f->eselServer->Lista(), u("3:antigo 1;7:") + QString(TestDb::server()).replace(u':', u' ') + u';');
    EXPECT_EQ(f->eselServer->Chave(), u("7"));
    EXPECT_EQ(f->txtLogin->text(), ana.nome);
    // The name kept for connecting has its colon, unlike the text shown in the selector.
    EXPECT_EQ(MainMod::Servidor, TestDb::server());
    EXPECT_TRUE(MainMod::UID.isEmpty()) << "choosing a server connects nobody";
    EXPECT_EQ(f->mnuConfigurar->text(), u("Registo de Servidores"));
    EXPECT_EQ(f->cmdOK->text(), u("&OK"));
    EXPECT_EQ(f->cmdCancelar->text(), u("&Fechar"));
    EXPECT_EQ(f->cmdAlterarPwd->text(), u("&Alterar Pwd."));
    EXPECT_EQ(f->txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->txtPassValidacao->text(), u("Fraca"));
    EXPECT_TRUE(f->lblDescPwd->text().startsWith(u("Password vazia é considerada uma falha de segurança.")));
    // The strength is worked out again at each change of the text: five small letters stay
    // "Fraca", mixed case with digits reaches "Média", and ana's own password is "Forte", which
    // also empties the advice.
    f->txtPassword->setText(u("frota"));
    EXPECT_EQ(f->txtPassValidacao->text(), u("Fraca"));
    f->txtPassword->setText(u("Frota2026"));
    EXPECT_EQ(f->txtPassValidacao->text(), u("Média"));
    f->txtPassword->setText(PasswordAna);
    EXPECT_EQ(f->txtPassValidacao->text(), u("Forte"));
    EXPECT_TRUE(f->lblDescPwd->text().isEmpty());
    EXPECT_FALSE(f->txtPassValidacao->focusPolicy() & Qt::TabFocus);
    f->txtPassword->setText(u("Frota20"));
    TestShots::guarda(f, u("login"));
    // Esc in the server selector does nothing.
    f->eselServer->Combo1()->setFocus();
    // A dialog closes on Esc by default when the key reaches it, hence the check that the window
    // is still visible as well as the unchanged choice.
    QTest::keyClick(f->eselServer->Combo1(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->eselServer->Chave(), u("7"));
    EXPECT_THROW(f->cmdCancelar->click(), std::runtime_error) << "\"&Fechar\" ends the program";
}

// An older configuration whose upgrade waits for a person (two accounts of ana's login once in form):
// the upgrade rewrites nothing and installs nothing, so the rights read as before (a refusal under
// ' ana' still refuses ana); at the login ana stops at the version's words and the company selection
// never opens; an administrator is told which rows to decide and how, and goes on to upgrade it.
TEST_F(LoginWindow, WhileTheConfigurationsUpgradeWaitsForAPersonAWorkingUserStopsAtItsWordsAndNothingIsGranted)
{
    // Always four digits, from 1000 to 9999: process 12345 gives 12345 % 9000 + 1000 = 4345.
    const QString codigo = QString::number(QCoreApplication::applicationPid() % 9000 + 1000);
    const QString antigo = u("000000010000");
    Login chefe{nome("chefe")};
    // Gathers the keys of the rights that a transfer needs, with the program's name in front, as
    // they are stored in the access rows. The check further down asks for all of them in one call.
    QStringList chaves;
    for (const ConfigSchema::Direito &d : ConfigSchema::Direitos())
        if (d.uso == u"transferencia")
            for (const QString &c : d.chaves) chaves << MainMod::ProgramName + c;
    // The administrator's session prepares it; the login window begins with nobody's.
    struct Sessao {
        // Runs on every way out of the test, including a failed ASSERT, which returns from the
        // body at once.
        ~Sessao() { MainMod::UID.clear(), MainMod::PWD.clear(); }
    } sessao;
    MainMod::UID = chefe.nome;
    MainMod::PWD = PasswordAna;
    {
        DbConnection root = cfg.open();
        // The administrator needs all three: a login on the server, the administrator role and a
        // row among the program's users.
        ASSERT_TRUE(Papeis::CriaLogin(root, chefe.nome, PasswordAna).ok());
        ASSERT_TRUE(Papeis::ConcedePapel(root, chefe.nome, Papeis::Admin, true).ok());
        ASSERT_TRUE(Utilizadores::Grava(root, {chefe.nome, PasswordAna, 1, 1, 0}).ok());
        TestLogins::daPapelEmpresa(root, codigo, ana.nome);
        // Turns the configuration into an older one. The "forma_" constraints go first, then ana
        // gets a second account whose name ends in a tab, which the E'' string makes from the two
        // characters \t. The old TemDireito carries a marker in a comment of its body so that it
        // can be recognised later. The version stamps come last.
        TestDb::exec(root, {u("DO $$ DECLARE r record; BEGIN FOR r IN SELECT conrelid::regclass::text AS t, conname FROM pg_constraint "
                              "WHERE contype = 'c' AND starts_with(conname, 'forma_') LOOP "
                              "EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.t, r.conname); END LOOP; END $$"),
                            QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES ('%1', 'E')").arg(codigo),
                            QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (E'%1\\t', 1, 1)").arg(ana.nome),
                            u("CREATE OR REPLACE FUNCTION public.TemDireito(p_empresa text, chaves text[]) RETURNS boolean LANGUAGE sql STABLE AS "
                              "$f$ SELECT /* leitura antiga */ NOT EXISTS (SELECT 1 FROM unnest(chaves) k WHERE NOT EXISTS (SELECT 1 FROM public.Acessos a "
                              "WHERE lower(btrim(a.Utilizador::text)) = session_user::text AND a.Empresa = p_empresa::public.citext "
                              "AND a.Chave = k::public.citext) OR EXISTS (SELECT 1 FROM public.Acessos a WHERE lower(btrim(a.Utilizador::text)) = "
                              "session_user::text AND a.Empresa = p_empresa::public.citext AND a.Chave = k::public.citext AND coalesce(a.Value, 1) = 0)) $f$"),
                            QStringLiteral("GRANT EXECUTE ON FUNCTION public.TemDireito(text, text[]) TO %1").arg(ana.nome),
                            QStringLiteral("UPDATE Actualiza SET Versao = '%1'").arg(antigo), QStringLiteral("UPDATE Entidade SET Versao = '%1'").arg(antigo)});
        // The old function trims spaces and ignores case in the user's name, so the rows of 'ana'
        // and ' ana' both count for ana. It answers true only if each key has a row and none of
        // its rows holds 0. With 1 under one name and 0 under the other, the refusal wins.
        for (const QString &c : chaves) {
            TestLogins::defineDireito(root, ana.nome, codigo, c, 1);
            TestLogins::defineDireito(root, u(" ") + ana.nome, codigo, c, 0);
        }
        // The upgrade cannot choose between the two accounts, so it reports failure. The checks
        // after it show that nothing was half done: same version, same function, no constraint put
        // back.
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(root, true, QString(), false);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.texto().contains(u("Elimine uma delas na Manutenção de Utilizadores."))) << r.texto().toStdString();
        EXPECT_EQ(scalar(root, "SELECT Versao FROM Actualiza"), antigo);
        // PostgreSQL returns the function's source with its comments, so finding the marker proves
        // that the old body is still installed.
        EXPECT_EQ(scalar(root, "SELECT strpos(pg_get_functiondef('public.temdireito(text, text[])'::regprocedure), 'leitura antiga') > 0"), u("true"));
        EXPECT_EQ(scalar(root, "SELECT count(*) FROM pg_constraint WHERE contype = 'c' AND starts_with(conname, 'forma_')"), u("0"));
    }
    {
        // The function compares with `session_user`, so the question has to be put over ana's own
        // connection; the superuser's would ask about somebody else.
        DbConnection como = TestLogins::abreComo(cfg.name(), ana.nome, PasswordAna);
        EXPECT_EQ(scalar(como, QStringLiteral("SELECT public.TemDireito('%1', '%2'::text[])::text").arg(codigo, Execucao::literalArray(chaves))), u("false"));
    }
    // Signed out before the window opens, so that whatever session appears next comes from the
    // login itself.
    MainMod::UID.clear();
    MainMod::PWD.clear();
    abre();
    entra(ana.nome, PasswordAna);
    EXPECT_EQ(messages.texts(), QStringList({u("A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!"),
                                             u("Contacte o Administrador do Sistema antes de Operar.")}));
    EXPECT_EQ(selecoes, 0);
    ASSERT_TRUE(f) << "the login window stays";
    // Cleared so that the indexes below count the administrator's messages only.
    messages.clear();
    entra(chefe.nome, PasswordAna);
    ASSERT_EQ(messages.entries.size(), 3) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries[1].text, u("Na Selecção de Empresas, Execute Utilitários -> Actualizar Todas as Empresas."));
    // Only the first line of the fixed text is compared; the rows to decide are checked separately
    // below.
    EXPECT_TRUE(messages.entries[2].text.startsWith(MainMod::TextoEscolhasPendentes.section(u'\n', 0, 0))) << messages.entries[2].text.toStdString();
    // The tab is shown to the reader as the two visible characters \t, since a real one could not
    // be told from a space.
    EXPECT_TRUE(messages.entries[2].text.contains(QStringLiteral("'%1' e '%1\\t'\nElimine uma delas na Manutenção de Utilizadores.").arg(ana.nome)))
        << messages.entries[2].text.toStdString();
    EXPECT_EQ(selecoes, 1);
}

TEST_F(LoginWindow, AGoodLoginRemembersServerAndLoginAndOpensTheCompanySelection)
{
    abre();
    // Typed in capitals on purpose: the session and the remembered login must both hold the name
    // as stored, not as typed.
    entra(ana.nome.toUpper(), PasswordAna);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(selecoes, 1);
    EXPECT_FALSE(f) << "the login window goes";
    EXPECT_EQ(MainMod::Utilizador, ana.nome);
    EXPECT_EQ(MainMod::Password, PasswordAna);
    UserSettings s;
    EXPECT_EQ(s.value(u("WMarvolen/Servers/Name")).toString(), u("7"));
    EXPECT_EQ(s.value(u("WMarvolen/Servers/Login")).toString(), ana.nome) << "the stored form";
    // The next start offers them again.
    s.setValue(u("WMarvolen/Servers/Name"), u("3"));
    abre();
    EXPECT_EQ(f->eselServer->Chave(), u("3"));
    EXPECT_EQ(f->txtLogin->text(), ana.nome);
}

TEST_F(LoginWindow, ABadLoginIsOneMessageAndTheWindowStays)
{
    abre();
    // A wrong password and a login that does not exist must look the same from outside: one
    // message, the same words, the focus back in the login.
    for (const auto &[login, password] : QList<std::pair<QString, QString>>{{ana.nome, u("Frota#2026X")}, {nome("ninguem"), PasswordAna}}) {
        messages.clear();
        entra(login, password);
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].text, u("Login ou Password Incorrectos"));
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->focusWidget(), f->txtLogin);
    }
    // The third refusal of that login in a row: its next try waits.
    entra(ana.nome, u("outra"));
    entra(ana.nome, u("outra"));
    messages.clear();
    entra(ana.nome, PasswordAna);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Demasiadas tentativas falhadas."))) << messages.entries[0].text.toStdString();
    EXPECT_EQ(selecoes, 0);
    EXPECT_TRUE(MainMod::Password.isEmpty());
}

// The earlier version kept the chosen server's name: its entry is chosen and its number kept.
TEST_F(LoginWindow, TheEarlierVersionsServerIsCarriedAndChosen)
{
    // "frota" is the name of the carried server, so the setting is rewritten to its number, "1".
    // "outra" matches nothing and stays as it was, while the selector falls back to the first
    // entry, which is also 1.
    for (const auto &[nomeGuardado, chave] : QList<std::pair<QString, QString>>{{u("frota"), u("1")}, {u("outra"), u("outra")}}) {
        // Each round needs a new window, as the conversion happens on opening; in the first round
        // there is nothing to delete.
        delete f.data();
        UserSettings s;
        s.setValue(u("WMarvolen/RegServers/JaConverteuModoAuth"), u("0"));
        s.setValue(u("WMarvolenAnterior/Config/txtServerSQL"), u("frota"));
        s.setValue(u("WMarvolenAnterior/Config/optWinAut"), u("false"));
        s.setValue(u("WMarvolen/Servers/Name"), nomeGuardado);
        abre();
        EXPECT_EQ(MainMod::LeServidorRegistado(1).servidor, u("frota"));
        EXPECT_EQ(UserSettings().value(u("WMarvolen/Servers/Name")).toString(), chave) << nomeGuardado.toStdString();
        EXPECT_EQ(f->eselServer->Chave(), u("1")) << "the first entry when nothing matches";
    }
}

TEST_F(LoginWindow, AnEmptyServerListOpensTheRegistrationAndOKSaysSo)
{
    // Writing an empty name under a number removes that registration, so these two lines leave the
    // list empty.
    MainMod::GravaServidorRegistado(3, QString(), 0, QString());
    MainMod::GravaServidorRegistado(7, QString(), 0, QString());
    bool visto = false;
    // Armed before the window opens, because the registration appears by itself and blocks until
    // it is closed.
    quandoAbrir<frmLoginRegServers>([](frmLoginRegServers *) {}, &visto);
    abre();
    QApplication::processEvents();
    EXPECT_TRUE(visto) << "the first activation opens the registration";
    entra(ana.nome, PasswordAna);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não existem servidores configurados!"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
}

// A flagged change opens the change of password; "&OK" pressed again while it is up does nothing.
TEST_F(LoginWindow, AFlaggedChangeLeadsToTheChangeWindowAndBackToTheLogin)
{
    DbConnection root = cfg.open();
    TestDb::exec(root, {QStringLiteral("UPDATE UserManagement SET AlteraPwd = 1 WHERE LoginName = '%1'").arg(ana.nome)});
    abre();
    bool visto = false;
    // Starts at -1 so that a step that never ran cannot be mistaken for "no messages".
    int mensagensDuranteAJanela = -1;
    quandoAbrir<frmAlteraPassword>(
        [&](frmAlteraPassword *d) {
            EXPECT_EQ(d->lblLogin->text(), ana.nome);
            const qsizetype antes = messages.entries.size();
            // A click made in code does not pass through the window system, so the modal dialog on
            // top does not block it. The login window itself has to ignore the second press while
            // the first is still being handled.
            f->cmdOK->click(); // busy: nothing
            mensagensDuranteAJanela = int(messages.entries.size() - antes);
            d->txtPassword->setText(PasswordAna);
            d->txtNPass->setText(u("Nova#2026xy"));
            d->txtCPass->setText(u("Nova#2026xy"));
            d->cmdOK->click();
        },
        &visto);
    entra(ana.nome, PasswordAna);
    EXPECT_TRUE(visto);
    EXPECT_EQ(mensagensDuranteAJanela, 0);
    EXPECT_EQ(selecoes, 0) << "the person enters with the new password, pressing \"&OK\" again";
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Password actualizada com sucesso!\rIntroduza-a novamente para entrar na aplicação."));
    ASSERT_TRUE(f);
    // The same window goes on after the change, with no session open, so the next login starts
    // from the beginning.
    EXPECT_TRUE(MainMod::UID.isEmpty()) << "the server choice ran again";
    messages.clear();
    entra(ana.nome, u("Nova#2026xy"));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(selecoes, 1);
}

// An expired password that need not be changed: advised, asked, and "Não" goes on.
TEST_F(LoginWindow, AnAdvisedChangeAnsweredNoEnters)
{
    DbConnection root = cfg.open();
    // The period is 30 days and the obligation is off, so an old password leads to advice and a
    // question instead of a forced change.
    TestDb::exec(root, {"UPDATE Entidade SET Pwd_Expira = 30, Pwd_ExpiraObriga = 0",
                        QStringLiteral("UPDATE UserManagement SET LastDtAlteraPass = '2024-01-01' WHERE LoginName = '%1'").arg(ana.nome)});
    abre();
    // Options are counted from 1, so 2 is "Não". The answer has to be set before the login, as the
    // question comes up inside it.
    messages.answerAlert(2);
    entra(ana.nome, PasswordAna);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].text, u("A sua password já não é alterada à 66 dias.\rRecomendamos a alteração de passwords a cada 30 dia(s)."));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(messages.entries[1].title, u("Pretende alterá-la agora?"));
    EXPECT_EQ(messages.entries[1].options, QStringList({u("Sim"), u("Não")}));
    EXPECT_EQ(selecoes, 1);
}

// A weak password against the configured rules: the warning, then the change window.
TEST_F(LoginWindow, AWeakPasswordIsToldAndMustBeChanged)
{
    DbConnection root = cfg.open();
    // Raises the minimum above the length of ana's password, so a password that was good when it
    // was stored now breaks the rules.
    TestDb::exec(root, {"UPDATE Entidade SET Pwd_CompMin = 14"});
    abre();
    bool visto = false;
    // The step does nothing and the helper closes the dialog, so the password stays unchanged and
    // the login must not go through.
    quandoAbrir<frmAlteraPassword>([](frmAlteraPassword *) {}, &visto);
    entra(ana.nome, PasswordAna);
    EXPECT_TRUE(visto);
    ASSERT_GE(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains(u("comprimento mínimo de 14 caracter(es)"))) << messages.entries[0].text.toStdString();
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
    EXPECT_EQ(selecoes, 0);
}

// A server without the program's configuration: its superuser typed in the login window leads,
// when the person agrees, to the first-run step, where the first administrator is chosen.
TEST_F(LoginWindow, TheFirstRunIsAStepOfItsOwnWithTheChosenAdministrator)
{
    const QString base = QStringLiteral("marvolen_t_win_%1").arg(QCoreApplication::applicationPid());
    // A run that stopped midway may have left this database behind, so it is dropped before the
    // test as well as after it.
    TestDb::dropDatabase(base);
    // Points the program at a database that does not exist yet, which is what makes the server
    // count as not configured. The users of the shared configuration play no part here.
    MainMod::ConfigDatabase = base;
    Login chefe{nome("chefe")};
    abre();
    messages.answerBox(Msg::Answer::Yes);
    bool visto = false;
    quandoAbrir<frmLoginPrimeiraUtilizacao>(
        [&](frmLoginPrimeiraUtilizacao *d) {
            EXPECT_EQ(d->txtServidor->text(), TestDb::server());
            EXPECT_EQ(d->txtSuperLogin->text(), TestDb::user());
            EXPECT_TRUE(d->txtSuperLogin->isEnabled());
            d->txtLogin->setText(u("chefe.frota"));
            d->txtPassword->setText(u("Chefe#2026x"));
            d->txtCPass->setText(u("Chefe#2026x"));
            d->cmdCriar->click(); // a dot in the login: refused in the program's words, no server asked
            EXPECT_TRUE(d->isVisible());
            // The password typed for the first try stays in place. Only the login is corrected,
            // and the confirmation now differs in its last letter, so this refusal can only come
            // from the confirmation.
            d->txtLogin->setText(chefe.nome);
            d->txtCPass->setText(u("Chefe#2026y"));
            d->cmdCriar->click(); // the confirmation differs: refused
            EXPECT_TRUE(d->isVisible());
            d->txtCPass->setText(u("Chefe#2026x"));
            TestShots::guarda(d, u("frmLoginPrimeiraUtilizacao"));
            d->cmdCriar->click();
        },
        &visto);
    entra(TestDb::user(), TestDb::password());
    EXPECT_TRUE(visto);
    // In order: the question whether to prepare the server, the refusal of the dotted login, the
    // refusal of the confirmation, and the success.
    ASSERT_EQ(messages.entries.size(), 4) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries[0].buttons, Msg::Buttons::YesNo);
    EXPECT_EQ(messages.entries[1].text, Papeis::RegraLoginCompleta);
    EXPECT_EQ(messages.entries[2].text, u("A nova password não condiz com a confirmação!"));
    EXPECT_EQ(messages.entries[3].text, u("O primeiro administrador foi criado.\rEntre agora com o login e a password que escolheu."));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtLogin->text(), chefe.nome);
    EXPECT_TRUE(f->txtPassword->text().isEmpty());
    messages.clear();
    // `entra` is not used because it would overwrite the login, and the one that the first run
    // left in the window is what is being tried.
    f->txtPassword->setText(u("Chefe#2026x"));
    f->cmdOK->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(selecoes, 1);
    TestDb::dropDatabase(base);
}

// Drives the server registration window on its own, without the login window. The results are read
// from the stored registrations and not only from the list on screen.
class ServersWindow : public TestState::Test {
protected:
    QPointer<frmLoginRegServers> f;
    void SetUp() override { TestDb::useSuperuser(); }
    void TearDown() override { delete f.data(); }
    void abre()
    {
        f = new frmLoginRegServers;
        f->show();
    }
    // Adds one server through the form. After a refusal the form stays open for editing, so the
    // caller must cancel before adding another.
    void novo(const QString &servidor, const QString &login, const QString &password)
    {
        f->cmdAdicionar->click();
        f->txtServer->setText(servidor);
        f->txtLogin->setText(login);
        f->txtPassword->setText(password);
        f->cmdGravar->click();
    }
    // One line per stored server with number, name, mode and login. An empty login leaves a space
    // at the end, as in "2 segundo:1 1 ".
    QStringList servidores()
    {
        QStringList out;
        for (const MainMod::ServidorRegistado &r : MainMod::ServidoresRegistados())
            out << QStringLiteral("%1 %2 %3 %4").arg(r.numero).arg(r.servidor).arg(r.modoAuth).arg(r.login);
        return out;
    }
};

TEST_F(ServersWindow, AServerIsKeptAfterItsTestAndWithoutItsPassword)
{
    abre();
    EXPECT_EQ(f->windowTitle(), u("Registo de Servidores SQL"));
    // The editing frame is visible only between starting an entry and saving or cancelling it, so
    // its visibility tells whether the window is editing.
    EXPECT_FALSE(f->fraServer->isVisible());
    // The spaces in front of the name must be gone from what is stored.
    novo(u("  ") + TestDb::server(), TestDb::user(), TestDb::password());
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(servidores(), QStringList{u("1 ") + TestDb::server() + u(" 0 ") + TestDb::user()});
    EXPECT_FALSE(UserSettings().contains(u("WMarvolen/RegServers/Pwd1")));
    // Searches the raw settings file as well, so the password would be found under whatever key it
    // had been written.
    QFile ficheiro(UserSettings().fileName());
    ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ficheiro.readAll().contains(TestDb::password().toUtf8())) << "the password is not kept anywhere";
    EXPECT_FALSE(f->fraServer->isVisible());
    EXPECT_EQ(f->lvwServers->rows()->text(0, 1), u("SQL Server"));

    struct Caso {
        QString servidor, login, password, inicio;
    };
    // The cases follow the order of the checks: a blank name, a name already registered, a missing
    // login, then the connection. The trailing space shows that names are trimmed before they are
    // compared. "localhost" names the same server in other words, so it passes as new and fails
    // only on its wrong password, while port 1 fails on connecting.
    const QList<Caso> recusas{
        {u(" "), u("x"), u("y"), u("Não pode continuar sem indicar o Servidor de SQL!")},
        {TestDb::server().toUpper() + u(" "), u("x"), u("y"), u("O servidor indicado já foi registado!")},
        {u("outro:5432"), QString(), u("y"), u("Não pode continuar sem indicar o Login!")},
        {u("127.0.0.1:1"), u("x"), u("y"), u("Não foi possível validar as credenciais introduzidas.\r")},
        {TestDb::server().replace(u("127.0.0.1"), u("localhost")), TestDb::user(), u("errada"),
         u("Não foi possível validar as credenciais introduzidas.\r")},
    };
    for (const Caso &c : recusas) {
        messages.clear();
        novo(c.servidor, c.login, c.password);
        ASSERT_EQ(messages.entries.size(), 1) << c.inicio.toStdString();
        // Only the start is compared, because the text after the line break depends on why the
        // connection failed.
        EXPECT_TRUE(messages.entries[0].text.startsWith(c.inicio)) << messages.entries[0].text.toStdString();
        EXPECT_TRUE(f->fraServer->isVisible()) << "still editing";
        f->cmdCancelar->click();
    }
    // None of the refused entries may have been stored.
    EXPECT_EQ(servidores().size(), 1);
    TestShots::guarda(f, u("frmLoginRegServers"));
}

TEST_F(ServersWindow, GapsAreReadAlteredAndWrittenCompactlyAndDeletesAreConfirmed)
{
    MainMod::GravaServidorRegistado(2, TestDb::server(), 0, u("velho"));
    MainMod::GravaServidorRegistado(5, u("segundo:1"), 1, QString());
    abre();
    ASSERT_EQ(f->lvwServers->rowCount(), 2);
    // Column 4 shows the stored number, so the second row reads 5 although it is at position 1.
    EXPECT_EQ(f->lvwServers->rows()->text(1, 4), u("5"));
    EXPECT_EQ(f->lvwServers->rows()->text(1, 1), u("Windows"));
    f->lvwServers->setSelectedRow(1);
    f->cmdAlterar->click();
    EXPECT_TRUE(f->optWindowsAthentication->isChecked()) << "a mode other than 0";
    EXPECT_FALSE(f->txtLogin->isEnabled()) << "the operating system's login needs none typed";
    TestShots::guarda(f, u("frmLoginRegServersEdicao"));
    f->cmdCancelar->click();
    f->lvwServers->setSelectedRow(0);
    f->cmdAlterar->click();
    EXPECT_EQ(f->modo(), u("A"));
    EXPECT_TRUE(f->txtLogin->isEnabled());
    EXPECT_FALSE(f->txtServer->isEnabled()) << "a registered name cannot change";
    EXPECT_EQ(f->txtLogin->text(), u("velho"));
    EXPECT_TRUE(f->optSQLAuthentication->isChecked());
    EXPECT_TRUE(f->txtPassword->text().isEmpty()) << "no password is kept to show";
    f->txtLogin->setText(TestDb::user());
    f->txtPassword->setText(TestDb::password());
    // Saving writes the whole list again without gaps: number 2 becomes 1 and number 5 becomes 2,
    // although only the first was edited.
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(servidores(), QStringList({u("1 ") + TestDb::server() + u(" 0 ") + TestDb::user(), u("2 segundo:1 1 ")}));

    f->lvwServers->setSelectedRow(0);
    // Refused first, then accepted. The messages are not cleared in between, so index 1 below is
    // the second question.
    messages.answerDelete(false);
    f->cmdEliminar->click();
    EXPECT_EQ(servidores().size(), 2);
    messages.answerDelete(true);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].text, u("Eliminação do Registo do Servidor ") + TestDb::server());
    EXPECT_EQ(messages.entries[1].title, u("Confirmar Eliminação :"));
    // The remaining server moves up from number 2 to 1, as deleting closes the gap too.
    EXPECT_EQ(servidores(), QStringList{u("1 segundo:1 1 ")});
}

TEST_F(ServersWindow, AHundredAndFirstServerIsRefused)
{
    // Fills the list exactly to its limit. Stored directly, without the window's connection test,
    // so the names need not lead to a real server.
    for (int n = 1; n <= 100; ++n) MainMod::GravaServidorRegistado(n, QStringLiteral("servidor%1:5432").arg(n), 0, u("x"));
    abre();
    ASSERT_EQ(f->lvwServers->rowCount(), 100);
    f->cmdAdicionar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não é possível registar mais de 100 servidores!"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
    // The refusal comes before editing begins: the frame stays hidden and the mode stays empty, so
    // there is nothing to cancel.
    EXPECT_FALSE(f->fraServer->isVisible());
    EXPECT_TRUE(f->modo().isEmpty());
    EXPECT_EQ(servidores().size(), 100);
}

} // namespace

} // namespace FicheiroLoginWindowTest

