#pragma once
// The texts the FTP client gives its error codes, shown by the FTP windows.
#include <QString>

namespace Ftp {

// The text shown for an FTP client's error code; empty for a code it does not know (0 among them).
QString DescricaoErroFTP(qint32 codigo);

} // namespace Ftp
