// How each framed cipher turns a key text into its key, and what it does with empty keys.
#include "CryptoTestUtil.h"

#include "crypto/clsCrypBlowfish.h"
#include "crypto/clsCrypDES.h"
#include "crypto/clsCrypGost.h"
#include "crypto/clsCrypRC4.h"
#include "crypto/clsCrypRijndael.h"
#include "crypto/clsCrypSkipjack.h"
#include "crypto/clsCrypTEA.h"
#include "crypto/clsCrypTwofish.h"

#include <gtest/gtest.h>


namespace FicheiroKeyRulesTest {

namespace {

// The ciphertext of a fixed text under `key`, with fixed header words: equal keys give equal texts.
template <typename C>
QString under(const QString &key, qint32 minKeyLength = -1)
{
    C c;
    c.setRandomSource(fixedWords({0x01020304, 0x05060708}));
    if constexpr (std::is_same_v<C, clsCrypTwofish>)
        if (minKeyLength >= 0) {
            EXPECT_TRUE(c.Key(key, minKeyLength));
            return c.EncryptString(QStringLiteral("texto de ensaio"), {}, true);
        }
    return c.EncryptString(QStringLiteral("texto de ensaio"), key, true);
}

QString nuls(int n)
{
    return QString(n, QChar(0));
}

// The public key-setup members take only the sizes their algorithm defines; a refusal keeps the
// key in force, so the cipher goes on giving what it gave before.
TEST(KeySetup, SizesOutsideTheAlgorithmsRangeAreRefused)
{
    clsCrypRC4 rc4;
    ASSERT_TRUE(rc4.SetKeyBytes(hexBytes("0102030405")));
    QByteArray antes = QByteArrayLiteral("texto");
    ASSERT_TRUE(rc4.EncryptByte(antes));
    EXPECT_FALSE(rc4.SetKeyBytes(QByteArray()));
    EXPECT_EQ(rc4.lastError().number, CryptErrors::SubscriptOutOfRange);
    QByteArray depois = QByteArrayLiteral("texto");
    ASSERT_TRUE(rc4.EncryptByte(depois));
    EXPECT_EQ(depois, antes);

    clsCrypTwofish tf;
    ASSERT_TRUE(tf.ScheduleKey(QByteArray(16, '\x11')));
    const quint32 subkey = tf.Subkey(0);
    for (int n : {0, 1, 7, 9, 15, 33, 64}) {
        EXPECT_FALSE(tf.ScheduleKey(QByteArray(n, '\x22'))) << n;
        EXPECT_EQ(tf.Subkey(0), subkey) << n;
    }
    for (int n : {8, 24, 32}) EXPECT_TRUE(tf.ScheduleKey(QByteArray(n, '\x22'))) << n;

    clsCrypRijndael rd;
    EXPECT_FALSE(rd.ExpandKey(8, 8, QByteArray(31, 'k')));
    EXPECT_FALSE(rd.ExpandKey(8, 8, QByteArray()));
    EXPECT_FALSE(rd.ExpandKey(5, 8, QByteArray(32, 'k')));
    EXPECT_FALSE(rd.ExpandKey(8, 10, QByteArray(40, 'k')));
    EXPECT_FALSE(rd.ExpandKey(0, 0, QByteArray()));
    EXPECT_EQ(rd.lastError().number, CryptErrors::SubscriptOutOfRange);
    EXPECT_TRUE(rd.ExpandKey(8, 4, QByteArray(16, 'k')));
    EXPECT_TRUE(rd.ExpandKey(4, 6, QByteArray(24, 'k')));
}

} // namespace

TEST(KeyRules, BlowfishUsesAtMost72BytesAndRefusesAnEmptyKeyAfterAKey)
{
    const QString base(72, u'k');
    EXPECT_EQ(under<clsCrypBlowfish>(base + QStringLiteral("A")), under<clsCrypBlowfish>(base + QStringLiteral("B")));
    EXPECT_NE(under<clsCrypBlowfish>(QStringLiteral("chave")), under<clsCrypBlowfish>(QStringLiteral("Chave")));

    clsCrypBlowfish bf;
    ASSERT_TRUE(bf.Key(QStringLiteral("chave")));
    const quint32 before = bf.SBox(2, 77);
    EXPECT_FALSE(bf.Key(QString()));
    EXPECT_EQ(bf.lastError().number, CryptErrors::SubscriptOutOfRange);
    EXPECT_EQ(bf.SBox(2, 77), before);

    // Without any key the initial tables serve, the same on every instance.
    clsCrypBlowfish a, b;
    const QString hex = a.EncryptString(QStringLiteral("sem chave"), {}, true);
    EXPECT_EQ(b.DecryptString(hex, {}, true), QStringLiteral("sem chave"));
}

TEST(KeyRules, DesTakesTheFirstEightBytesCompletedWithZerosAndIgnoresParity)
{
    EXPECT_EQ(under<clsCrypDES>(QStringLiteral("abcdefgh")), under<clsCrypDES>(QStringLiteral("abcdefghXYZ")));
    EXPECT_EQ(under<clsCrypDES>(QStringLiteral("abc")), under<clsCrypDES>(QStringLiteral("abc") + nuls(5)));
    // 'a' 61 / '`' 60, 'c' 63 / 'b' 62: only the least significant bits differ.
    EXPECT_EQ(under<clsCrypDES>(QStringLiteral("acac")), under<clsCrypDES>(QStringLiteral("`b`b")));
    EXPECT_NE(under<clsCrypDES>(QStringLiteral("abc")), under<clsCrypDES>(QStringLiteral("abd")));

    // No key and an empty key are both the all-zero key.
    clsCrypDES cleared;
    cleared.setRandomSource(fixedWords({0x01020304, 0x05060708}));
    cleared.Key(QStringLiteral("x"));
    EXPECT_TRUE(cleared.Key(QString()));
    EXPECT_EQ(cleared.EncryptString(QStringLiteral("texto de ensaio"), {}, true), under<clsCrypDES>(nuls(8)));
    EXPECT_EQ(under<clsCrypDES>(QString()), under<clsCrypDES>(nuls(8)));
}

TEST(KeyRules, GostCyclesTheKeyOver32BytesAndRefusesAnEmptyKeyAfterAKey)
{
    clsCrypGost gost;
    ASSERT_TRUE(gost.Key(QStringLiteral("abc")));
    EXPECT_EQ(gost.KeyWord(0), 0x61636261u); // a b c a, the first in the least significant byte
    EXPECT_EQ(gost.KeyWord(1), 0x62616362u);
    EXPECT_EQ(under<clsCrypGost>(QStringLiteral("ab")), under<clsCrypGost>(QString(QStringLiteral("ab")).repeated(16)));
    const QString k32 = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ(under<clsCrypGost>(k32 + QStringLiteral("extra")), under<clsCrypGost>(k32));

    EXPECT_FALSE(gost.Key(QString()));
    EXPECT_EQ(gost.lastError().number, CryptErrors::DivisionByZero);
    EXPECT_EQ(gost.KeyWord(0), 0x61636261u);
    clsCrypGost fresh;
    EXPECT_TRUE(fresh.Key(QString())); // equal to the empty key of a fresh instance

    // Deciphering an empty text returns at once: the key given with it is not applied.
    EXPECT_EQ(gost.DecryptString(QString(), QStringLiteral("nova"), true), QString());
    EXPECT_EQ(gost.KeyWord(0), 0x61636261u);
}

TEST(KeyRules, SkipjackCyclesTheKeyOver128RoundKeyBytesAndIgnoresAnEmptyKey)
{
    const QString k128(128, u'q');
    EXPECT_EQ(under<clsCrypSkipjack>(k128 + QStringLiteral("z")), under<clsCrypSkipjack>(k128));
    EXPECT_EQ(under<clsCrypSkipjack>(QStringLiteral("12345")), under<clsCrypSkipjack>(QStringLiteral("1234512345")));
    EXPECT_NE(under<clsCrypSkipjack>(QStringLiteral("123")), under<clsCrypSkipjack>(QStringLiteral("1231231231")));

    clsCrypSkipjack sj;
    sj.setRandomSource(fixedWords({0x01020304, 0x05060708}));
    sj.Key(QStringLiteral("12345"));
    EXPECT_TRUE(sj.Key(QString()));
    EXPECT_EQ(sj.EncryptString(QStringLiteral("texto de ensaio"), {}, true), under<clsCrypSkipjack>(QStringLiteral("12345")));
}

TEST(KeyRules, TeaTakesSixteenBytesZeroFilled)
{
    const QString k16 = QStringLiteral("0123456789abcdef");
    EXPECT_EQ(under<clsCrypTEA>(k16 + QStringLiteral("more")), under<clsCrypTEA>(k16));
    EXPECT_EQ(under<clsCrypTEA>(QStringLiteral("curta")), under<clsCrypTEA>(QStringLiteral("curta") + nuls(11)));
    clsCrypTEA tea;
    tea.Key(QStringLiteral("x"));
    tea.Key(QString());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tea.KeyWord(i), 0u);
}

