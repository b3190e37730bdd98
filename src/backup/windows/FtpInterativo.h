#pragma once
// The archive's fetch from the FTP server through the interactive client: installed as
// Arquivo::recebeFtp by the program's start-up.
namespace FtpInterativo {
void instala();
} // namespace FtpInterativo
