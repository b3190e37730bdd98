#include "db/Administracao.h"

#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/CSql.h"
#include "db/Catalogo.h"
#include "db/CompanySchema.h"
#include "db/ConfigSchema.h"
#include "db/ContaDoLogin.h"
#include "db/CopiaTabela.h"
#include "db/Execucao.h"
#include "db/FormaBase.h"
#include "db/Libpq.h"
#include "db/LinhasDaCopia.h"
#include "db/LocalServer.h"
#include "db/LocksTabelas.h"
#include "db/Log.h"
#include "db/MudancasConfiguracao.h"
#include "db/Numeracao.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Reserva.h"
#include "db/SchemaRun.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "db/VekDBase.h"
#include "db/Versao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace Administracao {

using Execucao::abre;
using Execucao::executa;
using Execucao::falha;
using Execucao::valorUnico;

namespace {

QString g_ferramentas;

QString ferramenta(const QString &nome)
{
    if (!g_ferramentas.isEmpty()) {
        const QString aqui = QDir(g_ferramentas).filePath(nome);
        if (QFileInfo(aqui).isExecutable()) return aqui;
    }
    return LocalServer::serverProgram(nome);
}

// A passfile line's field: ':' and '\' escaped.
QString campoPassfile(const QString &v)
{
    QString r;
    for (QChar c : v) {
        if (c == u':' || c == u'\\') r.append(u'\\');
        r.append(c);
    }
    return r;
}

// How the tools reach the server and who they are; the password in a passfile of the user's alone.
struct Ligacao {
    QStringList argumentos;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QTemporaryFile passfile;
};

// `doContexto`: the context's own login, in the owner role (the operating system's user where
// the context uses it); otherwise `login` with its password and no role of its own.
Status prepara(Ligacao &l, const QString &servidor, const QString &login, const QString &password, bool doContexto = true)
{
    const std::optional<ServerAddress> sitio = ServerAddress::parse(servidor);
    if (!sitio) return falha(QStringLiteral("Servidor inválido: \"%1\"").arg(servidor));
    QString host = sitio->host;
    int porta = sitio->port;
    if (sitio->local) {
        const LocalServer::Info i = LocalServer::sitio();
        host = QStringLiteral("127.0.0.1");
        porta = i.port;
    }
    const bool sistema = doContexto && AutenticacaoDoContexto() == Autenticacao::Sistema;
    if (sistema && sitio->local) host = LocalServer::sitio().socketDir;
    l.argumentos << QStringLiteral("--host=") + host << QStringLiteral("--port=") + QString::number(porta) << QStringLiteral("--no-password");
    if (doContexto) l.argumentos << QStringLiteral("--role=") + Papeis::Dono;
    l.ambiente.remove(QStringLiteral("PGPASSWORD"));
    l.ambiente.remove(QStringLiteral("PGPASSFILE"));
    if (sistema) return {};
    l.argumentos << QStringLiteral("--username=") + login;
    if (!l.passfile.open()) return Error{ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível criar um ficheiro temporário")};
    l.passfile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    l.passfile.write((QStringLiteral("*:*:*:*:") + campoPassfile(password) + u'\n').toUtf8());
    l.passfile.flush();
    l.ambiente.insert(QStringLiteral("PGPASSFILE"), l.passfile.fileName());
    return {};
}

// Runs a tool to its end and gives what it wrote; a start that fails or an exit other than 0 is
// the error, with what it said.
// `entretanto`, when given, is asked every tenth of a second while the tool runs: its error ends
// the tool and is the answer.
Result<QByteArray> corre(const QString &nome, const QStringList &argumentos, const QProcessEnvironment &ambiente,
                         const std::function<Status()> &entretanto = {})
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(ferramenta(nome), argumentos);
    if (!p.waitForStarted(30000)) return Error{ErrorBox::FicheiroNaoEncontrado, QStringLiteral("Não foi possível executar %1").arg(nome)};
    if (!entretanto) p.waitForFinished(-1);
    while (entretanto && !p.waitForFinished(100) && p.state() != QProcess::NotRunning)
        if (Status s = entretanto(); !s) {
            p.kill();
            p.waitForFinished(-1);
            return s.error();
        }
    const QString erros = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return Error{ErrorBox::FalhaGeral, QStringLiteral("%1 falhou (%2): %3").arg(nome).arg(p.exitCode()).arg(erros)};
    return p.readAllStandardOutput();
}

Status abreServidor(DbConnection &cn, const QString &servidor, const QString &login, const QString &password)
{
    return Sql.CreateDBConnection(cn, servidor, QStringLiteral("postgres"), login, password, 0, AutenticacaoDoContexto());
}

// The other sessions of a database, and whose they are.
struct EmUso {
    int ligacoes = 0;
    QStringList logins;
};

Result<EmUso> ligacoes(DbConnection &cn, const QString &baseDados, qint64 excepto = 0)
{
    Reserva::esvaziaEEspera(cn, baseDados); // the program's own idle sessions are no other user
    // Nor is the server's own cleaning of the tables (autovacuum), which a rename or drop ends.
    struct Sessoes {
        int n = 0;
        QString logins;
    };
    const Result<std::optional<Sessoes>> r = Execucao::primeiro<Sessoes>(
        cn,
        QStringLiteral("SELECT count(*) AS n, coalesce(string_agg(DISTINCT usename::text, E'\\n'), '') AS logins FROM pg_stat_activity "
                       "WHERE datname = lower(?) AND pid <> ? AND pid <> pg_backend_pid() AND backend_type = 'client backend'"),
        {baseDados, excepto}, [](const Execucao::Registo &l) {
            return Sessoes{l.value(QStringLiteral("n")).toInt(), l.value(QStringLiteral("logins")).toString()};
        });
    if (!r) return r.error();
    if (!*r) return EmUso{};
    EmUso u{(*r)->n, {}};
    for (const QString &l : (*r)->logins.split(u'\n', Qt::SkipEmptyParts)) u.logins << MudancasConfiguracao::Dado(l);
    return u;
}

// Refused while others use it, naming who must leave: nothing was made or changed.
Status semOutros(const EmUso &u, const QString &baseDados, bool configuracao)
{
    if (u.ligacoes == 0) return {};
    return Execucao::falha(TextoBaseEmUso.arg(baseDados)
                               .arg(u.ligacoes)
                               .arg(u.logins.isEmpty() ? QStringLiteral("outro utilizador") : u.logins.join(QStringLiteral(", ")),
                                    configuracao ? QStringLiteral("do programa") : QStringLiteral("da empresa")));
}

} // namespace

