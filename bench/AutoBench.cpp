// The vehicle computations on many rows: a part's stock over a journal of 1,000,000 rows, and the
// general history's preparation over 2,000 vehicles with 100,000 movements, each beside a bare
// libpq query of the same rows. Reaches the server of MARVOLEN_TEST_HOST, _PORT, _USER and
// _PASSWORD (tools/test-server), in a company database of its own that it drops at the end.
#include "vehicle/Auto.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/CompanySchema.h"
#include "db/Connection.h"
#include "db/SchemaRun.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>

namespace {

QString g_base;

QString servidor() { return qEnvironmentVariable("MARVOLEN_TEST_HOST") + u':' + qEnvironmentVariable("MARVOLEN_TEST_PORT"); }

DbConnection abre(const QString &base)
{
    DbConnection cn;
    qint32 n = 0;
    QString d;
    MainMod::AutenticacaoWindows = false;
    if (!Sql.CreateDBConnection(cn, servidor(), base, qEnvironmentVariable("MARVOLEN_TEST_USER"),
                                qEnvironmentVariable("MARVOLEN_TEST_PASSWORD"), 120, n, d))
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(base), qPrintable(d));
    return cn;
}

bool corre(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    Status s = execBound(q, sql);
    if (!s) std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(s.error().text));
    return s.ok();
}

// A connection of libpq alone, as a program without Qt would have it.
struct LigacaoNua {
    LigacaoNua()
    {
        const QByteArray host = qgetenv("MARVOLEN_TEST_HOST"), porta = qgetenv("MARVOLEN_TEST_PORT"),
                         user = qgetenv("MARVOLEN_TEST_USER"), senha = qgetenv("MARVOLEN_TEST_PASSWORD"),
                         base = g_base.toUtf8();
        const char *chaves[] = {"host", "port", "user", "password", "dbname", "client_encoding", nullptr};
        const char *valores[] = {host, porta, user, senha, base, "UTF8", nullptr};
        c = PQconnectdbParams(chaves, valores, 0);
    }
    ~LigacaoNua() { PQfinish(c); }
    // Runs one statement with its text parameters; false on failure.
    bool executa(const char *sql, std::initializer_list<const char *> valores = {})
    {
        std::vector<const char *> v(valores);
        PGresult *r = PQexecParams(c, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) std::fprintf(stderr, "%s: %s", sql, PQerrorMessage(c));
        PQclear(r);
        return ok;
    }
    PGconn *c;
};

// ---- Stock of one part: 1,000 of the journal's 1,000,000 rows

