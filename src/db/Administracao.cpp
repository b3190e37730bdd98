#include "db/Administracao.h"

#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/CSql.h"
#include "db/ConfigSchema.h"
#include "db/Execucao.h"
#include "db/LocalServer.h"
#include "db/Log.h"
#include "db/Openers.h"
#include "db/Papeis.h"
#include "db/Reserva.h"
#include "db/SchemaRun.h"
#include "db/Transacao.h"
#include "db/VekDBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryFile>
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

Status prepara(Ligacao &l, const QString &servidor, const QString &login, const QString &password)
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
    const bool sistema = AutenticacaoDoContexto() == Autenticacao::Sistema;
    if (sistema && sitio->local) host = LocalServer::sitio().socketDir;
    l.argumentos << QStringLiteral("--host=") + host << QStringLiteral("--port=") + QString::number(porta) << QStringLiteral("--no-password")
                 << QStringLiteral("--role=") + Papeis::Dono;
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

// Runs a tool to its end; a start that fails or an exit other than 0 is the error, with what it said.
Status corre(const QString &nome, const QStringList &argumentos, const QProcessEnvironment &ambiente)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(ferramenta(nome), argumentos);
    if (!p.waitForStarted(30000)) return Error{ErrorBox::FicheiroNaoEncontrado, QStringLiteral("Não foi possível executar %1").arg(nome)};
    p.waitForFinished(-1);
    const QString erros = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return Error{ErrorBox::FalhaGeral, QStringLiteral("%1 falhou (%2): %3").arg(nome).arg(p.exitCode()).arg(erros)};
    return {};
}

Status abreServidor(DbConnection &cn, const QString &servidor, const QString &login, const QString &password)
{
    return Sql.CreateDBConnection(cn, servidor, QStringLiteral("postgres"), login, password, 0, AutenticacaoDoContexto());
}

