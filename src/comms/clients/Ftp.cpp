/*
 * Runs each FTP operation as a blocking call over one kept libcurl connection. An operation passes
 * its ocupado check and goes through pede: prepara resets the easy handle, the operation's own
 * options follow, corre drives the multi handle and codigoDe turns the result into a table code,
 * which falha stores and reports. While corre loops, libcurl calls back into Dados for replies,
 * progress and data, and Qt events run, so other calls can arrive in mid-operation. Folder and
 * file operations need a liga that succeeded first.
 */
#include "comms/clients/Ftp.h"

#include "comms/clients/CurlTardia.h"
#include "comms/clients/ErrosFtp.h"
#include "core/Clock.h"
#include "core/UserSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cctype>
#include <cstdio>

namespace Ftp {

namespace {

// The codes of the error table the windows show.
enum Codigo : int {
    Network = 25701,
    Sistema = 25702,
    Memoria = 25706,
    Parametro = 25707,
    ServidorInvalido = 25708,
    Socket = 25709,
    SemLigacao = 25710,
    EnderecoServidor = 25712,
    Leitura = 25715,
    Escrita = 25716,
    Bloqueado = 25720,
    TempoEsgotado = 25722,
    FechadaPeloServidor = 25724,
    CriaLigacao = 25728,
    LigacaoFechada = 25730,
    Cancelada = 25731,
    CriaFicheiro = 25737,
    AbreFicheiro = 25738,
    LeFicheiro = 25739,
    EscreveFicheiro = 25740,
    Login = 25741,
    LigacaoDados = 25742,
    FicheiroOcupado = 25743,
    SemEspaco = 25744,
    ComandoNaoImplementado = 25747,
    SemLoginNoServidor = 25749,
    Acesso = 25751,
    Alocacao = 25752,
    NomeFicheiro = 25753,
    Inesperado = 25754,
    Reinicio = 25755,
    PastaLocal = 25764,
};

// True for "true", "1" or "s", whatever the case and outer blanks; a missing or other value is
// false, which for the TLS setting keeps TLS required.
bool definicaoSim(const char *nome)
{
    const QString t = UserSettings().value(QString::fromLatin1(nome)).toString().trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("s");
}

// libcurl's result, with the last reply, as one of the table's codes.
int codigoDe(CURLcode r, long resposta)
{
    // One libcurl result can cover several refusals, so for some of them the last reply picks the
    // code: CURLE_UPLOAD_FAILED gives SemEspaco after 452, Alocacao after 552 and Acesso after
    // 550.
    switch (r) {
    case CURLE_OK: return 0;
    case CURLE_LOGIN_DENIED: return Login;
    case CURLE_COULDNT_CONNECT: return SemLigacao;
    case CURLE_COULDNT_RESOLVE_HOST: return EnderecoServidor;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT: return TempoEsgotado;
    case CURLE_ABORTED_BY_CALLBACK: return Cancelada;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return ServidorInvalido;
    case CURLE_OUT_OF_MEMORY: return Memoria;
    case CURLE_BAD_FUNCTION_ARGUMENT: return Parametro;
    case CURLE_FAILED_INIT: return Sistema;
    // TLS refused by the server, or a certificate or host that does not pass: no connection made
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE: return CriaLigacao;
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED: return LigacaoDados;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND: return resposta == 530 ? SemLoginNoServidor : Acesso;
    case CURLE_FTP_COULDNT_RETR_FILE: return resposta == 550 || resposta == 553 ? Acesso : FicheiroOcupado;
    case CURLE_UPLOAD_FAILED:
        if (resposta == 452) return SemEspaco;
        if (resposta == 552) return Alocacao;
        if (resposta == 553) return NomeFicheiro;
        return Acesso;
    case CURLE_REMOTE_DISK_FULL: return SemEspaco;
    case CURLE_FTP_COULDNT_USE_REST: return Reinicio;
    case CURLE_WRITE_ERROR: return EscreveFicheiro;
    case CURLE_READ_ERROR: return LeFicheiro;
    case CURLE_FILE_COULDNT_READ_FILE: return AbreFicheiro;
    case CURLE_RECV_ERROR: return Leitura;
    case CURLE_SEND_ERROR: return Escrita;
    case CURLE_GOT_NOTHING: return FechadaPeloServidor;
    case CURLE_PARTIAL_FILE: return LigacaoFechada;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_FTP_BAD_FILE_LIST: return resposta == 500 || resposta == 502 ? ComandoNaoImplementado : Inesperado;
    default: return Network;
    }
}

// The path of a URL: each segment percent-encoded, doubled separators as one; an absolute path
// keeps its root as "%2F", and a folder its final "/" (what tells libcurl to list, not fetch).
QByteArray caminhoUrl(const QString &caminho)
{
    // "/pub//my docs/" splits into "pub" and "my docs" and comes out as "/%2Fpub/my%20docs/"; "/"
    // alone has no segments and gives "/%2F". Encoding each segment keeps a "#" or "?" in a name
    // from being read as URL syntax.
    const QStringList partes = caminho.split(u'/', Qt::SkipEmptyParts);
    QByteArray r = caminho.startsWith(u'/') ? QByteArray("/%2F") : QByteArray("/");
    QByteArrayList cod;
    for (const QString &p : partes) cod << QUrl::toPercentEncoding(p);
    r += cod.join('/');
    if (caminho.endsWith(u'/') && !partes.isEmpty()) r += '/';
    return r;
}

} // namespace

struct Cliente::Dados {
    Eventos eventos;
    QString servidor, login;
    QByteArray password;
    int tempoLimite = 60;
    const CurlTardia::Funcoes *f = nullptr;
    CURLM *multi = nullptr;
    CURL *easy = nullptr;
    bool ligado = false;
    // Refuses the calls that Qt events make from inside corre, since the single easy handle serves
    // one request at a time.
    bool ocupado = false;
    bool transferindo = false;
    // Set by cancela or desliga and read by andamento; each operation clears it at its start, so
    // an old cancel cannot stop a new request.
    bool cancelado = false;
    // Remembers that this server refused MLSD, so later listings go straight to LIST until the
    // connection is closed.
    bool semMlsd = false;
    QString pasta;
    int erro = 0;
    qint64 transferidos = 0;
    // during one operation
    QByteArray linhaPendente;
    int codigoMultilinha = 0;
    QByteArray recebido;   // a listing's bytes
    // Borrowed from the stack of recebe or envia, which set it back to null before their QFile
    // goes; while it is null, received bytes go to recebido.
    QFile *ficheiro = nullptr;
    char textoErro[CURL_ERROR_SIZE] = {};

