// The zip layer against the tools people read archives with (unzip, 7-Zip, Python's zipfile), the
// archives those tools make, and hostile archives refused before anything is written.
#include "Ferramentas.h"

#include "backup/Zip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace FicheiroZipTest {

namespace {

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void grava(const QString &caminho, const QByteArray &b)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
}

class Zip_ : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString em(const QString &n) const { return dir.filePath(n); }
    QByteArray binario = [] {
        QByteArray b(300000, Qt::Uninitialized);
        QRandomGenerator g(7);
        for (char &c : b) c = char(g.bounded(256));
        return b;
    }();
    QByteArray texto = QByteArray("<xml>\r\nQUARN Lda.\r\n</xml>\n").repeated(2000);

    // A protected archive of the two members, as the export writes one: from files, or deflated
    // while written (in uneven pieces, from one byte to a few hundred kilobytes).
    QString arquivoProtegido(const QString &password, bool comprimidos = false)
    {
        QList<Zip::Membro> membros{{QStringLiteral("MarvolenConfigCambios.xml"), em(QStringLiteral("b.xml"))},
                                   {QStringLiteral("Marvolen0001TabViaturas.xml"), em(QStringLiteral("a.bin"))}};
        if (comprimidos) {
            for (Zip::Membro &m : membros) {
                const QByteArray &bytes = m.caminho.endsWith(u".bin") ? binario : texto;
                Zip::Compressor c(m.caminho);
                for (qsizetype desde = 0, passo = 1; desde < bytes.size(); desde += passo, passo = passo * 7 + 3)
                    EXPECT_EQ(c.write(bytes.mid(desde, passo)), qMin(passo, bytes.size() - desde));
                Result<Zip::Comprimido> r = c.termina();
                EXPECT_TRUE(r) << r.error().text.toStdString();
                if (r) m.comprimido = *r;
            }
        } else {
            grava(em(QStringLiteral("a.bin")), binario);
            grava(em(QStringLiteral("b.xml")), texto);
        }
        const QString arq = em(QStringLiteral("Marvolen0001.Zip"));
        const Status s = Zip::escreve(arq, membros, password);
        EXPECT_TRUE(s) << s.error().text.toStdString();
        return arq;
    }
};

TEST_F(Zip_, AProtectedArchiveIsReadByTheUnzipToolsWithItsPasswordOnly)
{
    for (const bool comprimidos : {false, true}) {
        SCOPED_TRACE(comprimidos);
        const QString arq = arquivoProtegido(QStringLiteral("Segr3do!"), comprimidos);
        Ferramentas::Saida u = Ferramentas::corre(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), QStringLiteral("Segr3do!"), arq});
        EXPECT_EQ(u.codigo, 0) << u.texto.toStdString();
        // A wrong password is refused: most often by the header's check byte (82), but one time in
        // 256 a member's random header passes that byte and the data then fails its CRC instead.
        u = Ferramentas::corre(QStringLiteral("unzip"), {QStringLiteral("-t"), QStringLiteral("-P"), QStringLiteral("errada"), arq});
        EXPECT_TRUE(u.codigo == 82 || u.codigo == 2) << u.codigo << ' ' << u.texto.toStdString();
        EXPECT_FALSE(u.texto.contains("No errors detected")) << u.texto.toStdString();
        const Ferramentas::Saida z = Ferramentas::corre(QStringLiteral("7zz"), {QStringLiteral("t"), QStringLiteral("-pSegr3do!"), arq});
        EXPECT_EQ(z.codigo, 0) << z.texto.toStdString();
        const Ferramentas::Saida l = Ferramentas::corre(QStringLiteral("7zz"), {QStringLiteral("l"), QStringLiteral("-slt"), arq});
        EXPECT_EQ(l.texto.count("Method = ZipCrypto Deflate"), 2) << l.texto.toStdString();
        // Every member read back with the password equals what went in.
        const Ferramentas::Saida py = Ferramentas::python(QStringLiteral(
            "import sys, zipfile, hashlib\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "for i in z.infolist():\n"
            "    print(i.filename, i.compress_type, i.flag_bits & 1, hashlib.md5(z.read(i, pwd=b'Segr3do!')).hexdigest())\n"),
            {arq});
        ASSERT_EQ(py.codigo, 0) << py.texto.toStdString();
        const QByteArray esperado = "MarvolenConfigCambios.xml 8 1 " + QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex() +
                                    "\nMarvolen0001TabViaturas.xml 8 1 " + QCryptographicHash::hash(binario, QCryptographicHash::Md5).toHex() + "\n";
        EXPECT_EQ(py.texto, esperado);

        EXPECT_EQ(Zip::testa(arq, QStringLiteral("Segr3do!")), 0);
        EXPECT_NE(Zip::testa(arq, QStringLiteral("errada")), 0);
        EXPECT_NE(Zip::testa(arq, QString()), 0);
    }
}

