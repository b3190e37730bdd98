// Without an installed message service nothing answers in the user's place.
#include "core/Messages.h"

#include <QtGlobal>
#include <gtest/gtest.h>


namespace FicheiroDefaultMessagesTest {

namespace {

// Gathers Qt's log output through keep, so that a notice shown without a service can be checked as
// text. Qt takes a plain function as handler, which is why the list is global and has to be
// cleared before use.
QStringList g_logged;
void keep(QtMsgType, const QMessageLogContext &, const QString &text) { g_logged << text; }

// The default service for the length of a test, whatever the run installed.
class NoService : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The address is taken before the service is replaced, so TearDown can install the same
        // one again.
        m_previous = &Msg::service();
        Msg::install(nullptr);
    }
    void TearDown() override { Msg::install(m_previous); }

private:
    Msg::Service *m_previous = nullptr;
};

TEST_F(NoService, ANoticeGoesToTheLog)
{
    g_logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(keep);
    const Msg::Answer a = Msg::box(QStringLiteral("Cópia terminada."), Msg::Buttons::Ok, Msg::Icon::Information);
    // The handler is put back before the checks, as a failing ASSERT returns at once and would
    // leave keep installed.
    qInstallMessageHandler(before);
    EXPECT_EQ(a, Msg::Answer::Ok);
    ASSERT_EQ(g_logged.size(), 1);
    EXPECT_EQ(g_logged[0], QStringLiteral("WMarvolen: Cópia terminada."));
}

TEST_F(NoService, AQuestionOrAPickerStopsTheProgram)
{
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork, which matters when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Msg::box(QStringLiteral("Confirma a Eliminação?"), Msg::Buttons::YesNo, Msg::Icon::Question),
                 "no message service installed to answer: Confirma a Elimina");
    EXPECT_DEATH(Msg::box(QStringLiteral("Repetir a ligação?"), Msg::Buttons::RetryCancel), "no message service");
    EXPECT_DEATH(Msg::alert(QStringLiteral("Ligação"), {QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")}),
                 "no message service installed to answer: Ligação");
}

} // namespace

} // namespace FicheiroDefaultMessagesTest

