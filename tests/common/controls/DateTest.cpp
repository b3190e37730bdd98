// The date field typed into with QTest on an offscreen window. "Today" is 7 March 2024.
#include "Form.h"

#include "common/EDiv.h"
#include "common/controls/Edatas.h"


namespace FicheiroDateTest {

namespace {

const char *const MsgFormato = "Data Inválida de Acordo com o formato de data existente no  Painel de Control (dd-MM-yyyy)";

class DateControl : public ControlForm {
protected:
    Edatas *edatData = nullptr;
    int ups = 0, downs = 0, lost = 0;
    void SetUp() override
    {
        edatData = add(new Edatas(&dlg));
        edatData->setObjectName(u8("edatData"));
        QObject::connect(edatData, &Edatas::UpClick, [this] { ++ups; });
        QObject::connect(edatData, &Edatas::DownClick, [this] { ++downs; });
        QObject::connect(edatData, &ControloEntrada::LostFocus, [this] { ++lost; });
        show();
    }
    QLineEdit *txt() const { return edatData->txtData(); }
    void typeAndLeave(const char *typed)
    {
        focus(edatData);
        txt()->selectAll();
        type(u8(typed));
        tab();
    }
};

TEST_F(DateControl, TypedDatesAcceptedAndRefused)
{
    struct Case { const char *typed, *shown, *stored, *message; } cases[] = {
        {"5", "05-03-2024", "2024-03-05", nullptr},
        {"5-3", "05-03-2024", "2024-03-05", nullptr},
        {"--", "07-03-2024", "2024-03-07", nullptr},
        {"05032024", "05-03-2024", "2024-03-05", nullptr},
        {"0503", "05-03-2024", "2024-03-05", nullptr},
        {"29-02-2024", "29-02-2024", "2024-02-29", nullptr},
        {"5-3-2024", "05-03-2024", "2024-03-05", nullptr},
        // however many leading zeros, the stored text has a two-digit day and month
        {"005-03-2024", "05-03-2024", "2024-03-05", nullptr},
        {"5-003-2024", "05-03-2024", "2024-03-05", nullptr},
        {"050324", "", "", "Data Invalida\n0024-03-05"},
        {"5-3-24", "", "", "Data Invalida\n0024-03-05"},
        {"31-04-2024", "", "", "Data Invalida\n-"},
        {"29-02-2023", "", "", "Data Invalida\n-"},
        {"5-3-10000", "", "", "Data Invalida\n-"},
        {"32-01-2024", "", "", MsgFormato},
        {"00-01-2024", "", "", MsgFormato},
        {"12-13-2024", "", "", MsgFormato},
        {"12--2024", "", "", MsgFormato}, // the empty part is dropped: 2024 is the month
    };
    for (const Case &c : cases) {
        msgs.clear();
        typeAndLeave(c.typed);
        EXPECT_EQ(edatData->Conteudo(), u8(c.shown)) << c.typed;
        EXPECT_EQ(edatData->ConteudoAMD(), u8(c.stored)) << c.typed;
        EXPECT_EQ(txt()->text(), u8(c.shown)) << c.typed;
        if (c.message) {
            ASSERT_EQ(msgs.entries.size(), 1) << c.typed;
            EXPECT_EQ(msgs.entries[0].text, u8(c.message)) << c.typed;
            EXPECT_EQ(msgs.entries[0].icon, Msg::Icon::Critical);
            EXPECT_EQ(focused(), txt()) << c.typed << ": a refused date keeps the focus";
        } else {
            EXPECT_TRUE(msgs.entries.isEmpty()) << c.typed << ": " << msgs.texts().join(u'|').toStdString();
            EXPECT_EQ(focused(), txtOutro) << c.typed;
        }
    }
}

TEST_F(DateControl, TypingFilter)
{
    QList<int> pressed;
    QObject::connect(edatData, &Edatas::KeyPress, [&](int &k) { pressed.append(k); });
    focus(edatData);
    type(u8("1a2/3"));
    EXPECT_EQ(txt()->text(), u8("123"));
    EXPECT_EQ(pressed, (QList<int>{'1', 0, '2', 0, '3'})) << "refused characters are passed as 0";

    // A third separator is refused with nothing selected, and replaces a whole selection.
    txt()->clear();
    pressed.clear();
    type(u8("1-2-3-4"));
    EXPECT_EQ(txt()->text(), u8("1-2-34"));
    EXPECT_EQ(pressed, (QList<int>{'1', '2', '3', '4'})) << "separators raise no KeyPress";
    txt()->selectAll();
    type(u8("-"));
    EXPECT_EQ(txt()->text(), u8("-"));

    // Eleven characters can be typed, not twelve.
    txt()->clear();
    type(u8("123456789012"));
    EXPECT_EQ(txt()->text(), u8("12345678901"));

    // The window may replace a character or cancel it.
    txt()->clear();
    QObject::connect(edatData, &Edatas::KeyPress, [](int &k) { if (k == '9') k = '8'; else if (k == '7') k = 0; });
    type(u8("597"));
    EXPECT_EQ(txt()->text(), u8("58"));
    EXPECT_TRUE(msgs.entries.isEmpty());
}

TEST_F(DateControl, BlankBecomesTheSeparatorWhenTheRegionalOneWasBlank)
{
    MainMod::SeparadorDataLido = u8(" ");
    focus(edatData);
    type(u8("5 3 2024"));
    EXPECT_EQ(txt()->text(), u8("5-3-2024"));
    tab();
    EXPECT_EQ(edatData->ConteudoAMD(), u8("2024-03-05"));
}

TEST_F(DateControl, UpAndDownStepOneDay)
{
    focus(edatData);
    key(Qt::Key_Up);
    EXPECT_EQ(edatData->Conteudo(), u8("08-03-2024")) << "an empty field steps from today";
    EXPECT_EQ(ups, 1);
    edatData->setConteudo(QString());
    key(Qt::Key_Down);
    EXPECT_EQ(edatData->Conteudo(), u8("06-03-2024"));
    EXPECT_EQ(downs, 1);

    struct Case { const char *from; Qt::Key k; const char *to; } cases[] = {
        {"2024-12-31", Qt::Key_Up, "01-01-2025"},
        {"2024-03-01", Qt::Key_Down, "29-02-2024"},
        {"2023-03-01", Qt::Key_Down, "28-02-2023"},
    };
    for (const Case &c : cases) {
        edatData->setConteudoAMD(u8(c.from));
        key(c.k);
        EXPECT_EQ(edatData->Conteudo(), u8(c.to)) << c.from;
        EXPECT_EQ(txt()->selectedText(), txt()->text()) << "the whole text is selected after a step";
    }

    // Text being typed is read before the step: the step starts from what the user sees.
    edatData->setConteudoAMD(u8("2024-01-01"));
    txt()->selectAll();
    type(u8("10-3"));
    key(Qt::Key_Up);
    EXPECT_EQ(edatData->Conteudo(), u8("11-03-2024"));
    EXPECT_EQ(edatData->ConteudoAMD(), u8("2024-03-11"));

    // A typed text that is refused stays refused: no step, but the event is raised.
    const int antes = ups;
    txt()->selectAll();
    type(u8("31-04"));
    key(Qt::Key_Up);
    EXPECT_EQ(edatData->Conteudo(), u8(""));
    EXPECT_EQ(msgs.texts(), QStringList{u8("Data Invalida\n-")});
    EXPECT_EQ(ups, antes + 1);

    // The spin buttons step as the keys do; a locked field still steps with the keys.
    edatData->setConteudoAMD(u8("2024-05-31"));
    click(edatData->findChild<QWidget *>(u8("Sobe")));
    EXPECT_EQ(edatData->Conteudo(), u8("01-06-2024"));
    edatData->setLocked(true);
    focus(edatData);
    key(Qt::Key_Down);
    EXPECT_EQ(edatData->Conteudo(), u8("31-05-2024"));
    type(u8("1"));
    EXPECT_EQ(edatData->Conteudo(), u8("31-05-2024"));
}

TEST_F(DateControl, StoredAndDisplayFormsWrittenByCode)
{
    for (const char *amd : {"2024-03-05", "20240305", "2024-03-05 10:30"}) {
        edatData->setConteudoAMD(u8(amd));
        EXPECT_EQ(edatData->Conteudo(), u8("05-03-2024")) << amd;
        EXPECT_EQ(edatData->ConteudoAMD(), u8("2024-03-05")) << amd;
    }
    EXPECT_EQ(edatData->data(), QDate(2024, 3, 5));
    edatData->setConteudoAMD(u8("   "));
    EXPECT_EQ(edatData->Conteudo(), u8(""));
    EXPECT_EQ(edatData->ConteudoAMD(), u8(""));
    EXPECT_EQ(edatData->data(), std::nullopt);
    edatData->setData(QDate(2025, 12, 1));
    EXPECT_EQ(edatData->Conteudo(), u8("01-12-2025"));
    edatData->setConteudo(QString());
    EXPECT_EQ(edatData->ConteudoAMD(), u8(""));
    EXPECT_TRUE(msgs.entries.isEmpty());

    // A stored date written as display text puts the year where the day belongs.
    edatData->setConteudo(u8("2024-03-05"));
    EXPECT_EQ(msgs.texts(), QStringList{u8(MsgFormato)});
    EXPECT_EQ(edatData->ConteudoAMD(), u8(""));
}

TEST_F(DateControl, OtherRegionalOrders)
{
    struct Case { const char *format, *sep, *typed, *shown, *stored, *shown0305; } cases[] = {
        {"MM/dd/yyyy", "/", "03052024", "03/05/2024", "2024-03-05", "03/05/2024"},
        {"yyyy-MM-dd", "-", "20240305", "2024-03-05", "2024-03-05", "2024-03-05"},
        {"yyyy-MM-dd", "-", "2024", "2024-03-07", "2024-03-07", "2024-03-05"},
        {"dd.MM.yyyy", ".", "5.3", "05.03.2024", "2024-03-05", "05.03.2024"},
        {"dd-yyyy-MM", "-", "05202403", "05-2024-03", "2024-03-05", "05-2024-03"},
    };
    for (const Case &c : cases) {
        MainMod::FormatoData = u8(c.format);
        MainMod::SeparadorData = MainMod::SeparadorDataLido = u8(c.sep);
        typeAndLeave(c.typed);
        EXPECT_EQ(edatData->Conteudo(), u8(c.shown)) << c.format << " " << c.typed;
        EXPECT_EQ(edatData->ConteudoAMD(), u8(c.stored)) << c.format << " " << c.typed;
        edatData->setConteudoAMD(u8("2024-03-05"));
        EXPECT_EQ(edatData->Conteudo(), u8(c.shown0305)) << c.format;
    }
    EXPECT_TRUE(msgs.entries.isEmpty()) << msgs.texts().join(u'|').toStdString();
}

// The check on leaving: a refused date keeps the focus and the click that tried to leave it
// does not press its button; closing and cancelling buttons are let through unchecked.
TEST_F(DateControl, LeavingIsCheckedButCancelPassesThrough)
{
    focus(edatData);
    type(u8("31-04"));
    click(cmdGravar);
    EXPECT_EQ(msgs.texts(), QStringList{u8("Data Invalida\n-")});
    EXPECT_EQ(focused(), txt());
    EXPECT_EQ(gravar, 0) << "the click that tried to leave a refused date presses nothing";
    EXPECT_EQ(lost, 0);

    msgs.clear();
    type(u8("31-05"));
    click(cmdGravar);
    EXPECT_TRUE(msgs.entries.isEmpty());
    EXPECT_EQ(gravar, 1);
    EXPECT_EQ(edatData->ConteudoAMD(), u8("2024-05-31"));
    EXPECT_EQ(lost, 1);

    focus(edatData);
    txt()->selectAll();
    type(u8("99"));
    click(cmdCancelar);
    EXPECT_TRUE(msgs.entries.isEmpty()) << "Cancel is not held up by the field";
    EXPECT_EQ(cancelar, 1);
    EXPECT_EQ(focused(), cmdCancelar);

    // The window's own check can keep the focus too.
    QObject::connect(edatData, &ControloEntrada::Validate, [this](bool &cancel) {
        cancel = edatData->ConteudoAMD() < u8("2024-01-01");
    });
    focus(edatData);
    txt()->selectAll();
    type(u8("1-1-2023"));
    tab();
    EXPECT_EQ(focused(), txt());
    EXPECT_EQ(edatData->ConteudoAMD(), u8("2023-01-01"));
    txt()->selectAll();
    type(u8("1-1-2024"));
    tab();
    EXPECT_EQ(focused(), txtOutro);
}

// Enter and Esc under the keyboard convention: a tagged field moves the focus after reading;
// an untagged one reads the text and lets Enter reach the default button.
TEST_F(DateControl, EnterAndEscUnderTheKeyboardConvention)
{
    EDiv.ConvencaoTeclado(&dlg);
    edatData->setProperty("Tag", u8("1"));
    txtOutro->setProperty("Tag", u8("2"));
    EXPECT_EQ(txt()->property("Tag").toString(), u8("1")) << "the entry answers with the control's Tag";
    focus(edatData);
    type(u8("5"));
    key(Qt::Key_Return);
    EXPECT_EQ(edatData->Conteudo(), u8("05-03-2024"));
    EXPECT_EQ(focused(), txtOutro);
    EXPECT_EQ(gravar, 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(focused(), txt()) << "Esc goes back to the field";

    edatData->setProperty("Tag", QVariant());
    focus(edatData);
    txt()->selectAll();
    type(u8("6"));
    key(Qt::Key_Return);
    EXPECT_EQ(edatData->Conteudo(), u8("06-03-2024"));
    EXPECT_EQ(gravar, 1);

    // A refused date keeps Enter from the default button.
    focus(edatData);
    txt()->selectAll();
    type(u8("31-04"));
    key(Qt::Key_Return);
    EXPECT_EQ(gravar, 1);
    EXPECT_EQ(msgs.texts(), QStringList{u8("Data Invalida\n-")});
}

} // namespace

} // namespace FicheiroDateTest

