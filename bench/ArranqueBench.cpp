// Start-up: a fresh process of the program until its first window, the login window, is painted,
// the local server already running, beside a bare Qt Widgets program that shows one window. Both
// are built with the probe of SondaJanela.cpp, which ends them at that first paint; the program is
// main.cpp itself, with a printer that reads as A4 where the machine has none (ImpressoraBench.cpp).
#include "db/LocalServer.h"
#include "core/NumerosC.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QProcessEnvironment g_ambiente;

// Seconds to the first paint, and the window painted; a negative time when none came.
double arranca(const QString &programa, QString &janela)
{
    QProcess p;
    p.setProcessEnvironment(g_ambiente);
    p.setProgram(QCoreApplication::applicationDirPath() + u'/' + programa);
    QElapsedTimer t;
    t.start();
    p.start();
    if (!p.waitForStarted(10000)) return -1;
    QByteArray saida;
    while (!saida.contains('\n') && p.waitForReadyRead(60000)) saida += p.readAllStandardOutput();
    const double segundos = double(t.nsecsElapsed()) / 1e9;
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    janela = QString::fromLocal8Bit(saida).section(u'\n', 0, 0);
    if (!janela.startsWith(u"mostrada ")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programa), qPrintable(QString::fromLocal8Bit(saida + p.readAllStandardError())));
        return -1;
    }
    return segundos;
}

void corre(benchmark::State &st, const QString &programa)
{
    QString janela;
    for (auto _ : st) {
        const double s = arranca(programa, janela);
        if (s < 0) {
            st.SkipWithError("no window was painted");
            break;
        }
        st.SetIterationTime(s);
    }
    st.SetLabel(janela.mid(9).toStdString());
}

void BM_JanelaNua(benchmark::State &st) { corre(st, QStringLiteral("bench_janela_nua")); }
void BM_ArranqueAtePrimeiraJanela(benchmark::State &st) { corre(st, QStringLiteral("bench_arranque_programa")); }

} // namespace

BENCHMARK(BM_JanelaNua)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArranqueAtePrimeiraJanela)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    NumerosC::fixa();
    // The program's settings, lock and local server in folders of this run, unless given.
    QTemporaryDir pasta;
    // Run as root, the local server runs as "postgres", which must reach its folder inside.
    QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    g_ambiente = QProcessEnvironment::systemEnvironment();
    const bool servidorProprio = !g_ambiente.contains(QStringLiteral("MARVOLEN_LOCAL_DIR"));
    if (servidorProprio) {
        qputenv("MARVOLEN_LOCAL_DIR", QFile::encodeName(pasta.path() + QStringLiteral("/local")));
        g_ambiente.insert(QStringLiteral("MARVOLEN_LOCAL_DIR"), pasta.path() + QStringLiteral("/local"));
    }
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        const QString d = pasta.path() + u'/' + QString::fromLatin1(v);
        QDir().mkpath(d);
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        g_ambiente.insert(QString::fromLatin1(v), d);
    }
    if (!g_ambiente.contains(QStringLiteral("QT_QPA_PLATFORM"))) g_ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Made and started before any timing: the benchmark measures a start with the server running.
    if (auto local = LocalServer::ensureRunning(); !local) {
        std::fprintf(stderr, "local server: %s\n", qPrintable(local.error().text));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (servidorProprio) (void)LocalServer::stop();
    return 0;
}
