#include "support/Text.h"

#include "common/EDiv.h"
#include "common/ListView.h"
#include "common/frmBICHA.h"
#include "core/Messages.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList rowTexts(const QTreeWidget &l, int column = 0)
{
    QStringList out;
    for (int i = 0; i < l.topLevelItemCount(); ++i) out << l.topLevelItem(i)->text(column);
    return out;
}

QList<bool> checks(const ListView &l)
{
    QList<bool> out;
    for (int i = 0; i < l.topLevelItemCount(); ++i) out << ListView::isChecked(l.topLevelItem(i));
    return out;
}

TEST(ListViewColumns, BuiltFromTriples)
{
    ListView l;
    EDiv.CreateListViewCol(&l, {QStringLiteral("a"), 100, 0, QStringLiteral("b"), 200, 1, QStringLiteral("c"), 0,
                                0, QStringLiteral("d"), 300, 2});
    ASSERT_EQ(l.columnCount(), 4);
    EXPECT_TRUE(l.isColumnHidden(2));

    // The company list: two visible columns, three hidden ones, a centred one; it replaces them all.
    EDiv.CreateListViewCol(&l, {QStringLiteral("    Codigo"), 1000, 0, QStringLiteral("Nome da Empresa"), 4650, 0,
                                QStringLiteral("R"), 0, 0, QStringLiteral("AP"), 0, 0, QStringLiteral("AI"), 0, 0,
                                QStringLiteral("Versão"), 800, 2});
    ASSERT_EQ(l.columnCount(), 6);
    const QStringList captions = {QStringLiteral("    Codigo"), QStringLiteral("Nome da Empresa"), QStringLiteral("R"),
                                  QStringLiteral("AP"), QStringLiteral("AI"), QStringLiteral("Versão")};
    const bool hidden[] = {false, false, true, true, true, false};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(l.headerItem()->text(c), captions[c]);
        EXPECT_EQ(l.isColumnHidden(c), hidden[c]) << c;
    }
    EXPECT_EQ(l.columnWidth(0), Twips::paraPixelsX(1000, &l));
    EXPECT_EQ(l.columnWidth(1), Twips::paraPixelsX(4650, &l));
    EXPECT_EQ(l.columnWidth(5), Twips::paraPixelsX(800, &l));
    EXPECT_FALSE(l.isSortingEnabled());
    EXPECT_EQ(l.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(l.selectionBehavior(), QAbstractItemView::SelectRows);

    QTreeWidgetItem *row = l.addRow(QStringLiteral("0001"), {QStringLiteral("Empresa"), QStringLiteral("S"),
                                                              QString(), QString(), QStringLiteral("1.0")});
    EXPECT_EQ(row->textAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(row->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(row->text(2), QStringLiteral("S")) << "a hidden column still carries its value";

    // Eight elements: two columns, the last two elements ignored; an unreadable triple is skipped.
    EDiv.CreateListViewCol(&l, {QStringLiteral("x"), 500, 0, QStringLiteral("y"), 600, 1, QStringLiteral("z"), 700});
    EXPECT_EQ(l.columnCount(), 2);
    EXPECT_FALSE(l.isColumnHidden(1)) << "hidden flags of the old columns do not stay";
    EDiv.CreateListViewCol(&l, {QStringLiteral("x"), QStringLiteral("wide"), 0, QStringLiteral("y"), 600, 1});
    ASSERT_EQ(l.columnCount(), 1);
    EXPECT_EQ(l.headerItem()->text(0), QStringLiteral("y"));
}

TEST(ListViewChecks, WholeListAtOnce)
{
    Msg::RecordingMessages messages;
    ListView plain;
    plain.addRow(QStringLiteral("a"));
    EXPECT_FALSE(EDiv.IsTodosChecked(&plain));
    ListView emptyPlain;
    EXPECT_FALSE(EDiv.IsTodosChecked(&emptyPlain));
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].text, QStringLiteral("O Listview não tem CheckBoxes!"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EDiv.CheckListView(&plain, true);
    EXPECT_FALSE(plain.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid()) << "no box appears";

    ListView l;
    l.setCheckBoxes(true);
    EXPECT_TRUE(EDiv.IsTodosChecked(&l)) << "an empty list";
    l.addRow(QStringLiteral("a"));
    new QTreeWidgetItem(&l, {QStringLiteral("b")}); // rows added by any means get their box
    l.addRow(QStringLiteral("c"));
    EXPECT_EQ(checks(l), (QList<bool>{false, false, false}));
    EXPECT_TRUE(l.topLevelItem(1)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(EDiv.IsTodosChecked(&l));
    EDiv.CheckListView(&l, true);
    EXPECT_TRUE(EDiv.IsTodosChecked(&l));
    l.setChecked(l.topLevelItem(1), false);
    EXPECT_FALSE(EDiv.IsTodosChecked(&l));
    EDiv.InverteSelecao(&l);
    EXPECT_EQ(checks(l), (QList<bool>{false, true, false}));
    EDiv.CheckListView(&l, false);
    EXPECT_EQ(checks(l), (QList<bool>{false, false, false}));
    EXPECT_EQ(messages.entries.size(), 2);

    l.setCheckBoxes(false);
    EXPECT_FALSE(l.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
}

class ListViewMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        EDiv.CreateListViewCol(&l, {QStringLiteral("A"), 1000, 0, QStringLiteral("B"), 1000, 0, QStringLiteral("C"), 0, 0});
        l.setCheckBoxes(true);
        for (int i = 1; i <= 3; ++i) {
            QTreeWidgetItem *r = l.addRow(QStringLiteral("r%1").arg(i), {QStringLiteral("b%1").arg(i), QStringLiteral("c%1").arg(i)},
                                          QStringLiteral("t%1").arg(i));
            QPixmap p(4, 4);
            p.fill(QColor(i * 60, 0, 0));
            r->setIcon(0, QIcon(p));
            r->setForeground(0, QColor(i * 50, 0, 0));
        }
        l.setChecked(l.topLevelItem(1), true);
    }
    QString iconKey(int row) const { return QString::number(l.topLevelItem(row)->icon(0).cacheKey()); }
    ListView l;
};

TEST_F(ListViewMoves, SecondRowUp)
{
    const QString icon1 = iconKey(0), icon2 = iconKey(1);
    const QColor colour1 = l.topLevelItem(0)->foreground(0).color();
    l.setCurrentItem(l.topLevelItem(1));
    EDiv.MoveListViewItem(&l, l.currentItem(), 2);
    EXPECT_EQ(rowTexts(l), (QStringList{QStringLiteral("r2"), QStringLiteral("r1"), QStringLiteral("r3")}));
    EXPECT_EQ(rowTexts(l, 1), (QStringList{QStringLiteral("b2"), QStringLiteral("b1"), QStringLiteral("b3")}));
    EXPECT_EQ(rowTexts(l, 2), (QStringList{QStringLiteral("c2"), QStringLiteral("c1"), QStringLiteral("c3")}));
    EXPECT_EQ(ListView::tag(l.topLevelItem(0)), QStringLiteral("t2"));
    EXPECT_EQ(ListView::tag(l.topLevelItem(1)), QStringLiteral("t1"));
    EXPECT_EQ(iconKey(0), icon2);
    EXPECT_EQ(iconKey(1), icon1);
    EXPECT_EQ(checks(l), (QList<bool>{true, false, false}));
    EXPECT_EQ(l.currentItem(), l.topLevelItem(0));
    EXPECT_EQ(l.topLevelItem(0)->foreground(0).color(), colour1) << "a row's own look stays";

    EDiv.MoveListViewItem(&l, l.currentItem(), 1);
    EXPECT_EQ(rowTexts(l), (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}));
    EXPECT_EQ(checks(l), (QList<bool>{false, true, false}));
    EXPECT_EQ(l.currentItem(), l.topLevelItem(1));
}

TEST_F(ListViewMoves, NothingMovesPastTheEnds)
{
    struct Case { int row; int upDown; };
    for (const Case c : {Case{0, 2}, Case{2, 1}, Case{1, 3}, Case{1, 0}}) {
        l.setCurrentItem(l.topLevelItem(c.row));
        EDiv.MoveListViewItem(&l, l.currentItem(), c.upDown);
        EXPECT_EQ(rowTexts(l), (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}));
        EXPECT_EQ(l.currentItem(), l.topLevelItem(c.row));
    }
    EDiv.MoveListViewItem(&l, nullptr, 1);
    EXPECT_EQ(rowTexts(l), (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}));
}

