#pragma once
// The frame of the benchmarks that show windows: offscreen widgets, the data `prepara` makes on
// the test server, the benchmarks asked for, and `apaga` after them whatever happened.
#include "BenchLigacao.h"
#include "core/NumerosC.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "print/cPrinter.h"

#include <QApplication>
#include <QObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace Bench {

inline int correComJanelas(int argc, char **argv, const std::function<bool()> &prepara, const std::function<void()> &apaga)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NumerosC::fixa();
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

// The window a report's run names (it holds the run's guard), for the runs no window starts.
inline QObject &janela()
{
    static QObject j;
    return j;
}

// Stands for the preview of the printing benchmarks: keeps the document that Show hands it.
struct GuardaDocumento : Impressao::Saida {
    std::shared_ptr<Impressao::Documento> doc;
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool, int, bool) override { doc = p.documento(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};
inline GuardaDocumento &guarda()
{
    static GuardaDocumento g;
    return g;
}

// Where a printing benchmark writes its PDFs, removed at the end.
inline QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

// A printing benchmark's frame: the stub for the preview and, before any benchmark, the font
// database and the PDF engine (not made by the first); its base dropped at the end.
inline int correImpressoes(int argc, char **argv, const std::function<bool()> &prepara)
{
    return correComJanelas(
        argc, argv,
        [&] {
            Impressao::instalaSaida(&guarda());
            {
                QPdfWriter w(pasta().filePath(QStringLiteral("aquece.pdf")));
                QPainter p(&w);
                p.setFont(QFont(QStringLiteral("Liberation Serif")));
                p.drawText(QPointF(100, 100), QStringLiteral("Histórico"));
            }
            return prepara();
        },
        [] {
            Impressao::instalaSaida(nullptr);
            apagaBase(base());
        });
}

} // namespace Bench
