// The general history of every vehicle over 1,000,000 fuel fills (2,000 vehicles, 500 each):
// the work rows prepared, read, drawn to the display list and kept as the preview keeps it, with
// the run's peak memory and its bytes a page beside its time; the PDF of that list with what its
// writing adds; beside a bare read of the same fills with their plates and suppliers through libpq.
#include "BenchFrota.h"
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "db/Execucao.h"
#include "db/Transacao.h"
#include "print/Captura.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "print/preview/VisorPagina.h"
#include "print/preview/WVSPrint.h"
#include "reports/Historicos.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using Bench::abre;
using Bench::corre;

constexpr int Abastecimentos = 1000000;

// The process's resident memory now and at its peak since the last reset, in bytes.
struct Memoria {
    double actual = 0, pico = 0;
};
Memoria memoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    Memoria m;
    if (!f.open(QIODevice::ReadOnly)) return m;
    for (const QByteArray &l : f.readAll().split('\n')) {
        const auto kb = [&](const char *chave) { return l.mid(qsizetype(qstrlen(chave))).trimmed().split(' ').value(0).toDouble() * 1024; };
        if (l.startsWith("VmRSS:")) m.actual = kb("VmRSS:");
        else if (l.startsWith("VmHWM:")) m.pico = kb("VmHWM:");
    }
    return m;
}
// The peak brought down to what is resident now, so that the next peak is the run's.
bool reiniciaPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The run as the report makes it: the preparation and the read in their transaction, then the
// drawing of the rows, handed over, and the document kept by the stand-in for the preview.
std::shared_ptr<Impressao::Documento> corrida(DbConnection &cn, QString &erro)
{
    Result<Historico::Lidas> linhas = Execucao::falha(QStringLiteral("no read"));
    {
        Transacao t(cn);
        if (!t || !Execucao::executa(cn, QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE")).ok() ||
            !Historicos::geral().consulta.preparacao(cn, {}).ok()) {
            erro = QStringLiteral("preparation failed");
            return {};
        }
        linhas = Historico::le(cn, Historicos::geral(), {});
        if (!linhas || linhas->linhas.size() != Abastecimentos || !t.commit().ok()) {
            erro = QStringLiteral("read failed");
            return {};
        }
    }
    cPrinter prt;
    if (prt.Init(nullptr, Historicos::geral().titulo, 1, QStringLiteral("S"), 0) < 0) {
        erro = QStringLiteral("printer failed");
        return {};
    }
    prt.setJumpLine(prt.mY() - 15);
    if (!Historico::desenha(prt, Historicos::geral(), {}, std::move(linhas).value())) {
        erro = QStringLiteral("drawing failed");
        return {};
    }
    prt.Show(true, 4, true);
    return std::exchange(Bench::guarda().doc, nullptr);
}

double bytesDaLista(const Impressao::Documento &d)
{
    double n = 0;
    for (const Impressao::Pagina &p : d.paginas) n += double(p.bytes());
    return n;
}

// Times `passo` in each iteration with the peak it reaches over what was resident before it, as
// "<nome>_MB"; `depois` sees, untimed, the resident memory then and the peak in bytes. False (the
// benchmark skipped) when a step failed.
bool comPico(benchmark::State &st, const char *nome, const std::function<QString()> &passo,
             const std::function<void(double residente, double pico)> &depois = {})
{
    for (auto _ : st) {
        st.PauseTiming();
        if (!reiniciaPico()) {
            st.SkipWithError("cannot reset the peak (/proc/self/clear_refs)");
            return false;
        }
        const Memoria antes = memoria();
        st.ResumeTiming();
        if (const QString erro = passo(); !erro.isEmpty()) {
            st.SkipWithError(qPrintable(erro));
            return false;
        }
        st.PauseTiming();
        const Memoria agora = memoria();
        st.counters[std::string(nome) + "_MB"] = (agora.pico - antes.actual) / 1e6;
        if (depois) depois(agora.actual - antes.actual, agora.pico - antes.actual);
        st.ResumeTiming();
    }
    return true;
}

// The whole run, once: its time, its peak over what was resident before it, and that a page.
void BM_GeralMemoria(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    std::shared_ptr<Impressao::Documento> doc;
    comPico(
        st, "pico",
        [&] {
            QString erro;
            doc = corrida(cn, erro);
            return erro;
        },
        [&](double residente, double pico) {
            const double paginas = double(doc->paginas.size());
            st.counters["paginas"] = paginas;
            st.counters["bytes_pagina"] = pico / paginas;
            st.counters["guardado_MB"] = residente / 1e6;
            st.counters["lista_MB"] = bytesDaLista(*doc) / 1e6;
            st.counters["registos"] = doc->captura ? double(doc->captura->registos.size()) : 0;
            st.counters["captura_MB"] = doc->captura ? double(doc->captura->registos.bytes()) / 1e6 : 0;
            doc.reset();
        });
}

// The PDF of the run's list (the list made untimed): its time and what the writing adds to the
// memory the list holds.
void BM_GeralPdf(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    const QString ficheiro = Bench::pasta().filePath(QStringLiteral("geral-grande.pdf"));
    QString erro;
    const std::shared_ptr<Impressao::Documento> doc = corrida(cn, erro);
    if (!doc) return st.SkipWithError(qPrintable(erro));
    if (comPico(st, "pdf_pico", [&] { return Impressao::escrevePdf(*doc, ficheiro).ok() ? QString() : QStringLiteral("PDF failed"); }))
        st.counters["PDF_MB"] = double(QFileInfo(ficheiro).size()) / 1e6;
}

// The preview of the run's list (made untimed): opened, its first and last pages painted, and
// what it adds to the memory the list holds.
void BM_GeralPreview(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    QString erro;
    const std::shared_ptr<Impressao::Documento> doc = corrida(cn, erro);
    if (!doc) return st.SkipWithError(qPrintable(erro));
    comPico(st, "preview_pico", [&] {
        WVSPrint w;
        w.mostraDocumento(doc);
        w.resize(1280, 960);
        w.show();
        benchmark::DoNotOptimize(w.grab());
        w.VP->definePagina(doc->contaPaginas());
        benchmark::DoNotOptimize(w.grab());
        return QString();
    });
}

// The same fills with their plates and suppliers, read as text.
void BM_LeituraNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    const char *sql = "SELECT v.Codigo, v.Matricula, m.Data, 'Abastecimento', f.Descricao, m.Valor FROM TabViaturas v "
                      "JOIN TabViaturasAbastecimentos m ON m.Viatura = v.Codigo LEFT JOIN TabFornecedores f ON f.Codigo = m.Fornecedor";
    for (auto _ : st) {
        int n = 0;
        const std::vector<std::string> v = nua.leTexto(sql, n);
        if (n != Abastecimentos) return st.SkipWithError("bare read failed");
        benchmark::DoNotOptimize(v.data());
    }
}

bool prepara()
{
    DbConnection cn;
    // 500 fills a vehicle over ten years; a supplier in seven unknown.
    return Bench::preparaFrota("marvolen_bench_memoria", cn) &&
           corre(cn, {"INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Fornecedor, Valor) SELECT lpad((1 + i % 2000)::text, 5, '0'), "
                      "to_char(DATE '2015-01-01' + i % 3650, 'YYYY-MM-DD'), 'F' || (1 + i % 350), (i % 10000) / 100.0 "
                      "FROM generate_series(0, 999999) i",
                      "ANALYZE"});
}

} // namespace

BENCHMARK(BM_GeralMemoria)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GeralPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GeralPreview)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LeituraNua)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
