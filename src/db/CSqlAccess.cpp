// Who may use a database: other sessions, single-user use, blocked (read-only) companies.
#include "db/CSql.h"
#include "db/Reserva.h"
#include "db/Transacao.h"

#include "core/MainMod.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/Log.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/UmRegisto.h"

#include "core/UserSettings.h"

#include <QSet>
#include <QSqlError>
#include <QVariant>

#include <netdb.h>
#include <sys/socket.h>
#include <arpa/inet.h>

using Execucao::abre;
using Execucao::executa;
using Execucao::falha;
using Execucao::valorUnico;

using Execucao::devolve;

namespace {

// The name set for this workstation (setting MachineName/Name of the program's group); empty
// when none is set.
QString nomeMaquinaDefinido()
{
    return UserSettings().value(MainMod::ProgramName + QStringLiteral("/MachineName/Name")).toString().trimmed();
}

// The addresses a named machine's sessions come from: those its name resolves to.
QSet<QString> enderecos(const QString &maquina)
{
    QSet<QString> out;
    addrinfo dicas{};
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (::getaddrinfo(maquina.toLocal8Bit().constData(), nullptr, &dicas, &lista) == 0) {
        for (addrinfo *a = lista; a; a = a->ai_next) {
            char texto[INET6_ADDRSTRLEN] = {};
            const void *endereco = a->ai_family == AF_INET ? static_cast<const void *>(&reinterpret_cast<sockaddr_in *>(a->ai_addr)->sin_addr)
                                                           : static_cast<const void *>(&reinterpret_cast<sockaddr_in6 *>(a->ai_addr)->sin6_addr);
            if (::inet_ntop(a->ai_family, endereco, texto, sizeof texto)) out << QString::fromLatin1(texto);
        }
        ::freeaddrinfo(lista);
    }
    return out;
}

// The read-only flag among a database's own settings ("default_transaction_read_only=on").
bool configuracaoSoLeitura(const QStringList &configuracoes)
{
    static const QStringList verdade{QStringLiteral("on"), QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("1")};
    for (const QString &c : configuracoes) {
        const int igual = c.indexOf(u'=');
        if (igual > 0 && c.left(igual).trimmed().compare(QStringLiteral("default_transaction_read_only"), Qt::CaseInsensitive) == 0)
            return verdade.contains(c.mid(igual + 1).trimmed().toLower());
    }
    return false;
}

} // namespace

bool CSql::isLoggedOn(const QString &login, QString &informacao)
{
    DbConnection cn;
    if (!abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao)) return false;
    // The program's own idle sessions are not another place where the login works.
    Reserva::esvaziaEEspera(cn);
    // Network sessions only: a session on the local socket has no address. An administrator
    // sees other logins' sessions through pg_read_all_stats.
    const Result<QString> sessoes = valorUnico(cn, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' "
                                                                  "AND client_addr IS NOT NULL AND lower(usename) = lower(?)"),
                                               {login});
    if (!sessoes) {
        MainMod::MostraErroConexao(sessoes.error().number, sessoes.error().text);
        return false;
    }
    const int n = sessoes->toInt();
    if (n == 0) informacao.clear();
    return n > 2;
}

Result<int> CSql::OutrasLigacoes(DbConnection &cn, const QString &baseDados)
{
    Reserva::esvaziaEEspera(cn, baseDados); // the program's own idle sessions are no other user

    // One statement: the state and the count stand or fail together.
    const Result<std::optional<int>> outras = Execucao::primeiro<int>(
        cn,
        QStringLiteral("SELECT d.datallowconn AS aberta, (SELECT count(*) FROM pg_stat_activity a "
                       "WHERE a.datname = d.datname AND a.pid <> pg_backend_pid()) AS outras "
                       "FROM pg_database d WHERE d.datname = lower(?)"),
        {baseDados}, [](const Execucao::Registo &r) {
            // Closed to new connections already: it is in one user's hands.
            return r.value(QStringLiteral("aberta")).toBool() ? r.value(QStringLiteral("outras")).toInt() : 0;
        });
    if (!outras) return outras.error();
    if (!*outras) return falha(QStringLiteral("A base de dados \"%1\" não existe").arg(baseDados));
    return **outras;
}

