/*
 * Enciphers text and files with Rijndael, using 32-byte blocks and a 32-byte key in the data path.
 * Strings and file contents first become UTF-16LE bytes; encryptData puts a length in front, fills
 * up with zeros and enciphers block by block, and decryptData reverses this and checks the length.
 * Both expand the key on each call, and ExpandKey must have succeeded before a block function
 * runs, since it sets the block size, round count and round keys they read.
 */
#include "crypto/clsCrypRijndael.h"

#include "crypto/Windows1252.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Doubles an element of GF(2^8). The cast drops the bit shifted out, and 1Bh puts its reduced
// value back: 80h becomes 1Bh.
quint8 xtime(quint8 b)
{
    return quint8((b << 1) ^ ((b & 0x80) ? 0x1B : 0));
}

// Adds up the doublings of a that the bits of b select, addition being XOR: 57h times 13h is 57h ^
// AEh ^ 07h = FEh.
quint8 multiply(quint8 a, quint8 b)
{
    quint8 product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

// The S-box and its inverse, filled in one pass: the S-box is a permutation, so each s is met once
// and every entry of the inverse gets its value.
struct Tables {
    std::array<quint8, 256> sbox {};
    std::array<quint8, 256> inverse {};
    Tables()
    {
        // Multiplicative inverse in GF(2^8), then the affine map.
        for (int x = 0; x < 256; ++x) {
            // Zero has no inverse and keeps 0, which makes its S-box entry 63h. For x = 1 the
            // rotations below give 1Fh, and the entry is 7Ch.
            quint8 inv = 0;
            for (int y = 1; x && y < 256; ++y)
                if (multiply(quint8(x), quint8(y)) == 1) {
                    inv = quint8(y);
                    break;
                }
            quint8 s = inv;
            for (int r = 1; r <= 4; ++r)
                s ^= quint8((inv << r) | (inv >> (8 - r)));
            s ^= 0x63;
            sbox[x] = s;
            inverse[s] = quint8(x);
        }
    }
};

const Tables &tables()
{
    // Built on the first call and then shared by all instances, as the search for inverses is
    // slow.
    static const Tables t;
    return t;
}

// Row offsets of ShiftRows: 1, 2, 3 for blocks of 4 or 6 columns, 1, 3, 4 for 8.
int shiftOf(int row, int nb)
{
    static constexpr int Small[4] = {0, 1, 2, 3};
    static constexpr int Large[4] = {0, 1, 3, 4};
    return nb >= 8 ? Large[row] : Small[row];
}

QByteArray utf16le(const QString &text)
{
    // Writes the byte order out explicitly, so the ciphertext does not depend on the machine.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    return bytes;
}

QString fromUtf16le(const QByteArray &bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    return text;
}

// The key bytes as UTF-16LE, first 32 bytes, zero-filled: only the first 16 characters count.
QByteArray cipherKey(const QString &key)
{
    // Cutting to 16 characters keeps the fill count from going negative. The key "ab" becomes 61
    // 00 62 00 and 28 zero bytes.
    QByteArray bytes = utf16le(key.left(16));
    bytes.append(32 - bytes.size(), '\0');
    return bytes;
}

// Also the largest block ExpandKey accepts, so the state buffers of the block functions fit every
// permitted size.
constexpr int BlockBytes = 32;

} // namespace

