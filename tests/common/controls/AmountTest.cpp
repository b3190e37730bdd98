// The amount and decimal fields typed into with QTest.
#include "Form.h"

#include "common/EDiv.h"
#include "common/controls/Decimal.h"
#include "common/controls/Valor.h"

#include "core/Regional.h"
#include "support/Montantes.h"

#include <QClipboard>
#include <QGuiApplication>


namespace FicheiroAmountTest {

namespace {

// Fixture with one Valor on the form, counting in perdeu how often it reports that the focus left
// it.
class AmountControl : public ControlForm {
protected:
    Valor *evalPreco = nullptr;
    int perdeu = 0;
    void SetUp() override
    {
        evalPreco = add(new Valor(&dlg));
        evalPreco->setObjectName(u8("evalPreco"));
        QObject::connect(evalPreco, &Valor::evalLostFocus, [this] { ++perdeu; });
        show();
    }
    QLineEdit *txt() const { return evalPreco->Text1(); }
    // Entering the field selects its whole text, so what is typed replaces the previous value
    // instead of being added to it.
    void typeAndLeave(const char *typed)
    {
        focus(evalPreco);
        type(u8(typed));
        tab();
    }
};

TEST_F(AmountControl, ShownRoundedAndEditedPlainly)
{
    evalPreco->setComprimento(0);
    // `shown` is the text after leaving, `value` the amount held and `edit` the text on coming
    // back. For 1234567.891 the amount itself becomes 1234567.89, not just its display, and the
    // grouping commas go away for editing. -0.004 rounds to zero and loses its minus sign.
    struct Case { int decimals; const char *typed, *shown, *value, *edit; } cases[] = {
        {2, "1234567.891", "1,234,567.89", "1234567.89", "1234567.89"},
        {0, "2.5", "3", "3", "3"},
        {2, "2.125", "2.13", "2.13", "2.13"},
        {2, "-0.004", "0.00", "0", "0.00"},
        {2, "-0.25", "-0.25", "-0.25", "-0.25"},
        {2, "12", "12.00", "12", "12.00"},
        {2, "12.5", "12.50", "12.5", "12.5"},
        {4, "0.00015", "0.0002", "0.0002", "0.0002"}, // the amount keeps four decimals, halves up
    };
    for (const Case &c : cases) {
        evalPreco->setDecimais(c.decimals);
        // Each round leaves the field twice, here and at its end, so the count restarts to measure
        // just the first exit.
        perdeu = 0;
        typeAndLeave(c.typed);
        EXPECT_EQ(txt()->text(), u8(c.shown)) << c.typed;
        EXPECT_EQ(evalPreco->valor(), m(c.value)) << c.typed;
        EXPECT_EQ(perdeu, 1) << c.typed;
        focus(evalPreco);
        // Pending events run first, so that anything entering the field has queued is done before
        // the text and the selection are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(txt()->text(), u8(c.edit)) << c.typed;
        EXPECT_EQ(txt()->selectedText(), u8(c.edit)) << "entering selects the whole text";
        tab();
    }
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(AmountControl, TypingFilter)
{
    QList<int> passed;
    int calc = 0;
    // KeyPress is recorded to show which keys get through the filter. The second point, the second
    // minus, the x and the backslash are missing from the list compared below.
    QObject::connect(evalPreco, &EntradaNumero::KeyPress, [&](int &k) { passed.append(k); });
    QObject::connect(evalPreco, &Valor::ShowCalculadora, [&] { ++calc; });
    focus(evalPreco);
    type(u8("1.2.3"));
    EXPECT_EQ(txt()->text(), u8("1.23")) << "a second point is dropped";
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("1.23-"));
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("1.23-")) << "a second minus is dropped";
    EXPECT_EQ(evalPreco->valor(), m("1.23")) << "read from the digits before the minus";
    // The caret is moved away from the end first; otherwise the jump to position 5 after the
    // refused x could not be noticed.
    txt()->setCursorPosition(1);
    type(u8("x"));
    EXPECT_EQ(txt()->text(), u8("1.23-"));
    EXPECT_EQ(txt()->cursorPosition(), 5) << "a refused character puts the caret at the end";
    // The backslash asks for the calculator through ShowCalculadora and is not inserted.
    type(u8("\\"));
    EXPECT_EQ(calc, 1);
    EXPECT_EQ(txt()->text(), u8("1.23-"));
    EXPECT_EQ(passed, (QList<int>{'1', '.', '2', '3', '-'}));

