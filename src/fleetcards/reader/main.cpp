// marvolen-leitor-xls <folha.xls>: the first sheet's rows, for the program's card scan, on
// standard output. It runs alone so that a workbook that crashes freexl ends this process only.
#include "fleetcards/LeitorXls.h"
#include "fleetcards/reader/FolhaXls.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: marvolen-leitor-xls <folha.xls>\n");
        return 2;
    }
    const QByteArray resposta = Cartoes::escreveFolha(Cartoes::leXlsNoProcesso(QByteArray(argv[1])));
    qsizetype escritos = 0;
    while (escritos < resposta.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, resposta.constData() + escritos, size_t(resposta.size() - escritos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 1;
        escritos += n;
    }
    return 0;
}
