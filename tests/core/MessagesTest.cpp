// The recording message service of the tests: strict about questions nobody scripted.
#include "core/Messages.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

using Msg::Answer;
using Msg::Buttons;
using Mode = Msg::RecordingMessages::Mode;

// Collects the hook's reports instead of failing the test, and puts the test support's hook back.
class RecordingMessages : public ::testing::Test {
protected:
    static inline QStringList reported;
    void SetUp() override
    {
        reported.clear();
        Msg::RecordingMessages::setFailureHook([](const QString &fault) { reported << fault; });
    }
    void TearDown() override { TestState::installMessageFailures(); }
};

struct BoxCase {
    Buttons buttons;
    Answer unscripted; // what an unscripted box answers
    bool question;     // strict mode reports it
};

TEST_F(RecordingMessages, AnUnscriptedQuestionIsAFaultAnOkBoxIsNot)
{
    const BoxCase cases[] = {
        {Buttons::Ok, Answer::Ok, false},
        {Buttons::OkCancel, Answer::Ok, true},
        {Buttons::YesNo, Answer::Yes, true},
        {Buttons::YesNoCancel, Answer::Yes, true},
        {Buttons::RetryCancel, Answer::Retry, true},
        {Buttons::AbortRetryIgnore, Answer::Abort, true},
    };
    for (const BoxCase &c : cases) {
        reported.clear();
        for (Mode mode : {Mode::Strict, Mode::Lenient}) {
            Msg::RecordingMessages messages(mode);
            EXPECT_EQ(Msg::box(u("Confirma a Eliminação?"), c.buttons), c.unscripted);
            const bool expectFault = c.question && mode == Mode::Strict;
            ASSERT_EQ(messages.faults().size(), expectFault ? 1 : 0) << int(c.buttons) << " " << int(mode);
            if (expectFault) {
                EXPECT_TRUE(messages.faults().first().contains(u("\"Confirma a Eliminação?\"")));
            }
        }
        EXPECT_EQ(reported.size(), c.question ? 1 : 0) << int(c.buttons);
    }
}

TEST_F(RecordingMessages, ScriptedAnswersGoToQuestionsInTurnAndOkBoxesTakeNone)
{
    {
        Msg::RecordingMessages messages;
        messages.answerBox(Answer::No);
        messages.answerBox(Answer::Cancel);
        messages.answerAlert(2);
        Msg::information(u("Gravado."));
        EXPECT_EQ(Msg::box(u("Confirma a Eliminação?"), Buttons::YesNo), Answer::No);
        EXPECT_EQ(Msg::alert(u("Escolha"), {u("a"), u("b")}), 2);
        EXPECT_EQ(Msg::box(u("Gravar?"), Buttons::YesNoCancel), Answer::Cancel);
        EXPECT_EQ(messages.texts(), (QStringList{u("Gravado."), u("Confirma a Eliminação?"), u("Escolha"), u("Gravar?")}));
        EXPECT_TRUE(messages.faults().isEmpty()) << messages.faults().join(u'\n').toStdString();
    }
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(RecordingMessages, AnUnscriptedPickerAndAnAnswerNeverAskedAreFaults)
{
    {
        Msg::RecordingMessages messages;
        EXPECT_EQ(Msg::alert(u("Erro"), {u("Continuar a tentar"), u("Terminar o Programa")}), 0);
        messages.answerBox(Answer::No);
        messages.answerAlert(1);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_EQ(reported[0], u("unscripted picker \"Erro\": Continuar a tentar | Terminar o Programa"));
    }
    // Reported when the recorder goes: the test expected questions that never came.
    ASSERT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported[1].contains(u("box answer"))) << reported[1].toStdString();
    EXPECT_TRUE(reported[2].contains(u("picker answer"))) << reported[2].toStdString();

    reported.clear();
    {
        Msg::RecordingMessages lenient(Mode::Lenient);
        lenient.answerBox(Answer::No);
        EXPECT_EQ(Msg::alert(u("Erro"), {u("a")}), 0);
    }
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(RecordingMessages, NestedRecordersPutThePreviousServiceBack)
{
    Msg::RecordingMessages outer;
    {
        Msg::RecordingMessages inner(Mode::Lenient);
        Msg::information(u("dentro"));
        EXPECT_EQ(&Msg::service(), &inner);
    }
    EXPECT_EQ(&Msg::service(), &outer);
    Msg::information(u("fora"));
    EXPECT_EQ(outer.texts(), QStringList{u("fora")});
}

} // namespace
