// The version text and the comparison of a database's stamp with the program's, with its messages.
#include "Helpers.h"
#include "support/GlobalState.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/Versao.h"


namespace FicheiroVersaoTest {

using MainMod::EstadoVersao;

namespace {

TEST(Versao, TextIsFourDigitsPerPartNeverCut)
{
    EXPECT_EQ(MainMod::TextoVersao(3, 2, 45), "000300020045");
    EXPECT_EQ(MainMod::TextoVersao(4, 0, 131), "000400000131");
    EXPECT_EQ(MainMod::TextoVersao(0, 0, 0), "000000000000");
    // A part above 9999 keeps its digits and widens the text: 0001, 10000 and 0002 make thirteen
    // characters. Texts of unequal length no longer line up part by part when compared.
    EXPECT_EQ(MainMod::TextoVersao(1, 10000, 2), "0001100000002");
    EXPECT_EQ(MainMod::TextoVersao().size(), 12);
}

TEST(Versao, ComparedAsTextsCharacterByCharacter)
{
    // An empty stamp is a state of its own: as plain text it would sort before the program's and
    // pass for Antiga. "0004" does pass for Antiga, since it ends after four equal characters.
    struct Case { const char *db, *program; EstadoVersao expected; } cases[] = {
        {"000400000131", "000400000131", EstadoVersao::Actual},
        {"000400000120", "000400000131", EstadoVersao::Antiga},
        {"000400000131", "000400000100", EstadoVersao::MaisRecente},
        {"", "000400000131", EstadoVersao::SemVersao},
        {"0004", "000400000131", EstadoVersao::Antiga},       // a prefix sorts first
        {"9", "000400000131", EstadoVersao::MaisRecente},     // not by value
    };
    for (const Case &c : cases) EXPECT_EQ(MainMod::ComparaVersao(c.db, c.program), c.expected) << c.db << " vs " << c.program;
}

// Runs VerificaVersao against real databases, with 'ana' as the user at the start. What the
// configuration database holds about the user matters too: the advice in the second message box
// depends on it.
class VerificaVersao : public TestState::Test {
protected:
    void SetUp() override
    {
        TestDb::useSuperuser();
        MainMod::Utilizador = "ana";
    }
    // A company database named as the program names them, with `stamp` in its version row.
    QString company(TestDb::FreshDatabase &db, const QString &stamp)
    {
        DbConnection cn = db.open();
        helpers::seedAsOwner(cn, {QStringLiteral("UPDATE Actualiza SET Versao = '%1'").arg(stamp)});
        // The code is the database name without ProductPrefix. VerificaVersao puts the prefix back
        // itself, as the name in the missing-database error below shows.
        return db.name().mid(MainMod::ProductPrefix.size());
    }
    EstadoVersao check(const QString &code, bool silent, bool mainModule = false)
    {
        // 99 is not a state that a comparison is expected to give, so finding it afterwards means
        // the call did not write its result. The return value goes to `last`, so that a test can
        // look at both.
        EstadoVersao r = EstadoVersao(99);
        last = MainMod::VerificaVersao(code, mainModule, silent, r);
        return r;
    }
    bool last = false;
};

TEST_F(VerificaVersao, ACompanyAgainstTheProgram)
{
    TestDb::FreshDatabase db("marvolen", TestDb::companyTemplate());
    TestDb::SharedConfig cfg;
    DbConnection config = cfg.open();
    state.grantAdministrator(config);
    TestDb::exec(config, {"INSERT INTO UserManagement (LoginName, AdminTasks) VALUES ('rui', 0)"});

    // Stamped with the program's own text instead of a literal, so the equal case still holds when
    // the version moves on.
    const QString code = company(db, MainMod::TextoVersao());
    EXPECT_EQ(check(code, false), EstadoVersao::Actual);
    EXPECT_TRUE(last);
    EXPECT_TRUE(messages.entries.isEmpty());

    company(db, "000000010000");
    // Silent holds back the boxes, not the answer: the state is still Antiga and the return value
    // still false.
    EXPECT_EQ(check(code, true), EstadoVersao::Antiga);
    EXPECT_FALSE(last);
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(check(code, false, true), EstadoVersao::Antiga);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].text, "A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!");
    EXPECT_EQ(messages.entries[0].title, "Atenção:");
    EXPECT_EQ(messages.entries[1].text, "Recomendamos que Actualize Todas as Bases de Dados:\rNa Selecção de Empresas do Módulo Principal, "
                                        "Execute Utilitários -> Actualizar Todas as Empresas.");
    EXPECT_EQ(messages.entries[1].title, "Informação:");
    messages.clear();
    // 'rui' has AdminTasks 0, so with the same old stamp the second box sends him to the
    // administrator instead of telling him how to update.
    MainMod::Utilizador = "rui";
    check(code, false);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].text, "Contacte o Administrador do Sistema antes de Operar.");
    EXPECT_EQ(messages.entries[1].title, "Atenção:");

    messages.clear();
    company(db, "999900000000");
    EXPECT_EQ(check(code, false), EstadoVersao::MaisRecente);
    EXPECT_EQ(messages.texts(), QStringList({"A Versão do Aplicativo Encontra-se Desactualizada!", "Contacte o Administrador do Sistema!"}));

    messages.clear();
    company(db, "");
    // Without a stamp there is one box, the request to update, and no advice after it.
    EXPECT_EQ(check(code, false), EstadoVersao::SemVersao);
    EXPECT_EQ(messages.texts(), QStringList({"A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!"}));
}

TEST_F(VerificaVersao, TheConfigurationDatabaseFallsBackOnTheEntity)
{
    TestDb::SharedConfig cfg;
    DbConnection config = cfg.open();
    TestDb::exec(config, {"UPDATE Actualiza SET Versao = ''", "INSERT INTO Entidade (NomeEntidade, Versao) VALUES ('Frota', '000000010000')"});
    state.grantAdministrator(config);
    // The empty code selects the configuration database. Its own stamp was blanked above, so the
    // 000000010000 in Entidade is what gets compared; without that fallback the answer would be
    // SemVersao.
    EXPECT_EQ(check("", false), EstadoVersao::Antiga);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[1].text, "Na Selecção de Empresas, Execute Utilitários -> Actualizar Todas as Empresas.");
    EXPECT_EQ(messages.entries[1].title, "Atenção:");
}

TEST_F(VerificaVersao, ACompanyIsNeverComparedByTheEntityAndAMissingOneIsAnError)
{
    TestDb::FreshDatabase db("marvolen", TestDb::companyTemplate());
    const QString code = company(db, "");
    EXPECT_EQ(check(code, true), EstadoVersao::SemVersao);

    // Even silent: the error box; the result is left as it was.
    EXPECT_EQ(check("_nao_existe", true), EstadoVersao(99));
    // False alone does not tell a failed check from an outdated database; the untouched state
    // does. A caller therefore has to give the state a starting value of its own, as check() does.
    EXPECT_FALSE(last);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.entries[0].text.contains("marvolen_nao_existe")) << messages.entries[0].text.toStdString();
}

} // namespace

} // namespace FicheiroVersaoTest