Result<Resposta> BloqueiaSemOutrasLigacoes(const QString &baseDados)
{
    if (!nomeSqlValido(baseDados)) return falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(baseDados));
    DbConnection servidor;
    if (Status s = abre(servidor, QStringLiteral("postgres"), MainMod::TimeoutConexao); !s) return s.error();
    Reserva::esvaziaEEspera(servidor, baseDados); // the program's own idle sessions are no other user
    // The block is set on a session of the database itself, opened before new ones are refused.
    DbConnection cn;
    if (Status s = abre(cn, baseDados, MainMod::TimeoutConexao); !s) return s.error();
    Reserva::esquece(cn.name());
    const Result<QString> propria = valorUnico(cn, QStringLiteral("SELECT pg_backend_pid()"));
    if (!propria) return propria.error();
    Papeis::Assume admin(servidor, Papeis::Admin);
    if (!admin.estado()) return admin.estado().error();
    if (Status s = executa(servidor, QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(baseDados)); !s) return s.error();
    Result<Resposta> r = [&]() -> Result<Resposta> {
        // Counted as a restore counts them: the server's own cleaning of the tables is nobody working.
        const Result<EmUso> outras = ligacoes(servidor, baseDados, propria->toLongLong());
        if (!outras) return outras.error();
        if (outras->ligacoes > 0) return Resposta::Nao;
        if (Status s = Sql.SetReadOnly(cn, true); !s) return s.error();
        return Resposta::Sim;
    }();
    // Connections again, whatever happened: a company left closed to everyone opens for nobody.
    if (Status s = executa(servidor, QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(baseDados)); !s) {
        qCCritical(lcDb) << "connections to" << baseDados << "not allowed again:" << s.error().text;
        return s.error();
    }
    return r;
}

namespace {

// With no folder the tools would write and read in whatever folder the program was started from.
Error semPasta() { return Error{ErrorBox::CaminhoNaoEncontrado, QStringLiteral("A pasta das cópias de segurança não está definida!")}; }

} // namespace

QString FicheiroCopia(const QString &pasta, const QString &baseDados)
{
    return QDir(pasta).filePath(QStringLiteral("Back") + baseDados.trimmed() + QStringLiteral(".dat"));
}

void definePastaFerramentas(const QString &pasta) { g_ferramentas = pasta; }

