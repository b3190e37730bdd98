#pragma once
// TEA behind the common frame: the key is the first 16 bytes of the key text, zero-filled, read
// as four big-endian words; every assignment re-derives it and none is compared or kept.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypTEA : public FramedCipher {
public:
    clsCrypTEA();

    bool Key(const QString &New_Value) override;

    // y and z: the block's two words, most significant byte first.
    void EncryptBlock(quint32 &y, quint32 &z) const;
    void DecryptBlock(quint32 &y, quint32 &z) const;
    quint32 KeyWord(int i) const { return m_k[i]; }

protected:
    void encryptBlock(uchar *block) override;
    void decryptBlock(uchar *block) override;

private:
    std::array<quint32, 4> m_k {};
};
