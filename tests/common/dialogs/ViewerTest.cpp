// The image viewer against the test server: a vehicle's picture shown, replaced and removed, and
// what the user sees when storing or opening fails.
#include "Modal.h"
#include "support/Shots.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "common/SystemServices.h"
#include "common/dialogs/frmVerFoto.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include "core/MainMod.h"
#include <QTemporaryDir>


namespace FicheiroViewerTest {

namespace {

// Encodes a plain one-colour image in memory, so a test knows the exact bytes it hands over and
// can compare them with the stored column. The size survives the encoding, which lets a test tell
// the 40 by 20 picture from the 30 by 30 one after decoding.
QByteArray png(int w, int h, QColor cor)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

class Viewer : public TestState::Test {
protected:
    // Members are built in the order declared, so db must stand before cn, which opens the
    // database db has just created. They are destroyed in reverse, so the connection goes before
    // its database.
    TestDb::FreshDatabase db{u("vft"), TestDb::companyTemplate()};
    DbConnection cn = db.open();
    SystemServices::RecordingFilePicker picker;
    QTemporaryDir dir;
    frmVerFoto dlg;

    // Leaves the two cases the tests need: V1 with a picture twice as wide as high, V2 with a null
    // column.
    void SetUp() override
    {
        state.login();
        state.openCompany(u("0001"), db.name());
        TestDb::exec(cn, {u("INSERT INTO TabViaturas (Codigo) VALUES ('V1'), ('V2')")});
        QSqlQuery q = cn.query();
        q.prepare(u("UPDATE TabViaturas SET Imagem = ? WHERE Codigo = 'V1'"));
        q.addBindValue(png(40, 20, Qt::red));
        ASSERT_TRUE(q.exec());
    }
    void abre(const char *codigo) { dlg.abre(u("TabViaturas"), u("Imagem"), u("Codigo = ?"), {u(codigo)}); }
    // Reads the column over the test's own connection, past the dialog, so a check sees what was
    // really written. A null becomes 'nulo', while empty bytes would give an empty text. The code
    // is placed straight into the SQL text, so it must hold no quote.
    QString stored(const char *codigo)
    {
        return TestDb::scalar(cn, u("SELECT coalesce(encode(Imagem, 'hex'), 'nulo') FROM TabViaturas WHERE Codigo = '%1'").arg(u(codigo)));
    }
    // The file is closed when f goes out of scope on return, so its bytes are on disk before the
    // dialog reads the path.
    QString ficheiro(const QString &nome, const QByteArray &bytes)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

TEST_F(Viewer, ShowsTheStoredPictureAndRemovesIt)
{
    abre("V1");
    ASSERT_TRUE(dlg.temImagem());
    EXPECT_EQ(dlg.imagem().size(), QSize(40, 20));
    EXPECT_EQ(dlg.windowTitle(), u("Imagem do Elemento Selecionado"));
    // Fitted into the picture area, proportions kept.
    const QPixmap shown = dlg.imgImagem->pixmap();
    // The picture is 2:1, so it fills the width as long as the area is at most twice as wide as
    // high. The height is then half the width, give or take one pixel of rounding.
    EXPECT_EQ(shown.width(), dlg.imgImagem->width());
    EXPECT_NEAR(shown.height(), dlg.imgImagem->width() / 2, 1);
    TestShots::guarda(&dlg, u("image-viewer"));

    dlg.cmdRemover->click();
    EXPECT_EQ(stored("V1"), u("nulo"));
    EXPECT_FALSE(dlg.temImagem());
    EXPECT_TRUE(dlg.imgImagem->pixmap().isNull());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Imagem Removida."));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(messages.entries[0].title, u("WMarvolen"));
    // Nothing shown: nothing to remove, nothing said.
    dlg.cmdRemover->click();
    EXPECT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(stored("V2"), u("nulo")) << "the other vehicle stays as it was";
}

TEST_F(Viewer, AddsAPictureFileAndACancelledChoiceWritesNothing)
{
    abre("V2");
    EXPECT_FALSE(dlg.temImagem());
    const QByteArray azul = png(30, 30, Qt::blue);
    // Answers are taken in the order queued: the first click gets the file, the second an empty
    // name, which counts as a cancel.
    picker.answer(ficheiro(u("azul.png"), azul));
    picker.answer(QString());
    dlg.cmdAdicionar->click();
    // Compared byte for byte, so the file has to be stored as it is and not encoded again.
    EXPECT_EQ(stored("V2"), QString::fromLatin1(azul.toHex()));
    EXPECT_EQ(dlg.imagem().size(), QSize(30, 30));
    ASSERT_EQ(picker.requests.size(), 1);
    EXPECT_EQ(picker.requests[0].kind, SystemServices::RecordingFilePicker::Request::OpenFile);
    EXPECT_TRUE(picker.requests[0].proposed.contains(u("*.jpg")));

    dlg.cmdAdicionar->click(); // cancelled
    EXPECT_EQ(stored("V2"), QString::fromLatin1(azul.toHex()));
    EXPECT_TRUE(dlg.temImagem());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Viewer, AFileThatIsNoPictureDoesNotReplaceTheStoredOne)
{
    abre("V1");
    const QString antes = stored("V1");
    // The name ends in .jpg but the content is text, so the refusal has to come from the content
    // and not from the extension.
    picker.answer(ficheiro(u("notas.jpg"), "isto não é uma imagem"));
    dlg.cmdAdicionar->click();
    EXPECT_EQ(stored("V1"), antes);
    EXPECT_TRUE(dlg.temImagem());
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
}

TEST_F(Viewer, ARemovalTheServerRefusesKeepsThePictureAndSaysWhy)
{
    // Created after SetUp has stored V1's picture. Any later update of the table raises the
    // exception, so earlier this trigger would have stopped the fixture itself.
    TestDb::exec(cn, {u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
                        "$$ BEGIN RAISE EXCEPTION 'alteração recusada'; END $$"),
                      u("CREATE TRIGGER recusa BEFORE UPDATE ON TabViaturas FOR EACH ROW EXECUTE FUNCTION recusa()")});
    abre("V1");
    dlg.cmdRemover->click();
    EXPECT_NE(stored("V1"), u("nulo"));
    EXPECT_TRUE(dlg.temImagem()) << "the stored picture shows again";
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.contains(u("alteração recusada"))) << messages.entries[0].text.toStdString();
    EXPECT_FALSE(messages.texts().contains(u("Imagem Removida.")));
}

TEST_F(Viewer, AConnectionThatFailsIsShownAndTheWindowOpensEmpty)
{
    // Redirects just what the viewer opens from here on; cn stays connected to the real database.
    MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
    messages.answerAlert(0); // the picker cancelled: no new attempt
    bool acted = false;
    // Registered before the window opens, because the handler is what closes it again. The flag
    // shows that the handler ran; otherwise its checks could be skipped unnoticed.
    Modal::quandoAbrir(
        [](QDialog *d) {
            auto *v = static_cast<frmVerFoto *>(d);
            EXPECT_FALSE(v->temImagem());
            EXPECT_TRUE(v->cmdAdicionar->isEnabled());
            v->cmdFechar->click();
        },
        &acted);
    frmVerFoto::AbrirVerFotos(u("TabViaturas"), u("Imagem"), u("Codigo = ?"), {u("V1")});
    EXPECT_TRUE(acted);
    ASSERT_EQ(messages.entries.size(), 2) << messages.texts().join(u" | ").toStdString();
    EXPECT_EQ(messages.entries[0].title, u("Ocorreu um erro ao tentar abrir uma conecção (Geral)"));
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
}

} // namespace

} // namespace FicheiroViewerTest

