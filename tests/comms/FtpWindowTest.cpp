// "Quarn FTP" against the run's peers: what it sends and fetches, its reply log and progress
// panels after the run, a failed connect, and a cancel in the middle of a run.
#include "FtpUtil.h"

#include "support/GlobalState.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "comms/frmFtpClientDirect.h"
#include "ui/BarraEstado.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace FicheiroFtpWindowTest {

namespace {


// What the window shows when it hides at the end of its run.
struct NoFim {
    QString log, painel2, painel3;
    // Values the bar does not have at rest, so emRepouso() fails if the window was never accepted
    // and no snapshot was taken.
    int minimo = -1, maximo = -1, valor = -1;
};

class FtpJanela : public TestState::Test {
protected:
    QTemporaryDir dir;
    NoFim fim;
    // Must be set before the window opens, as the opening hook looks at it once and starts no
    // timer when it is empty.
    std::function<void(frmFtpClientDirect *)> durante; // polled while the run goes on

    void SetUp() override
    {
        ASSERT_TRUE(Pares::existem()) << "the test command starts the FTP peers";
        // The tests call static functions that make the window themselves, so this hook is their
        // one way to reach it.
        frmFtpClientDirect::aoAbrir = [this](frmFtpClientDirect *w) {
            // The texts are copied while the window still exists; the checks run after the call
            // has returned and can only use the copy.
            QObject::connect(w, &QDialog::accepted, w, [this, w] {
                fim = {w->txtStatus->toPlainText(), w->StatusBar1->painel(2)->text(), w->StatusBar1->painel(3)->text(),
                       w->pgBar1->minimum(), w->pgBar1->maximum(), w->pgBar1->value()};
            });
            if (durante) {
                // Owned by the window, so the polling ends with it. An interval of 0 fires
                // whenever the event loop has nothing else to do, which is often enough to catch a
                // state in mid-transfer.
                auto *t = new QTimer(w);
                QObject::connect(t, &QTimer::timeout, w, [this, w] { durante(w); });
                t->start(0);
            }
        };
    }
    // The hook is static and holds this test's pointer, so left in place it would reach a
    // destroyed object in the next test.
    void TearDown() override { frmFtpClientDirect::aoAbrir = {}; }
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns nothing.
    QString escreve(const QString &nome, const QByteArray &b)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return f.fileName();
    }
    // The state after a run: the bar back on 0 to 100 at 0, although it counts bytes during the
    // transfer, and the "bytes left" panel empty.
    void emRepouso() const
    {
        EXPECT_EQ(fim.minimo, 0);
        EXPECT_EQ(fim.maximo, 100);
        EXPECT_EQ(fim.valor, 0);
        EXPECT_EQ(fim.painel2, QString());
    }
};

// The parts are trimmed, and empty ones are kept, so "a.zip;" gives two and an empty text gives
// one. Separators are taken from the left: in "a--b---c" the first two of the three dashes split,
// and the third stays with the c.
TEST(FtpDivideTexto, PartsBetweenWholeSeparators)
{
    struct Caso {
        const char *texto, *separador;
        QStringList partes;
    };
    const Caso casos[] = {
        {"  a.zip  ", ";", {u("a.zip")}},
        {"a.zip; b.zip ;c.zip", ";", {u("a.zip"), u("b.zip"), u("c.zip")}},
        {"a.zip;", ";", {u("a.zip"), u("")}},
        {"a;;b", ";", {u("a"), u(""), u("b")}},
        {"a--b---c", "--", {u("a"), u("b"), u("-c")}},
        {"aXbxc", "x", {u("aXb"), u("c")}}, // exact, case-sensitive
        {"", ";", {u("")}},
    };
    for (const Caso &c : casos) {
        // Starts with an old entry, to show that the result replaces the list and is not added to
        // it.
        QStringList p{u("antes")};
        EXPECT_TRUE(frmFtpClientDirect::DivideTexto(u(c.texto), u(c.separador), p));
        EXPECT_EQ(p, c.partes) << c.texto;
    }
}

