/*
 * Enciphers and deciphers texts with the bitsliced form of Serpent. The string methods turn text
 * or hex into bytes, derive the subkeys through SetKey, then run the block functions in place over
 * 16-byte steps and turn the bytes back into text or hex. The block functions are const and read
 * only the 33 subkeys, so SetKey has to run before them when they are called directly. Decryption
 * mirrors encryption step by step, with inverted boxes built once on first use.
 */
#include "crypto/clsCrypSerpent.h"

#include "crypto/Windows1252.h"

#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The eight S-boxes of Serpent.
constexpr uchar S[8][16] = {
    {3, 8, 15, 1, 10, 6, 5, 11, 14, 13, 4, 2, 7, 0, 9, 12},
    {15, 12, 2, 7, 9, 0, 5, 10, 1, 11, 14, 8, 6, 13, 3, 4},
    {8, 6, 7, 9, 3, 12, 10, 15, 13, 1, 14, 4, 0, 11, 5, 2},
    {0, 15, 11, 8, 12, 9, 6, 3, 13, 1, 2, 4, 10, 7, 5, 14},
    {1, 15, 8, 3, 12, 0, 11, 6, 2, 5, 4, 10, 9, 14, 7, 13},
    {15, 5, 2, 11, 4, 10, 9, 12, 0, 3, 14, 8, 13, 6, 7, 1},
    {7, 2, 12, 5, 8, 4, 6, 11, 14, 9, 1, 15, 13, 3, 10, 0},
    {1, 13, 15, 0, 14, 8, 2, 11, 7, 4, 12, 10, 9, 3, 5, 6},
};

using Words = std::array<quint32, 4>;

// Each row of S is a permutation of 0 to 15, so swapping index and value fills every entry:
// S[0][0] is 3, hence table[0][3] is 0.
struct InverseBoxes {
    uchar table[8][16] {};
    InverseBoxes()
    {
        for (int b = 0; b < 8; ++b)
            for (int v = 0; v < 16; ++v)
                table[b][S[b][v]] = uchar(v);
    }
};

const InverseBoxes &inverse()
{
    // A function-local static is built on the first call, and C++ guarantees that concurrent first
    // calls build it once.
    static const InverseBoxes t;
    return t;
}

// The bitsliced substitution: at every bit position the bits of X0..X3 (X0 least significant)
// form one 4-bit value that the box replaces.
void substitute(const uchar (&box)[16], Words &x)
{
    Words out {};
    for (int p = 0; p < 32; ++p) {
        const int v = int((x[0] >> p) & 1) | int((x[1] >> p) & 1) << 1 | int((x[2] >> p) & 1) << 2
                      | int((x[3] >> p) & 1) << 3;
        // With bits 1, 1, 0, 0 in x[0] to x[3], v is 3; box 0 gives 1, so at this position only
        // out[0] gets a set bit.
        const int s = box[v];
        for (int i = 0; i < 4; ++i)
            out[i] |= quint32((s >> i) & 1) << p;
    }
    x = out;
}

// The statements depend on each other: later ones use words already rotated or mixed, so their
// order is part of the cipher.
void linearTransform(Words &x)
{
    x[0] = std::rotl(x[0], 13);
    x[2] = std::rotl(x[2], 3);
    x[1] ^= x[0] ^ x[2];
    x[3] ^= x[2] ^ (x[0] << 3);
    x[1] = std::rotl(x[1], 1);
    x[3] = std::rotl(x[3], 7);
    x[0] ^= x[1] ^ x[3];
    x[2] ^= x[3] ^ (x[1] << 7);
    x[0] = std::rotl(x[0], 5);
    x[2] = std::rotl(x[2], 22);
}

// Undoes linearTransform from its last statement to its first. Each XOR cancels because its
// operands are back at the values they had when it was applied; the bits lost in the shifts do not
// matter, as the shifted term is simply computed again.
void inverseLinearTransform(Words &x)
{
    x[2] = std::rotr(x[2], 22);
    x[0] = std::rotr(x[0], 5);
    x[2] ^= x[3] ^ (x[1] << 7);
    x[0] ^= x[1] ^ x[3];
    x[3] = std::rotr(x[3], 7);
    x[1] = std::rotr(x[1], 1);
    x[3] ^= x[2] ^ (x[0] << 3);
    x[1] ^= x[0] ^ x[2];
    x[2] = std::rotr(x[2], 3);
    x[0] = std::rotr(x[0], 13);
}

// X3 from bytes 0-3, X2 from 4-7, X1 from 8-11, X0 from 12-15, each least significant byte first.
Words readBlock(const uchar *block)
{
    return {qFromLittleEndian<quint32>(block + 12), qFromLittleEndian<quint32>(block + 8),
            qFromLittleEndian<quint32>(block + 4), qFromLittleEndian<quint32>(block)};
}

void writeBlock(const Words &x, uchar *block)
{
    qToLittleEndian(x[3], block);
    qToLittleEndian(x[2], block + 4);
    qToLittleEndian(x[1], block + 8);
    qToLittleEndian(x[0], block + 12);
}

