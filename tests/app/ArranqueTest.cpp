// The start-up road with the windows above it replaced by recording hooks and the printers by a
// source of the test's own.
#include "app/Arranque.h"
#include "core/Passwords.h"
#include "common/SystemServices.h"
#include "core/MainMod.h"
#include "security/ServidoresRegistados.h"
#include "support/GlobalState.h"
#include "support/Text.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>


namespace FicheiroArranqueTest {

namespace {

using Entry = Msg::RecordingMessages::Entry;

class Impressoras : public SystemServices::PrinterSource {
public:
    enum class Estado { Presente, Ilegivel, Ausente } estado = Estado::Presente;
    Impressoras() { SystemServices::installPrinters(this); }
    ~Impressoras() override { SystemServices::installPrinters(nullptr); }
    std::optional<SystemServices::PrinterSettings> settings(const QString &nome) override
    {
        pedidas << nome;
        if (estado != Estado::Presente) return std::nullopt;
        return SystemServices::PrinterSettings{9, 1};
    }
    std::optional<QString> defaultPrinter() override
    {
        if (estado == Estado::Ausente) return std::nullopt;
        return u("Escritório");
    }
    QStringList pedidas;
};

class Arranque : public TestState::Test {
protected:
    void SetUp() override
    {
        ganchos.mostraLogin = [this] { chamadas << u("login"); };
        ganchos.verificaLogin = [this](const QString &s, const QString &l, const QString &p) -> Status {
            chamadas << u("verifica %1/%2/%3").arg(s, l, p);
            return verifica;
        };
        ganchos.entraDirecto = [this](const QString &codigo) -> Status {
            chamadas << u("entra ") + codigo;
            return entra;
        };
        consola.erro = [this](const QString &l) { erros << l; };
        consola.pastaPrograma = pasta.path() + u'/';
        consola.nomePrograma = u("WMarvolen");
        MainMod::GravaServidorRegistado(1, u("SrvA"), 0, u("joao"));
        MainMod::GravaServidorRegistado(2, u("srvos"), 1, u("maria"));
        cifra = *MainMod::EncriptaPassword(u("segredo"));
    }

    std::optional<int> corre(const QString &linha) { return MainMod::Main(linha, ganchos, instancia, consola); }

    QStringList mostrado() const
    {
        QStringList out;
        for (const Entry &e : messages.entries) out << (e.kind == Entry::Alert ? e.title : e.text);
        return out;
    }

    // The road with that lock goes on to the login window, nothing said.
    void chegaAoLogin(App::InstanciaUnica &lock)
    {
        EXPECT_EQ(MainMod::Main(u(""), ganchos, lock, consola), std::nullopt);
        EXPECT_TRUE(messages.entries.isEmpty());
        EXPECT_EQ(chamadas, QStringList{u("login")});
    }