    // The regional decimal separator is typed as "."; with the whole text selected it replaces it.
    MainMod::SeparadorDecimal = u8(",");
    MainMod::SeparadorMilhares = u8(".");
    txt()->clear();
    type(u8("1,5"));
    EXPECT_EQ(txt()->text(), u8("1.5"));
    EXPECT_EQ(evalPreco->valor(), m("1.5"));
    // The selected 1.5 already holds a point, yet the new one goes in because the old one is being
    // replaced. A lone point then counts as zero and is shown as 0,00 on leaving, in the regional
    // notation.
    txt()->selectAll();
    type(u8(","));
    EXPECT_EQ(txt()->text(), u8("."));
    tab();
    EXPECT_EQ(txt()->text(), u8("0,00"));

    // Comprimento limits what can be typed.
    evalPreco->setComprimento(4);
    focus(evalPreco);
    txt()->selectAll();
    type(u8("123456"));
    EXPECT_EQ(txt()->text(), u8("1234"));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(AmountControl, BeyondTheRangeIsRefusedNeverWrapped)
{
    // With 0 the sixteen characters of the longest input fit; a small limit would cut the number
    // before it could overflow.
    evalPreco->setComprimento(0);
    int ups = 0;
    QObject::connect(evalPreco, &EntradaNumero::KeyUp, [&](int &, int &) { ++ups; });
    for (const char *typed : {"922337203685478", "-922337203685478", "1000000000000000"}) {
        msgs.clear();
        // Starting from 5 makes the zero checked afterwards a result of the refusal and not of an
        // untouched field.
        evalPreco->setValor(m("5"));
        focus(evalPreco);
        // A refusal leaves the focus in the field, so later rounds select the text themselves
        // instead of relying on entering to do it.
        txt()->selectAll();
        ups = 0;
        type(u8(typed));
        ASSERT_EQ(msgs.texts(), QStringList{u8("Número demasiado Grande !\no Máximo é 922,337,203,685,477.00")}) << typed;
        EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::None);
        EXPECT_EQ(evalPreco->valor(), Money()) << typed;
        EXPECT_EQ(txt()->text(), u8("0.00")) << typed;
        EXPECT_EQ(txt()->selectedText(), u8("0.00"));
        EXPECT_EQ(focused(), txt());
        // Each input overflows on its last key. 922337203685478 has 15 digits, so 14 KeyUp signals
        // are expected.
        EXPECT_EQ(ups, int(strlen(typed)) - 1) << "no KeyUp for the key that overflowed";
    }
    msgs.clear();
    // This is the largest whole amount accepted, one below the first refused input. It is typed
    // over the 0.00 that the last refusal left selected.
    typeAndLeave("922337203685477");
    EXPECT_EQ(evalPreco->valor(), Money::fromInt(922337203685477));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

// Digits past the fourth decimal round halves up, as the field rounds what it shows, in either
// notation; the plain reading of a text into an amount keeps its halves to even.
TEST_F(AmountControl, AFifthDecimalRoundsHalvesUp)
{
    evalPreco->setComprimento(0);
    evalPreco->setDecimais(4);
    // Halves go towards plus infinity, so the sign matters: 0,00025 gives 0.0003 but -0,00025
    // gives -0.0002, and it takes -0,000251 to reach -0.0003. A carry may run through all the
    // digits, as 0.99995 becomes 1.
    const struct {
        const char *dec, *mil, *typed, *value, *shown;
    } casos[] = {
        {",", ".", "0,00025", "0.0003", "0,0003"},       {",", ".", "0,00045", "0.0005", "0,0005"},
        {",", ".", "0,00024", "0.0002", "0,0002"},       {",", ".", "0,000250", "0.0003", "0,0003"},
        {",", ".", "0,0002500001", "0.0003", "0,0003"},  {",", ".", "1,23455", "1.2346", "1,2346"},
        {",", ".", "-0,00025", "-0.0002", "-0,0002"},    {",", ".", "-0,000251", "-0.0003", "-0,0003"},
        {".", ",", "0.00025", "0.0003", "0.0003"},       {".", ",", "12345.67895", "12345.679", "12,345.6790"},
        {".", ",", "0.99995", "1", "1.0000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.typed);
        // The separators are read again for each entry, so changing the globals between cases is
        // enough and the control need not be rebuilt.
        MainMod::SeparadorDecimal = u8(c.dec);
        MainMod::SeparadorMilhares = u8(c.mil);
        msgs.clear();
        typeAndLeave(c.typed);
        EXPECT_EQ(evalPreco->valor(), m(c.value));
        EXPECT_EQ(txt()->text(), u8(c.shown));
        EXPECT_TRUE(msgs.entries.isEmpty());
    }
    // Read directly, a half goes to the even fourth decimal: 0.00025 falls to 0.0002 and 0.00035
    // rises to 0.0004. The field gives 0.0003 for the first, so the two ways of reading are not
    // interchangeable.
    EXPECT_EQ(Money::parse(u8("0.00025")), m("0.0002"));
    EXPECT_EQ(Money::parse(u8("0.00035")), m("0.0004"));
}

// A value pasted or dropped with the mouse reaches the control's value as a typed one does.
TEST_F(AmountControl, PastedValueReachesTheValue)
{
    evalPreco->setComprimento(0);
    focus(evalPreco);
    QGuiApplication::clipboard()->setText(u8("1,234.56"));
    txt()->selectAll();
    txt()->paste();
    // The group separator is removed at the paste itself and comes back once the field is left.
    EXPECT_EQ(txt()->text(), u8("1234.56"));
    EXPECT_EQ(evalPreco->valor(), m("1234.56"));
    tab();
    EXPECT_EQ(txt()->text(), u8("1,234.56"));

    MainMod::SeparadorDecimal = u8(",");
    MainMod::SeparadorMilhares = u8(".");
    focus(evalPreco);
    // Text after the number is ignored, and the point is read as grouping under these settings:
    // 7.654,3 EUR gives 7654.3.
    QGuiApplication::clipboard()->setText(u8("7.654,3 EUR"));
    txt()->selectAll();
    txt()->paste();
    EXPECT_EQ(evalPreco->valor(), m("7654.3"));

    QGuiApplication::clipboard()->setText(u8("922337203685478"));
    txt()->selectAll();
    txt()->paste();
    // The limit in the message keeps its commas and point although the separators in force are now
    // the other way round.
    EXPECT_EQ(msgs.texts(), QStringList{u8("Número demasiado Grande !\no Máximo é 922,337,203,685,477.00")});
    EXPECT_EQ(evalPreco->valor(), Money());
}

// Under a C or POSIX locale the program takes Portuguese settings, so "1,5" typed is one and a
// half; under pt_PT the same. A group separator is taken only where the grouping puts one: a
// paste with one elsewhere is refused as a wrong key is, the field keeps what it held and the
// refusal is told (the table of every shape and path: TypedNumbers).
TEST_F(AmountControl, ACommaIsNeverDroppedInSilence)
{
    // The test replaces both the program's settings and LC_ALL, which outlive it, so the two are
    // kept here and put back after the loop.
    const MainMod::RegionalSettings antes = MainMod::Definicoes();
    const QByteArray lcAll = qgetenv("LC_ALL");
    evalPreco->setComprimento(0);
    // Three decimals let 200,482 keep all its digits, so a comma wrongly taken as grouping would
    // show as 200482.
    evalPreco->setDecimais(3);
    for (const char *locale : {"C", "POSIX", "C.UTF-8", "pt_PT.UTF-8"}) {
        SCOPED_TRACE(locale);
        qputenv("LC_ALL", locale);
        // LC_ALL has to be set before this call, since the settings read from the system depend on
        // it.
        MainMod::DefineDefinicoes(MainMod::LeSettingsSistema());
        EDiv.LeSettings();
        focus(evalPreco);
        txt()->selectAll();
        type(u8("1,5"));
        EXPECT_EQ(evalPreco->valor(), m("1.5"));
        txt()->selectAll();
        type(u8("200,482"));
        EXPECT_EQ(evalPreco->valor(), m("200.482"));
        tab();
        EXPECT_EQ(txt()->text(), u8("200,482"));
    }
    qputenv("LC_ALL", lcAll);
    // qgetenv returns an empty array for a variable that is not set, and putting that back would
    // leave it defined but empty, so it is removed.
    if (lcAll.isEmpty()) qunsetenv("LC_ALL");
    MainMod::DefineDefinicoes(antes);

    struct Caso {
        const char *dec, *mil, *colado;
        // With a comma as group separator, 200,482 has three digits after it and reads as 200482,
        // while 1,5 cannot be grouping and reads as 1.5. 12,34.5 and 1234,567 have the comma where
        // no group ends and are refused.
        const char *valor; // nullptr: refused, the field keeps 7
    } casos[] = {
        {".", ",", "1,5", "1.5"},           {".", ",", "200,482", "200482"}, {".", ",", "1,234,567.5", "1234567.5"},
        {".", ",", "12,34.5", nullptr},     {".", ",", ",123", nullptr},      {".", ",", "1.5,00", nullptr},
        {".", ",", "1234,567", nullptr},    {",", ".", "1.234,5", "1234.5"},  {",", ".", "1.23,5", nullptr},
        {",", ".", "1,5", "1.5"},           {",", "\u00a0", "1\u00a0" "234,5", "1234.5"},
        {",", "\u00a0", "12\u00a0" "34,5", nullptr},
    };
    QStringList recusas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.colado);
        // The expected messages pile up in case order and are compared once at the end, so an
        // extra message from an accepted paste, or from the locale loop, would fail the test too.
        if (!c.valor) recusas << u8("\"%1\" não é um número válido!").arg(u8(c.colado));
        MainMod::SeparadorDecimal = u8(c.dec);
        MainMod::SeparadorMilhares = u8(c.mil);
        evalPreco->setValor(m("7"));
        focus(evalPreco);
        QGuiApplication::clipboard()->setText(u8(c.colado));
        txt()->selectAll();
        txt()->paste();
        EXPECT_EQ(evalPreco->valor(), m(c.valor ? c.valor : "7"));
        if (!c.valor) {
            // The edit text has a point even when the regional separator is a comma, and 7.000 is
            // five characters long, hence the caret position.
            EXPECT_EQ(txt()->text(), u8("7.000"));
            EXPECT_EQ(txt()->cursorPosition(), 5) << "refused as a wrong key: the caret at the end";
        }
        tab();
    }
    EXPECT_EQ(msgs.texts(), recusas);
}

TEST_F(AmountControl, SettingsFromCode)
{
    // Setting from code rounds the stored amount as typing does. The later change to no decimals
    // redraws the text at once, from 1,234.57 to 1,235.
    evalPreco->setValor(m("1234.5678"));
    EXPECT_EQ(txt()->text(), u8("1,234.57"));
    EXPECT_EQ(evalPreco->valor(), m("1234.57"));
    evalPreco->setDecimais(0);
    EXPECT_EQ(txt()->text(), u8("1,235"));
    // The utility object sets the decimals and the length of every amount field by name.
    ASSERT_TRUE(EDiv.SetCasasDecimaisEmValores(&dlg, 3, u8("Todos")).ok());
    EXPECT_EQ(evalPreco->Decimais(), 3);
    EXPECT_EQ(evalPreco->Comprimento(), 18);
    evalPreco->setValor(m("2.0005"));
    EXPECT_EQ(txt()->text(), u8("2.001"));
    // The value can also be read by name as a Qt property, which has to agree with valor().
    EXPECT_EQ(evalPreco->property("Valor").value<Money>(), m("2.001"));

    // Colours as the program keeps them, red in the low byte; a system colour by its index.
    evalPreco->setBackCor(CEDiv::AMARELO);
    evalPreco->setForeCor(CEDiv::VERMELHO);
    EXPECT_EQ(evalPreco->BackCor(), CEDiv::AMARELO);
    EXPECT_EQ(evalPreco->ForeCor(), CEDiv::VERMELHO);
    EXPECT_EQ(txt()->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The constant does not fit a signed 32-bit integer without the cast, its high bit being set.
    // The field is expected to take the application's own Base colour.
    evalPreco->setBackCor(qint32(0x80000005));
    EXPECT_EQ(txt()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    // Acesso: no input, normal look; Enabled: greyed.
    evalPreco->setAcesso(false);
    EXPECT_TRUE(txt()->isEnabled());
    // Tab is pressed from the other field, so the focus would have a chance to move into this one
    // if it still accepted it.
    focus(txtOutro);
    tab();
    EXPECT_NE(focused(), txt()) << "a control without Acesso takes no focus";
    evalPreco->setAcesso(true);
    evalPreco->setEnabled(false);
    EXPECT_FALSE(txt()->isEnabled());
    evalPreco->setEnabled(true);
    // At 15 twips to the pixel, 315 twips are 21 pixels, so a height of 2 has to be raised to at
    // least that.
    evalPreco->resize(evalPreco->width(), 2);
    EXPECT_GE(evalPreco->height(), 21) << "never lower than 315 twips";
}

// Fixture for the control that holds a double instead of a Money, and is therefore not bound to
// four decimals.
class DecimalControl : public ControlForm {
protected:
    Decimal *deciValor = nullptr;
    void SetUp() override
    {
        deciValor = add(new Decimal(&dlg));
        deciValor->setObjectName(u8("deciValor"));
        show();
    }
    QLineEdit *txt() const { return deciValor->Text1(); }
};

TEST_F(DecimalControl, KeepsTheDecimalsItIsSetTo)
{
    deciValor->setDecimais(6);
    // Text and value round separately: the text shows 1.12345679, with eight decimals, while
    // valor() gives 1.123457 for the six that were set.
    deciValor->setValor(1.123456789);
    EXPECT_EQ(txt()->text(), u8("1.12345679"));
    EXPECT_EQ(deciValor->Texto(), u8("1.12345679"));
    EXPECT_DOUBLE_EQ(deciValor->valor(), 1.123457) << "six decimals kept, not four";
    deciValor->setValor(0.000123456);
    EXPECT_DOUBLE_EQ(deciValor->valor(), 0.000123);

    // Without decimals a half goes up, so 2.5 gives 3 and -2.5 gives -2. With two decimals 2.125
    // gives 2.12 and 2.135 gives 2.14, unlike the amount field, which turns 2.125 into 2.13.
    struct Case { int decimals; double v, read; } cases[] = {
        {0, 2.5, 3}, {0, -2.5, -2}, {2, 2.125, 2.12}, {2, 2.135, 2.14}, {2, -2.125, -2.12}, {3, 0.1, 0.1},
        {8, 1.23456789012, 1.23456789}, {2, 999.995, 1000.0},
    };
    for (const Case &c : cases) {
        deciValor->setDecimais(c.decimals);
        deciValor->setValor(c.v);
        EXPECT_DOUBLE_EQ(deciValor->valor(), c.read) << c.decimals << " " << c.v;
    }
    // The result is a text without padding or a negative zero: -0.0004 gives 0, and 99.99 to one
    // decimal carries to 100, not 100.0.
    EXPECT_EQ(Decimal::arredonda(-0.0004, 2, false), u8("0"));
    EXPECT_EQ(Decimal::arredonda(99.99, 1, false), u8("100"));
}

TEST_F(DecimalControl, TypedInTheRegionalNotation)
{
    int ups = 0, enters = 0;
    QObject::connect(deciValor, &EntradaNumero::KeyUp, [&](int &, int &) { ++ups; });
    QObject::connect(deciValor, &Decimal::Enter, [&] { ++enters; });
    MainMod::SeparadorDecimal = u8(",");
    MainMod::SeparadorMilhares = u8(".");
    focus(deciValor);
    txt()->selectAll();
    // The comma stays in the text here, whereas the amount field turns it into a point while
    // editing.
    type(u8("1,5"));
    EXPECT_EQ(txt()->text(), u8("1,5"));
    EXPECT_DOUBLE_EQ(deciValor->valor(), 1.5);
    EXPECT_EQ(ups, 3);
    key(Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(txt()->text(), u8("1,5"));

    MainMod::SeparadorDecimal = u8(".");
    MainMod::SeparadorMilhares = u8(",");
    txt()->selectAll();
    type(u8("1.5x--"));
    EXPECT_EQ(txt()->text(), u8("1.5--")) << "a letter is dropped; a second minus is not";
    EXPECT_DOUBLE_EQ(deciValor->valor(), 1.5);
    // The caret starts at 0 so that the jump to the end, after the five characters of 1.5--, can
    // be seen.
    txt()->setCursorPosition(0);
    key(Qt::Key_Escape);
    EXPECT_EQ(txt()->cursorPosition(), 5) << "Esc is dropped and the caret goes to the end";

    // A value longer than Comprimento is shown whole; nothing more can be typed into it.
    deciValor->setComprimento(10);
    // Comprimento limits typing, not setting from code: eleven digits stay whole under a limit of
    // ten.
    deciValor->setValor(12345678901.0);
    EXPECT_EQ(txt()->text(), u8("12345678901"));
    txt()->end(false);
    type(u8("5-."));
    EXPECT_EQ(txt()->text(), u8("12345678901"));
    txt()->selectAll();
    type(u8("7"));
    EXPECT_EQ(txt()->text(), u8("12345678901")) << "over a selection too: the text is already too long";
    txt()->selectAll();
    // A point does replace the selected text, although a digit was refused just before. It counts
    // towards the ten characters, which leaves room for nine digits.
    type(u8("."));
    EXPECT_EQ(txt()->text(), u8("."));
    type(u8("12345678901"));
    EXPECT_EQ(txt()->text(), u8(".123456789")) << "ten characters at most";

    // The limit has to be raised first, as ten characters could not hold the fifteen digits that
    // reach the maximum. One more 0 then exceeds it, which gives the message and resets the value
    // to zero.
    deciValor->setComprimento(20);
    txt()->selectAll();
    type(u8("922337203685477"));
    EXPECT_TRUE(msgs.entries.isEmpty()) << "the largest amount still goes in";
    type(u8("0"));
    EXPECT_EQ(msgs.texts(), QStringList{u8("Número demasiado Grande !\no Máximo é 922,337,203,685,477")});
    EXPECT_DOUBLE_EQ(deciValor->valor(), 0);
}

TEST_F(DecimalControl, MissingSeparatorsComeFromTheProgramsSettings)
{
    const MainMod::RegionalSettings antes = MainMod::Definicoes();
    MainMod::GravaDefinicao(MainMod::DefDecimal, u8(","));
    MainMod::GravaDefinicao(MainMod::DefMilhares, u8(" "));
    // Just the global is emptied; the stored setting still holds the comma. Showing a value has to
    // fetch it from there and also fill the global in again, which the last check confirms.
    MainMod::SeparadorDecimal.clear();
    deciValor->setValor(2.25);
    EXPECT_EQ(txt()->text(), u8("2,25"));
    EXPECT_EQ(MainMod::SeparadorDecimal, u8(","));
    // The stored settings are shared by the whole program, so the ones kept at the start are put
    // back.
    MainMod::DefineDefinicoes(antes);
}

} // namespace

} // namespace FicheiroAmountTest

