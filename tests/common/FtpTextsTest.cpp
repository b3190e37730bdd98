// The FTP windows' error texts and their progress reset.
#include "common/ValidateTime.h"
#include "support/Text.h"
#include "ui/BarraEstado.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace FicheiroFtpTextsTest {

namespace {

TEST(FtpTexts, CodesAndTheirTexts)
{
    struct Caso {
        qint32 codigo;
        const char *texto;
    } casos[] = {
        {0, ""},
        {25700, ""},
        {25765, ""},
        {-25701, ""},
        {25701, "Erro de Network"},
        {25703, "ERROR_FTP_NOHANDLES  No handles available to this process"},
        {25704, "Handle inválido"},
        {25705, "Handle inválido"},
        {25709, "Erro de socket"},
        {25710, "Impossivel conectar com o servidor"},
        {25711, "Impossivel conectar com o servidor"},
        {25712, "Erro de detecção do IP do servidor"},
        {25713, "Erro de socket"},
        {25717, "ERROR_FTP_RETRY   Operation should be retried"},
        {25720, "ERROR_FTP_BLOCKED Blocking operation in progress"},
        {25722, "Timeout"},
        {25723, "Não foi possivel sincrinizar com o servidor"},
        {25725, "Servidor não disponivel"},
        {25727, "Servidor não disponivel"},
        {25729, "já existe uma conecção"},
        {25741, "Login ou Password inválidos!"},
        {25760, "ERROR_FTP_NOTSUPPORTED  Operation is not supported on this server"},
        {25763, "ERROR_FTP_NOFILES No files matching wildcard specification"},
        {25764, "ERROR_FTP_LOCALPATH  Local directory path is invalid or cannot be accessed"},
    };
    for (const Caso &c : casos) EXPECT_EQ(ValidateTime::DescricaoErroFTP(c.codigo), u(c.texto)) << c.codigo;
}

TEST(FtpTexts, EveryCodeOfTheRangeHasAText)
{
    for (qint32 c = 25701; c <= 25764; ++c) EXPECT_FALSE(ValidateTime::DescricaoErroFTP(c).isEmpty()) << c;
}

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