    QTemporaryDir pasta;
    Impressoras impressoras;
    App::InstanciaUnica instancia{pasta.path() + u("/instancia.lock")};
    App::Ganchos ganchos;
    App::ConsolaServico consola;
    QStringList chamadas, erros;
    Status verifica;
    Status entra;
    QString cifra;
};

TEST(PalavrasArranque, EveryBlankStartsTheNextWord)
{
    struct Caso {
        const char *linha, *servidor, *login, *codigo, *password;
    };
    const Caso casos[] = {
        {"", "", "", "", ""},
        {"srv", "srv", "", "", ""},
        {"srv joao 0001 cifra", "srv", "joao", "0001", "cifra"},
        {" srv joao", "srv", "joao", "", ""},          // one blank in front is the one put there
        {"srv  joao x", "srv", "", "joao", "x"},        // two blanks skip a word
        {"  joao", "", "joao", "", ""},
        {"a b c d e f", "a", "b", "c", "d"},            // words after the fourth are dropped
        {"host:5432 ana ABCD P1_x-y", "host:5432", "ana", "ABCD", "P1_x-y"},
    };
    for (const Caso &c : casos) {
        const App::PalavrasArranque p = App::SeparaPalavras(u(c.linha));
        EXPECT_EQ(p.servidor, u(c.servidor)) << c.linha;
        EXPECT_EQ(p.utilizador, u(c.login)) << c.linha;
        EXPECT_EQ(p.codEmpresa, u(c.codigo)) << c.linha;
        EXPECT_EQ(p.password, u(c.password)) << c.linha;
    }
    EXPECT_EQ(App::LinhaDeComando({u("srv"), u(""), u("joao")}), u("srv  joao")) << "an empty argument is an empty word";
    EXPECT_EQ(App::LinhaDeComando({}), u(""));
}

TEST_F(Arranque, AnEmptyCommandLineOpensTheLoginWindow)
{
    MainMod::ListaAnos.clear();
    MainMod::SeparadorDecimal.clear();
    EXPECT_EQ(corre(u("")), std::nullopt);
    EXPECT_EQ(chamadas, QStringList{u("login")});
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_TRUE(MainMod::ListaAnos.startsWith(u("1900:1900;"))) << "the year list is built";
    EXPECT_FALSE(MainMod::SeparadorDecimal.isEmpty()) << "the regional settings are read";
    EXPECT_EQ(impressoras.pedidas, QStringList{u("Escritório")}) << "the default printer's paper is read";
    EXPECT_TRUE(MainMod::Servidor.isEmpty());
    EXPECT_TRUE(MainMod::LoginArgumento.isEmpty());
}

TEST_F(Arranque, APrinterWhosePaperCannotBeReadMeansA4)
{
    impressoras.estado = Impressoras::Estado::Ilegivel;
    EXPECT_EQ(corre(u("  ")), std::nullopt);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não foi possivel detectar o papel definido na impressora\rVai ser utilizado o formato A4 por defeito"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(chamadas, QStringList{u("login")});
}

// Where the system lists no printer (no print service), the printer layer's PDF output is the
// default printer, A4 portrait: the start goes on to the login window without a box.
TEST_F(Arranque, WithoutAPrintServiceThePdfOutputIsTheDefaultPrinter)
{
    SystemServices::QtPrinters sistema;
    const std::optional<QString> padrao = sistema.defaultPrinter();
    if (padrao && *padrao != SystemServices::ImpressoraPdf) GTEST_SKIP() << "this machine lists printers";
    EXPECT_EQ(padrao, SystemServices::ImpressoraPdf);
    const std::optional<SystemServices::PrinterSettings> a4 = sistema.settings(SystemServices::ImpressoraPdf);
    ASSERT_TRUE(a4);
    EXPECT_EQ(a4->paperSize, 9);
    EXPECT_EQ(a4->orientation, 1);
    SystemServices::installPrinters(&sistema);
    EXPECT_EQ(corre(u("")), std::nullopt);
    SystemServices::installPrinters(&impressoras);
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().join(u'|').toStdString();
    EXPECT_EQ(chamadas, QStringList{u("login")});
}

// A printer query that fails keeps the design's road.
TEST_F(Arranque, WithoutAPrinterTheUserEndsOrGoesOnWithoutListings)
{
    impressoras.estado = Impressoras::Estado::Ausente;
    const QStringList avisos{u("WErros"), u("Certifique-se que tem pelo menos uma impressora instalada"), u("Que pretende fazer?")};

    // Going on reaches the login window, even with a command line of the direct road.
    messages.answerAlert(2);
    EXPECT_EQ(corre(u("SrvA joao 0001 ") + cifra), std::nullopt);
    EXPECT_EQ(mostrado(), avisos + QStringList{u("Não será possivel tirar listagens")});
    EXPECT_EQ(messages.entries[1].title, u("Não foi possivel recolher informação sobre as impressoras"));
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Exclamation);
    EXPECT_EQ(messages.entries[2].options, (QStringList{u("Terminar"), u("Continuar")}));
    EXPECT_EQ(messages.entries[3].icon, Msg::Icon::Information);
    EXPECT_EQ(chamadas, QStringList{u("login")}) << "the command line is not looked at";

