// A 64 MB archive sent and fetched through the FTP client (its multi interface under the local
// event loop, the fetch through its .part file), beside libcurl's bare blocking transfer of the
// same file on one kept connection; plain FTP (pyftpdlib) and FTPS (pure-ftpd). Needs the FTP
// peers: tools/test-server ftp-start DIR, then source DIR/env.
#include "comms/clients/Ftp.h"
#include "core/NumerosC.h"
#include "core/UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <cstdio>

namespace {

constexpr qint64 Tamanho = 64 * 1024 * 1024;
QTemporaryDir g_local;
QString g_nome = QStringLiteral("bench") + QUuid::createUuid().toString(QUuid::Id128);

QString env(const char *n) { return qEnvironmentVariable(n); }
QString servidor(bool tls) { return QStringLiteral("127.0.0.1:") + env(tls ? "MARVOLEN_TEST_FTP_PORT" : "MARVOLEN_TEST_FTP_PLAIN_PORT"); }
// The remote folder of the run, as each peer shows it (pure-ftpd: real paths; pyftpdlib: its home as "/").
QString remota(bool tls) { return (tls ? env("MARVOLEN_TEST_FTP_DIR") : QString()) + u'/' + g_nome + QStringLiteral("/arquivo.zip"); }
QString origem() { return g_local.filePath(QStringLiteral("origem.zip")); }

void definicoes(bool tls)
{
    UserSettings s;
    s.setValue(QString::fromLatin1(Ftp::PermiteSemTlsDefinicao), !tls);
    s.setValue(QString::fromLatin1(Ftp::CertificadosDefinicao), env("MARVOLEN_TEST_FTP_CA"));
}

Ftp::Cliente &cliente(bool tls)
{
    static Ftp::Cliente c[2];
    Ftp::Cliente &r = c[tls ? 1 : 0];
    if (r.estado() == 0) {
        definicoes(tls);
        r.defineServidor(servidor(tls));
        r.defineLogin(env("MARVOLEN_TEST_FTP_USER"));
        r.definePassword(env("MARVOLEN_TEST_FTP_PASSWORD"));
        if (r.liga() != 0) std::fprintf(stderr, "liga: %s\n", qPrintable(r.ultimoErroTexto()));
    }
    return r;
}

void BM_Cliente(benchmark::State &st)
{
    const bool tls = st.range(0), envia = st.range(1);
    Ftp::Cliente &c = cliente(tls);
    const QString local = g_local.filePath(QStringLiteral("recebido.zip"));
    for (auto _ : st) {
        const int r = envia ? c.envia(origem(), remota(tls)) : c.recebe(local, remota(tls));
        if (r != 0 || c.bytesTransferidos() != Tamanho) st.SkipWithError(qPrintable(c.ultimoErroTexto()));
    }
    st.SetBytesProcessed(st.iterations() * Tamanho);
}

size_t escreveFicheiro(char *p, size_t, size_t n, void *f) { return std::fwrite(p, 1, n, static_cast<FILE *>(f)); }
size_t leFicheiro(char *p, size_t t, size_t n, void *f) { return std::fread(p, 1, t * n, static_cast<FILE *>(f)); }

// libcurl's easy interface on one handle (so one kept connection), straight to and from a FILE.
void BM_CurlNu(benchmark::State &st)
{
    const bool tls = st.range(0), envia = st.range(1);
    CURL *h = curl_easy_init();
    const QByteArray url = "ftp://" + servidor(tls).toUtf8() + "/%2F" + remota(tls).mid(1).toUtf8();
    const QByteArray user = env("MARVOLEN_TEST_FTP_USER").toUtf8(), pw = env("MARVOLEN_TEST_FTP_PASSWORD").toUtf8();
    const QByteArray ca = env("MARVOLEN_TEST_FTP_CA").toLocal8Bit();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, pw.constData());
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    const QByteArray destino = QFile::encodeName(g_local.filePath(QStringLiteral("nu.zip")));
    // one transfer before the timing, so that the login is not timed, as the client's is not
    for (bool aquecer = true; aquecer || st.KeepRunning(); aquecer = false) {
        FILE *f = std::fopen(envia ? QFile::encodeName(origem()).constData() : destino.constData(), envia ? "rb" : "wb");
        curl_easy_setopt(h, CURLOPT_UPLOAD, long(envia));
        if (envia) {
            curl_easy_setopt(h, CURLOPT_READFUNCTION, &leFicheiro);
            curl_easy_setopt(h, CURLOPT_READDATA, f);
            curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(Tamanho));
        } else {
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &escreveFicheiro);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, f);
        }
        const CURLcode r = curl_easy_perform(h);
        std::fclose(f);
        if (r != CURLE_OK) {
            st.SkipWithError(curl_easy_strerror(r));
            break;
        }
    }
    curl_easy_cleanup(h);
    st.SetBytesProcessed(st.iterations() * Tamanho);
}

// {tls, send}; the send first, so that the fetch finds the file.
void argumentos(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"tls", "envia"})->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}
BENCHMARK(BM_Cliente)->Apply(argumentos);
BENCHMARK(BM_CurlNu)->Apply(argumentos);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    NumerosC::fixa();
    // the two settings the client reads, kept away from the user's own
    QTemporaryDir definicoes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, definicoes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, definicoes.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (env("MARVOLEN_TEST_FTP_PORT").isEmpty()) {
        std::fprintf(stderr, "sem os pares FTP: tools/test-server ftp-start DIR e source DIR/env\n");
        return 1;
    }
    QByteArray b(Tamanho, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(b.data()), b.size() / 4);
    QFile f(origem());
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) return 1;
    f.close();
    for (const char *home : {"MARVOLEN_TEST_FTP_DIR", "MARVOLEN_TEST_FTP_PLAIN_DIR"}) {
        const QString p = env(home) + u'/' + g_nome;
        QDir().mkpath(p);
        QFile::setPermissions(p, QFile::Permissions(0x7777));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *home : {"MARVOLEN_TEST_FTP_DIR", "MARVOLEN_TEST_FTP_PLAIN_DIR"})
        QDir(env(home) + u'/' + g_nome).removeRecursively();
    return 0;
}
