// The FTP windows' progress reset.
#include "common/ValidateTime.h"
#include "support/Text.h"
#include "ui/BarraEstado.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace FicheiroFtpTextsTest {

namespace {

// A run that reached 5000 and one stopped at 1200 must leave the same state behind: range 0 to
// 100, value 0 and panel 2 empty. Panel 1 keeps its message.
TEST(FtpTexts, ProgressResetAfterARun)
{
    for (bool cancelado : {false, true}) {
        QProgressBar bar;
        BarraEstado status(3);
        ValidateTime::IniciaProgresso(&bar, &status, 0, 5000);
        EXPECT_EQ(bar.maximum(), 5000);
        bar.setValue(cancelado ? 1200 : 5000);
        status.painel(2)->setText(u("1200 / 5000 bytes"));
        status.painel(1)->setText(u("a enviar"));
        ValidateTime::IniciaProgresso(&bar, &status, 0, 100);
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.maximum(), 100);
        EXPECT_EQ(bar.value(), 0);
        EXPECT_TRUE(status.painel(2)->text().isEmpty());
        EXPECT_EQ(status.painel(1)->text(), u("a enviar"));
    }
}

// With one panel, painel(2) is null, and the reset has to skip the text and still do the bar. The
// odd starting range, 10 to 20 at 15, makes each of the three values change.
TEST(FtpTexts, ProgressWithoutASecondPanelStillResetsTheBar)
{
    QProgressBar bar;
    bar.setRange(10, 20);
    bar.setValue(15);
    BarraEstado status(1);
    ValidateTime::IniciaProgresso(&bar, &status, 0, 100);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(status.painel(2), nullptr);
}

} // namespace

} // namespace FicheiroFtpTextsTest
