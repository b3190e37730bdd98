#include "db/CSql.h"

#include "core/MainMod.h"
#include "db/LocalServer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

CSql Sql;

QString NomeUtilizadorSistema()
{
    if (const passwd *pw = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

bool CSql::CreateDBConnection(DbConnection &cn, const QString &server, const QString &database,
                              const QString &login, const QString &password, int timeout,
                              qint32 &erroNumero, QString &erroDescricao)
{
    cn.close();
    auto fail = [&](const Error &e) {
        erroNumero = e.number;
        erroDescricao = e.text;
        cn.close();
        return false;
    };
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail({qint32(0x80004005), QStringLiteral("O controlador QPSQL do Qt não está instalado")});

    std::optional<ServerAddress> addr = ServerAddress::parse(server);
    if (!addr) return fail({qint32(0x80004005), QStringLiteral("Servidor inválido: \"%1\"").arg(server)});
    if (addr->local) {
        auto local = LocalServer::ensureRunning();
        if (!local) return fail(local.error());
        addr->port = local->port;
        // Operating-system authentication goes through the socket (peer); logins over loopback.
        addr->host = MainMod::AutenticacaoWindows ? local->socketDir : QStringLiteral("127.0.0.1");
    }

    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), cn.m_name);
    d.setHostName(addr->host);
    d.setPort(addr->port);
    d.setDatabaseName(database.toLower());
    if (MainMod::AutenticacaoWindows) {
        d.setUserName(NomeUtilizadorSistema());
    } else {
        d.setUserName(login);
        d.setPassword(password); // handed to libpq apart, never part of any connection text
    }
    QStringList options{QStringLiteral("connect_timeout=%1").arg(timeout > 0 ? timeout : 0),
                        QStringLiteral("application_name=%1").arg(MainMod::ProgramName)};
    if (timeout > 0) options << QStringLiteral("options='-c statement_timeout=%1s'").arg(timeout);
    d.setConnectOptions(options.join(u';'));
    if (!d.open()) {
        const Error e = sqlError(d.lastError());
        d = QSqlDatabase();
        return fail(e);
    }
    // Amounts are read as text into Money, never through a double.
    d.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QSqlQuery q(d);
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    return true;
}

qint16 CSql::GetSQLServerVersion(DbConnection &cn)
{
    if (!cn.isOpen()) return 0;
    QSqlQuery q = cn.query();
    if (!q.exec(QStringLiteral("SHOW server_version_num")) || !q.next()) return 0;
    bool ok = false;
    const int num = q.value(0).toString().toInt(&ok);
    if (!ok || num <= 0) return 0;
    return qint16(num / 10000);
}
