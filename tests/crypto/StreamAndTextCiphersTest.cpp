// RC4, Rijndael and Serpent: the three ciphers with layouts of their own.
#include "CryptoTestUtil.h"

#include "crypto/clsCrypRC4.h"
#include "crypto/clsCrypRijndael.h"
#include "crypto/clsCrypSerpent.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// RFC 6229: the keystream at given offsets, for keys of 40, 56 and 128 bits.

namespace FicheiroStreamAndTextCiphersTest {

TEST(Rc4, Rfc6229Keystreams)
{
    // A sample of 16 keystream bytes, starting `offset` bytes from the beginning of the stream.
    struct Offset {
        int offset;
        const char *stream;
    };
    // One key in hex with its samples. The keys have 5, 7, 16 and again 5 bytes.
    struct KeyVectors {
        const char *key;
        std::vector<Offset> offsets;
    };
    const KeyVectors vectors[] = {
        {"0102030405",
         {{0, "b2396305f03dc027ccc3524a0a1118a8"}, {16, "6982944f18fc82d589c403a47a0d0919"},
          {240, "28cb1132c96ce286421dcaadb8b69eae"}, {256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
          {1008, "451290 48e6a0ed0b56b490338f078da5"}, {4080, "068326a2118416d21f9d04b2cd1ca050"},
          {4096, "ff25b58995996707e51fbdf08b34d875"}}},
        {"01020304050607", {{0, "293f02d47f37c9b633f2af5285feb46b"}, {4096, "e74b0b9731227fd37c0ec08a47ddd8b8"}}},
        {"0102030405060708090a0b0c0d0e0f10",
         {{0, "9ac7cc9a609d1ef7b2932899cde41b97"}, {16, "5248c4959014126a6e8a84f11d1a9e1c"},
          {4096, "a36a4c301ae8ac13610ccbc12256cacc"}}},
        {"833222772a", {{0, "80ad97bdc973df8a2e879e92a497efda"}, {240, "faa148e99046181fec6b2085f3b20ed9"}}},
    };
    for (const KeyVectors &v : vectors) {
        clsCrypRC4 rc4;
        // RC4 XORs the keystream onto the data, so enciphering zeros yields the keystream itself.
        // 4112 = 4096 + 16 reaches just to the end of the furthest sample.
        QByteArray zeros(4112, '\0');
        ASSERT_TRUE(rc4.EncryptByte(zeros, keyFromBytes(hexBytes(v.key))));
        // Both sides of the comparison pass through hexOf, so only the bytes count and not the
        // letter case of the table.
        for (const Offset &o : v.offsets)
            EXPECT_EQ(hexOf(zeros.mid(o.offset, 16)), hexOf(hexBytes(o.stream))) << v.key << " @" << o.offset;
    }
}

TEST(Rc4, TextsKeepTheirLengthAndAreTheSameEveryTime)
{
    clsCrypRC4 rc4;
    const QString key = keyFromBytes(hexBytes("0102030405"));
    // Sixteen NULs encipher to the keystream itself.
    EXPECT_EQ(rc4.EncryptString(QString(16, QChar(0)), key, true), QStringLiteral("B2396305F03DC027CCC3524A0A1118A8"));
    const QString hex = rc4.EncryptString(QStringLiteral("Frota nº 12 – €"), key, true);
    // Fifteen characters, among them º, – and €, take one Windows-1252 byte each. There is no
    // header and no padding.
    EXPECT_EQ(hex.size(), 2 * 15);
    // A new instance gives the same digits as the one already used: every call restarts the
    // keystream and nothing random enters.
    EXPECT_EQ(clsCrypRC4().EncryptString(QStringLiteral("Frota nº 12 – €"), key, true), hex);
    EXPECT_EQ(rc4.DecryptString(hex.toLower(), key, true), QStringLiteral("Frota nº 12 – €"));
    EXPECT_EQ(rc4.EncryptString(QString(), key, true), QString());

    QByteArray a("abc"), b("abc");
    // Both calls use the key in force. Applying the keystream is its own inverse, so enciphering
    // and deciphering the same bytes must agree.
    rc4.EncryptByte(a);
    rc4.DecryptByte(b);
    EXPECT_EQ(a, b);
}

TEST(Rc4, KeyRules)
{
    clsCrypRC4 fresh; // no key yet: a keystream of zeros
    QByteArray data("inalterado");
    ASSERT_TRUE(fresh.EncryptByte(data));
    EXPECT_EQ(data, QByteArray("inalterado"));

    // The key counts up to 256 bytes; the text after them changes nothing.
    const QString k256(256, u'r');
    EXPECT_EQ(clsCrypRC4().EncryptString(QStringLiteral("x y z"), k256 + QStringLiteral("tail"), true),
              clsCrypRC4().EncryptString(QStringLiteral("x y z"), k256, true));

    clsCrypRC4 rc4;
    ASSERT_TRUE(rc4.Key(QStringLiteral("segredo")));
    const QString before = rc4.EncryptString(QStringLiteral("abc"), {}, true);
    // An empty text passed to Key is refused, while an empty key argument to EncryptString, as in
    // the line above, means the key in force. The refusal has to come before the key state is
    // touched.
    EXPECT_FALSE(rc4.Key(QString()));
    EXPECT_EQ(rc4.lastError().number, CryptErrors::DivisionByZero);
    EXPECT_EQ(rc4.EncryptString(QStringLiteral("abc"), {}, true), before) << "the key in force stays";
}

TEST(Rc4, ProgressCountsBytes)
{
    clsCrypRC4 rc4;
    ProgressLog log;
    rc4.setProgressHandler(log.handler());
    QByteArray four("1234");
    rc4.EncryptByte(four, QStringLiteral("k"));
    // Every byte is a step of its own: of four, each is a quarter, and 100 closes the run.
    EXPECT_EQ(log.events, (std::vector<qint32> {0, 25, 50, 75, 100}));
    log.events.clear();
    QByteArray none;
    rc4.EncryptByte(none);
    // An empty array has no steps, so only the closing 100 is reported.
    EXPECT_EQ(log.events, (std::vector<qint32> {100}));
    log.events.clear();
    // An empty text returns before any work and reports nothing, not even 100.
    EXPECT_EQ(rc4.DecryptString(QString(), QStringLiteral("k"), true), QString());
    EXPECT_TRUE(log.events.empty());
}

TEST(Rc4, FileOverwriteRules)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in")), out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(writeFile(in, "conteudo do ficheiro"));
    ASSERT_TRUE(writeFile(out, "existente"));
    clsCrypRC4 rc4;
    // The third argument permits overwriting. With false an existing output is refused and keeps
    // its content.
    EXPECT_FALSE(rc4.DecryptFile(in, out, false, QStringLiteral("k")));
    EXPECT_EQ(readFile(out), QByteArray("existente"));
    ASSERT_TRUE(rc4.EncryptFile(in, out, true, QStringLiteral("k")));
    // Source and target are the same file. This works only if the whole input is read before the
    // output is opened for writing.
    ASSERT_TRUE(rc4.DecryptFile(out, out, true, QStringLiteral("k")));
    EXPECT_EQ(readFile(out), QByteArray("conteudo do ficheiro"));
}

TEST(Rijndael, FixedCiphertextAndBlockSizes)
{
    clsCrypRijndael rd;
    // 14 characters and the 4-byte length fill one 32-byte block.
    const QString one = rd.EncryptString(QStringLiteral("Catorze chars!"), QStringLiteral("chave"), true);
    // The text is taken as UTF-16, two bytes a character: 14 * 2 + 4 = 32.
    EXPECT_EQ(one, QStringLiteral("EC54293BC570CEFC6814B0ABA7119197BC3C5716F2EA9A134295E97555143E32"));
    // One character more makes 15 * 2 + 4 = 34 bytes, which need two blocks: 64 bytes, 128 digits.
    EXPECT_EQ(rd.EncryptString(QStringLiteral("Quinze  chars!!"), QStringLiteral("chave"), true).size(), 128);
    // Repeated after a longer text on the same object: no random header enters and nothing of the
    // other text stays behind.
    EXPECT_EQ(rd.EncryptString(QStringLiteral("Catorze chars!"), QStringLiteral("chave"), true), one);
    EXPECT_EQ(rd.DecryptString(one, QStringLiteral("chave"), true), QStringLiteral("Catorze chars!"));

    // Blocks are enciphered alone: equal first blocks, different second ones.
    const QString a = rd.EncryptString(QStringLiteral("ABCDEFGHIJKLMNxxxx"), QStringLiteral("k"), true);
    const QString b = rd.EncryptString(QStringLiteral("ABCDEFGHIJKLMNyyyy"), QStringLiteral("k"), true);
    // The length comes first, followed by the 14 shared characters, which together fill block one.
    // Both texts have 18 characters; with different lengths the first blocks would differ too.
    EXPECT_EQ(a.left(64), b.left(64));
    EXPECT_NE(a.mid(64), b.mid(64));
}

TEST(Rijndael, KeysAndTextsAreUtf16)
{
    clsCrypRijndael rd;
    // The Chinese characters and the macron letters do not exist in Windows-1252, so they come
    // back only if the text is enciphered as UTF-16.
    const QString text = QStringLiteral("Ação 漢字 Āā");
    EXPECT_EQ(rd.DecryptString(rd.EncryptString(text, QStringLiteral("k"), true), QStringLiteral("k"), true), text);
    const QString sixteen = QStringLiteral("0123456789abcdef");
    // Sixteen characters are 32 key bytes, and what follows is cut off. A shorter key is filled
    // with NUL characters: "curta" has 5 and takes 11 more.
    EXPECT_EQ(rd.EncryptString(text, sixteen + QStringLiteral("ignored"), true), rd.EncryptString(text, sixteen, true));
    EXPECT_EQ(rd.EncryptString(text, QStringLiteral("curta"), true),
              rd.EncryptString(text, QStringLiteral("curta") + QString(11, QChar(0)), true));
    EXPECT_EQ(rd.EncryptString(text, {}, true), rd.EncryptString(text, QString(16, QChar(0)), true));
    // Without hex the cipher bytes travel as Windows-1252 characters.
    EXPECT_EQ(rd.DecryptString(rd.EncryptString(text, QStringLiteral("k")), QStringLiteral("k")), text);
}

TEST(Rijndael, ErrorsAndImpossibleLengths)
{
    clsCrypRijndael rd;
    // An empty text is an error in this class, for enciphering here and for deciphering below,
    // unlike in the framed ciphers.
    EXPECT_EQ(rd.EncryptString(QString(), QStringLiteral("k"), true), QString());
    EXPECT_EQ(rd.lastError().number, CryptErrors::SubscriptOutOfRange);

    const QString hex = rd.EncryptString(QStringLiteral("Olá"), QStringLiteral("k"), true);
    EXPECT_EQ(rd.DecryptString(hex.toLower(), QStringLiteral("k"), true), QStringLiteral("Olá"));
    // An extra digit leaves an odd count, which cannot be split into bytes.
    EXPECT_EQ(rd.DecryptString(hex + QStringLiteral("0"), QStringLiteral("k"), true), QString());
    EXPECT_EQ(rd.lastError().number, CryptErrors::SubscriptOutOfRange);
    EXPECT_EQ(rd.DecryptString(QString(), QStringLiteral("k"), true), QString());
    EXPECT_EQ(rd.lastError().number, CryptErrors::SubscriptOutOfRange);
    // The first pair is replaced and the length stays right, so it is the characters that fail.
    // They have an error number of their own, TypeMismatch.
    EXPECT_EQ(rd.DecryptString(QStringLiteral("zz") + hex.mid(2), QStringLiteral("k"), true), QString());
    EXPECT_EQ(rd.lastError().number, CryptErrors::TypeMismatch);
    // The three characters of "Olá" make a single block of 64 digits; 62 digits are 31 bytes and
    // no whole block. This and the wrong key below give the same error number.
    EXPECT_EQ(rd.DecryptString(hex.left(62), QStringLiteral("k"), true), QString());
    EXPECT_EQ(rd.lastError().number, CryptErrors::ObjectDefined);
    EXPECT_EQ(rd.DecryptString(hex, QStringLiteral("errada"), true), QString());
    EXPECT_EQ(rd.lastError().number, CryptErrors::ObjectDefined);
}

TEST(Rijndael, FilesGrowToTheUtf16FrameAndAWrongKeyWritesNothing)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in")), enc = dir.filePath(QStringLiteral("enc")),
                  out = dir.filePath(QStringLiteral("out"));
    QByteArray content;
    // Runs from 255 down to 156, all above the ASCII range. 156 to 159 also lie where Windows-1252
    // departs from Latin-1, so a mix-up of the two would show.
    for (int i = 0; i < 100; ++i)
        content.append(char(255 - i));
    ASSERT_TRUE(writeFile(in, content));
    clsCrypRijndael rd;
    ASSERT_TRUE(rd.EncryptFile(in, enc, false, QStringLiteral("k")));
    // Each file byte becomes one UTF-16 character, hence the doubling: 204 bytes need seven
    // blocks.
    EXPECT_EQ(readFile(enc).size(), 224); // 2 * 100 + 4 rounded up to 32
    ASSERT_TRUE(writeFile(out, "anterior"));
    // Overwriting is allowed here, yet the old content must survive, so the output may be touched
    // only after the deciphering has succeeded.
    EXPECT_FALSE(rd.DecryptFile(enc, out, true, QStringLiteral("errada")));
    EXPECT_EQ(readFile(out), QByteArray("anterior"));
    ASSERT_TRUE(rd.DecryptFile(enc, out, true, QStringLiteral("k")));
    EXPECT_EQ(readFile(out), content);

