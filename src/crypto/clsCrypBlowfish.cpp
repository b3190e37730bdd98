/*
 * Enciphers 64-bit blocks in 16 rounds whose tables depend on the key. A key text becomes bytes,
 * and ExpandKey rebuilds the tables from pi, mixes the key in and then lets the cipher overwrite
 * its own tables. The block functions only read these tables, so they stay valid for any number of
 * blocks until the next expansion.
 */
#include "crypto/clsCrypBlowfish.h"

#include "crypto/PiDigits.h"
#include "crypto/Windows1252.h"

#include <QtEndian>

clsCrypBlowfish::clsCrypBlowfish(BlowfishTables tables, BlowfishKeyWords keyWords)
    : FramedCipher(8, QStringLiteral("Incorrect size descriptor in Blowfish decryption")),
      m_tables(tables), m_keyWords(keyWords)
{
    resetTables();
}

void clsCrypBlowfish::resetTables()
{
    const std::vector<quint32> &pi = PiDigits::fractionWords();
    for (int i = 0; i < 18; ++i)
        m_p[i] = pi[i];
    // The standard deals the 1024 words out box after box; the program's tables take them
    // round-robin, entry e of box b being flat word 4e + b.
    for (int b = 0; b < 4; ++b)
        for (int e = 0; e < 256; ++e)
            m_s[b][e] = pi[18 + (m_tables == BlowfishTables::Standard ? 256 * b + e : 4 * e + b)];
}

quint32 clsCrypBlowfish::roundFunction(quint32 x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
}

void clsCrypBlowfish::EncryptBlock(quint32 &left, quint32 &right) const
{
    quint32 l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= m_p[i];
        r ^= roundFunction(l);
        r ^= m_p[i + 1];
        l ^= roundFunction(r);
    }
    // The loop alternates the roles of l and r instead of swapping them, so the halves cross over
    // here, together with the last two P words.
    left = r ^ m_p[17];
    right = l ^ m_p[16];
}

void clsCrypBlowfish::DecryptBlock(quint32 &left, quint32 &right) const
{
    // Takes back the crossing first; the loop then undoes the statements of EncryptBlock in
    // exactly reverse order.
    quint32 l = right ^ m_p[16];
    quint32 r = left ^ m_p[17];
    for (int i = 14; i >= 0; i -= 2) {
        l ^= roundFunction(r);
        r ^= m_p[i + 1];
        r ^= roundFunction(l);
        l ^= m_p[i];
    }
    left = l;
    right = r;
}

bool clsCrypBlowfish::Key(const QString &New_Value)
{
    if (New_Value == m_keyText)
        return true;
    m_keyText = New_Value;
    if (New_Value.isEmpty())
        return fail(CryptErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range: empty key"));
    ExpandKey(Windows1252::fromText(New_Value));
    return true;
}

void clsCrypBlowfish::ExpandKey(const QByteArray &keyBytes)
{
    // The tables still hold the previous key's result, so without this reset the new schedule
    // would depend on the old key.
    resetTables();
    if (keyBytes.isEmpty())
        return;
    const qsizetype n = keyBytes.size();
    qsizetype pos = 0;
    for (int i = 0; i < 18; ++i) {
        // Key bytes 01 02 04 08 give 01020408h in the standard form and 0103070Fh in the program's
        // form.
        quint32 word = 0;
        for (int k = 0; k < 4; ++k) {
            const quint32 byte = uchar(keyBytes.at(pos));
            pos = (pos + 1) % n;
            // The program keeps each lower byte ORed with the bytes before it in the word.
            word = m_keyWords == BlowfishKeyWords::Standard ? (word << 8) | byte
                                                             : (word << 8) | (word & 0xFF) | byte;
        }
        m_p[i] ^= word;
    }
    // Each output is the next input, and the entries just replaced already take part in the next
    // call. The order, P-array first and then box after box, is therefore part of the result.
    quint32 l = 0, r = 0;
    for (int i = 0; i < 18; i += 2) {
        EncryptBlock(l, r);
        m_p[i] = l;
        m_p[i + 1] = r;
    }
    for (auto &box : m_s)
        for (int e = 0; e < 256; e += 2) {
            EncryptBlock(l, r);
            box[e] = l;
            box[e + 1] = r;
        }
}

void clsCrypBlowfish::encryptBlock(uchar *block)
{
    onBigEndianWords(block, [this](quint32 &left, quint32 &right) { EncryptBlock(left, right); });
}

void clsCrypBlowfish::decryptBlock(uchar *block)
{
    onBigEndianWords(block, [this](quint32 &left, quint32 &right) { DecryptBlock(left, right); });
}
