// The program's own backup of a company of 200,000 fuel fills restored through the restore
// (Administracao::RepoeBaseDados, as an administrator: the checks, the schema routine, the
// numbering, the roles and the swap) beside a bare pg_restore of the same file into an empty
// database. Needs the run's templates (MARVOLEN_TPL_CONFIG, MARVOLEN_TPL_COMPANY: tools/test-server
// templates).
#include "db/Administracao.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"

#include "BenchLigacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using Bench::abre;
using Bench::corre;

QString g_config, g_empresa, g_vazia, g_admin;
const QString Password = QStringLiteral("Bench#2026x");
QTemporaryDir g_pasta;
double g_repoeMs = 0, g_pgRestoreMs = 0;

QString ficheiro() { return Administracao::FicheiroCopia(g_pasta.path(), g_empresa); }

// With MARVOLEN_BENCH_ETAPAS set, each stage's time to stderr (the stages the window shows).
struct Etapas : Administracao::ProgressoReposicao {
    QElapsedTimer relogio;
    QString ultima;
    Etapas() { relogio.start(); }
    void marca(const QString &nova)
    {
        if (!ultima.isEmpty()) std::fprintf(stderr, "%8lld ms  %s\n", relogio.elapsed(), qPrintable(ultima));
        relogio.restart();
        ultima = nova;
    }
    void etapa(Administracao::Etapa e, int, int, bool) override { marca(Administracao::TextoEtapa(e)); }
};

void BM_RepoeBaseDados(benchmark::State &st)
{
    QElapsedTimer relogio;
    const bool etapas = qEnvironmentVariableIsSet("MARVOLEN_BENCH_ETAPAS");
    for (auto _ : st) {
        relogio.start();
        Etapas e;
        const Status r = Administracao::RepoeBaseDados(MainMod::Servidor, g_empresa, g_admin, Password, g_pasta.path(),
                                                       [](const MudancasConfiguracao::Mudancas &) { return true; }, etapas ? &e : nullptr);
        if (etapas) e.marca(QString());
        g_repoeMs += double(relogio.elapsed()) / double(st.max_iterations);
        if (!r) st.SkipWithError(qPrintable(r.error().text));
    }
    st.counters["MB"] = double(QFileInfo(ficheiro()).size()) / 1e6;
}

// pg_restore with the options the restore gives it, the whole file, as the server's superuser, into
// an empty database of the company's collation (ICU pt-PT), as the restore makes its passing copy.
void BM_PgRestore(benchmark::State &st)
{
    QElapsedTimer relogio;
    for (auto _ : st) {
        st.PauseTiming();
        {
            DbConnection pg = abre(QStringLiteral("postgres"));
            if (!corre(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(g_vazia)) ||
                !corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'pt-PT' "
                                          "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                                .arg(g_vazia)))
                st.SkipWithError("empty database");
        }
        st.ResumeTiming();
        relogio.start();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("MARVOLEN_TEST_PASSWORD"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("/usr/lib/postgresql/15/bin/pg_restore"),
                {QStringLiteral("-h"), qEnvironmentVariable("MARVOLEN_TEST_HOST"), QStringLiteral("-p"), qEnvironmentVariable("MARVOLEN_TEST_PORT"),
                 QStringLiteral("-U"), qEnvironmentVariable("MARVOLEN_TEST_USER"), QStringLiteral("--no-owner"), QStringLiteral("--no-acl"),
                 QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"), QStringLiteral("-d"), g_vazia, ficheiro()});
        p.waitForFinished(-1);
        g_pgRestoreMs += double(relogio.elapsed()) / double(st.max_iterations);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "pg_restore: %s\n", p.readAllStandardError().constData());
            st.SkipWithError("pg_restore");
        }
    }
}

BENCHMARK(BM_RepoeBaseDados)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgRestore)->Unit(benchmark::kMillisecond)->Iterations(3);

// An administrator of the program, no superuser (the restore refuses the server's superuser).
bool administrador()
{
    g_admin = QStringLiteral("bench_repoe_%1").arg(QCoreApplication::applicationPid());
    DbConnection cfg = abre(g_config);
    return Papeis::CriaLogin(cfg, g_admin, Password).ok() && Papeis::ConcedePapel(cfg, g_admin, Papeis::Admin, true).ok() &&
           corre(cfg, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"), {g_admin});
}

bool empresa()
{
    const QString modelo = qEnvironmentVariable("MARVOLEN_TPL_COMPANY");
    if (modelo.isEmpty()) return false;
    {
        DbConnection pg = abre(QStringLiteral("postgres"));
        if (!corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(g_empresa, modelo))) return false;
    }
    DbConnection cfg = abre(g_config);
    const QString codigo = g_empresa.mid(MainMod::ProductPrefix.size());
    if (!corre(cfg, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES (?, ?)"), {codigo, QStringLiteral("Empresa ") + codigo}))
        return false;
    DbConnection cn = abre(g_empresa);
    // The setup's fill and upgrade of 200,000 rows may pass the openers' 120 s statement limit on a
    // loaded server; only the restore is measured.
    if (!corre(cn, QStringLiteral("SET statement_timeout = 0")) || !Bench::frotaDeAbastecimentos(cn)) return false;
    // The rows' Nulls under defaults filled once, as the first upgrade after a load does.
    return VekDBase::Actualiza_BaseDados(cn, false, g_empresa, false).ok();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    NumerosC::fixa();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_config = Bench::criaConfig("marvolen_bench_reposicao_cfg");
    g_empresa = Bench::nomeEmpresa();
    g_vazia = QStringLiteral("marvolen_bench_vazia_%1").arg(QCoreApplication::applicationPid());
    Bench::contextoDaEmpresa(g_empresa);
    bool pronto = !g_config.isEmpty() && administrador() && empresa();
    MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = g_admin;
    MainMod::PWD = Password;
    if (pronto) {
        // The program's own backup, made once: what every iteration restores.
        const Status c = Administracao::CopiaBaseDados(MainMod::Servidor, g_empresa, g_admin, Password, g_pasta.path());
        if (!c) std::fprintf(stderr, "backup: %s\n", qPrintable(c.error().text));
        pronto = c.ok();
    }
    if (pronto) {
        benchmark::RunSpecifiedBenchmarks();
        if (g_repoeMs > 0 && g_pgRestoreMs > 0)
            std::printf("restore / bare pg_restore: %.0f ms / %.0f ms = %.2f\n", g_repoeMs, g_pgRestoreMs, g_repoeMs / g_pgRestoreMs);
    }
    benchmark::Shutdown();
    for (const QString &b : {g_empresa, g_vazia, g_config}) Bench::apagaBase(b);
    if (!g_admin.isEmpty()) {
        DbConnection pg = abre(QStringLiteral("postgres"));
        corre(pg, QStringLiteral("DROP ROLE IF EXISTS %1").arg(g_admin));
        corre(pg, QStringLiteral("DROP ROLE IF EXISTS %1").arg(Papeis::Escrita(g_empresa)));
    }
    return pronto ? 0 : 1;
}
