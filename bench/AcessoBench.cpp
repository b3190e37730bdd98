// An access-checked click on a button that changes data (the right in the configuration
// database, the company's blocked state) followed by the action's own connection, beside a bare
// connection open: libpq alone, and the program's opener with nothing kept between opens.
// The two databases are copies of the test server's templates (tools/test-server templates).
#include "BenchLigacao.h"
#include "db/Reserva.h"
#include "common/JanelaBase.h"
#include "core/Messages.h"
#include "core/NumerosC.h"
#include "db/Openers.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QString g_config, g_empresa;

// The program's opener of the company's database, and the connection closed again.
void abreFecha()
{
    DbConnection cn;
    if (!MainMod::LigaGeral(cn)) std::fprintf(stderr, "company open failed\n");
}

// The check of "frmTabMarcas" + "cmdGravar" and the action's own open, as JanelaBase::liga runs them.
void clique(benchmark::State &st)
{
    if (!JanelaBase::portao(QStringLiteral("frmTabMarcas"), QStringLiteral("cmdGravar"), true, true))
        st.SkipWithError("refused");
    abreFecha();
}

void BM_AberturaLibpq(benchmark::State &st)
{
    Bench::base() = g_empresa;
    for (auto _ : st) {
        Bench::LigacaoNua c;
        if (PQstatus(c.c) != CONNECTION_OK) st.SkipWithError("open");
    }
}

void BM_AberturaPrograma(benchmark::State &st)
{
    for (auto _ : st) {
        abreFecha();
        Reserva::esvazia();
    }
}

void BM_CliqueSemReserva(benchmark::State &st)
{
    for (auto _ : st) {
        clique(st);
        Reserva::esvazia();
    }
}

void BM_CliqueVerificado(benchmark::State &st)
{
    clique(st); // the first click opens what the next ones take again
    for (auto _ : st) clique(st);
    Reserva::esvazia();
}

bool prepara()
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    g_config = QStringLiteral("marvolen_bench_cfg_") + pid;
    g_empresa = QStringLiteral("marvolen_bench_emp_") + pid;
    DbConnection pg = Bench::abre(QStringLiteral("postgres"));
    if (!Bench::corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(g_config, qEnvironmentVariable("MARVOLEN_TPL_CONFIG"))) ||
        !Bench::corre(pg, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(g_empresa, qEnvironmentVariable("MARVOLEN_TPL_COMPANY"))))
        return false;
    MainMod::AutenticacaoWindows = false;
    MainMod::Servidor = Bench::servidor();
    MainMod::UID = MainMod::UtilizadorActivo = qEnvironmentVariable("MARVOLEN_TEST_USER");
    MainMod::PWD = qEnvironmentVariable("MARVOLEN_TEST_PASSWORD");
    MainMod::ConfigDatabase = g_config;
    MainMod::BaseDadosEmpresa = g_empresa;
    MainMod::CodEmpresa = QStringLiteral("0001");
    return true;
}

void apaga()
{
    Reserva::esvazia();
    DbConnection pg = Bench::abre(QStringLiteral("postgres"));
    for (const QString &b : {g_config, g_empresa})
        if (!b.isEmpty()) Bench::corre(pg, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b));
}

} // namespace

BENCHMARK(BM_AberturaLibpq)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_AberturaPrograma)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CliqueSemReserva)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CliqueVerificado)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NumerosC::fixa();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariable("MARVOLEN_TEST_HOST").isEmpty() || qEnvironmentVariable("MARVOLEN_TPL_CONFIG").isEmpty()) {
        std::fprintf(stderr, "source the env file of tools/test-server (with its templates) first\n");
        return 1;
    }
    Msg::RecordingMessages mensagens(Msg::RecordingMessages::Mode::Lenient); // a refusal or an error is recorded, not shown
    const bool pronto = prepara();
    if (pronto) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Msg::RecordingMessages::Entry &e : mensagens.entries) std::fprintf(stderr, "message: %s\n", qPrintable(e.text));
    apaga();
    return pronto ? 0 : 1;
}