    ~Dados() { fecha(); }

    // Frees the easy handle before the multi handle, which corre has already detached it from. A
    // second call finds null handles and frees nothing.
    void fecha()
    {
        if (!f) return;
        if (easy) f->easy_cleanup(easy);
        if (multi) f->multi_cleanup(multi); // ends the kept connection with a QUIT
        easy = nullptr;
        multi = nullptr;
        ligado = false;
        semMlsd = false;
    }

    // "host" becomes "host:21", while "host:2121" stays as given.
    QByteArray url(const QString &caminho) const
    {
        QString s = servidor.trimmed();
        if (!s.contains(u':')) s += QStringLiteral(":21");
        return "ftp://" + s.toUtf8() + caminhoUrl(caminho);
    }

    // An absolute remote path: a relative one is taken from the folder the connection is in.
    QString absoluto(const QString &caminho) const
    {
        if (caminho.startsWith(u'/')) return caminho;
        return (pasta.endsWith(u'/') ? pasta : pasta + u'/') + caminho;
    }

    // The easy handle, made once and kept: its connection lives in the multi handle's cache.
    int prepara()
    {
        if (!f) {
            const CurlTardia::Aberta &a = CurlTardia::curl();
            if (!a.f) return Sistema;
            f = &*a.f;
        }
        if (!multi) multi = f->multi_init();
        if (!easy) easy = f->easy_init();
        if (!multi || !easy) return Sistema;
        CURL *h = easy;
        f->easy_setopt(h, CURLOPT_ERRORBUFFER, textoErro);
        f->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // CURLUSESSL_ALL fails the request when the server offers no TLS; CURLUSESSL_TRY goes on
        // in plain text. The setting is read again for each request.
        f->easy_setopt(h, CURLOPT_USE_SSL, long(definicaoSim(PermiteSemTlsDefinicao) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        f->easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        f->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        f->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        const QByteArray ca = UserSettings().value(QString::fromLatin1(CertificadosDefinicao)).toString().toLocal8Bit();
        f->easy_setopt(h, CURLOPT_CAINFO, ca.isEmpty() ? nullptr : ca.constData());
        f->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(tempoLimite));
        f->easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(tempoLimite));
        // Gives up a transfer that stays under 1 byte per second for tempoLimite seconds. The
        // total time has no limit, so a large file may take as long as it needs.
        f->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        f->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(tempoLimite));
        f->easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        const QByteArray u = login.toUtf8();
        f->easy_setopt(h, CURLOPT_USERNAME, u.constData());
        f->easy_setopt(h, CURLOPT_PASSWORD, password.constData());
        // The server's replies come from its incoming lines only: what goes out (a PASS) is never read.
        f->easy_setopt(h, CURLOPT_VERBOSE, 1L);
        // libcurl calls this while CURLOPT_VERBOSE is on; without it eventos.resposta would get
        // nothing and the trace would go to stderr.
        f->easy_setopt(h, CURLOPT_DEBUGFUNCTION, &Dados::depura);
        f->easy_setopt(h, CURLOPT_DEBUGDATA, this);
        f->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Dados::andamento);
        f->easy_setopt(h, CURLOPT_XFERINFODATA, this);
        // libcurl skips andamento unless this is 0, and cancela would then have no effect.
        f->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        // each operation sets what it needs from a clean state
        f->easy_setopt(h, CURLOPT_NOBODY, 0L);
        f->easy_setopt(h, CURLOPT_UPLOAD, 0L);
        f->easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
        f->easy_setopt(h, CURLOPT_WRITEFUNCTION, &Dados::escreve);
        f->easy_setopt(h, CURLOPT_WRITEDATA, this);
        f->easy_setopt(h, CURLOPT_READFUNCTION, &Dados::le);
        f->easy_setopt(h, CURLOPT_READDATA, this);
        f->easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
        return 0;
    }

    static int depura(CURL *, curl_infotype tipo, char *dados, size_t n, void *p)
    {
        if (tipo == CURLINFO_HEADER_IN) static_cast<Dados *>(p)->resposta(QByteArray(dados, qsizetype(n)));
        return 0;
    }

    // Cuts the incoming bytes into reply lines for eventos.resposta. "220-Hello" gives 220 with
    // "Hello" and opens a multi-line reply; a next line "more" has no code of its own and is given
    // 220; "220 Ready" closes it. A line cut short waits in linhaPendente until its end arrives.
    void resposta(const QByteArray &bytes)
    {
        linhaPendente += bytes;
        for (qsizetype fim; (fim = linhaPendente.indexOf('\n')) >= 0;) {
            QByteArray l = linhaPendente.left(fim);
            linhaPendente.remove(0, fim + 1);
            if (l.endsWith('\r')) l.chop(1);
            int codigo = codigoMultilinha;
            QByteArray texto = l;
            const bool temCodigo = l.size() >= 3 && std::isdigit(uchar(l[0])) && std::isdigit(uchar(l[1])) &&
                                   std::isdigit(uchar(l[2])) && (l.size() == 3 || l[3] == ' ' || l[3] == '-');
            if (temCodigo) {
                codigo = l.left(3).toInt();
                texto = l.size() > 4 ? l.mid(4) : QByteArray();
                codigoMultilinha = l.size() > 3 && l[3] == '-' ? codigo : 0;
            }
            if (eventos.resposta) eventos.resposta(codigo, QString::fromUtf8(texto));
        }
    }

    // Returning 1 makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which becomes Cancelada. The
    // flag is read again at the end because the progresso handler may itself call cancela.
    static int andamento(void *p, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
    {
        auto *d = static_cast<Dados *>(p);
        if (d->cancelado) return 1;
        if (d->transferindo && d->eventos.progresso) d->eventos.progresso(qint64(dlnow > 0 ? dlnow : ulnow));
        return d->cancelado ? 1 : 0;
    }

    // Returning a count other than n makes libcurl stop with CURLE_WRITE_ERROR, so a full disk
    // during a fetch ends as EscreveFicheiro.
    static size_t escreve(char *dados, size_t, size_t n, void *p)
    {
        auto *d = static_cast<Dados *>(p);
        if (d->ficheiro) return d->ficheiro->write(dados, qint64(n)) == qint64(n) ? n : 0;
        d->recebido.append(dados, qsizetype(n));
        return n;
    }

    static size_t le(char *dados, size_t tamanho, size_t n, void *p)
    {
        auto *d = static_cast<Dados *>(p);
        if (!d->ficheiro) return 0;
        const qint64 lidos = d->ficheiro->read(dados, qint64(tamanho * n));
        return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
    }

    // Runs the prepared request on the multi handle, letting the window's events run meanwhile.
    CURLcode corre()
    {
        textoErro[0] = 0;
        // A half-read reply of the request before must not run into this one's first line.
        linhaPendente.clear();
        codigoMultilinha = 0;
        if (f->multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
        CURLcode r = CURLE_OK;
        for (bool acabou = false; !acabou;) {
            int aCorrer = 0;
            if (f->multi_perform(multi, &aCorrer) != CURLM_OK) {
                r = CURLE_FAILED_INIT;
                break;
            }
            int nMsgs = 0;
            // The transfer's result comes in its CURLMSG_DONE message, not from multi_perform. It
            // is copied at once, as libcurl owns the message and may drop it when the handle is
            // removed.
            while (CURLMsg *m = f->multi_info_read(multi, &nMsgs))
                if (m->msg == CURLMSG_DONE && m->easy_handle == easy) {
                    r = m->data.result;
                    acabou = true;
                }
            if (acabou) break;
            // Waits up to 20 ms for network activity, so the loop neither spins nor holds up the
            // window for long.
            f->multi_poll(multi, nullptr, 0, 20, nullptr);
            // Handlers run here may call back into the client, but must not destroy it, because
            // the loop goes on using this object.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Reached after a failed multi_perform too: a handle left attached could not be added for
        // the next request. The open connection stays with the multi handle.
        f->multi_remove_handle(multi, easy);
        return r;
    }

    long ultimaResposta() const
    {
        long c = 0;
        f->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c);
        return c;
    }

    // Stores the result of an operation, so 0 clears the error of the one before; eventos.erro is
    // called for non-zero codes.
    int falha(int codigo)
    {
        erro = codigo;
        if (codigo && eventos.erro) eventos.erro(codigo, Ftp::DescricaoErroFTP(codigo));
        return codigo;
    }

    // One request; 0 or its code. A failure to connect or log in leaves the client disconnected.
    int pede(const QString &caminho, const std::function<void()> &opcoes)
    {
        // Its caller reports the failure, as for every other code.
        if (const int p = prepara()) return p;
        const QByteArray u = url(caminho);
        f->easy_setopt(easy, CURLOPT_URL, u.constData());
        // Must come after prepara, whose resets would wipe what the caller sets here.
        if (opcoes) opcoes();
        const CURLcode r = corre();
        int codigo = codigoDe(r, ultimaResposta());
        // A cancel counts when the request really failed; one that finished first keeps its 0.
        if (cancelado && r != CURLE_OK) codigo = Cancelada;
        // These codes mean there is no usable session, so folder and file operations answer
        // SemLigacao until liga succeeds again.
        if (codigo == Login || codigo == SemLigacao || codigo == CriaLigacao || codigo == EnderecoServidor ||
            codigo == ServidorInvalido || codigo == Sistema)
            ligado = false;
        return codigo;
    }

    // The final "/" makes libcurl treat the path as a folder, and comando replaces its default
    // listing command. The raw bytes stay in recebido for the caller to parse.
    int lista(const QString &caminho, const QByteArray &comando, int &codigo)
    {
        recebido.clear();
        codigo = pede(caminho.endsWith(u'/') ? caminho : caminho + u'/', [&] {
            f->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, comando.constData());
        });
        return codigo;
    }
};