TEST_F(FtpJanela, SendsTheMatchingFilesOverTlsAndLogsTheRepliesWithoutThePassword)
{
    Pares::comTls();
    const Pares::Pasta remota("MARVOLEN_TEST_FTP_DIR");
    const QByteArray a = Pares::aleatorio(300000), b = Pares::aleatorio(5000);
    escreve(u("Marvolen0001.Zip"), a);
    escreve(u("Marvolen0002.zip"), b);
    escreve(u("outro.txt"), "x");
    EXPECT_TRUE(frmFtpClientDirect::ShowUpLoad(Pares::ftps(), Pares::login(), Pares::password(), remota.remoto(), u("*.zip"),
                                               dir.path()));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
    // "Marvolen0001.Zip" was sent for the pattern "*.zip": local names match whatever their case.
    EXPECT_EQ(remota.le(u("Marvolen0001.Zip")), a);
    EXPECT_EQ(remota.le(u("Marvolen0002.zip")), b);
    EXPECT_FALSE(QFile::exists(remota.local + u("/outro.txt")));
    EXPECT_TRUE(fim.log.startsWith(u("Efectuando Ligação com ") + Pares::ftps() + QChar(u'\n'))) << fim.log.toStdString();
    // The line break before the code ties it to the start of a line, so a 230 inside some other
    // text does not count.
    EXPECT_TRUE(fim.log.contains(u("\n230 - "))) << fim.log.toStdString();
    EXPECT_TRUE(fim.log.contains(u("\n226"))) << fim.log.toStdString();
    // replies only: no command line of ours, the PASS least of all
    EXPECT_FALSE(fim.log.contains(QRegularExpression(u("(^|\n)(PASS|USER|AUTH)\\b")))) << fim.log.toStdString();
    EXPECT_FALSE(fim.log.contains(Pares::password()));
    EXPECT_EQ(fim.painel3, remota.remoto());
    emRepouso();
}

