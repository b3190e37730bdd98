/*
 * Turns texts into hexadecimal Blowfish ciphers and back, both directions falling back on
 * ChaveRegisto when the caller's key is empty, so that a text enciphered with an empty key is
 * deciphered with the same one while the setting stays unchanged.
 */
#include "security/data/CifraRegisto.h"

#include "core/UserSettings.h"
#include "crypto/clsCrypBlowfish.h"

namespace MainMod {

QString ChaveRegisto()
{
    const QString chave = UserSettings().value(QLatin1String(ChaveRegistoDefinicao)).toString();
    return chave.isEmpty() ? QString::fromLatin1(ChaveRegistoPadrao) : chave;
}

QString EncriptaBlowfish(const QString &texto, QString &chave)
{
    // Only the test is trimmed: " a " is enciphered with its spaces.
    if (texto.trimmed().isEmpty()) return {};
    if (chave.isEmpty()) chave = ChaveRegisto();
    clsCrypBlowfish bf;
    return bf.EncryptString(texto, chave, true);
}

Result<QString> DesencriptaBlowfish(const QString &cifra, QString &chave)
{
    if (cifra.isEmpty()) return QString();
    if (chave.isEmpty()) chave = ChaveRegisto();
    clsCrypBlowfish bf;
    const QString claro = bf.DecryptString(cifra, chave, true);
    if (bf.lastError().number != 0) return Error{bf.lastError().number, bf.lastError().text};
    return claro;
}

} // namespace MainMod
