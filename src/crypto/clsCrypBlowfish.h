#pragma once
// Blowfish behind the common frame. The stored passwords and settings of the program depend on
// its two departures from the published cipher (the arrangement of the initial S-boxes and the
// way key bytes are gathered into words); the standard settings exist so that the core can be
// checked against the published vectors.
#include "crypto/CipherFrame.h"

#include <array>

enum class BlowfishTables { Program, Standard };
enum class BlowfishKeyWords { Program, Standard };

class clsCrypBlowfish : public FramedCipher {
public:
    explicit clsCrypBlowfish(BlowfishTables tables = BlowfishTables::Program,
                             BlowfishKeyWords keyWords = BlowfishKeyWords::Program);

    // Expands a new key text (skipped when it equals the key in force). An empty text after a
    // key fails with error 9 and leaves the tables as they were.
    bool Key(const QString &New_Value) override;
    // The expansion itself, from key bytes (at most 72 take part; shorter keys repeat).
    void ExpandKey(const QByteArray &keyBytes);

    void EncryptBlock(quint32 &left, quint32 &right) const;
    void DecryptBlock(quint32 &left, quint32 &right) const;
    quint32 SBox(int box, int entry) const { return m_s[box][entry]; }
    quint32 PArray(int index) const { return m_p[index]; }

protected:
    void encryptBlock(uchar *block) override;
    void decryptBlock(uchar *block) override;

private:
    quint32 roundFunction(quint32 x) const;
    void resetTables();

    BlowfishTables m_tables;
    BlowfishKeyWords m_keyWords;
    QString m_keyText;
    std::array<quint32, 18> m_p {};
    std::array<std::array<quint32, 256>, 4> m_s {};
};
