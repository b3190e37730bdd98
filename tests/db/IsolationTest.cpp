// Cases of one suite share a process: what a case leaves behind is found and closed before the
// next one starts.
#include "core/MainMod.h"
#include "core/Regional.h"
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

// The regional values in force: the context's and the program's own settings.
QStringList regionais()
{
    const MainMod::RegionalSettings d = MainMod::Definicoes();
    return {MainMod::SeparadorDecimal, MainMod::SeparadorMilhares, MainMod::Agrupamento, MainMod::FormatoData,
            MainMod::SeparadorData, MainMod::SeparadorDataLido, MainMod::SeparadorHoras,
            d.decimal, d.thousand, d.grouping, d.shortDate, d.timeSep, d.dateSep};
}

// Each case starts from the regional settings its run asks for (MARVOLEN_REGIONAL), then leaves
// others behind; whichever of the two runs second in the process sees what the first left.
void comecaNasDefinicoesDaCorrida()
{
    const QStringList inicio = regionais();
    TestState::installRegional();
    EXPECT_EQ(inicio, regionais()) << "the case started from another case's regional settings";
    TestState::separadores(QStringLiteral("#"), QStringLiteral("'"), QStringLiteral("4;0"));
    MainMod::GravaDefinicao(MainMod::DefFormatoData, QStringLiteral("yyyy/MM/dd"));
    MainMod::AcertaLocale();
}

TEST(Isolamento, AFirstCaseStartsFromTheRunsRegionalSettings) { comecaNasDefinicoesDaCorrida(); }
TEST(Isolamento, ALaterCaseStartsFromTheRunsRegionalSettingsToo) { comecaNasDefinicoesDaCorrida(); }

} // namespace FicheiroIsolationTest
