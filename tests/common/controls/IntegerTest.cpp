// The whole-number field typed into with QTest.
#include "Form.h"

#include "common/EDiv.h"
#include "common/controls/Inteiro.h"


namespace FicheiroIntegerTest {

namespace {

// Types, steps and assigns numbers in a whole-number field and checks how they are held within its
// limits. The maximum acts while typing, the minimum when the field is left, and both when code
// assigns a value. The field keeps a position apart from its text, and the arrows step from that
// position. The fixture counts Change events, which follow the position and not each repeated
// assignment.
class IntegerControl : public ControlForm {
protected:
    Inteiro *eintAno = nullptr;
    int changes = 0;
    void SetUp() override
    {
        eintAno = add(new Inteiro(&dlg));
        eintAno->setObjectName(u8("eintAno"));
        QObject::connect(eintAno, &Inteiro::Change, [this] { ++changes; });
        show();
    }
    QLineEdit *txt() const { return eintAno->Text1(); }
};

TEST_F(IntegerControl, AboveTheMaximumIsToldAndPutBack)
{
    EXPECT_EQ(eintAno->Maximo(), 32000);
    EXPECT_EQ(eintAno->Minimo(), -32000);
    focus(eintAno);
    txt()->selectAll();
    // 4000 is still within 32000, so nothing is said; the next "0" makes 40000 and is corrected at
    // that keystroke, without leaving the field.
    type(u8("4000"));
    EXPECT_TRUE(msgs.entries.isEmpty());
    type(u8("0"));
    ASSERT_EQ(msgs.texts(), QStringList{u8("Número demasiado Grande !\no Máximo é 32000")});
    EXPECT_EQ(txt()->text(), u8("32000"));
    EXPECT_EQ(txt()->selectedText(), u8("32000"));
    EXPECT_EQ(focused(), txt());
    EXPECT_EQ(eintAno->valor(), 32000);
}

TEST_F(IntegerControl, BelowTheMinimumOnLeaving)
{
    eintAno->setMinimo(1);
    eintAno->setMaximo(10);
    focus(eintAno);
    txt()->selectAll();
    // Backspace over the selection empties the field. Empty counts as 0, which is below the
    // minimum of 1 and is corrected on leaving.
    key(Qt::Key_Backspace);
    tab();
    EXPECT_EQ(txt()->text(), u8("1"));
    EXPECT_EQ(msgs.texts(), QStringList{u8("Número demasiado Pequeno !\no Mínimo é 1")});
    EXPECT_EQ(focused(), txtOutro) << "the check corrects the number and never keeps the focus";

    // Leaving for Cancel corrects it silently.
    msgs.clear();
    focus(eintAno);
    txt()->selectAll();
    // A number below the minimum is not reported while it is typed, since the digits may still be
    // incomplete: with limits 1 to 10, "-5" stands until the field is left.
    type(u8("-5"));
    click(cmdCancelar);
    EXPECT_EQ(txt()->text(), u8("1"));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(IntegerControl, ValorWithinTheLimits)
{
    eintAno->setMinimo(0);
    eintAno->setMaximo(10);
    struct Case { int in, shown; } cases[] = {{50, 10}, {-5, 0}, {7, 7}};
    for (const Case &c : cases) {
        eintAno->setValor(c.in);
        EXPECT_EQ(txt()->text(), QString::number(c.shown)) << c.in;
        EXPECT_EQ(eintAno->valor(), c.shown);
    }
    // One Change for each move, 10, then 0, then 7; setting the limits beforehand raised none.
    EXPECT_EQ(changes, 3);
    eintAno->setValor(7);
    EXPECT_EQ(changes, 3) << "no Change when the position stays";
    eintAno->setMinimo(5);
    eintAno->setMaximo(3);
    // With minimum 5 and maximum 3, the maximum brings 4 down to 3 and then the minimum lifts it
    // to 5.
    eintAno->setValor(4);
    EXPECT_EQ(eintAno->valor(), 5) << "when the limits cross the minimum wins";

    // A maximum below the number shown rewrites it, without a message; the position stays.
    eintAno->setMinimo(0);
    eintAno->setMaximo(100);
    eintAno->setValor(50);
    eintAno->setMaximo(20);
    EXPECT_EQ(txt()->text(), u8("20"));
    // The text and the position can differ, here 20 against 50, so one cannot stand in for the
    // other.
    EXPECT_EQ(eintAno->posicao(), 50);
    EXPECT_TRUE(msgs.entries.isEmpty());

    // The utility object sets the limits of the integer fields by name.
    ASSERT_TRUE(EDiv.SetMinMaxEmInteiros(&dlg, 2000, 2030, true, u8("eintAno")).ok());
    EXPECT_EQ(eintAno->Minimo(), 2000);
    EXPECT_EQ(eintAno->Maximo(), 2030);
    // The field showed 20, so the new minimum lifts it to 2000.
    EXPECT_EQ(eintAno->valor(), 2000);
}

TEST_F(IntegerControl, TypingFilter)
{
    QList<int> passed;
    QObject::connect(eintAno, &Inteiro::KeyPress, [&](int &k) { passed.append(k); });
    focus(eintAno);
    txt()->selectAll();
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("-")) << "a minus over the whole text replaces it";
    // A minus alone is allowed as the start of a number and reads as 0 until a digit follows.
    EXPECT_EQ(eintAno->valor(), 0);
    txt()->setText(u8("12"));
    txt()->end(false);
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("12-"));
    // A minus after the digits can be typed but does not change the sign: "12-" reads as 12, "-12"
    // as -12.
    EXPECT_EQ(eintAno->valor(), 12);
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("12-")) << "a second minus is refused";
    txt()->setText(u8("12"));
    txt()->setCursorPosition(0);
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("-12"));
    EXPECT_EQ(eintAno->valor(), -12);
    for (const char *refused : {"a", ".", ","}) {
        txt()->setText(u8("34"));
        // Placing the cursor clears any selection, so the selection checked below can only come
        // from the refusal.
        txt()->setCursorPosition(0);
        type(u8(refused));
        EXPECT_EQ(txt()->text(), u8("34")) << refused;
        EXPECT_EQ(txt()->selectedText(), u8("34")) << "after a refusal the whole text is selected";
    }
    txt()->setText(u8("34"));
    txt()->end(false);
    key(Qt::Key_Backspace);
    EXPECT_EQ(txt()->text(), u8("3"));
    // Only accepted keys reach the handler: the three minus signs that were taken, and Backspace
    // as 8. The second minus, the letter and the separators are not passed on.
    EXPECT_EQ(passed, (QList<int>{'-', '-', '-', 8}));
    txt()->clear();
    EXPECT_EQ(eintAno->valor(), 0);
}

