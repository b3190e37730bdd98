// The transfer window as a user works it: each option's controls, the export with and without the
// archive password (and from the backup window's road), the import asking for the password, the
// access check before anything else, and the security log's rows.
#include "comms/FtpUtil.h"
#include "comms/SinkUtil.h"
#include "support/Logins.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "backup/Arquivo.h"
#include "backup/Zip.h"
#include "backup/windows/FtpArquivos.h"
#include "backup/windows/frmTransferDatabase.h"
#include "comms/clients/Smtp.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/UserSettings.h"
#include "db/Assinatura.h"
#include "security/data/CifraRegisto.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace FicheiroTransferWindowTest {

namespace {

// Text the window shows when a transfer has ended well. The tests of a failed FTP or mail step
// check that it does not appear.
const QString Terminada = u("Transferência Terminada!");
const QString Rgpd = u("Para conformidade com o RGPD, deve utilizar uma password forte para cifragem do ficheiro de segurança. A sua "
                       "configuração encontra-se após a seleção da empresa, em Utilitários > Complexidade de Passwords.");

// Each test drives the one transfer window against the company and configuration databases of
// ComEmpresa, writes archives into its own temporary folder, and judges the run by the recorded
// messages, the archive on disk and the rows of LogSegurancas. The window and its two hooks are
// static and outlive a test, so TearDown has to put them back.
class Transferencias : public TestSessao::ComEmpresa {
protected:
    // Removed with the fixture. The archive's name comes from the company, so a new folder for
    // each test also keeps one test from finding another's file.
    QTemporaryDir pasta;

