// The option field and the month and weekday selectors.
#include "Form.h"

#include "common/controls/MesDia.h"
#include "common/controls/SelOpta.h"

#include <QComboBox>


namespace FicheiroChoicesTest {

namespace {

// Drives the option list and the month and weekday selectors on a shown form, by code and by
// simulated keys and clicks, and checks which entry ends up chosen. The option tests load a list
// first and then choose by key, because loading replaces the entries and selects the first one. A
// click counter in the fixture shows which of these steps raise an event. The month and weekday
// tests depend on the fixed date of the form for their opening selection.
const char *const Partes = "C:Consumível;P:Peça;A:Acessório;S:Serviço;";
const char *const MesesLista = "01:Janeiro;02:Fevereiro;03:Março;04:Abril;05:Maio;06:Junho;07:Julho;08:Agosto;"
                               "09:Setembro;10:Outubro;11:Novembro;12:Dezembro;";

class OptionControl : public ControlForm {
protected:
    SelOpta *eselTipo = nullptr;
    int clicks = 0;
    void SetUp() override
    {
        eselTipo = add(new SelOpta(&dlg));
        eselTipo->setObjectName(u8("eselTipo"));
        // Connected before a list is loaded, so the selection made by loading counts as the first
        // click.
        QObject::connect(eselTipo, &SelOpta::SelClick, [this] { ++clicks; });
        show();
    }
    // A failed ASSERT returns from this helper only: the calling test carries on with whatever
    // entries the control then holds.
    void lista(const char *l) { ASSERT_TRUE(eselTipo->setLista(u8(l)).ok()) << l; }
};

TEST_F(OptionControl, KeysAndCaptions)
{
    lista(Partes);
    EXPECT_EQ(eselTipo->quantas(), 4);
    EXPECT_EQ(eselTipo->Texto(), u8("Consumível"));
    EXPECT_EQ(eselTipo->Chave(), u8("C"));
    EXPECT_EQ(clicks, 1) << "assigning a list selects its first entry";
    // Keys match without regard to case: "p" finds the entry stored as "P".
    eselTipo->setChave(u8("p"));
    EXPECT_EQ(eselTipo->Texto(), u8("Peça"));
    EXPECT_TRUE(eselTipo->Found());
    EXPECT_EQ(clicks, 2);
    // An unknown key falls back to the first entry, so Chave() alone cannot tell a miss from a
    // real choice of "C"; Found() can.
    eselTipo->setChave(u8("X"));
    EXPECT_EQ(eselTipo->Texto(), u8("Consumível"));
    EXPECT_FALSE(eselTipo->Found());

    // Each row gives a list, the key to look for, and the caption, Found() and entry count
    // expected. In "A:Um;B:Dois" the unclosed B entry is dropped without an error, so one entry
    // remains and key B falls back to "Um".
    struct Case { const char *list, *key, *caption; bool found; int entries; } cases[] = {
        {"A:1:2;", "A", "1:2", true, 1},            // split at the first colon
        {"A:Um;B:Dois", "B", "Um", false, 1},       // no ";" closes the last entry
        {":Vazio;X:Outro;", "", "Vazio", true, 2},  // an empty key
        {MesesLista, "1", "Janeiro", false, 12},    // keys are compared whole, as text
        {MesesLista, "03", "Março", true, 12},
        {" C:Com;C:Sem;", "C", "Sem", true, 2},     // no trimming
        {"K:Primeiro;K:Segundo;", "k", "Primeiro", true, 2},
    };
    for (const Case &c : cases) {
        lista(c.list);
        eselTipo->setChave(u8(c.key));
        EXPECT_EQ(eselTipo->Texto(), u8(c.caption)) << c.list << " / " << c.key;
        EXPECT_EQ(eselTipo->Found(), c.found) << c.list << " / " << c.key;
        EXPECT_EQ(eselTipo->quantas(), c.entries) << c.list;
        // Lista() returns the text exactly as assigned, including a tail that produced no entry.
        EXPECT_EQ(eselTipo->Lista(), u8(c.list));
    }

    // An empty list is accepted. With no first entry to fall back on, a missed key leaves the
    // index at -1.
    lista("");
    EXPECT_EQ(eselTipo->Chave(), u8(""));
    EXPECT_EQ(eselTipo->Texto(), u8(""));
    eselTipo->setChave(u8("C"));
    EXPECT_FALSE(eselTipo->Found());
    EXPECT_EQ(eselTipo->Combo1()->currentIndex(), -1);
}

TEST_F(OptionControl, FaultyListsAreErrors)
{
    // Entries are added one at a time: "A:Um" goes in, "Dois" has no colon and stops the loading
    // with error 5, and "C:Tres" is not reached. Nothing is selected, yet Lista() already holds
    // the whole refused text.
    const Status semDoisPontos = eselTipo->setLista(u8("A:Um;Dois;C:Tres;"));
    ASSERT_FALSE(semDoisPontos.ok());
    EXPECT_EQ(semDoisPontos.error().number, 5);
    EXPECT_EQ(eselTipo->Combo1()->count(), 1) << "the entries before the faulty one stay";
    EXPECT_EQ(eselTipo->Combo1()->currentIndex(), -1);
    EXPECT_EQ(eselTipo->Lista(), u8("A:Um;Dois;C:Tres;"));

    // Text without a single ";" yields no entries and is error 380, unlike "A:Um;B:Dois", where
    // one closed entry is enough for success.
    const Status semPontoVirgula = eselTipo->setLista(u8("A:Um"));
    ASSERT_FALSE(semPontoVirgula.ok());
    EXPECT_EQ(semPontoVirgula.error().number, 380);
    EXPECT_EQ(eselTipo->Combo1()->count(), 0);

    lista(Partes);
    // The length is refused before the old entries are touched, whereas the two failures above had
    // already replaced them.
    const Status longa = eselTipo->setLista(QString(32768, u'x'));
    ASSERT_FALSE(longa.ok());
    EXPECT_EQ(longa.error().number, 6);
    EXPECT_EQ(eselTipo->Texto(), u8("Consumível")) << "the entries do not change";
    EXPECT_EQ(eselTipo->Chave(), u8("C"));
}

TEST_F(OptionControl, KeyboardAndLocked)
{
    lista(Partes);
    QList<int> typed;
    // The key arrives by reference, so a handler cancels it by writing 0. Without that, "s" would
    // have moved the choice to "Serviço".
    QObject::connect(eselTipo, &SelOpta::KeyPress, [&](int &k) {
        typed.append(k);
        if (k == 's') k = 0;
    });
    focus(eselTipo);
    key(Qt::Key_Down);
    EXPECT_EQ(eselTipo->Chave(), u8("P"));
    type(u8("s"));
    EXPECT_EQ(eselTipo->Chave(), u8("P")) << "the window cancelled the character";
    type(u8("a"));
    EXPECT_EQ(eselTipo->Chave(), u8("A")) << "a character moves to the caption that begins with it";
    EXPECT_EQ(typed, (QList<int>{'s', 'a'}));

    eselTipo->setLocked(true);
    // Counted from here because the moves above raised clicks too. Unlocked, Down would go from
    // "A" to "S" and "c" to "Consumível".
    const int antes = clicks;
    key(Qt::Key_Down);
    type(u8("c"));
    click(eselTipo->Combo1());
    EXPECT_EQ(eselTipo->Chave(), u8("A"));
    EXPECT_EQ(clicks, antes);
    EXPECT_EQ(focused(), eselTipo->Combo1()) << "a locked list still takes the focus";
    eselTipo->setChave(u8("S"));
    EXPECT_EQ(eselTipo->Chave(), u8("S")) << "code still chooses";
}

class MonthWeekday : public ControlForm {};

TEST_F(MonthWeekday, MonthsByNumber)
{
    auto *ecbmMes = add(new ComboMes(&dlg));
    show();
    EXPECT_EQ(ecbmMes->Mes(), 3) << "a new selector opens on the current month";
    EXPECT_EQ(ecbmMes->DMes(), u8("Março"));
    EXPECT_TRUE(ecbmMes->Combo1()->font().bold());
    int clicks = 0;
    // Connected after the selector has opened on March, so that first selection is not in the
    // count.
    QObject::connect(ecbmMes, &ComboMes::Click, [&] { ++clicks; });
    ecbmMes->setMes(5);
    EXPECT_EQ(ecbmMes->DMes(), u8("Maio"));
    EXPECT_EQ(clicks, 2) << "once for the selection and once more at the end";
    // The month does not change, so only the closing event is raised: 2 becomes 3.
    ecbmMes->setMes(5);
    EXPECT_EQ(clicks, 3);
    for (const QVariant &v : {QVariant(0), QVariant(13), QVariant(-1), QVariant(u8("x"))}) {
        // Going back to May before each bad value proves that January comes from this value and is
        // not left over from the previous one.
        ecbmMes->setMes(5);
        ecbmMes->setMes(v);
        EXPECT_EQ(ecbmMes->Mes(), 1) << v.toString().toStdString();
    }
    ecbmMes->setMes(u8("12"));
    EXPECT_EQ(ecbmMes->DMes(), u8("Dezembro"));
    // Assigning a name does not move the selection: December stays chosen.
    ecbmMes->setDMes(u8("Abril"));
    EXPECT_EQ(ecbmMes->Mes(), 12);
    // With nothing selected the number is empty, not 0.
    ecbmMes->Combo1()->setCurrentIndex(-1);
    EXPECT_EQ(ecbmMes->Mes(), std::nullopt);
}

TEST_F(MonthWeekday, WeekdaysFromSunday)
{
    auto *ecbmDia = add(new ComboSem(&dlg));
    show();
    // Days count from Sunday as 1, so Thursday is 5; QDate::dayOfWeek() would give 4.
    EXPECT_EQ(ecbmDia->Dia(), 5) << "7 March 2024 is a Thursday";
    EXPECT_EQ(ecbmDia->dsemana(), u8("Quinta-Feira"));
    ecbmDia->setDia(7);
    EXPECT_EQ(ecbmDia->dsemana(), u8("Sábado"));
    EXPECT_EQ(ecbmDia->Dia(), 7);
    // 8 is outside 1 to 7 and falls back to the first entry, Sunday.
    ecbmDia->setDia(8);
    EXPECT_EQ(ecbmDia->dsemana(), u8("Domingo"));
    // Monday is chosen first so that a move to "Domingo", which is 1, would show.
    ecbmDia->setDia(2);
    ecbmDia->setdsemana(u8("Domingo"));
    EXPECT_EQ(ecbmDia->Dia(), 2);
    ecbmDia->Combo1()->setCurrentIndex(-1);
    EXPECT_EQ(ecbmDia->Dia(), std::nullopt);
}

} // namespace

} // namespace FicheiroChoicesTest

