#include "backup/windows/FtpInterativo.h"

#include "backup/Arquivo.h"
#include "comms/frmFtpClient.h"

namespace FtpInterativo {

void instala()
{
    // The client shows what goes wrong in its own window (the connection's text, the replies),
    // so the hand-off itself ends well once the user closes it.
    Arquivo::recebeFtp = [](const Arquivo::EnvioFtp &e) -> Status {
        frmFtpClient::ShowDownLoad(e.servidor, e.login, e.password, e.pastaServidor, e.pastaLocal);
        return {};
    };
}

} // namespace FtpInterativo