Cliente::Cliente(Eventos eventos) : d(new Dados)
{
    d->eventos = std::move(eventos);
}

Cliente::~Cliente()
{
    delete d;
}

void Cliente::defineServidor(const QString &servidor)
{
    d->servidor = servidor;
}

void Cliente::defineLogin(const QString &login)
{
    d->login = login;
}

void Cliente::definePassword(const QString &password)
{
    d->password.fill('\0');
    d->password = password.toUtf8();
}

// Zero or a negative value becomes 1, since libcurl reads 0 as its own default or as no limit.
void Cliente::defineTempoLimite(int segundos)
{
    d->tempoLimite = qMax(1, segundos);
}

int Cliente::liga()
{
    if (d->ocupado) return d->falha(Bloqueado);
    d->ocupado = true;
    // Starts afresh: an open connection is closed and semMlsd forgotten, as servidor may now name
    // another server.
    d->fecha();
    d->cancelado = false;
    d->pasta.clear();
    const int r = d->pede(QStringLiteral("/"), [this] { d->f->easy_setopt(d->easy, CURLOPT_NOBODY, 1L); });
    if (r == 0) {
        d->ligado = true;
        char *entrada = nullptr;
        d->f->easy_getinfo(d->easy, CURLINFO_FTP_ENTRY_PATH, &entrada);
        d->pasta = entrada && *entrada ? QString::fromUtf8(entrada) : QStringLiteral("/");
    } else {
        d->fecha();
    }
    d->ocupado = false;
    d->falha(r);
    return r;
}