bool CSql::TrySingleUserMode(DbConnection &cn, const QString &baseDados, qint32 &erroNumero, QString &erroDescricao)
{
    const Result<int> outras = OutrasLigacoes(cn, baseDados);
    if (!outras) return devolve(outras.error(), erroNumero, erroDescricao);
    if (*outras > 0)
        return devolve(falha(QStringLiteral("A base de dados \"%1\" está a ser usada por %2 outra(s) ligação(ões)").arg(baseDados).arg(*outras)),
                       erroNumero, erroDescricao);
    return true;
}

bool CSql::SetSingleUserMode(DbConnection &cn, const QString &baseDados, bool singleUser, qint32 &erroNumero, QString &erroDescricao)
{
    if (!nomeSqlValido(baseDados)) return devolve(falha(QStringLiteral("Nome inválido: \"%1\"").arg(baseDados)), erroNumero, erroDescricao);
    Reserva::esvazia(baseDados);
    Papeis::Assume admin(cn, Papeis::Admin);
    if (!admin.estado()) return devolve(admin.estado(), erroNumero, erroDescricao);
    if (Status s = executa(cn, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2").arg(baseDados, singleUser ? QStringLiteral("false") : QStringLiteral("true"))); !s)
        return devolve(s, erroNumero, erroDescricao);
    if (!singleUser) return true;
    return devolve(executa(cn, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = lower(?) "
                                              "AND pid <> pg_backend_pid()"),
                           {baseDados}),
                   erroNumero, erroDescricao);
}

Status CSql::KillAllProcessesInCurrentMachine(const QString &baseDados)
{
    const QString maquina = nomeMaquinaDefinido();
    Reserva::esvazia(baseDados);
    DbConnection cn;
    if (Status s = abre(cn, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s;
    // This machine is the address the server sees for this very connection (none on the local
    // socket); a machine named in the setting is the addresses its name resolves to.
    QSet<QString> daMaquina;
    if (!maquina.isEmpty()) daMaquina = enderecos(maquina);
    else if (const Result<std::optional<QString>> proprio = Execucao::primeiroValor(cn, QStringLiteral("SELECT host(inet_client_addr())"));
             proprio && proprio->has_value() && !(*proprio)->isEmpty())
        daMaquina << **proprio;
    SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Open Processes"));
    struct Processo {
        qint64 pid;
        QString maquina;
    };
    const Result<QList<Processo>> abertos = Execucao::lista<Processo>(
        cn,
        SqlStatement{QStringLiteral("SELECT pid, host(client_addr) AS maquina FROM pg_stat_activity WHERE datname = lower(?) "
                                    "AND backend_type = 'client backend' AND client_addr IS NOT NULL "
                                    "AND pid <> pg_backend_pid() ORDER BY pid"),
                     {baseDados}},
        {}, [](const Linha &l) { return Processo{l.valor(QStringLiteral("pid")).toLongLong(), l.texto(QStringLiteral("maquina"))}; });
    if (!abertos) return abertos.error();
    SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Open Success"));
    QList<qint64> processos;
    for (const Processo &p : *abertos) {
        if (!daMaquina.contains(p.maquina)) continue;
        if (processos.isEmpty()) SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Procs To Kill"));
        processos << p.pid;
        SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Load Proc ID= %1").arg(processos.last()));
    }
    SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Kill Procs"));
    Papeis::Assume admin(cn, Papeis::Admin);
    for (qint64 pid : processos) {
        SetInfoInSelEmpresas(QStringLiteral("Kill Proc - Killing Proc: %1").arg(pid));
        (void)executa(cn, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}); // one that cannot be ended is passed over
    }
    return {};
}

void CSql::SetInfoInSelEmpresas(const QString &texto)
{
    if (InfoSelEmpresas) InfoSelEmpresas(texto);
}

Result<Resposta> CSql::EstaSoLeitura(DbConnection &cn, const QString &baseDados)
{
    const Result<std::optional<QString>> definicoes = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT array_to_string(s.setconfig, chr(10)) FROM pg_db_role_setting s "
                           "JOIN pg_database d ON d.oid = s.setdatabase WHERE s.setrole = 0 AND d.datname = lower(?)"),
        {baseDados});
    if (!definicoes) return definicoes.error();
    return resposta(definicoes->has_value() && configuracaoSoLeitura((**definicoes).split(u'\n')));
}

