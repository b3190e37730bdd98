#include "db/Versao.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Openers.h"

#include <QSqlQuery>
#include <QVariant>

#ifndef MARVOLEN_VERSAO_MAJOR
#error "the build gives the program's version (src/db/CMakeLists.txt)"
#endif

namespace MainMod {

namespace {

const QString Atencao = QStringLiteral("Atenção:");
const QString Informacao = QStringLiteral("Informação:");
const QString RequerActualizacao = QStringLiteral("A Versão do Aplicativo Requer que seja efectuada a Actualização de Base de Dados!");

QString primeiroValor(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    if (!q.exec(sql) || !q.next() || q.isNull(0)) return QString();
    return q.value(0).toString();
}

// Administrators may run the upgrade themselves; others are sent to one.
bool utilizadorAdmin(const QString &login)
{
    DbConnection cn;
    if (!AbreConnexaoConfig(cn)) return false;
    QSqlQuery q = cn.query();
    return execBound(q, QStringLiteral("SELECT AdminTasks FROM UserManagement WHERE LoginName = ?::citext"), {login}).ok() &&
           q.next() && q.value(0).toInt() != 0;
}

} // namespace

QString TextoVersao(int major, int minor, int revision)
{
    auto zerar = [](int n) { return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')); };
    return zerar(major) + zerar(minor) + zerar(revision);
}

QString TextoVersao() { return TextoVersao(MARVOLEN_VERSAO_MAJOR, MARVOLEN_VERSAO_MINOR, MARVOLEN_VERSAO_REVISAO); }

EstadoVersao ComparaVersao(const QString &versaoBaseDados, const QString &versaoPrograma)
{
    if (versaoBaseDados.isEmpty()) return EstadoVersao::SemVersao;
    const int c = QString::compare(versaoBaseDados, versaoPrograma, Qt::CaseSensitive);
    if (c == 0) return EstadoVersao::Actual;
    return c < 0 ? EstadoVersao::Antiga : EstadoVersao::MaisRecente;
}

QString VersaoBaseDados(DbConnection &cn, bool configuracao)
{
    QString versao = primeiroValor(cn, QStringLiteral("SELECT Versao FROM Actualiza ORDER BY NumRegisto LIMIT 1"));
    if (versao.isEmpty() && configuracao)
        versao = primeiroValor(cn, QStringLiteral("SELECT Versao FROM Entidade ORDER BY NumRegisto LIMIT 1"));
    return versao;
}

bool VerificaVersao(const QString &codEmpresa, bool moduloPrincipal, bool silencioso, EstadoVersao &resultado)
{
    DbConnection cn;
    bool aberta = false;
    if (!codEmpresa.isEmpty())
        aberta = Sql.CreateDBConnection(cn, Servidor, ProductPrefix + codEmpresa, UID, PWD, TimeoutConexao, ErroNumero, ErroDescricao);
    else
        aberta = AbreConnexaoConfig(cn);
    if (!aberta) {
        MostraErroConexao();
        return false;
    }

    const QString versao = VersaoBaseDados(cn, codEmpresa.isEmpty());
    cn.close();

    resultado = ComparaVersao(versao, TextoVersao());
    if (silencioso) return resultado == EstadoVersao::Actual;

    const QString modulo = moduloPrincipal ? QStringLiteral(" do Módulo Principal") : QString();
    const QString conselho = QStringLiteral("Na Selecção de Empresas") + modulo +
                             QStringLiteral(", Execute Utilitários -> Actualizar Todas as Empresas.");
    switch (resultado) {
    case EstadoVersao::Actual:
        break;
    case EstadoVersao::SemVersao:
        Msg::exclamation(RequerActualizacao, Atencao);
        break;
    case EstadoVersao::Antiga:
        Msg::exclamation(RequerActualizacao, Atencao);
        if (!utilizadorAdmin(Utilizador))
            Msg::information(QStringLiteral("Contacte o Administrador do Sistema antes de Operar."), Atencao);
        else if (!codEmpresa.isEmpty())
            Msg::information(QStringLiteral("Recomendamos que Actualize Todas as Bases de Dados:\r") + conselho, Informacao);
        else
            Msg::information(conselho, Atencao);
        break;
    case EstadoVersao::MaisRecente:
        Msg::exclamation(QStringLiteral("A Versão do Aplicativo Encontra-se Desactualizada!"), Atencao);
        Msg::information(QStringLiteral("Contacte o Administrador do Sistema!"), Informacao);
        break;
    }
    return resultado == EstadoVersao::Actual;
}

} // namespace MainMod
