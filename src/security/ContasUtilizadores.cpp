/*
 * Reads, saves and deletes user accounts, keeping three things in step: the account row, its list
 * of companies and the roles its server login holds. Reads are single queries, while Grava and
 * Elimina do their writes inside one transaction and commit as the last step, returning at the
 * first error. Company codes and database names are turned into each other by adding the product
 * prefix or by taking the last four characters.
 */
#include "security/ContasUtilizadores.h"

#include "core/MainMod.h"
#include "core/Money.h"
#include "db/Acessos.h"
#include "db/AuditLog.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Papeis.h"
#include "db/Transacao.h"

#include <QSqlQuery>
#include <QVariant>

namespace ContasUtilizadores {

namespace {

QString texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

using Execucao::consulta;

QString baseDados(const QString &codigo) { return MainMod::ProductPrefix + codigo.trimmed(); }

} // namespace

Result<QList<Resumo>> Lista(DbConnection &cfg)
{
    Result<QSqlQuery> q = consulta(cfg, QStringLiteral("SELECT LoginName, AllDatabases FROM UserManagement ORDER BY LoginName, NumRegisto"), {});
    if (!q) return q.error();
    QSqlQuery &r = q.value();
    QList<Resumo> contas;
    // A Null in AllDatabases is kept apart from 0 here, unlike in Le, which reads both as 0.
    while (r.next())
        contas.append({texto(r.value(0)), r.value(1).isNull() ? std::nullopt : std::optional<int>(r.value(1).toInt())});
    return contas;
}

Result<QList<Empresa>> Empresas(DbConnection &cfg)
{
    Result<QSqlQuery> q = consulta(cfg, QStringLiteral("SELECT Codigo, Descricao FROM Empresas ORDER BY Codigo, NumRegisto"), {});
    if (!q) return q.error();
    QSqlQuery &r = q.value();
    QList<Empresa> empresas;
    while (r.next()) empresas.append({texto(r.value(0)), texto(r.value(1))});
    return empresas;
}

Result<Lida> Le(DbConnection &cfg, const QString &login)
{
    // The left join gives a row per company, with the account's columns repeated, and still one
    // row with an empty name for an account without companies. That is how such an account differs
    // from an unknown login, which gives no row and leaves `existe` as it started.
    Result<QSqlQuery> q = consulta(cfg, QStringLiteral("SELECT u.AdminTasks, u.AllDatabases, coalesce(u.AlteraPwd, 0), coalesce(d.Db_Name, '') "
                                                       "FROM UserManagement u LEFT JOIN UserDatabases d ON d.LoginName = u.LoginName "
                                                       "WHERE u.LoginName = ? ORDER BY u.NumRegisto, d.NumRegisto"),
                                   {login.trimmed()});
    if (!q) return q.error();
    QSqlQuery &r = q.value();
    Lida l;
    while (r.next()) {
        if (!l.existe) {
            l.existe = true;
            l.adminTasks = r.value(0).toInt();
            // A Null grants nothing, as the company list reads it: a save then keeps it so.
            l.allDatabases = r.value(1).isNull() ? 0 : r.value(1).toInt();
            l.alteraPwd = r.value(2).toInt();
        }
        const QString db = texto(r.value(3)).trimmed();
        // Relies on company codes of four characters: a database name ending in 0001 gives 0001,
        // whatever the prefix.
        if (!db.isEmpty()) l.empresas.append(db.right(4));
    }
    return l;
}

Result<Resposta> Existe(DbConnection &cfg, const QString &login)
{
    const Result<QString> n = Execucao::valorUnico(cfg, QStringLiteral("SELECT count(*) FROM UserManagement WHERE LoginName = ?"),
                                                   {Papeis::NomeLogin(login)});
    if (!n) return n.error();
    return resposta(*n != u"0");
}

Status Grava(DbConnection &cfg, const Utilizadores::Conta &conta, const QStringList &empresas)
{
    const QString login = Papeis::NomeLogin(conta.login);
    const Result<QList<Empresa>> todas = Empresas(cfg);
    if (!todas) return todas.error();
    Transacao t(cfg);
    if (!t) return t.status();
    // The old company rows go first, so the list given replaces the stored one instead of adding
    // to it.
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserDatabases WHERE LoginName = ?"), {login}); !s) return s;
    if (Status s = Utilizadores::Grava(cfg, conta); !s) return s;
    // Just the value 1 means every company; no company rows are then written, and the roles below
    // are granted from this flag.
    const bool todasAsEmpresas = conta.allDatabases == 1;
    if (!todasAsEmpresas)
        for (const QString &codigo : empresas)
            if (Status s = Execucao::executa(cfg, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"),
                                             {login, baseDados(codigo)});
                !s)
                return s;
    // The server opens to the login exactly the companies the account may open.
    for (const Empresa &e : *todas) {
        // The loop covers the companies not chosen too, passing false for them, so that a company
        // taken off the list is also closed on the server. One whose role does not exist is
        // skipped.
        const QString papel = Papeis::Escrita(baseDados(e.codigo));
        const Result<Resposta> existe = Papeis::Existe(cfg, papel);
        if (!existe) return existe.error();
        if (*existe == Resposta::Nao) continue;
        const bool abre = todasAsEmpresas || empresas.contains(e.codigo.trimmed(), Qt::CaseInsensitive);
        if (Status s = Papeis::ConcedePapel(cfg, login, papel, abre); !s) return s;
    }
    return t.commit();
}

Status Elimina(DbConnection &cfg, const QString &login)
{
    const QString nome = Papeis::NomeLogin(login);
    Transacao t(cfg);
    if (!t) return t.status();
    for (const char *sql : {"DELETE FROM UserManagement WHERE LoginName = ?", "DELETE FROM UserDatabases WHERE LoginName = ?"})
        if (Status s = Execucao::executa(cfg, QLatin1String(sql), {nome}); !s) return s;
    if (Status s = Acessos::ApagaUtilizador(cfg, nome); !s) return s;
    // An account may have no server login; its rows are then deleted all the same.
    const Result<Resposta> temLogin = Papeis::Existe(cfg, nome);
    if (!temLogin) return temLogin.error();
    if (*temLogin == Resposta::Sim)
        if (Status s = Papeis::EliminaLogin(cfg, nome); !s) return s;
    // Takes the open transaction, so it has to come before the commit.
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), QStringLiteral("E"), nome, QStringLiteral("Manutenção de Utilizadores"));
    return t.commit();
}

} // namespace ContasUtilizadores
