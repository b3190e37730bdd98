// The vehicle computations on many rows: a part's stock over a journal of 1,000,000 rows, and the
// general history's preparation over 2,000 vehicles with 100,000 movements, each beside a bare
// libpq query of the same rows. Reaches the server of MARVOLEN_TEST_HOST, _PORT, _USER and
// _PASSWORD (tools/test-server), in a company database of its own that it drops at the end.
#include "vehicle/Auto.h"

#include "BenchLigacao.h"

namespace {

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

// ---- Stock of one part: 1,000 of the journal's 1,000,000 rows

void BM_Existencia(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        const Result<Money> r = Auto.Existencia_cur(QStringLiteral("P0000042"), {}, {}, &cn);
        if (!r) st.SkipWithError("stock failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_ExistenciaNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st)
        if (!nua.executa("SELECT sum(Quantidade) FROM MovProduto WHERE PecaCodigo = $1", {"P0000042"}))
            st.SkipWithError("bare sum failed");
}

// The same two without the index of the journal by part and date: run last, the first drops it
// before it is timed.
void BM_ExistenciaSemIndice(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    corre(cn, QStringLiteral("DROP INDEX IF EXISTS movproduto_pecadata"));
    for (auto _ : st) {
        const Result<Money> r = Auto.Existencia_cur(QStringLiteral("P0000042"), {}, {}, &cn);
        if (!r) st.SkipWithError("stock failed");
        benchmark::DoNotOptimize(r);
    }
}

void BM_ExistenciaNuaSemIndice(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st)
        if (!nua.executa("SELECT sum(Quantidade) FROM MovProduto WHERE PecaCodigo = $1", {"P0000042"}))
            st.SkipWithError("bare sum failed");
}

// ---- The general history of 2,000 vehicles, 100,000 movements

void BM_PreparaTransa(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (Status s = Auto.PreparaTransa({}, {}, {}, &cn); !s) st.SkipWithError(qPrintable(s.error().text));
}

// The same rows copied without counterparts, order or lock: what the server takes to move them.
void BM_PreparaTransaNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st) {
        const bool ok =
            nua.executa("BEGIN") && nua.executa("DELETE FROM TransaViaturas WHERE Utilizador = $1", {"bench"}) &&
            nua.executa("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Fornecedor, Valor) "
                        "SELECT $1, Viatura, Data, 'Abastecimento', Fornecedor, Valor FROM TabViaturasAbastecimentos "
                        "UNION ALL SELECT $1, Viatura, Data, 'Acidente', Condutor, Despesas FROM TabViaturasAcidentes "
                        "UNION ALL SELECT $1, Viatura, Data, 'Inspecção', Fornecedor, Valor FROM TabViaturasInspeccoes "
                        "UNION ALL SELECT $1, Viatura, Data, 'Reparação', Fornecedor, DespesasMaterial + DespesasServicos "
                        "FROM TabViaturasReparacoes "
                        "UNION ALL SELECT $1, Viatura, DataSeguro, 'Seguro', Seguradora, CustoSeguro FROM TabViaturasSeguros",
                        {"bench"}) &&
            nua.executa("COMMIT");
        if (!ok) st.SkipWithError("bare copy failed");
    }
}

bool prepara(DbConnection &cn)
{
    if (!Bench::preparaEmpresa(cn)) return false;
    MainMod::Utilizador = QStringLiteral("bench");
    const char *dados[] = {
        // 1,000 parts of 1,000 movements each, over four years.
        "INSERT INTO MovProduto (PecaCodigo, TipoAfecta, Quantidade, Data) "
        "SELECT 'P' || lpad((i % 1000)::text, 7, '0'), (ARRAY['E+', 'S+', 'S-', 'E-'])[1 + i % 4], 1 + i % 7, "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD') FROM generate_series(1, 1000000) i",
        "INSERT INTO TabFornecedores (Codigo, Descricao) SELECT lpad(i::text, 10, '0'), 'Fornecedor ' || i FROM generate_series(1, 100) i",
        "INSERT INTO TabCondutores (Codigo, Descricao) SELECT lpad(i::text, 5, '0'), 'Condutor ' || i FROM generate_series(1, 100) i",
        "INSERT INTO TabSeguros (Codigo, Descricao) SELECT lpad(i::text, 5, '0'), 'Seguradora ' || i FROM generate_series(1, 10) i",
        "INSERT INTO TabViaturas (Codigo, Matricula) SELECT lpad(i::text, 10, '0'), 'M-' || i FROM generate_series(1, 2000) i",
        // 100,000 movements: 60,000 fills and 10,000 of each other kind.
        "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Fornecedor, Valor) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), lpad((1 + i % 100)::text, 10, '0'), 40 + i % 30 "
        "FROM generate_series(1, 60000) i",
        "INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Condutor, Despesas) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), '10:00', lpad((1 + i % 100)::text, 5, '0'), 100 "
        "FROM generate_series(1, 10000) i",
        "INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Fornecedor, Valor) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), '09:00', lpad((1 + i % 100)::text, 10, '0'), 35 "
        "FROM generate_series(1, 10000) i",
        "INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos) "
        "SELECT lpad((1 + i % 2000)::text, 10, '0'), to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), '11:00', "
        "lpad((1 + i % 100)::text, 10, '0'), 120.5, 80 FROM generate_series(1, 10000) i",
        "INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, Seguradora, CustoSeguro) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2020-01-01' + (i % 1461), 'YYYY-MM-DD'), lpad((1 + i % 10)::text, 5, '0'), 300 "
        "FROM generate_series(1, 10000) i",
        "ANALYZE",
    };
    for (const char *d : dados)
        if (!corre(cn, QString::fromUtf8(d))) return false;
    return true;
}

} // namespace

BENCHMARK(BM_Existencia)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ExistenciaNua)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PreparaTransa)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PreparaTransaNua)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExistenciaSemIndice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExistenciaNuaSemIndice)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return Bench::correPrograma(argc, argv, "marvolen_bench_auto", prepara); }
