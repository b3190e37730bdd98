// The accidents history of 2,000 vehicles and 200,000 accidents (the driver's name from its master
// by the lateral join): read and drawn to the display list, and further written to PDF, beside its
// bare query read as text through libpq.
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "core/MainMod.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/Historicos.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

using Bench::abre;
using Bench::corre;

constexpr int Acidentes = 200000;

// The report as its run reads and draws it (no question, no audit line); the PDF when asked.
bool historico(benchmark::State &st, DbConnection &cn, const QString &pdf)
{
    const Historico::Descricao &d = Historicos::acidentes();
    const Historico::FiltrosHistorico f;
    const Result<Historico::Lidas> linhas = Historico::le(cn, d, f);
    if (!linhas || linhas->linhas.size() != Acidentes) return false;
    cPrinter prt;
    if (prt.Init(nullptr, d.titulo, 1, QStringLiteral("S"), 0) < 0) return false;
    prt.setJumpLine(prt.mY() - 15);
    if (!Historico::desenha(prt, d, f, *linhas)) return false;
    prt.Show(true, 4, true);
    Bench::GuardaDocumento &g = Bench::guarda();
    if (!g.doc) return false;
    st.counters["paginas"] = double(g.doc->paginas.size());
    const bool ok = pdf.isEmpty() || Impressao::escrevePdf(*g.doc, pdf).ok();
    g.doc.reset();
    return ok;
}

void BM_HistoricoLista(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!historico(st, cn, QString())) return st.SkipWithError("history failed");
}

void BM_HistoricoPdf(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    const QString pdf = Bench::pasta().filePath(QStringLiteral("acidentes.pdf"));
    for (auto _ : st)
        if (!historico(st, cn, pdf)) return st.SkipWithError("history failed");
    st.counters["PDF_MB"] = double(QFileInfo(pdf).size()) / 1e6;
}

// The report's own query, without filters, read as text.
void BM_ConsultaNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    const QByteArray sql = Historico::consulta(Historicos::acidentes(), {}).toUtf8();
    for (auto _ : st) {
        int n = 0;
        const std::vector<std::string> v = nua.leTexto(sql.constData(), n);
        if (n != Acidentes) return st.SkipWithError("bare read failed");
        benchmark::DoNotOptimize(v.data());
    }
}

bool prepara()
{
    if (Bench::criaBase("marvolen_bench_historicos").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    MainMod::DescEmpresa = QStringLiteral("Transportes do Norte, Lda");
    MainMod::CasasDec = 2;
    MainMod::MostraFiltrosCab = QStringLiteral("N");
    return corre(cn, {
        "INSERT INTO TabCondutores (Codigo, Descricao) SELECT 'C' || i, 'Condutor ' || i FROM generate_series(1, 500) i",
        "INSERT INTO TabViaturas (Codigo, Matricula) SELECT lpad(i::text, 5, '0'), "
        "lpad((i % 100)::text, 2, '0') || '-' || chr(65 + i % 26) || chr(65 + i / 26 % 26) || '-' || lpad((i / 100)::text, 2, '0') "
        "FROM generate_series(1, 2000) i",
        // 100 accidents a vehicle, a driver in seven unknown to the drivers' table.
        "INSERT INTO TabViaturasAcidentes (Viatura, Condutor, Data, Hora, Despesas, Descricao, Zona) "
        "SELECT lpad((1 + i % 2000)::text, 5, '0'), 'C' || (1 + i % 580), to_char(DATE '2015-01-01' + i % 3650, 'YYYY-MM-DD'), "
        "lpad((i % 24)::text, 2, '0') || ':15', (i % 100000) / 100.0, CASE WHEN i % 9 = 0 THEN "
        "'Colisão traseira num cruzamento com semáforos avariados, nº ' || i ELSE 'Acidente ' || i END, 'Zona ' || i % 50 "
        "FROM generate_series(0, 199999) i",
        "ANALYZE",
    });
}

} // namespace

BENCHMARK(BM_HistoricoLista)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoricoPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ConsultaNua)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
