#include "security/data/ContasUtilizadores.h"

#include "core/MainMod.h"
#include "core/Money.h"
#include "db/Acessos.h"
#include "db/AuditLog.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/ContaDoLogin.h"
#include "db/ContaRetida.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Papeis.h"
#include "db/Transacao.h"

#include <QSqlQuery>
#include <QVariant>

namespace ContasUtilizadores {

namespace {

QString baseDados(const QString &codigo) { return MainMod::ProductPrefix + codigo.trimmed(); }

} // namespace

Result<QList<Resumo>> Lista(DbConnection &cfg)
{
    // Each login as stored, a BOM at its start too: the list's row is the one Elimina takes.
    return Execucao::lista<Resumo>(
        cfg,
        SqlStatement{QStringLiteral("SELECT %1 AS login, AllDatabases FROM UserManagement ORDER BY LoginName, NumRegisto")
                         .arg(ContaDoLogin::ComoGuardado(QStringLiteral("LoginName"))),
                     {}},
        {}, [](const Linha &l) {
            const QVariant todas = l.valor(QStringLiteral("AllDatabases"));
            return Resumo{ContaDoLogin::Guardado(l.valor(QStringLiteral("login"))), todas.isNull() ? std::nullopt : std::optional<int>(todas.toInt())};
        });
}

Result<QList<Empresa>> Empresas(DbConnection &cfg)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("Empresas"));
    if (!t) return t.error();
    return Execucao::lista<Empresa>(cfg, **t, {QStringLiteral("Codigo"), QStringLiteral("Descricao")},
                                    QStringLiteral(" ORDER BY Codigo, NumRegisto"), {}, [](const Linha &l) {
                                        return Empresa{l.texto(QStringLiteral("Codigo")), l.texto(QStringLiteral("Descricao"))};
                                    });
}

Result<Lida> Le(DbConnection &cfg, const QString &login)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("UserManagement"));
    if (!t) return t.error();
    Lida l;
    // Each Null reads as 0: a Null grants nothing, as the company list reads it, and a save then keeps it so.
    const Status s = Execucao::percorre(
        cfg, **t,
        {QStringLiteral("AdminTasks"), QStringLiteral("AllDatabases"), QStringLiteral("AlteraPwd"),
         {QStringLiteral("Empresa"), QStringLiteral("e.Codigo")}},
        // A row names its company by the code, the key it holds of Empresas.
        QStringLiteral(" u LEFT JOIN (UserDatabases d JOIN Empresas e ON e.Codigo = d.Db_Name) ON %1 WHERE %2 "
                       "ORDER BY u.NumRegisto, d.NumRegisto")
            .arg(ContaDoLogin::Igual(QStringLiteral("d.LoginName"), QStringLiteral("u.LoginName::text")), ContaDoLogin::Condicao(QStringLiteral("u"))),
        {Papeis::NomeLogin(login)}, [&l](const Linha &r) -> Status {
            if (!l.existe) {
                l.existe = true;
                l.adminTasks = r.valor(QStringLiteral("AdminTasks")).toInt();
                l.allDatabases = r.valor(QStringLiteral("AllDatabases")).toInt();
                l.alteraPwd = r.valor(QStringLiteral("AlteraPwd")).toInt();
            }
            const QString codigo = r.texto(QStringLiteral("Empresa"));
            if (!codigo.isEmpty()) l.empresas.append(codigo);
            return {};
        });
    if (!s) return s.error();
    return l;
}

Result<Resposta> Existe(DbConnection &cfg, const QString &login)
{
    const Result<QString> n = Execucao::valorUnico(cfg, QStringLiteral("SELECT count(*) FROM UserManagement WHERE ") + ContaDoLogin::Condicao(),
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
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserDatabases WHERE ") + ContaDoLogin::Igual(QStringLiteral("LoginName")),
                                     {login, login});
        !s)
        return s;
    if (Status s = Utilizadores::Grava(cfg, conta); !s) return s;
    const bool todasAsEmpresas = conta.allDatabases == 1;
    // Each company ticked gets its row (its code, as Empresas holds it) and the server opens to the
    // login exactly the companies the account may open.
    for (const Empresa &e : *todas) {
        const bool marcada = empresas.contains(e.codigo.trimmed(), Qt::CaseInsensitive);
        if (marcada && !todasAsEmpresas)
            if (Status s = Execucao::executa(cfg, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"), {login, e.codigo});
                !s)
                return s;
        const QString papel = Papeis::Escrita(baseDados(e.codigo));
        const Result<Resposta> existe = Papeis::Existe(cfg, papel);
        if (!existe) return existe.error();
        if (*existe == Resposta::Nao) continue;
        if (Status s = Papeis::ConcedePapel(cfg, login, papel, todasAsEmpresas || marcada); !s) return s;
    }
    return t.commit();
}

Status Elimina(DbConnection &cfg, const QString &login)
{
    // The server login the account stands for; none for an older row out of the form.
    const QString nome = ContaDoLogin::FormaDoLogin(login);
    Transacao t(cfg);
    if (!t) return t.status();
    // The row as listed and its own companies and rights, the login compared as stored: of two
    // accounts of one login (an older installation's, which its upgrade names) the other keeps
    // its rows, and the server login goes with the last of them. The row is taken first, so that a
    // session that keeps it is told by whose rather than waited for.
    if (const Result<Resposta> tida = ContaRetida::toma(cfg, login); !tida) return tida.error();
    const QString deste = ContaDoLogin::Igual(QStringLiteral("LoginName"));
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserManagement WHERE ") + deste, {login, login}); !s) return s;
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserDatabases WHERE ") + deste, {login, login}); !s) return s;
    if (Status s = Acessos::ApagaUtilizador(cfg, login); !s) return s;
    if (!nome.isEmpty()) {
        const Result<QString> outras = Execucao::valorUnico(
            cfg, QStringLiteral("SELECT count(*) FROM UserManagement u WHERE %1 = ?").arg(ContaDoLogin::FormaSql(QStringLiteral("u.LoginName"), true)),
            {nome});
        if (!outras) return outras.error();
        if (*outras == u"0") {
            const Result<Resposta> temLogin = Papeis::Existe(cfg, nome);
            if (!temLogin) return temLogin.error();
            if (*temLogin == Resposta::Sim)
                if (Status s = Papeis::EliminaLogin(cfg, nome); !s) return s;
        }
    }
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), QStringLiteral("E"), nome.isEmpty() ? login : nome,
                                  QStringLiteral("Manutenção de Utilizadores"));
    return t.commit();
}

} // namespace ContasUtilizadores
