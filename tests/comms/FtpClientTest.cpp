// The interactive FTP client ("Quarn FTP") against the run's plain FTP peer: the tree and the
// files list of a folder made on the peer's disk, the sort by size, names that could become
// other paths left out, refresh, fetches (a failed one keeps the local file), an upload, cancel
// in the middle of a run, and the connection's failures.
#include "FtpUtil.h"

#include "support/CapturaLog.h"
#include "support/GlobalState.h"
#include "support/Legendas.h"
#include "support/Shots.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "comms/clients/Ftp.h"
#include "comms/frmFtpClient.h"
#include "comms/clients/ErrosFtp.h"
#include "core/UserSettings.h"
#include "ui/BarraEstado.h"
#include "ui/ListView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>
#include <gtest/gtest.h>

namespace FicheiroFtpClientTest {

namespace {

class ClienteFtp : public TestState::Test {
protected:
    QTemporaryDir local;
    // A folder of the test on the plain peer's disk, and its path as the server names it.
    Pares::Pasta pasta{"MARVOLEN_TEST_FTP_PLAIN_DIR"};
    QString remota = pasta.remoto(), disco = pasta.local;

    void SetUp() override
    {
        ASSERT_TRUE(Pares::existem()) << "the test command starts the FTP peers";
        ASSERT_TRUE(QFileInfo(disco).isDir());
        // The files are made on the peer's disk, which its plain FTP serves.
        Pares::semTls();
    }

