// The registry cipher and the registered servers in the per-user settings.
#include "security/data/CifraRegisto.h"
#include "security/ServidoresRegistados.h"
#include "support/TempSettings.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/UserSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>


namespace FicheiroRegistryCipherTest {

namespace {

// The key travels by reference. Passed empty, it comes back holding the key that was used: the
// default while no key is stored in the settings, the stored one afterwards.
TEST(RegistryCipher, AnEmptyKeyBecomesTheDefaultAndBlankTextsAreNotEnciphered)
{
    TempSettings settings;
    QString chave;
    const QString cifra = MainMod::EncriptaBlowfish(u("segredo do arquivo"), chave);
    EXPECT_EQ(chave, MainMod::ChaveRegistoPadrao);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]+$").match(cifra).hasMatch()) << cifra.toStdString();
    QString outra;
    EXPECT_EQ(MainMod::DesencriptaBlowfish(cifra, outra).value(), u("segredo do arquivo"));
    QString vazia;
    EXPECT_EQ(MainMod::EncriptaBlowfish(u("   "), vazia), "");
    EXPECT_EQ(MainMod::DesencriptaBlowfish("", vazia).value(), "");
    // The key is a setting; a text kept under another key does not read back as a text.
    UserSettings().setValue(MainMod::ChaveRegistoDefinicao, "OutraChave12");
    QString daDefinicao;
    // Deciphering under a wrong key may fail or may yield some other text, so both outcomes pass.
    // Only the original text coming back fails the case.
    const Result<QString> lida = MainMod::DesencriptaBlowfish(cifra, daDefinicao);
    EXPECT_EQ(daDefinicao, "OutraChave12");
    EXPECT_TRUE(!lida || *lida != u("segredo do arquivo"));
    QString errada;
    // None of the three characters is a hex digit, so this must be an error and not an empty text,
    // which is what an empty input gives.
    EXPECT_FALSE(MainMod::DesencriptaBlowfish("XYZ", errada).ok());
}

TEST(RegistryCipher, ServersAreKeptByNumberWithoutAPasswordAndNoMoreThanAHundred)
{
    TempSettings settings;
    UserSettings().setValue(MainMod::ProgramName + "/RegServers/Pwd7", "0123ABCD"); // left by an earlier version
    MainMod::GravaServidorRegistado(1, "frota.exemplo:5432", 0, "ana");
    MainMod::GravaServidorRegistado(7, "(local)", 1, "");
    const QList<MainMod::ServidorRegistado> lista = MainMod::ServidoresRegistados();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].numero, 1);
    EXPECT_EQ(lista[0].servidor, "frota.exemplo:5432");
    EXPECT_EQ(lista[0].login, "ana");
    EXPECT_EQ(lista[1].numero, 7);
    EXPECT_EQ(lista[1].modoAuth, 1);
    // Saving server 7 has to take the password value stored beside it away too, although the call
    // names no password.
    EXPECT_FALSE(UserSettings().contains(MainMod::ProgramName + "/RegServers/Pwd7"));
    // Numbers 1 and 7 are taken, so the lowest gap is 2, not the 8 that follows the highest.
    EXPECT_EQ(MainMod::NumeroLivre().value(), 2);
    // The settings file is this user's only.
    UserSettings s;
    EXPECT_EQ(QFile::permissions(s.fileName()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // An empty name removes that server only.
    MainMod::GravaServidorRegistado(1, "", 0, "");
    ASSERT_EQ(MainMod::ServidoresRegistados().size(), 1);
    EXPECT_EQ(MainMod::ServidoresRegistados().first().numero, 7);

    // Server 7 is written again in this loop, so the result is exactly 100 entries and no number
    // is free.
    for (int n = 1; n <= 100; ++n) MainMod::GravaServidorRegistado(n, QStringLiteral("s%1").arg(n), 0, "x");
    const Result<int> livre = MainMod::NumeroLivre();
    ASSERT_FALSE(livre.ok());
    EXPECT_EQ(livre.error().text, u("Não é possível registar mais de 100 servidores!"));
    // A number above 100 is dropped without an error, so the count shows it.
    MainMod::GravaServidorRegistado(101, "a-mais", 0, "x");
    EXPECT_EQ(MainMod::ServidoresRegistados().size(), 100);
}

} // namespace

} // namespace FicheiroRegistryCipherTest

