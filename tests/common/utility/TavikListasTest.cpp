// Lists that windows fill by hand: columns from a declaration string, sorting, check menu,
// colours, sort keys and row moves.
#include "common/utility/Tavik.h"
#include "core/MainMod.h"
#include "support/GlobalState.h"
#include "support/Text.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>


namespace FicheiroTavikListasTest {

namespace {

// Exercises the operations that windows use on a hand-filled ListView, from building its columns
// to sorting, ticking, colouring and moving its rows. Cria_lvwLISTA builds the columns from a
// string, with hidden key columns after the visible ones. Once the rows are in,
// Carrega_Lista_CamposESPCIAL fills those keys from the visible text, and OrdenaLista sorts on
// them, so the three must be called in that order. The sort direction is a single flag shared by
// every list, which is why the fixture resets it before and after each test.
class Listas : public TestState::Test {
protected:
    void SetUp() override
    {
        // The expected sort keys depend on these settings: they are what makes "1.234,50" read as
        // 1234.50 and "09-03-2024" as 9 March.
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        MainMod::FormatoData = u("dd-MM-yyyy");
        MainMod::SeparadorData = u("-");
        MainMod::SeparadorDataLido = u("-");
        Tavik.OrdemLista = 0;
    }
    void TearDown() override { Tavik.OrdemLista = 0; }

    QStringList captions() const
    {
        QStringList out;
        for (int c = 0; c < l.headerCount(); ++c) out << l.rows()->headerText(c);
        return out;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < l.rowCount(); ++r) out << l.rows()->text(r, c);
        return out;
    }
    Qt::Alignment alignment(int c) const { return l.rows()->columnAlignment(c); }

