#pragma once
// The archives' FTP hand-off filled by the FTP windows (Arquivo::enviaFtp).
namespace FtpArquivos {

// Arquivo::enviaFtp sends the archive through the unattended FTP window.
void instala();

} // namespace FtpArquivos