    static QByteArray bytes(int n)
    {
        QList<quint32> palavras(n / 4 + 1);
        QRandomGenerator::global()->fillRange(palavras.data(), palavras.size());
        return QByteArray(reinterpret_cast<const char *>(palavras.constData()), n);
    }
    static void escreve(const QString &caminho, const QByteArray &b)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        ASSERT_EQ(f.write(b), b.size());
    }
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void abre(frmFtpClient &j, const QString &password = Pares::password())
    {
        j.preparaDownLoad(Pares::simples(), Pares::login(), password, remota, local.path());
        j.show();
    }
    static QStringList nomes(const frmFtpClient &j)
    {
        QStringList r;
        for (int i = 0; i < j.lvwFiles->rowCount(); ++i) r << j.lvwFiles->rows()->text(i, 0);
        return r;
    }
    static QStringList filhos(const QTreeWidgetItem *no)
    {
        QStringList r;
        for (int i = 0; i < no->childCount(); ++i)
            r << no->child(i)->text(0) + u'=' + no->child(i)->data(0, Qt::UserRole).toString();
        r.sort();
        return r;
    }
    static QStringList textos(const QTreeWidgetItem *no)
    {
        QStringList r;
        for (int i = 0; i < no->childCount(); ++i) r << no->child(i)->text(0);
        r.sort();
        return r;
    }
    static QStringList chaves(const QTreeWidgetItem *no)
    {
        QStringList r;
        for (int i = 0; i < no->childCount(); ++i) r << no->child(i)->data(0, Qt::UserRole).toString();
        r.sort();
        return r;
    }
    static void clicaNo(frmFtpClient &j, QTreeWidgetItem *no)
    {
        j.tvwDir->scrollToItem(no);
        QTest::mouseClick(j.tvwDir->viewport(), Qt::LeftButton, {}, j.tvwDir->visualItemRect(no).center());
    }
    static void clicaCabecalho(frmFtpClient &j, int coluna)
    {
        QHeaderView *h = j.lvwFiles->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, h->height() / 2));
    }
    static void selecciona(frmFtpClient &j, const QStringList &quais)
    {
        j.lvwFiles->clearSelection();
        for (int i = 0; i < j.lvwFiles->rowCount(); ++i)
            if (quais.contains(j.lvwFiles->rows()->text(i, 0)))
                j.lvwFiles->selectionModel()->select(j.lvwFiles->indexOfRow(i),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(ClienteFtp, TheTreeAndTheFilesSortBySizeLeaveOutOtherPathsAndRefresh)
{
    escreve(disco + u("/nove.zip"), bytes(9));
    escreve(disco + u("/cem.zip"), bytes(100));
    escreve(disco + u("/dez.zip"), bytes(10));
    // Names that could name another file or folder: on the peer's disk, never in the window.
    escreve(disco + u("/a\\b.zip"), bytes(3));
    escreve(disco + u("/ctl\x01.zip"), bytes(3));
    ASSERT_TRUE(QDir().mkpath(disco + u("/sub/fundo")));
    ASSERT_TRUE(QDir().mkpath(disco + u("/outra")));
    ASSERT_TRUE(QDir().mkpath(disco + u("/ esp ")));
    escreve(disco + u("/sub/dentro.zip"), bytes(5));

    TestLog::Captura registo;
    frmFtpClient j;
    abre(j);
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    // The replies show, the password never: neither in the reply log nor in what the program logs.
    EXPECT_TRUE(j.txtStatus->toPlainText().contains(u("230 - "))) << j.txtStatus->toPlainText().toStdString();
    for (const QString &segredo : {u("PASS "), Pares::password()}) {
        EXPECT_FALSE(j.txtStatus->toPlainText().contains(segredo));
        EXPECT_EQ(registo.conta(segredo, QtDebugMsg), 0);
    }
    ASSERT_EQ(j.tvwDir->topLevelItemCount(), 1);
    QTreeWidgetItem *raiz = j.tvwDir->topLevelItem(0);
    EXPECT_EQ(raiz->data(0, Qt::UserRole).toString(), u("root"));
    EXPECT_EQ(j.caminhoNo(raiz), raiz->text(0));
    EXPECT_TRUE(raiz->text(0).endsWith(remota.section(u'/', -1))) << raiz->text(0).toStdString();
    // Folders become nodes under keys "A" + a counter, their names without the blanks around them.
    EXPECT_EQ(textos(raiz), (QStringList{u("esp"), u("outra"), u("sub")}));
    EXPECT_EQ(chaves(raiz), (QStringList{u("A0"), u("A1"), u("A2")}));
    // By name until a header is clicked.
    EXPECT_EQ(nomes(j), (QStringList{u("cem.zip"), u("dez.zip"), u("nove.zip")}));
    EXPECT_EQ(j.lblInfoTree->text(), u("Directórios no servidor ") + Pares::simples());
    EXPECT_TRUE(j.cmdDownLoad->isVisible() && !j.cmdUpload->isVisible() && !j.cmdCancelar->isVisible());
    TestShots::guarda(&j, u("frmFtpClient"));
    EXPECT_EQ(TestLegendas::cortadas(&j, u("frmFtpClient")).cortadas, QStringList());

    // The first header click of the window sorts ascending, by the size's value.
    clicaCabecalho(j, 1);
    EXPECT_EQ(nomes(j), (QStringList{u("nove.zip"), u("dez.zip"), u("cem.zip")}));
    EXPECT_EQ(j.lvwFiles->rows()->headerText(1), u("Tamanho (Asc.)"));
    clicaCabecalho(j, 1);
    EXPECT_EQ(nomes(j), (QStringList{u("cem.zip"), u("dez.zip"), u("nove.zip")}));
    clicaCabecalho(j, 0);
    EXPECT_EQ(nomes(j), (QStringList{u("cem.zip"), u("dez.zip"), u("nove.zip")}));
    EXPECT_EQ(j.lvwFiles->rows()->headerText(0), u("Nome (Asc.)"));
    EXPECT_EQ(j.lvwFiles->rows()->headerText(1), u("Tamanho"));

    // A first click on a folder reads its subfolders and its files; a second its files only.
    QTreeWidgetItem *sub = nullptr;
    for (int i = 0; i < raiz->childCount(); ++i)
        if (raiz->child(i)->text(0) == u("sub")) sub = raiz->child(i);
    ASSERT_NE(sub, nullptr);
    clicaNo(j, sub);
    EXPECT_EQ(nomes(j), QStringList{u("dentro.zip")});
    EXPECT_EQ(j.StatusBar1->painel(3)->text(), j.caminhoNo(raiz) + u("/sub"));
    ASSERT_EQ(sub->childCount(), 1);
    const QString chave = sub->child(0)->data(0, Qt::UserRole).toString();
    ASSERT_TRUE(QDir().mkpath(disco + u("/sub/nova")));
    clicaNo(j, sub);
    EXPECT_EQ(filhos(sub), QStringList{u("fundo=") + chave});
    EXPECT_EQ(nomes(j), QStringList{u("dentro.zip")});
    // "Refresh" reads both again, under new keys.
    j.mnuRefr->trigger();
    const QStringList depois = filhos(sub);
    ASSERT_EQ(depois.size(), 2);
    EXPECT_TRUE(depois[0].startsWith(u("fundo=A")) && depois[0] != u("fundo=") + chave) << depois[0].toStdString();
    EXPECT_TRUE(depois[1].startsWith(u("nova=A")));
    EXPECT_EQ(nomes(j), QStringList{u("dentro.zip")});
}

TEST_F(ClienteFtp, ChosenFilesAreFetchedWholeAndAFailedFetchKeepsTheLocalFile)
{
    const QByteArray a = bytes(70000), b = bytes(1234);
    escreve(disco + u("/a.zip"), a);
    escreve(disco + u("/b.zip"), b);
    escreve(disco + u("/fica.zip"), bytes(50));
    escreve(local.filePath(u("b.zip")), "antigo");
    const auto reposto = [](const frmFtpClient &j) {
        EXPECT_EQ(j.pgBar1->minimum(), 0);
        EXPECT_EQ(j.pgBar1->maximum(), 100);
        EXPECT_EQ(j.pgBar1->value(), 0);
        EXPECT_EQ(j.StatusBar1->painel(2)->text(), QString());
        EXPECT_TRUE(j.cmdDownLoad->isEnabled() && j.tvwDir->isEnabled() && j.mnuRefr->isEnabled());
        EXPECT_FALSE(j.cmdCancelar->isVisible());
    };
    frmFtpClient j;
    abre(j);

    // Nothing selected: the run ends at once with the bar reset.
    j.lvwFiles->clearSelection();
    j.cmdDownLoad->click();
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{u("b.zip")});
    reposto(j);

    // b.zip goes from the server after the listing, so its fetch fails; a row whose name would
    // climb out of the local folder is passed over.
    ASSERT_TRUE(QFile::remove(disco + u("/b.zip")));
    j.lvwFiles->rows()->addRow({u("../fora.zip"), u("3"), QString(), FtpLista::chaveTamanho(3)});
    selecciona(j, {u("a.zip"), u("b.zip"), u("../fora.zip")});
    j.MostraTamanho();
    EXPECT_EQ(j.StatusBar1->painel(2)->text(), u("71237 bytes"));
    j.cmdDownLoad->click();
    EXPECT_EQ(le(local.filePath(u("a.zip"))), a);
    EXPECT_EQ(le(local.filePath(u("b.zip"))), QByteArray("antigo"));
    EXPECT_FALSE(QFile::exists(QDir(local.path()).filePath(u("../fora.zip"))));
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files, QDir::Name), (QStringList{u("a.zip"), u("b.zip")}));
    // A failure during a run is seen in the reply log only.
    EXPECT_TRUE(j.txtStatus->toPlainText().contains(u("550 - "))) << j.txtStatus->toPlainText().toStdString();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    reposto(j);
}

