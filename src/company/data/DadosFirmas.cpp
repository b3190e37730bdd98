/*
 * Finds and reads the FirmasVek directory, which tells how each company's server is reached.
 * Conexao chooses the connection text, LeConexao splits it and deciphers its password, and Abre
 * opens the connection that the remaining queries receive as dir. The access lookups return a
 * clear password, whereas Le returns the row with the password still enciphered.
 */
#include "company/data/DadosFirmas.h"

#include "core/Passwords.h"
#include "core/MainMod.h"
#include "core/UserSettings.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"

namespace MainMod {
// Starts empty, which makes Conexao fall back to the setting until some code assigns it.
QString ConexaoFirmas;
}

namespace Firmas {

namespace {

QString texto(const Execucao::Registo &r, const QString &coluna)
{
    const QVariant v = r.value(coluna);
    return v.isNull() ? QString() : v.toString();
}

// Serves both lookups, by company and by server. The column name is put into the SQL text, so it
// must stay a fixed name from this code; only the value is bound.
Result<std::optional<Acesso>> acesso(DbConnection &dir, const QString &coluna, const QString &valor)
{
    return Execucao::primeiro<Acesso>(
        dir, QStringLiteral("SELECT Server, UID, PWD FROM FirmasVek WHERE %1 = ? LIMIT 1").arg(coluna), {valor},
        [](const Execucao::Registo &l) -> Result<Acesso> {
            // A password that does not decipher fails the whole lookup, so the caller never gets a
            // login with an unusable password.
            const Result<QString> password = MainMod::DesencriptaPassword(texto(l, QStringLiteral("PWD")));
            if (!password) return password.error();
            return Acesso{texto(l, QStringLiteral("Server")), texto(l, QStringLiteral("UID")), *password};
        });
}

} // namespace

QString Conexao()
{
    if (!MainMod::ConexaoFirmas.isEmpty()) return MainMod::ConexaoFirmas;
    return UserSettings().value(MainMod::ProgramName + u'/' + DefinicaoConexao).toString();
}

Result<LigacoesExternas::Definicoes> LeConexao(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Execucao::falha(QStringLiteral("Não está definida a ligação à base de dados da lista de empresas (FirmasVek)"));
    LigacoesExternas::Definicoes d;
    // Login and password are assumed until an integrated security part says otherwise, wherever in
    // the text it stands.
    d.autentica = QStringLiteral("SQL");
    QString cifra;
    for (const QString &parte : texto.split(u';', Qt::SkipEmptyParts)) {
        if (parte.trimmed().isEmpty()) continue;
        // Only the first "=" separates name and value, so further ones stay in the value:
        // "Password=ab==" gives the cipher "ab==".
        const qsizetype igual = parte.indexOf(u'=');
        if (igual < 0) return Execucao::falha(QStringLiteral("Ligação à lista de empresas sem \"=\" em \"%1\"").arg(parte.trimmed()));
        // Inner blanks are reduced to one as well, so "User   ID" matches "user id". If a name or
        // its synonym comes twice, the last one counts.
        const QString nome = parte.left(igual).simplified().toLower(), valor = parte.mid(igual + 1).trimmed();
        if (nome == u"data source" || nome == u"server") d.servidor = valor;
        else if (nome == u"initial catalog" || nome == u"database") d.baseDados = valor;
        else if (nome == u"user id" || nome == u"uid") d.login = valor;
        else if (nome == u"password" || nome == u"pwd") cifra = valor;
        else if (nome == u"integrated security") d.autentica = QStringLiteral("WIN");
    }
    if (d.servidor.isEmpty()) return Execucao::falha(QStringLiteral("A ligação à lista de empresas não indica o servidor (Data Source)"));
    if (d.baseDados.isEmpty())
        return Execucao::falha(QStringLiteral("A ligação à lista de empresas não indica a base de dados (Initial Catalog)"));
    // Deciphered after the loop, once the server and database are known to be present, so a
    // missing one of those is reported first.
    const Result<QString> password = MainMod::DesencriptaPassword(cifra);
    if (!password) return password.error();
    d.password = *password;
    return d;
}

Status Abre(DbConnection &cn, const QString &texto, int segundos)
{
    // The text is checked before cn is touched, so a malformed one gives its own message and not a
    // connection error.
    const Result<LigacoesExternas::Definicoes> d = LeConexao(texto);
    if (!d) return d.error();
    return LigacoesExternas::Abre(cn, *d, segundos, segundos);
}

Result<std::optional<Firma>> Le(DbConnection &dir, const QString &codigo)
{
    Firma f;
    // Each pair ties a column to the member that receives it, so a new field needs a member in
    // Firma and a pair here.
    const Result<Resposta> lida = Execucao::preenche(dir, f,
                                                     {{"codigo", &Firma::codigo},
                                                      {"tipodb", &Firma::tipodb},
                                                      {"database", &Firma::database},
                                                      {"uid", &Firma::uid},
                                                      {"pwd", &Firma::pwd},
                                                      {"server", &Firma::server},
                                                      {"nome", &Firma::nome}},
                                                     QStringLiteral("FROM FirmasVek WHERE codigo = ? LIMIT 1"), {codigo});
    if (!lida) return lida.error();
    if (*lida == Resposta::Nao) return std::optional<Firma>();
    return std::optional<Firma>(std::move(f));
}

Result<std::optional<Acesso>> AcessoEmpresa(DbConnection &dir, const QString &codigo) { return acesso(dir, QStringLiteral("codigo"), codigo); }

Result<QStringList> Servidores(DbConnection &dir)
{
    // The comparison also drops Null servers, because trim of a Null is Null and the condition is
    // then not true.
    return Execucao::lista<QString>(dir, SqlStatement{QStringLiteral("SELECT DISTINCT Server FROM FirmasVek WHERE trim(Server) <> ''"), {}},
                                    {}, [](const Linha &l) { return l.texto(QStringLiteral("Server")); });
}

Result<std::optional<Acesso>> AcessoServidor(DbConnection &dir, const QString &servidor)
{
    return acesso(dir, QStringLiteral("Server"), servidor);
}

} // namespace Firmas
