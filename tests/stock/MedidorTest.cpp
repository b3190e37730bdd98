// The order-point gauge: the bar's geometry for the figures a user meets, and the window that
// shows it when the vehicle computations find a part at its order point.
#include "masterdata/Fixture.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "core/MainMod.h"
#include "stock/Medidor.h"
#include "stock/frmTabPecasExistencia.h"
#include "vehicle/Auto.h"
#include "support/Montantes.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gmock/gmock.h>
#include <QToolButton>


namespace FicheiroMedidorTest {

namespace {

// One gauge reading and the geometry expected from it. The amounts stay as decimal text, so a
// value such as 20.0001 enters the table exactly as written.
struct Figura {
    const char *nome;
    const char *stock, *ponto, *maximo;
    int vermelho, esquerdaVerde, verde, ponteiro;
};

TEST(Medidor, PlacesTheBarsAndThePointer)
{
    // The worked figures show the scale, where the maximum spans 6000 units: 5 / 20 gives a red
    // width of 1500, the green part starts 170 further on at 1670 and runs 4430 to end at 6100,
    // and the pointer stands at 2 / 20 * 6000 + 160 = 760. A pointer of 6100 or 170 is a fixed
    // stop for stock above the maximum or below 0, which is why 20.0001 lands left of 20 (6160).
    // Halves go to the even number: 1 / 480 gives 12.5, so 12, and 3 / 480 gives 37.5, so 38.
    const Figura figuras[] = {
        {"worked figures", "2", "5", "20", 1500, 1670, 4430, 760},
        {"tie goes to the even 12", "0.5", "1", "480", 12, 182, 5918, 166},
        {"tie goes to the even 38", "0.5", "3", "480", 38, 208, 5892, 166},
        {"stock at the order point", "5", "5", "20", 1500, 1670, 4430, 1660},
        {"stock 0", "0", "5", "20", 1500, 1670, 4430, 160},
        {"stock at the maximum", "20", "5", "20", 1500, 1670, 4430, 6160},
        {"stock just above the maximum", "20.0001", "5", "20", 1500, 1670, 4430, 6100},
        {"negative stock", "-1", "5", "20", 1500, 1670, 4430, 170},
        {"no maximum, stock 0", "0", "5", "0", 0, 170, 5930, 160},
        {"no maximum, stock above 0", "3", "5", "0", 0, 170, 5930, 6100},
        {"no maximum, stock below 0", "-3", "5", "0", 0, 170, 5930, 170},
        // The red part runs past the frame; the green one has nothing left to cover.
        {"order point at the maximum", "1", "20", "20", 6000, 6170, 0, 460},
        {"order point at 99 % of the maximum", "1", "99", "100", 5940, 6110, 0, 220},
        // 6 x 6000 does not fit 16 bits: no red part; the pointer keeps what it would replace.
        {"order point too large for the scale", "1", "6", "1", 0, 170, 5930, 6160},
        {"stock too far below 0", "-6", "1", "1", 6000, 6170, 0, 170},
        {"fractional maximum", "0.25", "0.5", "1.5", 2000, 2170, 3930, 1160},
    };
    for (const Figura &f : figuras) {
        const Medidor::Barra b = Medidor::barra(m(f.stock), m(f.ponto), m(f.maximo));
        EXPECT_EQ(b.larguraVermelho, f.vermelho) << f.nome;
        EXPECT_EQ(b.esquerdaVerde, f.esquerdaVerde) << f.nome;
        EXPECT_EQ(b.larguraVerde, f.verde) << f.nome;
        EXPECT_EQ(b.ponteiro, f.ponteiro) << f.nome;
    }
}

TEST(Medidor, ScalesOnlyWhatFitsSixteenBits)
{
    // The value times 6000 is divided by the maximum and rounded before the 16-bit range is
    // checked. So 32766.6 becomes 32767 and fits, while 32767.8 becomes 32768 and gives no result;
    // the negative side reaches one further, to -32768. A maximum of 0 also gives no result, which
    // differs from a true 0 such as 0.0001 / 480.
    const struct {
        const char *valor, *maximo;
        std::optional<qint16> escala;
    } casos[] = {
        {"5.4611", "1", 32767},  // 32766.6
        {"5.4613", "1", std::nullopt}, // 32767.8 rounds out of range
        {"-5.4613", "1", -32768},
        {"-5.4615", "1", std::nullopt},
        {"5.4611", "1.0001", 32763},
        {"1", "0", std::nullopt},
        {"0.0001", "480", 0},
    };
    for (const auto &c : casos) EXPECT_EQ(Medidor::escala(m(c.valor), m(c.maximo)), c.escala) << c.valor << "/" << c.maximo;
}

class Gauge : public Mestres::ComEmpresa {};

TEST_F(Gauge, ShowsThePartAtItsOrderPointWithThePriceDecimals)
{
    // The two settings differ on purpose: labels with three decimals can only have followed the
    // price setting.
    MainMod::CasasDecPrecos = 3;
    MainMod::CasasDec = 1;
    sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao, PontoEncomenda, StockMaximo) VALUES ('P1', 'Filtro de óleo', 5, 20)"));
    // The stock is 3 - 1.5 + 0.5 = 2, since S- gives back what an exit took; that is below the
    // order point of 5.
    sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade) VALUES ('2024-01-01', 'E+', 'P1', 3), "
                "('2024-01-02', 'S+', 'P1', 1.5), ('2024-01-03', 'S-', 'P1', 0.5)"));
    frmTabPecasExistencia::instala();
    QString titulo, existencia, ponto, maximo;
    Medidor::Barra barra;
    bool modal = false;
    // Queued before the call below because the modal window holds that call until it closes. The
    // callback runs inside the window's own event loop, copies what it shows while it is still
    // open, then sends Escape so the call can return.
    QTimer::singleShot(0, [&] {
        TestWait::until([] { return QApplication::activeModalWidget() != nullptr; }, 3000);
        auto *f = qobject_cast<frmTabPecasExistencia *>(QApplication::activeModalWidget());
        if (!f) return;
        modal = true;
        titulo = f->windowTitle();
        existencia = f->lblExistencia->text();
        ponto = f->lblPontoEncomenda->text();
        maximo = f->lblStockMaximo->text();
        barra = f->barra->barra();
        TestShots::guarda(f, u("frmTabPecasExistencia"));
        QTest::keyClick(f, Qt::Key_Escape);
    });
    ASSERT_TRUE(Auto.Ponto_Encomenda(u("P1")).ok());
    // Without this, a window that never opened would show up only as empty texts in the checks
    // that follow.
    ASSERT_TRUE(modal);
    EXPECT_EQ(titulo, u("Filtro de óleo"));
    // Either decimal separator is accepted, as this test sets no regional settings; the whole text
    // must match, so a fourth decimal fails.
    EXPECT_THAT(existencia.toStdString(), ::testing::MatchesRegex("2[.,]000"));
    EXPECT_THAT(ponto.toStdString(), ::testing::MatchesRegex("5[.,]000"));
    EXPECT_THAT(maximo.toStdString(), ::testing::MatchesRegex("20[.,]000"));
    EXPECT_EQ(barra.larguraVermelho, 1500);
    EXPECT_EQ(barra.ponteiro, 760);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Gauge, StaysClosedAboveTheOrderPoint)
{
    sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao, PontoEncomenda, StockMaximo) VALUES ('P2', 'Correia', 5, 20)"));
    // One ten-thousandth above the order point of 5, so a comparison made after rounding to fewer
    // decimals would open the window.
    sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade) VALUES ('2024-01-01', 'E+', 'P2', 5.0001)"));
    frmTabPecasExistencia::instala();
    bool abriu = false;
    QTimer t;
    // Polls for a modal window and closes it, so an unwanted one fails the test instead of
    // blocking it.
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            abriu = true;
            w->close();
        }
    });
    t.start(10);
    ASSERT_TRUE(Auto.Ponto_Encomenda(u("P2")).ok());
    // Keeps events running a little longer, so that a window opened just after the call returns is
    // noticed too.
    QTest::qWait(50);
    EXPECT_FALSE(abriu);
}

} // namespace

} // namespace FicheiroMedidorTest

