// The one-time conversion of older stored passwords, once per database however many workstations.
#include "security/data/CifraRegisto.h"
#include "security/data/ConvertePasswords.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/Passwords.h"
#include "core/MainMod.h"
#include "crypto/clsEncripta.h"
#include "db/Openers.h"
#include "db/Transacao.h"

#include <gtest/gtest.h>


namespace FicheiroConversionTest {

using TestDb::scalar;

namespace {

// Runs the conversion of stored passwords over two databases, the configuration and one company,
// each with its own ConvPwd flag. SetUp puts both flags back to 0 and plants old values; a
// conversion rewrites the values and raises the flag in one transaction, so a flag of 1 means that
// database is finished. The company commits before the configuration, and the tests stop the work
// at different points to show that a later call takes up only what is still undone.
class Conversion : public TestState::Test {
protected:
    TestDb::SharedConfig cfg;
    TestDb::FreshDatabase company{"marvolen", TestDb::companyTemplate()};
    void SetUp() override
    {
        state.login();
        state.openCompany("0001", company.name());
        clsEncripta c;
        DbConnection root = cfg.open(), emp = company.open();
        // The two old forms are both planted: plain text here, Blowfish text in the company below.
        // The NULL beside each stands for a password that was never set.
        TestDb::exec(root, {"UPDATE Actualiza SET ConvPwd = 0", "INSERT INTO Entidade (FtpPWD, SMTPPassword) VALUES ('ftp-claro', NULL)"});
        TestDb::exec(emp, {"UPDATE Actualiza SET ConvPwd = 0", "DELETE FROM ParamGeral",
                           QStringLiteral("INSERT INTO ParamGeral (WTelvoria_Password, WKrimbo_Password) VALUES ('%1', NULL)")
                               .arg(c.Encripta(clsEncripta::Blowfish, MainMod::ChaveRegisto(), u("ligação")))});
    }
    // Deciphers what the column holds, so a test can compare the password itself and not its
    // stored form.
    QString claro(DbConnection &cn, const QString &sql) { return MainMod::DesencriptaPassword(scalar(cn, sql)).value(); }
};

TEST_F(Conversion, BothDatabasesAreConvertedOnceAndTheNextEntryChangesNothing)
{
    MainMod::ConvertePasswords();
    EXPECT_TRUE(messages.entries.isEmpty());
    DbConnection root = cfg.open(), emp = company.open();
    EXPECT_EQ(scalar(root, "SELECT ConvPwd FROM Actualiza"), "1");
    EXPECT_EQ(scalar(emp, "SELECT ConvPwd FROM Actualiza"), "1");
    EXPECT_EQ(claro(root, "SELECT FtpPWD FROM Entidade"), "ftp-claro");
    EXPECT_EQ(claro(root, "SELECT SMTPPassword FROM Entidade"), "");
    EXPECT_EQ(claro(emp, "SELECT WTelvoria_Password FROM ParamGeral"), u("ligação"));
    // The stored texts are compared as they stand, not deciphered, so that a second rewriting
    // would show.
    const QString antes = scalar(root, "SELECT FtpPWD FROM Entidade") + scalar(emp, "SELECT WTelvoria_Password FROM ParamGeral");
    MainMod::ConvertePasswords();
    EXPECT_EQ(scalar(root, "SELECT FtpPWD FROM Entidade") + scalar(emp, "SELECT WTelvoria_Password FROM ParamGeral"), antes);
}

TEST_F(Conversion, ASecondWorkstationWaitsForTheFirstAndThenFindsItDone)
{
    DbConnection primeira, segunda;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(primeira));
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(segunda));
    Transacao t(primeira);
    // Sim means this call did the conversion. Its transaction stays open, so the changed flag row
    // remains locked until the commit below.
    ASSERT_EQ(Conversao::configuracao(primeira).value(), Resposta::Sim);
    {
        // While the first holds the flag, the second waits on it rather than convert again.
        TestDb::exec(segunda, {"SET lock_timeout = '300ms'"});
        Transacao t2(segunda);
        const Result<Resposta> espera = Conversao::configuracao(segunda);
        ASSERT_FALSE(espera.ok());
        // 55P03 is PostgreSQL's code for a lock that was not available in time, which tells the
        // wait apart from any other failure.
        EXPECT_TRUE(espera.error().text.startsWith("[55P03]")) << espera.error().text.toStdString();
    }
    ASSERT_TRUE(t.commit().ok());
    // The failed statement spoiled the earlier transaction, which ended with its block; a new one
    // is needed to see the committed flag and answer Nao.
    Transacao t2(segunda);
    EXPECT_EQ(Conversao::configuracao(segunda).value(), Resposta::Nao);
    DbConnection root = cfg.open();
    EXPECT_EQ(claro(root, "SELECT FtpPWD FROM Entidade"), "ftp-claro");
}