Result<int> ligacoes(DbConnection &cn, const QString &baseDados, qint64 excepto = 0)
{
    Reserva::esvaziaEEspera(cn, baseDados); // the program's own idle sessions are no other user
    const Result<QString> n = valorUnico(cn, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = lower(?) "
                                                            "AND pid <> ? AND pid <> pg_backend_pid()"),
                                         {baseDados, excepto});
    if (!n) return n.error();
    return n->toInt();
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
        const Result<QString> outras = valorUnico(servidor, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = lower(?) "
                                                                           "AND pid <> ? AND pid <> pg_backend_pid()"),
                                                  {baseDados, propria->toInt()});
        if (!outras) return outras.error();
        if (outras->toInt() > 0) return Resposta::Nao;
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
    if (Status s = corre(QStringLiteral("pg_dump"), dump, l.ambiente); !s) return s;
    // A copy that cannot be read back is no copy.
    if (Status s = corre(QStringLiteral("pg_restore"), {QStringLiteral("--list"), novo.fileName()}, l.ambiente); !s) return s;
    if (std::rename(QFile::encodeName(novo.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        return Error{ErrorBox::PermissaoNegada, QStringLiteral("Não foi possível substituir \"%1\"").arg(destino)};
    novo.setAutoRemove(false);
    return {};
}

namespace {

std::function<void(DbConnection &)> g_entreRenomeacoes;

// What a company's copy may hold besides the program's tables, which would run or be read with the
// owner's rights once restored without the file's owners (a view over the drivers' hashes, a
// definer function, a trigger...): all of it goes, and the schema routine makes the program's own.
const QString SoTabelasDoPrograma = QStringLiteral(R"SQL(
DO $$ DECLARE r record; BEGIN
FOR r IN SELECT e.extname FROM pg_catalog.pg_extension e WHERE e.extname NOT IN ('plpgsql', 'citext') LOOP
  EXECUTE pg_catalog.format('DROP EXTENSION %I CASCADE', r.extname);
END LOOP;
FOR r IN SELECT n.nspname FROM pg_catalog.pg_namespace n WHERE n.nspname NOT IN ('public', 'pg_catalog', 'information_schema', 'pg_toast')
         AND n.nspname !~ '^pg_(toast_)?temp_' LOOP
  EXECUTE pg_catalog.format('DROP SCHEMA %I CASCADE', r.nspname);
END LOOP;
FOR r IN SELECT t.tgname, t.tgrelid::pg_catalog.regclass AS tabela FROM pg_catalog.pg_trigger t WHERE NOT t.tgisinternal LOOP
  EXECUTE pg_catalog.format('DROP TRIGGER %I ON %s', r.tgname, r.tabela);
END LOOP;
FOR r IN SELECT w.rulename, w.ev_class::pg_catalog.regclass AS tabela FROM pg_catalog.pg_rewrite w
         JOIN pg_catalog.pg_class c ON c.oid = w.ev_class WHERE c.relkind <> 'v' AND c.relnamespace = 'public'::pg_catalog.regnamespace LOOP
  EXECUTE pg_catalog.format('DROP RULE %I ON %s', r.rulename, r.tabela);
END LOOP;
FOR r IN SELECT y.polname, y.polrelid::pg_catalog.regclass AS tabela FROM pg_catalog.pg_policy y LOOP
  EXECUTE pg_catalog.format('DROP POLICY %I ON %s', r.polname, r.tabela);
END LOOP;
FOR r IN SELECT c.oid::pg_catalog.regclass AS tabela FROM pg_catalog.pg_class c
         WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND (c.relrowsecurity OR c.relforcerowsecurity) LOOP
  EXECUTE pg_catalog.format('ALTER TABLE %s NO FORCE ROW LEVEL SECURITY, DISABLE ROW LEVEL SECURITY', r.tabela);
END LOOP;
FOR r IN SELECT c.oid::pg_catalog.regclass AS o, c.relkind FROM pg_catalog.pg_class c
         WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind IN ('v', 'm', 'f')
         AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass
                         AND d.objid = c.oid AND d.deptype = 'e') LOOP
  EXECUTE pg_catalog.format('DROP %s IF EXISTS %s CASCADE',
                            CASE r.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' ELSE 'FOREIGN TABLE' END, r.o);
END LOOP;
FOR r IN SELECT p.oid::pg_catalog.regprocedure AS f, p.prokind FROM pg_catalog.pg_proc p
         WHERE p.pronamespace = 'public'::pg_catalog.regnamespace
         AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_proc'::pg_catalog.regclass
                         AND d.objid = p.oid AND d.deptype = 'e') LOOP
  EXECUTE pg_catalog.format('DROP %s IF EXISTS %s CASCADE',
                            CASE r.prokind WHEN 'p' THEN 'PROCEDURE' WHEN 'a' THEN 'AGGREGATE' ELSE 'FUNCTION' END, r.f);
END LOOP;
FOR r IN SELECT o.oid::pg_catalog.regoperator AS op FROM pg_catalog.pg_operator o
         WHERE o.oprnamespace = 'public'::pg_catalog.regnamespace
         AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = 'pg_catalog.pg_operator'::pg_catalog.regclass
                         AND d.objid = o.oid AND d.deptype = 'e') LOOP
  EXECUTE pg_catalog.format('DROP OPERATOR IF EXISTS %s CASCADE', r.op);
END LOOP;
END $$)SQL");

// The program's own privileges on the restored database, given as a new one gets them: the file
// brings neither owners nor grants. A company keeps only the tables of the file, then goes
// through the schema routine (its functions made again, its read-write role made when it is
// missing, an older copy brought up to this program); the configuration gets its working users'
// privileges.
Status privilegiosDoPrograma(const QString &servidor, const QString &nova, bool configuracao, const QString &login,
                             const QString &password)
{
    DbConnection cn;
    if (Status s = Sql.CreateDBConnection(cn, servidor, nova, login, password, 0, AutenticacaoDoContexto()); !s) return s;
    Reserva::esquece(cn.name()); // the database is renamed next: no idle session of it may stay
    if (!configuracao) {
        {
            Papeis::Assume dono(cn, Papeis::Dono);
            if (!dono.estado()) return dono.estado();
            if (Status s = executa(cn, SoTabelasDoPrograma); !s) return s;
            if (Status s = dono.termina(); !s) return s;
        }
        const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(cn, false, nova, false);
        if (!r.ok()) return falha(QString(r.texto()).replace(u'\r', QStringLiteral("; ")));
        return {};
    }
    SchemaRun run(cn);
    Papeis::Assume dono(cn, Papeis::Dono);
    if (!dono.estado()) return dono.estado();
    ConfigSchema::Privilegios(run, nova);
    if (!run.ok()) return run.failures().first().error;
    return dono.termina();
}

} // namespace

