/*
 * Runs TEA's 32 cycles on 8-byte blocks, each handled as two 32-bit words. The frame's block hooks
 * convert the bytes to big-endian words and pass them to the public word functions, which use the
 * four key words set by Key.
 */
#include "crypto/clsCrypTEA.h"

#include "crypto/Windows1252.h"

#include <QtEndian>

namespace {
constexpr quint32 Delta = 0x9E3779B9u;
}

clsCrypTEA::clsCrypTEA() : FramedCipher(8, QStringLiteral("Incorrect size descriptor in TEA decryption"))
{
}

bool clsCrypTEA::Key(const QString &New_Value)
{
    QByteArray bytes = Windows1252::fromText(New_Value).left(16);
    bytes.append(16 - bytes.size(), '\0');
    for (int i = 0; i < 4; ++i)
        m_k[i] = qFromBigEndian<quint32>(bytes.constData() + 4 * i);
    return true;
}

void clsCrypTEA::EncryptBlock(quint32 &y, quint32 &z) const
{
    quint32 sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += Delta;
        y += ((z << 4) + m_k[0]) ^ (z + sum) ^ ((z >> 5) + m_k[1]);
        z += ((y << 4) + m_k[2]) ^ (y + sum) ^ ((y >> 5) + m_k[3]);
    }
}

void clsCrypTEA::DecryptBlock(quint32 &y, quint32 &z) const
{
    // Delta times 32 modulo 2^32, the sum at which EncryptBlock ends.
    quint32 sum = 0xC6EF3720u;
    for (int i = 0; i < 32; ++i) {
        // z goes first because encryption changed it last, using the y still held here.
        z -= ((y << 4) + m_k[2]) ^ (y + sum) ^ ((y >> 5) + m_k[3]);
        y -= ((z << 4) + m_k[0]) ^ (z + sum) ^ ((z >> 5) + m_k[1]);
        sum -= Delta;
    }
}

void clsCrypTEA::encryptBlock(uchar *block)
{
    onBigEndianWords(block, [this](quint32 &left, quint32 &right) { EncryptBlock(left, right); });
}

void clsCrypTEA::decryptBlock(uchar *block)
{
    onBigEndianWords(block, [this](quint32 &left, quint32 &right) { DecryptBlock(left, right); });
}
