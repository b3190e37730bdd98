#pragma once
// Serpent (the designers' algorithm, 256-bit key) for texts: no header and no length field, each
// 16-byte block enciphered alone, and the zero fill kept on deciphering. Block and key bytes are
// the standard's little-endian words taken in reverse order of their 4-byte groups.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypSerpent : public CipherBase {
public:
    QString EncryptString(const QString &text, const QString &key = {}, bool outputInHex = false);
    // The result keeps the zero fill as NUL characters; `decodedText`, when given, receives the
    // byte text read from the hex form.
    QString DecryptString(const QString &text, const QString &key = {}, bool isTextInHex = false,
                          QString *decodedText = nullptr);

    // The key schedule from a key text (its first 32 characters, zero-filled).
    void SetKey(const QString &key);
    void EncryptBlock(uchar *block) const;
    void DecryptBlock(uchar *block) const;

private:
    std::array<std::array<quint32, 4>, 33> m_subkeys {};
};