    void TearDown() override
    {
        // The import test installs a lambda that captures its own locals by reference; left in
        // place, it would refer to variables that are gone.
        frmTransferDatabase::pedePassword = {};
        // A sender left over from the FTP test would make the test without a hand-off depend on
        // the order in which the tests run.
        Arquivo::enviaFtp = {};
        // The window goes before the company session beneath it is taken down. A test that never
        // opened one gets null here.
        if (frmTransferDatabase *j = frmTransferDatabase::existente()) delete j;
        ComEmpresa::TearDown();
    }
    // The entity's archive password, kept as the password-rules window keeps it.
    void passwordZip(const QString &pw, const QString &assinatura = QString())
    {
        QString chave;
        const QString cifra = MainMod::EncriptaBlowfish(pw, chave);
        const Result<QString> a = MainMod::AssinaTexto(pw);
        // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be
        // void.
        ASSERT_TRUE(a);
        // Leaves Entidade with exactly one row, so the UPDATE statements without WHERE in the FTP
        // and mail tests have a row to change. They must come after this call, since the DELETE
        // would wipe what they set. Without a second argument the true signature is stored; a
        // given one, such as "outra", is stored as it is and does not match the password.
        config.exec({u("DELETE FROM Entidade"),
                     QStringLiteral("INSERT INTO Entidade (Pwd_SegurancaZip, Hsh_SegurancaZip) VALUES ('%1', '%2')")
                         .arg(cifra, assinatura.isNull() ? *a : assinatura)});
    }
    frmTransferDatabase *janela()
    {
        frmTransferDatabase *f = frmTransferDatabase::instancia();
        // TransferePorFora receives the company's name as an argument; a window opened here has to
        // be told its source and its label. The mail test meets the label's text again in the
        // subject.
        f->origem = empresa.nome();
        f->lblEmpresa->setText(CodEmpresa + u(" - Empresa de teste"));
        return f;
    }
    QString arquivo() const { return Arquivo::caminhoArquivo(pasta.path(), empresa.nome()); }
    // Folds each row into action:success:destination, in the order of writing. "1:1:" and the path
    // is a finished export, "1:0:" a failed one, "2:1:" a finished import.
    QStringList log() { return config.column(u("SELECT Accao || ':' || Sucesso || ':' || Destino FROM LogSegurancas ORDER BY NumRegisto")); }
};

TEST_F(Transferencias, EachOptionShowsItsControls)
{
    frmTransferDatabase *f = janela();
    // isVisible is true only when the parents are shown too, so without this every visibility
    // check below would read false.
    f->show();
    // The mail and FTP boxes share one column because they are enabled together, and only for
    // optExport.
    const struct {
        QRadioButton *opcao;
        const char *nome;
        bool local, sql, checks, mailFtp;
        const char *botao, *quadro;
    } casos[] = {
        {f->optSQL, "optSQL", false, true, true, false, "Exportar", "Destino"},
        {f->optExport, "optExport", true, false, false, true, "&Exportar ", "Destino"},
        {f->optImport, "optImport", true, false, true, false, "&Importar", "Origem"},
        {f->optImportFTP, "optImportFTP", true, false, false, false, "&Importar", "Origem"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Every case starts from the state the previous one left, so hiding is tested as well as
        // showing: fraSQL, shown by optSQL, must be gone again after optExport.
        k.opcao->click();
        EXPECT_EQ(f->fraLoc->isVisible(), k.local);
        EXPECT_EQ(f->fraSQL->isVisible(), k.sql);
        EXPECT_EQ(f->fraChecks->isVisible(), k.checks);
        EXPECT_EQ(f->chkMail->isEnabled(), k.mailFtp);
        EXPECT_EQ(f->chkFTP->isEnabled(), k.mailFtp);
        // Compared to the letter, with the ampersand of the shortcut and the trailing blank:
        // "Exportar" belongs to optSQL, "&Exportar " to optExport.
        EXPECT_EQ(f->cmdTrasferir->text(), QString::fromUtf8(k.botao));
        EXPECT_EQ(f->fraLoc->title(), QString::fromUtf8(k.quadro));
        EXPECT_FALSE(f->chkEmpresa->isVisible());
        TestShots::guarda(f, u("frmTransferDatabase_") + QString::fromLatin1(k.nome));
    }
    // The e-mail rule: the address controls only with the export chosen and the box ticked.
    f->optExport->click();
    EXPECT_FALSE(f->txtSMTPTo->isEnabled());
    f->chkMail->click();
    EXPECT_TRUE(f->txtSMTPTo->isEnabled());
    EXPECT_TRUE(f->cmdBr->isEnabled());
    TestShots::guarda(f, u("frmTransferDatabase_email"));
    // The mail box is not unticked first: leaving the export is enough to disable the address.
    f->optSQL->click();
    EXPECT_FALSE(f->txtSMTPTo->isEnabled());
    // While a run holds the window it does not close.
    f->ActivaControlos(false);
    f->close();
    EXPECT_TRUE(f->isVisible());
    f->ActivaControlos(true);
    // optSQL is still the chosen option, and choosing it had disabled this box; it is
    // ActivaControlos that enables it here, not the option.
    EXPECT_TRUE(f->chkFTP->isEnabled());
    EXPECT_TRUE(messages.entries.isEmpty());
}

// The four transfers are one choice and the target server's two options another: a click or Space
// on the chosen transfer keeps it chosen, and choosing a server option leaves the transfer chosen.
TEST_F(Transferencias, ATransferStaysChosenUnderAClickOrSpaceOnIt)
{
    frmTransferDatabase *f = janela();
    f->show();
    // setFocus gives a widget the real keyboard focus only inside the active window.
    QApplication::setActiveWindow(f);
    const QList<QRadioButton *> opcoes{f->optSQL, f->optExport, f->optImport, f->optImportFTP};
    // On the button's circle: the whole width is no click target.
    auto clica = [](QRadioButton *o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); };
    // Collects the names of all checked transfers, so comparing with a list of one name proves
    // both that this one is chosen and that the other three are not.
    auto escolhida = [&] {
        QStringList r;
        for (QRadioButton *o : opcoes)
            if (o->isChecked()) r << o->objectName();
        return r;
    };
    for (QRadioButton *o : opcoes) {
        SCOPED_TRACE(o->objectName().toStdString());
        clica(o);
        EXPECT_EQ(escolhida(), QStringList{o->objectName()});
        // The second click on the same button is the point: a button that toggled freely would now
        // be off and the list empty.
        clica(o);
        EXPECT_EQ(escolhida(), QStringList{o->objectName()});
        o->setFocus();
        QTest::keyClick(o, Qt::Key_Space);
        EXPECT_EQ(escolhida(), QStringList{o->objectName()});
        // Exactly one of the two server options is checked, whichever it is; both or neither would
        // make the two values equal.
        EXPECT_NE(f->optMesmoCodigo->isChecked(), f->optNovaEmpresa->isChecked());
    }
    clica(f->optSQL);
    // optNovaEmpresa stands twice to click it while already chosen. The round ends on
    // optMesmoCodigo, so optNovaEmpresa must be off afterwards.
    for (QRadioButton *s : {f->optNovaEmpresa, f->optNovaEmpresa, f->optMesmoCodigo}) {
        clica(s);
        EXPECT_TRUE(s->isChecked());
        EXPECT_EQ(escolhida(), QStringList{u("optSQL")});
    }
    EXPECT_FALSE(f->optNovaEmpresa->isChecked());
    TestShots::guarda(f, u("frmTransferDatabase_opcoes"));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Transferencias, AProtectedExportEndsWithItsLogRowAndAWrongPasswordIsRefusedOnImport)
{
    // With a password kept, the export asks nothing, and the finishing text is the only message
    // expected.
    passwordZip(u("Forte#2024"));
    frmTransferDatabase *f = janela();
    f->optExport->click();
    f->definePasta(pasta.path());
    f->cmdTrasferir->click();
    ASSERT_EQ(messages.texts(), QStringList{Terminada});
    EXPECT_TRUE(Arquivo::TestaZip(arquivo(), u("Forte#2024")));
    // Goes with the line above: the password opens the archive, and the archive does need one.
    EXPECT_TRUE(Arquivo::ZipProtegido(arquivo()));
    EXPECT_EQ(log(), QStringList{u("1:1:") + arquivo()});
    // The list shows the new archive without the folder being set again; the import below selects
    // this row.
    EXPECT_EQ(f->File1->count(), 1);
    EXPECT_TRUE(f->isEnabled() && f->cmdTrasferir->isEnabled() && f->chkMail->isEnabled());

    // The import asks for the password: closed, nothing; wrong, refused; no log row either way.
    messages.clear();
    // Both tests that carry an import past its questions take the administrator's role first; the
    // exports here run without it.
    tornaAdministrador();
    f->optImport->click();
    f->File1->setCurrentRow(0);
    const QStringList respostas{u("<fechou>"), u("errada")};
    int pedidos = 0;
    // Stands in for the password dialog. The flag tells a closed dialog apart from an empty
    // password, as the returned string is empty in both cases.
    frmTransferDatabase::pedePassword = [&](const QString &m, bool &fechou) {
        EXPECT_EQ(m, u("Introduza a password de protecção do ficheiro de segurança."));
        // value() gives an empty string past the end of the list, so a third request would not
        // crash but would show in the count checked below.
        const QString r = respostas.value(pedidos++);
        fechou = r == u("<fechou>");
        return fechou ? QString() : r;
    };
    for (int i = 0; i < 2; ++i) {
        // Button 2 goes ahead with the import here, whereas for the question about the missing
        // password it is "Não".
        messages.answerAlert(2);
        f->cmdTrasferir->click();
    }
    EXPECT_EQ(pedidos, 2);
    const QString aviso = u("Ao Importar uma empresa  , esta se existir  é totalmente apagada e substituida pela empresa Importada!");
    // The first round ends silently after warning and question because the dialog was closed; the
    // second adds the refusal of the wrong password. That makes five texts.
    EXPECT_EQ(messages.texts(), QStringList({aviso, u("Confirma?"), aviso, u("Confirma?"), Zip::TextoRecusado}));
    EXPECT_EQ(log().size(), 1);
}

TEST_F(Transferencias, TheBackupWindowsRoadAsksAboutAMissingPasswordAndTheImportRestores)
{
    // With no row in Entidade there is no archive password, which is what brings up the RGPD
    // question.
    config.exec({u("DELETE FROM Entidade")});
    // "Não": nothing written.
    messages.answerAlert(2);
    frmTransferDatabase::TransferePorFora(empresa.nome(), pasta.path());
    EXPECT_EQ(messages.texts(), QStringList({Rgpd, u("Confirma a execução da segurança?")}));
    EXPECT_FALSE(QFile::exists(arquivo()));
    // The call creates the window but does not show it, so existente() finds one that is hidden.
    EXPECT_FALSE(frmTransferDatabase::existente()->isVisible());
    // "Sim": an archive without a password.
    messages.clear();
    messages.answerAlert(1);
    frmTransferDatabase::TransferePorFora(empresa.nome(), pasta.path());
    EXPECT_EQ(messages.texts(), QStringList({Rgpd, u("Confirma a execução da segurança?"), Terminada}));
    ASSERT_TRUE(QFile::exists(arquivo()));
    EXPECT_FALSE(Arquivo::ZipProtegido(arquivo()));

    // Back into the company: its vehicles as the archive holds them.
    tornaAdministrador();
    // Added after the archive was written, so this vehicle is not in it. If it is gone after the
    // import, the table was replaced and not merged.
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES ('DEPOIS', 'Depois', '99-ZZ-99')")});
    frmTransferDatabase *f = frmTransferDatabase::existente();
    f->optImport->click();
    f->definePasta(pasta.path());
    f->File1->setCurrentRow(0);
    messages.clear();
    // Only the confirmation needs an answer: the archive has no password, so no password hook is
    // set.
    messages.answerAlert(2);
    f->cmdTrasferir->click();
    EXPECT_EQ(messages.texts().last(), Terminada) << messages.texts().join(u" | ").toStdString();
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturas WHERE Codigo = 'DEPOIS'")), u("0"));
    EXPECT_EQ(log(), QStringList({u("1:1:") + arquivo(), u("2:1:") + arquivo()}));
}

TEST_F(Transferencias, ARefusedRightIsToldBeforeAnyQuestionAndADamagedPasswordStops)
{
    recusaDireito(u("frmTransferDatabase"), u("cmdTrasferir"));
    frmTransferDatabase::TransferePorFora(empresa.nome(), pasta.path());
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    frmTransferDatabase *f = janela();
    for (QRadioButton *o : {f->optSQL, f->optImport}) {
        messages.clear();
        o->click();
        f->cmdTrasferir->click();
        EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    }
    // The key joins program, window and button names without separators; the value 1 gives back
    // the right refused above.
    TestLogins::defineDireito(config.cn(), login.nome, CodEmpresa, MainMod::ProgramName + u("frmTransferDatabasecmdTrasferir"), 1);
    // A signature that does not match the kept password.
    passwordZip(u("Forte#2024"), u("outra"));
    messages.clear();
    f->optExport->click();
    f->definePasta(pasta.path());
    f->cmdTrasferir->click();
    EXPECT_EQ(messages.texts(), QStringList{u("A password de protecção das seguranças está danificada!\nPor favor reconfigure-a e tente de "
                                              "novo a segurança!")});
    EXPECT_FALSE(QFile::exists(arquivo()));
    // A run stopped before it writes an archive leaves no row at all, not even one marked as
    // failed.
    EXPECT_EQ(log(), QStringList());
}

TEST_F(Transferencias, AnFtpHandOffNotBuiltLeavesTheArchiveAndLogsAFailure)
{
    passwordZip(u("Forte#2024"));
    config.exec({u("UPDATE Entidade SET FtpUser = 'u', FtpPWD = '', FTPPath = '/'")});
    frmTransferDatabase *f = janela();
    f->optExport->click();
    f->chkFTP->click();
    f->definePasta(pasta.path());
    // FtpArquivos::instala is not called in this test, so the export finds no FTP sender: the
    // archive is written, the hand-off fails, and the row carries success 0.
    f->cmdTrasferir->click();
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u" | ").toStdString();
    EXPECT_TRUE(messages.entries[0].text.contains(u("não disponível nesta versão")));
    EXPECT_TRUE(QFile::exists(arquivo()));
    EXPECT_EQ(log(), QStringList{u("1:0:") + arquivo()});
}

