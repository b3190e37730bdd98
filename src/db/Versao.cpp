/*
 * Reads the version stamp a database carries, compares it with the version built into the program
 * and decides whether the user may go on. Stamps are zero-padded digit text, so a plain text
 * comparison puts them in order. VerificaVersao and EntraComAConfiguracao both go through
 * verifica, which opens the database, reads and classifies the stamp and, unless silent, shows the
 * messages AvisosVersao chooses. Connection errors pass through the shared ErroNumero and
 * ErroDescricao.
 */
#include "db/Versao.h"

#include "core/MainMod.h"
#include "core/Messages.h"
#include "db/CSql.h"
#include "db/Execucao.h"
#include "db/Acessos.h"
#include "db/ConfigSchema.h"
#include "db/Openers.h"

#include <QRegularExpression>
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

} // namespace

QString TextoVersao(int major, int minor, int revision)
{
    // Padding to four digits keeps text order equal to number order: 2, 10, 3 gives
    // "000200100003", while unpadded "10" would sort before "2". A number above 9999 is not cut,
    // it makes the text longer.
    auto zerar = [](int n) { return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')); };
    return zerar(major) + zerar(minor) + zerar(revision);
}

QString TextoVersao() { return TextoVersao(MARVOLEN_VERSAO_MAJOR, MARVOLEN_VERSAO_MINOR, MARVOLEN_VERSAO_REVISAO); }
NumerosVersao VersaoPrograma() { return {MARVOLEN_VERSAO_MAJOR, MARVOLEN_VERSAO_MINOR, MARVOLEN_VERSAO_REVISAO}; }

EstadoVersao ComparaVersao(const QString &versaoBaseDados, const QString &versaoPrograma)
{
    if (versaoBaseDados.isEmpty()) return EstadoVersao::SemVersao;
    // Holds as a version order only while each part fits its four digits: "000200100003" against a
    // program at "000200090007" differs first at the seventh digit, 1 over 0, and gives
    // MaisRecente.
    const int c = QString::compare(versaoBaseDados, versaoPrograma, Qt::CaseSensitive);
    if (c == 0) return EstadoVersao::Actual;
    return c < 0 ? EstadoVersao::Antiga : EstadoVersao::MaisRecente;
}

bool VersaoValida(const QString &versao)
{
    // Twelve digits are three parts of four; more are accepted because a part above 9999 widens
    // the text.
    static const QRegularExpression forma(QStringLiteral("^[0-9]{12,}$"));
    return forma.match(versao).hasMatch();
}

namespace {
// The first row's Versao of `tabela`; "" for a table not there yet (a database never upgraded).
Result<QString> carimbo(DbConnection &cn, const QString &tabela)
{
    // to_regclass gives null for a missing table instead of an error, so a database never upgraded
    // is told apart from a failed query.
    const auto existe = Execucao::valorUnico(cn, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {tabela.toLower()});
    if (!existe) return existe.error();
    if (*existe != u"true") return QString();
    // A placeholder cannot stand for a table name, so it goes into the text; the callers here pass
    // only fixed names.
    auto versao = Execucao::primeiroValor(cn, QStringLiteral("SELECT Versao FROM %1 ORDER BY NumRegisto LIMIT 1").arg(tabela));
    if (!versao) return versao.error();
    return versao->value_or(QString());
}
} // namespace

Result<QString> VersaoBaseDados(DbConnection &cn, bool configuracao)
{
    Result<QString> versao = carimbo(cn, QStringLiteral("Actualiza"));
    // Only a configuration whose first stamp is empty falls back to Entidade; a read error is
    // returned as it is, not hidden by the second read.
    if (versao && versao->isEmpty() && configuracao) return carimbo(cn, QStringLiteral("Entidade"));
    return versao;
}

Result<Resposta> UtilizadorAdministrador(DbConnection &cn, const QString &login)
{
    return Acessos::Administrador(cn, login);
}

// Chooses the messages, in the order they are shown, without showing them or touching a database.
// The administrator's answer counts only for Antiga.
QList<AvisoVersao> AvisosVersao(EstadoVersao estado, bool empresa, bool moduloPrincipal, Resposta administrador)
{
    const QString modulo = moduloPrincipal ? QStringLiteral(" do Módulo Principal") : QString();
    const QString conselho = QStringLiteral("Na Selecção de Empresas") + modulo +
                             QStringLiteral(", Execute Utilitários -> Actualizar Todas as Empresas.");
    switch (estado) {
    case EstadoVersao::Actual:
        return {};
    case EstadoVersao::SemVersao:
        return {{true, RequerActualizacao, Atencao}};
    case EstadoVersao::Antiga:
        if (administrador == Resposta::Nao)
            return {{true, RequerActualizacao, Atencao}, {false, QStringLiteral("Contacte o Administrador do Sistema antes de Operar."), Atencao}};
        if (empresa)
            return {{true, RequerActualizacao, Atencao},
                    {false, QStringLiteral("Recomendamos que Actualize Todas as Bases de Dados:\r") + conselho, Informacao}};
        return {{true, RequerActualizacao, Atencao}, {false, conselho, Atencao}};
    case EstadoVersao::MaisRecente:
        return {{true, QStringLiteral("A Versão do Aplicativo Encontra-se Desactualizada!"), Atencao},
                {false, QStringLiteral("Contacte o Administrador do Sistema!"), Informacao}};
    }
    return {};
}

namespace {

// `resultado` is set only once the stamp has been read, and `administrador` only in a run that is
// not silent. Failures go to MostraErroConexao even when `silencioso` is true.
bool verifica(const QString &codEmpresa, bool moduloPrincipal, bool silencioso, EstadoVersao &resultado, Resposta &administrador)
{
    DbConnection cn;
    bool aberta = false;
    if (!codEmpresa.isEmpty())
        aberta = Sql.CreateDBConnection(cn, Servidor, ProductPrefix + codEmpresa, UID, PWD, TimeoutConexao, ErroNumero, ErroDescricao);
    else
        aberta = AbreConnexaoConfig(cn);
    auto falhou = [](const Error &e) {
        ErroNumero = e.number;
        ErroDescricao = e.text;
        MostraErroConexao();
        return false;
    };
    if (!aberta) return falhou(Error{ErroNumero, ErroDescricao});

    const Result<QString> versao = VersaoBaseDados(cn, codEmpresa.isEmpty());
    cn.close();
    if (!versao) return falhou(versao.error());

    resultado = ComparaVersao(*versao, TextoVersao());
    if (silencioso) return resultado == EstadoVersao::Actual;

    // The configuration without a stamp is one whose upgrade never ended: told as an older one.
    const EstadoVersao dito = codEmpresa.isEmpty() && resultado == EstadoVersao::SemVersao ? EstadoVersao::Antiga : resultado;
    administrador = Resposta::Nao;
    // Declared outside the block because the pending choices are read further down on this same
    // connection, open whenever the state told is Antiga.
    DbConnection cfg;
    if (dito == EstadoVersao::Antiga) {
        if (!AbreConnexaoConfig(cfg)) return falhou(Error{ErroNumero, ErroDescricao});
        // The user is looked up in the configuration even when the database checked is a
        // company's.
        const Result<Resposta> admin = UtilizadorAdministrador(cfg, Utilizador);
        if (!admin) return falhou(admin.error());
        administrador = *admin;
    }
    for (const AvisoVersao &a : AvisosVersao(dito, !codEmpresa.isEmpty(), moduloPrincipal, administrador)) {
        if (a.exclamacao) Msg::exclamation(a.texto, a.titulo);
        else Msg::information(a.texto, a.titulo);
    }
    // The administrator who will run it is told what keeps the configuration's upgrade from ending.
    if (codEmpresa.isEmpty() && dito == EstadoVersao::Antiga && administrador == Resposta::Sim) {
        const Result<QStringList> escolhas = ConfigSchema::Escolhas(cfg);
        if (!escolhas) Msg::erro(escolhas.error());
        else if (!escolhas->isEmpty()) Msg::exclamation(TextoEscolhasPendentes.arg(escolhas->join(u'\n')), Atencao);
    }
    // Judged on the real state, not on the one told to the user.
    return resultado == EstadoVersao::Actual;
}

} // namespace

bool VerificaVersao(const QString &codEmpresa, bool moduloPrincipal, bool silencioso, EstadoVersao &resultado)
{
    Resposta administrador = Resposta::Nao;
    return verifica(codEmpresa, moduloPrincipal, silencioso, resultado, administrador);
}

bool EntraComAConfiguracao()
{
    // A value equal to neither state tested below: when the connection or the stamp fails it stays
    // as it is, and the answer is false. If the administrator lookup fails instead,
    // `administrador` is still Nao, with the same outcome.
    auto estado = EstadoVersao(99);
    Resposta administrador = Resposta::Nao;
    if (verifica(QString(), false, false, estado, administrador)) return true;
    // An administrator goes on to upgrade it; nobody goes on with a newer program's configuration.
    return (estado == EstadoVersao::Antiga || estado == EstadoVersao::SemVersao) && administrador == Resposta::Sim;
}

} // namespace MainMod
