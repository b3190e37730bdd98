// The framed layout shared by Blowfish, DES, GOST, Skipjack, TEA and Twofish: lengths, fixed
// ciphertexts, round trips, hex text, the length field's bounds, progress and the refusals.
#include "CryptoTestUtil.h"

#include "crypto/clsCrypBlowfish.h"
#include "crypto/clsCrypDES.h"
#include "crypto/clsCrypGost.h"
#include "crypto/clsCrypSkipjack.h"
#include "crypto/clsCrypTEA.h"
#include "crypto/clsCrypTwofish.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>


namespace FicheiroFramingTest {

namespace {

using BlockFunction = std::function<void(FramedCipher &, uchar *)>;

// Adapts a class whose EncryptBlock takes two 32-bit words to the byte-pointer form the table
// needs. The eight bytes are read big-endian, so 01 02 03 04 becomes l = 0x01020304, and are
// written back the same way. Another byte order would build blocks that DecryptByte does not undo.
template <typename C>
BlockFunction wordPair()
{
    // The downcast is unchecked, so a row's make and encryptBlock must name the same class.
    return [](FramedCipher &c, uchar *b) {
        quint32 l = qFromBigEndian<quint32>(b), r = qFromBigEndian<quint32>(b + 4);
        static_cast<C &>(c).EncryptBlock(l, r);
        qToBigEndian(l, b);
        qToBigEndian(r, b + 4);
    };
}

// The same adapter for classes whose EncryptBlock works in place on a byte pointer. The block
// length is not passed, so b must point at a whole block.
template <typename C>
BlockFunction bytes()
{
    return [](FramedCipher &c, uchar *b) { static_cast<C &>(c).EncryptBlock(b); };
}

// One row per cipher; each test of the fixture runs once for it. Adding a cipher means adding a
// row.
struct FramedCase {
    const char *name;
    // Builds a new instance on each call, so no key, random source or last error passes from one
    // test to the next.
    std::function<std::unique_ptr<FramedCipher>()> make;
    BlockFunction encryptBlock;
    // Expected lastError().text when the deciphered length field does not fit the frame.
    const char *sizeError;
    // EncryptString("Marvolen", "chave", true) with header words 0x12345678 and 0x0ABCDEF0.
    // The Blowfish and DES values were reproduced by separate implementations (the program's
    // Blowfish written anew from its definition; DES by an independent library).
    const char *fixedHex;
};

// The eight characters of "Marvolen" and 12 bytes of framing make 20 bytes. That is 24 bytes (48
// hex digits) with 8-byte blocks and 32 bytes (64 digits) with Twofish's 16-byte ones.
const FramedCase Cases[] = {
    {"Blowfish", [] { return std::make_unique<clsCrypBlowfish>(); }, wordPair<clsCrypBlowfish>(),
     "Incorrect size descriptor in Blowfish decryption", "BC77EA086873159DC9E84107449182128C04952DF1CF23B6"},
    {"DES", [] { return std::make_unique<clsCrypDES>(); }, bytes<clsCrypDES>(),
     "Incorrect size descriptor in DES decryption", "4C94D613ECBFE76DABF39E9D1E0222C6BF00AD50A24CB43E"},
    {"Gost", [] { return std::make_unique<clsCrypGost>(); }, wordPair<clsCrypGost>(),
     "Incorrect size descriptor in Gost decryption", "AF528630EA9493E435355B7E1C5CAE5D88D627DA2AEA09F0"},
    {"Skipjack", [] { return std::make_unique<clsCrypSkipjack>(); }, bytes<clsCrypSkipjack>(),
     "Incorrect size descriptor in Skipjack decryption", "4223589086D78900CC7B0264CED1F1A718599C973D156A2F"},
    {"TEA", [] { return std::make_unique<clsCrypTEA>(); }, wordPair<clsCrypTEA>(),
     "Incorrect size descriptor in TEA decryption", "876E731B00CF8A0EED22DE0EEE3A33AA0D4CFBC2C0A6D192"},
    {"Twofish", [] { return std::make_unique<clsCrypTwofish>(); }, bytes<clsCrypTwofish>(),
     "Incorrect size descriptor in Twofish decryption",
     "6BF294BBA318A21FD1002181378148FEA75AC2150D05C661C5F1E6CBFAEF1573"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of a dump of the struct's bytes. It has to stay in the namespace of FramedCase.
void PrintTo(const FramedCase &c, std::ostream *os)
{
    *os << c.name;
}

class FramingTest : public ::testing::TestWithParam<FramedCase> {
protected:
    // The two words fill the first eight bytes of the frame, which are random otherwise. Fixing
    // them makes a ciphertext depend on key and text alone, so tests can compare whole outputs.
    std::unique_ptr<FramedCipher> fresh(std::initializer_list<quint32> header = {0x12345678u, 0x0ABCDEF0u})
    {
        auto c = GetParam().make();
        c->setRandomSource(fixedWords(header));
        return c;
    }

    // A ciphertext for an arbitrary frame, built with the cipher's own block function in CBC.
    QByteArray encipherFrame(FramedCipher &c, QByteArray frame)
    {
        // The frame's size must be a multiple of the block size, or the inner loop runs past its
        // end; the callers pass 32 and 16 bytes. The cipher must already hold its key. The frame
        // comes by value, so the caller keeps the plain one to compare with.
        const int bs = c.blockSize();
        // The chain starts from zeros, so the first block is enciphered exactly as it stands.
        QByteArray previous(bs, '\0');
        for (qsizetype o = 0; o < frame.size(); o += bs) {
            for (int i = 0; i < bs; ++i)
                frame[o + i] = char(frame[o + i] ^ previous[i]);
            GetParam().encryptBlock(c, reinterpret_cast<uchar *>(frame.data()) + o);
            // Taken after the block function has run: the next block is chained to the ciphertext,
            // not to the plaintext.
            previous = frame.mid(o, bs);
        }
        return frame;
    }
};

} // namespace

TEST_P(FramingTest, FramedLengthIsPlaintextPlusTwelveRoundedToTheBlock)
{
    auto c = fresh();
    const int bs = c->blockSize();
    for (int n = 0; n <= 45; ++n) {
        // EncryptByte replaces the array's content with the ciphertext, so each length starts from
        // a new one.
        QByteArray data(n, 'x');
        ASSERT_TRUE(c->EncryptByte(data, QStringLiteral("chave")));
        // Rounds up by integer division. With 8-byte blocks, n = 4 gives 23 / 8 * 8 = 16 and n = 5
        // gives 24 / 8 * 8 = 24.
        const int expected = (n + 12 + bs - 1) / bs * bs;
        EXPECT_EQ(data.size(), expected) << n;
    }
    // An empty text still carries the 12 framing bytes, which round up to 16 for either block
    // size: 32 hex digits.
    EXPECT_EQ(c->EncryptString(QString(), QStringLiteral("k"), true).size(), 32);
}

TEST_P(FramingTest, FixedHeaderGivesAFixedCiphertextThatDeciphers)
{
    auto c = fresh();
    const QString hex = c->EncryptString(QStringLiteral("Marvolen"), QStringLiteral("chave"), true);
    EXPECT_EQ(hex.toStdString(), GetParam().fixedHex);
    EXPECT_EQ(hex, hex.toUpper());
    // A second instance deciphers, so the result cannot come from state left by the enciphering.
    EXPECT_EQ(fresh()->DecryptString(hex, QStringLiteral("chave"), true), QStringLiteral("Marvolen"));
}

TEST_P(FramingTest, RoundTripsThroughBytesTextAndHex)
{
    // Both objects serve all 51 rounds, so anything left over from one call would spoil a later
    // one. They share only the key text.
    auto enc = GetParam().make();
    auto dec = GetParam().make();
    const QString key = QStringLiteral("Chave de Teste €");
    QString text;
    for (int n = 0; n <= 50; ++n) {
        // The text has n characters here, from the empty one upwards, because the next character
        // is appended at the end of the round.
        QByteArray bytes = Windows1252::fromText(text);
        const QByteArray original = bytes;
        ASSERT_TRUE(enc->EncryptByte(bytes, key));
        ASSERT_TRUE(dec->DecryptByte(bytes, key)) << n;
        EXPECT_EQ(bytes, original);

        const QString hex = enc->EncryptString(text, key, true);
        EXPECT_EQ(dec->DecryptString(hex, key, true), text) << n;
        // Without the hex argument the ciphertext travels as text, one Windows-1252 character per
        // byte, so every byte value has to survive that conversion.
        EXPECT_EQ(dec->DecryptString(enc->EncryptString(text, key), key), text) << n;
        text.append(QChar(u"aÁç€ \u0081\u00FFz"[n % 8]));
    }
}

TEST_P(FramingTest, HexIsReadInEitherCaseAndAcrossBlanks)
{
    auto c = fresh();
    const QString hex = c->EncryptString(QStringLiteral("Olá, mundo"), QStringLiteral("k1"), true);
    QString spaced;
    // i counts hex digits, two per byte. i % 8 == 6 holds at the fourth pair of each group, so a
    // line break follows every four bytes and a space and tab follow the other pairs.
    for (int i = 0; i < hex.size(); i += 2)
        spaced += hex.mid(i, 2).toLower() + (i % 8 == 6 ? QStringLiteral("\r\n") : QStringLiteral(" \t"));
    // Receives the ciphertext read from the hex, as Windows-1252 text. Turned back into bytes it
    // must give the original digits, without the blanks.
    QString decoded;
    EXPECT_EQ(c->DecryptString(spaced, QStringLiteral("k1"), true, &decoded), QStringLiteral("Olá, mundo"));
    EXPECT_EQ(CipherText::toHex(Windows1252::fromText(decoded)), hex);
}

TEST_P(FramingTest, SameTextTwiceGivesDifferentCiphertexts)
{
    auto c = GetParam().make(); // the real random source
    const QString a = c->EncryptString(QStringLiteral("segredo"), QStringLiteral("k"), true);
    const QString b = c->EncryptString(QStringLiteral("segredo"), QStringLiteral("k"), true);
    // Two digits per byte make this the first block. It holds the random header words, and the
    // chaining carries their difference into the later blocks.
    EXPECT_NE(a.left(2 * c->blockSize()), b.left(2 * c->blockSize()));
    // The empty key argument keeps "k", set by the enciphering above, in force.
    EXPECT_EQ(c->DecryptString(a, {}, true), QStringLiteral("segredo"));
    EXPECT_EQ(c->DecryptString(b, {}, true), QStringLiteral("segredo"));
}

TEST_P(FramingTest, LengthFieldBoundsAreEnforced)
{
    auto c = fresh();
    ASSERT_TRUE(c->Key(QStringLiteral("limites")));
    const int bs = c->blockSize();
    // A multiple of both block sizes, so a refusal below comes from the length field and not from
    // the size of the frame.
    const qsizetype total = 32;
    // slack = total - descriptor; a correct ciphertext has 12 to 12 + bs - 1
    for (qint32 slack : {11, 12, 12 + bs - 1, 12 + bs, 40}) {
        QByteArray frame(total, 'p');
        // The length is a little-endian 32-bit value at offset 8, and the plaintext starts at
        // offset 12. Slack 12 stores 20, the most that fits. Slack 11 stores 21, one byte too
        // many, and slack 40 stores -8, which tests a negative length. With slack 12 + bs a whole
        // block would be surplus.
        qToLittleEndian<qint32>(qint32(total - slack), frame.data() + 8);
        QByteArray data = encipherFrame(*c, frame);
        const bool accepted = slack >= 12 && slack <= 12 + bs - 1;
        EXPECT_EQ(c->DecryptByte(data), accepted) << slack;
        if (accepted) {
            EXPECT_EQ(data, frame.mid(12, total - slack));
            EXPECT_EQ(c->lastError().number, 0);
        } else {
            // A refusal must also empty the array, so that a caller who ignores the result does
            // not take wrongly deciphered bytes for plaintext.
            EXPECT_TRUE(data.isEmpty());
            EXPECT_EQ(c->lastError().number, CryptErrors::ObjectDefined);
            EXPECT_EQ(c->lastError().text, GetParam().sizeError);
        }
    }
    // A zero descriptor in the shortest frame is an empty plaintext.
    QByteArray empty(16, '\0');
    QByteArray data = encipherFrame(*c, empty);
    EXPECT_TRUE(c->DecryptByte(data));
    EXPECT_TRUE(data.isEmpty());
}

TEST_P(FramingTest, WrongKeyCutOrForeignTextGivesEmptyAndTheSizeError)
{
    auto c = fresh();
    const QString hex = c->EncryptString(QStringLiteral("palavra-passe do servidor"), QStringLiteral("certa"), true);

    // A wrong key is noticed only through the length field. For a given frame size just bs of its
    // 2^32 values are accepted, so a chance match is very unlikely, and the fixed header words
    // make the outcome the same on every run.
    EXPECT_EQ(c->DecryptString(hex, QStringLiteral("errada"), true), QString());
    EXPECT_EQ(c->lastError().number, CryptErrors::ObjectDefined);
    EXPECT_EQ(c->lastError().text, GetParam().sizeError);

    // In order: one byte short, only the first eight bytes, one byte too many, and eight foreign
    // bytes. The first and third are no whole number of blocks; eight bytes cannot hold the 12 of
    // framing.
    for (const QString &damaged : {hex.left(hex.size() - 2), hex.left(16), hex + QStringLiteral("00"),
                                   QStringLiteral("0123456789ABCDEF")}) {
        QByteArray bytes = CipherText::fromHex(damaged);
        EXPECT_FALSE(c->DecryptByte(bytes, QStringLiteral("certa"))) << damaged.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(c->lastError().number, CryptErrors::ObjectDefined);
    }
    // The right key still works afterwards.
    EXPECT_EQ(c->DecryptString(hex, QStringLiteral("certa"), true), QStringLiteral("palavra-passe do servidor"));
    // A success sets the error number back to 0, so no trace of the refusals above remains.
    EXPECT_EQ(c->lastError().number, 0);
    // Nothing to decipher is no error.
    EXPECT_EQ(c->DecryptString(QString(), {}, true), QString());
    EXPECT_EQ(c->lastError().number, 0);
}

TEST_P(FramingTest, ProgressReportsThresholdsAndOneClosingHundred)
{
    auto c = fresh();
    ProgressLog log;
    c->setProgressHandler(log.handler());
    QByteArray small(4, 'a');
    ASSERT_TRUE(c->EncryptByte(small, QStringLiteral("k")));
    // 4 + 12 bytes are two blocks of 8, reported as 0, 50 and 100, or a single block of 16,
    // reported as 0 and 100.
    if (c->blockSize() == 8)
        EXPECT_EQ(log.events, (std::vector<qint32> {0, 50, 100}));
    else
        EXPECT_EQ(log.events, (std::vector<qint32> {0, 100}));

    log.events.clear();
    // 788 + 12 = 800 is an exact fit for both sizes: 100 blocks of 8 or 50 of 16.
    QByteArray large(800 - 12, 'b');
    ASSERT_TRUE(c->EncryptByte(large));
    ASSERT_EQ(large.size(), 800);
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events.front(), 0);
    EXPECT_EQ(log.events.back(), 100);
    EXPECT_LE(log.events.size(), 101u);
    // Strictly rising values from 0 to 100 mean that no percentage is reported twice, hence at
    // most 101 events.
    for (size_t i = 1; i < log.events.size(); ++i)
        EXPECT_LT(log.events[i - 1], log.events[i]);

    log.events.clear();
    ASSERT_TRUE(c->DecryptByte(large));
    EXPECT_EQ(log.events.back(), 100);

    // A refused decipher reports the blocks it went through but never 100.
    QByteArray wrong = Windows1252::fromText(c->EncryptString(QStringLiteral("x"), QStringLiteral("k")));
    // Drops the reports of the enciphering just done; its closing 100 would otherwise be in the
    // log that the last check reads.
    log.events.clear();
    ASSERT_FALSE(c->DecryptByte(wrong, QStringLiteral("other key")));
    ASSERT_FALSE(log.events.empty());
    EXPECT_NE(log.events.back(), 100);
}

TEST_P(FramingTest, KeyArgumentStaysInForceAndAnEmptyOneKeepsIt)
{
    auto a = fresh();
    const QString hex = a->EncryptString(QStringLiteral("texto"), QStringLiteral("primeira"), true);
    EXPECT_EQ(a->DecryptString(hex, {}, true), QStringLiteral("texto"));

    // Key A, then B, then A again behaves as a fresh instance keyed with A.
    auto b = fresh();
    b->Key(QStringLiteral("outra"));
    b->Key(QStringLiteral("primeira"));
    // Equal hex needs the same header words, which fresh() supplies, and a key setup that leaves
    // nothing of "outra" behind.
    EXPECT_EQ(b->EncryptString(QStringLiteral("texto"), {}, true), hex);
}

TEST_P(FramingTest, FilesRoundTripAndAFailedDecipherLeavesTheOutputAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    const QString cipher = dir.filePath(QStringLiteral("cipher.bin"));
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    QByteArray content;
    // The cast wraps: i = 37 gives 259, stored as 3. As 7 is odd, 300 steps pass through all 256
    // byte values, NUL included.
    for (int i = 0; i < 300; ++i)
        content.append(char(i * 7));
    ASSERT_TRUE(writeFile(plain, content));
    auto c = fresh();

    ASSERT_TRUE(c->EncryptFile(plain, cipher, false, QStringLiteral("chave")));
    // 312 bytes are already 39 blocks of 8; blocks of 16 round them up to 320.
    EXPECT_EQ(readFile(cipher).size(), (300 + 12 + c->blockSize() - 1) / c->blockSize() * c->blockSize());

    ASSERT_TRUE(writeFile(out, QByteArray(1000, 'z'))); // longer than the plaintext
    EXPECT_FALSE(c->DecryptFile(cipher, out, false, QStringLiteral("chave")));
    EXPECT_EQ(readFile(out), QByteArray(1000, 'z'));
    // With overwriting allowed the old 1000 bytes must go completely: a tail of 'z' left after the
    // 300 new bytes would fail the comparison.
    ASSERT_TRUE(c->DecryptFile(cipher, out, true, QStringLiteral("chave")));
    EXPECT_EQ(readFile(out), content);

    // A wrong key leaves the existing output as it was.
    EXPECT_FALSE(c->DecryptFile(cipher, out, true, QStringLiteral("errada")));
    EXPECT_EQ(c->lastError().number, CryptErrors::ObjectDefined);
    EXPECT_EQ(readFile(out), content);

    EXPECT_FALSE(c->EncryptFile(dir.filePath(QStringLiteral("none")), out, true));
    EXPECT_EQ(c->lastError().number, CryptErrors::FileNotFound);
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    ASSERT_TRUE(writeFile(empty, {}));
    // An empty source is refused before an output file comes into being, whereas EncryptString
    // accepts an empty text.
    EXPECT_FALSE(c->EncryptFile(empty, dir.filePath(QStringLiteral("e.out")), true));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("e.out"))));
}