TEST_F(ClienteFtp, CancelAsksAndAYesEndsTheRunInTheCurrentFile)
{
    const int n = 8 << 20;
    for (const char *f : {"/f1.zip", "/f2.zip", "/f3.zip"}) escreve(disco + QString::fromLatin1(f), bytes(n));
    frmFtpClient j;
    abre(j);
    // No transfer running: nothing is asked.
    j.cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty());

    // The run goes in list order, by name here.
    ASSERT_EQ(nomes(j), (QStringList{u("f1.zip"), u("f2.zip"), u("f3.zip")}));
    selecciona(j, {u("f1.zip"), u("f2.zip"), u("f3.zip")});
    messages.answerBox(Msg::Answer::No);
    messages.answerBox(Msg::Answer::Yes);
    int perguntas = 0;
    bool bloqueada = false;
    QObject::connect(j.pgBar1, &QProgressBar::valueChanged, &j, [&](int v) {
        if ((perguntas == 0 && v > 0 && v < n) || (perguntas == 1 && v > n && v < 2 * n)) {
            // While a file moves every control but "&Cancelar" is disabled and the window stays.
            bloqueada = !j.cmdDownLoad->isEnabled() && !j.tvwDir->isEnabled() && !j.lvwFiles->isEnabled() &&
                        !j.cmdFechar->isEnabled() && !j.mnuRefr->isEnabled() && j.cmdCancelar->isVisible() &&
                        j.cmdCancelar->isEnabled() && j.StatusBar1->painel(2)->text().startsWith(u("Faltam "));
            j.close();
            j.reject();
            if (perguntas == 1) TestShots::guarda(&j, u("frmFtpClient_recebe"));
            ++perguntas;
            j.cmdCancelar->click();
        }
    });
    j.cmdDownLoad->click();
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(bloqueada);
    EXPECT_TRUE(j.isVisible());
    ASSERT_EQ(messages.entries.size(), 2);
    for (const auto &e : messages.entries) {
        EXPECT_EQ(e.text, frmFtpClient::PerguntaCancelar);
        EXPECT_EQ(e.buttons, Msg::Buttons::YesNo);
        EXPECT_EQ(e.icon, Msg::Icon::Exclamation);
    }
    // "No" let the first file go on; "Yes" ended the second, and the third was never tried.
    EXPECT_EQ(le(local.filePath(u("f1.zip"))).size(), n);
    EXPECT_FALSE(QFile::exists(local.filePath(u("f2.zip"))));
    EXPECT_FALSE(QFile::exists(local.filePath(u("f3.zip"))));
    EXPECT_FALSE(j.cmdCancelar->isVisible());
    EXPECT_TRUE(j.cmdDownLoad->isEnabled());
    EXPECT_EQ(j.pgBar1->maximum(), 100);
}