void mix(Words &x, const Words &k)
{
    for (int i = 0; i < 4; ++i)
        x[i] ^= k[i];
}

// The total must not be zero; both callers pass at least one byte. In the default rounding mode
// halves go to the even number, so 16 of 128 (12.5) gives 12.
qint32 roundedPercent(qsizetype offset, qsizetype total)
{
    return qint32(std::min(100.0, std::nearbyint(double(offset) / double(total) * 100.0)));
}

} // namespace

void clsCrypSerpent::SetKey(const QString &key)
{
    QByteArray kb = Windows1252::fromText(key.left(32));
    kb.append(32 - kb.size(), '\0');
    // Eight seed words from the key, then the 132 prekeys that make up 33 subkeys of four words.
    quint32 w[8 + 132];
    for (int i = 0; i < 8; ++i) // w[-8 + i] from the key's 4-byte group 7 - i
        w[i] = qFromLittleEndian<quint32>(kb.constData() + 4 * (7 - i));
    for (int j = 0; j < 132; ++j)
        w[8 + j] = std::rotl(w[j] ^ w[j + 3] ^ w[j + 5] ^ w[j + 7] ^ 0x9E3779B9u ^ quint32(j), 11);
    for (int k = 0; k < 33; ++k) {
        Words x = {w[8 + 4 * k], w[9 + 4 * k], w[10 + 4 * k], w[11 + 4 * k]};
        // The boxes run backwards from 3: k = 0, 1, 2, 3, 4 take boxes 3, 2, 1, 0, 7. Adding 8
        // before the second remainder is needed because % keeps the sign in C++: for k = 4, -1
        // becomes 7.
        substitute(S[((3 - k) % 8 + 8) % 8], x);
        m_subkeys[k] = x;
    }
}

void clsCrypSerpent::EncryptBlock(uchar *block) const
{
    Words x = readBlock(block);
    for (int r = 0; r < 32; ++r) {
        mix(x, m_subkeys[r]);
        substitute(S[r % 8], x);
        // The last round has no linear transform; subkey 32 is mixed in instead, which is why 32
        // rounds need 33 subkeys.
        if (r < 31)
            linearTransform(x);
    }
    mix(x, m_subkeys[32]);
    writeBlock(x, block);
}

void clsCrypSerpent::DecryptBlock(uchar *block) const
{
    Words x = readBlock(block);
    mix(x, m_subkeys[32]);
    for (int r = 31; r >= 0; --r) {
        // Skipped for round 31, which had no transform when enciphering.
        if (r < 31)
            inverseLinearTransform(x);
        substitute(inverse().table[r % 8], x);
        mix(x, m_subkeys[r]);
    }
    writeBlock(x, block);
}

QString clsCrypSerpent::EncryptString(const QString &text, const QString &key, bool outputInHex)
{
    clearError();
    QByteArray data = Windows1252::fromText(text);
    // Rounds up to whole blocks, 17 bytes giving 32, and an empty text still gives one block.
    // Existing full blocks get no extra one.
    const qsizetype m = data.isEmpty() ? 16 : (data.size() + 15) / 16 * 16;
    data.append(m - data.size(), '\0');
    SetKey(key);
    for (qsizetype i = 0; i < m; i += 16) {
        EncryptBlock(reinterpret_cast<uchar *>(data.data()) + i);
        if (m_progress)
            m_progress(i == m - 16 ? 100 : roundedPercent(i, m));
    }
    return outputInHex ? CipherText::toHex(data) : Windows1252::toText(data);
}

QString clsCrypSerpent::DecryptString(const QString &text, const QString &key, bool isTextInHex, QString *decodedText)
{
    clearError();
    QByteArray data = isTextInHex ? CipherText::fromHex(text) : Windows1252::fromText(text);
    // Filled before the empty check, so the caller's string is overwritten even when nothing could
    // be decoded.
    if (isTextInHex && decodedText)
        *decodedText = Windows1252::toText(data);
    if (data.isEmpty())
        return {};
    SetKey(key);
    // A short last block is completed with the bytes of the ciphertext block before it.
    uchar staging[16] = {};
    const qsizetype c = data.size();
    for (qsizetype i = 0; i < c; i += 16) {
        const qsizetype n = std::min<qsizetype>(16, c - i);
        std::memcpy(staging, data.constData() + i, size_t(n));
        uchar block[16];
        // Deciphering works on a copy so that staging keeps ciphertext for a short last block.
        // With 20 bytes, the second pass replaces staging bytes 0 to 3 and leaves bytes 4 to 15
        // from the first block; only 4 bytes are written back, so the length stays 20.
        std::memcpy(block, staging, 16);
        DecryptBlock(block);
        std::memcpy(data.data() + i, block, size_t(n));
        if (m_progress)
            m_progress(roundedPercent(i, c));
    }
    return Windows1252::toText(data);
}