// GoogleTest builds the test names from this lambda, so each name in Cases must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Ciphers, FramingTest, ::testing::ValuesIn(Cases),
                         [](const auto &instance) { return std::string(instance.param.name); });

// With the header chosen, the first framed block is a published plaintext block, so the first
// ciphertext block of the whole frame must be the published ciphertext.
TEST(FramingVectors, FirstFramedBlockIsThePublishedBlock)
{
    clsCrypDES des; // SP 800-17 B.1 #0: key 0101010101010101, 8000000000000000 -> 95F8A5E5DD31D900
    // The words are stored little-endian: 0x80 becomes the bytes 80 00 00 00, which with the zero
    // word gives the block 8000000000000000. The text starts only at byte 12, so it has no
    // influence on these first 16 digits.
    des.setRandomSource(fixedWords({0x80, 0}));
    EXPECT_EQ(des.EncryptString(QStringLiteral("abc"), keyFromBytes(hexBytes("0101010101010101")), true).left(16),
              QStringLiteral("95F8A5E5DD31D900"));

    clsCrypTEA tea; // fresh: the all-zero key; 0000000000000000 -> 41EA3A0A94BAA940
    tea.setRandomSource(fixedWords({0, 0}));
    EXPECT_EQ(tea.EncryptString(QStringLiteral("abc"), {}, true).left(16), QStringLiteral("41EA3A0A94BAA940"));

    // Twofish: an empty text is one block of zeros, and sixteen NUL characters the zero 128-bit key.
    clsCrypTwofish twofish;
    // Two zero header words, a zero length and four zero fill bytes make up the 16-byte block.
    twofish.setRandomSource(fixedWords({0, 0}));
    EXPECT_EQ(twofish.EncryptString(QString(), QString(16, QChar(0)), true),
              QStringLiteral("9F589F5CF6122C32B6BFEC2F2AE8C35A"));
}

} // namespace FicheiroFramingTest

