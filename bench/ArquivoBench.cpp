// A company of 200,000 fuel fills exported to an archive and imported into another company, and
// copied table by table into it as the copy onto another server does, beside pg_dump -Fc and
// pg_restore of the same database; the schema routine (which the export, the import and the copy
// run on both databases) timed apart. Needs the run's templates
// (MARVOLEN_TPL_CONFIG, MARVOLEN_TPL_COMPANY: tools/test-server templates).
#include "backup/Arquivo.h"
#include "core/NumerosC.h"
#include "db/VekDBase.h"

#include "BenchLigacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using Bench::abre;
using Bench::corre;

QString g_origem, g_destino, g_config;
QTemporaryDir g_pasta;

struct Silencio : Arquivo::Progresso {};

// With MARVOLEN_BENCH_ETAPAS set, each stage's time to stderr (the steps the progress names).
struct Etapas : Arquivo::Progresso {
    QElapsedTimer relogio;
    QString ultima;
    Etapas() { relogio.start(); }
    void marca(const QString &nova)
    {
        std::fprintf(stderr, "%8lld ms  %s\n", relogio.restart(), qPrintable(ultima));
        ultima = nova;
    }
    void info(const QString &texto) override { marca(texto.isEmpty() ? QStringLiteral("(fim)") : texto); }
    void registo(const QString &texto) override
    {
        if (texto.isEmpty()) marca(QStringLiteral("(depois do commit)"));
    }
};

QString ferramenta(const char *nome) { return QStringLiteral("/usr/lib/postgresql/15/bin/") + QLatin1String(nome); }

bool correFerramenta(const QString &programa, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("MARVOLEN_TEST_PASSWORD"));
    p.setProcessEnvironment(env);
    p.start(programa, QStringList{QStringLiteral("-h"), qEnvironmentVariable("MARVOLEN_TEST_HOST"), QStringLiteral("-p"),
                                  qEnvironmentVariable("MARVOLEN_TEST_PORT"), QStringLiteral("-U"), qEnvironmentVariable("MARVOLEN_TEST_USER")} +
                         args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0) std::fprintf(stderr, "%s: %s\n", qPrintable(programa), p.readAllStandardError().constData());
    return p.exitCode() == 0;
}

QString arquivo() { return Arquivo::caminhoArquivo(g_pasta.path(), g_origem); }

void BM_Exporta(benchmark::State &st)
{
    Silencio silencio;
    Etapas etapas;
    Arquivo::Progresso &s = qEnvironmentVariableIsSet("MARVOLEN_BENCH_ETAPAS") ? static_cast<Arquivo::Progresso &>(etapas) : silencio;
    for (auto _ : st) {
        Result<QString> r = Arquivo::Exporta({g_origem, g_pasta.path(), QStringLiteral("pw"), QString()}, s);
        if (!r) st.SkipWithError(qPrintable(r.error().text));
    }
    st.counters["MB"] = double(QFileInfo(arquivo()).size()) / 1e6;
}

void BM_Importa(benchmark::State &st)
{
    Silencio silencio;
    Etapas etapas;
    Arquivo::Progresso &s = qEnvironmentVariableIsSet("MARVOLEN_BENCH_ETAPAS") ? static_cast<Arquivo::Progresso &>(etapas) : silencio;
    if (!QFileInfo::exists(arquivo())) (void)Arquivo::Exporta({g_origem, g_pasta.path(), QStringLiteral("pw"), QString()}, s);
    for (auto _ : st) {
        const Status r = Arquivo::Importa({arquivo(), QStringLiteral("pw"), g_destino, true, true}, s);
        if (!r) st.SkipWithError(qPrintable(r.error().text));
    }
}

// The company tables copied into the other company (the server copy's phase, schema runs apart).
void BM_CopiaEmpresa(benchmark::State &st)
{
    Silencio s;
    for (auto _ : st) {
        DbConnection origem = abre(g_origem), destino = abre(g_destino);
        if (const Status r = Arquivo::CopiaEmpresa(origem, destino, s); !r) st.SkipWithError(qPrintable(r.error().text));
    }
}

// The schema routine on both databases, as each run does it before its work.
void BM_Esquema(benchmark::State &st)
{
    for (auto _ : st) {
        DbConnection cfg = abre(g_config), cn = abre(g_origem);
        (void)VekDBase::Actualiza_BaseDados(cfg, true, QString(), false);
        (void)VekDBase::Actualiza_BaseDados(cn, false, g_origem, false);
    }
}

void BM_PgDump(benchmark::State &st)
{
    const QString f = QDir(g_pasta.path()).filePath(QStringLiteral("dump.fc"));
    for (auto _ : st)
        if (!correFerramenta(ferramenta("pg_dump"), {QStringLiteral("-Fc"), QStringLiteral("-f"), f, g_origem})) st.SkipWithError("pg_dump");
    st.counters["MB"] = double(QFileInfo(f).size()) / 1e6;
}

void BM_PgRestore(benchmark::State &st)
{
    const QString f = QDir(g_pasta.path()).filePath(QStringLiteral("dump.fc"));
    if (!QFileInfo::exists(f)) correFerramenta(ferramenta("pg_dump"), {QStringLiteral("-Fc"), QStringLiteral("-f"), f, g_origem});
    for (auto _ : st)
        if (!correFerramenta(ferramenta("pg_restore"), {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                                                        QStringLiteral("--no-owner"), QStringLiteral("-d"), g_destino, f}))
            st.SkipWithError("pg_restore");
}

BENCHMARK(BM_Exporta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgDump)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Importa)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgRestore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopiaEmpresa)->Unit(benchmark::kMillisecond)->Iterations(3);
// After the runs: the routine as every later run meets it (the first one fills the new rows' defaults).
BENCHMARK(BM_Esquema)->Unit(benchmark::kMillisecond)->Iterations(3);

bool companhia(const QString &nome)
{
    const QString modelo = qEnvironmentVariable("MARVOLEN_TPL_COMPANY");
    DbConnection pg = abre(QStringLiteral("postgres"));
    return !modelo.isEmpty() && corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, modelo));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    NumerosC::fixa();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_config = Bench::criaConfig("marvolen_bench_arquivo_cfg");
    g_origem = Bench::nomeEmpresa();
    g_destino = Bench::nomeEmpresa(1);
    bool pronto = !g_config.isEmpty() && companhia(g_origem) && companhia(g_destino);
    if (pronto) {
        // Registered as a user's companies are: the export and the import check the code.
        DbConnection cfg = abre(g_config);
        for (const QString &b : {g_origem, g_destino})
            pronto = pronto && corre(cfg, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES (?, ?)"),
                                     {Arquivo::codigo(b), QStringLiteral("Empresa ") + Arquivo::codigo(b)});
    }
    if (pronto) {
        Bench::contextoDaEmpresa(g_origem);
        MainMod::CodEmpresa = Arquivo::codigo(g_origem);
        DbConnection cn = abre(g_origem);
        pronto = Bench::frotaDeAbastecimentos(cn);
        // The rows' Nulls under defaults filled once, as the first upgrade after a load does.
        if (pronto) (void)VekDBase::Actualiza_BaseDados(cn, false, g_origem, false);
    }
    if (pronto) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const QString &b : {g_origem, g_destino, g_config}) Bench::apagaBase(b);
    return pronto ? 0 : 1;
}
