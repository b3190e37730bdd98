#pragma once
// Skipjack behind the common frame. The key text, of any length, is cycled over the 128
// round-key bytes (4 per round) instead of the standard's 80-bit key taken modulo 10; a key of
// ten characters therefore gives the standard's round keys.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypSkipjack : public FramedCipher {
public:
    clsCrypSkipjack();

    // An empty text, or the key in force, changes nothing.
    bool Key(const QString &New_Value) override;

    void EncryptBlock(uchar *block) const;
    void DecryptBlock(uchar *block) const;
    uchar FTable(int index) const;

protected:
    void encryptBlock(uchar *block) override { EncryptBlock(block); }
    void decryptBlock(uchar *block) override { DecryptBlock(block); }

private:
    quint16 g(int round, quint16 w) const;
    quint16 gInverse(int round, quint16 w) const;

    QString m_keyText;
    std::array<uchar, 128> m_cv {};
};
