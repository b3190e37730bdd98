// Cases of one suite share a process: what a case leaves behind is found and closed before the
// next one starts.
#include "support/GlobalState.h"
#include "support/TestDb.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <gtest/gtest.h>

namespace FicheiroIsolationTest {

TEST(Isolamento, AWindowLeftShownIsToldAndClosedAndAHiddenOneStays)
{
    QWidget mostrada;
    mostrada.setWindowTitle(QStringLiteral("Viaturas"));
    mostrada.show();
    QWidget escondida; // kept for reuse, as the record search is
    escondida.setWindowTitle(QStringLiteral("Pesquisa de Registos"));

    const QStringList ficou = TestState::fechaOQueFicou();
    ASSERT_EQ(ficou.size(), 1) << ficou.join(u'\n').toStdString();
    EXPECT_EQ(ficou[0], QStringLiteral("left open after the case: QWidget \"Viaturas\""));
    EXPECT_FALSE(mostrada.isVisible());
    EXPECT_TRUE(TestState::fechaOQueFicou().isEmpty()) << "closed, so told once";
}

TEST(Isolamento, ASessionLeftOpenIsToldAndClosedButNotTheUpkeepSession)
{
    TestDb::FreshDatabase db;
    EXPECT_TRUE(TestState::fechaOQueFicou().isEmpty()) << "the upkeep session that made the database is no leftover";

    DbConnection cn = db.open();
    ASSERT_TRUE(cn.isOpen());
    const QString nome = cn.name();
    const QStringList ficou = TestState::fechaOQueFicou();
    ASSERT_EQ(ficou.size(), 1) << ficou.join(u'\n').toStdString();
    EXPECT_EQ(ficou[0], QStringLiteral("database sessions left open after the case: ") + nome);
    EXPECT_FALSE(QSqlDatabase::contains(nome));
    EXPECT_FALSE(cn.isOpen());
    EXPECT_TRUE(TestState::fechaOQueFicou().isEmpty());
}

} // namespace FicheiroIsolationTest
