/*
 * Saves program accounts together with their server logins, and reads the password rules and their
 * expiry. A login on the server and its UserManagement row can exist without each other, so Grava
 * looks at them separately and changes both inside one transaction. The password hash is worked
 * out before that transaction opens, so a failed hash leaves nothing to undo. Errors travel back
 * as Status or Result; the MainMod functions at the end bring them to the context's fields.
 */
#include "security/data/Utilizadores.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "db/AuditLog.h"
#include "db/Connection.h"
#include "db/ContaDoLogin.h"
#include "db/ContaRetida.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"

#include <QSqlQuery>
#include <QVariant>

namespace Utilizadores {

namespace {

// A whole-number column of the row; Null is 0.
int inteiro(const Execucao::Registo &r, const char *coluna)
{
    const QVariant v = r.value(QLatin1String(coluna));
    return v.isNull() ? 0 : v.toInt();
}

Error erroDaPassword() { return Execucao::falha(QStringLiteral("Não foi possível calcular a protecção da password")); }

} // namespace

Result<Regras> LeRegras(DbConnection &cfg)
{
    // Keeps Pwd_ExpiraObriga as the number read. In the bool of Regras a stored 2 could no longer
    // be told from 1, and the check after the query needs the difference.
    struct Lidas {
        Regras regras;
        int obriga = 0;
    };
    const Result<std::optional<Lidas>> lidas = Execucao::primeiro<Lidas>(
        cfg,
        QStringLiteral("SELECT Pwd_CompMin, Pwd_NumMai, Pwd_NumMin, Pwd_NumNum, Pwd_NumEsp, Pwd_Expira, Pwd_ExpiraObriga "
                       "FROM Entidade ORDER BY NumRegisto LIMIT 1"),
        {}, [](const Execucao::Registo &q) {
            Lidas l;
            l.regras.minimos = {inteiro(q, "Pwd_CompMin"), inteiro(q, "Pwd_NumMai"), inteiro(q, "Pwd_NumMin"),
                                inteiro(q, "Pwd_NumNum"), inteiro(q, "Pwd_NumEsp")};
            l.regras.expiraDias = inteiro(q, "Pwd_Expira");
            l.obriga = inteiro(q, "Pwd_ExpiraObriga");
            return l;
        });
    if (!lidas) return lidas.error();
    // A table without a row is not an error: the default rules hold, with no minima and no expiry.
    if (!*lidas) return Regras();
    Regras r = (*lidas)->regras;
    const int obriga = (*lidas)->obriga;
    if (obriga != 0 && obriga != 1) Msg::box(QStringLiteral("Esta Função só deve ser utilizada com valores de 1 e 0"));
    r.expiraObriga = obriga == 1;
    return r;
}

// Each step returns at the first error, so commit() is reached only when the login, the role and
// the row have all been written.
Status Grava(DbConnection &cfg, const Conta &conta)
{
    const QString login = Papeis::NomeLogin(conta.login);
    if (login.isEmpty()) return Execucao::falha(QStringLiteral("O utilizador não tem nome"));
    QString protegida;
    if (conta.password) {
        protegida = Passwords::hash(*conta.password);
        if (protegida.isEmpty()) return erroDaPassword();
    }
    Transacao t(cfg);
    if (!t) return t.status();
    if (conta.gravacao == Conta::Gravacao::Existente) {
        // Locked for the save: an account deleted meanwhile is never written back, and one that a
        // session keeps (the user's own password change left open) is told by whose.
        const Result<Resposta> linha = ContaRetida::toma(cfg, login);
        if (!linha) return linha.error();
        if (*linha == Resposta::Nao) return Error{3021, QStringLiteral("Esse Registo foi Eliminado por Outro Utilizador !")};
    }
    // This asks about the server login, not the row. A new account whose login already exists
    // therefore takes that login over and gives it the new password.
    const Result<Resposta> existe = Papeis::Existe(cfg, login);
    if (!existe) return existe.error();
    if (*existe == Resposta::Nao) {
        // Applies in every save mode: even an existing account needs a password here if its server
        // login is gone.
        if (!conta.password) return Execucao::falha(QStringLiteral("Um utilizador novo precisa de uma password"));
        if (Status s = Papeis::CriaLogin(cfg, login, *conta.password); !s) return s;
    } else if (conta.password) {
        if (Status s = Papeis::MudaPassword(cfg, login, *conta.password); !s) return s;
    }
    // Just the value 1 grants the role; any other number takes it away. LimpezaLogins compares
    // AdminTasks with the role by the same test, so the two must change together.
    if (Status s = Papeis::ConcedePapel(cfg, login, Papeis::Admin, conta.adminTasks == 1); !s) return s;

    // Taken once, so PrimActUtil and LastDtAlteraPass of one save hold the same moment.
    const QDateTime agora = Clock::now();
    QSqlQuery q = cfg.query();
    // ValidaInterno 0: the server checks the password. A new account is only ever inserted, so an
    // account of that name stored meanwhile by another session is refused by the unique index.
    bool nova = conta.gravacao == Conta::Gravacao::Nova;
    if (!nova) {
        // Each CASE takes two bound values, a flag and the new value; a false flag keeps what is
        // stored. The login comes last because ContaDoLogin::Condicao() ends the statement, and
        // the list must keep this order.
        if (Status s = execBound(q, QStringLiteral("UPDATE UserManagement SET AdminTasks = ?, AllDatabases = ?, AlteraPwd = ?, ValidaInterno = 0, "
                                                   "PrimActUtil = ?, Password = CASE WHEN ? THEN ? ELSE Password END, "
                                                   "LastDtAlteraPass = CASE WHEN ? THEN ? ELSE LastDtAlteraPass END WHERE ") + ContaDoLogin::Condicao(),
                                 {conta.adminTasks, conta.allDatabases, conta.alteraPwd, agora, bool(conta.password), protegida,
                                  bool(conta.password), agora, login});
            !s)
            return s;
        // No row touched means the account has no row yet. A save in mode Qualquer then goes on to
        // the INSERT, and the log entry becomes "N" instead of "A".
        nova = q.numRowsAffected() == 0;
    }
    if (nova)
        if (Status s = Execucao::executa(cfg, QStringLiteral("INSERT INTO UserManagement (LoginName, Password, AdminTasks, AllDatabases, AlteraPwd, "
                                                             "ValidaInterno, PrimActUtil, LastDtAlteraPass) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                                         {login, protegida, conta.adminTasks, conta.allDatabases, conta.alteraPwd, agora, agora});
            !s)
            return s;
    SPMod::GravaLogDepoisDoCommit(t, QStringLiteral("UT"), nova ? QStringLiteral("N") : QStringLiteral("A"), login,
                                  QStringLiteral("Utilizadores"));
    return t.commit();
}

Status MudaPropria(DbConnection &cn, const QString &nova)
{
    const QString protegida = Passwords::hash(nova);
    if (protegida.isEmpty()) return erroDaPassword();
    // The login is asked of the server rather than passed in, so the change falls on whoever
    // opened the connection. In PostgreSQL session_user stays that login even after a SET ROLE.
    const Result<QString> login = Execucao::valorUnico(cn, QStringLiteral("SELECT session_user"));
    if (!login) return login.error();
    Transacao t(cn);
    if (!t) return t.status();
    if (Status s = Papeis::MudaPassword(cn, *login, nova); !s) return s;
    // The row's flag and date follow only a change made in this transaction.
    if (Status s = Execucao::executa(cn, QStringLiteral("SELECT PasswordMudadaPropria(?)"), {protegida}); !s) return s;
    return t.commit();
}

Result<Passwords::Expiracao> VerificaExpiracao(DbConnection &cfg, const QString &login, const Regras &regras)
{
    if (regras.expiraDias <= 0) return Passwords::Expiracao{};
    const auto v = Execucao::primeiroValor(
        cfg, QStringLiteral("SELECT LastDtAlteraPass FROM UserManagement WHERE %1 ORDER BY NumRegisto LIMIT 1").arg(ContaDoLogin::Condicao()),
        {Papeis::NomeLogin(login)});
    if (!v) return v.error();
    // A missing or unreadable date becomes an invalid QDateTime, which Passwords::expiracao counts
    // from now: the password is not taken as expired.
    const QDateTime ultima = v->has_value() ? QDateTime::fromString(**v, Qt::ISODate) : QDateTime();
    return Passwords::expiracao(regras.expiraDias, regras.expiraObriga, ultima, Clock::now());
}

} // namespace Utilizadores

namespace MainMod {

Status LeRegrasPassword()
{
    // Cleared before the connection is tried, so values from an earlier read cannot survive a
    // failure.
    Pwd_CompMin = Pwd_NumMai = Pwd_NumMin = Pwd_NumNum = Pwd_NumEsp = 0;
    DbConnection cn;
    if (Status s = LigaConfig(cn); !s) return s;
    const Result<Utilizadores::Regras> r = Utilizadores::LeRegras(cn);
    if (!r) return r.error();
    // The context's minima are 16-bit, so the stored values must stay within 32767. The expiry
    // rules are not copied; whoever needs them calls Utilizadores::LeRegras.
    Pwd_CompMin = qint16(r->minimos.comprimento);
    Pwd_NumMai = qint16(r->minimos.maiusculas);
    Pwd_NumMin = qint16(r->minimos.minusculas);
    Pwd_NumNum = qint16(r->minimos.algarismos);
    Pwd_NumEsp = qint16(r->minimos.simbolos);
    return {};
}

bool GravaUtilizador(DbConnection &cfg, const QString &login, const QString &password, int adminTasks, int allDatabases, int alteraPwd)
{
    // No save mode is given, so Qualquer applies: the account is created or altered. The password
    // is always set, since even an empty text fills the optional; leaving it unchanged takes a
    // direct call to Grava with nullopt.
    const Status s = Utilizadores::Grava(cfg, {login, password, adminTasks, allDatabases, alteraPwd});
    return Execucao::devolve(s, ErroNumero, ErroDescricao);
}

} // namespace MainMod
