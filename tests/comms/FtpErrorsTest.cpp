// The FTP client's error texts.
#include "comms/clients/ErrosFtp.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace FtpErrorsTest {

namespace {

// Codes on both sides of the known range, 25700 and 25765, give an empty text, and so do 0 and the
// negative of a known code. Several codes share one text, such as 25710 and 25711, so a text does
// not lead back to its code.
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
    // EXPECT lets the loop go on after a mismatch, and the streamed code tells which row failed.
    for (const Caso &c : casos) EXPECT_EQ(Ftp::DescricaoErroFTP(c.codigo), u(c.texto)) << c.codigo;
}

TEST(FtpTexts, EveryCodeOfTheRangeHasAText)
{
    // Both ends are included. Only emptiness is checked here, so a code absent from the table,
    // such as 25702, must have a text but its wording stays free.
    for (qint32 c = 25701; c <= 25764; ++c) EXPECT_FALSE(Ftp::DescricaoErroFTP(c).isEmpty()) << c;
}

} // namespace

} // namespace FtpErrorsTest
