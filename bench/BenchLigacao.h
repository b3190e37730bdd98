#pragma once
// What the benchmark programs share: the test server of MARVOLEN_TEST_HOST, _PORT, _USER and
// _PASSWORD (tools/test-server), a Qt connection and a bare libpq one to a database of the run,
// and the program's frame (a database made before the benchmarks and dropped after them).
#include "core/MainMod.h"
#include "core/NumerosC.h"
#include "db/CSql.h"
#include "db/CompanySchema.h"
#include "db/SchemaRun.h"
#include "db/Connection.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <initializer_list>
#include <libpq-fe.h>
#include <string>
#include <vector>

namespace Bench {

inline QString &base()
{
    static QString b;
    return b;
}

inline QString servidor() { return qEnvironmentVariable("MARVOLEN_TEST_HOST") + u':' + qEnvironmentVariable("MARVOLEN_TEST_PORT"); }

inline DbConnection abre(const QString &nome)
{
    DbConnection cn;
    qint32 n = 0;
    QString d;
    MainMod::AutenticacaoWindows = false;
    if (!Sql.CreateDBConnection(cn, servidor(), nome, qEnvironmentVariable("MARVOLEN_TEST_USER"),
                                qEnvironmentVariable("MARVOLEN_TEST_PASSWORD"), 120, n, d))
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(nome), qPrintable(d));
    return cn;
}

inline bool corre(DbConnection &cn, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q = cn.query();
    Status s = execBound(q, sql, valores);
    if (!s) std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(s.error().text));
    return s.ok();
}

// A connection of libpq alone, as a program without Qt would have it, to the run's database
// (or another of the server's).
struct LigacaoNua {
    explicit LigacaoNua(const QString &baseDados = base())
    {
        const QByteArray host = qgetenv("MARVOLEN_TEST_HOST"), porta = qgetenv("MARVOLEN_TEST_PORT"),
                         user = qgetenv("MARVOLEN_TEST_USER"), senha = qgetenv("MARVOLEN_TEST_PASSWORD"),
                         nome = baseDados.toUtf8();
        const char *chaves[] = {"host", "port", "user", "password", "dbname", "client_encoding", nullptr};
        const char *valores[] = {host, porta, user, senha, nome, "UTF8", nullptr};
        c = PQconnectdbParams(chaves, valores, 0);
    }
    ~LigacaoNua() { PQfinish(c); }
    LigacaoNua(const LigacaoNua &) = delete;
    LigacaoNua &operator=(const LigacaoNua &) = delete;
    // One statement with its text parameters; false (and the error on stderr) on failure.
    bool executa(const char *sql, std::initializer_list<const char *> valores = {})
    {
        std::vector<const char *> v(valores);
        PGresult *r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) std::fprintf(stderr, "%s: %s", sql, PQerrorMessage(c));
        PQclear(r);
        return ok;
    }
    // Every value of the rows of `sql` as text, row after row, as a program on libpq alone reads
    // them; `linhas` is their count, -1 (and the error on stderr) on failure.
    std::vector<std::string> leTexto(const char *sql, int &linhas)
    {
        std::vector<std::string> valores;
        PGresult *r = PQexec(c, sql);
        linhas = PQresultStatus(r) == PGRES_TUPLES_OK ? PQntuples(r) : -1;
        if (linhas < 0) std::fprintf(stderr, "%s: %s", sql, PQerrorMessage(c));
        const int colunas = PQnfields(r);
        valores.reserve(size_t(std::max(linhas, 0)) * size_t(colunas));
        for (int i = 0; i < linhas; ++i)
            for (int k = 0; k < colunas; ++k) valores.emplace_back(PQgetvalue(r, i, k), size_t(PQgetlength(r, i, k)));
        PQclear(r);
        return valores;
    }
    PGconn *c;
};

