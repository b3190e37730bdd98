// The program's own backup of a company restored through the restore (Administracao::RepoeBaseDados,
// as an administrator: the checks, the schema routine, the numbering, the roles and the swap) beside
// a bare pg_restore of the same file into an empty database, for three companies: one of 200,000 fuel
// fills (argument 0), one with a single document of 200 MB (argument 1), whose row is one line of
// 400 MB in the file's script, and the fills' fleet as an older version wrote it, every fill's fuel
// Null (argument 2), which the routine fills from the vehicles. Needs the run's templates (MARVOLEN_TPL_CONFIG, MARVOLEN_TPL_COMPANY:
// tools/test-server templates).
#include "db/Administracao.h"
#include "db/Libpq.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"

#include "BenchLigacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

using Bench::abre;
using Bench::corre;

QString g_config, g_vazia, g_admin;
QString g_empresas[3]; // the fills' company, the document's, the fills' to be filled
const char *const Nomes[3] = {"200,000 fills", "a document of 200 MB", "200,000 fills of Null fuel"};
constexpr qint64 BytesDocumento = 200 * 1000 * 1000;
const QString Password = QStringLiteral("Bench#2026x");
QTemporaryDir g_pasta;
double g_repoeMs[3] = {}, g_pgRestoreMs[3] = {};

QString ficheiro(int qual) { return Administracao::FicheiroCopia(g_pasta.path(), g_empresas[qual]); }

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
    const int qual = int(st.range(0));
    QElapsedTimer relogio;
    const bool etapas = qEnvironmentVariableIsSet("MARVOLEN_BENCH_ETAPAS");
    for (auto _ : st) {
        relogio.start();
        Etapas e;
        const Status r = Administracao::RepoeBaseDados(MainMod::Servidor, g_empresas[qual], g_admin, Password, g_pasta.path(),
                                                       [](const MudancasConfiguracao::Mudancas &) { return true; }, etapas ? &e : nullptr);
        if (etapas) e.marca(QString());
        g_repoeMs[qual] += double(relogio.elapsed()) / double(st.max_iterations);
        if (!r) st.SkipWithError(qPrintable(r.error().text));
    }
    st.counters["MB"] = double(QFileInfo(ficheiro(qual)).size()) / 1e6;
}

// pg_restore with the options the restore gives it, the whole file, as the server's superuser, into
// an empty database of the company's collation (ICU pt-PT), as the restore makes its passing copy.
void BM_PgRestore(benchmark::State &st)
{
    const int qual = int(st.range(0));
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
                 QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"), QStringLiteral("-d"), g_vazia, ficheiro(qual)});
        p.waitForFinished(-1);
        g_pgRestoreMs[qual] += double(relogio.elapsed()) / double(st.max_iterations);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "pg_restore: %s\n", p.readAllStandardError().constData());
            st.SkipWithError("pg_restore");
        }
    }
}

BENCHMARK(BM_RepoeBaseDados)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PgRestore)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// An administrator of the program, no superuser (the restore refuses the server's superuser).
bool administrador()
{
    g_admin = QStringLiteral("bench_repoe_%1").arg(QCoreApplication::applicationPid());
    DbConnection cfg = abre(g_config);
    return Papeis::CriaLogin(cfg, g_admin, Password).ok() && Papeis::ConcedePapel(cfg, g_admin, Papeis::Admin, true).ok() &&
           corre(cfg, QStringLiteral("INSERT INTO UserManagement (LoginName, AdminTasks, AllDatabases) VALUES (?, 1, 1)"), {g_admin});
}

// A company made from the run's template, registered in the benchmark's configuration.
bool empresa(const QString &nome)
{
    const QString modelo = qEnvironmentVariable("MARVOLEN_TPL_COMPANY");
    if (modelo.isEmpty()) return false;
    {
        DbConnection pg = abre(QStringLiteral("postgres"));
        if (!corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, modelo))) return false;
    }
    DbConnection cfg = abre(g_config);
    const QString codigo = nome.mid(MainMod::ProductPrefix.size());
    return corre(cfg, QStringLiteral("INSERT INTO Empresas (Codigo, Descricao) VALUES (?, ?)"), {codigo, QStringLiteral("Empresa ") + codigo});
}