TEST_F(Zip_, AnUnprotectedArchiveTestsWithoutAPasswordAndExtractsUnderBareNames)
{
    for (const bool comprimidos : {false, true}) {
        SCOPED_TRACE(comprimidos);
        const QString arq = arquivoProtegido(QString(), comprimidos);
        EXPECT_EQ(Ferramentas::corre(QStringLiteral("unzip"), {QStringLiteral("-t"), arq}).codigo, 0);
        EXPECT_EQ(Zip::testa(arq, QString()), 0);
        QTemporaryDir destino;
        Result<QStringList> nomes = Zip::extrai(arq, QString(), destino.path());
        ASSERT_TRUE(nomes) << nomes.error().text.toStdString();
        EXPECT_EQ(*nomes, QStringList({QStringLiteral("MarvolenConfigCambios.xml"), QStringLiteral("Marvolen0001TabViaturas.xml")}));
        EXPECT_EQ(conteudo(QDir(destino.path()).filePath(QStringLiteral("Marvolen0001TabViaturas.xml"))), binario);
        EXPECT_EQ(conteudo(QDir(destino.path()).filePath(QStringLiteral("MarvolenConfigCambios.xml"))), texto);
    }
}

// A stream whose file cannot be written fails at its end, never as a member half there.
TEST_F(Zip_, ACompressorThatCannotWriteItsFileFails)
{
    Zip::Compressor c(em(QStringLiteral("sem/pasta/a.xml")));
    for (int i = 0; i < 20; ++i) (void)c.write(texto);
    EXPECT_FALSE(c.termina());
    EXPECT_FALSE(QFileInfo::exists(em(QStringLiteral("sem/pasta/a.xml"))));
}

TEST_F(Zip_, ArchivesMadeByZipWithAPasswordAreTestedAndExtracted)
{
    grava(em(QStringLiteral("MarvolenConfigCambios.xml")), texto);
    const QString arq = em(QStringLiteral("Marvolen0002.zip"));
    const Ferramentas::Saida z = Ferramentas::corre(QStringLiteral("zip"), {QStringLiteral("-5"), QStringLiteral("-j"), QStringLiteral("-q"),
                                                                            QStringLiteral("-P"), QStringLiteral("pw"), arq,
                                                                            em(QStringLiteral("MarvolenConfigCambios.xml"))});
    ASSERT_EQ(z.codigo, 0) << z.texto.toStdString();
    EXPECT_EQ(Zip::testa(arq, QStringLiteral("pw")), 0);
    EXPECT_NE(Zip::testa(arq, QString()), 0);
    QTemporaryDir destino;
    Result<QStringList> nomes = Zip::extrai(arq, QStringLiteral("pw"), destino.path());
    ASSERT_TRUE(nomes) << nomes.error().text.toStdString();
    EXPECT_EQ(conteudo(QDir(destino.path()).filePath(QStringLiteral("MarvolenConfigCambios.xml"))), texto);
}

TEST_F(Zip_, OneMemberInMemoryComesBackWithItsName)
{
    Result<QByteArray> z = Zip::escreveEmMemoria(QStringLiteral("doc.pdf"), binario);
    ASSERT_TRUE(z);
    Result<Zip::Ficheiro> f = Zip::extraiUnico(*z);
    ASSERT_TRUE(f) << f.error().text.toStdString();
    EXPECT_EQ(f->nome, QStringLiteral("doc.pdf"));
    EXPECT_EQ(f->conteudo, binario);
}

