// The forecast of cyclic interventions over a fleet: 2,000 vehicles with 40,000 fuel fills,
// 20,000 repairs of three lines each (half of the interventions cyclic) and 5,000 events, the
// login's forecast rows rebuilt and read back for ten years, beside the bare query of the cyclic
// lines with their repairs read through libpq alone.
#include "events/data/Previsoes.h"

#include "BenchLigacao.h"

namespace {

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

const char *const LinhasCiclicas =
    "SELECT r.Viatura::text, l.Intervencao::text, r.Data, r.NumKilometros::text, i.Descricao "
    "FROM TabViaturasReparacoesLinhas l JOIN TabViaturasReparacoes r ON r.Viatura = l.Viatura AND r.Chave = l.Chave "
    "JOIN LATERAL (SELECT Descricao, Ciclica FROM TabIntervencoes WHERE Codigo = l.Intervencao ORDER BY NumRegisto LIMIT 1) i "
    "ON true WHERE i.Ciclica::text = 'S' "
    "ORDER BY 1, 2, r.Data NULLS FIRST, r.NumKilometros NULLS FIRST";

void BM_Previsao(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    qsizetype n = 0;
    for (auto _ : st) {
        const Result<QList<Previsoes::Linha>> r =
            Previsoes::calcula(cn, QStringLiteral("bench"), QStringLiteral("2020-01-01"), QStringLiteral("2030-12-31"));
        if (!r || r->isEmpty()) st.SkipWithError("forecast failed");
        else n = r->size();
    }
    st.counters["linhas"] = double(n);
}

// Every value of the cyclic lines read as text, as a program on libpq alone would.
void BM_LinhasCiclicasNuas(benchmark::State &st)
{
    LigacaoNua nua;
    qsizetype n = 0;
    for (auto _ : st) {
        PGresult *r = PQexec(nua.c, LinhasCiclicas);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) st.SkipWithError("bare read failed");
        std::vector<std::string> valores;
        valores.reserve(size_t(PQntuples(r)) * 5);
        for (int i = 0; i < PQntuples(r); ++i)
            for (int c = 0; c < 5; ++c) valores.emplace_back(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
        n = PQntuples(r);
        benchmark::DoNotOptimize(valores.data());
        PQclear(r);
    }
    st.counters["linhas"] = double(n);
}

bool prepara(DbConnection &cn)
{
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    return corre(cn, {
        "INSERT INTO TabIntervencoes (Codigo, Descricao, Ciclica) SELECT lpad(i::text, 5, '0'), 'Intervenção ' || i, "
        "CASE WHEN i % 2 = 0 THEN 'S' ELSE 'N' END FROM generate_series(1, 20) i",
        "INSERT INTO TabViaturas (Codigo, Descricao, Matricula, TotalUnidades) SELECT lpad(i::text, 10, '0'), 'Viatura ' || i, "
        "'M-' || i, i % 50 FROM generate_series(1, 2000) i",
        // 20 fills a vehicle, 30 days apart, 1,500 units between them.
        "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, NumKilometros) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "to_char(DATE '2018-01-01' + 30 * (i / 2000), 'YYYY-MM-DD'), 1500 * (i / 2000) FROM generate_series(0, 39999) i",
        // 10 repairs a vehicle, 60 days apart, three lines each of which one or two cyclic.
        "INSERT INTO TabViaturasReparacoes (Viatura, Chave, Data, NumKilometros) SELECT lpad((1 + i % 2000)::text, 10, '0'), "
        "'R' || i, to_char(DATE '2018-01-15' + 60 * (i / 2000), 'YYYY-MM-DD'), 3000 * (1 + i / 2000) "
        "FROM generate_series(0, 19999) i",
        "INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao) SELECT r.Viatura, r.Chave, "
        "lpad((1 + (r.NumRegisto + j * 7) % 20)::text, 5, '0') FROM TabViaturasReparacoes r, generate_series(0, 2) j",
        "INSERT INTO TabEventos (Codigo, Viatura, Assunto, Execucao_Data, Execucao_Hora, Executado, InibirMensagens) "
        "SELECT i::text, lpad((1 + i % 2000)::text, 10, '0'), 'Evento ' || i, to_char(DATE '2020-01-01' + i % 3000, 'YYYY-MM-DD'), "
        "'08:00', CASE WHEN i % 5 = 0 THEN 'S' ELSE 'N' END, 'N' FROM generate_series(1, 5000) i",
        "ANALYZE",
    });
}

} // namespace

BENCHMARK(BM_Previsao)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LinhasCiclicasNuas)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return Bench::correPrograma(argc, argv, "marvolen_bench_eventos", prepara); }
