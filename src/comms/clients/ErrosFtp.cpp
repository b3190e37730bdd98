#include "comms/clients/ErrosFtp.h"

namespace Ftp {

QString DescricaoErroFTP(qint32 codigo)
{
    struct Texto {
        qint32 codigo;
        QString texto;
    };
    // The FTP client's own texts keep the spacing between constant and sentence as they had it.
    static const Texto tabela[] = {
    {25701, QStringLiteral("Erro de Network")},
    {25702, QStringLiteral("Erro de sistema")},
    {25703, QStringLiteral("ERROR_FTP_NOHANDLES  No handles available to this process")},
    {25704, QStringLiteral("Handle inválido")},
    {25705, QStringLiteral("Handle inválido")},
    {25706, QStringLiteral("Erro de memória")},
    {25707, QStringLiteral("Parâmetro inválido")},
    {25708, QStringLiteral("Servidor inválido")},
    {25709, QStringLiteral("Erro de socket")},
    {25713, QStringLiteral("Erro de socket")},
    {25710, QStringLiteral("Impossivel conectar com o servidor")},
    {25711, QStringLiteral("Impossivel conectar com o servidor")},
    {25712, QStringLiteral("Erro de detecção do IP do servidor")},
    {25714, QStringLiteral("ERROR_FTP_LISTEN  Unable to listen for connections")},
    {25715, QStringLiteral("Não foi possivel ler informação do servidor")},
    {25716, QStringLiteral("Não foi possivel escrever informação no servidor")},
    {25717, QStringLiteral("ERROR_FTP_RETRY   Operation should be retried")},
    {25718, QStringLiteral("ERROR_FTP_EOF  End of data stream on socket")},
    {25719, QStringLiteral("ERROR_FTP_OVERFLOW   Internal buffer overflow")},
    {25720, QStringLiteral("ERROR_FTP_BLOCKED Blocking operation in progress")},
    {25721, QStringLiteral("ERROR_FTP_NOTBUSY No blocking operation in progress")},
    {25722, QStringLiteral("Timeout")},
    {25723, QStringLiteral("Não foi possivel sincrinizar com o servidor")},
    {25724, QStringLiteral("Connecção fechada pelo servidor")},
    {25725, QStringLiteral("Servidor não disponivel")},
    {25726, QStringLiteral("Servidor não disponivel")},
    {25727, QStringLiteral("Servidor não disponivel")},
    {25728, QStringLiteral("Impossivel criar conecção")},
    {25729, QStringLiteral("já existe uma conecção")},
    {25730, QStringLiteral("conecção fechada")},
    {25731, QStringLiteral("Operação cancelada")},
    {25732, QStringLiteral("ERROR_FTP_READONLY   Data connection is read-only")},
    {25733, QStringLiteral("ERROR_FTP_WRITEONLY  Data connection is write-only")},
    {25734, QStringLiteral("ERROR_FTP_FILETYPE   Invalid file type specified")},
    {25735, QStringLiteral("ERROR_FTP_PASSIVE Data connection is passive")},
    {25736, QStringLiteral("ERROR_FTP_ADDRESS Unable to determine server address")},
    {25737, QStringLiteral("ERROR_FTP_CREATEFILE Unable to create local file")},
    {25738, QStringLiteral("ERROR_FTP_OPENFILE   Unable to open local file")},
    {25739, QStringLiteral("ERROR_FTP_READFILE   Unable to read from local file")},
    {25740, QStringLiteral("ERROR_FTP_WRITEFILE  Unable to write to local file")},
    {25741, QStringLiteral("Login ou Password inválidos!")},
    {25742, QStringLiteral("ERROR_FTP_OPENFAIL   Unable to open data connection to server")},
    {25743, QStringLiteral("ERROR_FTP_FILEBUSY   Remote file is unavailable")},
    {25744, QStringLiteral("ERROR_FTP_NOSPACE Insufficient storage on server")},
    {25745, QStringLiteral("ERROR_FTP_COMMAND Invalid command specified")},
    {25746, QStringLiteral("ERROR_FTP_ARGUMENT   Invalid command argument specified")},
    {25747, QStringLiteral("ERROR_FTP_CMDIMP  Command not implemented on this server")},
    {25748, QStringLiteral("ERROR_FTP_CMDSEQ  Invalid command sequence")},
    {25749, QStringLiteral("ERROR_FTP_NOLOGIN No user logged in on server")},
    {25750, QStringLiteral("ERROR_FTP_NOACCOUNT  Account required for storing files")},
    {25751, QStringLiteral("ERROR_FTP_ACCESS  Unable to access file on server")},
    {25752, QStringLiteral("ERROR_FTP_FILEALLOC  File exceeded storage allocation")},
    {25753, QStringLiteral("ERROR_FTP_FILENAME   Invalid file name specified")},
    {25754, QStringLiteral("ERROR_FTP_UNEXPECTED Unexpected result code returned by server")},
    {25755, QStringLiteral("ERROR_FTP_RESTART Unable to restart file transfers on this server")},
    {25756, QStringLiteral("ERROR_FTP_SERVERTYPE Unknown server type")},
    {25757, QStringLiteral("ERROR_FTP_NOFILELIST No file list returned by server")},
    {25758, QStringLiteral("ERROR_FTP_PARSELIST  Unable to parse file list")},
    {25759, QStringLiteral("ERROR_FTP_ENDOFLIST  End of file list")},
    {25760, QStringLiteral("ERROR_FTP_NOTSUPPORTED  Operation is not supported on this server")},
    {25761, QStringLiteral("ERROR_FTP_PROXYTYPE  Invalid proxy server type specified")},
    {25762, QStringLiteral("ERROR_FTP_PROXYLOGIN Unable to login to proxy server")},
    {25763, QStringLiteral("ERROR_FTP_NOFILES No files matching wildcard specification")},
    {25764, QStringLiteral("ERROR_FTP_LOCALPATH  Local directory path is invalid or cannot be accessed")},
    };
    for (const Texto &t : tabela)
        if (t.codigo == codigo) return t.texto;
    return QString();
}

} // namespace Ftp
