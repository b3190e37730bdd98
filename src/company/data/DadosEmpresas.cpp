/*
 * Does the database work behind the company list, the saving and deletion of companies and the
 * upkeep of the Entidade row. Listing takes two steps: Permitidas reads the companies a login may
 * open from the configuration database, then LeEstados connects to the server to fill in their
 * blocked state and version. Cria and Altera share one helper that keeps UserDatabases rows and
 * server roles in step inside its caller's transaction. Audit lines of those saves are handed to
 * the transaction and follow its commit. Failures go back to the caller as Status or Result
 * values.
 */
#include "company/data/DadosEmpresas.h"

#include "core/MainMod.h"
#include "core/Money.h"
#include "core/NumerosErro.h"
#include "core/UserSettings.h"
#include "core/Textos.h"
#include "db/AuditLog.h"
#include "db/CSql.h"
#include "db/Catalogo.h"
#include "db/Acessos.h"
#include "db/Connection.h"
#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "db/VekDBase.h"
#include "db/Versao.h"

#include <QSqlQuery>
#include <QVariant>

using Execucao::executa;
using Execucao::falha;

namespace Empresas {

namespace {

// The users' rows and roles of a company, inside the caller's unit of work. A login that is no
// server login of the program gets its row only: there is no role to give it.
Status gravaAutorizados(DbConnection &cfg, const DadosEmpresa &d, const QList<Autorizado> &utilizadores, bool alteracao)
{
    // The rows hold the trimmed code and BaseDados trims it too, so the row and the role written
    // below refer to the same company.
    const QString codigo = d.codigo.trimmed();
    const QString papel = Papeis::Escrita(BaseDados(codigo));
    for (const Autorizado &u : utilizadores) {
        const QString login = Papeis::NomeLogin(u.login);
        if (login.isEmpty()) continue;
        // The two flags give three cases: a user with every company gets the role but no row, a
        // ticked user gets both, and an unticked one loses both on an alteration and is passed
        // over on a creation.
        const bool permitido = u.marcado || u.todas;
        // Permitidas does not consult UserDatabases for a user with AllDatabases 1, so such a user
        // needs no row. The conflict clause lets an unchanged list be saved again without a
        // duplicate-key error.
        if (permitido && !u.todas)
            if (Status s = executa(cfg, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?) "
                                                       "ON CONFLICT (LoginName, Db_Name) DO NOTHING"),
                                   {login, codigo});
                !s)
                return s;
        // Taking a user off removes the access rights first, then the row, and the role further
        // down. A failure at any step returns at once, before Altera reaches its commit.
        if (!permitido && alteracao) {
            if (Status s = Acessos::Apaga(cfg, login, d.codigo); !s) return s;
            if (Status s = executa(cfg, QStringLiteral("DELETE FROM UserDatabases WHERE LoginName = ? AND Db_Name = ?"), {login, codigo}); !s)
                return s;
        }
        // A company being created has given nobody any rights yet, so an unticked user has nothing
        // to lose.
        if (!permitido && !alteracao) continue;
        const Result<Resposta> existe = Papeis::Existe(cfg, login);
        if (!existe) return existe.error();
        if (*existe == Resposta::Nao) continue;
        // The last argument sets the direction: true gives the company's role to the login, false
        // takes it away.
        if (Status s = Papeis::ConcedePapel(cfg, login, papel, permitido); !s) return s;
    }
    return {};
}

// One company at most holds the main access set.
Status unicaPrincipal(DbConnection &cfg, const DadosEmpresa &d)
{
    // Only a company that takes the main access set displaces the holder; saving one with another
    // value leaves the other companies as they are.
    if (d.acessoPrincipal != 1) return {};
    // The second condition limits the write to rows that hold the flag, so companies already at 0
    // are not rewritten.
    return executa(cfg, QStringLiteral("UPDATE Empresas SET AcessoPrincipal = 0 WHERE Codigo <> ? AND AcessoPrincipal <> 0"), {d.codigo});
}

// Hands the audit line to the transaction instead of writing it now, so a save that does not
// commit leaves no line. Code 0012 with the name Alfa is recorded as "0012 - Alfa".
void registaNoLog(Transacao &t, const QString &accao, const DadosEmpresa &d, const QString &caption)
{
    const QString registo = d.codigo + QStringLiteral(" - ") + d.descricao;
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), accao, registo, caption);
}

} // namespace

// The one place where a code becomes a database name. Creation, deletion, the state check and the
// role name all go through it, so a change here would cut existing companies off from their
// databases.
QString BaseDados(const QString &codigo) { return MainMod::ProductPrefix + codigo.trimmed(); }

