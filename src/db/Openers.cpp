/*
 * Opens the configuration and company databases, either silently with a Status or through a shared
 * loop that asks the user after each failure. The short overloads put their errors in the
 * context's ErroNumero and ErroDescricao, which the error box can then show. Reading the server's
 * version takes a separate connection with credentials given by the caller.
 */
#include "db/Openers.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Execucao.h"
#include "db/Log.h"


namespace MainMod {

namespace {

// Each failed attempt overwrites the out-arguments, so on false they hold the last error. Answer 1
// goes round again, 2 ends the program with code 0, and anything else gives up.
bool openWithAlert(DbConnection &cn, const QString &database, const QString &title, qint32 &erroNumero,
                   QString &erroDescricao)
{
    for (;;) {
        if (Execucao::devolve(Execucao::abre(cn, database, TimeoutConexao), erroNumero, erroDescricao)) return true;
        const int answer = Msg::alert(title, {QStringLiteral("Continuar a tentar"), QStringLiteral("Terminar o Programa")});
        if (answer == 2) TerminaPrograma(0);
        if (answer != 1) return false;
    }
}

QString nomeGeral(const QString &baseDados) { return baseDados.trimmed().isEmpty() ? BaseDadosEmpresa : baseDados; }

} // namespace

Status LigaConfig(DbConnection &cn) { return Execucao::abre(cn, ConfigDatabase, TimeoutConexao); }

Status LigaGeral(DbConnection &cn, const QString &baseDados) { return Execucao::abre(cn, nomeGeral(baseDados), TimeoutConexao); }

bool AbreConnexaoConfig(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao)
{
    return openWithAlert(cn, ConfigDatabase, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Config)"),
                         erroNumero, erroDescricao);
}

bool AbreConnexaoConfig(DbConnection &cn) { return AbreConnexaoConfig(cn, ErroNumero, ErroDescricao); }

bool AbreConnexaoGeral(DbConnection &cn, qint32 &erroNumero, QString &erroDescricao, QString &baseDados)
{
    // Replaced before the first attempt, so the caller sees the name used even when opening fails.
    baseDados = nomeGeral(baseDados);
    return openWithAlert(cn, baseDados, QStringLiteral("Ocorreu um erro ao tentar abrir uma conecção (Geral)"),
                         erroNumero, erroDescricao);
}

bool AbreConnexaoGeral(DbConnection &cn)
{
    QString name;
    return AbreConnexaoGeral(cn, ErroNumero, ErroDescricao, name);
}

Result<QString> VersaoServidor(const QString &servidor, const QString &login, const QString &password)
{
    DbConnection cn;
    // The server's own "postgres" database is used, so no company database needs to exist yet.
    if (Status s = Sql.CreateDBConnection(cn, servidor, QStringLiteral("postgres"), login, password, 30, AutenticacaoDoContexto()); !s)
        return s.error();
    auto versao = Execucao::valorUnico(cn, QStringLiteral("SHOW server_version"));
    if (!versao) return versao.error();
    // Keeps what comes before the first blank: "15.18 (Debian)" gives "PostgreSQL 15.18".
    return QStringLiteral("PostgreSQL ") + versao->section(u' ', 0, 0);
}

QString DetectaVersaoSQL(const QString &servidor, const QString &login, const QString &password)
{
    const Result<QString> v = VersaoServidor(servidor, login, password);
    if (v) return *v;
    // Written only on failure: after a success the context still holds any earlier error, so test
    // the returned text instead.
    ErroNumero = v.error().number;
    ErroDescricao = v.error().text;
    return QString();
}

void MostraErroConexao(const Error &e) { Msg::erro(e, Msg::Forma::NumeroLinha, {.categoria = &lcDb()}); }

void MostraErroConexao(qint32 numero, const QString &descricao) { MostraErroConexao(Error{numero, descricao}); }

} // namespace MainMod