// Hostile archives made by Python's zipfile (names and attributes libzip would not write), each
// refused before extraction with nothing written in the folder or beside it.
TEST_F(Zip_, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char *caso;
        const char *python; // builds sys.argv[1]
    } casos[] = {
        {"parent", "z.writestr('../x.xml', b'a')"},
        {"absolute", "z.writestr('/etc/x', b'a')"},
        {"backslash", "z.writestr('a\\\\..\\\\x', b'a')"},
        {"drive", "z.writestr('C:x.xml', b'a')"},
        {"control", "z.writestr('a\\x01.xml', b'a')"},
        {"link", "i = zipfile.ZipInfo('l.xml'); i.create_system = 3; i.external_attr = 0o120777 << 16; z.writestr(i, b'/etc/passwd')"},
        {"case", "z.writestr('A.xml', b'a'); z.writestr('a.xml', b'b')"},
        {"same bare name", "z.writestr('d/A.xml', b'a'); z.writestr('e/a.XML', b'b')"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        QTemporaryDir pai;
        const QString arq = QDir(pai.path()).filePath(QStringLiteral("h.zip"));
        const Ferramentas::Saida py = Ferramentas::python(
            QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n") + QString::fromLatin1(k.python) +
                QStringLiteral("\nz.close()\n"),
            {arq});
        ASSERT_EQ(py.codigo, 0) << py.texto.toStdString();
        QDir(pai.path()).mkdir(QStringLiteral("estagio"));
        const QString estagio = QDir(pai.path()).filePath(QStringLiteral("estagio"));
        Result<QStringList> r = Zip::extrai(arq, QString(), estagio);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text, Zip::TextoRecusado);
        EXPECT_NE(Zip::testa(arq, QString()), 0);
        EXPECT_EQ(QDir(estagio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(pai.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({QStringLiteral("estagio"), QStringLiteral("h.zip")}));
    }
}

// Damage done to the bytes of a sound archive: a NUL in a name, a member that outgrows its
// declared size, the archive cut short.
TEST_F(Zip_, DamagedBytesAreRefused)
{
    grava(em(QStringLiteral("m.xml")), texto);
    const QString arq = em(QStringLiteral("m.zip"));
    ASSERT_TRUE(Zip::escreve(arq, {{QStringLiteral("aXb.xml"), em(QStringLiteral("m.xml"))}}, QString()));
    const QByteArray bom = conteudo(arq);
    ASSERT_EQ(Zip::testaBytes(bom), 0);
    Result<QList<Zip::Entrada>> d = Zip::directorio(bom);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->size(), 1);

    QByteArray nul = bom;
    nul.replace("aXb.xml", QByteArray("a\0b.xml", 7));
    QByteArray menor = bom;
    // The declared size (central directory and local header) made smaller than the member.
    const qsizetype cd = menor.indexOf("PK\x01\x02");
    ASSERT_GT(cd, 0);
    for (qsizetype p : {cd + 24, qsizetype(22)}) {
        menor[p] = char(0x10);
        menor[p + 1] = menor[p + 2] = menor[p + 3] = 0;
    }
    const struct {
        const char *caso;
        QByteArray bytes;
    } casos[] = {{"nul", nul}, {"outgrows", menor}, {"cut", bom.left(bom.size() / 2)}, {"empty", QByteArray()}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        EXPECT_NE(Zip::testaBytes(k.bytes), 0);
        const QString h = em(QStringLiteral("h.zip"));
        grava(h, k.bytes);
        QTemporaryDir destino;
        Result<QStringList> r = Zip::extrai(h, QString(), destino.path());
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text, Zip::TextoRecusado);
        EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The kept fuzz input: a zip64 locator pointing 4 bytes in, in an input of 42 bytes (shorter than
// the 56-byte zip64 record). Read with zeros after its end, as a larger buffer would have them, it
// would give an empty directory; it is refused without a byte past its end being read.
TEST_F(Zip_, AZip64RecordThatCannotFitBeforeItsLocatorIsRefused)
{
    const QByteArray curto = conteudo(QStringLiteral(MARVOLEN_ACHADOS "/archive_members-zip64-curto"));
    ASSERT_EQ(curto.size(), 42);
    std::vector<char> maior(256, '\0');
    std::copy(curto.cbegin(), curto.cend(), maior.begin());
    const QByteArray dentro = QByteArray::fromRawData(maior.data(), curto.size());
    for (const QByteArray &bytes : {dentro, QByteArray(curto.constData(), curto.size())}) {
        Result<QList<Zip::Entrada>> d = Zip::directorio(bytes);
        ASSERT_FALSE(d) << "a directory of " << d->size() << " members";
        EXPECT_EQ(d.error().text, Zip::TextoRecusado);
        EXPECT_NE(Zip::testaBytes(bytes), 0);
        EXPECT_FALSE(Zip::extraiUnico(bytes));
    }
}

// A member that inflates a thousand times and more (64 MiB of zeros in 65 kB) and members past the
// total an extraction may write are refused before a byte is written.
TEST_F(Zip_, AnExtractionPastItsLimitsIsRefusedBeforeAnythingIsWritten)
{
    const QString zeros = em(QStringLiteral("zeros.xml"));
    Zip::Compressor c(zeros);
    const QByteArray mega(1 << 20, '\0');
    for (int i = 0; i < 64; ++i) ASSERT_EQ(c.write(mega), mega.size());
    Result<Zip::Comprimido> z = c.termina();
    ASSERT_TRUE(z);
    const QString bomba = em(QStringLiteral("bomba.zip"));
    ASSERT_TRUE(Zip::escreve(bomba, {{QStringLiteral("Marvolen0001TabViaturas.xml"), zeros, *z}}, QStringLiteral("pw")));
    ASSERT_LT(QFileInfo(bomba).size(), 128 * 1024);
    EXPECT_EQ(Zip::testa(bomba, QStringLiteral("pw")), 0); // a sound archive, all the same

    // Many members of 1 MiB of zeros, none past the member's floor: together they grow as one does.
    const QString mega0 = em(QStringLiteral("mega0.xml"));
    Zip::Compressor c1(mega0);
    ASSERT_EQ(c1.write(mega), mega.size());
    Result<Zip::Comprimido> z1 = c1.termina();
    ASSERT_TRUE(z1);
    const auto deZeros = [&](const QString &nome, int n, bool comBinario) {
        QList<Zip::Membro> membros;
        for (int i = 0; i < n; ++i) membros << Zip::Membro{QStringLiteral("Marvolen0001Tab%1.xml").arg(i), mega0, *z1};
        if (comBinario) {
            grava(em(QStringLiteral("a.bin")), binario);
            membros << Zip::Membro{QStringLiteral("Marvolen0001Fotos.xml"), em(QStringLiteral("a.bin"))};
        }
        const QString arq = em(nome);
        EXPECT_TRUE(Zip::escreve(arq, membros, QString()));
        return arq;
    };
    const QString muitos = deZeros(QStringLiteral("muitos.zip"), 64, false);
    ASSERT_LT(QFileInfo(muitos).size(), 128 * 1024);
    const QString um = deZeros(QStringLiteral("um.zip"), 1, false);
    const QString comFotos = deZeros(QStringLiteral("fotos.zip"), 2, true);

    const QString dois = arquivoProtegido(QString());
    const quint64 ambos = quint64(binario.size() + texto.size());
    Zip::Limites justos, curtos, semMargem;
    justos.total = ambos;
    curtos.total = ambos - 1;
    semMargem.margem = quint64(1) << 62; // more than any disk has free
    const struct {
        const char *caso;
        QString arquivo, password;
        Zip::Limites limites;
        bool extrai;
    } casos[] = {
        {"a member that grows past the ratio", bomba, QStringLiteral("pw"), {}, false},
        {"members past the total", dois, QString(), curtos, false},
        {"members at the total", dois, QString(), justos, true},
        {"64 members of 1 MiB of zeros", muitos, QString(), {}, false},
        {"one member of 1 MiB of zeros", um, QString(), {}, true},
        {"two members of 1 MiB of zeros beside photos", comFotos, QString(), {}, true},
        {"a disk that would keep no margin free", dois, QString(), semMargem, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        QTemporaryDir destino;
        Result<QStringList> r = Zip::extrai(k.arquivo, k.password, destino.path(), k.limites);
        const QStringList escritos = QDir(destino.path()).entryList(QDir::Files | QDir::Hidden);
        if (k.extrai) {
            ASSERT_TRUE(r) << r.error().text.toStdString();
            EXPECT_EQ(escritos.size(), r->size());
            EXPECT_FALSE(escritos.isEmpty());
            continue;
        }
        ASSERT_FALSE(r) << "extracted " << escritos.join(u' ').toStdString();
        // A disk that is short says so, with its figures beneath; the archive is not called damaged.
        if (k.limites.margem == semMargem.margem) {
            EXPECT_TRUE(r.error().text.startsWith(Zip::TextoSemEspaco + u'\n')) << r.error().text.toStdString();
            EXPECT_TRUE(r.error().text.contains(u"livres em ")) << r.error().text.toStdString();
            EXPECT_EQ(Zip::recusaDaExtracao(r.error()).text, r.error().text) << "what an import shows";
        } else {
            EXPECT_EQ(r.error().text, Zip::TextoRecusado);
            EXPECT_EQ(Zip::recusaDaExtracao(r.error()).text, Zip::TextoRecusado);
        }
        EXPECT_EQ(escritos, QStringList());
    }
    // The one member read into memory is held to the same limits.
    Result<QByteArray> emMemoria = Zip::escreveEmMemoria(QStringLiteral("doc.pdf"), QByteArray(64 << 20, '\0'));
    ASSERT_TRUE(emMemoria);
    Result<Zip::Ficheiro> f = Zip::extraiUnico(*emMemoria);
    ASSERT_FALSE(f) << f->conteudo.size() << " bytes in memory";
    EXPECT_EQ(f.error().text, Zip::TextoRecusado);
}

// What the archive holds (ciphers, hashes, logs) is for its owner: written 0600 whatever the umask,
// also over an archive that others could read.
TEST_F(Zip_, AnArchiveIsWrittenForItsOwnerAlone)
{
    grava(em(QStringLiteral("m.xml")), texto);
    const QString arq = em(QStringLiteral("Marvolen0001.Zip"));
    struct Umask {
        mode_t antes = ::umask(022);
        ~Umask() { ::umask(antes); }
    } umask022;
    const auto modo = [](const QString &c) {
        struct stat st {};
        return ::stat(QFile::encodeName(c).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    for (const char *caso : {"new", "over one others could read"}) {
        SCOPED_TRACE(caso);
        const Status s = Zip::escreve(arq, {{QStringLiteral("m.xml"), em(QStringLiteral("m.xml"))}}, QStringLiteral("pw"));
        ASSERT_TRUE(s) << s.error().text.toStdString();
        EXPECT_EQ(modo(arq), 0600);
        EXPECT_EQ(Zip::testa(arq, QStringLiteral("pw")), 0);
        ASSERT_TRUE(QFile::setPermissions(arq, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    // A write that fails leaves no file of its own behind.
    EXPECT_FALSE(Zip::escreve(em(QStringLiteral("outro.Zip")), {{QStringLiteral("m.xml"), em(QStringLiteral("falta.xml"))}}));
    EXPECT_FALSE(QFileInfo::exists(em(QStringLiteral("outro.Zip"))));
}

// A link planted at the archive's name (a shared export folder) is replaced by the archive: what
// it points at keeps its bytes and its mode, and no file of the write is left beside.
TEST_F(Zip_, ALinkAtTheArchivesNameIsReplacedNeverFollowed)
{
    grava(em(QStringLiteral("m.xml")), texto);
    const auto modo = [](const QString &c) {
        struct stat st {};
        return ::lstat(QFile::encodeName(c).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    QTemporaryDir outro;
    const QString alvo = QDir(outro.path()).filePath(QStringLiteral("alheio.txt"));
    for (const bool existe : {true, false}) {
        SCOPED_TRACE(existe ? "a link to another's file" : "a link to no file");
        QFile::remove(alvo);
        if (existe) {
            grava(alvo, "do outro");
            ASSERT_TRUE(QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                        QFileDevice::ReadOther));
        }
        const QString arq = em(QStringLiteral("Marvolen0001.Zip"));
        QFile::remove(arq);
        ASSERT_TRUE(QFile::link(alvo, arq));
        const Status s = Zip::escreve(arq, {{QStringLiteral("m.xml"), em(QStringLiteral("m.xml"))}}, QStringLiteral("pw"));
        ASSERT_TRUE(s) << s.error().text.toStdString();
        EXPECT_FALSE(QFileInfo(arq).isSymLink());
        EXPECT_EQ(modo(arq), 0600);
        EXPECT_EQ(Zip::testa(arq, QStringLiteral("pw")), 0);
        if (existe) {
            EXPECT_EQ(modo(alvo), 0644);
            EXPECT_EQ(conteudo(alvo), QByteArray("do outro"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(alvo));
        }
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Marvolen0001.Zip*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("Marvolen0001.Zip")});
    }
}

} // namespace

} // namespace FicheiroZipTest
