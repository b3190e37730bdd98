#include "common/EDiv.h"

#include "core/UserSettings.h"
#include "crypto/Windows1252.h"
#include "crypto/clsCrypBlowfish.h"

namespace {

QString cifraAntiga(const QString &frase)
{
    QByteArray bytes = Windows1252::fromText(frase);
    // Each code in 8 bits, complemented, halves exchanged: 01000001 -> 10111110 -> 11101011.
    for (char &b : bytes) b = char(EDiv.BinToDec(EDiv.InverteBin(EDiv.DecToBin(qint16(uchar(b))))));
    return Windows1252::toText(bytes);
}

} // namespace

QString CEDiv::ChaveCifra()
{
    const QString chave = UserSettings().value(QString::fromLatin1(ChaveCifraDefinicao)).toString();
    // An empty key would leave Blowfish unkeyed: never encipher under it.
    return chave.isEmpty() ? QString::fromLatin1(ChaveCifraPadrao) : chave;
}

QString CEDiv::Encrypt_Novo_(const QString &Conteudo)
{
    clsCrypBlowfish bf;
    if (m_cipherRandom) bf.setRandomSource(m_cipherRandom);
    return bf.EncryptString(Conteudo, ChaveCifra(), true);
}

QString CEDiv::Decrypt_Novo_(const QString &Conteudo)
{
    if (Conteudo.trimmed().isEmpty()) return QString();
    clsCrypBlowfish bf;
    return bf.DecryptString(Conteudo, ChaveCifra(), true);
}

QString CEDiv::OLD_Encrypt(const QString &Frase) { return cifraAntiga(Frase); }
QString CEDiv::OLD_Decrypt(const QString &Frase) { return cifraAntiga(Frase); }
