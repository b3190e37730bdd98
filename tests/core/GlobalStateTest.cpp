// The test support's global-state fixture: every test starts from the same state and leaves
// none behind, also when one of its assertions fails.
#include "core/Clock.h"
#include "core/MainMod.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include <QFileInfo>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>


namespace FicheiroGlobalStateTest {

namespace {

// Changes everything the fixture guards, then fails (run inside EXPECT_FATAL_FAILURE).
void changeAllAndFail()
{
    // The fixture is local to this function because FAIL() returns from it: leaving the scope
    // destroys the fixture, and the caller can then look at the globals that were put back.
    TestState::GlobalState state;
    state.login(u("joão"));
    state.openCompany(u("0007"), u("marvolen0007"), u("Transportes"));
    MainMod::ConfigDatabase = u("outra");
    MainMod::SeparadorDecimal = u("#");
    // Negated rather than given a constant, so the value differs from the saved one whatever that
    // was.
    MainMod::LvwOpcao = !MainMod::LvwOpcao;
    MainMod::CasasDec = 9;
    FAIL() << "a failing assertion in the middle of a test";
}

TEST(GlobalState, PutsEverythingBackAlsoWhenAnAssertionFails)
{
    MainMod::LimpaContexto();
    // These three are compared with copies taken before the run, since their starting values are
    // not fixed here as the empty texts and the 0 below are.
    const QString config = MainMod::ConfigDatabase, decimal = MainMod::SeparadorDecimal;
    const bool lvw = MainMod::LvwOpcao;

    // The macro runs its statement where the test's local variables are out of reach, so the
    // changes live in a free function. It also demands that the failure happens and contains this
    // text.
    EXPECT_FATAL_FAILURE(changeAllAndFail(), "a failing assertion");

    EXPECT_EQ(MainMod::Servidor, "");
    EXPECT_EQ(MainMod::Utilizador, "");
    EXPECT_EQ(MainMod::CodEmpresa, "");
    EXPECT_EQ(MainMod::BaseDadosEmpresa, "");
    EXPECT_EQ(MainMod::CasasDec, 0);
    EXPECT_EQ(MainMod::ConfigDatabase, config);
    EXPECT_EQ(MainMod::SeparadorDecimal, decimal);
    EXPECT_EQ(MainMod::LvwOpcao, lvw);
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}

class StateFixture : public TestState::Test {};

TEST_F(StateFixture, StartsCleanWithAFixedClockPrivateSettingsAndStrictMessages)
{
    EXPECT_EQ(MainMod::Utilizador, "");
    EXPECT_EQ(MainMod::Servidor, "");
    EXPECT_EQ(Clock::now(), TestState::Hoje);
    EXPECT_TRUE(QFileInfo(state.settings.userFile()).absoluteFilePath().startsWith(QDir::tempPath()))
        << state.settings.userFile().toStdString();
    // Compared by address: the fixture's own recorder must be the one that receives the program's
    // messages.
    EXPECT_EQ(&Msg::service(), &messages);

    state.login();
    EXPECT_EQ(MainMod::Utilizador, "teste");
    EXPECT_EQ(MainMod::UtilizadorActivo, "teste");
    EXPECT_FALSE(MainMod::Servidor.isEmpty());
    state.openCompany(u("0003"), u("marvolen_t_3"));
    EXPECT_EQ(MainMod::CodEmpresa, "0003");
    EXPECT_EQ(MainMod::BaseDadosEmpresa, "marvolen_t_3");

    // A question must be scripted.
    messages.answerBox(Msg::Answer::No);
    EXPECT_EQ(Msg::box(u("Confirma a Eliminação?"), Msg::Buttons::YesNo), Msg::Answer::No);
}

} // namespace

} // namespace FicheiroGlobalStateTest