TEST(ListViewRemoval, EveryRowWithTheTag)
{
    ListView l;
    const char *tags[] = {"A", "", "B", "A", "", "a"};
    int n = 0;
    for (const char *t : tags) l.addRow(QString::number(++n), {}, QString::fromLatin1(t));
    new QTreeWidgetItem(&l, {QStringLiteral("7")}); // never tagged
    EDiv.RemoveItemsFromListView(&l, QStringLiteral("A"));
    EXPECT_EQ(rowTexts(l), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"),
                                        QStringLiteral("6"), QStringLiteral("7")}));
    EDiv.RemoveItemsFromListView(&l, QString());
    EXPECT_EQ(rowTexts(l), (QStringList{QStringLiteral("3"), QStringLiteral("6")}));
    EDiv.RemoveItemsFromListView(&l, QStringLiteral("none"));
    EXPECT_EQ(l.topLevelItemCount(), 2);
}

TEST(CheckMenu, AnswersTheCodeOfTheEntry)
{
    struct Case { int downs; const char *code; };
    for (const Case c : {Case{1, "LT"}, Case{2, "DT"}, Case{3, "IN"}, Case{0, ""}}) {
        QTimer::singleShot(0, [c] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->objectName(), QStringLiteral("lvwInverte"));
            QStringList captions;
            for (const QAction *a : menu->actions()) captions << a->text();
            EXPECT_EQ(captions, (QStringList{QStringLiteral("Ligar Todos"), QStringLiteral("Desligar Todos"),
                                             QStringLiteral("Inverter")}));
            if (c.downs == 0) {
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            for (int i = 0; i < c.downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        EXPECT_EQ(frmBICHA::lvwInverte(QPoint(10, 10)), QString::fromLatin1(c.code));
    }
}

} // namespace
