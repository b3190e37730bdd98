#include "security/data/LimpezaLogins.h"

#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Log.h"
#include "db/Openers.h"
#include "db/Papeis.h"

#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

namespace LimpezaLogins {

Result<QStringList> foraDePasso(DbConnection &cfg)
{
    const Result<QString> admin = Execucao::valorUnico(cfg, QStringLiteral("SELECT marvolen.marvolen_e_admin()"));
    if (!admin) return admin.error();
    if (*admin != u"true") return QStringList();
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("UserManagement"));
    if (!t) return t.error();
    // Only the program's own logins: a row whose login is no program login is left alone.
    // (the role check runs only on a login that exists: CASE keeps the order).
    const QString login = QStringLiteral("LoginName::text");
    return Execucao::lista<QString>(
        cfg, **t, {{QStringLiteral("login"), login}},
        QStringLiteral(" WHERE CASE WHEN marvolen.marvolen_login_do_programa(%1) "
                       "THEN (COALESCE(AdminTasks, 0) = 1) <> pg_has_role(%1, '%2', 'MEMBER') ELSE false END ORDER BY 1")
            .arg(login, Papeis::Admin),
        {}, [](const Linha &l) { return l.texto(QStringLiteral("login")); });
}

Status acerta(DbConnection &cfg, const QString &login)
{
    // The role is the answer: the account's row follows it, never the other way round (a row is
    // what a restored copy brings; the role only an administrator gives).
    const QString nome = Papeis::NomeLogin(login);
    return Execucao::executa(cfg,
                             QStringLiteral("UPDATE UserManagement SET AdminTasks = CASE WHEN pg_has_role(?, '%1', 'MEMBER') THEN 1 ELSE 0 END "
                                            "WHERE %2 AND marvolen.marvolen_login_do_programa(?) "
                                            "AND (COALESCE(AdminTasks, 0) = 1) <> pg_has_role(?, '%1', 'MEMBER')")
                                 .arg(Papeis::Admin, ContaDoLogin::Condicao()),
                             {nome, nome, nome, nome});
}

} // namespace LimpezaLogins

namespace MainMod {

namespace {

// The running cleaning: the logins still to do; none when nothing runs.
struct Limpeza {
    QStringList porFazer;
    bool activa = false;
    int geracao = 0;
};
Limpeza g_limpeza;

void proximo(int geracao)
{
    if (!g_limpeza.activa || geracao != g_limpeza.geracao) return;
    if (g_limpeza.porFazer.isEmpty()) {
        g_limpeza.activa = false;
        return;
    }
    const QString login = g_limpeza.porFazer.takeFirst();
    DbConnection cfg;
    Status s = LigaConfig(cfg);
    if (s) s = LimpezaLogins::acerta(cfg, login);
    // Nobody waits for the cleaning: what it cannot do goes to the log and is tried at the next entry.
    if (!s) qCWarning(lcDb).noquote() << "limpeza de logins:" << login << s.error().text;
    QTimer::singleShot(0, [geracao] { proximo(geracao); });
}

} // namespace

void LimpaLogins()
{
    CancelaLimpezaLogins();
    DbConnection cfg;
    Status s = LigaConfig(cfg);
    // A restore's login that a killed program left goes at an administrator's entry.
    if (s)
        if (Status r = Papeis::LargaReposicoesParadas(cfg); !r) qCWarning(lcDb).noquote() << "limpeza de logins:" << r.error().text;
    Result<QStringList> lista = s ? LimpezaLogins::foraDePasso(cfg) : Result<QStringList>(s.error());
    if (!lista) {
        qCWarning(lcDb).noquote() << "limpeza de logins:" << lista.error().text;
        return;
    }
    if (lista->isEmpty()) return;
    g_limpeza.porFazer = *lista;
    g_limpeza.activa = true;
    const int geracao = ++g_limpeza.geracao;
    QTimer::singleShot(0, [geracao] { proximo(geracao); });
}

bool ALimparLogins() { return g_limpeza.activa; }

void CancelaLimpezaLogins()
{
    if (!g_limpeza.activa) return;
    g_limpeza.activa = false;
    g_limpeza.porFazer.clear();
    ++g_limpeza.geracao;
}

} // namespace MainMod