TEST_F(ClienteFtp, TheUploadSendsTheChosenFilesOfThePattern)
{
    const QByteArray a = bytes(40000);
    escreve(local.filePath(u("Marvolen0001.zip")), a);
    escreve(local.filePath(u("marvolen0002.ZIP")), bytes(10));
    escreve(local.filePath(u("outro.txt")), "x");
    frmFtpClient j;
    j.preparaUpLoad(Pares::simples(), Pares::login(), Pares::password(), remota, local.path(), u("Marvolen*.zip"));
    j.show();
    EXPECT_TRUE(j.cmdUpload->isVisible() && !j.cmdDownLoad->isVisible() && j.fraLocal->isVisible() && !j.fraRemote->isVisible());
    EXPECT_EQ(j.lblInfoList->text(), u("Ficheiros a transferir para o servidor (Locais)"));
    ASSERT_EQ(j.File1->count(), 2);
    EXPECT_EQ(j.File1->item(0)->text(), u("Marvolen0001.zip"));
    TestShots::guarda(&j, u("frmFtpClient_envio"));
    EXPECT_EQ(TestLegendas::cortadas(&j, u("frmFtpClient_envio")).cortadas, QStringList());
    j.File1->item(0)->setSelected(true);
    j.cmdUpload->click();
    EXPECT_EQ(le(disco + u("/Marvolen0001.zip")), a);
    EXPECT_FALSE(QFile::exists(disco + u("/marvolen0002.ZIP")));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(ClienteFtp, OverTlsAsInstalledTheStartFolderIsListedAndFetched)
{
    // TLS required (the default) against the peer that speaks it, trusting the run's certificate.
    Pares::comTls();
    const Pares::Pasta tls("MARVOLEN_TEST_FTP_DIR");
    const QByteArray a = bytes(30000);
    tls.escreve(u("Marvolen0001.zip"), a);
    frmFtpClient j;
    j.preparaDownLoad(Pares::ftps(), Pares::login(), Pares::password(), tls.remoto(), local.path());
    j.show();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(j.tvwDir->topLevelItemCount(), 1);
    EXPECT_EQ(j.caminhoNo(j.tvwDir->topLevelItem(0)), tls.remoto());
    ASSERT_EQ(nomes(j), QStringList{u("Marvolen0001.zip")});
    EXPECT_EQ(j.lvwFiles->rows()->text(0, 1), u("30000"));
    j.lvwFiles->setSelectedRow(0);
    j.cmdDownLoad->click();
    EXPECT_EQ(le(local.filePath(u("Marvolen0001.zip"))), a);
    EXPECT_FALSE(j.txtStatus->toPlainText().contains(u("PASS ")));
}

TEST_F(ClienteFtp, AFailedConnectionIsToldOnceAndTheWindowOpensWithNothing)
{
    const QString errada = u("errada-") + QUuid::createUuid().toString(QUuid::Id128);
    const struct {
        const char *nome;
        QString servidor, password;
        int codigo;
    } casos[] = {
        {"a wrong password", Pares::simples(), errada, 25741},
        {"nothing listening", u("127.0.0.1:1"), Pares::password(), 25710},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        TestLog::Captura registo;
        frmFtpClient j;
        j.preparaDownLoad(c.servidor, Pares::login(), c.password, remota, local.path());
        j.show();
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].text, Ftp::DescricaoErroFTP(c.codigo));
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
        EXPECT_EQ(j.tvwDir->topLevelItemCount(), 0);
        EXPECT_EQ(j.lvwFiles->rowCount(), 0);
        EXPECT_FALSE(j.cmdDownLoad->isEnabled());
        EXPECT_FALSE(j.cmdUpload->isEnabled());
        // A header click on the empty list turns the direction over but keeps the captions plain.
        clicaCabecalho(j, 0);
        EXPECT_EQ(j.ordem().estado(), 1);
        EXPECT_EQ(j.lvwFiles->rows()->headerText(0), u("Nome"));
        TestShots::guarda(&j, u("frmFtpClient_sem_ligacao"));
        for (const QString &segredo : {u("PASS "), c.password}) {
            EXPECT_FALSE(j.txtStatus->toPlainText().contains(segredo));
            EXPECT_EQ(registo.conta(segredo, QtDebugMsg), 0);
        }
        j.cmdFechar->click();
        EXPECT_FALSE(j.isVisible());
    }
}

} // namespace

} // namespace FicheiroFtpClientTest