int Icone(bool bloqueada, bool principal)
{
    // A blocked company gets an odd number and an open one an even number; main access adds 2.
    // Blocked without main access is 1, open with main access is 4.
    if (bloqueada) return principal ? 3 : 1;
    return principal ? 4 : 2;
}

Status PreparaEntidade(DbConnection &cfg)
{
    // One query counts the rows and those whose SetForms is Null. With three rows, one of them
    // Null, it gives 3 and 1, and only the UPDATE runs; with 0 and 0 only the INSERT does.
    const Result<std::optional<std::pair<qint64, qint64>>> q = Execucao::primeiro<std::pair<qint64, qint64>>(
        cfg,
        QStringLiteral("SELECT count(NumRegisto) AS linhas, count(NumRegisto) FILTER (WHERE SetForms IS NULL) AS semForms FROM Entidade"), {},
        [](const Execucao::Registo &r) {
            return std::pair{r.value(QStringLiteral("linhas")).toLongLong(), r.value(QStringLiteral("semForms")).toLongLong()};
        });
    if (!q) return q.error();
    // An aggregate without GROUP BY yields a row even over an empty table, so no row at all is a
    // failed read and not an empty Entidade.
    if (!*q) return falha(QStringLiteral("Não foi possível ler a entidade"));
    if ((*q)->first == 0) return executa(cfg, QStringLiteral("INSERT INTO Entidade (SetForms) VALUES (0)"));
    if ((*q)->second > 0) return executa(cfg, QStringLiteral("UPDATE Entidade SET SetForms = 0 WHERE SetForms IS NULL"));
    return {};
}

QString ServidorFTPPadrao() { return UserSettings().value(QStringLiteral("Entidade/ServidorFTPPadrao")).toString().trimmed(); }
QString ServidorSMTPPadrao() { return UserSettings().value(QStringLiteral("Entidade/ServidorSMTPPadrao")).toString().trimmed(); }

Result<Servidores> LeServidores(DbConnection &cfg)
{
    // The lowest NumRegisto is taken as the entity's row, which keeps the choice stable if the
    // table holds several.
    const Result<std::optional<Servidores>> lidos = Execucao::primeiro<Servidores>(
        cfg, QStringLiteral("SELECT FtpServer, SMTPServer FROM Entidade ORDER BY NumRegisto LIMIT 1"), {}, [](const Execucao::Registo &l) {
            Servidores s;
            s.ftp = l.value(QStringLiteral("FtpServer")).toString().trimmed();
            s.smtp = l.value(QStringLiteral("SMTPServer")).toString().trimmed();
            return s;
        });
    if (!lidos) return lidos.error();
    // A missing row becomes two empty names, so it takes the same path as a row with empty
    // columns. Each server is replaced on its own: a stored FTP server stays even when the SMTP
    // one comes from the settings.
    Servidores r = lidos->value_or(Servidores{});
    if (r.ftp.isEmpty()) r.ftp = ServidorFTPPadrao();
    if (r.smtp.isEmpty()) r.smtp = ServidorSMTPPadrao();
    return r;
}

Result<std::optional<QList<Empresa>>> Permitidas(DbConnection &cfg, const QString &login)
{
    const Result<std::optional<bool>> u = Execucao::primeiro<bool>(
        cfg, QStringLiteral("SELECT AllDatabases FROM UserManagement WHERE %1 ORDER BY NumRegisto LIMIT 1").arg(ContaDoLogin::Condicao()),
        {Papeis::NomeLogin(login)},
        [](const Execucao::Registo &r) {
            // A Null AllDatabases counts as no general access, so the user is then limited to the
            // UserDatabases rows.
            const QVariant v = r.value(QStringLiteral("AllDatabases"));
            return !v.isNull() && v.toInt() == 1;
        });
    if (!u) return u.error();
    // A login without a user row is told apart from a user who may open no company: the first
    // gives nullopt, the second an empty list.
    if (!*u) return std::optional<QList<Empresa>>();
    const bool todas = **u;

    // This tail follows the column list that Execucao::lista builds, which is why it starts with
    // the alias e that the conditions use.
    QString resto = QStringLiteral(" e WHERE e.NumRegisto > 0");
    QVariantList valores;
    if (!todas) {
        // A row names its company by the code, the key it holds of Empresas.
        resto += QStringLiteral(" AND EXISTS (SELECT 1 FROM UserDatabases d WHERE d.LoginName::text = ? AND d.Db_Name = e.Codigo)");
        // Bound only together with the condition above, so the number of values matches the number
        // of placeholders in both cases.
        valores << Papeis::NomeLogin(login);
    }
    resto += QStringLiteral(" ORDER BY e.Codigo, e.NumRegisto");
    // The catalogue entry describes the table to the list reader; without it the query is not
    // attempted and the error goes back.
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("Empresas"));
    if (!t) return t.error();
    const Result<QList<Empresa>> lista = Execucao::lista<Empresa>(
        cfg, **t,
        {QStringLiteral("NumRegisto"), QStringLiteral("Codigo"), QStringLiteral("Descricao"), QStringLiteral("AcessoPrincipal"),
         QStringLiteral("AcessoIndependente")},
        resto, valores, [](const Linha &l) {
            Empresa e;
            e.numRegisto = l.valor(QStringLiteral("NumRegisto")).toLongLong();
            e.codigo = l.texto(QStringLiteral("Codigo"));
            e.descricao = l.texto(QStringLiteral("Descricao"));
            // A Null counts as 0.
            e.acessoPrincipal = l.valor(QStringLiteral("AcessoPrincipal")).toInt();
            e.acessoIndependente = l.valor(QStringLiteral("AcessoIndependente")).toInt();
            return e;
        });
    if (!lista) return lista.error();
    return std::optional(*lista);
}