Result<QString> PastaCopias()
{
    DbConnection cfg;
    if (Status s = abre(cfg, MainMod::ConfigDatabase, MainMod::TimeoutConexao); !s) return s.error();
    const Result<std::optional<QString>> p =
        Execucao::primeiroValor(cfg, QStringLiteral("SELECT PathBackup FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!p) return p.error();
    if (!*p || (*p)->trimmed().isEmpty()) return semPasta();
    return (*p)->trimmed();
}

Status CopiaBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta)
{
    if (!nomeSqlValido(baseDados)) return falha(QStringLiteral("Nome inválido para a base de dados: \"%1\"").arg(baseDados));
    if (pasta.trimmed().isEmpty()) return semPasta();
    const QString destino = FicheiroCopia(pasta, baseDados);
    // Beside the old copy, so that putting it in place is one rename on the same disk.
    QTemporaryFile novo(destino + QStringLiteral(".XXXXXX"));
    if (!novo.open())
        return Error{ErrorBox::PermissaoNegada, QStringLiteral("Não é possível escrever em \"%1\": %2").arg(pasta, novo.errorString())};
    novo.close();
    Ligacao l;
    if (Status s = prepara(l, servidor, login, password); !s) return s;
    QStringList dump = l.argumentos;
    // The program keeps no large objects: one a working user made (which the owner role may not
    // read) would make the whole copy fail.
    dump << QStringLiteral("--format=custom") << QStringLiteral("--no-blobs") << QStringLiteral("--file=") + novo.fileName()
         << QStringLiteral("--dbname=") + baseDados.toLower();
    if (const Result<QByteArray> r = corre(QStringLiteral("pg_dump"), dump, l.ambiente); !r) return r.error();
    // A copy that cannot be read back is no copy.
    if (const Result<QByteArray> r = corre(QStringLiteral("pg_restore"), {QStringLiteral("--list"), novo.fileName()}, l.ambiente); !r)
        return r.error();
    if (std::rename(QFile::encodeName(novo.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return Error{ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível substituir \"%1\"").arg(destino)};
    novo.setAutoRemove(false);
    return {};
}

namespace {

std::function<void(DbConnection &)> g_entreRenomeacoes;
std::function<void(Ponto, const QString &, const QString &)> g_naReposicao;
Limites g_limites;

void ponto(Ponto p, const QString &base, const QString &login)
{
    if (g_naReposicao) g_naReposicao(p, base, login);
}

// The stages told to the caller, who may stop the restore at each one: numbered and counted
// from this kind of restore's own list (Etapas).
class Passos {
public:
    Passos(ProgressoReposicao *p, bool configuracao) : m_p(p), m_etapas(Etapas(configuracao)) {}
    // Stage `e` begins; the caller asked whether to stop, unless it can no longer stop it.
    Status etapa(Etapa e, bool cancelavel = true)
    {
        if (!m_p) return {};
        m_p->etapa(e, int(m_etapas.indexOf(e)) + 1, int(m_etapas.size()), cancelavel);
        return cancelavel ? segue() : Status{};
    }
    Status segue()
    {
        if (m_p && m_p->cancelado()) return Error{ErrorBox::Cancelado, TextoCancelada};
        return {};
    }

private:
    ProgressoReposicao *m_p;
    QList<Etapa> m_etapas;
};

// A restore's session waits no longer than its limits for a statement or a lock.
Status limitaSessao(DbConnection &cn)
{
    return executa(cn, QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', ?, false), pg_catalog.set_config('lock_timeout', ?, false)"),
                   {QStringLiteral("%1s").arg(g_limites.instrucaoSegundos), QStringLiteral("%1s").arg(g_limites.esperaSegundos)});
}

// The copy's rows, and nothing else of it, loaded into the program's tables of `nova` by the login
// of the moment, which may insert into them and do nothing else: pg_restore writes the rows of
// the entries `escolha` lists as a script, never run, whose rows go through COPYs the program
// writes (LinhasDaCopia). The whole load is held to its limit and stopped when the caller cancels.
Status carregaLinhas(const QString &servidor, const QString &nova, Catalogo::Base tipo, const Papeis::LoginReposicao &momento,
                     const QString &escolha, const QString &ficheiro, Passos &passos)
{
    DbConnection cn;
    if (Status s = Sql.CreateDBConnection(cn, servidor, nova, momento.login(), momento.password(), 0, Autenticacao::Senha); !s) return s;
    Reserva::esquece(cn.name()); // the database is renamed later: no idle session of it may stay
    if (Status s = executa(cn, QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', ?, false), "
                                              "pg_catalog.set_config('lock_timeout', ?, false)"),
                           {QStringLiteral("%1s").arg(g_limites.ficheiroSegundos), QStringLiteral("%1s").arg(g_limites.esperaSegundos)});
        !s)
        return s;
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("PGPASSWORD"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(ferramenta(QStringLiteral("pg_restore")), {QStringLiteral("--data-only"), QStringLiteral("--use-list=") + escolha,
                                                        QStringLiteral("--file=-"), ficheiro});
    if (!p.waitForStarted(30000)) return Error{ErrorBox::FicheiroNaoEncontrado, QStringLiteral("Não foi possível executar pg_restore")};
    QElapsedTimer relogio;
    relogio.start();
    LinhasDaCopia::Carga carga(cn, tipo);
    Status s;
    for (;;) {
        if (relogio.elapsed() > qint64(g_limites.ficheiroSegundos) * 1000) {
            s = falha(QStringLiteral("A leitura da cópia de segurança passou o tempo limite (%1 s) e foi interrompida.").arg(g_limites.ficheiroSegundos));
            break;
        }
        if (s = passos.segue(); !s) break;
        const bool acabou = p.state() == QProcess::NotRunning;
        if (!acabou) p.waitForReadyRead(100);
        const QByteArray bytes = p.readAllStandardOutput();
        if (!bytes.isEmpty())
            if (s = carga.recebe(bytes); !s) break;
        if (acabou && bytes.isEmpty()) break;
    }
    if (!s) {
        p.kill();
        p.waitForFinished(-1);
        return s;
    }
    const QString erros = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return Error{ErrorBox::FalhaGeral, QStringLiteral("pg_restore falhou (%1): %2").arg(p.exitCode()).arg(erros)};
    if (Status t = carga.termina(); !t) return t;
    // What the list promised must have come as rows.
    return FormaBase::TemAsDeSempre(tipo, carga.tabelas());
}

// A session of the restore on `base`, held to the restore's limits; never kept idle (the passing
// database is renamed or dropped after).
Status abreNaReposicao(DbConnection &cn, const QString &servidor, const QString &base, const QString &login, const QString &password)
{
    if (Status s = Sql.CreateDBConnection(cn, servidor, base, login, password, 0, AutenticacaoDoContexto()); !s) return s;
    Reserva::esquece(cn.name());
    return limitaSessao(cn);
}

// `accao` as the owner role on `cn`, whose own role comes back after.
Status comoDono(DbConnection &cn, const std::function<Status()> &accao)
{
    Papeis::Assume dono(cn, Papeis::Dono);
    if (!dono.estado()) return dono.estado();
    const Status s = accao();
    const Status fim = dono.termina();
    return s ? fim : s;
}

// An index or a constraint of a database's tables, by name and definition as the server writes it.
struct Peca {
    QString tabela, nome, definicao;
    bool indice = false;
    bool operator==(const Peca &) const = default;
};

Result<QList<Peca>> pecasDasTabelas(DbConnection &cn)
{
    return Execucao::lista<Peca>(
        cn,
        SqlStatement{QStringLiteral("SELECT true AS indice, c.relname::text AS tabela, i.relname::text AS nome, "
                                    "pg_catalog.pg_get_indexdef(x.indexrelid) AS definicao "
                                    "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
                                    "JOIN pg_catalog.pg_class c ON c.oid = x.indrelid WHERE c.relnamespace = 'public'::pg_catalog.regnamespace "
                                    "UNION ALL SELECT false, c.relname::text, k.conname::text, pg_catalog.pg_get_constraintdef(k.oid) "
                                    "FROM pg_catalog.pg_constraint k JOIN pg_catalog.pg_class c ON c.oid = k.conrelid "
                                    "WHERE c.relnamespace = 'public'::pg_catalog.regnamespace ORDER BY 1, 2, 3"),
                     {}},
        {}, [](const Linha &l) {
            return Peca{l.texto(QStringLiteral("tabela")), l.texto(QStringLiteral("nome")), l.texto(QStringLiteral("definicao")),
                        l.valor(QStringLiteral("indice")).toBool()};
        });
}

// The program's structure in the passing database, made by the schema's steps as for a new one,
// but for what would let anyone in (privileges, the company's functions: the routine gives them
// after the rows), its tables empty for the copy's rows. The indexes no key needs go: the steps
// build them again, each in one sort, when the routine runs over the rows. Its indexes and
// constraints before that are a new company's, which the restored one must have (`modelo`).
Status estruturaDoPrograma(DbConnection &base, bool configuracao, QList<Peca> &modelo)
{
    return comoDono(base, [&]() -> Status {
        SchemaRun run(base);
        run.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public"));
        if (configuracao) ConfigSchema::Passos(run);
        else CompanySchema::Passos(run, false);
        if (!run.ok()) {
            QStringList falhas;
            for (const SchemaRun::Failure &f : run.failures().mid(0, 5)) falhas << QStringLiteral("%1 -> %2").arg(f.step, f.error.text);
            return falha(QStringLiteral("A estrutura da base de dados não foi feita: %1").arg(falhas.join(QStringLiteral("; "))));
        }
        Result<QList<Peca>> pecas = pecasDasTabelas(base);
        if (!pecas) return pecas.error();
        modelo = std::move(*pecas);
        // A configuration's copy takes its rows without the CHECKs of the names' form, nor the keys of
        // a company's rows (an older version's name them otherwise): its checks name every row that
        // breaks them (ConfigSchema::ForaDaForma, EmpresasDasContasPorDecidir) before anything else reads it.
        if (configuracao)
            if (Status s = executa(base, QStringLiteral(R"SQL(DO $$ DECLARE r record; BEGIN
  FOR r IN SELECT k.conrelid::pg_catalog.regclass::text AS tabela, k.conname FROM pg_catalog.pg_constraint k
           WHERE k.contype IN ('c', 'f') AND k.connamespace = 'public'::pg_catalog.regnamespace
             AND (pg_catalog.starts_with(k.conname, ')SQL") + ConfigSchema::PrefixoEmpresa +
                                             QStringLiteral(R"SQL(') OR pg_catalog.starts_with(k.conname, ')SQL") +
                                             ConfigSchema::PrefixoForma + QStringLiteral(R"SQL(')) LOOP
    EXECUTE pg_catalog.format('ALTER TABLE %s DROP CONSTRAINT %I', r.tabela, r.conname);
  END LOOP;
END $$)SQL"));
                !s)
                return s;
        return executa(base, QStringLiteral(R"SQL(DO $$ DECLARE r record; BEGIN
  FOR r IN SELECT c.relname FROM pg_catalog.pg_class c WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind = 'r' LOOP
    EXECUTE pg_catalog.format('TRUNCATE public.%I RESTART IDENTITY', r.relname);
  END LOOP;
  FOR r IN SELECT i.relname FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid
           JOIN pg_catalog.pg_class c ON c.oid = x.indrelid
           WHERE c.relnamespace = 'public'::pg_catalog.regnamespace
             AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint k WHERE k.conindid = x.indexrelid) LOOP
    EXECUTE pg_catalog.format('DROP INDEX public.%I', r.relname);
  END LOOP;
END $$)SQL"));
    });
}

// A session of the restore that waited past its limit for a lock (or a statement) on the passing
// copy: someone holds one of its tables. Told in the program's words, the server's beneath.
std::optional<Error> ocupada(const Error &e)
{
    if (e.number != sqlErrorDeEstado(QStringLiteral("55P03"), QString()).number &&
        e.number != sqlErrorDeEstado(QStringLiteral("57014"), QString()).number)
        return std::nullopt;
    return Error{e.number, TextoCopiaOcupada.arg(g_limites.esperaSegundos) + u'\n' + e.text};
}

// From here nobody works as the login of the moment: no way into the passing database, nothing to
// create in it, no login and no session left, whatever password the file's code gave it.
// Each change waits for others' sessions within the restore's lock limit, in short tries that
// queue nobody behind them, and a limit reached says so in the restore's words.
Status fechaAoMomento(DbConnection &base, const QString &nova, Papeis::LoginReposicao &momento)
{
    const std::chrono::seconds espera(g_limites.esperaSegundos);
    {
        Papeis::Assume dono(base, Papeis::Dono);
        if (!dono.estado()) return dono.estado();
        if (Status s = LocksTabelas::emTentativas(base, espera, Papeis::TextoLoginOcupado.arg(momento.login()).arg(espera.count()),
                                                  [&]() -> Status {
                                                      for (const QString &sql : {QStringLiteral("REVOKE ALL ON DATABASE %1 FROM %2").arg(nova, momento.login()),
                                                                                 QStringLiteral("REVOKE ALL ON SCHEMA public FROM %1").arg(momento.login())})
                                                          if (Status r = executa(base, sql); !r) return r;
                                                      return {};
                                                  });
            !s)
            return s;
        if (Status s = dono.termina(); !s) return s;
    }
    return momento.tranca(espera);
}

} // namespace

namespace {

// The owner role takes what the restore's login made, and the login's grants go; then the login.
Status entregaAoDono(DbConnection &base, Papeis::LoginReposicao &momento)
{
    Status s = [&]() -> Status {
        Papeis::Assume admin(base, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        if (Status r = executa(base, QStringLiteral("REASSIGN OWNED BY %1 TO %2").arg(momento.login(), Papeis::Dono)); !r) return r;
        if (Status r = executa(base, QStringLiteral("DROP OWNED BY %1").arg(momento.login())); !r) return r;
        return admin.termina();
    }();
    const Status fim = momento.termina();
    return s ? fim : s;
}

// The copy restored into the passing database: the program's structure first, then the copy's
// rows (only those of the program's tables, and every table each version made must have them),
// loaded by a login of the moment that may insert into those tables and nothing else, locked with
// its sessions ended once they are in. Then everything is the owner role's.
Status restauraComoMomento(const QString &servidor, const QString &nova, bool configuracao, const QString &login, const QString &password,
                           const QString &ficheiro, Passos &passos, QList<Peca> &modelo)
{
    const Catalogo::Base tipo = configuracao ? Catalogo::Base::Configuracao : Catalogo::Base::Empresa;
    Ligacao l;
    if (Status s = prepara(l, servidor, login, password); !s) return s;
    const Result<QByteArray> lista = corre(QStringLiteral("pg_restore"), {QStringLiteral("--list"), ficheiro}, l.ambiente);
    if (!lista) return lista.error();
    const LinhasDaCopia::Escolha entradas = LinhasDaCopia::escolhe(*lista, tipo);
    if (Status s = FormaBase::TemAsDeSempre(tipo, entradas.tabelas); !s) return s;
    QTemporaryFile escolha;
    if (!escolha.open()) return Error{ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível criar um ficheiro temporário")};
    escolha.write(entradas.lista);
    escolha.flush();

    DbConnection base;
    if (Status s = abreNaReposicao(base, servidor, nova, login, password); !s) return s;
    if (Status s = estruturaDoPrograma(base, configuracao, modelo); !s) return s;

    DbConnection cfg;
    if (Status s = Sql.CreateDBConnection(cfg, servidor, MainMod::ConfigDatabase, login, password, 0, AutenticacaoDoContexto()); !s) return s;
    Reserva::esquece(cfg.name()); // a configuration being restored counts its sessions
    // It logs in no longer than the load may last: a restore stopped before it is locked leaves
    // it of use to nobody after that.
    Papeis::LoginReposicao momento(cfg, std::chrono::seconds(g_limites.ficheiroSegundos));
    if (!momento.estado()) return momento.estado();
    if (Status s = comoDono(base, [&]() -> Status {
            for (const QString &sql : {QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(nova, momento.login()),
                                       QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(momento.login()),
                                       QStringLiteral("GRANT INSERT ON ALL TABLES IN SCHEMA public TO %1").arg(momento.login())})
                if (Status r = executa(base, sql); !r) return r;
            return {};
        });
        !s)
        return s;
    ponto(Ponto::AntesDoFicheiro, nova, momento.login());
    Status s = passos.etapa(Etapa::Ficheiro);
    if (s) s = carregaLinhas(servidor, nova, tipo, momento, escolha.fileName(), ficheiro, passos);
    if (s) ponto(Ponto::DepoisDoFicheiro, nova, momento.login());
    if (s) s = passos.etapa(Etapa::Verificacao);
    // Before anything of the copy is read or handed over, whatever the load answered.
    const Status fechado = fechaAoMomento(base, nova, momento);
    if (s) s = fechado;
    if (s) ponto(Ponto::DepoisDaVerificacao, nova, momento.login());
    if (!s) {
        // What it made goes with it, to no one else.
        Status m = executa(base, QStringLiteral("DROP OWNED BY %1").arg(momento.login()));
        if (m) m = momento.termina();
        if (!m) qCWarning(lcDb) << "restore's login not dropped:" << momento.login() << m.error().text;
        return s;
    }
    s = entregaAoDono(base, momento);
    if (s) ponto(Ponto::DepoisDaEntrega, nova, QString());
    return s;
}

// A copy stamped with what is no version (a newer program's stamp is one, which the routine refuses).
Status versaoDaCopia(DbConnection &cn, bool configuracao)
{
    const Result<QString> v = MainMod::VersaoBaseDados(cn, configuracao);
    if (!v) return v.error();
    if (v->isEmpty() || MainMod::VersaoValida(*v)) return {};
    return Error{ErrorBox::FalhaGeral, TextoSemVersaoValida.arg(MudancasConfiguracao::Dado(*v))};
}

// The restored company holds every index and constraint of a new one (`modelo`), each as the program
// makes it, and every function of the program's. What is missing is named, a unique index with the
// rows whose repeated key kept the routine from making it.
Status comoUmaNova(DbConnection &cn, const QList<Peca> &modelo, const QList<SchemaRun::Omitido> &omitidos)
{
    const Result<QList<Peca>> tem = pecasDasTabelas(cn);
    if (!tem) return tem.error();
    const auto declarada = [](const QString &t) {
        const Catalogo::Tabela *d = Catalogo::empresa().tabela(t);
        return d ? d->nome : t;
    };
    QStringList faltam;
    bool repetidos = false;
    for (const Peca &p : modelo) {
        if (tem->contains(p)) continue;
        const bool outra = std::any_of(tem->begin(), tem->end(), [&](const Peca &t) { return t.indice == p.indice && t.nome == p.nome; });
        QString dito = (p.indice ? QStringLiteral("o índice %1 de %2") : QStringLiteral("a restrição %1 de %2")).arg(p.nome, declarada(p.tabela));
        if (outra) dito += QStringLiteral(" como o programa o faz");
        for (const SchemaRun::Omitido &o : omitidos)
            if (p.indice && o.indice == p.nome) {
                dito = QStringLiteral("o índice único %1 de %2, que não pôde ser feito porque há registos que repetem %3: %4")
                           .arg(p.nome, declarada(o.tabela), o.chave(), o.texto());
                repetidos = true;
            }
        faltam << dito;
    }
    const Result<QStringList> funcoes = Execucao::lista<QString>(
        cn, SqlStatement{QStringLiteral("SELECT f FROM pg_catalog.unnest(?::text[]) f WHERE pg_catalog.to_regprocedure('public.' || f) IS NULL ORDER BY 1"),
                         {Execucao::literalArray(VekDBase::FuncoesEmpresa)}},
        {}, [](const Linha &l) { return l.texto(QStringLiteral("f")); });
    if (!funcoes) return funcoes.error();
    for (const QString &f : *funcoes) faltam << QStringLiteral("a função %1").arg(f);
    if (faltam.isEmpty()) return {};
    const int mostrados = 10;
    QString lista = QStringList(faltam.mid(0, mostrados)).join(QStringLiteral("; "));
    if (faltam.size() > mostrados) lista += QStringLiteral("; e mais %1").arg(faltam.size() - mostrados);
    return Error{ErrorBox::FalhaGeral, TextoSemEstrutura.arg(lista, repetidos ? TextoCorrijaRepetidos : TextoTenteDeNovo)};
}

// The program's own on the restored database, made as for a new one: the schema routine (its
// functions, an older copy brought up to this program, its privileges, a company's read-write
// role made when it is missing), then the shape checked against the catalogue and, for a
// company, against a new one's (`modelo`).
Status programaNaReposta(const QString &servidor, const QString &baseDados, bool configuracao, const QString &login, const QString &password,
                         const QList<Peca> &modelo = {})
{
    DbConnection cn;
    // A lock someone holds on the restored copy holds the restore no longer than its limit.
    if (Status s = configuracao ? Sql.CreateDBConnection(cn, servidor, baseDados, login, password, 0, AutenticacaoDoContexto())
                                : abreNaReposicao(cn, servidor, baseDados, login, password);
        !s)
        return s;
    Reserva::esquece(cn.name());
    if (!configuracao)
        if (Status s = versaoDaCopia(cn, false); !s) return s;
    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, configuracao, configuracao ? QString() : baseDados, false);
    if (!r.ok()) {
        for (const SchemaRun::Failure &f : r.falhas)
            if (const std::optional<Error> o = ocupada(f.error); o && !configuracao) return *o;
        const QString texto = QString(r.texto()).replace(u'\r', QStringLiteral("; "));
        if (configuracao) return falha(QStringLiteral("A configuração foi reposta, mas a actualização da sua estrutura falhou: %1").arg(texto));
        return falha(texto);
    }
    if (Status s = FormaBase::ComoOPrograma(cn, configuracao ? Catalogo::Base::Configuracao : Catalogo::Base::Empresa); !s) return s;
    // And its code: the routine's own, nothing else (the configuration's is the live one's, never the file's).
    if (configuracao) return {};
    if (Status s = FormaBase::SoObjectosDoPrograma(cn, VekDBase::FuncoesEmpresa, Papeis::Dono); !s) return s;
    return comoUmaNova(cn, modelo, r.omitidos);
}

// The restored company's numbering, the program's: every identity restarted past the highest
// number kept (never the file's), and none, nor the program's sequences (which the routine sets past
// the rows), without room for the rows to come.
Status numeracaoNaReposta(const QString &servidor, const QString &nova, const QString &login, const QString &password)
{
    DbConnection cn;
    if (Status s = abreNaReposicao(cn, servidor, nova, login, password); !s) return s;
    const Status s = comoDono(cn, [&]() -> Status {
        Transacao t(cn);
        if (!t) return t.status();
        for (const Catalogo::Tabela &tb : Catalogo::empresa().tabelas())
            if (Status r = Numeracao::reinicia(cn, tb.nome); !r) return r;
        if (Status r = Numeracao::sequenciasComFolga(cn); !r) return r;
        return t.commit();
    });
    if (!s)
        if (const std::optional<Error> o = ocupada(s.error())) return *o;
    return s;
}

// The company's read-write role held by whom the configuration says (the company in his
// UserDatabases rows, or every company) and by no other account, as a new company's: a file carries no
// members, and a role the server had lost was made again with none.
Status papelComoAConfiguracao(const QString &servidor, const QString &baseDados, const QString &login, const QString &password)
{
    DbConnection cfg;
    if (Status s = Sql.CreateDBConnection(cfg, servidor, MainMod::ConfigDatabase, login, password, 0, AutenticacaoDoContexto()); !s) return s;
    if (Status s = limitaSessao(cfg); !s) return s;
    Papeis::Assume dono(cfg, Papeis::Dono);
    if (!dono.estado()) return dono.estado();
    Status s = [&]() -> Status {
        Transacao t(cfg);
        if (!t) return t.status();
        // The configuration against itself: its rows against the server's roles now.
        const Result<MudancasConfiguracao::Plano> plano = MudancasConfiguracao::Planeia(cfg, cfg, {});
        if (!plano) return plano.error();
        MudancasConfiguracao::Plano daEmpresa;
        for (const MudancasConfiguracao::Papel &p : plano->papeis)
            if (p.papel == Papeis::Escrita(baseDados)) daEmpresa.papeis << p;
        if (Status r = MudancasConfiguracao::Aplica(cfg, daEmpresa); !r) return r;
        return t.commit();
    }();
    const Status fim = dono.termina();
    return s ? fim : s;
}

std::function<Status(DbConnection &, const QString &)> g_depoisDeTabela;
std::chrono::milliseconds g_esperaTabelas = EsperaTabelas;
std::function<void()> g_antesDasTabelas;

// What a restore of the configuration leaves as it is: the records of what was done (the work
// history, the security log), which a file never rewrites, and the companies' turns of their keys
// (the live sessions'). The lent keys are emptied.
const QStringList MantidasNaConfiguracao{QStringLiteral("LogGeral"), QStringLiteral("LogSegurancas"), QStringLiteral("VezesChavesEmpresa")};
// The folder of the copies: the restore keeps the one it read the copy from.
const QString Configura = QStringLiteral("Configura");
const QString ChavesEmpresa = QStringLiteral("ChavesEmpresa");

// A configuration copy whose accounts would lock everyone out: someone must administer there,
// and the restoring administrator must be one of them (he keeps his role through his own restore,
// so a row of his that said otherwise would leave row and role apart). Read on the passing copy,
// as its owner, once its rows are in their form.
Status contasNaCopia(DbConnection &origem)
{
    // An older version's copy names an account's companies by their databases' names: they take
    // the code as the upgrade gives it, and what a person must decide refuses the copy.
    const Result<ConfigSchema::EmpresasPorDecidir> decidir = ConfigSchema::EmpresasDasContasPorDecidir(origem);
    if (!decidir) return decidir.error();
    if (!decidir->vazio())
        return Error{ErrorBox::FalhaGeral, TextoSemEmpresa.arg((decidir->contas + decidir->empresas).join(u'\n')) + u'\n' + TextoContasRepetidas};
    if (Status s = ConfigSchema::EmpresasAoCodigo(origem); !s) return s;
    struct Contas {
        qint64 propria = 0, administradores = 0;
        QString login;
    };
    const Result<std::optional<Contas>> contas = Execucao::primeiro<Contas>(
        origem,
        QStringLiteral("SELECT count(*) FILTER (WHERE %1 AND u.AdminTasks = 1) AS propria, "
                       "count(*) FILTER (WHERE u.AdminTasks = 1) AS administradores, session_user::text AS login FROM public.UserManagement u")
            .arg(ContaDoLogin::Condicao(QStringLiteral("u"), QStringLiteral("session_user"))),
        {}, [](const Execucao::Registo &r) {
            return Contas{r.value(QStringLiteral("propria")).toLongLong(), r.value(QStringLiteral("administradores")).toLongLong(),
                          r.value(QStringLiteral("login")).toString()};
        });
    if (!contas) return contas.error();
    if (!*contas || (*contas)->administradores == 0) return Error{ErrorBox::FalhaGeral, TextoSemAdministrador};
    if ((*contas)->propria == 0) return Error{ErrorBox::FalhaGeral, TextoSemContaPropria.arg((*contas)->login)};
    return {};
}

// An older program's copy brought into the one form of its logins and codes as the configuration's
// run brings a configuration, in the passing copy: what a person must choose left out first, then
// the rows rewritten and every CHECK and unique index of the program made over them, so that the
// load cannot be refused for a row the question did not name. Told to the question (`mudancas`).
Status naForma(DbConnection &origem, MudancasConfiguracao::Mudancas &mudancas)
{
    const Result<QStringList> deixadas = ConfigSchema::DeixaDeFora(origem);
    if (!deixadas) return deixadas.error();
    const Result<QStringList> formas = ConfigSchema::Reescritas(origem);
    if (!formas) return formas.error();
    SchemaRun run(origem);
    ConfigSchema::FormaDosNomes(run);
    // The unique indexes the passing copy's structure left for the routine: the live tables have them.
    for (const Catalogo::Tabela &tb : Catalogo::configuracao().tabelas())
        for (const Catalogo::Indice &i : tb.indices)
            if (i.unico) run.index(tb.nome, i.nome.mid(tb.nome.size() + 1), i.colunas.join(QStringLiteral(", ")), true);
    QStringList recusas;
    for (const SchemaRun::Failure &f : run.failures()) recusas << f.error.text;
    for (const SchemaRun::Omitido &o : run.omitidos) recusas << TextoRepetidosNaCopia.arg(o.tabela, o.chave(), o.texto());
    if (!recusas.isEmpty()) return Error{ErrorBox::FalhaGeral, recusas.join(u'\n') + u'\n' + TextoContasRepetidas};
    // The question and the roles read the logins and codes as the program reads a text: one that
    // would read as another (a leading byte-order mark is dropped) is refused, named as stored.
    QStringList outras;
    for (const auto &[tabela, coluna] : std::initializer_list<std::pair<const char *, const char *>>{
             {"UserManagement", "LoginName"}, {"UserDatabases", "LoginName"}, {"UserDatabases", "Db_Name"}, {"Acessos", "Utilizador"},
             {"Acessos", "Empresa"}, {"Empresas", "Codigo"}}) {
        const Result<Libpq::Linhas> l = Libpq::consulta(
            origem, QStringLiteral("SELECT DISTINCT t.%1::text FROM public.%2 t WHERE t.%1 IS NOT NULL").arg(QLatin1String(coluna), QLatin1String(tabela)));
        if (!l) return l.error();
        for (int i = 0; i < l->quantas(); ++i) {
            const QByteArray guardado = l->valor(i, 0).toByteArray();
            if (QString::fromUtf8(guardado).toUtf8() == guardado) continue;
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            outras << QStringLiteral("%1.%2: %3").arg(QLatin1String(tabela), QLatin1String(coluna), ContaDoLogin::Mostra(utf8(guardado)));
        }
    }
    if (!outras.isEmpty()) return Error{ErrorBox::FalhaGeral, TextoLidosComoOutros.arg(outras.join(u'\n')) + u'\n' + TextoContasRepetidas};
    mudancas.deixadas = *deixadas;
    mudancas.formas = *formas;
    return {};
}

// The live configuration's tables given the restored copy's rows, in one transaction of its own:
// its functions, triggers, policies, grants and login functions stay the program's, so nothing of
// the file but rows ever reaches it, and no superuser is needed to make them again.
Status carregaConfiguracao(DbConnection &servidor, const QString &sitio, const QString &nova, const QString &nome, const QString &login,
                           const QString &password, const QString &pasta, const MudancasConfiguracao::Confirma &confirma, Passos &passos)
{
    DbConnection origem;
    if (Status s = Sql.CreateDBConnection(origem, sitio, nova, login, password, 0, AutenticacaoDoContexto()); !s) return s;
    Reserva::esquece(origem.name()); // the passing copy is dropped after
    Papeis::Assume leitor(origem, Papeis::Dono);
    if (!leitor.estado()) return leitor.estado();
    if (Status c = versaoDaCopia(origem, true); !c) return c;
    MudancasConfiguracao::Mudancas daForma;
    if (Status c = naForma(origem, daForma); !c) return c;
    if (Status c = contasNaCopia(origem); !c) return c;
    DbConnection cfg;
    if (Status s = Sql.CreateDBConnection(cfg, sitio, nome, login, password, 0, AutenticacaoDoContexto()); !s) return s;
    Reserva::esquece(cfg.name());
    if (Status s = limitaSessao(cfg); !s) return s;
    const Result<QString> propria = valorUnico(cfg, QStringLiteral("SELECT pg_backend_pid()"));
    if (!propria) return propria.error();
    Papeis::Assume dono(cfg, Papeis::Dono);
    if (!dono.estado()) return dono.estado();
    QStringList tabelas, comparadas;
    for (const Catalogo::Tabela &tb : Catalogo::configuracao().tabelas())
        if (!MantidasNaConfiguracao.contains(tb.nome, Qt::CaseInsensitive)) {
            tabelas << tb.nome;
            if (tb.nome.compare(ChavesEmpresa, Qt::CaseInsensitive) != 0 && tb.nome.compare(Configura, Qt::CaseInsensitive) != 0)
                comparadas << tb.nome;
        }
    // Asked before anything is held (no box waits inside the transaction below); what is committed
    // is what was shown.
    // The plan of the rows, with what bringing them into form did to the copy.
    const auto planeia = [&]() -> Result<MudancasConfiguracao::Plano> {
        const Result<MudancasConfiguracao::Plano> p = MudancasConfiguracao::Planeia(cfg, origem, comparadas);
        if (!p) return p.error();
        MudancasConfiguracao::Plano r = *p;
        r.mudancas.formas = daForma.formas;
        r.mudancas.deixadas = daForma.deixadas;
        // The folder of the copies becomes the one this copy is read from, whatever the copy's.
        const Result<std::optional<QString>> agora = Execucao::primeiroValor(
            cfg, QStringLiteral("SELECT coalesce(PathBackup::text, '') FROM public.Configura ORDER BY NumRegisto LIMIT 1"));
        if (!agora) return agora.error();
        if (agora->value_or(QString()) != pasta) {
            r.mudancas.ligacoes << MudancasConfiguracao::LegendaPasta;
            r.mudancas.ligacoes.sort();
        }
        return r;
    };
    const Result<MudancasConfiguracao::Plano> visto = planeia();
    if (!visto) return visto.error();
    if (!confirma(visto->mudancas)) return Error{ErrorBox::Cancelado, TextoReposicaoRecusada};
    // The last moment a stop is asked: the load holds every table, and no box waits inside it.
    if (Status c = passos.segue(); !c) return c;
    (void)passos.etapa(Etapa::Carga, false);
    Status s = [&]() -> Status {
        Transacao t(cfg);
        if (!t) return t.status();
        if (g_antesDasTabelas) g_antesDasTabelas();
        // Every table held before the sessions are counted: nobody reads or writes them half-way.
        if (Status r = LocksTabelas::tomaEmTentativas(cfg, tabelas, QStringLiteral("ACCESS EXCLUSIVE"), g_esperaTabelas,
                                                      TextoConfiguracaoEmUso);
            !r)
            return r;
        const Result<EmUso> outras = ligacoes(servidor, nome, propria->toLongLong());
        if (!outras) return outras.error();
        if (Status u = semOutros(*outras, nome, true); !u) return u;
        const Result<MudancasConfiguracao::Plano> plano = planeia();
        if (!plano) return plano.error();
        if (!(plano->mudancas == visto->mudancas))
            return falha(QStringLiteral("A configuração mudou enquanto a reposição era confirmada: nada foi reposto."));
        // No key survives: each company's published list is written again without them.
        if (Status r = executa(cfg, QStringLiteral("SELECT public.RetiraChavesEmpresa(x.l, NULL) FROM (SELECT DISTINCT Login::text AS l "
                                                   "FROM public.%1) x").arg(ChavesEmpresa));
            !r)
            return r;
        if (Status r = executa(cfg, QStringLiteral("DELETE FROM public.%1").arg(ChavesEmpresa)); !r) return r;
        for (const QString &tabela : tabelas) {
            if (tabela.compare(ChavesEmpresa, Qt::CaseInsensitive) == 0) continue;
            if (Status r = VekDBase::Repoe_Tabela(origem, cfg, tabela); !r) return r;
            if (g_depoisDeTabela)
                if (Status r = g_depoisDeTabela(cfg, tabela); !r) return r;
        }
        if (Status r = executa(cfg, QStringLiteral("INSERT INTO public.Configura (PathBackup) SELECT '' WHERE NOT EXISTS (SELECT 1 FROM public.Configura)"));
            !r)
            return r;
        if (Status r = executa(cfg, QStringLiteral("UPDATE public.Configura SET PathBackup = ?"), {pasta}); !r) return r;
        // The server's roles follow the rows in the same commit.
        if (Status r = MudancasConfiguracao::Aplica(cfg, *plano); !r) return r;
        return t.commit();
    }();
    const Status fim = dono.termina();
    return s ? fim : s;
}

} // namespace

void defineDepoisDeTabela(std::function<Status(DbConnection &, const QString &)> accao) { g_depoisDeTabela = std::move(accao); }

void defineEsperaTabelas(std::chrono::milliseconds espera) { g_esperaTabelas = espera; }

void defineAntesDasTabelas(std::function<void()> accao) { g_antesDasTabelas = std::move(accao); }

void defineEntreRenomeacoes(std::function<void(DbConnection &)> accao) { g_entreRenomeacoes = std::move(accao); }

void defineNaReposicao(std::function<void(Ponto, const QString &, const QString &)> accao) { g_naReposicao = std::move(accao); }

Limites limites() { return g_limites; }

void defineLimites(const Limites &l) { g_limites = l; }

QList<Etapa> Etapas(bool configuracao)
{
    if (configuracao) return {Etapa::Preparacao, Etapa::Ficheiro, Etapa::Verificacao, Etapa::Configuracao, Etapa::Carga, Etapa::Estrutura};
    return {Etapa::Preparacao, Etapa::Ficheiro, Etapa::Verificacao, Etapa::Estrutura, Etapa::Troca};
}

QString TextoEtapa(Etapa e)
{
    switch (e) {
    case Etapa::Preparacao: return QStringLiteral("A preparar a reposição...");
    case Etapa::Ficheiro: return QStringLiteral("A ler a cópia de segurança...");
    case Etapa::Verificacao: return QStringLiteral("A verificar a cópia de segurança...");
    case Etapa::Estrutura: return QStringLiteral("A actualizar a estrutura da base de dados...");
    case Etapa::Configuracao: return QStringLiteral("A comparar a cópia com a informação comum a todas as empresas...");
    case Etapa::Carga: return QStringLiteral("A repor a informação comum a todas as empresas...");
    case Etapa::Troca: return QStringLiteral("A substituir a base de dados...");
    }
    return {};
}

namespace {

constexpr int TrincoReposicao = 0x4d765250;

// One restore of a database at a time on the server: the advisory lock of its name, held by the
// restore's session of the maintenance database to its end (true when it is held). Only an
// administrator's counts: another administrator's restore refuses this one before anything
// changes, while a working user who holds the lock stops nothing (Nao: not held).
Result<Resposta> marcaReposicao(DbConnection &cn, const QString &nome)
{
    const Result<QString> tida = valorUnico(cn, QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))::text"), {TrincoReposicao, nome});
    if (!tida) return tida.error();
    if (*tida == u"true") return Resposta::Sim;
    const Result<std::optional<QString>> outro = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT 1 FROM pg_locks k JOIN pg_stat_activity a ON a.pid = k.pid JOIN pg_roles u ON u.oid = a.usesysid "
                           "WHERE k.locktype = 'advisory' AND k.granted AND k.objsubid = 2 "
                           "AND k.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                           "AND k.classid = (?::int4)::oid AND k.objid = hashtext(?)::oid "
                           "AND (u.rolsuper OR pg_has_role(u.oid, ?, 'MEMBER')) LIMIT 1"),
        {TrincoReposicao, nome, Papeis::Admin});
    if (!outro) return outro.error();
    if (outro->has_value()) return Error{ErrorBox::FalhaGeral, TextoReposicaoEmCurso};
    return Resposta::Nao;
}

// A passing copy or a replaced one another restore made or renamed at the same moment.
Error emCurso(const Error &e) { return eDuplicado(e) ? Error(e.number, TextoReposicaoEmCurso, e.text) : e; }

Status repoe(const QString &servidor, const QString &baseDados, const QString &login, const QString &password, const QString &pasta,
             const MudancasConfiguracao::Confirma &confirma, ProgressoReposicao *progresso)
{
    const bool configuracao = baseDados.toLower() == MainMod::ConfigDatabase.toLower();
    Passos passos(progresso, configuracao);
    if (!nomeSqlValido(baseDados) || !CSql::BaseDadosDoPrograma(baseDados))
        return falha(QStringLiteral("A base de dados \"%1\" não é do programa").arg(baseDados));
    if (pasta.trimmed().isEmpty()) return semPasta();
    const QString ficheiro = FicheiroCopia(pasta, baseDados);
    if (!QFileInfo::exists(ficheiro)) return Error{ErrorBox::FicheiroNaoEncontrado, QStringLiteral("Não existe o ficheiro \"%1\"").arg(ficheiro)};
    const QString nome = baseDados.toLower();
    const QString nova = CSql::EmReposicao(nome);
    const QString antiga = nome + QStringLiteral("_anterior");
    if (configuracao && !confirma) return falha(QStringLiteral("A reposição da configuração precisa da confirmação do administrador"));
    DbConnection cn;
    if (Status s = abreServidor(cn, servidor, login, password); !s) return s;
    if (Status s = limitaSessao(cn); !s) return s;
    // What a file runs while its rows load would run with every power of the server.
    const Result<Resposta> superutilizador = Papeis::Superutilizador(cn);
    if (!superutilizador) return superutilizador.error();
    if (*superutilizador == Resposta::Sim) return Error{ErrorBox::PermissaoNegada, TextoSuperutilizador};
    const Result<Resposta> marcada = marcaReposicao(cn, nome);
    if (!marcada) return marcada.error();
    struct Desmarca {
        DbConnection &cn;
        QString nome;
        bool tida;
        ~Desmarca()
        {
            if (tida && cn.isOpen())
                (void)executa(cn, QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"), {TrincoReposicao, nome});
        }
    } desmarca{cn, nome, *marcada == Resposta::Sim};
    const Result<EmUso> outras = ligacoes(cn, nome);
    if (!outras) return outras.error();
    if (Status u = semOutros(*outras, baseDados, configuracao); !u) return u;
    if (Status s = passos.etapa(Etapa::Preparacao); !s) return s;
    {
        Papeis::Assume admin(cn, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        // What a restore that stopped half-way left (a statement of its own may still run there:
        // the program was ended, its server session was not), and an old copy not dropped after
        // its commit, whether or not the company's database is there now.
        Reserva::esvaziaEEspera(cn, nova);
        if (Status s = executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nova)); !s) return s;
        if (Status s = executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(antiga)); !s) return s;
        if (Status s = executa(cn, QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                                  "ICU_LOCALE 'pt-PT' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                       .arg(nova, Papeis::Dono));
            !s)
            return emCurso(s.error());
        // Nobody else comes in before it is whole and has its privileges.
        if (Status s = executa(cn, QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(nova)); !s) return s;
    }
    const auto largaNova = [&] {
        Reserva::esvaziaEEspera(cn, nova);
        Papeis::Assume admin(cn, Papeis::Admin);
        (void)executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nova));
    };
    QList<Peca> modelo;
    Status s = restauraComoMomento(servidor, nova, configuracao, login, password, ficheiro, passos, modelo);
    if (configuracao) {
        // The configuration keeps its database: its rows become the copy's, and the schema routine
        // brings an older program's rows up as an administrator's ACT_DB does. The question compares
        // the copy's rows as the file brought them (its accounts checked first, before any index
        // that a pair of them would break), so nothing the routine writes reads as the copy's.
        if (s) s = passos.etapa(Etapa::Configuracao);
        if (s) s = carregaConfiguracao(cn, servidor, nova, nome, login, password, pasta, confirma, passos);
        largaNova();
        if (s) (void)passos.etapa(Etapa::Estrutura, false);
        if (s) ponto(Ponto::DepoisDaConfiguracao, nome, QString());
        if (s) s = programaNaReposta(servidor, nome, true, login, password);
        return s;
    }
    if (s) s = passos.etapa(Etapa::Estrutura);
    if (s) s = programaNaReposta(servidor, nova, configuracao, login, password, modelo);
    if (s) s = numeracaoNaReposta(servidor, nova, login, password);
    if (!s) {
        largaNova();
        return s;
    }
    Reserva::esvaziaEEspera(cn, nova);

    const Result<std::optional<QString>> existe =
        Execucao::primeiroValor(cn, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nome});
    if (!existe) return existe.error();
    if (existe->has_value()) {
        // Asked again just before: someone may have come in during the restore.
        const Result<EmUso> agora = ligacoes(cn, nome);
        if (!agora) return agora.error();
        if (Status u = semOutros(*agora, baseDados, configuracao); !u) {
            largaNova();
            return u;
        }
    }
    // The block is a setting of the old database, which the file does not carry: a blocked company
    // comes back blocked, set on the restored copy before it takes the company's name.
    if (existe->has_value() && !configuracao) {
        const Result<Resposta> bloqueada = Sql.EstaSoLeitura(cn, nome);
        Status b = bloqueada ? Status{} : Status{bloqueada.error()};
        if (b && *bloqueada == Resposta::Sim) {
            DbConnection cnNova;
            b = Sql.CreateDBConnection(cnNova, servidor, nova, login, password, 0, AutenticacaoDoContexto());
            if (b) {
                Reserva::esquece(cnNova.name());
                b = Sql.SetReadOnly(cnNova, true); // the role is the company's: see Papeis::Escrita
            }
        }
        if (!b) {
            largaNova();
            return b;
        }
        Reserva::esvaziaEEspera(cn, nova);
    }
    if (Status c = passos.etapa(Etapa::Troca); !c) {
        largaNova();
        return c;
    }
    // Past the last stop: a failure here leaves the company as it was.
    if (Status r = papelComoAConfiguracao(servidor, nome, login, password); !r) {
        largaNova();
        return falha(QStringLiteral("A cópia de segurança não foi reposta: o acesso dos utilizadores à empresa não foi dado (%1)").arg(r.error().text));
    }
    // Both renames in one transaction: a stop anywhere before the commit leaves the company's
    // database as it was (and the restored one under its passing name, for the next restore to drop).
    Papeis::Assume admin(cn, Papeis::Admin);
    if (!admin.estado()) return admin.estado();
    s = [&]() -> Status {
        Transacao t(cn);
        if (!t) return t.status();
        if (existe->has_value())
            if (Status r = executa(cn, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(nome, antiga)); !r) return r;
        if (g_entreRenomeacoes) g_entreRenomeacoes(cn);
        if (Status r = executa(cn, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(nova, nome)); !r) return r;
        return t.commit();
    }();
    if (!s) {
        if (cn.isOpen()) largaNova();
        return emCurso(s.error());
    }
    // After the commit: a failure here leaves the old copy for the next restore to drop.
    if (existe->has_value())
        if (Status r = executa(cn, QStringLiteral("DROP DATABASE %1").arg(antiga)); !r)
            qCWarning(lcDb) << "the replaced database" << antiga << "was not dropped:" << r.error().text;
    return {};
}

} // namespace

Error RecusaDaReposicao(const Error &e)
{
    const qint32 disco = sqlErrorDeEstado(QStringLiteral("53100"), QString()).number;
    QList<qint32> ligacao;
    for (const char *c : {"57P01", "57P02", "57P03", "08000", "08003", "08006"}) ligacao << sqlErrorDeEstado(QLatin1String(c), QString()).number;
    const auto diz = [&](const char *t) { return e.text.contains(QLatin1String(t)); };
    QString palavras;
    if (e.number == disco || diz("No space left on device") || diz("could not extend file")) palavras = TextoReposicaoSemEspaco;
    else if (ligacao.contains(e.number) || diz("server closed the connection unexpectedly") || diz("no connection to the server") ||
             diz("terminating connection") || e.text == QLatin1String("A ligação à base de dados não está aberta"))
        palavras = TextoReposicaoSemLigacao;
    else if (e.text.startsWith(QLatin1String("pg_restore falhou"))) palavras = TextoReposicaoIlegivel;
    if (palavras.isEmpty()) return e;
    Error r = e;
    r.text = palavras + u'\n' + e.text;
    return r;
}

Status RepoeBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta, const MudancasConfiguracao::Confirma &confirma, ProgressoReposicao *progresso)
{
    const Status s = repoe(servidor, baseDados, login, password, pasta, confirma, progresso);
    if (!s) return RecusaDaReposicao(s.error());
    return s;
}

} // namespace Administracao