    const QString empty = dir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(writeFile(empty, {}));
    EXPECT_FALSE(rd.EncryptFile(empty, dir.filePath(QStringLiteral("e")), true, QStringLiteral("k")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("e"))));
}

TEST(Serpent, PublishedBlockThroughTheTextMembers)
{
    // NESSIE Serpent-256 set 4 vector 0, in the class's order of 4-byte groups.
    clsCrypSerpent serpent;
    // Key, plaintext and expected ciphertext all need the same regrouping; leaving it out for one
    // of them would break the match with the published vector.
    const QString key = keyFromBytes(reverseGroups(hexBytes("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F")));
    const QString plain = Windows1252::toText(reverseGroups(hexBytes("00112233445566778899AABBCCDDEEFF")));
    const QString hex = serpent.EncryptString(plain, key, true);
    EXPECT_EQ(hex, hexOf(reverseGroups(hexBytes("2868B7A2D28ECD5E4FDEFAC3C4330074"))));
    EXPECT_EQ(serpent.DecryptString(hex, key, true), plain);
}

TEST(Serpent, NoFramingAndTheZeroFillStays)
{
    clsCrypSerpent s;
    ProgressLog log;
    s.setProgressHandler(log.handler());
    const QString empty = s.EncryptString(QString(), QStringLiteral("k"), true);
    EXPECT_EQ(empty.size(), 32);
    EXPECT_EQ(log.events, (std::vector<qint32> {100}));
    // No length is stored, so the fill cannot be told from the text: the empty text comes back as
    // sixteen NULs. A caller must know the real length to remove them.
    EXPECT_EQ(s.DecryptString(empty, QStringLiteral("k"), true), QString(16, QChar(0)));

    // A text that fills its block exactly gets no extra one; a seventeenth character starts a
    // second.
    EXPECT_EQ(s.EncryptString(QString(16, u'a'), QStringLiteral("k"), true).size(), 32);
    EXPECT_EQ(s.EncryptString(QString(17, u'a'), QStringLiteral("k"), true).size(), 64);
    const QString half = QStringLiteral("dezasseis chars!");
    // Sixteen characters are one block. Its repetition gives the same ciphertext because blocks
    // are neither chained nor preceded by anything random.
    const QString twice = s.EncryptString(half + half, QStringLiteral("k"), true);
    EXPECT_EQ(twice.left(32), twice.mid(32));
    EXPECT_EQ(s.DecryptString(s.EncryptString(QStringLiteral("Olá"), QStringLiteral("k"), true), QStringLiteral("k"), true),
              QStringLiteral("Olá") + QString(13, QChar(0)));

    const QString k32(32, u'K');
    EXPECT_EQ(s.EncryptString(half, k32 + QStringLiteral("x"), true), s.EncryptString(half, k32, true));
    // A short key is filled with zeros, so key texts that differ only in NULs at the end are the
    // same key.
    EXPECT_EQ(s.EncryptString(half, QStringLiteral("ab"), true), s.EncryptString(half, QStringLiteral("ab") + QChar(0), true));
}