Status LeEstados(QList<Empresa> &empresas, int timeout)
{
    // The authentication mode is read once and used for the server connection and every company's
    // connection alike.
    const Autenticacao modo = AutenticacaoDoContexto();
    DbConnection servidor;
    if (Status s = Sql.CreateDBConnection(servidor, MainMod::Servidor, QStringLiteral("postgres"), MainMod::UID, MainMod::PWD, timeout, modo);
        !s)
        return s;
    for (Empresa &e : empresas) {
        const QString base = BaseDados(e.codigo);
        // A failed state check ends the whole run, and the companies after this one keep the
        // values they came with.
        const Result<Resposta> bloqueada = Sql.EstaSoLeitura(servidor, base);
        if (!bloqueada) return bloqueada.error();
        e.bloqueada = *bloqueada == Resposta::Sim;
        // Cleared before the steps that may skip the rest, so a company whose database does not
        // open does not keep a version from an earlier call.
        e.versao.clear();
        // The blocked state is already set here; a name that is not valid in SQL only costs the
        // version.
        if (!nomeSqlValido(base)) continue;
        DbConnection cn;
        // A company that cannot be reached must not hide the others, so the loop goes on. Each may
        // use up the timeout: ten unreachable companies at 5 seconds can take about 50 seconds.
        if (!Sql.CreateDBConnection(cn, MainMod::Servidor, base, MainMod::UID, MainMod::PWD, timeout, modo)) continue;
        const Result<QString> versao = MainMod::VersaoBaseDados(cn, false);
        // A stamp ending in 123 gives "123", and one shorter than three characters is kept whole.
        // A failed read leaves the text empty.
        if (versao) e.versao = versao->right(3);
    }
    return {};
}

Result<QList<Autorizado>> Utilizadores(DbConnection &cfg)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("UserManagement"));
    if (!t) return t.error();
    return Execucao::lista<Autorizado>(cfg, **t, {QStringLiteral("LoginName"), QStringLiteral("AllDatabases")},
                                       QStringLiteral(" ORDER BY NumRegisto"), {}, [](const Linha &l) {
                                           Autorizado a;
                                           a.login = l.texto(QStringLiteral("LoginName"));
                                           a.todas = l.valor(QStringLiteral("AllDatabases")).toInt() == 1;
                                           // Only users with every company start ticked. The ticks
                                           // for one company depend on its UserDatabases rows,
                                           // which AutorizadosDaEmpresa reads.
                                           a.marcado = a.todas;
                                           return a;
                                       });
}

Result<QStringList> AutorizadosDaEmpresa(DbConnection &cfg, const QString &codigo)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("UserDatabases"));
    if (!t) return t.error();
    // The code is trimmed because gravaAutorizados stores it trimmed.
    return Execucao::lista<QString>(cfg, **t, {QStringLiteral("LoginName")}, QStringLiteral(" WHERE Db_Name = ? ORDER BY LoginName"),
                                    {codigo.trimmed()}, [](const Linha &l) { return l.texto(QStringLiteral("LoginName")).trimmed(); });
}

Result<QString> NovoCodigo(DbConnection &cfg)
{
    // This only reads the next number and reserves nothing, so two windows can be offered the same
    // code. A next number of 12 becomes "0012".
    const Result<QString> proximo = MainMod::ProximoCodigo(QStringLiteral("Codigo"), QStringLiteral("Empresas"), cfg);
    if (!proximo) return proximo.error();
    return Textos::zerar(*proximo, 4);
}

