// libFuzzer's entry to the same targets (built with clang by fuzz/libfuzzer): the target is named by
// MARVOLEN_ALVO; the .xls child is found beside the binary, as the program finds it.
#include "Alvos.h"
#include "core/NumerosC.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
QString alvo;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    NumerosC::fixa();
    alvo = qEnvironmentVariable("MARVOLEN_ALVO");
    if (alvo != u"cardfile_text" && alvo != u"cardfile_xlsx" && alvo != u"cardfile_xls" && alvo != u"archive_table" &&
        alvo != u"archive_members" && alvo != u"contacts_vcard" && alvo != u"ftp_listing") {
        std::fprintf(stderr, "MARVOLEN_ALVO: cardfile_text, cardfile_xlsx, cardfile_xls, archive_table, archive_members, "
                             "contacts_vcard ou ftp_listing\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *dados, size_t n)
{
    Alvos::le(alvo, QByteArray(reinterpret_cast<const char *>(dados), qsizetype(n)));
    return 0;
}