TEST(KeyRules, TwofishSizesTheKeyByCharactersAndHasA64BitClass)
{
    // 9..15 characters pad to 16, 17..23 to 24, 25..31 to 32; beyond 32 the rest is cut.
    EXPECT_EQ(under<clsCrypTwofish>(QStringLiteral("nove-char")), under<clsCrypTwofish>(QStringLiteral("nove-char") + nuls(7)));
    EXPECT_EQ(under<clsCrypTwofish>(QString(20, u'v')), under<clsCrypTwofish>(QString(20, u'v') + nuls(4)));
    EXPECT_EQ(under<clsCrypTwofish>(QString(30, u't')), under<clsCrypTwofish>(QString(30, u't') + nuls(2)));
    EXPECT_EQ(under<clsCrypTwofish>(QString(32, u'w') + QStringLiteral("12345678")), under<clsCrypTwofish>(QString(32, u'w')));

    // Up to 8 characters is a 64-bit key of one pair, unlike the standard's 128-bit padding.
    EXPECT_EQ(under<clsCrypTwofish>(QStringLiteral("abc")), under<clsCrypTwofish>(QStringLiteral("abc") + nuls(5)));
    EXPECT_NE(under<clsCrypTwofish>(QStringLiteral("abc")), under<clsCrypTwofish>(QStringLiteral("abc") + nuls(13)));
    EXPECT_NE(under<clsCrypTwofish>(QStringLiteral("abc")), under<clsCrypTwofish>(QStringLiteral("abd")));

    // A minimum length in bits widens a short key with zero bytes.
    EXPECT_EQ(under<clsCrypTwofish>(QStringLiteral("cinco"), 128), under<clsCrypTwofish>(QStringLiteral("cinco") + nuls(11)));

    clsCrypTwofish tf;
    EXPECT_FALSE(tf.Key(QString(), 5));
    EXPECT_EQ(tf.lastError().number, CryptErrors::SubscriptOutOfRange);
    EXPECT_TRUE(tf.Key(QString())); // the 64-bit zero key
}

TEST(KeyRules, TwofishWithoutAnyKeyRefusesToWork)
{
    clsCrypTwofish tf;
    EXPECT_EQ(tf.EncryptString(QStringLiteral("texto"), {}, true), QString());
    EXPECT_EQ(tf.lastError().number, CryptErrors::SubscriptOutOfRange);
    QByteArray data("texto");
    EXPECT_FALSE(tf.EncryptByte(data));
    EXPECT_TRUE(data.isEmpty()) << "the plaintext must not come back as if enciphered";

    const QString hex = tf.EncryptString(QStringLiteral("texto"), QStringLiteral("chave"), true);
    EXPECT_EQ(tf.DecryptString(hex, {}, true), QStringLiteral("texto"));
}

} // namespace FicheiroKeyRulesTest