TEST_F(FtpJanela, NothingMatchingStillConnectsAndSaysYes)
{
    Pares::semTls();
    const Pares::Pasta remota("MARVOLEN_TEST_FTP_PLAIN_DIR");
    escreve(u("outro.txt"), "x");
    EXPECT_TRUE(frmFtpClientDirect::ShowUpLoad(Pares::simples(), Pares::login(), Pares::password(), remota.remoto(),
                                               u("*.Zip"), dir.path()));
    // A local folder that does not exist counts as one with no matches: it still connects and
    // still returns true.
    EXPECT_TRUE(frmFtpClientDirect::ShowUpLoad(Pares::simples(), Pares::login(), Pares::password(), remota.remoto(),
                                               u("*.Zip"), dir.filePath(u("nao-ha"))));
    EXPECT_TRUE(fim.log.contains(u("\n230 - "))) << fim.log.toStdString();
    EXPECT_TRUE(QDir(remota.local).isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(FtpJanela, AFailedConnectSaysWhyAndNo)
{
    Pares::semTls();
    escreve(u("Marvolen0001.Zip"), "x");
    // Envia() is the form that returns the error itself; the user sees the same failure as a
    // message, which is why both are checked.
    const Status s = frmFtpClientDirect::Envia(Pares::simples(), Pares::login(), u("errada"), u("/"), u("*.Zip"), dir.path());
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, 25741);
    EXPECT_EQ(messages.texts(), QStringList{u("Login ou Password inválidos!")});
    messages.clear();
    // Port 1 on this machine, where nothing is expected to listen, so the connection itself fails
    // and no login is tried.
    EXPECT_FALSE(frmFtpClientDirect::ShowUpLoad(u("127.0.0.1:1"), Pares::login(), Pares::password(), u("/"), u("*.Zip"),
                                                dir.path()));
    EXPECT_EQ(messages.texts(), QStringList{u("Impossivel conectar com o servidor")});
}

TEST_F(FtpJanela, CancelDuringTheSecondOfThreeFilesLeavesTheThirdUntried)
{
    Pares::semTls();
    const Pares::Pasta remota("MARVOLEN_TEST_FTP_PLAIN_DIR");
    const QByteArray a = Pares::aleatorio(1000), grande = Pares::aleatorio(16 * 1024 * 1024);
    escreve(u("a.zip"), a);
    escreve(u("b.zip"), grande);
    escreve(u("c.zip"), "c");
    // The answer is queued before the run starts, as the question comes up inside the call below.
    messages.answerBox(Msg::Answer::Yes); // "Pretende cancelar?"
    bool clicado = false;
    durante = [&](frmFtpClientDirect *w) {
        // The bar counts bytes over the whole run, so the first file's 1000 are added: the click
        // waits until the value passes 1000 + 4194304 = 4195304, a quarter of the way into the
        // second file.
        if (clicado || w->ficheiroEmCurso() != 2 || w->Ftp.estado() != 4 || w->pgBar1->value() <= a.size() + grande.size() / 4) return;
        // Set before the click, because the click asks a question and the timer may poll again
        // before it returns.
        clicado = true;
        TestShots::guarda(w, u("frmFtpClientDirect"));
        EXPECT_TRUE(w->StatusBar1->painel(2)->text().startsWith(u("Faltam "))) << w->StatusBar1->painel(2)->text().toStdString();
        EXPECT_TRUE(w->StatusBar1->painel(2)->text().endsWith(u(" bytes")));
        w->cmdCancelar->click();
    };
    EXPECT_FALSE(frmFtpClientDirect::ShowUpLoad(Pares::simples(), Pares::login(), Pares::password(), remota.remoto(),
                                                u("*.zip"), dir.path()));
    // If the transfer ended before the condition was met, the checks below would say nothing about
    // a cancel.
    ASSERT_TRUE(clicado);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Transferencia em curso!\nPretende cancelar?"));
    EXPECT_EQ(remota.le(u("a.zip")), a);
    EXPECT_FALSE(QFile::exists(remota.local + u("/c.zip")));
    // Holds for a part of the file and also for none, since the size of a missing file is 0.
    EXPECT_LT(QFileInfo(remota.local + u("/b.zip")).size(), grande.size());
    emRepouso();
}

TEST_F(FtpJanela, AFileThatFailsAsksAndNoGoesOnWithTheNext)
{
    Pares::semTls();
    const Pares::Pasta remota("MARVOLEN_TEST_FTP_PLAIN_DIR");
    QDir().mkpath(remota.local + u("/a.zip")); // the server cannot store a file over its folder
    escreve(u("a.zip"), "a");
    escreve(u("b.zip"), "b");
    struct Caso {
        Msg::Answer resposta;
        bool resultado;
        QByteArray b;
    };
    // Yes has to come first: it stops the run, so b.zip must still be missing on the server,
    // whereas the run with No leaves it there. Going on past the failed file counts as success.
    for (const Caso &c : {Caso{Msg::Answer::Yes, false, "<missing>"}, Caso{Msg::Answer::No, true, "b"}}) {
        messages.clear();
        messages.answerBox(c.resposta);
        EXPECT_EQ(frmFtpClientDirect::ShowUpLoad(Pares::simples(), Pares::login(), Pares::password(), remota.remoto(),
                                                 u("*.zip"), dir.path()),
                  c.resultado);
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Erro durante a transferência!\nPretende cancelar?\n257")))
            << messages.entries[0].text.toStdString();
        EXPECT_EQ(remota.le(u("b.zip")), c.b);
        emRepouso();
    }
}

TEST_F(FtpJanela, FetchesTheNamedFilesWhateverTheirCaseAndSkipsFolders)
{
    Pares::semTls();
    const Pares::Pasta remota("MARVOLEN_TEST_FTP_PLAIN_DIR");
    remota.escreve(u("Marvolen0001.Zip"), "um");
    remota.escreve(u("Outro.ZIP"), "dois");
    // A file whose name really is "*.zip", to tell a name compared letter by letter from a
    // pattern.
    remota.escreve(u("*.zip"), "o nome");
    remota.escreve(u("resto.txt"), "tres");
    QDir().mkpath(remota.local + u("/pasta.zip"));
    struct Caso {
        const char *nomes;
        QStringList recebidos;
    };
    // Spaces around a name are dropped and case is ignored, but the local file takes the server's
    // spelling: "OUTRO.zip" arrives as "Outro.ZIP". A name that is not found is no error, and a
    // lone "*" stands for the files of the folder.
    const Caso casos[] = {
        {"  marvolen0001.zip ; OUTRO.zip;pasta.zip", {u("Marvolen0001.Zip"), u("Outro.ZIP")}},
        {"*.Zip", {u("*.zip")}}, // a pattern is a name like any other
        {"Marvolen*", {}},
        {" * ", {u("*.zip"), u("Marvolen0001.Zip"), u("Outro.ZIP"), u("resto.txt")}},
    };
    bool visto = false;
    durante = [&](frmFtpClientDirect *w) {
        if (visto || w->ficheiroEmCurso() == 0) return;
        visto = true;
        TestShots::guarda(w, u("frmFtpClientDirect-recebe"));
    };
    for (const Caso &c : casos) {
        // A new folder for each case, so what is found in it came from this fetch alone.
        QTemporaryDir destino;
        EXPECT_TRUE(frmFtpClientDirect::ShowDownLoad(Pares::simples(), Pares::login(), Pares::password(), remota.remoto(),
                                                     u(c.nomes), destino.path()))
            << c.nomes;
        // Folders are listed too, so a "pasta.zip" created by mistake would show up. The order is
        // by name, with "*" before the letters.
        EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), c.recebidos)
            << c.nomes;
        if (!c.recebidos.isEmpty()) emRepouso(); // the bar is set where files were fetched
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" | ").toStdString();
}

} // namespace

} // namespace FicheiroFtpWindowTest
