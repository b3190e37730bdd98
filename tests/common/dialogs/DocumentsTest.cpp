// The document dialog's answers, the scanned page in a private temporary folder, and a document
// stored whole in the company database and read back byte for byte.
#include "Modal.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "common/SystemServices.h"
#include "common/data/DadosDialogos.h"
#include "common/dialogs/Digitalizador.h"
#include "common/dialogs/frmDocumentos.h"

#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>


namespace FicheiroDocumentsTest {

namespace {

class Documents : public TestState::Test {
protected:
    SystemServices::RecordingFilePicker picker;
    QTemporaryDir dir;
    // The file is closed when `f` goes out of scope, so the bytes are on disk before the caller
    // uses the path.
    QString ficheiro(const QString &nome, const QByteArray &bytes)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    Documento mostra(const std::function<void(frmDocumentos *)> &act)
    {
        bool acted = false;
        // The cast is unchecked: it relies on the dialog that opens being a frmDocumentos.
        Modal::quandoAbrir([act](QDialog *d) { act(static_cast<frmDocumentos *>(d)); }, &acted);
        Documento r = frmDocumentos::ShowDoc(nullptr);
        EXPECT_TRUE(acted);
        return r;
    }
};

// SANE limited to the backends of a dll.conf of the test's own (none by default), with the
// settings of its test backend. SANE reads where its configuration is once per process: this
// holds because every case runs in a process of its own.
class ConfiguracaoSane {
public:
    // The old value is saved before qputenv replaces it. m_tinha is kept apart because qgetenv
    // gives an empty array both for an unset variable and for an empty one.
    explicit ConfiguracaoSane(const QByteArray &backends = {}, const QByteArray &teste = {})
        : m_antes(qgetenv("SANE_CONFIG_DIR")), m_tinha(qEnvironmentVariableIsSet("SANE_CONFIG_DIR"))
    {
        escreve(u("dll.conf"), backends);
        escreve(u("test.conf"), teste);
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_dir.path()));
    }
    // This body runs before the members are destroyed, so the variable stops naming the folder
    // before m_dir deletes it.
    ~ConfiguracaoSane()
    {
        if (m_tinha) qputenv("SANE_CONFIG_DIR", m_antes);
        else qunsetenv("SANE_CONFIG_DIR");
    }

private:
    void escreve(const QString &nome, const QByteArray &texto)
    {
        QFile f(m_dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QTemporaryDir m_dir;
    QByteArray m_antes;
    bool m_tinha;
};

// Writes a small JPEG where the dialog asks.
class ScannerDeTeste : public Digitalizacao::Digitalizador {
public:
    // The scanner in use is global. The destructor takes this one out again, so no pointer to a
    // destroyed object stays installed.
    ScannerDeTeste() { Digitalizacao::instala(this); }
    ~ScannerDeTeste() override { Digitalizacao::instala(nullptr); }
    bool temDispositivos() override { return true; }
    bool adquire(const QString &destino) override
    {
        // Recorded before saving, so the path is known to the test even if the save fails.
        destinos << destino;
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::gray);
        return img.save(destino, "JPG");
    }
    QStringList destinos;
};

TEST_F(Documents, AcceptedPathCancelAndCloseBox)
{
    const QString f = ficheiro(u("carta.pdf"), "%PDF");
    EXPECT_EQ(mostra([&](frmDocumentos *d) {
                  EXPECT_EQ(d->windowTitle(), u("Indique o Ficheiro a Importar:"));
                  d->txtPath->setText(f);
                  d->cmdAdicionar->click();
              }).caminho(),
              f);
    // A valid path in the box is not enough: cancelling, or closing the window as below, returns
    // an empty path.
    EXPECT_EQ(mostra([&](frmDocumentos *d) {
                  d->txtPath->setText(f);
                  d->cmdCancelar->click();
              }).caminho(),
              QString());
    EXPECT_EQ(mostra([&](frmDocumentos *d) {
                  d->txtPath->setText(f);
                  d->close();
              }).caminho(),
              QString());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Documents, RefusesABlankOrMissingPathAndStaysOpen)
{
    const QString f = ficheiro(u("carta.pdf"), "%PDF");
    const Documento r = mostra([&](frmDocumentos *d) {
        d->txtPath->setText(u("   "));
        d->cmdAdicionar->click();
        EXPECT_TRUE(d->isVisible());
        // Blanks are refused by the add button but not by the check made on leaving the box, so
        // this call adds no message.
        EXPECT_TRUE(d->validaCaminho()) << "blanks pass the leave check";
        d->txtPath->setText(dir.filePath(u("nao-existe.pdf")));
        EXPECT_FALSE(d->validaCaminho());
        // The failed check also empties the box, which is why the path is set again before the
        // next click.
        EXPECT_EQ(d->txtPath->text(), QString());
        d->txtPath->setText(dir.filePath(u("nao-existe.pdf")));
        d->cmdAdicionar->click();
        EXPECT_TRUE(d->isVisible());
        d->txtPath->setText(f);
        d->cmdAdicionar->click();
    });
    EXPECT_EQ(r.caminho(), f);
    // One message comes from adding blanks, one from the direct validaCaminho call and one from
    // adding the missing file.
    ASSERT_EQ(messages.texts(), (QStringList{u("Não Pode Adicionar um Documento Sem Indicar  o Seu Caminho!"),
                                             u("O Ficheiro Indicado não é Válido!"), u("O Ficheiro Indicado não é Válido!")}));
    for (const auto &e : messages.entries) {
        EXPECT_EQ(e.icon, Msg::Icon::Exclamation);
        EXPECT_EQ(e.title, u("Atenção:"));
    }
}

TEST_F(Documents, LeavingThePathChecksItButCancelDoesNot)
{
    // Shown without ShowDoc, since this test moves the focus itself and needs no returned
    // document. The window must be active for the focus changes to take effect.
    frmDocumentos d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtPath->setFocus();
    d.txtPath->setText(dir.filePath(u("nao-existe.pdf")));
    d.cmdScan->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d.txtPath->text(), QString());
    EXPECT_EQ(messages.texts(), QStringList{u("O Ficheiro Indicado não é Válido!")});
    d.txtPath->setText(dir.filePath(u("nao-existe.pdf")));
    // The path is wrong again, but moving to the cancel button skips the check, so the count stays
    // at the one message from before.
    d.cmdCancelar->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.entries.size(), 1);
}

