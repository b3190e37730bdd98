#include "security/Login.h"

#include "common/EDiv.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/ContaDoLogin.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/UmRegisto.h"
#include "db/VekDBase.h"
#include "security/LogSegurancas.h"
#include "security/data/Utilizadores.h"
#include "security/ValidadorPasswords.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace Seguranca {

namespace {

constexpr int TimeoutLogin = 30;

// --- Refused tries: how many in a row per server and login, and those not yet in the log.
struct Tentativas {
    int falhas = 0;
    QDateTime ultima;
};
struct Pendente {
    QString servidor, login, posto;
    QDateTime quando;
};
QHash<QString, Tentativas> g_tentativas;
QList<Pendente> g_pendentes;

QString servidorChave(const QString &servidor) { return servidor.trimmed().toLower(); }
QString chave(const QString &servidor, const QString &login) { return servidorChave(servidor) + u'\n' + Papeis::NomeLogin(login); }

// Two tries free, then 1, 2, 4... seconds, never more than half a minute.
int espera(int falhas) { return falhas < 3 ? 0 : std::min(1 << std::min(falhas - 3, 5), 30); }

void recusada(const QString &servidor, const QString &login)
{
    Tentativas &t = g_tentativas[chave(servidor, login)];
    ++t.falhas;
    t.ultima = Clock::now();
    QString posto;
    (void)EDiv.GetMachineName(posto);
    // The log names logins in their one form: a name that is none (the server's own, one no
    // person's login can be) is counted, not logged.
    if (const QString forma = ContaDoLogin::FormaDoLogin(login); !forma.isEmpty())
        g_pendentes << Pendente{servidorChave(servidor), forma, posto, t.ultima};
}

// The refused tries of this server go to the log through a session that got in; those the server
// does not take stay for the next.
void relataRecusas(DbConnection &cfg, const QString &servidor)
{
    const QString s = servidorChave(servidor);
    for (auto it = g_pendentes.begin(); it != g_pendentes.end();) {
        if (it->servidor == s &&
            Execucao::executa(cfg, QStringLiteral("SELECT RegistaFalhaLogin(?, ?, ?)"), {it->login, it->posto, it->quando}))
            it = g_pendentes.erase(it);
        else
            ++it;
    }
}

// What a refused connection says: the credentials, a database that is not there, or anything else.
enum class Recusa { Credenciais, SemBaseDados, Outra };
Recusa motivo(const Error &e)
{
    // The server's words, in English or in Portuguese (its lc_messages), or its SQLSTATE when given.
    // A login that may not connect to the configuration is no account of the program: the same answer.
    static const QRegularExpression credenciais(
        QStringLiteral("authentication failed|role \"[^\"]*\" does not exist|autentica\\S* .*falhou|permission denied for database|"
                       "CONNECT privilege|\\[28P01\\]|\\[28000\\]"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression base(
        QStringLiteral("database \"[^\"]*\" does not exist|(base|banco) de dados \"[^\"]*\" não existe|\\[3D000\\]"),
        QRegularExpression::CaseInsensitiveOption);
    if (credenciais.match(e.text).hasMatch()) return Recusa::Credenciais;
    if (base.match(e.text).hasMatch()) return Recusa::SemBaseDados;
    return Recusa::Outra;
}

Error semLigacao(const Error &e) { return Error{e.number, TextoSemLigacao + u'\r' + e.text, e.detail, e.where}; }
Error primeiraUtilizacao()
{
    return Error{ErroPrimeiraUtilizacao, QStringLiteral("Este servidor ainda não tem a base de dados de configuração nem utilizadores do programa.")};
}
Error incorrecto() { return Error{ErroLoginIncorrecto, TextoLoginIncorrecto}; }

// The program's accounts in the configuration database (Windows accounts and "##" logins aside);
// 0 when its tables are not there yet.
Result<int> contas(DbConnection &cfg)
{
    const Result<QString> tabela = Execucao::valorUnico(cfg, QStringLiteral("SELECT to_regclass('public.usermanagement') IS NOT NULL"));
    if (!tabela) return tabela.error();
    if (*tabela != u"true") return 0;
    const Result<QString> n = Execucao::valorUnico(
        cfg, QStringLiteral("SELECT count(*) FROM UserManagement WHERE strpos(LoginName, E'\\\\') = 0 AND LoginName NOT LIKE '##%'"));
    if (!n) return n.error();
    return n->toInt();
}

struct Conta {
    QString login;
    int alteraPwd = 0;
};

Result<Conta> conta(DbConnection &cfg)
{
    const Result<std::optional<Conta>> c = Execucao::primeiro<Conta>(
        cfg,
        QStringLiteral("SELECT LoginName, AlteraPwd FROM UserManagement WHERE %1 ORDER BY NumRegisto LIMIT 1")
            .arg(ContaDoLogin::Condicao(QString(), QStringLiteral("session_user"))),
        {}, [](const Execucao::Registo &r) {
            const QVariant altera = r.value(QStringLiteral("AlteraPwd"));
            return Conta{r.value(QStringLiteral("LoginName")).toString(), altera.isNull() ? 0 : altera.toInt()};
        });
    if (!c) return c.error();
    if (!*c) return Error{ErroLoginIncorrecto, TextoLoginIncorrecto};
    return **c;
}

} // namespace

int SegundosDeEspera(const QString &servidor, const QString &login)
{
    const auto it = g_tentativas.constFind(chave(servidor, login));
    if (it == g_tentativas.cend() || espera(it->falhas) == 0) return 0;
    // A part of a second still to wait is a second: rounding down would end every wait a second early.
    const qint64 ms = Clock::now().msecsTo(it->ultima.addSecs(espera(it->falhas)));
    return ms <= 0 ? 0 : int((ms + 999) / 1000);
}

void EsqueceTentativas()
{
    g_tentativas.clear();
    g_pendentes.clear();
}

Result<Entrada> AvaliaLogin(const QString &servidor, const QString &login, const QString &password)
{
    if (const int s = SegundosDeEspera(servidor, login); s > 0)
        return Error{ErroAguarde, QStringLiteral("Demasiadas tentativas falhadas.\rAguarde %1 segundo(s) e tente de novo.").arg(s)};
    // Program logins are kept in lower case: a login typed in capitals is the same person.
    const QString nome = Papeis::NomeLogin(login);
    // No program password is empty, and with none libpq answers in its own words (or takes one
    // from the user's password file): refused as any other, without asking the server.
    if ((nome.isEmpty() || password.isEmpty()) && !MainMod::AutenticacaoWindows) {
        recusada(servidor, login);
        return incorrecto();
    }
    DbConnection cfg;
    if (Status s = Sql.CreateDBConnection(cfg, servidor, MainMod::ConfigDatabase, nome, password, TimeoutLogin, AutenticacaoDoContexto());
        !s) {
        switch (motivo(s.error())) {
        case Recusa::Credenciais:
            recusada(servidor, login);
            return incorrecto();
        case Recusa::SemBaseDados:
            return primeiraUtilizacao();
        case Recusa::Outra:
            return semLigacao(s.error());
        }
    }
    // The server's superuser runs nothing of the program's but its first run: whatever it ran
    // here (a table, trigger or function an administrator owns) would run with every power.
    {
        const Result<Resposta> su = Papeis::SuperutilizadorSoCatalogo(cfg);
        if (!su) return su.error();
        if (*su == Resposta::Sim) {
            const Result<Resposta> tem = TemContas(servidor, nome, password);
            if (!tem) return tem.error();
            if (*tem == Resposta::Nao) return primeiraUtilizacao();
            return Error{ErroSuperutilizador, TextoSuperutilizador};
        }
    }
    // Back to the search path the connection was opened with.
    if (Status s = Execucao::executa(cfg, QStringLiteral("RESET search_path")); !s) return s.error();
    relataRecusas(cfg, servidor);
    const Result<int> n = contas(cfg);
    if (!n) {
        // A server login that may not read the accounts is no account of the program.
        if (!n.error().text.startsWith(QStringLiteral("[42501]"))) return n.error();
        recusada(servidor, login);
        return incorrecto();
    }
    if (*n == 0) return primeiraUtilizacao();
    const Result<Conta> c = conta(cfg);
    if (!c) {
        if (c.error().number != ErroLoginIncorrecto) return c.error();
        // A server login without an account here: told as any refusal, and logged at once.
        recusada(servidor, login);
        relataRecusas(cfg, servidor);
        return c.error();
    }
    // Rules that cannot be read refuse: nobody enters on rules unknown.
    const Result<Utilizadores::Regras> regras = Utilizadores::LeRegras(cfg);
    if (!regras) return regras.error();
    const Result<Passwords::Expiracao> expira = Utilizadores::VerificaExpiracao(cfg, c->login, *regras);
    if (!expira) return expira.error();

    g_tentativas.remove(chave(servidor, login));
    MainMod::Servidor = servidor;
    MainMod::UID = nome;
    MainMod::PWD = password;
    MainMod::Utilizador = c->login;
    MainMod::Pwd_CompMin = qint16(regras->minimos.comprimento);
    MainMod::Pwd_NumMai = qint16(regras->minimos.maiusculas);
    MainMod::Pwd_NumMin = qint16(regras->minimos.minusculas);
    MainMod::Pwd_NumNum = qint16(regras->minimos.algarismos);
    MainMod::Pwd_NumEsp = qint16(regras->minimos.simbolos);

    Entrada e;
    e.login = c->login;
    if (const Passwords::Avaliacao a = MainMod::AvaliaPassword(c->login, password, regras->minimos, false); a.nivel < 5) {
        e.passo = Entrada::Passo::MudaPassword;
        e.mensagem = a.mensagem;
    } else if (c->alteraPwd == 1) {
        e.passo = Entrada::Passo::MudaPassword;
    } else if (!expira->valida) {
        e.passo = expira->obrigatoria ? Entrada::Passo::MudaPassword : Entrada::Passo::Aconselha;
        e.mensagem = expira->mensagem;
    }
    return e;
}

Status VerificaLogin(const QString &servidor, const QString &login, const QString &password)
{
    const Result<Entrada> r = AvaliaLogin(servidor, login, password);
    if (!r) return r.error();
    if (r->passo == Entrada::Passo::MudaPassword)
        return Error{ErroMudaPassword, r->mensagem.isEmpty() ? QStringLiteral("A password tem que ser alterada antes de entrar na aplicação.")
                                                             : r->mensagem};
    MainMod::Password = password;
    return {};
}

Result<Resposta> TemContas(const QString &servidor, const QString &login, const QString &password)
{
    DbConnection cfg;
    if (Status s = Sql.CreateDBConnection(cfg, servidor, MainMod::ConfigDatabase, login, password, TimeoutLogin, AutenticacaoDoContexto());
        !s) {
        if (motivo(s.error()) == Recusa::SemBaseDados) return Resposta::Nao;
        return s.error();
    }
    const Result<Resposta> su = Papeis::SuperutilizadorSoCatalogo(cfg);
    if (!su) return su.error();
    // The superuser (the local server's, asked before its first run) counts through a login of
    // the moment: the accounts' table is the administrators'.
    std::optional<Papeis::Delegado> delegado;
    DbConnection leitura;
    if (*su == Resposta::Sim) {
        delegado.emplace(cfg, servidor);
        if (!delegado->estado()) return delegado->estado().error();
        if (Status s = Execucao::abre(leitura, MainMod::ConfigDatabase, TimeoutLogin); !s) return s.error();
    } else if (Status s = Execucao::executa(cfg, QStringLiteral("RESET search_path")); !s) {
        return s.error();
    }
    const Result<int> n = contas(delegado ? leitura : cfg);
    if (!n) return n.error();
    return resposta(*n > 0);
}

Status CriaPrimeiraUtilizacao(const PrimeiraUtilizacao &p)
{
    if (Papeis::NomeLogin(p.login).isEmpty()) return Execucao::falha(QStringLiteral("Indique o login do administrador!"));
    if (p.password.trimmed().isEmpty()) return Execucao::falha(Passwords::MensagemVazia());
    // The mode as the person chose it: the login of the moment changes the context's.
    const Autenticacao modo = AutenticacaoDoContexto();
    auto comoSuperutilizador = [&](DbConnection &cn, const QString &baseDados) {
        return Sql.CreateDBConnection(cn, p.servidor, baseDados, p.superLogin, p.superPassword, TimeoutLogin, modo);
    };
    // Declared first, so that it outlives the login of the moment, which it drops.
    DbConnection su;
    if (Status s = comoSuperutilizador(su, QStringLiteral("postgres")); !s)
        return motivo(s.error()) == Recusa::Credenciais ? incorrecto() : semLigacao(s.error());
    // Only the server's superuser makes the program's roles and its first administrator.
    const Result<Resposta> e = Papeis::SuperutilizadorSoCatalogo(su);
    if (!e) return e.error();
    if (*e == Resposta::Nao) return Error{ErroSemAdministrador, TextoSemAdministrador};
    // The rest as a login of the moment (the database routines open their connections with the
    // context's credentials, which are its own while it lives): a configuration database that
    // exists may hold what an administrator left there.
    Papeis::Delegado delegado(su, p.servidor);
    if (!delegado.estado()) return delegado.estado();
    const Result<Resposta> existe = Sql.ExisteBaseDados(MainMod::ConfigDatabase);
    if (!existe) return existe.error();
    if (*existe == Resposta::Nao)
        if (Status s = Sql.CreateDatabase(MainMod::ConfigDatabase, QString(), QString(), 0, 0); !s) return s;
    if (Status s = delegado.prepara(MainMod::ConfigDatabase, true); !s) return s;
    {
        DbConnection suConfig;
        Status s = comoSuperutilizador(suConfig, MainMod::ConfigDatabase);
        if (s) s = Papeis::EsquemaLogins(suConfig);
        if (!s) return Error{s.error().number, s.error().text + QStringLiteral("\rUnable to Create Stored Procedures")};
    }
    DbConnection cfg;
    if (Status s = Execucao::abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s)
        return Error{s.error().number, s.error().text + QStringLiteral("\rUnable to Create Stored Procedures")};
    const Result<int> n = contas(cfg);
    if (!n) return n.error();
    if (*n > 0)
        return Execucao::falha(QStringLiteral("A base de dados de configuração deste servidor já tem utilizadores.\rEntre com um deles."));
    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cfg, true, QString(), false);
    if (!r.ok()) return Execucao::falha(r.texto());
    // The person chose this password: no change is forced at the first entry.
    return Utilizadores::Grava(cfg, {p.login, p.password, 1, 1, 0});
}

} // namespace Seguranca
