#pragma once
// Chooses one of the nine cipher classes by its number and enciphers to hex text, or deciphers
// hex text back. Each cipher instance lives as long as the dispatcher, so a key given by one call
// stays in force for the next call on the same cipher.
#include "crypto/CipherFrame.h"

#include <memory>

class clsCrypBlowfish;
class clsCrypDES;
class clsCrypGost;
class clsCrypRC4;
class clsCrypRijndael;
class clsCrypSerpent;
class clsCrypSkipjack;
class clsCrypTEA;
class clsCrypTwofish;

class clsEncripta {
public:
    enum Tipo : qint32 {
        Blowfish = 0,
        DES = 1,
        Gost = 2,
        RC4 = 3,
        Rijndael = 4,
        Serpent = 5,
        Skipjack = 6,
        TEA = 7,
        Twofish = 8,
    };

    clsEncripta();
    ~clsEncripta();
    clsEncripta(const clsEncripta &) = delete;
    clsEncripta &operator=(const clsEncripta &) = delete;

    // An empty or blank Buffer, or a number outside 0 to 8, gives an empty text and calls nothing.
    QString Encripta(qint32 Tipo, const QString &Password, const QString &Buffer);
    QString Desencripta(qint32 Tipo, const QString &Password, const QString &Buffer);
    // The chosen cipher's error of the last call (number 0 when it succeeded).
    const CryptError &lastError() const { return m_error; }

private:
    QString run(qint32 tipo, const QString &password, const QString &buffer, bool encipher);

    std::unique_ptr<clsCrypBlowfish> m_blowfish;
    std::unique_ptr<clsCrypDES> m_des;
    std::unique_ptr<clsCrypGost> m_gost;
    std::unique_ptr<clsCrypRC4> m_rc4;
    std::unique_ptr<clsCrypRijndael> m_rijndael;
    std::unique_ptr<clsCrypSerpent> m_serpent;
    std::unique_ptr<clsCrypSkipjack> m_skipjack;
    std::unique_ptr<clsCrypTEA> m_tea;
    std::unique_ptr<clsCrypTwofish> m_twofish;
    CryptError m_error;
};
