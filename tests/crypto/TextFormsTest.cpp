// The text forms every cipher relies on: Windows-1252 both ways and the hex text.
#include "CryptoTestUtil.h"

#include "crypto/CipherFrame.h"
#include "crypto/Windows1252.h"

#include <gtest/gtest.h>
#include <set>


namespace FicheiroTextFormsTest {

// Checks the conversions between bytes and text: Windows-1252 in both directions, hex written out
// and read back leniently or strictly, and the range of the random header words. Expected values
// are literal bytes and strings, so an error made alike in both directions still shows. The tests
// share no state and can run in any order.
TEST(Windows1252Text, EveryByteHasItsOwnCharacterAndComesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Windows1252::toText(all);
    EXPECT_EQ(Windows1252::fromText(text), all);
    // The round trip alone does not prove this; 256 distinct UTF-16 units from 256 bytes means no
    // two bytes share a character.
    EXPECT_EQ(std::set<char16_t>(text.utf16(), text.utf16() + text.size()).size(), 256u);

    EXPECT_EQ(text.at(0x80), QChar(0x20AC)); // €
    EXPECT_EQ(text.at(0x99), QChar(0x2122)); // ™
    EXPECT_EQ(text.at(0x81), QChar(0x0081)); // an undefined position keeps its C1 value
    EXPECT_EQ(text.at(0xC1), QChar(0x00C1)); // Á
    // The literal is split before the 5 because a hex escape takes as many hex digits as follow:
    // "\x805" would be one escape, not the byte 0x80 and a digit.
    EXPECT_EQ(Windows1252::fromText(QStringLiteral("Ávila €5")), QByteArray("\xC1vila \x80" "5"));
}

TEST(Windows1252Text, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 has no byte of its own, since 0x80 already stands for the euro sign.
    EXPECT_EQ(Windows1252::fromText(QStringLiteral("Ā漢\u0080")), QByteArray("???"));
    EXPECT_EQ(Windows1252::fromText(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("??")); // two UTF-16 units
}

TEST(HexText, UpperCaseOutAndLenientReadingIn)
{
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    EXPECT_EQ(CipherText::toHex(QByteArray("\x00\x0A\xFF", 3)), QStringLiteral("000AFF"));
    struct Case {
        const char *in;
        QByteArray out;
    };
    const Case cases[] = {
        {"0a1B", QByteArray("\x0A\x1B", 2)},
        {" 0A 1b\r\n\tFF ", QByteArray("\x0A\x1B\xFF", 3)},
        {"ABC", QByteArray("\xAB\x0C", 2)},      // a lone last digit is its own value
        {"G1", QByteArray(1, '\0')},              // no leading digit
        {"1G", QByteArray("\x01", 1)},            // reading stops at the first other character
        {"", QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CipherText::fromHex(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(HexText, StrictReadingRefusesOddAndForeignText)
{
    CryptError error;
    EXPECT_EQ(CipherText::fromHexStrict(QStringLiteral("0a 1B"), &error), QByteArray("\x0A\x1B", 2));
    EXPECT_EQ(error.number, 0);
    CipherText::fromHexStrict(QStringLiteral("ABC"), &error);
    EXPECT_EQ(error.number, CryptErrors::SubscriptOutOfRange);
    // Clears the number left by the previous call, so the next check sees only what this reading
    // reports.
    error = {};
    CipherText::fromHexStrict(QStringLiteral("AG"), &error);
    EXPECT_EQ(error.number, CryptErrors::TypeMismatch);
}

TEST(HeaderWords, SecureSourceStaysInTheStoredRange)
{
    std::set<quint32> seen;
    for (int i = 0; i < 2000; ++i) {
        const quint32 w = secureHeaderWord();
        EXPECT_LE(w, 2147483519u);
        seen.insert(w);
    }
    // Random words may repeat, so up to nine repeats pass; 2000 draws from about 2^31 values give
    // roughly 0.001 on average.
    EXPECT_GT(seen.size(), 1990u);
}

} // namespace FicheiroTextFormsTest

