#pragma once
// The FTP peers of the test run (tools/test-server ftp-start): pure-ftpd with TLS required, and
// the plain pyftpdlib servers (one without MLSD, one with a certificate nobody trusts) whose
// received commands are logged.
#include "comms/clients/Ftp.h"
#include "core/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace Pares {

inline QByteArray aleatorio(qsizetype n)
{
    QByteArray b((n + 3) / 4 * 4, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(b.data()), b.size() / 4);
    b.truncate(n);
    return b;
}

inline QString env(const char *nome) { return qEnvironmentVariable(nome); }
inline bool existem() { return !env("MARVOLEN_TEST_FTP_PORT").isEmpty() && !env("MARVOLEN_TEST_FTP_PLAIN_PORT").isEmpty(); }
inline QString servidor(const char *porta) { return QStringLiteral("127.0.0.1:") + env(porta); }
inline QString ftps() { return servidor("MARVOLEN_TEST_FTP_PORT"); }
inline QString simples() { return servidor("MARVOLEN_TEST_FTP_PLAIN_PORT"); }
inline QString soList() { return servidor("MARVOLEN_TEST_FTP_LIST_PORT"); }
inline QString naoConfiavel() { return servidor("MARVOLEN_TEST_FTP_UNTRUSTED_PORT"); }
inline QString login() { return env("MARVOLEN_TEST_FTP_USER"); }
inline QString password() { return env("MARVOLEN_TEST_FTP_PASSWORD"); }

// TLS required and the run's CA trusted (or `ca` in its place); or plain FTP allowed.
inline void comTls(const QString &ca = env("MARVOLEN_TEST_FTP_CA"))
{
    UserSettings s;
    s.setValue(QString::fromLatin1(Ftp::PermiteSemTlsDefinicao), false);
    s.setValue(QString::fromLatin1(Ftp::CertificadosDefinicao), ca);
}
inline void semTls() { UserSettings().setValue(QString::fromLatin1(Ftp::PermiteSemTlsDefinicao), true); }

// A folder of this test's own under a peer's home (the peers serve every test of the run at once).
// pure-ftpd shows its user the real paths (no chroot), pyftpdlib its home as "/".
struct Pasta {
    QString nome = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128);
    QString local, raiz;
    Pasta(const char *home) : local(env(home) + u'/' + nome), raiz(qstrcmp(home, "MARVOLEN_TEST_FTP_DIR") == 0 ? env(home) : QString())
    {
        QDir().mkpath(local);
        QFile::setPermissions(local, QFile::Permissions(0x7777));
    }
    ~Pasta() { QDir(local).removeRecursively(); }
    QString remoto(const QString &ficheiro = QString()) const
    {
        return raiz + u'/' + nome + (ficheiro.isEmpty() ? QString() : u'/' + ficheiro);
    }
    void escreve(const QString &ficheiro, const QByteArray &bytes) const
    {
        QFile f(local + u'/' + ficheiro);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    QByteArray le(const QString &ficheiro) const
    {
        QFile f(local + u'/' + ficheiro);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// The commands the plain peers received, as (server port, client port, command [USER's name]).
inline QStringList comandos()
{
    QFile f(env("MARVOLEN_TEST_FTP_COMMANDS"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
// Every command of the sessions in which `utilizador` was given to the server on port `porta`.
inline QStringList sessoesDe(const QString &porta, const QString &utilizador)
{
    const QStringList todos = comandos();
    QStringList clientes;
    for (const QString &l : todos) {
        const QStringList p = l.split(u' ');
        if (p.size() >= 4 && p[0] == porta && p[2] == u"USER" && p[3] == utilizador) clientes << p[1];
    }
    QStringList r;
    for (const QString &l : todos) {
        const QStringList p = l.split(u' ');
        if (p.size() >= 3 && p[0] == porta && clientes.contains(p[1])) r << p[2];
    }
    return r;
}
} // namespace Pares