TEST_F(Documents, TheFilePickerFillsThePathAndAFirstCancelEmptiesIt)
{
    const QString f = ficheiro(u("foto.jpg"), "jpg");
    // The answers are used in this order, one for each click on the browse button below.
    picker.answer(QString());
    picker.answer(f);
    picker.answer(QString());
    mostra([&](frmDocumentos *d) {
        d->txtPath->setText(u("escrito"));
        d->cmdPesqPath->click();
        // With no file chosen yet, cancelling the picker wipes even text typed by hand.
        EXPECT_EQ(d->txtPath->text(), QString());
        d->cmdPesqPath->click();
        EXPECT_EQ(d->txtPath->text(), f);
        d->cmdPesqPath->click(); // a later cancel keeps the last choice
        EXPECT_EQ(d->txtPath->text(), f);
        d->cmdCancelar->click();
    });
}

TEST_F(Documents, WithoutAScannerTheDialogSaysSo)
{
    // Must exist before digitalizador() is first asked for devices, as SANE would otherwise have
    // read another configuration.
    ConfiguracaoSane semScanners;
    EXPECT_FALSE(Digitalizacao::digitalizador().temDispositivos());
    mostra([](frmDocumentos *d) {
        d->cmdScan->click();
        EXPECT_EQ(d->txtPath->text(), QString());
        d->cmdCancelar->click();
    });
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não Tem Dispositivos de Scanner (Twain) Instalados!"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
}

TEST_F(Documents, AScannedPageLivesInAPrivateFolderUntilTheDocumentGoes)
{
    ScannerDeTeste scanner;
    QString caminho;
    {
        // `doc` lives until the end of this block, and its destruction removes the page. `caminho`
        // is declared outside so that the path can still be checked afterwards.
        const Documento doc = mostra([](frmDocumentos *d) {
            d->cmdScan->click();
            d->cmdAdicionar->click();
        });
        caminho = doc.caminho();
        EXPECT_TRUE(doc.temporario());
        ASSERT_EQ(scanner.destinos.size(), 1);
        EXPECT_EQ(QFileInfo(caminho).absoluteFilePath(), QFileInfo(scanner.destinos[0]).absoluteFilePath());
        EXPECT_EQ(QFileInfo(caminho).fileName(), u("DocMarvolen20240307-1200.jpg"));
        const QFileInfo pasta(QFileInfo(caminho).absolutePath());
        EXPECT_TRUE(QFileInfo(caminho).isFile());
        // The mask keeps the read bits of group and others; either one being set would make the
        // result differ from the empty set.
        EXPECT_EQ(pasta.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions()) << "private";
    }
    EXPECT_FALSE(QFileInfo::exists(caminho)) << "deleted with the document";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(caminho).absolutePath()));
    // A cancelled dialog leaves no page behind either.
    mostra([](frmDocumentos *d) {
        d->cmdScan->click();
        d->cmdCancelar->click();
    });
    // The first destination came from the accepted dialog, the second from the cancelled one.
    ASSERT_EQ(scanner.destinos.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(scanner.destinos[1]));
    // The name stops at the minute: 14:55:59 gives 1455, so seconds are cut off and not rounded.
    EXPECT_EQ(frmDocumentos::nomeDigitalizado(QDateTime(QDate(2024, 1, 31), QTime(14, 55, 59))),
              u("DocMarvolen20240131-1455.jpg"));
}

