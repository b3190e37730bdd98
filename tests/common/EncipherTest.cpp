/*
 * Checks how EDiv enciphers text: the newer Blowfish frame written as hex digits, and the old
 * byte-by-byte cipher that undoes itself. The frame tests encipher through the global EDiv object
 * and read the result back either through it or through a separate cipher object under a known
 * key, which shows which key was really used. The random header words can be replaced by fixed
 * ones to make a text repeatable; because EDiv is shared, the fixture takes them out again after
 * each test.
 */
#include "support/TempSettings.h"
#include "support/Text.h"

#include "common/EDiv.h"
#include "crypto/Windows1252.h"
#include "crypto/clsCrypBlowfish.h"

#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>


namespace FicheiroEncipherTest {

namespace {

class Encipher : public ::testing::Test {
protected:
    // EDiv outlives the test, so a source left in place would feed the same words to later tests,
    // and two encipherings of one text would come out equal.
    void TearDown() override { EDiv.setCipherRandomSource({}); }
    void fixWords(quint32 a, quint32 b)
    {
        // The counter sits behind a shared pointer, so copies of the function go on from one
        // count. Each call of fixWords starts a new count: the next draw is a, the one after it b.
        auto n = std::make_shared<int>(0);
        EDiv.setCipherRandomSource([n, a, b] { return (*n)++ % 2 == 0 ? a : b; });
    }
    // Deciphers with a cipher object of its own under the given key.
    static QString decipherUnder(const QString &hex, const QString &key)
    {
        clsCrypBlowfish bf;
        return bf.DecryptString(hex, key, true);
    }
    TempSettings settings;
};

TEST_F(Encipher, LengthsAndRoundTrips)
{
    // The digit counts fit 12 bytes beside the text, rounded up to whole 8-byte blocks, at two
    // digits a byte: 5 letters make 17 bytes, so 24 and 48 digits; 13 make 25, so 32 and 64
    // digits.
    struct Case { QString text; int digits; };
    const Case cases[] = {
        {QString(), 32},
        {QStringLiteral("abcd"), 32},
        {QStringLiteral("abcde"), 48},
        {QStringLiteral("123456789012"), 48},
        {QStringLiteral("1234567890123"), 64},
        // One byte per accented letter: four letters still fit the shortest frame.
        {QStringLiteral("çãéõ"), 32},
        {QStringLiteral("Ação: €12,50 à vista"), 64},
    };
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]+$"));
    for (const Case &c : cases) {
        const QString hex = EDiv.Encrypt_Novo_(c.text);
        EXPECT_EQ(hex.size(), c.digits) << c.text.toStdString();
        EXPECT_TRUE(upperHex.match(hex).hasMatch()) << hex.toStdString();
        EXPECT_EQ(EDiv.Decrypt_Novo_(hex), c.text) << c.text.toStdString();
    }
}

TEST_F(Encipher, FixedHeaderWordsGiveOneTextUnderTheDefaultKey)
{
    fixWords(0x01020304u, 0x7FFFFF00u);
    const QString a = EDiv.Encrypt_Novo_(QStringLiteral("Documento 123"));
    fixWords(0x01020304u, 0x7FFFFF00u);
    const QString b = EDiv.Encrypt_Novo_(QStringLiteral("Documento 123"));
    EXPECT_EQ(a, b);
    // One changed bit in the first header word is enough to give another text.
    fixWords(0x01020305u, 0x7FFFFF00u);
    EXPECT_NE(EDiv.Encrypt_Novo_(QStringLiteral("Documento 123")), a);

    // Whatever else reads these texts uses the default key and the plain frame.
    EXPECT_EQ(decipherUnder(a, QString::fromLatin1(CEDiv::ChaveCifraPadrao)), QStringLiteral("Documento 123"));
    EXPECT_EQ(QString::fromLatin1(CEDiv::ChaveCifraPadrao).size(), 17);
    // The first block, deciphered alone, is the two header words as they were drawn.
    const QByteArray frame = QByteArray::fromHex(a.toLatin1());
    clsCrypBlowfish bf;
    ASSERT_TRUE(bf.Key(QString::fromLatin1(CEDiv::ChaveCifraPadrao)));
    // The cipher works on big-endian halves, while the header words lie in the frame low byte
    // first: 0x01020304 is stored as 04 03 02 01.
    quint32 l = qFromBigEndian<quint32>(frame.constData()), r = qFromBigEndian<quint32>(frame.constData() + 4);
    bf.DecryptBlock(l, r);
    uchar block[8];
    qToBigEndian(l, block);
    qToBigEndian(r, block + 4);
    EXPECT_EQ(qFromLittleEndian<quint32>(block), 0x01020304u);
    EXPECT_EQ(qFromLittleEndian<quint32>(block + 4), 0x7FFFFF00u);
}

TEST_F(Encipher, RandomWordsMakeEachTextDifferent)
{
    const QString t = QStringLiteral("mesmo texto");
    const QString a = EDiv.Encrypt_Novo_(t), b = EDiv.Encrypt_Novo_(t);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(EDiv.Decrypt_Novo_(a), t);
    EXPECT_EQ(EDiv.Decrypt_Novo_(b), t);
}

TEST_F(Encipher, KeyComesFromTheSettings)
{
    const QString t = QStringLiteral("Hash do documento");
    EXPECT_EQ(CEDiv::ChaveCifra(), QString::fromLatin1(CEDiv::ChaveCifraPadrao));

    // An installation's value, then a user's own, each wins over what lies below it.
    TempSettings::setSystemValue(QString::fromLatin1(CEDiv::ChaveCifraDefinicao), QStringLiteral("ChaveDaInstalacao"));
    EXPECT_EQ(CEDiv::ChaveCifra(), QStringLiteral("ChaveDaInstalacao"));
    UserSettings().setValue(QString::fromLatin1(CEDiv::ChaveCifraDefinicao), QStringLiteral("OutraChave"));
    const QString hex = EDiv.Encrypt_Novo_(t);
    EXPECT_EQ(decipherUnder(hex, QStringLiteral("OutraChave")), t);
    // A wrong key yields an empty text, not garbage.
    EXPECT_EQ(decipherUnder(hex, QString::fromLatin1(CEDiv::ChaveCifraPadrao)), QString());
    EXPECT_EQ(EDiv.Decrypt_Novo_(hex), t);

    // An empty value never leaves the cipher without a key.
    UserSettings().setValue(QString::fromLatin1(CEDiv::ChaveCifraDefinicao), QString());
    TempSettings::setSystemValue(QString::fromLatin1(CEDiv::ChaveCifraDefinicao), QString());
    const QString byDefault = EDiv.Encrypt_Novo_(t);
    EXPECT_EQ(decipherUnder(byDefault, QString::fromLatin1(CEDiv::ChaveCifraPadrao)), t);
    EXPECT_EQ(EDiv.Decrypt_Novo_(hex), QString()) << "made under the other key";
}

TEST_F(Encipher, DecipherOfWhatIsNotAFrameGivesNothing)
{
    const QString good = EDiv.Encrypt_Novo_(QStringLiteral("abcdef"));
    QString changed = good;
    // Digit 20 belongs to byte 10, in the second block. The new digit is still valid hex and the
    // length is unchanged, so the refusal has to come from the deciphered content.
    changed[20] = changed[20] == u'0' ? u'1' : u'0';
    for (const QString &s : {QString(), QStringLiteral("   "), QStringLiteral("ABC"), good.left(30), changed,
                             QStringLiteral("zz")})
        EXPECT_EQ(EDiv.Decrypt_Novo_(s), QString()) << s.toStdString();
}

TEST_F(Encipher, OldCipherIsItsOwnInverse)
{
    EXPECT_EQ(EDiv.OLD_Encrypt(QString()), QString());
    // 0x41 is complemented to 0xBE and its halves are swapped to 0xEB, which is 235. Both steps
    // undo themselves and may come in either order, so a second pass restores the text.
    EXPECT_EQ(EDiv.OLD_Encrypt(QStringLiteral("A")), Windows1252::toText(QByteArray(1, char(235))));
    EXPECT_EQ(EDiv.OLD_Decrypt(Windows1252::toText(QByteArray(1, char(235)))), QStringLiteral("A"));
    // 0x30 -> 0xCF -> 0xFC; 0x00 -> 0xFF; 0x0F stays 0x0F.
    EXPECT_EQ(EDiv.OLD_Encrypt(QStringLiteral("0")), QStringLiteral("ü"));
    // The length is given because the first byte is zero, which would end a plain C string.
    EXPECT_EQ(Windows1252::fromText(EDiv.OLD_Encrypt(Windows1252::toText(QByteArray("\x00\x0f", 2)))),
              QByteArray("\xff\x0f", 2));

    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    const QString every = Windows1252::toText(all);
    const QString once = EDiv.OLD_Encrypt(every);
    EXPECT_EQ(once.size(), every.size());
    EXPECT_NE(once, every);
    EXPECT_EQ(EDiv.OLD_Decrypt(once), every);
    EXPECT_EQ(EDiv.OLD_Encrypt(once), every);
    const QString frase = QStringLiteral("Palavra-passe Çedilha 2024");
    EXPECT_EQ(EDiv.OLD_Decrypt(EDiv.OLD_Encrypt(frase)), frase);
}

} // namespace

} // namespace FicheiroEncipherTest

