#include "support/TempSettings.h"
#include "support/Text.h"
#include "support/TestDb.h"

#include "common/EDiv.h"
#include "common/SystemServices.h"
#include "core/Messages.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>


namespace FicheiroPicturesFilesTest {

namespace {

QByteArray bytesOf(qsizetype n, quint32 seed)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (qsizetype i = 0; i < n; ++i) b[i] = char(g.bounded(256));
    return b;
}

QImage sampleImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return img;
}

class BinaryColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        cn = db.open();
        TestDb::exec(cn, {QStringLiteral("CREATE TABLE fotos (codigo varchar(10) PRIMARY KEY, foto bytea)"),
                          QStringLiteral("INSERT INTO fotos (codigo) VALUES ('V1'), ('V2'), ('V3')"),
                          QStringLiteral("CREATE TABLE docs (id int, ficheiro bytea, texto text, n int)")});
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    QVariant stored(const QString &codigo)
    {
        QSqlQuery q = cn.query();
        q.prepare(QStringLiteral("SELECT foto FROM fotos WHERE codigo = ?"));
        q.addBindValue(codigo);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0);
    }
    QString writePng(const QString &name, const QImage &img)
    {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return write(name, png);
    }

    TestDb::FreshDatabase db;
    DbConnection cn;
    QTemporaryDir dir;
    Msg::RecordingMessages messages;
    const QString byCode = QStringLiteral("codigo = ?");
};

