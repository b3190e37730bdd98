#pragma once
// One mail message through an SMTP server (libcurl): MIME with the body and the attached files
// byte for byte, STARTTLS with certificate checks. Plain text only where the setting
// `Correio/PermiteSemTLS` says so. The password goes to libcurl alone, never into a log, a
// detail or an argument of a program.
#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Smtp {

struct Mensagem {
    QString servidor; // host or host:port; port 25 when none is given
    QString para;     // addresses separated by commas or semicolons
    QString de;
    QString assunto;
    QString texto;
    QString cc;
    QStringList anexos; // full paths
    QString login, password;
};

// The error numbers of a failed send; the text is the message to show.
enum Falha : qint32 { SemOrigem = 1, Anexo = 2, Ligacao = 3, Envio = 4, Cancelado = 5, SemDestino = 6 };

// Installation settings (per user, falling back to the machine's).
inline constexpr const char *PermiteSemTlsDefinicao = "Correio/PermiteSemTLS"; // default false
inline constexpr const char *CertificadosDefinicao = "Correio/CertificadosCA"; // a CA file; empty: the system's

// Sends the message. `continua` runs while the transfer goes on (let the interface paint) and
// stops it by answering false.
Status envia(const Mensagem &m, const std::function<bool()> &continua = {});

// The addresses of a list "a@x, b@y; c@z", trimmed, empty ones left out.
QStringList enderecos(const QString &lista);

} // namespace Smtp
