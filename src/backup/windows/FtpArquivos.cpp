#include "backup/windows/FtpArquivos.h"

#include "backup/Arquivo.h"
#include "comms/frmFtpClientDirect.h"

namespace FtpArquivos {

void instala()
{
    Arquivo::enviaFtp = [](const Arquivo::EnvioFtp &e) {
        return frmFtpClientDirect::Envia(e.servidor, e.login, e.password, e.pastaServidor, e.ficheiro, e.pastaLocal);
    };
}

} // namespace FtpArquivos