bool clsCrypRijndael::ExpandKey(int Nb, int Nk, const QByteArray &key)
{
    // Checked before any member is set, so a refused call leaves the previous schedule whole. Key
    // bytes beyond 4 * Nk are ignored.
    const auto valido = [](int words) { return words == 4 || words == 6 || words == 8; };
    if (!valido(Nb) || !valido(Nk) || key.size() < 4 * Nk)
        return fail(CryptErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range: block or key length"));
    const Tables &t = tables();
    m_nb = Nb;
    // The larger of the two lengths decides the rounds: 4 and 4 words give 10, while 8 and 8 give
    // 14 and thus 120 schedule words.
    m_nr = std::max(Nb, Nk) + 6;
    const int words = Nb * (m_nr + 1);
    quint8 *w = m_roundKeys.data();
    std::memcpy(w, key.constData(), size_t(4 * Nk));
    quint8 rcon = 1;
    for (int i = Nk; i < words; ++i) {
        quint8 temp[4];
        std::memcpy(temp, w + 4 * (i - 1), 4);
        if (i % Nk == 0) {
            // temp[0] is overwritten first but is still needed for temp[3].
            const quint8 first = temp[0]; // RotWord, SubWord, round constant
            temp[0] = t.sbox[temp[1]] ^ rcon;
            temp[1] = t.sbox[temp[2]];
            temp[2] = t.sbox[temp[3]];
            temp[3] = t.sbox[first];
            rcon = xtime(rcon);
        } else if (Nk > 6 && i % Nk == 4) {
            for (quint8 &b : temp)
                b = t.sbox[b];
        }
        for (int j = 0; j < 4; ++j)
            w[4 * i + j] = w[4 * (i - Nk) + j] ^ temp[j];
    }
    return true;
}

void clsCrypRijndael::EncryptBlock(uchar *block) const
{
    const Tables &t = tables();
    const int n = 4 * m_nb;
    quint8 state[BlockBytes], next[BlockBytes];
    for (int i = 0; i < n; ++i)
        state[i] = block[i] ^ m_roundKeys[i];
    for (int round = 1; round <= m_nr; ++round) {
        // Needs a second buffer, because a column draws on other columns that must still hold
        // their old values.
        for (int c = 0; c < m_nb; ++c) // SubBytes and ShiftRows: row r comes from column c + shift
            for (int r = 0; r < 4; ++r)
                next[4 * c + r] = t.sbox[state[4 * ((c + shiftOf(r, m_nb)) % m_nb) + r]];
        // The last round leaves out MixColumns, and DecryptBlock relies on that by starting
        // without its inverse.
        if (round != m_nr)
            for (int c = 0; c < m_nb; ++c) { // MixColumns
                quint8 *col = next + 4 * c;
                // Each new byte depends on all four old ones, hence the copies. xtime(a) ^ a is a
                // times 3.
                const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = quint8(xtime(a0) ^ (xtime(a1) ^ a1) ^ a2 ^ a3);
                col[1] = quint8(a0 ^ xtime(a1) ^ (xtime(a2) ^ a2) ^ a3);
                col[2] = quint8(a0 ^ a1 ^ xtime(a2) ^ (xtime(a3) ^ a3));
                col[3] = quint8((xtime(a0) ^ a0) ^ a1 ^ a2 ^ xtime(a3));
            }
        for (int i = 0; i < n; ++i)
            state[i] = next[i] ^ m_roundKeys[size_t(round * n + i)];
    }
    std::memcpy(block, state, size_t(n));
}

void clsCrypRijndael::DecryptBlock(uchar *block) const
{
    const Tables &t = tables();
    const int n = 4 * m_nb;
    quint8 state[BlockBytes], next[BlockBytes];
    for (int i = 0; i < n; ++i)
        state[i] = block[i] ^ m_roundKeys[size_t(m_nr * n + i)];
    for (int round = m_nr - 1; round >= 0; --round) {
        for (int c = 0; c < m_nb; ++c) // inverse ShiftRows and SubBytes
            for (int r = 0; r < 4; ++r)
                next[4 * ((c + shiftOf(r, m_nb)) % m_nb) + r] = t.inverse[state[4 * c + r]];
        // The key is removed before the columns are unmixed, mirroring encryption, so the round
        // keys serve both directions unchanged.
        for (int i = 0; i < n; ++i)
            next[i] ^= m_roundKeys[size_t(round * n + i)];
        // Round key 0 was added before the first round, with no mixing ahead of it to undo.
        if (round != 0)
            for (int c = 0; c < m_nb; ++c) { // inverse MixColumns
                quint8 *col = next + 4 * c;
                const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // 14, 11, 13 and 9 are the coefficients of the matrix inverse to the 2, 3, 1, 1 of
                // encryption.
                col[0] = multiply(a0, 14) ^ multiply(a1, 11) ^ multiply(a2, 13) ^ multiply(a3, 9);
                col[1] = multiply(a0, 9) ^ multiply(a1, 14) ^ multiply(a2, 11) ^ multiply(a3, 13);
                col[2] = multiply(a0, 13) ^ multiply(a1, 9) ^ multiply(a2, 14) ^ multiply(a3, 11);
                col[3] = multiply(a0, 11) ^ multiply(a1, 13) ^ multiply(a2, 9) ^ multiply(a3, 14);
            }
        std::memcpy(state, next, size_t(n));
    }
    std::memcpy(block, state, size_t(n));
}

bool clsCrypRijndael::encryptData(QByteArray &data, const QByteArray &key)
{
    if (data.isEmpty())
        return fail(CryptErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range: nothing to encipher"));
    if (!ExpandKey(8, 8, key))
        return false;
    const qsizetype length = data.size();
    // Four bytes for the length, then rounded up to whole blocks: 28 data bytes fill one block
    // exactly, 29 take two.
    qsizetype total = length + 4;
    if (total % BlockBytes)
        total += BlockBytes - total % BlockBytes;
    QByteArray frame(total, '\0');
    qToLittleEndian<qint32>(qint32(length), frame.data());
    std::memcpy(frame.data() + 4, data.constData(), size_t(length));
    // Each block is enciphered on its own, without chaining; decryptData depends on this.
    for (qsizetype o = 0; o < total; o += BlockBytes)
        EncryptBlock(reinterpret_cast<uchar *>(frame.data()) + o);
    data = frame;
    return true;
}

bool clsCrypRijndael::decryptData(QByteArray &data, const QByteArray &key)
{
    const qsizetype total = data.size();
    const QString sizeError = QStringLiteral("Incorrect size descriptor in Rijndael decryption");
    if (total == 0 || total % BlockBytes) {
        data.clear();
        return fail(CryptErrors::ObjectDefined, sizeError);
    }
    if (!ExpandKey(8, 8, key)) {
        data.clear();
        return false;
    }
    for (qsizetype o = 0; o < total; o += BlockBytes)
        DecryptBlock(reinterpret_cast<uchar *>(data.data()) + o);
    const qint32 length = qFromLittleEndian<qint32>(data.constData());
    // The signed reading makes a length with the top bit set fail the first test. With 64 bytes of
    // input, 1 to 60 is accepted; a wrong key usually lands outside.
    if (length < 1 || length > total - 4) {
        data.clear();
        return fail(CryptErrors::ObjectDefined, sizeError);
    }
    // Drops the length field and the zero fill, which only the stored length can tell from data
    // ending in zeros.
    data = data.mid(4, length);
    return true;
}

QString clsCrypRijndael::EncryptString(const QString &text, const QString &key, bool outputInHex)
{
    clearError();
    // Empty text yields no bytes, so encryptData refuses it with error 9 and the result is empty.
    QByteArray data = utf16le(text);
    if (!encryptData(data, cipherKey(key)))
        return {};
    return outputInHex ? CipherText::toHex(data) : Windows1252::toText(data);
}

QString clsCrypRijndael::DecryptString(const QString &text, const QString &key, bool isTextInHex, QString *decodedText)
{
    clearError();
    // Both input forms pass through hex, so one strict reader serves them. The caller's
    // decodedText receives this hex only when the input was not hex already.
    const QString hex = isTextInHex ? text : CipherText::toHex(Windows1252::fromText(text));
    if (!isTextInHex && decodedText)
        *decodedText = hex;
    QByteArray data = CipherText::fromHexStrict(hex, &m_error);
    // The reader reports only through m_error, so this test depends on the clearError call above.
    if (m_error.number)
        return {};
    if (!decryptData(data, cipherKey(key)))
        return {};
    return fromUtf16le(data);
}

bool clsCrypRijndael::EncryptFile(const QString &inFile, const QString &outFile, bool overwrite, const QString &key)
{
    // The file's bytes read as Windows-1252 characters, enciphered as their UTF-16LE form.
    return transformFile(inFile, outFile, overwrite, [&](QByteArray &data) {
        // Doubles the size before framing: a 10-byte file gives 20 bytes, 24 with the length, and
        // so one 32-byte block.
        data = utf16le(Windows1252::toText(data));
        return encryptData(data, cipherKey(key));
    });
}

bool clsCrypRijndael::DecryptFile(const QString &inFile, const QString &outFile, bool overwrite, const QString &key)
{
    return transformFile(inFile, outFile, overwrite, [&](QByteArray &data) {
        if (!decryptData(data, cipherKey(key)))
            return false;
        // Goes back to one byte per character; a character outside the code page is written as
        // '?'.
        data = Windows1252::fromText(fromUtf16le(data));
        return true;
    });
}