TEST_F(BinaryColumns, PicturesAreStoredByteForByte)
{
    for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(2048), qsizetype(4096), qsizetype(5000),
                           qsizetype(1048577), qsizetype(3 * 1024 * 1024 + 17)}) {
        const QByteArray bytes = bytesOf(size, quint32(size));
        const QString path = write(QStringLiteral("f%1.bin").arg(size), bytes);
        ASSERT_TRUE(EDiv.AddImagemToTable(path, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V1")}))
            << size << messages.texts().join(u'|').toStdString();
        const QVariant v = stored(QStringLiteral("V1"));
        EXPECT_FALSE(v.isNull()) << "an empty file is an empty value, size " << size;
        EXPECT_EQ(v.toByteArray(), bytes) << size;
    }
    EXPECT_TRUE(stored(QStringLiteral("V2")).isNull()) << "only the row named";
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(BinaryColumns, StoredPictureIsShownAndARemovedOneIsNot)
{
    const QImage img = sampleImage(40, 30);
    ASSERT_TRUE(EDiv.AddImagemToTable(writePng(QStringLiteral("a.png"), img), cn, QStringLiteral("fotos"),
                                      QStringLiteral("foto"), byCode, {QStringLiteral("V1")}));
    QLabel label;
    EDiv.GetImagemFromTable(&label, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V1")});
    EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_RGB32), img);

    // A smaller picture after a larger one shows only itself.
    const QImage small = sampleImage(3, 2);
    ASSERT_TRUE(EDiv.AddImagemToTable(writePng(QStringLiteral("b.png"), small), cn, QStringLiteral("fotos"),
                                      QStringLiteral("foto"), byCode, {QStringLiteral("V1")}));
    EDiv.GetImagemFromTable(&label, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V1")});
    EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_RGB32), small);

    // Removing stores two zero bytes, which show nothing new.
    ASSERT_TRUE(EDiv.AddImagemToTable(QString(), cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V1")}));
    EXPECT_EQ(stored(QStringLiteral("V1")).toByteArray(), QByteArray(2, '\0'));
    EXPECT_EQ(CEDiv::ImagemRemovida(), QByteArray(2, '\0'));
    EDiv.GetImagemFromTable(&label, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V1")});
    EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_RGB32), small);
    QLabel fresh;
    EDiv.GetImagemFromTable(&fresh, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V1")});
    EXPECT_TRUE(fresh.pixmap().isNull());

    // No row, or a Null value: no stored picture is shown.
    EDiv.GetImagemFromTable(&label, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V9")});
    EXPECT_TRUE(label.pixmap().isNull());
    label.setPixmap(QPixmap::fromImage(img));
    EDiv.GetImagemFromTable(&label, cn, QStringLiteral("fotos"), QStringLiteral("foto"), byCode, {QStringLiteral("V2")});
    EXPECT_TRUE(label.pixmap().isNull());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(BinaryColumns, FailuresAreShownAndTheRowKeepsItsPicture)
{
    const QByteArray old = bytesOf(100, 1);
    ASSERT_TRUE(EDiv.AddImagemToTable(write(QStringLiteral("old.bin"), old), cn, QStringLiteral("fotos"),
                                      QStringLiteral("foto"), byCode, {QStringLiteral("V1")}));
    struct Case { QString path; QString table; QString where; QVariantList values; qint32 number; };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.png")), QStringLiteral("fotos"), byCode, {QStringLiteral("V1")}, 53},
        {dir.filePath(QStringLiteral("nofolder/x.png")), QStringLiteral("fotos"), byCode, {QStringLiteral("V1")}, 76},
        {QString(), QStringLiteral("fotos"), byCode, {QStringLiteral("V9")}, 3021},
        // A value is a value: it never becomes part of the statement.
        {QString(), QStringLiteral("fotos"), byCode, {QStringLiteral("x' OR '1'='1")}, 3021},
        {QString(), QStringLiteral("fotos; DELETE FROM fotos"), byCode, {QStringLiteral("V1")}, 5},
    };
    for (const Case &c : cases) {
        messages.clear();
        EXPECT_FALSE(EDiv.AddImagemToTable(c.path, cn, c.table, QStringLiteral("foto"), c.where, c.values));
        ASSERT_EQ(messages.entries.size(), 1);
        const auto &e = messages.entries.first();
        EXPECT_EQ(e.icon, Msg::Icon::None);
        EXPECT_EQ(e.buttons, Msg::Buttons::Ok);
        EXPECT_TRUE(e.text.endsWith(u'\r' + QString::number(c.number))) << e.text.toStdString();
        EXPECT_EQ(stored(QStringLiteral("V1")).toByteArray(), old);
    }
    // A failed statement shows the server's text and number.
    messages.clear();
    EXPECT_FALSE(EDiv.AddImagemToTable(QString(), cn, QStringLiteral("fotos"), QStringLiteral("foto"),
                                       QStringLiteral("nocolumn = ?"), {1}));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries.first().text.contains(QStringLiteral("42703"))) << messages.entries.first().text.toStdString();
    QSqlQuery q = cn.query();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM fotos")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
}

TEST_F(BinaryColumns, OnlyTheFirstMatchingRowTakesThePicture)
{
    ASSERT_TRUE(EDiv.AddImagemToTable(write(QStringLiteral("p.bin"), bytesOf(10, 2)), cn, QStringLiteral("fotos"),
                                      QStringLiteral("foto"), QStringLiteral("codigo <> ?"), {QStringLiteral("V9")}));
    QSqlQuery q = cn.query();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(foto) FROM fotos")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(BinaryColumns, FilesRoundTripThroughBinaryAndTextColumns)
{
    QByteArray everyText(255, Qt::Uninitialized); // a text column holds every byte but zero
    for (int i = 1; i < 256; ++i) everyText[i - 1] = char(i);
    struct Case { QString column; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("ficheiro"), QByteArray()},
        {QStringLiteral("ficheiro"), bytesOf(1, 3)},
        {QStringLiteral("ficheiro"), bytesOf(1048576, 4)},
        {QStringLiteral("ficheiro"), bytesOf(1048577, 5)},
        {QStringLiteral("ficheiro"), bytesOf(2 * 1048576 + 3, 6)},
        {QStringLiteral("texto"), QByteArray()},
        {QStringLiteral("texto"), everyText},
        {QStringLiteral("texto"), everyText.repeated(5000)},
    };
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        const QString in = write(QStringLiteral("in%1").arg(id), c.bytes);
        QSqlField fld = cn.db().record(QStringLiteral("docs")).field(c.column);
        ASSERT_TRUE(EDiv.FileToBlob(in, fld).ok());
        QSqlQuery ins = cn.query();
        ASSERT_TRUE(execBound(ins, QStringLiteral("INSERT INTO docs (id, %1) VALUES (?, ?)").arg(c.column), {id, fld.value()}).ok());

        QSqlQuery q = cn.query();
        ASSERT_TRUE(execBound(q, QStringLiteral("SELECT %1, %1 IS NULL FROM docs WHERE id = ?").arg(c.column), {id}).ok());
        ASSERT_TRUE(q.next());
        EXPECT_FALSE(q.value(1).toBool()) << "an empty file is stored as an empty value";
        const QString out = dir.filePath(QStringLiteral("out%1").arg(id));
        ASSERT_TRUE(EDiv.BlobToFile(q.record().field(0), out).ok());
        EXPECT_EQ(read(out), c.bytes) << c.column.toStdString() << " " << c.bytes.size();
    }
}

TEST_F(BinaryColumns, WritingBackReplacesWholeOrNotAtAll)
{
    TestDb::exec(cn, {QStringLiteral("INSERT INTO docs (id, ficheiro) VALUES (1, '\\x414243'), (2, NULL)")});
    QSqlQuery q = cn.query();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ficheiro, n FROM docs ORDER BY id")) && q.next());
    const QSqlField abc = q.record().field(0);
    const QSqlField number = q.record().field(1);
    ASSERT_TRUE(q.next());
    const QSqlField nullValue = q.record().field(0);

    // A read-only file is replaced.
    const QString target = write(QStringLiteral("ro.txt"), QByteArray("old contents, longer"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    ASSERT_TRUE(EDiv.BlobToFile(abc, target).ok());
    EXPECT_EQ(read(target), QByteArray("ABC"));

    EXPECT_TRUE(EDiv.BlobToFile(nullValue, target).ok());
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_TRUE(EDiv.BlobToFile(number, target).ok()) << "a column of another kind writes nothing";
    EXPECT_EQ(QFileInfo(target).size(), 0);

    const Status missingFolder = EDiv.BlobToFile(abc, dir.filePath(QStringLiteral("none/x.txt")));
    EXPECT_FALSE(missingFolder.ok());
    EXPECT_EQ(missingFolder.error().number, 76);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));

    QSqlField fld = cn.db().record(QStringLiteral("docs")).field(QStringLiteral("ficheiro"));
    const Status missingFile = EDiv.FileToBlob(dir.filePath(QStringLiteral("nothing.bin")), fld);
    EXPECT_FALSE(missingFile.ok());
    EXPECT_EQ(missingFile.error().number, 53);
    QSqlField other = cn.db().record(QStringLiteral("docs")).field(QStringLiteral("n"));
    EXPECT_TRUE(EDiv.FileToBlob(write(QStringLiteral("x"), "12"), other).ok());
    EXPECT_TRUE(other.isNull());
}

TEST_F(BinaryColumns, StoredNamesNeverChooseTheFolder)
{
    TempSettings settings;
    SystemServices::RecordingFilePicker picker;
    picker.answer(QString());
    const QString chosen = dir.filePath(QStringLiteral("copia.pdf"));
    picker.answer(chosen);
    EXPECT_EQ(EDiv.EscolheDestinoFicheiro(nullptr, QStringLiteral("..\\..\\Windows/evil.bat")), QString());
    EXPECT_EQ(EDiv.EscolheDestinoFicheiro(nullptr, QStringLiteral("relatorio.pdf")), chosen);
    EXPECT_EQ(EDiv.EscolheDestinoFicheiro(nullptr, QStringLiteral("..")), QString()) << "nothing scripted: cancelled";

    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists()) documents = QDir::homePath();
    struct Case { int request; const char *name; } cases[] = {{0, "evil.bat"}, {1, "relatorio.pdf"}, {2, ""}};
    ASSERT_EQ(picker.requests.size(), 3);
    for (const Case &c : cases) {
        const auto &r = picker.requests[c.request];
        EXPECT_EQ(r.kind, SystemServices::RecordingFilePicker::Request::SaveFile);
        EXPECT_EQ(r.title, QStringLiteral("Guardar Ficheiro"));
        EXPECT_EQ(QDir::cleanPath(QFileInfo(r.proposed).absolutePath()), QDir::cleanPath(documents)) << c.name;
        EXPECT_EQ(QFileInfo(r.proposed).fileName(), QString::fromLatin1(c.name)) << c.name;
    }
    EXPECT_EQ(picker.unexpected(), 1);
}

} // namespace

} // namespace FicheiroPicturesFilesTest

