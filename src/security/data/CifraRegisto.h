#pragma once
// The registry cipher: Blowfish text frames in hexadecimal, for the values kept in the per-user
// settings and the backup archive's password. The default key is an installation setting.
#include "core/Result.h"

#include <QString>

namespace MainMod {

inline constexpr const char *ChaveRegistoDefinicao = "Cifra/ChaveRegisto";
inline constexpr const char *ChaveRegistoPadrao = "Mrv#Regist@1";
// The setting's value, or the default when nothing sets it.
QString ChaveRegisto();

// The hexadecimal cipher text; "" for a blank text or a failed cipher. An empty key becomes the
// default key, written back into `chave`.
QString EncriptaBlowfish(const QString &texto, QString &chave);
// The clear text of a hexadecimal cipher text ("" for ""); a text that does not decipher under
// the key is an error.
Result<QString> DesencriptaBlowfish(const QString &cifra, QString &chave);

} // namespace MainMod
