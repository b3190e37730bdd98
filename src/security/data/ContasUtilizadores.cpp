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
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("UserManagement"));
    if (!t) return t.error();
    return Execucao::lista<Resumo>(cfg, **t, {QStringLiteral("LoginName"), QStringLiteral("AllDatabases")},
                                   QStringLiteral(" ORDER BY LoginName, NumRegisto"), {}, [](const Linha &l) {
                                       const QVariant todas = l.valor(QStringLiteral("AllDatabases"));
                                       return Resumo{l.texto(QStringLiteral("LoginName")),
                                                     todas.isNull() ? std::nullopt : std::optional<int>(todas.toInt())};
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
         {QStringLiteral("BaseDados"), QStringLiteral("d.Db_Name")}},
        QStringLiteral(" u LEFT JOIN UserDatabases d ON d.LoginName = u.LoginName WHERE %1 ORDER BY u.NumRegisto, d.NumRegisto")
            .arg(ContaDoLogin::Condicao(QStringLiteral("u"))),
        {Papeis::NomeLogin(login)}, [&l](const Linha &r) -> Status {
            if (!l.existe) {
                l.existe = true;
                l.adminTasks = r.valor(QStringLiteral("AdminTasks")).toInt();
                l.allDatabases = r.valor(QStringLiteral("AllDatabases")).toInt();
                l.alteraPwd = r.valor(QStringLiteral("AlteraPwd")).toInt();
            }
            const QString db = r.texto(QStringLiteral("BaseDados")).trimmed();
            if (!db.isEmpty()) l.empresas.append(db.right(4));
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
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserDatabases WHERE LoginName = ?"), {login}); !s) return s;
    if (Status s = Utilizadores::Grava(cfg, conta); !s) return s;
    const bool todasAsEmpresas = conta.allDatabases == 1;
    if (!todasAsEmpresas)
        for (const QString &codigo : empresas)
            if (Status s = Execucao::executa(cfg, QStringLiteral("INSERT INTO UserDatabases (LoginName, Db_Name) VALUES (?, ?)"),
                                             {login, baseDados(codigo)});
                !s)
                return s;
    // The server opens to the login exactly the companies the account may open.
    for (const Empresa &e : *todas) {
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
    // The row as listed: two accounts of one login (an older installation's, which its upgrade
    // names) go one at a time, and the login with the last of them. Taken first, so that a session
    // that keeps it is told by whose rather than waited for.
    if (const Result<Resposta> tida = ContaRetida::toma(cfg, login); !tida) return tida.error();
    if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserManagement WHERE LoginName = ?"), {login}); !s) return s;
    const Result<Resposta> outra = Existe(cfg, nome);
    if (!outra) return outra.error();
    if (*outra == Resposta::Nao) {
        if (Status s = Execucao::executa(cfg, QStringLiteral("DELETE FROM UserDatabases WHERE LoginName = ?"), {nome}); !s) return s;
        if (Status s = Acessos::ApagaUtilizador(cfg, nome); !s) return s;
        const Result<Resposta> temLogin = Papeis::Existe(cfg, nome);
        if (!temLogin) return temLogin.error();
        if (*temLogin == Resposta::Sim)
            if (Status s = Papeis::EliminaLogin(cfg, nome); !s) return s;
    }
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), QStringLiteral("E"), nome, QStringLiteral("Manutenção de Utilizadores"));
    return t.commit();
}

} // namespace ContasUtilizadores
