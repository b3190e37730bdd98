#pragma once
// RC4 with the common members but no framing: the output has the input's length, and every
// operation restarts the keystream from the key schedule, so equal inputs give equal outputs.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypRC4 : public ByteCipher {
public:
    clsCrypRC4();

    // An empty text after a key is refused (error 11); the key in force stays.
    bool Key(const QString &New_Value) override;
    // The key schedule from key bytes (only the first 256 can matter); an empty key is refused
    // (error 9) and the key in force stays.
    bool SetKeyBytes(const QByteArray &keyBytes);

    bool EncryptByte(QByteArray &byteArray, const QString &key = {}) override;
    // RC4 is its own inverse.
    bool DecryptByte(QByteArray &byteArray, const QString &key = {}) override { return EncryptByte(byteArray, key); }

private:
    QString m_keyText;
    std::array<uchar, 256> m_state {}; // all zero before a key: the keystream is then all zero
};
