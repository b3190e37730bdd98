// The seeds of the FTP listings' fuzz target: MLSD and LIST replies as servers give them.
// Run by the fuzz tests (with MARVOLEN_SEMENTES naming the folder), not on its own.
#include "SementesUtil.h"

namespace FicheiroFtpSeedsTest {

namespace {

TEST(DISABLED_Sementes, Listagens)
{
    const QList<QByteArray> listagens{
        "type=cdir;sizd=4096;modify=20261219094820;UNIX.mode=0777; .\r\n"
        "type=pdir;sizd=4096;modify=20261219094816; ..\r\n"
        "type=file;size=5368709120;modify=20261219094820.123;UNIX.mode=0644; Marvolen0001.Zip\r\n"
        "Type=Dir;Modify=20250102030405;Perm=el; Arquivos antigos\r\n"
        "type=file;size=1; a\\b\r\ntype=file;size=1; x\x01y\r\n",
        "total 12\r\n"
        "-rw-r--r--    1 ftp      ftp     6442450944 Jan 05 12:34 Marvolen0001.Zip\r\n"
        "drwxr-xr-x    2 owner    group        4096 Feb 29  2024 Pasta com espaços\r\n"
        "lrwxrwxrwx    1 ftp      ftp            11 Dec 31 23:59 atalho -> /etc/passwd\r\n"
        "-rw-r--r-- 1 owner 77 Jan  9 08:00 ..\n",
    };
    Sementes::escreve(QStringLiteral("ftp_listing"), listagens);
}

} // namespace

} // namespace FicheiroFtpSeedsTest