TEST_F(Transferencias, TheArchiveGoesByFtpAndAFailedConnectIsNoFinishedTransfer)
{
    ASSERT_TRUE(Pares::existem()) << "the test command starts the FTP peers";
    FtpArquivos::instala();
    Pares::semTls();
    passwordZip(u("Forte#2024"));
    const Pares::Pasta remota("MARVOLEN_TEST_FTP_PLAIN_DIR");
    // Entidade holds the FTP password encrypted, so the peer's plain one has to be converted
    // before it is stored.
    const Result<QString> cifra = MainMod::EncriptaPassword(Pares::password());
    ASSERT_TRUE(cifra);
    config.exec({QStringLiteral("UPDATE Entidade SET FtpUser = '%1', FtpPWD = '%2', FTPPath = '%3'")
                     .arg(Pares::login(), *cifra, remota.remoto())});
    MainMod::ServidorFTP = Pares::simples();
    frmTransferDatabase *f = janela();
    f->optExport->click();
    f->chkFTP->click();
    f->definePasta(pasta.path());
    f->cmdTrasferir->click();
    ASSERT_EQ(messages.texts(), QStringList{Terminada});
    QFile a(arquivo());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // The file on the server must equal the local archive byte for byte, not merely exist.
    EXPECT_EQ(remota.le(Arquivo::nomeArquivo(empresa.nome())), a.readAll());
    EXPECT_EQ(log(), QStringList{u("1:1:") + arquivo()});

    // No FTP server there: the window says so, once, and the row says the export failed.
    messages.clear();
    // Port 1 on the loopback address, where no server is expected to listen, so the connection
    // fails.
    MainMod::ServidorFTP = u("127.0.0.1:1");
    f->cmdTrasferir->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Impossivel conectar com o servidor")});
    EXPECT_TRUE(QFile::exists(arquivo()));
    // The second run adds its own row and leaves the first as it was; the failure concerns the
    // sending, since the local archive is still there.
    EXPECT_EQ(log(), QStringList({u("1:1:") + arquivo(), u("1:0:") + arquivo()}));
}