TEST_F(Documents, SaneScansAPageFromItsTestScanner)
{
    // The first text enables the test backend and the second sets its options; br_x and br_y are
    // the far corner of the scanned area in millimetres.
    ConfiguracaoSane sane("test\n", "number_of_devices 1\nmode Color\ndepth 8\nresolution 50.0\n"
                                      "test-picture \"Color pattern\"\nbr_x 80.0\nbr_y 100.0\n");
    ASSERT_TRUE(Digitalizacao::digitalizador().temDispositivos());
    QString caminho;
    {
        const Documento doc = mostra([](frmDocumentos *d) {
            d->cmdScan->click();
            d->cmdAdicionar->click();
        });
        caminho = doc.caminho();
        ASSERT_FALSE(caminho.isEmpty());
        // The image is loaded while `doc` still exists, because the file goes with it.
        QImage lida;
        ASSERT_TRUE(lida.load(caminho, "JPG"));
        // 80 x 100 mm at 50 dots per inch.
        EXPECT_NEAR(lida.width(), 157, 2);
        // At 25.4 mm to the inch, 100 / 25.4 * 50 is about 196.9 and 80 / 25.4 * 50 about 157.5;
        // the tolerance of 2 pixels covers rounding.
        EXPECT_NEAR(lida.height(), 197, 2);
        EXPECT_FALSE(lida.isGrayscale());
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Documents, AFileIsStoredWholeAndReadBackByteForByte)
{
    // Declared before the connection, so the connection is destroyed first and the database after
    // it.
    TestDb::FreshDatabase db{u("doc"), TestDb::companyTemplate()};
    DbConnection cn = db.open();
    // 307207 bytes, not a multiple of 1024, so handling that dropped a partial last block would
    // show. The loop below fills the whole uninitialized buffer.
    QByteArray bytes(300 * 1024 + 7, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator g(42);
    for (char &c : bytes) c = char(g.bounded(256));
    // Guarantees a zero byte near the start, where code treating the content as a C string would
    // cut it.
    bytes[10] = '\0';
    const QString f = ficheiro(u("relatório.bin"), bytes);
    // The value inside the result is the id that LeDocumento needs to find the document again.
    const Result<qint64> n = DadosDialogos::GuardaDocumento(cn, u("TabViaturas"), u("V1"), f);
    ASSERT_TRUE(n) << n.error().text.toStdString();
    QByteArray lidos;
    const Result<DadosDialogos::DocumentoGuardado> d = DadosDialogos::LeDocumento(cn, *n, lidos);
    ASSERT_TRUE(d) << d.error().text.toStdString();
    EXPECT_EQ(lidos, bytes);
    EXPECT_EQ(d->nomeFicheiro, u("relatório.bin"));
    EXPECT_EQ(d->tamanho, bytes.size());
    EXPECT_EQ(d->chave, u("V1"));
    EXPECT_EQ(d->dataFicheiro, QFileInfo(f).lastModified().date().toString(u("dd-MM-yyyy")));
    // An empty file is an empty document, a missing one an error that stores nothing.
    const Result<qint64> vazio = DadosDialogos::GuardaDocumento(cn, u("TabViaturas"), u("V1"), ficheiro(u("v"), {}));
    ASSERT_TRUE(vazio);
    // `lidos` still holds the large document here, so finding it empty shows that reading replaced
    // the old content.
    EXPECT_TRUE(DadosDialogos::LeDocumento(cn, *vazio, lidos));
    EXPECT_TRUE(lidos.isEmpty());
    EXPECT_FALSE(DadosDialogos::GuardaDocumento(cn, u("TabViaturas"), u("V1"), dir.filePath(u("nada"))));
    // The two rows are the large file and the empty one; the failed call for the missing file
    // added none.
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT count(*) FROM HistoricoDocumentos")), u("2"));
    // An id with no row behind it is reported as an error, unlike the empty document above, which
    // reads successfully.
    EXPECT_FALSE(DadosDialogos::LeDocumento(cn, *n + 100, lidos));
}

} // namespace

} // namespace FicheiroDocumentsTest

