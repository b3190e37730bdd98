#include "backup/windows/FtpArquivos.h"

#include "backup/Arquivo.h"
#include "comms/frmFtpClient.h"
#include "comms/frmFtpClientDirect.h"

namespace FtpArquivos {

void instala()
{
    Arquivo::enviaFtp = [](const Arquivo::EnvioFtp &e) {
        return frmFtpClientDirect::Envia(e.servidor, e.login, e.password, e.pastaServidor, e.ficheiro, e.pastaLocal);
    };
    // The client shows what goes wrong in its own window (the connection's text, the replies),
    // so the fetch itself ends well once the user closes it.
    Arquivo::recebeFtp = [](const Arquivo::EnvioFtp &e) -> Status {
        frmFtpClient::ShowDownLoad(e.servidor, e.login, e.password, e.pastaServidor, e.pastaLocal);
        return {};
    };
}

} // namespace FtpArquivos
