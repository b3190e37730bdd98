/*
 * Implements Twofish with tables worked out in code from the small t-tables. The constructor fills
 * the key-independent q and MDS tables; Key sizes the key text and hands it to ScheduleKey, which
 * derives 40 subkeys and folds the key into m_sbox. After that a block needs only lookups through
 * g, additions, rotations and XORs. The block functions change no member, but a schedule has to be
 * in place before their result depends on a key.
 */
#include "crypto/clsCrypTwofish.h"

#include "crypto/Windows1252.h"

#include <QtEndian>
#include <bit>

namespace {

// The 4-bit t-tables that define q0 and q1 in the Twofish paper.
constexpr uchar QT[2][4][16] = {
    {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
     {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
     {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
     {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
    {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
     {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
     {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
     {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}},
};

// Rotates a 4-bit value right by one, so 1 becomes 8; the mask drops what the left shift pushes
// beyond the nibble.
uchar ror4(uchar x)
{
    return uchar(((x >> 1) | (x << 3)) & 0xF);
}

// Splits the byte into nibbles, mixes and replaces them twice, and joins them with b on top. For
// which = 0 and x = 0 the first stage gives a = 8, b = 14, the second looks up entries 6 and 15
// for a = 9, b = 10, and the result is 0xA9.
uchar qPermutation(int which, uchar x)
{
    uchar a = x >> 4, b = x & 0xF;
    for (int stage = 0; stage < 2; ++stage) {
        const uchar a1 = a ^ b;
        const uchar b1 = uchar(a ^ ror4(b) ^ ((8 * a) & 0xF));
        a = QT[which][2 * stage][a1];
        b = QT[which][2 * stage + 1][b1];
    }
    return uchar(16 * b + a);
}

// y divided by x and by x^2 in GF(2^8) modulo x^8 + x^6 + x^5 + x^3 + 1.
uchar divideByX(uchar y)
{
    return uchar((y >> 1) ^ ((y & 1) ? 0xB4 : 0));
}

uchar divideByX2(uchar y)
{
    // Bit 1 reaches the bottom after one halving and bit 0 is reduced at once, then halved again,
    // hence 0xB4 and 0x5A.
    return uchar((y >> 2) ^ ((y & 2) ? 0xB4 : 0) ^ ((y & 1) ? 0x5A : 0));
}

// One step of the Reed-Solomon remainder modulo x^8 + x^6 + x^3 + x^2 + 1.
quint32 reedSolomonStep(quint32 w)
{
    // The top byte b is shifted out and its multiples are folded back: g2 is b times x, g3 is b
    // times (x + 1/x).
    const quint32 b = w >> 24;
    const quint32 g2 = ((b << 1) ^ ((b & 0x80) ? 0x14D : 0)) & 0xFF;
    const quint32 g3 = (b >> 1) ^ ((b & 1) ? 0xA6 : 0) ^ g2;
    return (w << 8) ^ (g3 << 24) ^ (g2 << 16) ^ (g3 << 8) ^ b;
}

// The q-permutations of the h stages: stage s (0 = key word L3 ... 3 = L0), byte position j.
constexpr int StageQ[4][4] = {{1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}};

} // namespace

clsCrypTwofish::clsCrypTwofish()
    : FramedCipher(16, QStringLiteral("Incorrect size descriptor in Twofish decryption"))
{
    for (int x = 0; x < 256; ++x) {
        m_q[0][x] = qPermutation(0, uchar(x));
        m_q[1][x] = qPermutation(1, uchar(x));
    }
    // Needs both q tables complete. Each entry joins the last q-permutation with one MDS column,
    // so h and g get the matrix product from four XORed lookups.
    for (int x = 0; x < 256; ++x) {
        const uchar y1 = m_q[1][x], y0 = m_q[0][x];
        // 0x5B is 1 + 1/x^2 and 0xEF is 1 + 1/x + 1/x^2 in this field, so both products come from
        // the halving helpers.
        auto mul5B = [](uchar y) { return uchar(y ^ divideByX2(y)); };
        auto mulEF = [](uchar y) { return uchar(y ^ divideByX(y) ^ divideByX2(y)); };
        auto word = [](uchar b0, uchar b1, uchar b2, uchar b3) {
            return quint32(b0) | quint32(b1) << 8 | quint32(b2) << 16 | quint32(b3) << 24;
        };
        m_mds[0][x] = word(y1, mul5B(y1), mulEF(y1), mulEF(y1));
        m_mds[1][x] = word(mulEF(y0), mulEF(y0), mul5B(y0), y0);
        m_mds[2][x] = word(mul5B(y1), mulEF(y1), y1, mulEF(y1));
        m_mds[3][x] = word(mul5B(y0), y0, mulEF(y0), mul5B(y0));
    }
}

bool clsCrypTwofish::Key(const QString &New_Value, qint32 MinKeyLength)
{
    QByteArray bytes = Windows1252::fromText(New_Value);
    qint64 bits = qint64(New_Value.size()) * 8;
    if (bits < MinKeyLength) {
        // Reached only by an empty text with a minimum of 1 to 7 bits, which leaves no whole byte
        // to fill.
        if (MinKeyLength / 8 == 0)
            return fail(CryptErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range: key length"));
        bytes = bytes.left(MinKeyLength / 8);
        bytes.append(MinKeyLength / 8 - bytes.size(), '\0');
        bits = MinKeyLength;
    }
    // Rounds up to the next key size: 10 characters are 80 bits and give 16 bytes. Texts beyond 32
    // characters are cut to 32 bytes.
    const int size = bits > 192 ? 32 : bits > 128 ? 24 : bits > 64 ? 16 : 8;
    bytes = bytes.left(size);
    bytes.append(size - bytes.size(), '\0');
    return ScheduleKey(bytes);
}

quint32 clsCrypTwofish::h(quint32 x, const quint32 *keyWords, int k) const
{
    uchar b[4] = {uchar(x), uchar(x >> 8), uchar(x >> 16), uchar(x >> 24)};
    // Shorter keys enter at a later stage: with k = 2 only stages 2 and 3 run, using keyWords[1]
    // and then keyWords[0].
    for (int stage = 4 - k; stage < 4; ++stage) {
        const quint32 key = keyWords[3 - stage];
        for (int j = 0; j < 4; ++j)
            b[j] = m_q[StageQ[stage][j]][b[j]] ^ uchar(key >> (8 * j));
    }
    return m_mds[0][b[0]] ^ m_mds[1][b[1]] ^ m_mds[2][b[2]] ^ m_mds[3][b[3]];
}

bool clsCrypTwofish::ScheduleKey(const QByteArray &keyBytes)
{
    const qsizetype n = keyBytes.size();
    // Checked before any member is written, so a refusal leaves the old schedule whole.
    if (n != 8 && n != 16 && n != 24 && n != 32)
        return fail(CryptErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range: key of %1 bytes").arg(n));
    const int k = int(keyBytes.size() / 8);
    const uchar *m = reinterpret_cast<const uchar *>(keyBytes.constData());
    quint32 me[4] = {}, mo[4] = {}, s[4] = {};
    for (int i = 0; i < k; ++i) {
        me[i] = qFromLittleEndian<quint32>(m + 8 * i);
        mo[i] = qFromLittleEndian<quint32>(m + 8 * i + 4);
        // Eight steps over the pair, the odd word first and the even word XORed in halfway, leave
        // the 4-byte Reed-Solomon remainder.
        quint32 r = mo[i];
        for (int step = 0; step < 4; ++step)
            r = reedSolomonStep(r);
        r ^= me[i];
        for (int step = 0; step < 4; ++step)
            r = reedSolomonStep(r);
        // Stored in reverse order of the key pairs: with k = 2, pair 0 goes to s[1] and pair 1 to
        // s[0].
        s[k - 1 - i] = r;
    }
    for (quint32 i = 0; i < 20; ++i) {
        // The multiplication repeats 2i in all four bytes, and the odd input holds 2i + 1. The
        // largest is 39, so no byte carries into the next.
        const quint32 a = h(i * 0x02020202u, me, k);
        const quint32 b = std::rotl(h(i * 0x02020202u + 0x01010101u, mo, k), 8);
        m_subkeys[2 * i] = a + b;
        m_subkeys[2 * i + 1] = std::rotl(a + 2 * b, 9);
    }
    for (int x = 0; x < 256; ++x)
        for (int j = 0; j < 4; ++j) {
            uchar y = uchar(x);
            for (int stage = 4 - k; stage < 4; ++stage)
                y = m_q[StageQ[stage][j]][y] ^ uchar(s[3 - stage] >> (8 * j));
            // Positions 0 and 1 are interleaved in the first 512 entries, 2 and 3 in the rest: x =
            // 5 fills 10, 11, 522 and 523. The indexes in g must follow the same layout.
            m_sbox[j < 2 ? 2 * x + j : 512 + 2 * x + (j - 2)] = m_mds[j][y];
        }
    m_keyed = true;
    return true;
}

// Gives the same value as h with the s words as its key, the stages having been run in advance by
// ScheduleKey.
quint32 clsCrypTwofish::g(quint32 x) const
{
    return m_sbox[2 * (x & 0xFF)] ^ m_sbox[2 * ((x >> 8) & 0xFF) + 1] ^ m_sbox[512 + 2 * ((x >> 16) & 0xFF)]
           ^ m_sbox[513 + 2 * (x >> 24)];
}

void clsCrypTwofish::EncryptBlock(uchar *block) const
{
    quint32 r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = qFromLittleEndian<quint32>(block + 4 * i) ^ m_subkeys[i];
    // Each pass does two rounds with the halves changing roles, so no swap is needed. Subkeys 0 to
    // 7 serve the whitening; c runs from 8 to 36 and the rounds use 8 to 39.
    for (int d = 0; d < 8; ++d) {
        const int c = 8 + 4 * d;
        quint32 t0 = g(r[0]), t1 = g(std::rotl(r[1], 8));
        r[2] = std::rotr(r[2] ^ (t0 + t1 + m_subkeys[c]), 1);
        r[3] = std::rotl(r[3], 1) ^ (t0 + 2 * t1 + m_subkeys[c + 1]);
        t0 = g(r[2]);
        t1 = g(std::rotl(r[3], 8));
        r[0] = std::rotr(r[0] ^ (t0 + t1 + m_subkeys[c + 2]), 1);
        r[1] = std::rotl(r[1], 1) ^ (t0 + 2 * t1 + m_subkeys[c + 3]);
    }
    // The halves leave crossed, r[2] and r[3] first, and DecryptBlock loads them back into the
    // same slots.
    qToLittleEndian(r[2] ^ m_subkeys[4], block);
    qToLittleEndian(r[3] ^ m_subkeys[5], block + 4);
    qToLittleEndian(r[0] ^ m_subkeys[6], block + 8);
    qToLittleEndian(r[1] ^ m_subkeys[7], block + 12);
}

void clsCrypTwofish::DecryptBlock(uchar *block) const
{
    quint32 r[4];
    r[2] = qFromLittleEndian<quint32>(block) ^ m_subkeys[4];
    r[3] = qFromLittleEndian<quint32>(block + 4) ^ m_subkeys[5];
    r[0] = qFromLittleEndian<quint32>(block + 8) ^ m_subkeys[6];
    r[1] = qFromLittleEndian<quint32>(block + 12) ^ m_subkeys[7];
    for (int d = 0; d < 8; ++d) {
        // Subkeys are taken downwards from 39 to 8. Each round recomputes t0 and t1 from the half
        // that encryption left unchanged, and the rotations swap direction and place around the
        // XOR.
        const int c = 39 - 4 * d;
        quint32 t0 = g(r[2]), t1 = g(std::rotl(r[3], 8));
        r[1] = std::rotr(r[1] ^ (t0 + 2 * t1 + m_subkeys[c]), 1);
        r[0] = std::rotl(r[0], 1) ^ (t0 + t1 + m_subkeys[c - 1]);
        t0 = g(r[0]);
        t1 = g(std::rotl(r[1], 8));
        r[3] = std::rotr(r[3] ^ (t0 + 2 * t1 + m_subkeys[c - 2]), 1);
        r[2] = std::rotl(r[2], 1) ^ (t0 + t1 + m_subkeys[c - 3]);
    }
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(r[i] ^ m_subkeys[i], block + 4 * i);
}