int Cliente::ultimoErro() const
{
    return d->erro;
}

QString Cliente::ultimoErroTexto() const
{
    return Ftp::DescricaoErroFTP(d->erro);
}

void Cliente::definePastaRemota(const QString &pasta)
{
    (void)mudaPasta(pasta);
}

QString Cliente::pastaRemota() const
{
    return d->pasta;
}

int Cliente::mudaPasta(const QString &pasta)
{
    if (!d->ligado) return d->falha(SemLigacao);
    if (d->ocupado) return d->falha(Bloqueado);
    d->ocupado = true;
    d->cancelado = false;
    // With pasta at "/pub", "docs" is asked for as "/pub/docs/" and kept as "/pub/docs"; "/"
    // shrinks to nothing and is put back as "/". A refused change keeps the old folder.
    QString alvo = d->absoluto(pasta);
    if (!alvo.endsWith(u'/')) alvo += u'/';
    const int r = d->pede(alvo, [this] { d->f->easy_setopt(d->easy, CURLOPT_NOBODY, 1L); });
    if (r == 0) {
        alvo.chop(1);
        d->pasta = alvo.isEmpty() ? QStringLiteral("/") : alvo;
    }
    d->ocupado = false;
    return d->falha(r);
}

int Cliente::lista(const QString &pasta, QList<Entrada> &entradas)
{
    entradas.clear();
    if (!d->ligado) return d->falha(SemLigacao);
    if (d->ocupado) return d->falha(Bloqueado);
    d->ocupado = true;
    d->cancelado = false;
    const QString alvo = d->absoluto(pasta.isEmpty() ? d->pasta : pasta);
    int r = 0;
    if (!d->semMlsd) {
        d->lista(alvo, "MLSD", r);
        // A server without MLSD refuses the command itself; anything else is the listing's own failure.
        const long resposta = d->ultimaResposta();
        if (r != 0 && (resposta == 500 || resposta == 502 || resposta == 504 || resposta == 501) && !d->cancelado) {
            d->semMlsd = true;
        } else if (r == 0) {
            entradas = interpretaMlsd(d->recebido);
        }
    }
    // Not an else: it also runs right after a refused MLSD, and its result then replaces the one
    // in r.
    if (d->semMlsd) {
        d->lista(alvo, "LIST", r);
        if (r == 0) entradas = interpretaList(d->recebido);
    }
    d->recebido.clear();
    d->ocupado = false;
    return d->falha(r);
}

