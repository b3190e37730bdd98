/*
 * Enciphers 64-bit blocks in 32 rounds with eight 32-bit key words. The constructor merges the
 * 4-bit substitution rows into byte tables, Key fills the key words, and both block directions run
 * the same round function with the key words in opposite order.
 */
#include "crypto/clsCrypGost.h"

#include "crypto/Windows1252.h"

#include <QtEndian>

namespace {

// Row r substitutes bits 4r..4r+3 of the sum: pi'_0 .. pi'_7 of RFC 8891.
constexpr uchar Substitution[8][16] = {
    {12, 4, 6, 2, 10, 5, 11, 9, 14, 8, 13, 7, 0, 3, 15, 1},
    {6, 8, 2, 3, 9, 10, 5, 12, 1, 14, 4, 7, 11, 13, 0, 15},
    {11, 3, 5, 8, 2, 15, 10, 13, 14, 1, 7, 4, 12, 9, 6, 0},
    {12, 8, 2, 1, 13, 4, 15, 6, 7, 0, 10, 5, 3, 14, 9, 11},
    {7, 15, 5, 10, 8, 1, 6, 13, 0, 9, 3, 14, 11, 4, 2, 12},
    {5, 13, 15, 6, 9, 2, 12, 10, 11, 7, 8, 1, 4, 3, 14, 0},
    {8, 14, 2, 5, 6, 9, 1, 12, 15, 4, 11, 0, 13, 10, 3, 7},
    {1, 7, 14, 13, 0, 5, 8, 3, 4, 15, 10, 6, 9, 12, 11, 2},
};

} // namespace

clsCrypGost::clsCrypGost() : FramedCipher(8, QStringLiteral("Incorrect size descriptor in Gost decryption"))
{
    m_emptyDecryptReturnsAtOnce = true;
    // Table j serves byte j of the sum, with the odd row for its high half. Entry 1Ah of table 0
    // joins row 1 at 1, which is 8, and row 0 at 10, which is 13, into 8Dh.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 256; ++i)
            m_byteTables[j][i] = uchar(16 * Substitution[2 * j + 1][i / 16] + Substitution[2 * j][i % 16]);
}

bool clsCrypGost::Key(const QString &New_Value)
{
    if (New_Value == m_keyText)
        return true;
    // Refused before any member changes, and before the length is used as a divisor below.
    if (New_Value.isEmpty())
        return fail(CryptErrors::DivisionByZero, QStringLiteral("Division by zero: empty key"));
    const QByteArray bytes = Windows1252::fromText(New_Value);
    uchar kb[32];
    for (int i = 0; i < 32; ++i)
        kb[i] = uchar(bytes.at(i % bytes.size()));
    // The text "ABCD" gives 44434241h in all eight words, since it repeats every four bytes.
    for (int j = 0; j < 8; ++j)
        m_k[j] = qFromLittleEndian<quint32>(kb + 4 * j);
    m_keyText = New_Value;
    return true;
}

quint32 clsCrypGost::RoundFunction(quint32 x, quint32 k) const
{
    const quint32 s = x + k;
    const quint32 y = quint32(m_byteTables[0][s & 0xFF]) | quint32(m_byteTables[1][(s >> 8) & 0xFF]) << 8
                      | quint32(m_byteTables[2][(s >> 16) & 0xFF]) << 16 | quint32(m_byteTables[3][s >> 24]) << 24;
    return (y << 11) | (y >> 21);
}

void clsCrypGost::EncryptBlock(quint32 &A, quint32 &B) const
{
    // Two rounds per pass, so the halves need no swap. At half = 24 the indices are 7 and 6, at
    // half = 30 they are 1 and 0.
    for (int half = 0; half < 32; half += 2) {
        // K0..K7 three times, then K7..K0
        const int j1 = half < 24 ? half % 8 : 7 - half % 8;
        const int j2 = half < 24 ? (half + 1) % 8 : 7 - (half + 1) % 8;
        B ^= RoundFunction(A, m_k[j1]);
        A ^= RoundFunction(B, m_k[j2]);
    }
}

void clsCrypGost::DecryptBlock(quint32 &A, quint32 &B) const
{
    for (int half = 0; half < 32; half += 2) {
        // K0..K7 once, then K7..K0 three times
        const int j1 = half < 8 ? half : 7 - half % 8;
        const int j2 = half < 8 ? half + 1 : 7 - (half + 1) % 8;
        // Encryption ends by changing A with K0, so decryption starts with A and K0.
        A ^= RoundFunction(B, m_k[j1]);
        B ^= RoundFunction(A, m_k[j2]);
    }
}

void clsCrypGost::encryptBlock(uchar *block)
{
    onBigEndianWords(block, [this](quint32 &left, quint32 &right) { EncryptBlock(left, right); });
}

void clsCrypGost::decryptBlock(uchar *block)
{
    onBigEndianWords(block, [this](quint32 &left, quint32 &right) { DecryptBlock(left, right); });
}
