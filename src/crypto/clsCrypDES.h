#pragma once
// Single DES (FIPS 46) behind the common frame; the key text gives at most its first eight
// bytes, completed with zero bytes.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypDES : public FramedCipher {
public:
    clsCrypDES();

    // Re-keys when the text differs from the key in force; an empty text is the all-zero key.
    bool Key(const QString &New_Value) override;
    // The key schedule from an 8-byte key string (parity bits take no part).
    void SetKeyBytes(const QByteArray &key8);

    void EncryptBlock(uchar *block) const;
    void DecryptBlock(uchar *block) const;

protected:
    void encryptBlock(uchar *block) override { EncryptBlock(block); }
    void decryptBlock(uchar *block) override { DecryptBlock(block); }

private:
    void crypt(uchar *block, bool decrypt) const;

    QString m_keyText;
    std::array<quint64, 16> m_roundKeys {}; // 48 bits each, bit 1 of the standard most significant
};