int Cliente::recebe(const QString &local, const QString &remoto)
{
    d->transferidos = 0;
    if (!d->ligado) return d->falha(SemLigacao);
    if (d->ocupado) return d->falha(Bloqueado);
    const QString parcial = local + QStringLiteral(".part");
    const QFileInfo pastaLocal(QFileInfo(local).absolutePath());
    if (!pastaLocal.isDir()) return d->falha(PastaLocal);
    QFile ficheiro(parcial);
    if (!ficheiro.open(QIODevice::WriteOnly | QIODevice::Truncate)) return d->falha(CriaFicheiro);
    d->ocupado = true;
    d->transferindo = true;
    d->cancelado = false;
    d->ficheiro = &ficheiro;
    int r = d->pede(d->absoluto(remoto), {});
    d->ficheiro = nullptr;
    curl_off_t n = 0;
    d->f->easy_getinfo(d->easy, CURLINFO_SIZE_DOWNLOAD_T, &n);
    d->transferidos = qint64(n);
    // QFile buffers its writes, so a full disk may not show until this flush; it has to be checked
    // before the rename.
    if (r == 0 && !ficheiro.flush()) r = EscreveFicheiro;
    // Closed before it is renamed. The rename is std::rename because QFile::rename refuses a
    // target that exists.
    ficheiro.close();
    // Renamed over the old file only when whole: a failed fetch leaves it as it was.
    if (r == 0 && std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(local).constData()) != 0)
        r = CriaFicheiro;
    if (r != 0) QFile::remove(parcial);
    // Comes before the flags drop, so an erro handler still sees estado() 4, and an operation it
    // starts is refused as Bloqueado.
    d->falha(r);
    d->transferindo = false;
    d->ocupado = false;
    return r;
}