TEST(Serpent, ProgressPerBlockAndShortLastBlock)
{
    clsCrypSerpent s;
    ProgressLog log;
    s.setProgressHandler(log.handler());
    const QString hex = s.EncryptString(QString(48, u'x'), QStringLiteral("k"), true);
    // Three blocks. Enciphering reports 0 and 33, then 100 with no 67 between, while deciphering
    // below reports 67 and ends there. A handler must not wait for 100 when deciphering.
    EXPECT_EQ(log.events, (std::vector<qint32> {0, 33, 100}));
    log.events.clear();
    QString decoded;
    s.DecryptString(hex, QStringLiteral("k"), true, &decoded);
    EXPECT_EQ(log.events, (std::vector<qint32> {0, 33, 67}));
    EXPECT_EQ(Windows1252::fromText(decoded), hexBytes(hex.toLatin1().constData()));

    // 20 bytes: the last 4 come from a block completed with bytes 4..15 of the first one.
    QByteArray cipher = hexBytes(hex.toLatin1().constData()).left(20);
    // The 20 bytes go in as characters, without hex, and as many come out: the text keeps the
    // length of the ciphertext even when that is no whole number of blocks.
    const QString result = s.DecryptString(Windows1252::toText(cipher), QStringLiteral("k"));
    ASSERT_EQ(result.size(), 20);
    QByteArray completed = cipher.mid(16, 4) + cipher.mid(4, 12);
    // Uses the key "k" left in force by the call above. DecryptBlock works in place on 16 bytes,
    // here 4 + 12, and just the first four of them belong to the result.
    s.DecryptBlock(reinterpret_cast<uchar *>(completed.data()));
    EXPECT_EQ(Windows1252::fromText(result).mid(16), completed.left(4));
    EXPECT_EQ(s.DecryptString(QString(), QStringLiteral("k"), true), QString());
}

} // namespace FicheiroStreamAndTextCiphersTest

