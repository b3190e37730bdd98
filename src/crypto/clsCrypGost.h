#pragma once
// GOST 28147-89 behind the common frame, with the substitution boxes of RFC 8891
// (id-tc26-gost-28147-param-Z). Key words are little-endian, data words big-endian, and an
// enciphered block stores the standard's two result words exchanged.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypGost : public FramedCipher {
public:
    clsCrypGost();

    // The key text cycled over 32 bytes. An empty text after a key fails with error 11 and the
    // key in force stays.
    bool Key(const QString &New_Value) override;

    // A and B are the block's two words (bytes 0-3 and 4-7, most significant byte first).
    void EncryptBlock(quint32 &A, quint32 &B) const;
    void DecryptBlock(quint32 &A, quint32 &B) const;
    quint32 KeyWord(int j) const { return m_k[j]; }
    // The round function f: the sum with the key word, substitution, rotation left by 11.
    quint32 RoundFunction(quint32 x, quint32 k) const;

protected:
    void encryptBlock(uchar *block) override;
    void decryptBlock(uchar *block) override;

private:
    QString m_keyText;
    std::array<quint32, 8> m_k {};
    std::array<std::array<uchar, 256>, 4> m_byteTables {};
};