    // Ending, or cancelling the picker, ends the program.
    for (int resposta : {1, 0}) {
        messages.clear();
        chamadas.clear();
        messages.answerAlert(resposta);
        EXPECT_EQ(corre(u("")), 0) << resposta;
        EXPECT_EQ(mostrado(), avisos) << resposta;
        EXPECT_TRUE(chamadas.isEmpty()) << resposta;
    }
}

TEST_F(Arranque, ASecondInstanceIsRefusedAndTheFirstKeepsRunning)
{
    App::InstanciaUnica primeira{pasta.path() + u("/outra.lock")};
    ASSERT_TRUE(primeira.adquire());
    App::InstanciaUnica segunda{pasta.path() + u("/outra.lock")};
    EXPECT_EQ(MainMod::Main(u(""), ganchos, segunda, consola), 1);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Só pode iniciar uma instância da aplicação de cada vez!"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_TRUE(primeira.adquire()) << "the running instance still holds its lock";
    EXPECT_TRUE(QFileInfo::exists(pasta.path() + u("/outra.lock")));

    // A service mode runs all the same.
    messages.clear();
    EXPECT_EQ(MainMod::Main(u(" <@>ACT_CHK"), ganchos, segunda, consola), 0);
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(QDir(pasta.path()).entryList({u("WMarvolen*.txt")}, QDir::Files).size(), 1);
}

TEST_F(Arranque, TheLockOfAnInstanceThatDiedIsTakenOver)
{
    // What a killed instance leaves: its lock file naming a process that no longer runs.
    const QString caminho = pasta.path() + u("/morta.lock");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2147483646\nWMarvolen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    App::InstanciaUnica nova{caminho};
    chegaAoLogin(nova);
}

// Another process holding the lock (a shell's flock(1), then sleep(1) in its place, stands in for
// a running instance) refuses the start until it is killed; then the lock is free at once, with
// nothing left to clear. The shell says it holds the lock only after flock(1) has ended: until
// then that process of its own holds it too, and would outlive the kill of the shell.
TEST_F(Arranque, AnInstanceInAnotherProcessRefusesTheStartUntilItIsKilled)
{
    const QString caminho = pasta.path() + u("/viva.lock");
    QProcess outra;
    outra.start(u("sh"), {u("-c"), u("exec 9>\"$1\" && flock 9 && echo presa && exec sleep 60"), u("sh"), caminho});
    ASSERT_TRUE(outra.waitForStarted());
    ASSERT_TRUE(TestWait::until([&] { return outra.canReadLine() || outra.state() == QProcess::NotRunning; }))
        << "the other process never held the lock";
    ASSERT_EQ(outra.readLine(), QByteArray("presa\n")) << outra.readAllStandardError().toStdString();
    App::InstanciaUnica nova{caminho};
    EXPECT_EQ(MainMod::Main(u(""), ganchos, nova, consola), 1);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Só pode iniciar uma instância da aplicação de cada vez!"));
    outra.kill();
    ASSERT_TRUE(outra.waitForFinished());
    messages.clear();
    chegaAoLogin(nova);
}

// A program the instance starts (the .xls reader, a viewer) does not inherit its lock: it would
// keep the next start out after the instance ended.
TEST_F(Arranque, AProgramTheInstanceStartsDoesNotKeepItsLock)
{
    const QString caminho = pasta.path() + u("/filho.lock");
    QProcess filho;
    {
        App::InstanciaUnica primeira{caminho};
        ASSERT_TRUE(primeira.adquire());
        filho.start(u("sleep"), {u("60")});
        ASSERT_TRUE(filho.waitForStarted());
    }
    App::InstanciaUnica seguinte{caminho};
    EXPECT_TRUE(seguinte.adquire()) << "the child still holds the ended instance's lock";
    filho.kill();
    filho.waitForFinished();
}

// An earlier version of the program locks with QLockFile: while it runs, this one does not start.
TEST_F(Arranque, ARunningEarlierVersionsLockRefusesTheStart)
{
    const QString caminho = pasta.path() + u("/anterior.lock");
    QLockFile anterior(caminho);
    ASSERT_TRUE(anterior.tryLock(0));
    App::InstanciaUnica nova{caminho};
    EXPECT_FALSE(nova.adquire());
    anterior.unlock();
    EXPECT_TRUE(nova.adquire());
}

TEST_F(Arranque, ALockThatCannotBeWrittenRefusesNoStart)
{
    App::InstanciaUnica semPasta{pasta.path() + u("/nao/existe/instancia.lock")};
    chegaAoLogin(semPasta);
}

TEST_F(Arranque, TheDirectRoadChecksTheLoginOnTheRegisteredServerAndEntersTheCompany)
{
    EXPECT_EQ(corre(u("srva joao abcd ") + cifra + u(" mais palavras")), std::nullopt);
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(chamadas, (QStringList{u("verifica srva/joao/segredo"), u("entra abcd")}));
    EXPECT_EQ(MainMod::Servidor, u("srva"));
    EXPECT_EQ(MainMod::Utilizador, u("joao"));
    EXPECT_EQ(MainMod::LoginArgumento, u("joao"));
    EXPECT_EQ(MainMod::CodEmpresa, u("abcd")) << "the company entry matches the code ignoring case";
    EXPECT_EQ(MainMod::Password, u("segredo"));
    EXPECT_EQ(MainMod::UID, u("joao"));
    EXPECT_EQ(MainMod::PWD, u("segredo"));
    EXPECT_FALSE(MainMod::AutenticacaoWindows);
}

TEST_F(Arranque, AServerOfOperatingSystemAuthenticationSendsNoPassword)
{
    EXPECT_EQ(corre(u("SRVOS maria 0002 ") + cifra), std::nullopt);
    EXPECT_TRUE(MainMod::AutenticacaoWindows);
    EXPECT_TRUE(MainMod::PWD.isEmpty());
    EXPECT_EQ(chamadas, (QStringList{u("verifica SRVOS/maria/segredo"), u("entra 0002")}));
}

TEST_F(Arranque, TheDirectRoadFallsBackToTheLoginWindowAndNeverEntersAnotherCompany)
{
    const QString incorrectos = u("Login ou Password Incorrectos");
    struct Caso {
        QString linha;
        bool recusaLogin = false;
        bool semEmpresa = false;
        QString mensagem; // empty: none from the road; "?": an error whatever its text
        QStringList chamadas;
    };
    const QList<Caso> casos{
        // A server this user never registered gets no password at all.
        {u("outro joao 0001 ") + cifra, false, false, u("O Servidor \"outro\" não está registado neste posto!"), {u("login")}},
        // A password that does not decipher is an error, not a wrong password sent on.
        {u("SrvA joao 0001 P1AAAA"), false, false, u("?"), {u("login")}},
        // One word: a server and an empty login, which the check refuses.
        {u("SrvA"), true, false, incorrectos, {u("verifica SrvA//"), u("login")}},
        // Two blanks: an empty login, the next word taken for the company.
        {u("SrvA  joao ") + cifra, true, false, incorrectos, {u("verifica SrvA//segredo"), u("login")}},
        // The company entry found no row: it says so itself; the road opens the login window.
        {u("SrvA joao ZZZZ ") + cifra, false, true, QString(), {u("verifica SrvA/joao/segredo"), u("entra ZZZZ"), u("login")}},
    };
    for (const Caso &c : casos) {
        messages.clear();
        chamadas.clear();
        verifica = c.recusaLogin ? Status(Error{0, incorrectos}) : Status();
        entra = c.semEmpresa ? Status(Error{0, u("Não existe a empresa ZZZZ")}) : Status();
        EXPECT_EQ(corre(c.linha), std::nullopt) << c.linha.toStdString();
        EXPECT_EQ(chamadas, c.chamadas) << c.linha.toStdString();
        // Nothing of the command line's login stays for the login typed next (its Log Off must
        // not end the program).
        EXPECT_TRUE(MainMod::LoginArgumento.isEmpty()) << c.linha.toStdString();
        EXPECT_TRUE(MainMod::Password.isEmpty()) << c.linha.toStdString();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(messages.entries.isEmpty()) << c.linha.toStdString();
            continue;
        }
        ASSERT_EQ(messages.entries.size(), 1) << c.linha.toStdString();
        if (c.mensagem != u"?") {
            EXPECT_EQ(messages.entries[0].text, c.mensagem);
        }
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    }
}

TEST_F(Arranque, WordsWithoutAServerEndTheProgram)
{
    EXPECT_EQ(corre(u("  joao 0001")), 1);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não definiu o Servidor"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(Arranque, AnErrorOnTheRoadIsShownAndEndsTheProgram)
{
    ganchos.verificaLogin = [](const QString &, const QString &, const QString &) -> Status {
        throw std::overflow_error("Overflow");
    };
    EXPECT_EQ(corre(u("SrvA joao 0001 ") + cifra), 1);
    EXPECT_EQ(mostrado(), (QStringList{u("WErros"), u("6 - Overflow")}));
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
}

} // namespace

} // namespace FicheiroArranqueTest