    ListView l;
};

TEST_F(Listas, DeclarationStringsGiveTheirColumns)
{
    struct Case {
        const char *declaration;
        QStringList captions, keys;
        QList<int> widths;
        QList<Qt::Alignment> alignments;
    };
    const Qt::Alignment E = Qt::AlignLeft, D = Qt::AlignRight, C = Qt::AlignHCenter;
    // A slash ends a column and commas separate caption, width in twips, alignment and type. "CD"
    // aligns right, "c" and "2" centre, a blank or "x" left. Types Valor and Data give the column
    // a key and add a zero-width column at the end; another type, such as Outro, gives only the
    // key Outro_Nota. An empty string still makes one unnamed hidden column.
    const Case cases[] = {
        {"Código,1100/Descrição,2900", {u("Código"), u("Descrição")}, {u(""), u("")}, {1100, 2900}, {E, E}},
        {"Valor,1200,D,Valor/", {u("Valor"), u("VALOR_Valor")}, {u("Valor_Valor"), u("")}, {1200, 0}, {D, E}},
        {"Nº Registo,0/Sem Largura/", {u("Nº Registo"), u("Sem Largura")}, {u(""), u("")}, {0, 0}, {E, E}},
        {"A,500,CD/B,500,c/C,500, /D,500,2/E,500,x/", {u("A"), u("B"), u("C"), u("D"), u("E")}, {u(""), u(""), u(""), u(""), u("")},
         {500, 500, 500, 500, 500}, {D, C, E, C, E}},
        {"", {u("")}, {u("")}, {0}, {E}},
        {"Nota,800,E,Outro,ignorado,também/", {u("Nota")}, {u("Outro_Nota")}, {800}, {E}},
        {"Nº Registo,0/Nº Obra,1200/Fornecedor,3000/Data,1000,C/Hora,800,C/Descrição,2000/Total,1000,D,Valor/",
         {u("Nº Registo"), u("Nº Obra"), u("Fornecedor"), u("Data"), u("Hora"), u("Descrição"), u("Total"), u("VALOR_Total")},
         {u(""), u(""), u(""), u(""), u(""), u(""), u("Valor_Total"), u("")},
         {0, 1200, 3000, 1000, 800, 2000, 1000, 0}, {E, E, E, C, C, E, D, E}},
        {"Nº Registo,0/Data,1000,C,Data/Tp Paragem,1500,C/Descrição,4700/Dt Inicio Intervenção,1000,C,Data/Dt Entrega,1000,C,Data/",
         {u("Nº Registo"), u("Data"), u("Tp Paragem"), u("Descrição"), u("Dt Inicio Intervenção"), u("Dt Entrega"),
          u("DATA_Data"), u("DATA_Dt Inicio Intervenção"), u("DATA_Dt Entrega")},
         {u(""), u("Data_Data"), u(""), u(""), u("Data_Dt Inicio Intervenção"), u("Data_Dt Entrega"), u(""), u(""), u("")},
         {0, 1000, 1500, 4700, 1000, 1000, 0, 0, 0}, {E, C, C, E, C, C, E, E, E}},
    };
    // Added once, before the loop, so every rebuilding of the columns happens over an existing
    // row.
    l.addRow(u("a row"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declaration);
        ASSERT_TRUE(Tavik.Cria_lvwLISTA(&l, u(c.declaration)).ok());
        EXPECT_EQ(captions(), c.captions);
        ASSERT_EQ(l.headerCount(), c.keys.size());
        for (int i = 0; i < l.headerCount(); ++i) {
            EXPECT_EQ(l.rows()->headerKey(i), c.keys[i]) << i;
            EXPECT_EQ(l.isColumnHidden(i), c.widths[i] == 0) << i;
            if (c.widths[i] > 0) {
                EXPECT_EQ(l.columnWidth(i), Twips::paraPixelsX(c.widths[i], &l)) << i;
            }
            EXPECT_EQ(alignment(i), c.alignments[i]) << i;
        }
    }
    EXPECT_EQ(l.rowCount(), 1) << "the rows are left alone";
}

TEST_F(Listas, BadDeclarationsAreErrorsAndKeepTheColumnsBefore)
{
    // The second A would repeat the key Data_A, and that stops the work. A and B remain without
    // any hidden column, because those are added only after all the visible ones.
    Status s = Tavik.Cria_lvwLISTA(&l, u("A,100,,Data/B,100/A,200,,Data/C,100/"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, 35602);
    EXPECT_EQ(captions(), (QStringList{u("A"), u("B")}));

    s = Tavik.Cria_lvwLISTA(&l, u("A,100/B,100,7/"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, 380);
    EXPECT_EQ(captions(), QStringList{u("A")});

    QString onze;
    // Eleven Valor columns are one more than a declaration can hold: ten are made, then error 9
    // comes before any hidden column is added.
    for (int i = 1; i <= 11; ++i) onze += QStringLiteral("V%1,100,D,Valor/").arg(i);
    s = Tavik.Cria_lvwLISTA(&l, onze);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, 9);
    EXPECT_EQ(l.headerCount(), 10);
}

TEST_F(Listas, SortsOnTheKeyColumnsAndAlternatesForTheWholeProgram)
{
    ASSERT_TRUE(Tavik.Cria_lvwLISTA(&l, u("Nome,1000/Data,1000,C,Data/Total,1000,D,Valor/Nota,800/")).ok());
    const char *rows[][3] = {{"Bruno", "09-03-2024", "1.234,50"}, {"Zé", "31-12-2023", "-5,00"},
                             {"avelar", "10-03-2024", "9,00"}, {"Ávila", "01-01-2022", "10,50"}};
    for (const auto &r : rows) l.addRow(u(r[0]), {u(r[1]), u(r[2]), QString()});
    ASSERT_TRUE(Tavik.Carrega_Lista_CamposESPCIAL(&l).ok());
    // Dates become year-month-day and amounts are padded to 20 characters with four decimals, so
    // that comparing text gives the order of the values. For -5,00 the sign stays next to the
    // digit, after the zeros.
    EXPECT_EQ(column(4), (QStringList{u("2024-03-09"), u("2023-12-31"), u("2024-03-10"), u("2022-01-01")}));
    EXPECT_EQ(column(5), (QStringList{u("000000000001234.5000"), u("0000000000000-5.0000"), u("000000000000009.0000"),
                                      u("000000000000010.5000")}));

    // Columns count from 1 here, so 3 is Total. The flag is switched before sorting: 0 becomes 1,
    // which means descending.
    Tavik.OrdenaLista(&l, 3);
    EXPECT_EQ(Tavik.OrdemLista, 1);
    EXPECT_EQ(column(0), (QStringList{u("Bruno"), u("Ávila"), u("avelar"), u("Zé")})) << "descending by amount";
    ListView outra;
    outra.addColumn(u("x"), 100);
    // Sorting another list puts the flag back to 0, so the next sort of the first list is
    // descending again; without this call it would be ascending.
    Tavik.OrdenaLista(&outra, 1);
    EXPECT_EQ(Tavik.OrdemLista, 0) << "one flag for every list";
    Tavik.OrdenaLista(&l, 2);
    EXPECT_EQ(column(0), (QStringList{u("avelar"), u("Bruno"), u("Zé"), u("Ávila")})) << "descending by date";
    Tavik.OrdenaLista(&l, 1);
    EXPECT_EQ(column(0), (QStringList{u("avelar"), u("Ávila"), u("Bruno"), u("Zé")})) << "ascending, Portuguese order";

    // Without its key column a typed column sorts on its own text.
    ASSERT_TRUE(Tavik.Cria_lvwLISTA(&l, u("Nome,1000/Data,1000,C,Data/Total,1000,D,Valor/Nota,800/")).ok());
    // Leaves the four visible columns and drops both keys. The dates then sort as plain text, by
    // their first digits: 31, 10, 09, 01.
    l.rows()->removeColumnsFrom(4);
    Tavik.OrdenaLista(&l, 2);
    EXPECT_EQ(column(1), (QStringList{u("31-12-2023"), u("10-03-2024"), u("09-03-2024"), u("01-01-2022")}));
}

TEST_F(Listas, KeyColumnsAreFoundWhateverTheCaptionsCase)
{
    ASSERT_TRUE(Tavik.Cria_lvwLISTA(&l, u("Dt entrega,1000,C,Data/valor pago,1000,D,Valor/")).ok());
    l.addRow(u("05-03-2024"), {u("12,5")});
    l.addRow(u("não é data"), {u("")});
    ASSERT_TRUE(Tavik.Carrega_Lista_CamposESPCIAL(&l).ok());
    EXPECT_EQ(column(2), (QStringList{u("2024-03-05"), u("")})) << "an invalid date leaves its key as it was";
    // An empty amount gets the key of zero, unlike the invalid date, whose key is not written.
    EXPECT_EQ(column(3), (QStringList{u("000000000000012.5000"), u("000000000000000.0000")}));
    EXPECT_TRUE(messages.entries.empty());

    QString muitas;
    // Type Outra adds no hidden column, so 21 of them are accepted when the columns are built; it
    // is filling the keys that then fails with error 9.
    for (int i = 1; i <= 21; ++i) muitas += QStringLiteral("C%1,100,,Outra/").arg(i);
    ASSERT_TRUE(Tavik.Cria_lvwLISTA(&l, muitas).ok());
    EXPECT_EQ(Tavik.Carrega_Lista_CamposESPCIAL(&l).error().number, 9);
}

TEST_F(Listas, CheckMenuTicksUnticksOrInverts)
{
    Tavik.Cria_lvwLISTA(&l, u("Nome,1000/")).ok();
    l.setCheckBoxes(true);
    for (const char *n : {"a", "b", "c"}) l.addRow(u(n));
    auto checks = [&] {
        QList<bool> out;
        for (int r = 0; r < l.rowCount(); ++r) out << l.rows()->isChecked(r);
        return out;
    };
    struct Case { int downs; QList<bool> after; };
    l.rows()->setChecked(0, true);
    l.rows()->setChecked(2, true);
    // Each case starts from the ticks left by the one before, so their order matters. From ticked,
    // unticked, ticked: the third entry inverts, Escape changes nothing, the first ticks all and
    // the second unticks all.
    const Case cases[] = {{3, {false, true, false}}, {0, {false, true, false}}, {1, {true, true, true}}, {2, {false, false, false}}};
    for (const Case &c : cases) {
        // The menu holds up the call below until it is closed, so the keys are queued beforehand
        // and sent from the menu's own event loop.
        QTimer::singleShot(0, [c] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            if (c.downs == 0) return QTest::keyClick(menu, Qt::Key_Escape);
            for (int i = 0; i < c.downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Tavik.LVW_LISTA_Inverte_Check(&l, c.downs % 2 == 0);
        EXPECT_EQ(checks(), c.after) << c.downs;
    }
}

TEST_F(Listas, ColoursOneRow)
{
    Tavik.Cria_lvwLISTA(&l, u("Nome,1000/Outra,1000/")).ok();
    for (const char *n : {"a", "b"}) l.addRow(u(n), {u("x")});
    // Rows count from 1, so 2 is the model's row 1. The colour has red in its low byte, which
    // makes 0x0000FF red and not blue.
    Tavik.lvw_Cor_Lista(&l, 0x0000FF, 2);
    EXPECT_EQ(l.rows()->color(1), QColor(255, 0, 0)) << "red in the low byte";
    EXPECT_FALSE(l.rows()->color(0).has_value());
    EXPECT_EQ(l.model()->data(l.model()->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // There is no row 9, so nothing may change; a second colour is used so that a stray write
    // would be seen.
    Tavik.lvw_Cor_Lista(&l, 0xFF0000, 9);
    EXPECT_EQ(l.rows()->color(1), QColor(255, 0, 0));
}

TEST_F(Listas, RowMovesExchangeTextsChecksAndTags)
{
    Tavik.Cria_lvwLISTA(&l, u("Nome,1000/Data,1000,C,Data/")).ok();
    l.setCheckBoxes(true);
    for (int i = 1; i <= 3; ++i) {
        // Every row gets its own text, hidden key, tag and shade of red (40, 80, 120), which shows
        // what travels with a move and what stays.
        l.addRow(QStringLiteral("r%1").arg(i), {QStringLiteral("d%1").arg(i), QStringLiteral("k%1").arg(i)}, QString::number(i));
        l.rows()->setColor(i - 1, QColor(i * 40, 0, 0));
    }
    l.rows()->setChecked(1, true);
    l.setSelectedRow(2);
    // r3 changes places with r2 above it, and the selection follows r3 from index 2 to index 1.
    Tavik.LVW_PassaRegisto_Cima_Baixo(&l, true, false);
    EXPECT_EQ(column(0), (QStringList{u("r1"), u("r3"), u("r2")}));
    EXPECT_EQ(column(2), (QStringList{u("k1"), u("k3"), u("k2")})) << "the hidden key goes with its row";
    EXPECT_FALSE(l.rows()->isChecked(1));
    EXPECT_TRUE(l.rows()->isChecked(2));
    EXPECT_EQ(l.rows()->tag(1), u("3")) << "no row keeps another row's id";
    EXPECT_EQ(l.rows()->color(1), QColor(80, 0, 0)) << "the look stays in its place";
    EXPECT_EQ(l.selectedRow(), 1);

    Tavik.LVW_PassaRegisto_Cima_Baixo(&l, true, true);
    EXPECT_EQ(column(0), (QStringList{u("r1"), u("r3"), u("r2")})) << "up and back down";
    EXPECT_EQ(l.selectedRow(), 1);

    struct Case { int selected; bool up, down; };
    // Moves past either end, or with no row selected, do nothing. With both flags on the first
    // row, the down step must not run after the up step finds no room, or r1 would end in second
    // place.
    for (const Case c : {Case{0, true, false}, Case{0, true, true}, Case{2, false, true}, Case{-1, true, false}, Case{-1, false, true}}) {
        l.setSelectedRow(c.selected);
        Tavik.LVW_PassaRegisto_Cima_Baixo(&l, c.up, c.down);
        EXPECT_EQ(column(0), (QStringList{u("r1"), u("r3"), u("r2")})) << c.selected;
    }
    // A null list is accepted; the call only has to return.
    Tavik.LVW_PassaRegisto_Cima_Baixo(nullptr, true, true);
}

} // namespace

} // namespace FicheiroTavikListasTest