// The fleet of 200,000 fills; `nulos`: each vehicle with a fuel and every fill's fuel Null, as an
// older version wrote them, which the restore's routine fills from the vehicles.
bool abastecimentos(int qual, bool nulos)
{
    if (!empresa(g_empresas[qual])) return false;
    DbConnection cn = abre(g_empresas[qual]);
    // The setup's fill and upgrade of 200,000 rows may pass the openers' 120 s statement limit on a
    // loaded server; only the restore is measured.
    if (!corre(cn, QStringLiteral("SET statement_timeout = 0")) || !Bench::frotaDeAbastecimentos(cn)) return false;
    if (nulos && !corre(cn, QStringLiteral("UPDATE TabViaturas SET Combustivel = CASE WHEN NumRegisto % 2 = 0 THEN 'GO' ELSE 'GA' END")))
        return false;
    // The rows' Nulls under defaults filled once, as the first upgrade after a load does.
    if (!VekDBase::Actualiza_BaseDados(cn, false, g_empresas[qual], false).ok()) return false;
    return !nulos || corre(cn, QStringLiteral("UPDATE TabViaturasAbastecimentos SET Combustivel = NULL"));
}

// One document of bytes that do not compress (a scan, a photograph), stored as the program stores one.
bool documento()
{
    if (!empresa(g_empresas[1])) return false;
    DbConnection cn = abre(g_empresas[1]);
    QByteArray bytes(BytesDocumento, Qt::Uninitialized);
    QRandomGenerator gerador(92);
    gerador.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    if (!corre(cn, QStringLiteral("SET statement_timeout = 0")) ||
        !corre(cn, QStringLiteral("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro, TamanhoFicheiro) VALUES ('TabViaturas', 'V1', "
                                  "'digitalizacao.pdf', ?)"),
               {BytesDocumento}))
        return false;
    const Status s = Libpq::gravaColuna(cn, QStringLiteral("HistoricoDocumentos"), QStringLiteral("Ficheiro"), bytes);
    if (!s) std::fprintf(stderr, "document: %s\n", qPrintable(s.error().text));
    return s.ok() && VekDBase::Actualiza_BaseDados(cn, false, g_empresas[1], false).ok();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    NumerosC::fixa();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_config = Bench::criaConfig("marvolen_bench_reposicao_cfg");
    g_empresas[0] = Bench::nomeEmpresa();
    g_empresas[1] = Bench::nomeEmpresa(1);
    g_empresas[2] = Bench::nomeEmpresa(2);
    g_vazia = QStringLiteral("marvolen_bench_vazia_%1").arg(QCoreApplication::applicationPid());
    Bench::contextoDaEmpresa(g_empresas[0]);
    bool pronto = !g_config.isEmpty() && administrador() && abastecimentos(0, false) && documento() && abastecimentos(2, true);
    MainMod::UID = MainMod::Utilizador = MainMod::UtilizadorActivo = g_admin;
    MainMod::PWD = Password;
    for (const QString &e : g_empresas) {
        if (!pronto) break;
        // The program's own backup, made once: what every iteration restores.
        const Status c = Administracao::CopiaBaseDados(MainMod::Servidor, e, g_admin, Password, g_pasta.path());
        if (!c) std::fprintf(stderr, "backup: %s\n", qPrintable(c.error().text));
        pronto = c.ok();
    }
    if (pronto) {
        benchmark::RunSpecifiedBenchmarks();
        for (int i = 0; i < 3; ++i)
            if (g_repoeMs[i] > 0 && g_pgRestoreMs[i] > 0)
                std::printf("%s, restore / bare pg_restore: %.0f ms / %.0f ms = %.2f\n", Nomes[i], g_repoeMs[i], g_pgRestoreMs[i],
                            g_repoeMs[i] / g_pgRestoreMs[i]);
    }
    benchmark::Shutdown();
    for (const QString &b : {g_empresas[0], g_empresas[1], g_empresas[2], g_vazia, g_config}) Bench::apagaBase(b);
    if (!g_admin.isEmpty()) {
        DbConnection pg = abre(QStringLiteral("postgres"));
        corre(pg, QStringLiteral("DROP ROLE IF EXISTS %1").arg(g_admin));
        for (const QString &e : g_empresas) corre(pg, QStringLiteral("DROP ROLE IF EXISTS %1").arg(Papeis::Escrita(e)));
    }
    return pronto ? 0 : 1;
}
