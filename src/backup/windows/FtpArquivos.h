#pragma once
// The archives' FTP hand-offs filled by the FTP windows (Arquivo::enviaFtp, Arquivo::recebeFtp).
namespace FtpArquivos {

// Arquivo::enviaFtp sends the archive through the unattended FTP window; Arquivo::recebeFtp
// fetches one through the interactive client.
void instala();

} // namespace FtpArquivos
