#pragma once
// Rijndael with a 256-bit block and a 256-bit key (not AES, which is its 128-bit-block case),
// for texts and files. Texts and keys are taken as UTF-16LE; the ciphertext is a 4-byte length
// and the message, zero-filled to 32 bytes, each block enciphered alone.
#include "crypto/CipherFrame.h"

#include <array>

class clsCrypRijndael : public CipherBase {
public:
    // An empty text is refused (error 9).
    QString EncryptString(const QString &text, const QString &key = {}, bool outputInHex = false);
    // Hex text of odd length or none gives error 9, a character that is not a hex digit error 13;
    // a ciphertext that does not decipher to a possible length gives an empty text and the size
    // error. `decodedText`, when given, receives the hex form that was read.
    QString DecryptString(const QString &text, const QString &key = {}, bool isTextInHex = false,
                          QString *decodedText = nullptr);
    bool EncryptFile(const QString &inFile, const QString &outFile, bool overwrite, const QString &key = {});
    bool DecryptFile(const QString &inFile, const QString &outFile, bool overwrite, const QString &key = {});

    // The block function for any block and key length of 4, 6 or 8 words (the class uses 8 and 8).
    // Other lengths, or a key shorter than Nk words, are refused (error 9), the key in force kept.
    bool ExpandKey(int Nb, int Nk, const QByteArray &key);
    void EncryptBlock(uchar *block) const;
    void DecryptBlock(uchar *block) const;

private:
    bool encryptData(QByteArray &data, const QByteArray &key);
    bool decryptData(QByteArray &data, const QByteArray &key);

    int m_nb = 8;
    int m_nr = 14;
    std::array<quint8, 4 * 8 * 15> m_roundKeys {}; // Nb * (Nr + 1) words, byte by byte
};
