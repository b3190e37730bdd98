// The fleet's due revisions over 2,000 vehicles with 20,000 repairs of five lines each (100,000
// lines, four in five with a revision reading) and 40,000 fuel fills: the list read alone
// (`DadosRevisoes::devidas`) and the window filled with it ("Histórico de Revisões"), beside a
// bare query of the same lines with their repair, vehicle, intervention and part read through
// libpq alone.
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "movements/data/DadosRevisoes.h"
#include "movements/frmRevisoes.h"
#include "ui/ListView.h"

#include <benchmark/benchmark.h>

namespace {

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

// The lines the list looks at, each with what a row of it shows, by plain joins.
const char *const LinhasNuas =
    "SELECT l.NumRegisto::text, l.Viatura::text, v.Matricula::text, v.Descricao::text, i.Descricao::text, l.PecaDesc::text, "
    "l.ProximaRevisao::text, r.Data, p.RevisaoDuaracaoTolerancia::text, v.UnidadeContagem::text "
    "FROM TabViaturasReparacoesLinhas l LEFT JOIN TabViaturasReparacoes r ON r.Chave = l.Chave "
    "LEFT JOIN TabViaturas v ON v.Codigo = l.Viatura LEFT JOIN TabIntervencoes i ON i.Codigo = l.Intervencao "
    "LEFT JOIN TabPecas p ON p.Codigo = l.Peca AND p.ControloRevisao = 1 "
    "WHERE l.ProximaRevisao > 0 ORDER BY l.Viatura, l.Intervencao, l.NumRegisto";

void BM_ListaRevisoes(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    qsizetype n = 0;
    for (auto _ : st) {
        const Result<QList<DadosRevisoes::Linha>> l = DadosRevisoes::devidas(cn, QString());
        if (!l || l->isEmpty()) st.SkipWithError("list failed");
        else n = l->size();
        benchmark::DoNotOptimize(l->data());
    }
    st.counters["linhas"] = double(n);
}

// The window filled for the whole fleet: its connection, the list and the rows shown.
void BM_JanelaRevisoes(benchmark::State &st)
{
    frmRevisoes w;
    int n = 0;
    for (auto _ : st) {
        if (!w.preenche(QString())) st.SkipWithError("window failed");
        n = w.lvwRevisoes->rowCount();
    }
    st.counters["linhas"] = double(n);
}

// Every value of the same lines read as text, as a program on libpq alone would.
void BM_LinhasNuas(benchmark::State &st)
{
    LigacaoNua nua;
    int n = 0;
    for (auto _ : st) {
        const std::vector<std::string> valores = nua.leTexto(LinhasNuas, n);
        if (n <= 0) st.SkipWithError("bare read failed");
        benchmark::DoNotOptimize(valores.data());
    }
    st.counters["linhas"] = double(n);
}

bool prepara()
{
    if (Bench::criaBase("marvolen_bench_revisoes").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    return corre(cn, {
        "INSERT INTO TabIntervencoes (Codigo, Descricao) SELECT lpad(i::text, 5, '0'), 'Intervenção ' || i "
        "FROM generate_series(1, 20) i",
        // A quarter of the parts under revision control with a warning 500 units ahead, a quarter
        // under control with no warning (never listed), the rest without control.
        "INSERT INTO TabPecas (Codigo, Descricao, ControloRevisao, RevisaoDuaracaoTolerancia) SELECT 'P' || lpad(i::text, 4, '0'), "
        "'Peça ' || i, CASE WHEN i % 4 < 2 THEN 1 ELSE 0 END, CASE WHEN i % 4 = 0 THEN -500 ELSE 0 END "
        "FROM generate_series(1, 200) i",
        "INSERT INTO TabViaturas (Codigo, Descricao, Matricula, UnidadeContagem) SELECT lpad(i::text, 10, '0'), 'Viatura ' || i, "
        "'M-' || i, 'Km' FROM generate_series(1, 2000) i",
        // 20 fills a vehicle, 1,500 units apart.
        "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, NumKilometros) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2018-01-01' + 30 * (i / 2000), 'YYYY-MM-DD'), 1500 * (i / 2000) + i % 7 FROM generate_series(0, 39999) i",
        // 10 repairs a vehicle, 3,000 units apart, the last at 30,000 and a little.
        "INSERT INTO TabViaturasReparacoes (Viatura, Chave, Data, NumKilometros) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "'R' || i, to_char(DATE '2018-01-15' + 60 * (i / 2000), 'YYYY-MM-DD'), 3000 * (1 + i / 2000) + i % 11 "
        "FROM generate_series(0, 19999) i",
        // Five lines a repair, the next revision 0 to 15,000 units after it (none on one line in five).
        "INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Peca, PecaDesc, ProximaRevisao) "
        "SELECT r.Viatura, r.Chave, lpad((1 + (r.NumRegisto + j * 7) % 20)::text, 5, '0'), "
        "'P' || lpad((1 + (r.NumRegisto * 5 + j) % 200)::text, 4, '0'), 'Peça da linha ' || j, "
        "CASE WHEN j = 4 THEN 0 ELSE r.NumKilometros + 5000 * j + r.NumRegisto % 600 END "
        "FROM TabViaturasReparacoes r, generate_series(0, 4) j",
        "ANALYZE",
    });
}

} // namespace

BENCHMARK(BM_ListaRevisoes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JanelaRevisoes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LinhasNuas)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return Bench::correComJanelas(argc, argv, prepara, [] { Bench::apagaBase(Bench::base()); });
}
