/*
 * Routes a text to one of nine cipher objects by number and keeps the error of that call. Both
 * public methods go through run, which clears the error, turns away blank texts and picks the
 * object; through then makes the call and copies its error out. Ciphertext is hex in both
 * directions.
 */
#include "crypto/clsEncripta.h"

#include "crypto/clsCrypBlowfish.h"
#include "crypto/clsCrypDES.h"
#include "crypto/clsCrypGost.h"
#include "crypto/clsCrypRC4.h"
#include "crypto/clsCrypRijndael.h"
#include "crypto/clsCrypSerpent.h"
#include "crypto/clsCrypSkipjack.h"
#include "crypto/clsCrypTEA.h"
#include "crypto/clsCrypTwofish.h"

namespace {

// Only the space character counts as blank, so a tab or line break is still passed on. An empty
// text is blank because the loop finds nothing.
bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// A template because the ciphers do not all share the frame class; it needs only EncryptString,
// DecryptString and lastError with matching arguments.
template <typename Cipher>
QString through(Cipher &cipher, const QString &password, const QString &buffer, bool encipher, CryptError &error)
{
    const QString result = encipher ? cipher.EncryptString(buffer, password, true)
                                     : cipher.DecryptString(buffer, password, true);
    error = cipher.lastError();
    return result;
}

} // namespace

clsEncripta::clsEncripta()
    : m_blowfish(std::make_unique<clsCrypBlowfish>()), m_des(std::make_unique<clsCrypDES>()),
      m_gost(std::make_unique<clsCrypGost>()), m_rc4(std::make_unique<clsCrypRC4>()),
      m_rijndael(std::make_unique<clsCrypRijndael>()), m_serpent(std::make_unique<clsCrypSerpent>()),
      m_skipjack(std::make_unique<clsCrypSkipjack>()), m_tea(std::make_unique<clsCrypTEA>()),
      m_twofish(std::make_unique<clsCrypTwofish>())
{
}

// Defined here, where the cipher classes are complete; the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
clsEncripta::~clsEncripta() = default;

QString clsEncripta::Encripta(qint32 Tipo, const QString &Password, const QString &Buffer)
{
    return run(Tipo, Password, Buffer, true);
}

QString clsEncripta::Desencripta(qint32 Tipo, const QString &Password, const QString &Buffer)
{
    return run(Tipo, Password, Buffer, false);
}

QString clsEncripta::run(qint32 tipo, const QString &password, const QString &buffer, bool encipher)
{
    // Reset before the early returns, so a blank text or unknown number does not show the error of
    // an earlier call.
    m_error = {};
    if (isBlank(buffer))
        return {};
    switch (tipo) {
    case Blowfish: return through(*m_blowfish, password, buffer, encipher, m_error);
    case DES: return through(*m_des, password, buffer, encipher, m_error);
    case Gost: return through(*m_gost, password, buffer, encipher, m_error);
    case RC4: return through(*m_rc4, password, buffer, encipher, m_error);
    case Rijndael: return through(*m_rijndael, password, buffer, encipher, m_error);
    case Serpent: return through(*m_serpent, password, buffer, encipher, m_error);
    case Skipjack: return through(*m_skipjack, password, buffer, encipher, m_error);
    case TEA: return through(*m_tea, password, buffer, encipher, m_error);
    case Twofish: return through(*m_twofish, password, buffer, encipher, m_error);
    default: return {};
    }
}