Status Cria(const DadosEmpresa &d, const QList<Autorizado> &utilizadores, const QString &caption)
{
    // CreateDatabase receives the two steps as callbacks: one builds the schema on the new
    // database, the other writes the configuration rows inside a transaction.
    CSql::Criacao passos;
    passos.constroi = [](DbConnection &nova) -> Status {
        // The update routine also builds a new database. Its report is turned into a failure here,
        // so that a schema with errors stops the creation.
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(nova, false, nova.databaseName(), false);
        if (!r.ok()) return falha(r.texto());
        return {};
    };
    // Captures by reference, so the callback must not outlive this call. It passes false to the
    // helper because there are no earlier rights to remove.
    passos.regista = [&](Transacao &t, DbConnection &cfg) -> Status {
        if (Status s = gravaAutorizados(cfg, d, utilizadores, false); !s) return s;
        registaNoLog(t, QStringLiteral("N"), d, caption);
        return {};
    };
    return Sql.CreateDatabase(BaseDados(d.codigo), d.codigo.trimmed(), d.descricao, d.acessoPrincipal, d.acessoIndependente, passos);
}

Status Altera(DbConnection &cfg, const DadosEmpresa &d, const QList<Autorizado> &utilizadores, const QString &caption)
{
    // Users, company row and main-access flag share this transaction; each early return below
    // leaves before the commit.
    Transacao t(cfg);
    if (!t) return t.status();
    if (Status s = gravaAutorizados(cfg, d, utilizadores, true); !s) return s;
    if (!d.codigo.trimmed().isEmpty()) {
        // The statement is run on a query of its own, not through executa, because the number of
        // affected rows is needed afterwards.
        QSqlQuery q = cfg.query();
        if (Status s = execBound(q, QStringLiteral("UPDATE Empresas SET Descricao = ?, Utilizador = ?, AcessoPrincipal = ?, AcessoIndependente = ? "
                                                   "WHERE Codigo = ?"),
                                 {d.descricao, MainMod::Utilizador, d.acessoPrincipal, d.acessoIndependente, d.codigo});
            !s)
            return s;
        // No row matched, so the company was removed after the window read it. The user changes
        // made above are not committed either.
        if (q.numRowsAffected() == 0)
            return Error{ErrorBox::SemRegistoActual, QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !")};
        if (Status s = unicaPrincipal(cfg, d); !s) return s;
    }
    registaNoLog(t, QStringLiteral("A"), d, caption);
    return t.commit();
}

Result<int> AlternaInstalacao(DbConnection &cfg)
{
    Transacao t(cfg);
    if (!t) return t.status().error();
    // The highest value decides for all rows, and a Null counts as 0. Rows with 0 and 99 give 99,
    // so every row goes to 0; rows with only 0 all go to 99.
    const Result<QString> actual = Execucao::valorUnico(cfg, QStringLiteral("SELECT coalesce(max(SetForms), 0) FROM Entidade"));
    if (!actual) return actual.error();
    const int novo = actual->toInt() == 99 ? 0 : 99;
    if (Status s = executa(cfg, QStringLiteral("UPDATE Entidade SET SetForms = ?"), {novo}); !s) return s.error();
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), QStringLiteral("A"), QStringLiteral("SetForms = %1").arg(novo),
                                  QStringLiteral("Criação de Empresas"));
    if (Status s = t.commit(); !s) return s.error();
    return novo;
}

Status Elimina(const QString &codigo, const QString &descricao, const QString &caption)
{
    // The deletion comes first and its failure ends the call, so no audit line is written for a
    // company that still exists.
    if (Status s = Sql.DeleteDatabase(BaseDados(codigo), codigo); !s) return s;
    // The company is gone: a failure to write its line is told apart, never as a failed delete.
    (void)SPMod::GravaLogAvisando(QStringLiteral("UT"), QStringLiteral("E"), codigo + QStringLiteral(" - ") + descricao, caption,
                                  QString(), Money());
    return {};
}

Status EliminaAcessos(DbConnection &cfg, const QString &caption)
{
    Transacao t(cfg);
    if (!t) return t.status();
    // There is no condition: the rights of every company and user go at once.
    if (Status s = executa(cfg, QStringLiteral("DELETE FROM Acessos")); !s) return s;
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), QStringLiteral("E"), QStringLiteral("Acessos"), caption);
    return t.commit();
}

} // namespace Empresas
