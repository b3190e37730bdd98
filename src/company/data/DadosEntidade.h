#pragma once
// The processing entity's row (table Entidade of the configuration database): its identity and
// the mail and FTP settings that files are sent with. Read by name, column by column; written
// through GravaEntidade, which checks the right to the window's save on the server and keeps the
// two secrets unreadable to working users.
#include "core/Result.h"

#include <QString>
#include <array>
#include <optional>

class DbConnection;

namespace DadosEntidade {

// The twelve plain columns, in the order of the window's boxes.
enum Campo {
    Nome, Morada, Local, CodigoPostal, Telefones, Contribuinte, SMTPServer, SMTPLogin, EmailOrigem, FtpServer, FtpUser, FTPPath,
    NumCampos
};
inline constexpr std::array<const char *, NumCampos> Colunas{"NomeEntidade", "Morada",     "Local",      "CodigoPostal",
                                                             "Telefones",    "Contribuinte", "SMTPServer", "SMTPLogin",
                                                             "EmailOrigem",  "FtpServer",  "FtpUser",    "FTPPath"};

struct Lida {
    bool existe = false;                               // a row was found
    std::array<std::optional<QString>, NumCampos> campos; // nullopt for a Null
    bool smtpGuardada = false, ftpGuardada = false;    // a password is kept (never its text)
};
Result<Lida> Le(DbConnection &cn);

// The passwords in clear: nullopt keeps the stored one; a value (the empty text too) is stored
// enciphered. A cipher failure writes nothing.
struct Gravar {
    std::array<QString, NumCampos> campos;
    std::optional<QString> smtpPassword, ftpPassword;
};
Status Grava(DbConnection &cn, const QString &empresa, const Gravar &g);

// The installation's default servers, shown while a row holds none (machine-wide settings
// "Entidade/SMTPServer" and "Entidade/FtpServer"; empty when not set).
struct Servidores {
    QString smtp, ftp;
};
Servidores ServidoresPadrao();

} // namespace DadosEntidade