int Cliente::envia(const QString &local, const QString &remoto)
{
    d->transferidos = 0;
    if (!d->ligado) return d->falha(SemLigacao);
    if (d->ocupado) return d->falha(Bloqueado);
    QFile ficheiro(local);
    if (!ficheiro.open(QIODevice::ReadOnly)) return d->falha(AbreFicheiro);
    d->ocupado = true;
    d->transferindo = true;
    d->cancelado = false;
    d->ficheiro = &ficheiro;
    const qint64 tamanho = ficheiro.size();
    const int r = d->pede(d->absoluto(remoto), [&] {
        d->f->easy_setopt(d->easy, CURLOPT_UPLOAD, 1L);
        d->f->easy_setopt(d->easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(tamanho));
    });
    d->ficheiro = nullptr;
    curl_off_t n = 0;
    d->f->easy_getinfo(d->easy, CURLINFO_SIZE_UPLOAD_T, &n);
    d->transferidos = qint64(n);
    d->falha(r);
    d->transferindo = false;
    d->ocupado = false;
    return r;
}

qint64 Cliente::bytesTransferidos() const
{
    // Set when a transfer ends; while one runs this gives 0, and eventos.progresso carries the
    // running figure.
    return d->transferidos;
}

int Cliente::estado() const
{
    if (d->transferindo) return 4;
    return d->ligado ? 1 : 0;
}

void Cliente::cancela()
{
    // Ignored when idle. The running operation stops at its next andamento call, not at once.
    if (d->ocupado) d->cancelado = true;
}

void Cliente::desliga()
{
    // The handles are in use under corre and must not be freed here, so a running operation is
    // told to stop and the connection stays open.
    if (d->ocupado) {
        d->cancelado = true;
        return;
    }
    d->fecha();
    d->pasta.clear();
}

QList<Entrada> interpretaList(const QByteArray &texto)
{
    return interpretaList(texto, Clock::today());
}

} // namespace Ftp
