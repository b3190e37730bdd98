#pragma once
// The frame of the benchmarks that show windows: offscreen widgets, the data `prepara` makes on
// the test server, the benchmarks asked for, and `apaga` after them whatever happened.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace Bench {

inline int correComJanelas(int argc, char **argv, const std::function<bool()> &prepara, const std::function<void()> &apaga)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariable("MARVOLEN_TEST_HOST").isEmpty()) {
        std::fprintf(stderr, "MARVOLEN_TEST_HOST is not set: source the env file of tools/test-server first\n");
        return 1;
    }
    const bool pronto = prepara();
    if (pronto) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    apaga();
    return pronto ? 0 : 1;
}

} // namespace Bench