void defineEntreRenomeacoes(std::function<void(DbConnection &)> accao) { g_entreRenomeacoes = std::move(accao); }

Status RepoeBaseDados(const QString &servidor, const QString &baseDados, const QString &login, const QString &password,
                      const QString &pasta)
{
    if (!nomeSqlValido(baseDados) || !CSql::BaseDadosDoPrograma(baseDados))
        return falha(QStringLiteral("A base de dados \"%1\" não é do programa").arg(baseDados));
    if (pasta.trimmed().isEmpty()) return semPasta();
    const QString ficheiro = FicheiroCopia(pasta, baseDados);
    if (!QFileInfo::exists(ficheiro)) return Error{ErrorBox::FicheiroNaoEncontrado, QStringLiteral("Não existe o ficheiro \"%1\"").arg(ficheiro)};
    const QString nome = baseDados.toLower();
    const QString nova = CSql::EmReposicao(nome);
    const QString antiga = nome + QStringLiteral("_anterior");
    const bool configuracao = nome == MainMod::ConfigDatabase.toLower();
    DbConnection cn;
    if (Status s = abreServidor(cn, servidor, login, password); !s) return s;
    const Result<int> outras = ligacoes(cn, nome);
    if (!outras) return outras.error();
    if (*outras > 0) return falha(QStringLiteral("A base de dados \"%1\" está a ser usada por %2 ligação(ões)").arg(baseDados).arg(*outras));
    Ligacao l;
    if (Status s = prepara(l, servidor, login, password); !s) return s;
    {
        Papeis::Assume admin(cn, Papeis::Admin);
        if (!admin.estado()) return admin.estado();
        // What a restore that stopped half-way left, and an old copy not dropped after its commit,
        // whether or not the company's database is there now.
        for (const QString &resto : {nova, antiga})
            if (Status s = executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(resto)); !s) return s;
        if (Status s = executa(cn, QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                                  "ICU_LOCALE 'pt-PT' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                       .arg(nova, Papeis::Dono));
            !s)
            return s;
        // Nobody else comes in before it is whole and has its privileges.
        if (Status s = executa(cn, QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(nova)); !s) return s;
    }
    const auto largaNova = [&] {
        Reserva::esvaziaEEspera(cn, nova);
        Papeis::Assume admin(cn, Papeis::Admin);
        (void)executa(cn, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nova));
    };
    QStringList args = l.argumentos;
    // Neither the file's owners nor its grants: a copy brings data and schema, never rights.
    args << QStringLiteral("--exit-on-error") << QStringLiteral("--single-transaction") << QStringLiteral("--no-owner")
         << QStringLiteral("--no-acl") << QStringLiteral("--dbname=") + nova << ficheiro;
    Status s = corre(QStringLiteral("pg_restore"), args, l.ambiente);
    if (s) s = privilegiosDoPrograma(servidor, nova, configuracao, login, password);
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
        const Result<int> agora = ligacoes(cn, nome);
        if (!agora) return agora.error();
        if (*agora > 0) {
            largaNova();
            return falha(QStringLiteral("A base de dados \"%1\" está a ser usada por %2 ligação(ões)").arg(baseDados).arg(*agora));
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
        return s;
    }
    // After the commit: a failure here leaves the old copy for the next restore to drop.
    if (existe->has_value())
        if (Status r = executa(cn, QStringLiteral("DROP DATABASE %1").arg(antiga)); !r)
            qCWarning(lcDb) << "the replaced database" << antiga << "was not dropped:" << r.error().text;
    return {};
}

} // namespace Administracao