// A company database's tables, through the schema steps (the citext extension first).
inline bool preparaEmpresa(DbConnection &cn)
{
    if (!corre(cn, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"))) return false;
    SchemaRun run(cn);
    CompanySchema::Passos(run, false);
    if (!run.ok()) std::fprintf(stderr, "company schema failed\n");
    return run.ok();
}

// The context of a user of the run's server with `empresa` as the open company.
inline void contextoDaEmpresa(const QString &empresa)
{
    MainMod::Servidor = servidor();
    MainMod::UID = qEnvironmentVariable("MARVOLEN_TEST_USER");
    MainMod::PWD = qEnvironmentVariable("MARVOLEN_TEST_PASSWORD");
    MainMod::AutenticacaoWindows = false;
    MainMod::BaseDadosEmpresa = empresa;
    MainMod::Utilizador = MainMod::UtilizadorActivo = QStringLiteral("bench");
}

// Runs each statement; false at the first that fails.
inline bool corre(DbConnection &cn, std::initializer_list<const char *> instrucoes)
{
    for (const char *i : instrucoes)
        if (!corre(cn, QString::fromUtf8(i))) return false;
    return true;
}

// A company database's name as the program names one: "Marvolen" and a four-character code, of the
// process (and `desvio` for a second one).
inline QString nomeEmpresa(int desvio = 0)
{
    return QStringLiteral("marvolen%1").arg((QCoreApplication::applicationPid() + desvio) % 10000, 4, 10, QChar(u'0'));
}

// A company's fleet of 2,000 vehicles and 200,000 fuel fills over four years and 100 suppliers.
inline bool frotaDeAbastecimentos(DbConnection &cn)
{
    return corre(cn, {"INSERT INTO TabViaturas (Codigo, Matricula) SELECT lpad(i::text, 10, '0'), 'M-' || i FROM generate_series(1, 2000) i",
                      "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Fornecedor, Valor, Quantidade) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
                      "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), lpad((1 + i % 100)::text, 10, '0'), 40 + i % 30, "
                      "(i % 5000) / 100.0 FROM generate_series(1, 200000) i"});
}

// A new database named after the program and its process; empty when the server is not set or
// the database cannot be made. For programs that make their own application object.
inline QString criaBase(const char *prefixo)
{
    if (qEnvironmentVariable("MARVOLEN_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "MARVOLEN_TEST_HOST is not set: source the env file of tools/test-server first\n");
        return {};
    }
    const QString nome = QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(QCoreApplication::applicationPid());
    DbConnection pg = abre(QStringLiteral("postgres"));
    if (!pg.isOpen() || !corre(pg, QStringLiteral("CREATE DATABASE %1").arg(nome))) return {};
    base() = nome;
    return nome;
}

// A configuration database copied from the run's template (MARVOLEN_TPL_CONFIG), named
// `prefixo`_<pid>, made the context's, with the benchmark's login in it as an administrator (the
// audit lines go there); empty when it cannot be made.
// The run's server's superuser (marvolen_test) is no program login, so its account row is one an
// older configuration could hold: the benchmark's own copy takes it without the login's CHECK.
inline bool contaDoSuperutilizador(DbConnection &cfg)
{
    return corre(cfg, QStringLiteral("ALTER TABLE UserManagement DROP CONSTRAINT IF EXISTS forma_usermanagement_loginname")) &&
           corre(cfg, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"),
                 {qEnvironmentVariable("MARVOLEN_TEST_USER")});
}

inline QString criaConfig(const char *prefixo)
{
    const QString modelo = qEnvironmentVariable("MARVOLEN_TPL_CONFIG");
    if (modelo.isEmpty()) {
        std::fprintf(stderr, "MARVOLEN_TPL_CONFIG must name the run's configuration template (tools/test-server templates)\n");
        return {};
    }
    const QString nome = QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(QCoreApplication::applicationPid());
    {
        // Owned as the template is: its functions' owner keeps its rights in the schema.
        DbConnection pg = abre(QStringLiteral("postgres"));
        QSqlQuery q = pg.query();
        if (!execBound(q, QStringLiteral("SELECT quote_ident(datdba::regrole::text) FROM pg_database WHERE datname = ?"), {modelo}) ||
            !q.next()) {
            std::fprintf(stderr, "no template %s\n", qPrintable(modelo));
            return {};
        }
        if (!corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3").arg(nome, modelo, q.value(0).toString()))) return {};
    }
    MainMod::ConfigDatabase = nome;
    MainMod::Utilizador = MainMod::UtilizadorActivo = qEnvironmentVariable("MARVOLEN_TEST_USER");
    DbConnection cfg = abre(nome);
    if (!contaDoSuperutilizador(cfg)) return {};
    return nome;
}

inline void apagaBase(const QString &nome)
{
    if (nome.isEmpty()) return;
    DbConnection pg = abre(QStringLiteral("postgres"));
    corre(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
}

// Makes the database `prefixo`_<pid> (and whatever `prepara` puts in it), runs the benchmarks
// asked for, and drops it.
inline int correPrograma(int argc, char **argv, const char *prefixo, bool (*prepara)(DbConnection &))
{
    QCoreApplication app(argc, argv);
    NumerosC::fixa();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariable("MARVOLEN_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "MARVOLEN_TEST_HOST is not set: source the env file of tools/test-server first\n");
        return 1;
    }
    base() = QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(QCoreApplication::applicationPid());
    bool pronto = false;
    {
        DbConnection pg = abre(QStringLiteral("postgres"));
        if (pg.isOpen() && corre(pg, QStringLiteral("CREATE DATABASE %1").arg(base()))) {
            DbConnection cn = abre(base());
            pronto = cn.isOpen() && prepara(cn);
        }
    }
    if (pronto) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DbConnection pg = abre(QStringLiteral("postgres"));
    corre(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base()));
    return pronto ? 0 : 1;
}

} // namespace Bench
