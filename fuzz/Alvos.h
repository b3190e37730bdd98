#pragma once
// The fuzz targets, shared by the project's own driver (Condutor.cpp) and libFuzzer's
// (LibFuzzer.cpp): cardfile_text, cardfile_xlsx and cardfile_xls (through the child, as the scan);
// archive_table (the archive's table-file reader) and archive_members (the zip layer's member
// check and test on an archive's bytes); contacts_vcard (the address book's reader and its rows);
// ftp_listing (the FTP client's MLSD and LIST parsers, no unsafe name let through).
#include <QByteArray>
#include <QString>

namespace Alvos {

// .xls children stopped (by freexl or by their sanitizers): files the scan refuses.
extern int leitoresParados;

void le(const QString &alvo, const QByteArray &bytes);

} // namespace Alvos