TEST_F(Conversion, AFailureInTheCompanyKeepsBothDatabasesAsTheyWere)
{
    DbConnection emp = company.open();
    // A text that cannot be deciphered makes the company's part fail.
    TestDb::exec(emp, {"UPDATE ParamGeral SET WKrimbo_Password = 'não é cifra'"});
    MainMod::ConvertePasswords();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::None);
    DbConnection root = cfg.open();
    // "0 ftp-claro" is the flag still down and the value still in plain text: the configuration's
    // own values were convertible, yet nothing of them was kept.
    EXPECT_EQ(scalar(root, "SELECT ConvPwd || ' ' || FtpPWD FROM Actualiza, Entidade"), "0 ftp-claro");
    EXPECT_EQ(scalar(emp, "SELECT ConvPwd FROM Actualiza"), "0");
}

TEST_F(Conversion, StoppedBetweenTheTwoCommitsTheNextCallFinishesTheConfigurationAlone)
{
    // The configuration's commit is refused after the company's went through.
    DbConnection root = cfg.open(), emp = company.open();
    // A deferred constraint trigger fires at the commit, not at the update. An ordinary one would
    // fail earlier, before the company had committed, and the state between the two commits would
    // never arise.
    TestDb::exec(root, {"CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'recusado'; END$$",
                        "CREATE CONSTRAINT TRIGGER recusa AFTER UPDATE ON Actualiza DEFERRABLE INITIALLY DEFERRED "
                        "FOR EACH ROW EXECUTE FUNCTION recusa()"});
    MainMod::ConvertePasswords();
    ASSERT_EQ(messages.entries.size(), 1);
    // The number and the text apart, on two lines.
    const QString caixa = messages.texts()[0];
    // The part before the first carriage return must read as a whole number, and the server's text
    // must come after it.
    const qsizetype traco = caixa.indexOf(u'\r');
    ASSERT_GT(traco, 0) << caixa.toStdString();
    bool numero = false;
    (void)caixa.left(traco).toInt(&numero);
    EXPECT_TRUE(numero) << caixa.toStdString();
    EXPECT_TRUE(caixa.mid(traco + 3).contains(u("recusado"))) << caixa.toStdString();
    EXPECT_EQ(scalar(root, "SELECT ConvPwd || ' ' || FtpPWD FROM Actualiza, Entidade"), "0 ftp-claro");
    // Here the two flags differ: the company is finished at 1 while the configuration is back at
    // 0.
    EXPECT_EQ(scalar(emp, "SELECT ConvPwd FROM Actualiza"), "1");
    // Kept to prove later that the second call left the company's value alone.
    const QString cifrada = scalar(emp, "SELECT WTelvoria_Password FROM ParamGeral");

    // With the trigger gone the configuration can commit; the function that stays behind is no
    // longer called.
    TestDb::exec(root, {"DROP TRIGGER recusa ON Actualiza"});
    messages.clear();
    MainMod::ConvertePasswords();
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(scalar(root, "SELECT ConvPwd FROM Actualiza"), "1");
    EXPECT_EQ(claro(root, "SELECT FtpPWD FROM Entidade"), "ftp-claro");
    // The company's value was enciphered once.
    EXPECT_EQ(scalar(emp, "SELECT WTelvoria_Password FROM ParamGeral"), cifrada);
    EXPECT_EQ(claro(emp, "SELECT WTelvoria_Password FROM ParamGeral"), u("ligação"));
}

} // namespace

} // namespace FicheiroConversionTest

