#pragma once
// An FTP client on libcurl for the two FTP windows: one control connection kept open between
// calls, FTPS with explicit TLS (certificate and host checked) unless `FTP/PermiteSemTLS` says so.
// Every operation runs to its end inside the call, on libcurl's multi interface under a local
// event loop, so the window paints and its Cancel works meanwhile. Results are 0 or the error
// codes whose texts `ValidateTime::DescricaoErroFTP` gives (25701..25764). The password goes to
// libcurl alone, never into a log, a reply line or an error text.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace Ftp {

inline constexpr const char *PermiteSemTlsDefinicao = "FTP/PermiteSemTLS"; // default false
inline constexpr const char *CertificadosDefinicao = "FTP/CertificadosCA"; // a CA file; empty: the system's

struct Entrada {
    QString nome;
    qint64 tamanho = 0;
    QString data; // as the window shows it
    bool pasta = false;
};

struct Eventos {
    // Bytes of the current file moved so far, during recebe and envia.
    std::function<void(qint64 feitos)> progresso;
    // One server reply (code, text), from the incoming lines only: a PASS never shows.
    std::function<void(int codigo, const QString &texto)> resposta;
    // An operation failed (code, description).
    std::function<void(int codigo, const QString &descricao)> erro;
};

class Cliente {
public:
    explicit Cliente(Eventos eventos = {});
    ~Cliente(); // disconnects
    Cliente(const Cliente &) = delete;
    Cliente &operator=(const Cliente &) = delete;

    void defineServidor(const QString &servidor); // host or host:port (21 when none)
    void defineLogin(const QString &login);
    void definePassword(const QString &password);
    // How long a connect, a reply or a stalled transfer may take, in seconds (60 unless set).
    void defineTempoLimite(int segundos);

    // Opens the control connection and logs in: 0, or a code kept in ultimoErro().
    int liga();
    int ultimoErro() const;
    QString ultimoErroTexto() const; // DescricaoErroFTP of ultimoErro()

    void definePastaRemota(const QString &pasta);
    QString pastaRemota() const; // the folder the connection is in
    int mudaPasta(const QString &pasta);

    // The entries of a folder (MLSD; LIST in its Unix form where MLSD is missing). Names that
    // could not be a plain file name ("/", "\", "..", ".", control characters) are left out.
    int lista(const QString &pasta, QList<Entrada> &entradas);

    // Copies remote to local through local + ".part", renamed in only when whole: a failed or
    // cancelled fetch leaves an existing local file as it was.
    int recebe(const QString &local, const QString &remoto);
    int envia(const QString &local, const QString &remoto);
    qint64 bytesTransferidos() const; // of the last recebe or envia

    int estado() const; // 4 while a transfer runs, 0 when no connection is open, else 1
    void cancela();     // makes the running recebe/envia return
    void desliga();

private:
    struct Dados;
    Dados *d;
};

// The listing parsers (pure; fuzzed). MLSD facts, or the Unix form of LIST.
QList<Entrada> interpretaMlsd(const QByteArray &texto);
QList<Entrada> interpretaList(const QByteArray &texto); // the time form's year from today
QList<Entrada> interpretaList(const QByteArray &texto, const QDate &hoje);
// A listed name that may become a local file name.
bool nomeSeguro(const QString &nome);

} // namespace Ftp
