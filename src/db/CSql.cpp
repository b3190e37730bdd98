#include "db/CSql.h"

#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/Execucao.h"
#include "db/LocalServer.h"
#include "db/Reserva.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

CSql Sql;

QString NomeUtilizadorSistema()
{
    if (const passwd *pw = ::getpwuid(::geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

Autenticacao AutenticacaoDoContexto()
{
    return MainMod::AutenticacaoWindows ? Autenticacao::Sistema : Autenticacao::Senha;
}

namespace {

Error falhaLigacao(const QString &texto) { return {ErrorBox::FalhaGeral, texto}; }

QString opcoes(int timeout)
{
    QStringList options{QStringLiteral("connect_timeout=%1").arg(timeout > 0 ? timeout : 0),
                        QStringLiteral("application_name=%1").arg(MainMod::ProgramName)};
    // Set by the server before the first statement: without "$user", a schema named after the
    // login (the superuser's too) hides nothing of the program's.
    QString servidor = QStringLiteral("-c search_path=public");
    if (timeout > 0) servidor += QStringLiteral(" -c statement_timeout=%1s").arg(timeout);
    options << QStringLiteral("options='%1'").arg(servidor);
    return options.join(u';');
}

QString utilizador(const QString &login, Autenticacao modo) { return modo == Autenticacao::Sistema ? NomeUtilizadorSistema() : login; }

// What an idle connection must have been opened with to serve this open (the password apart).
QString chave(const QString &host, int port, const QString &database, const QString &login, int timeout, Autenticacao modo)
{
    return QStringList{host, QString::number(port), database.toLower(), utilizador(login, modo), opcoes(timeout),
                       QString::number(int(modo))}
        .join(QChar(0));
}

Status abreEm(QSqlDatabase &d, const QString &host, int port, const QString &database, const QString &login,
              const QString &password, int timeout, Autenticacao modo)
{
    d.setHostName(host);
    d.setPort(port);
    d.setDatabaseName(database.toLower());
    d.setUserName(utilizador(login, modo));
    // Handed to libpq apart, never part of any connection text.
    d.setPassword(modo == Autenticacao::Sistema ? QString() : password);
    d.setConnectOptions(opcoes(timeout));
    if (d.open()) return {};
    Error e = sqlError(d.lastError());
    e.detail = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(host).arg(port).arg(d.databaseName(), d.userName());
    return e;
}

} // namespace

Status CSql::CreateDBConnection(DbConnection &cn, const QString &server, const QString &database, const QString &login,
                                const QString &password, int timeout, Autenticacao modo)
{
    cn.close();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return falhaLigacao(QStringLiteral("O controlador QPSQL do Qt não está instalado"));
    const std::optional<ServerAddress> addr = ServerAddress::parse(server);
    if (!addr) return falhaLigacao(QStringLiteral("Servidor inválido: \"%1\"").arg(server));

    // Operating-system authentication goes through the local server's socket (peer); logins over loopback.
    const auto hostLocal = [&](const LocalServer::Info &local) {
        return modo == Autenticacao::Sistema ? local.socketDir : QStringLiteral("127.0.0.1");
    };
    // Where the local server listens is read once; it is started only when it does not answer.
    const LocalServer::Info sitio = addr->local ? LocalServer::sitio() : LocalServer::Info{};
    QString alvo;
    if (!addr->local)
        alvo = chave(addr->host, addr->port, database, login, timeout, modo);
    else if (sitio.port > 0)
        alvo = chave(hostLocal(sitio), sitio.port, database, login, timeout, modo);
    const QString senha = modo == Autenticacao::Sistema ? QString() : password;
    const bool reserva = Reserva::Permite::activa();
    if (reserva && !alvo.isEmpty())
        if (const QString livre = Reserva::toma(alvo, senha); !livre.isEmpty()) {
            cn.m_name = livre;
            cn.m_thread = QThread::currentThread();
            return {};
        }

    Status aberta;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), cn.m_name);
        auto abre = [&](const LocalServer::Info &local) {
            alvo = chave(hostLocal(local), local.port, database, login, timeout, modo);
            return abreEm(d, hostLocal(local), local.port, database, login, password, timeout, modo);
        };
        if (!addr->local) {
            aberta = abreEm(d, addr->host, addr->port, database, login, password, timeout, modo);
        } else {
            const bool conhecido = sitio.port > 0;
            if (conhecido) aberta = abre(sitio);
            if (!conhecido || !aberta) {
                auto local = LocalServer::ensureRunning();
                aberta = local ? abre(*local) : Status(local.error());
            }
        }
        if (aberta) {
            // Amounts are read as text into Money, never through a double.
            d.setNumericalPrecisionPolicy(QSql::HighPrecision);
            QSqlQuery q(d);
            q.exec(QStringLiteral("SET client_min_messages = warning"));
        }
    }
    if (!aberta) {
        QSqlDatabase::removeDatabase(cn.m_name);
        return aberta;
    }
    cn.m_thread = QThread::currentThread();
    if (reserva) Reserva::marca(cn.m_name, alvo);
    return {};
}

bool CSql::CreateDBConnection(DbConnection &cn, const QString &server, const QString &database,
                              const QString &login, const QString &password, int timeout,
                              qint32 &erroNumero, QString &erroDescricao)
{
    const Status s = CreateDBConnection(cn, server, database, login, password, timeout, AutenticacaoDoContexto());
    if (s) return true;
    erroNumero = s.error().number;
    erroDescricao = s.error().text;
    return false;
}

Result<qint16> CSql::GetSQLServerVersion(DbConnection &cn)
{
    const Result<QString> texto = Execucao::valorUnico(cn, QStringLiteral("SHOW server_version_num"));
    if (!texto) return texto.error();
    bool ok = false;
    const int num = texto->toInt(&ok);
    if (!ok || num <= 0)
        return Error(ErrorBox::TipoIncompativel, QStringLiteral("Versão do servidor ilegível: \"%1\"").arg(*texto)).at();
    return qint16(num / 10000);
}