TEST_F(Transferencias, TheArchiveGoesByMailAndAMailThatFailsIsNoFinishedTransfer)
{
    ASSERT_TRUE(Sink::existe());
    // The sink speaks no TLS.
    UserSettings().setValue(QString::fromLatin1(Smtp::PermiteSemTlsDefinicao), true);
    passwordZip(u("Forte#2024"));
    config.exec({u("UPDATE Entidade SET EmailOrigem = 'frota@exemplo.pt'")});
    // The process number makes the recipient unique to this run, so the search in the sink cannot
    // pick up a mail from another one.
    const QString para = QStringLiteral("arquivo-%1@exemplo.pt").arg(QCoreApplication::applicationPid());
    frmTransferDatabase *f = janela();
    f->optExport->click();
    f->chkMail->click();
    f->txtSMTPTo->setText(para);
    f->definePasta(pasta.path());
    MainMod::ServidorSMTP = Sink::servidor();
    f->cmdTrasferir->click();
    ASSERT_EQ(messages.texts().last(), Terminada) << messages.texts().join(u" | ").toStdString();
    const std::optional<Sink::Recebida> m = Sink::procura(para);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mensagem[u("subject")].toString(), u("Empresa :0001 - Empresa de teste"));
    const QJsonArray anexos = m->mensagem[u("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0].toObject()[u("name")].toString(), Arquivo::nomeArquivo(empresa.nome()));
    QFile a(arquivo());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // The attachment arrives as base64 text; decoded, it must match the archive on disk exactly.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0].toObject()[u("base64")].toString().toLatin1()), a.readAll());
    EXPECT_EQ(log(), QStringList{u("1:1:") + arquivo()});

    // No server where the mail goes: the archive stays, the row says it failed.
    messages.clear();
    MainMod::ServidorSMTP = u("127.0.0.1:1");
    f->cmdTrasferir->click();
    // The wording of the mail error is left open: some message must appear, and it must not be the
    // one for a finished transfer.
    EXPECT_FALSE(messages.texts().contains(Terminada)) << messages.texts().join(u" | ").toStdString();
    EXPECT_FALSE(messages.entries.isEmpty());
    EXPECT_TRUE(QFile::exists(arquivo()));
    EXPECT_EQ(log(), QStringList({u("1:1:") + arquivo(), u("1:0:") + arquivo()}));
}

} // namespace

} // namespace FicheiroTransferWindowTest
