#include "db/Openers.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace MainMod {

namespace {

bool openWithAlert(DbConnection &cn, const QString &database, const QString &title, qint32 &erroNumero,
                   QString &erroDescricao)
{
    for (;;) {
        if (Sql.CreateDBConnection(cn, Servidor, database, UID, PWD, TimeoutConexao, erroNumero, erroDescricao))
            return true;
        const int answer = Msg::alert(title, {QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")});
        if (answer == 2) TerminaPrograma(0);
        if (answer != 1) return false;
    }
}

} // namespace

bool AbreConnexaoConfig(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao)
{
    return openWithAlert(cn, ConfigDatabase, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Config)"),
                         erroNumero, erroDescricao);
}

bool AbreConnexaoConfig(DbConnection &cn) { return AbreConnexaoConfig(cn, ErroNumero, ErroDescricao); }

bool AbreConnexaoGeral(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao, QString &baseDados)
{
    if (baseDados.trimmed().isEmpty()) baseDados = BaseDadosEmpresa;
    return openWithAlert(cn, baseDados, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Geral)"),
                         erroNumero, erroDescricao);
}

bool AbreConnexaoGeral(DbConnection &cn)
{
    QString name;
    return AbreConnexaoGeral(cn, ErroNumero, ErroDescricao, name);
}

QString DetectaVersaoSQL(const QString &servidor, const QString &login, const QString &password)
{
    DbConnection cn;
    qint32 n = 0;
    QString d;
    if (!Sql.CreateDBConnection(cn, servidor, QStringLiteral("postgres"), login, password, 30, n, d)) return QString();
    QSqlQuery q = cn.query();
    if (!q.exec(QStringLiteral("SHOW server_version")) || !q.next()) return QString();
    return QStringLiteral("PostgreSQL ") + q.value(0).toString().section(u' ', 0, 0);
}

void MostraErroConexao(qint32 numero, const QString &descricao)
{
    Msg::box(QString::number(numero) + u'\r' + descricao, Msg::Buttons::Ok, Msg::Icon::Critical);
}

} // namespace MainMod
