/*
 * XORs data with a keystream drawn from a 256-byte permutation. SetKeyBytes shuffles the
 * permutation by the key and keeps it in m_state, and EncryptByte consumes a copy of it, which
 * serves both directions.
 */
#include "crypto/clsCrypRC4.h"

#include "crypto/Windows1252.h"

#include <utility>

clsCrypRC4::clsCrypRC4()
{
    m_emptyDecryptReturnsAtOnce = true;
}

bool clsCrypRC4::Key(const QString &New_Value)
{
    if (New_Value == m_keyText)
        return true;
    if (New_Value.isEmpty())
        return fail(CryptErrors::DivisionByZero, QStringLiteral("Division by zero: empty key"));
    m_keyText = New_Value;
    return SetKeyBytes(Windows1252::fromText(New_Value));
}

bool clsCrypRC4::SetKeyBytes(const QByteArray &keyBytes)
{
    if (keyBytes.isEmpty())
        return fail(CryptErrors::SubscriptOutOfRange, QStringLiteral("Subscript out of range: empty key"));
    for (int i = 0; i < 256; ++i)
        m_state[i] = uchar(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + m_state[i] + uchar(keyBytes.at(i % keyBytes.size()))) & 0xFF;
        std::swap(m_state[i], m_state[j]);
    }
    return true;
}

bool clsCrypRC4::EncryptByte(QByteArray &byteArray, const QString &key)
{
    // Must come before Key, whose failure has to remain readable in lastError().
    clearError();
    if (!key.isEmpty() && !Key(key)) {
        byteArray.clear();
        return false;
    }
    // Generating the keystream swaps entries, so working on m_state itself would make the next
    // operation continue the stream, and deciphering would no longer match.
    std::array<uchar, 256> s = m_state;
    int i = 0, j = 0;
    uchar *p = reinterpret_cast<uchar *>(byteArray.data());
    ProgressStep progress(byteArray.size(), m_progress);
    for (qsizetype pos = 0; pos < byteArray.size(); ++pos) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        p[pos] ^= s[(s[i] + s[j]) & 0xFF];
        progress.after(pos);
    }
    progress.finish();
    return true;
}