bool CSql::CheckForReadOnly(DbConnection &cn, const QString &baseDados)
{
    const Result<Resposta> r = EstaSoLeitura(cn, baseDados);
    return r && *r == Resposta::Sim;
}

Status CSql::SetReadOnly(const QString &baseDados, bool soLeitura)
{
    if (!nomeSqlValido(baseDados)) return falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(baseDados));
    DbConnection cn;
    if (Status s = abre(cn, baseDados, MainMod::TimeoutConexao); !s) return s;
    return SetReadOnly(cn, soLeitura);
}

Status CSql::SetReadOnly(DbConnection &cn, bool soLeitura)
{
    const Result<QString> baseDados = valorUnico(cn, QStringLiteral("SELECT current_database()"));
    if (!baseDados) return baseDados.error();
    if (!nomeSqlValido(*baseDados)) return falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(*baseDados));
    // Idle sessions, this one too, would start their next operation as they were opened, blocked or not.
    Reserva::esvazia(*baseDados);
    Reserva::esquece(cn.name());
    // A session opened while the company was blocked starts read-only; this one must write.
    const Result<QString> sessao = valorUnico(cn, QStringLiteral("SHOW default_transaction_read_only"));
    if (!sessao) return sessao.error();
    if (Status s = executa(cn, QStringLiteral("SET default_transaction_read_only = off")); !s) return s;

    const QString escrita = Papeis::Escrita(*baseDados);
    const Result<Resposta> temPapel = Papeis::Existe(cn, escrita);
    if (!temPapel) return temPapel.error();
    const bool revoga = *temPapel == Resposta::Sim;
    Status s;
    {
        Transacao t(cn);
        s = t.status();
        // Revoke before the setting, grant after it: at no moment may the role write to a blocked company.
        if (s && soLeitura && revoga) s = Papeis::PrivilegiosTabelas(cn, escrita, false);
        // A blocked company still prints: its reports' per-user work tables stay writable.
        if (s && soLeitura && revoga)
            s = executa(cn, QStringLiteral("GRANT INSERT, UPDATE, DELETE ON TransaViaturas, TransaPrevisoes TO %1").arg(escrita));
        if (s)
            s = executa(cn, soLeitura ? QStringLiteral("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(*baseDados)
                                      : QStringLiteral("ALTER DATABASE %1 RESET default_transaction_read_only").arg(*baseDados));
        if (s && !soLeitura && revoga) s = Papeis::PrivilegiosTabelas(cn, escrita, true);
        if (s) s = t.commit();
    }
    if (*sessao == u"on" || *sessao == u"off") {
        // The block is kept either way; a session left writable is only worth a line in the log.
        if (Status r = executa(cn, QStringLiteral("SET default_transaction_read_only = ") + *sessao); !r)
            qCWarning(lcDb) << "session read-only setting not restored:" << r.error().text;
    }
    return s;
}

bool CSql::SQL_ChangeDbCompLevel(const QString &, qint32 &erroNumero, QString &erroDescricao)
{
    MainMod::ErroNumero = 0;
    MainMod::ErroDescricao.clear();
    erroNumero = 0;
    erroDescricao.clear();
    return true;
}
