// The recording message service of the tests: strict about questions nobody scripted.
#include "core/Messages.h"
#include "support/GlobalState.h"
#include "support/Text.h"

#include <gtest/gtest.h>


namespace FicheiroMessagesTest {

namespace {

using Msg::Answer;
using Msg::Buttons;
using Mode = Msg::RecordingMessages::Mode;

// Collects the hook's reports instead of failing the test, and puts the test support's hook back.
class RecordingMessages : public ::testing::Test {
protected:
    // Static because the hook is a lambda without captures and can reach only static data. The
    // list therefore outlives each test.
    static inline QStringList reported;
    void SetUp() override
    {
        // Emptied before the hook is set, so that no count includes reports from an earlier test.
        reported.clear();
        Msg::RecordingMessages::setFailureHook([](const QString &fault) { reported << fault; });
    }
    // The hook is set through a static function and outlasts the test; left in place, it would
    // collect later tests' faults here without failing them.
    void TearDown() override { TestState::installMessageFailures(); }
};

struct BoxCase {
    Buttons buttons;
    Answer unscripted; // what an unscripted box answers
    bool question;     // strict mode reports it
};

TEST_F(RecordingMessages, AnUnscriptedQuestionIsAFaultAnOkBoxIsNot)
{
    // The unscripted answer is the affirmative one where there is one: Ok, Yes or Retry, and Abort
    // for the three-way box. Only a box with a single possible answer is no question.
    const BoxCase cases[] = {
        {Buttons::Ok, Answer::Ok, false},
        {Buttons::OkCancel, Answer::Ok, true},
        {Buttons::YesNo, Answer::Yes, true},
        {Buttons::YesNoCancel, Answer::Yes, true},
        {Buttons::RetryCancel, Answer::Retry, true},
        {Buttons::AbortRetryIgnore, Answer::Abort, true},
    };
    for (const BoxCase &c : cases) {
        // Cleared for each button set and not for each mode, so the total after the inner loop
        // covers both: a question gives one report from Strict and none from Lenient.
        reported.clear();
        for (Mode mode : {Mode::Strict, Mode::Lenient}) {
            // Constructing a recorder makes it the current message service, and the end of the
            // loop body removes it before the next mode starts.
            Msg::RecordingMessages messages(mode);
            EXPECT_EQ(Msg::box(u("Confirma a Eliminação?"), c.buttons), c.unscripted);
            const bool expectFault = c.question && mode == Mode::Strict;
            // Fatal on purpose, because first() below needs a list that is not empty.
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
        // The inner block ends the recorder's life before the hook's list is checked, as unused
        // answers are reported only then.
        Msg::RecordingMessages messages;
        messages.answerBox(Answer::No);
        messages.answerBox(Answer::Cancel);
        messages.answerAlert(2);
        // Shown while two box answers wait. Had it taken one, the next question would get Cancel
        // instead of No.
        Msg::information(u("Gravado."));
        EXPECT_EQ(Msg::box(u("Confirma a Eliminação?"), Buttons::YesNo), Answer::No);
        // Pickers have a queue of their own: this one takes the 2 and leaves Cancel for the
        // following box.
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
        // Queued after the only picker was shown, so neither answer can be used up.
        messages.answerBox(Answer::No);
        messages.answerAlert(1);
        // One report so far, for the picker; the two waiting answers add theirs at the closing
        // brace, which makes three.
        ASSERT_EQ(reported.size(), 1);
        EXPECT_EQ(reported[0], u("unscripted picker \"Erro\": Continuar a tentar | Terminar o Programa"));
    }
    // Reported when the recorder goes: the test expected questions that never came.
    ASSERT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported[1].contains(u("box answer"))) << reported[1].toStdString();
    EXPECT_TRUE(reported[2].contains(u("picker answer"))) << reported[2].toStdString();

    reported.clear();
    {
        // Lenient silences both kinds of fault: the picker below has no answer and the box answer
        // is never asked for, yet nothing is reported.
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
    // Just "fora": the text shown while the inner recorder was in place went to that one alone.
    EXPECT_EQ(outer.texts(), QStringList{u("fora")});
}

TEST_F(RecordingMessages, ChoicesAndDeleteConfirmationsAreScriptedInTheirOwnTurn)
{
    {
        Msg::RecordingMessages messages;
        // Queued as choice, delete, box and asked for in the opposite order, which works only
        // because each kind of question has its own queue.
        messages.answerChoice(2);
        messages.answerDelete(true);
        messages.answerBox(Answer::Yes);
        EXPECT_EQ(Msg::box(u("Gravar?"), Buttons::YesNo), Answer::Yes);
        EXPECT_TRUE(Msg::confirmDelete(u("Pretende Eliminar o Registo '01 - A?"), u("Confirmar Eliminação :")));
        EXPECT_EQ(Msg::choice(u("Para Onde Pretende Tirar a Listagem ?"), 1, u("&Ecrã"), u("&Impressora"), true), 2);
        ASSERT_EQ(messages.entries.size(), 3);
        EXPECT_EQ(messages.entries[1].kind, Msg::RecordingMessages::Entry::Delete);
        EXPECT_EQ(messages.entries[1].title, u("Confirmar Eliminação :"));
        EXPECT_EQ(messages.entries[2].kind, Msg::RecordingMessages::Entry::Choice);
        // The last argument of choice() offers cancelling, which adds "&Cancelar" after the two
        // captions given.
        EXPECT_EQ(messages.entries[2].options, (QStringList{u("&Ecrã"), u("&Impressora"), u("&Cancelar")}));
        EXPECT_EQ(messages.entries[2].focus, 1);
        EXPECT_EQ(messages.texts()[2], u("Para Onde Pretende Tirar a Listagem ?"));
        EXPECT_TRUE(messages.faults().isEmpty());
    }
    EXPECT_TRUE(reported.isEmpty());
    {
        // Unscripted, they are faults and answer what a box closed without a button answers.
        Msg::RecordingMessages messages;
        EXPECT_FALSE(Msg::confirmDelete(u("Eliminar?"), u("Confirmar Eliminação :")));
        // The answer is 2, the "&Não" button, although 1 is passed as the focus. With cancelling
        // offered, as in the next call, the answer is 0.
        EXPECT_EQ(Msg::choice(u("Confirma a Eliminação?"), 1, u("&Sim"), u("&Não"), false), 2);
        EXPECT_EQ(Msg::choice(u("Listagem?"), 1, u("&Ecrã"), u("&Impressora"), true), 0);
        EXPECT_EQ(messages.faults().size(), 3);
        messages.answerChoice(1);
        messages.answerDelete(false);
    }
    // Three unscripted questions plus two answers left over when the recorder went: the leftovers
    // are at indexes 3 and 4, choice before delete.
    ASSERT_EQ(reported.size(), 5);
    EXPECT_TRUE(reported[3].contains(u("choice answer"))) << reported[3].toStdString();
    EXPECT_TRUE(reported[4].contains(u("delete answer"))) << reported[4].toStdString();
}

TEST_F(RecordingMessages, AChoiceClosedWithoutAButtonTakesTheSafeOne)
{
    struct Case { const char *c1, *c2; bool cancelar; int answer; };
    // With cancelling offered the answer is 0. Otherwise it is the position of the harmless
    // caption, with or without its "&": "Não" in either place, or "&Voltar" beside "&Sair". Where
    // neither caption is one of these, as in the last case, it is 0 as well.
    const Case cases[] = {{"&Sim", "&Não", false, 2},      {"&Não", "&Sim", false, 1}, {"Não", "Sim", false, 1},
                          {"&Sim", "&Não", true, 0},       {"&Voltar", "&Sair", false, 1},
                          {"Preenchido", "Em Branco", false, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(Msg::choiceWithoutButton(u(c.c1), u(c.c2), c.cancelar), c.answer) << c.c1 << " " << c.c2;
}

} // namespace

} // namespace FicheiroMessagesTest

