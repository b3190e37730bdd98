/*
 * Sends one mail through libcurl, reached by a table of functions that may be unavailable. envia()
 * checks addresses and attachments before it creates a handle, then sets the connection, the
 * envelope, the headers and the MIME parts, and runs the transfer in one blocking call. The
 * buffers and lists given to the handle are locals that must stay alive until that call returns.
 * While it runs, progresso() asks the caller whether to go on; afterwards the curl code and the
 * server's last reply choose the Falha number.
 */
#include "comms/clients/Smtp.h"

#include "comms/clients/CurlTardia.h"
#include "core/UserSettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>
#include <memory>

namespace Smtp {

namespace {

using Curl = CurlTardia::Funcoes;

// A header value in RFC 2047 form when it is not plain ASCII.
QByteArray cabecalho(const QString &v)
{
    const QByteArray u = v.toUtf8();
    bool ascii = true;
    // Line breaks force the encoded form too, so a subject cannot begin a header line of its own.
    // "Olá" becomes "=?UTF-8?B?T2zDoQ==?=".
    for (char c : u) ascii = ascii && uchar(c) < 0x80 && c != '\r' && c != '\n';
    if (ascii) return u;
    return "=?UTF-8?B?" + u.toBase64() + "?=";
}

QByteArray caixa(const QString &endereco) { return "<" + endereco.toUtf8() + ">"; }

bool definicao(const char *nome)
{
    const QVariant v = UserSettings().value(QString::fromLatin1(nome));
    const QString t = v.toString().trimmed().toLower();
    // Anything else counts as false, a missing setting included.
    return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("s");
}

// Lives on envia()'s stack and reaches progresso() as a raw pointer, which holds because the
// transfer ends before envia() returns.
struct Estado {
    const std::function<bool()> *continua = nullptr;
    bool cancelado = false;
};

int progresso(void *p, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *e = static_cast<Estado *>(p);
    // An empty std::function would throw when called, so it is tested first. The non-zero return
    // makes libcurl abort the transfer.
    if (e->continua && *e->continua && !(*e->continua)()) {
        e->cancelado = true;
        return 1;
    }
    return 0;
}

} // namespace

QStringList enderecos(const QString &lista)
{
    QStringList r;
    for (const QString &a : lista.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!a.trimmed().isEmpty()) r << a.trimmed();
    return r;
}

Status envia(const Mensagem &m, const std::function<bool()> &continua)
{
    const CurlTardia::Aberta &aberta = CurlTardia::curl();
    if (!aberta.f) return Error(Ligacao, QStringLiteral("Não foi possível conectar ao servidor!"), aberta.erro);
    const Curl *f = &*aberta.f;
    const QString de = m.de.trimmed();
    if (de.isEmpty()) return Error(SemOrigem, QStringLiteral("Tem que introduzir um email origem!."));
    const QStringList para = enderecos(m.para), cc = enderecos(m.cc);
    if (para.isEmpty()) return Error(SemDestino, QStringLiteral("Não pode Exportar Sem Indicar o Destinatário!"));
    // Checked before connecting, so a missing file is reported without any contact with the
    // server.
    for (const QString &a : m.anexos)
        if (!QFileInfo(a).isFile() || !QFileInfo(a).isReadable())
            return Error(Anexo, QStringLiteral("Não foi possível anexar o ficheiro ") + a);

    // Declared before the lists and the MIME tree, so it is destroyed after them.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(f->easy_init(), f->easy_cleanup);
    if (!c) return Error(Ligacao, QStringLiteral("Não foi possível conectar ao servidor!"), QStringLiteral("curl_easy_init"));
    CURL *h = c.get();
    // Starts empty: an empty text after a failure means libcurl wrote no detail, and
    // easy_strerror() is used instead.
    char erro[CURL_ERROR_SIZE] = {};
    QString servidor = m.servidor.trimmed();
    if (!servidor.contains(u':')) servidor += QStringLiteral(":25");
    const QByteArray url = "smtp://" + servidor.toUtf8();
    f->easy_setopt(h, CURLOPT_URL, url.constData());
    f->easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    // CURLUSESSL_ALL fails the transfer when TLS cannot be had, while CURLUSESSL_TRY goes on
    // without it. The option is read as a long from variable arguments, hence the cast.
    f->easy_setopt(h, CURLOPT_USE_SSL, long(definicao(PermiteSemTlsDefinicao) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    f->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    f->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = UserSettings().value(QString::fromLatin1(CertificadosDefinicao)).toString().toLocal8Bit();
    if (!ca.isEmpty()) f->easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    f->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 60L);
    // Together with the next option, gives up when less than 1 byte per second moves for 120
    // seconds. There is no limit on the total time, so a large attachment may take as long as it
    // needs.
    f->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    f->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 120L);
    f->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    const QByteArray login = m.login.toUtf8(), password = m.password.toUtf8();
    if (!login.isEmpty()) {
        f->easy_setopt(h, CURLOPT_USERNAME, login.constData());
        f->easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray origem = caixa(de);
    f->easy_setopt(h, CURLOPT_MAIL_FROM, origem.constData());
    curl_slist *rcpt = nullptr;
    // The Cc addresses must be in the envelope as well, since the header alone delivers nothing.
    // slist_append() copies the text, so the temporary may go.
    for (const QString &a : para + cc) rcpt = f->slist_append(rcpt, caixa(a).constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptDono(rcpt, f->slist_free_all);
    f->easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);

    curl_slist *cab = nullptr;
    const auto poe = [&](const QByteArray &linha) { cab = f->slist_append(cab, linha.constData()); };
    // The C locale keeps day and month names in English whatever the system's language, and the
    // UTC clock matches the fixed "+0000".
    poe("Date: " + QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " +0000");
    poe("From: " + origem);
    poe("To: " + para.join(QStringLiteral(", ")).toUtf8());
    if (!cc.isEmpty()) poe("Cc: " + cc.join(QStringLiteral(", ")).toUtf8());
    if (!m.assunto.trimmed().isEmpty()) poe("Subject: " + cabecalho(m.assunto.trimmed()));
    const QByteArray dominio = de.section(u'@', 1).toUtf8();
    poe("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
        (dominio.isEmpty() ? QByteArray("marvolen") : dominio) + ">");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabDono(cab, f->slist_free_all);
    f->easy_setopt(h, CURLOPT_HTTPHEADER, cab);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(f->mime_init(h), f->mime_free);
    // A blank text still gives a body part, with no bytes.
    const QByteArray corpo = m.texto.trimmed().isEmpty() ? QByteArray() : m.texto.toUtf8();
    curl_mimepart *p = f->mime_addpart(mime.get());
    f->mime_data(p, corpo.constData(), size_t(corpo.size()));
    f->mime_type(p, "text/plain; charset=utf-8");
    f->mime_encoder(p, "quoted-printable");
    for (const QString &a : m.anexos) {
        p = f->mime_addpart(mime.get());
        const QByteArray caminho = QFile::encodeName(a), nome = QFileInfo(a).fileName().toUtf8();
        if (f->mime_filedata(p, caminho.constData()) != CURLE_OK)
            return Error(Anexo, QStringLiteral("Não foi possível anexar o ficheiro ") + a);
        // mime_filedata() also sets a name taken from the path, so the UTF-8 name has to be set
        // after it.
        f->mime_filename(p, nome.constData());
        f->mime_type(p, a.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                                                                                   : "application/octet-stream");
        f->mime_encoder(p, "base64");
    }
    f->easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    Estado estado{&continua};
    f->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progresso);
    f->easy_setopt(h, CURLOPT_XFERINFODATA, &estado);
    // libcurl calls the progress function only when this is 0.
    f->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    const CURLcode r = f->easy_perform(h);
    if (r == CURLE_OK) return {};
    const QString detalhe = QString::fromUtf8(erro[0] ? erro : f->easy_strerror(r)) + QStringLiteral(" (") + servidor +
                            u')';
    if (estado.cancelado || r == CURLE_ABORTED_BY_CALLBACK)
        return Error(Cancelado, QStringLiteral("Cancelando Mensagem.."), detalhe);
    // These codes mean that data stopped moving, so they count as a failed send whatever the
    // server last replied.
    switch (r) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_SEND_FAIL_REWIND:
        return Error(Envio, QStringLiteral("Não foi possível enviar a mensagem!"), detalhe);
    default:
        break;
    }
    // A refused sender or recipient is the server's answer to the message, not to the connection.
    long codigo = 0;
    f->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
    // A 550 for a recipient is reported as Envio, but a 535 that ends in CURLE_LOGIN_DENIED stays
    // a connection failure.
    if (codigo >= 500 && r != CURLE_LOGIN_DENIED && r != CURLE_USE_SSL_FAILED)
        return Error(Envio, QStringLiteral("Não foi possível enviar a mensagem!"), detalhe);
    return Error(Ligacao, QStringLiteral("Não foi possível conectar ao servidor!"), detalhe);
}

} // namespace Smtp