void BM_Existencia(benchmark::State &st)
{
    DbConnection cn = abre(g_base);
    for (auto _ : st) {
        const Result<Money> r = Auto.Existencia_cur(QStringLiteral("P0000042"), {}, {}, &cn);
        if (!r) st.SkipWithError("stock failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_ExistenciaNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st)
        if (!nua.executa("SELECT sum(Quantidade) FROM MovProduto WHERE PecaCodigo = $1", {"P0000042"}))
            st.SkipWithError("bare sum failed");
}

// The same two without the index of the journal by part and date: run last, the first drops it
// before it is timed.
void BM_ExistenciaSemIndice(benchmark::State &st)
{
    DbConnection cn = abre(g_base);
    corre(cn, QStringLiteral("DROP INDEX IF EXISTS movproduto_pecadata"));
    for (auto _ : st) {
        const Result<Money> r = Auto.Existencia_cur(QStringLiteral("P0000042"), {}, {}, &cn);
        if (!r) st.SkipWithError("stock failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_ExistenciaNuaSemIndice(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st)
        if (!nua.executa("SELECT sum(Quantidade) FROM MovProduto WHERE PecaCodigo = $1", {"P0000042"}))
            st.SkipWithError("bare sum failed");
}

// ---- The general history of 2,000 vehicles, 100,000 movements

void BM_PreparaTransa(benchmark::State &st)
{
    DbConnection cn = abre(g_base);
    for (auto _ : st)
        if (Status s = Auto.PreparaTransa({}, {}, {}, &cn); !s) st.SkipWithError(qPrintable(s.error().text));
}

// The same rows copied without counterparts, order or lock: what the server takes to move them.
void BM_PreparaTransaNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st) {
        const bool ok =
            nua.executa("BEGIN") && nua.executa("DELETE FROM TransaViaturas WHERE Utilizador = $1", {"bench"}) &&
            nua.executa("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Fornecedor, Valor) "
                        "SELECT $1, Viatura, Data, 'Abastecimento', Fornecedor, Valor FROM TabViaturasAbastecimentos "
                        "UNION ALL SELECT $1, Viatura, Data, 'Acidente', Condutor, Despesas FROM TabViaturasAcidentes "
                        "UNION ALL SELECT $1, Viatura, Data, 'Inspecção', Fornecedor, Valor FROM TabViaturasInspeccoes "
                        "UNION ALL SELECT $1, Viatura, Data, 'Reparação', Fornecedor, DespesasMaterial + DespesasServicos "
                        "FROM TabViaturasReparacoes "
                        "UNION ALL SELECT $1, Viatura, DataSeguro, 'Seguro', Seguradora, CustoSeguro FROM TabViaturasSeguros",
                        {"bench"}) &&
            nua.executa("COMMIT");
        if (!ok) st.SkipWithError("bare copy failed");
    }
}

bool prepara()
{
    if (qEnvironmentVariable("MARVOLEN_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "MARVOLEN_TEST_HOST is not set: source the env file of tools/test-server first\n");
        return false;
    }
    g_base = QStringLiteral("marvolen_bench_auto_%1").arg(QCoreApplication::applicationPid());
    {
        DbConnection pg = abre(QStringLiteral("postgres"));
        if (!pg.isOpen() || !corre(pg, QStringLiteral("CREATE DATABASE %1").arg(g_base))) return false;
    }
    DbConnection cn = abre(g_base);
    if (!corre(cn, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"))) return false;
    {
        SchemaRun run(cn);
        CompanySchema::Passos(run, false);
        if (!run.ok()) {
            std::fprintf(stderr, "company schema failed\n");
            return false;
        }
    }
    MainMod::Utilizador = QStringLiteral("bench");
    const char *dados[] = {
        // 1,000 parts of 1,000 movements each, over four years.
        "INSERT INTO MovProduto (PecaCodigo, TipoAfecta, Quantidade, Data) "
        "SELECT 'P' || lpad((i % 1000)::text, 7, '0'), (ARRAY['E+', 'S+', 'S-', 'E-'])[1 + i % 4], 1 + i % 7, "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD') FROM generate_series(1, 1000000) i",
        "INSERT INTO TabFornecedores (Codigo, Descricao) SELECT lpad(i::text, 10, '0'), 'Fornecedor ' || i FROM generate_series(1, 100) i",
        "INSERT INTO TabCondutores (Codigo, Descricao) SELECT lpad(i::text, 5, '0'), 'Condutor ' || i FROM generate_series(1, 100) i",
        "INSERT INTO TabSeguros (Codigo, Descricao) SELECT lpad(i::text, 5, '0'), 'Seguradora ' || i FROM generate_series(1, 10) i",
        "INSERT INTO TabViaturas (Codigo, Matricula) SELECT lpad(i::text, 10, '0'), 'M-' || i FROM generate_series(1, 2000) i",
        // 100,000 movements: 60,000 fills and 10,000 of each other kind.
        "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Fornecedor, Valor) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), lpad((1 + i % 100)::text, 10, '0'), 40 + i % 30 "
        "FROM generate_series(1, 60000) i",
        "INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Condutor, Despesas) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), '10:00', lpad((1 + i % 100)::text, 5, '0'), 100 "
        "FROM generate_series(1, 10000) i",
        "INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Fornecedor, Valor) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), '09:00', lpad((1 + i % 100)::text, 10, '0'), 35 "
        "FROM generate_series(1, 10000) i",
        "INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos) "
        "SELECT lpad((1 + i % 2000)::text, 10, '0'), to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), '11:00', "
        "lpad((1 + i % 100)::text, 10, '0'), 120.5, 80 FROM generate_series(1, 10000) i",
        "INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, Seguradora, CustoSeguro) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), lpad((1 + i % 10)::text, 5, '0'), 300 "
        "FROM generate_series(1, 10000) i",
        "ANALYZE",
    };
    for (const char *d : dados)
        if (!corre(cn, QString::fromUtf8(d))) return false;
    return true;
}

void limpa()
{
    if (g_base.isEmpty()) return;
    DbConnection pg = abre(QStringLiteral("postgres"));
    corre(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(g_base));
}

} // namespace

BENCHMARK(BM_Existencia)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ExistenciaNua)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PreparaTransa)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PreparaTransaNua)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExistenciaSemIndice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExistenciaNuaSemIndice)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!prepara()) {
        limpa();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