TEST_F(IntegerControl, UpAndDownStepWithinTheLimits)
{
    eintAno->setMinimo(0);
    eintAno->setMaximo(3);
    focus(eintAno);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(eintAno->valor(), 2);
    EXPECT_EQ(changes, 2);
    // Four presses in all give 1, 2, 3, 3, so the last one raises no Change.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(eintAno->valor(), 3) << "Up at the maximum changes nothing";
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(txt()->selectedText(), u8("3"));
    click(eintAno->findChild<QWidget *>(u8("Desce")));
    EXPECT_EQ(eintAno->valor(), 2);
    // Starting from 2, two presses reach 0 and the other two stay at the minimum.
    for (int i = 0; i < 4; ++i) key(Qt::Key_Down);
    EXPECT_EQ(eintAno->valor(), 0);

    // The position follows a typed number when the field is left, and the arrows step from it.
    txt()->selectAll();
    type(u8("2"));
    // Leaving the field moves the position from 0 to the typed 2. Otherwise the next Up would give
    // 1 instead of 3.
    tab();
    focus(eintAno);
    key(Qt::Key_Up);
    EXPECT_EQ(eintAno->valor(), 3);
    EXPECT_TRUE(msgs.entries.isEmpty());
}

} // namespace

} // namespace FicheiroIntegerTest

