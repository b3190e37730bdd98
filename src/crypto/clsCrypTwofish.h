#pragma once
// Twofish behind the common frame, with 16-byte blocks. Keys of 16, 24 and 32 bytes are the
// standard's; the key text is sized by its length in characters (zero-padded or cut), and a text
// of up to 8 characters gives a 64-bit key of one key pair, which the standard does not define.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypTwofish : public FramedCipher {
public:
    clsCrypTwofish();

    // Runs the whole key schedule on every assignment. An empty text is the 64-bit zero key.
    bool Key(const QString &New_Value) override { return Key(New_Value, 0); }
    // `MinKeyLength` in bits: a shorter text is cut or zero-extended to MinKeyLength / 8 bytes.
    bool Key(const QString &New_Value, qint32 MinKeyLength);
    // The schedule from 8, 16, 24 or 32 key bytes; any other size is refused (error 9) and the
    // key in force stays.
    bool ScheduleKey(const QByteArray &keyBytes);

    void EncryptBlock(uchar *block) const;
    void DecryptBlock(uchar *block) const;
    uchar Q(int permutation, int x) const { return m_q[permutation][x]; }
    quint32 Subkey(int i) const { return m_subkeys[i]; }

protected:
    void encryptBlock(uchar *block) override { EncryptBlock(block); }
    void decryptBlock(uchar *block) override { DecryptBlock(block); }
    bool hasKey() const override { return m_keyed; }

private:
    quint32 h(quint32 x, const quint32 *keyWords, int k) const;
    quint32 g(quint32 x) const;

    std::array<std::array<uchar, 256>, 2> m_q {};
    std::array<std::array<quint32, 256>, 4> m_mds {};
    std::array<quint32, 1024> m_sbox {};
    std::array<quint32, 40> m_subkeys {};
    bool m_keyed = false;
};
