#pragma once
// The utility control: the small services that every window, class and module calls through
// its one instance, EDiv.
#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class CEDiv {
public:
    // -- pictures, files, encipherment, windows, list views, system services --

    // Encipherment of short texts. The key is an installation setting (ChaveCifraDefinicao in
    // the per-user settings, falling back to the system scope) whose default is the key every
    // installation has used; texts stored by one installation are read by the programs that
    // share its key.
    static constexpr const char *ChaveCifraPadrao = "MarvolenFrota@017";
    static constexpr const char *ChaveCifraDefinicao = "Cifra/ChaveTextos";
    // The key in force: the setting, or the default when it is absent or empty.
    static QString ChaveCifra();
    // Upper-case hex of the Blowfish frame of the text (Windows-1252 bytes): 16 digits per
    // 8 bytes of header, length and text, so 32 digits up to 4 bytes, 48 up to 12.
    QString Encrypt_Novo_(const QString &Conteudo);
    // The text back; empty for an empty or blank argument, and for a text that is not a frame
    // enciphered under the key in force (cut, changed or made under another key).
    QString Decrypt_Novo_(const QString &Conteudo);
    // The old keyless character cipher: each Windows-1252 code is complemented in 8 bits and
    // its two halves exchanged; it is its own inverse, and OLD_Decrypt is the same operation.
    QString OLD_Encrypt(const QString &Frase);
    QString OLD_Decrypt(const QString &Frase);
    // Tests fix the frame's random header words; an empty function puts the secure source back.
    void setCipherRandomSource(std::function<quint32()> source) { m_cipherRandom = std::move(source); }

private:
    std::function<quint32()> m_cipherRandom;

public:
    // -- end --
};

extern CEDiv EDiv;
