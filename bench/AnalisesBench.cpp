// The cost analysis's load over 2,000 vehicles and 200,000 movements of the five cost kinds over
// ten years: the window's read (the range, the vehicles, one grouped read of every vehicle's
// years) beside a bare libpq query grouping the same rows, and the design's way, one cost total
// per vehicle and year (five sums each), measured on a tenth of the fleet. The value map over the
// same fleet: its one statement beside a bare query of the same sums, and the printout drawn
// with the establishment break and written to PDF. Reaches the server of
// MARVOLEN_TEST_HOST, _PORT, _USER and _PASSWORD (tools/test-server), in a company database of its
// own that it drops at the end.
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "analyses/AnaliseCustos.h"
#include "analyses/MapaImpressao.h"
#include "vehicle/Auto.h"

#include "BenchJanelas.h"
#include "BenchLigacao.h"

#include <QFileInfo>

namespace {

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

void BM_CargaAnual(benchmark::State &st)
{
    // The connection is opened before the loop, so its cost stays out of the timings; the
    // benchmarks below do the same.
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        const auto a = AnaliseCustos::leAnual(cn, {});
        // The counts come from the rows prepara() inserts: 2,000 vehicles and dates from 2015 to
        // 2024, hence ten years. Change the seeding and these checks must change with it.
        if (!a || a->viaturas.size() != 2000 || a->anos().size() != 10) st.SkipWithError("load failed");
        benchmark::DoNotOptimize(a);
    }
}

void BM_AgrupadaNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st) {
        // Starts at 0, so a query that leaves it unset fails the row check below instead of
        // passing as a fast run.
        int linhas = 0;
        // UNION ALL matters: a plain UNION would merge two movements of the same vehicle, day and
        // value and lower the sum. The dates are ISO text, so left(d, 4) is the year. The two
        // repair costs are added within a row, where one NULL would void both, hence the COALESCE;
        // sum() skips the NULLs of the other kinds by itself.
        const auto v = nua.leTexto(
            "SELECT Viatura, left(d, 4), sum(v) FROM (SELECT Viatura, Data AS d, Valor AS v FROM TabViaturasAbastecimentos "
            "UNION ALL SELECT Viatura, Data, Despesas FROM TabViaturasAcidentes UNION ALL SELECT Viatura, Data, Valor FROM "
            "TabViaturasInspeccoes UNION ALL SELECT Viatura, Data, COALESCE(DespesasMaterial, 0) + COALESCE(DespesasServicos, 0) "
            "FROM TabViaturasReparacoes UNION ALL SELECT Viatura, DataSeguro, CustoSeguro FROM TabViaturasSeguros) u "
            "GROUP BY 1, 2 ORDER BY 1, 2",
            linhas);
        // 2,000 vehicles over ten years give at most 20,000 groups; fewer than half of that means
        // the rows are not there.
        if (linhas < 10000) st.SkipWithError("bare grouped query failed");
        benchmark::DoNotOptimize(v);
    }
}

// One Custos_Totais_cur per vehicle and year, for the first 200 vehicles.
void BM_TotalPorAno200(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    // One iteration makes 200 x 10 = 2,000 calls, so the whole fleet would need ten times as many.
    for (auto _ : st)
        for (int i = 1; i <= 200; ++i)
            for (int ano = 2015; ano <= 2024; ++ano) {
                const QString a = QString::number(ano);
                // The code is padded to ten digits as prepara() writes it: 7 becomes "0000000007".
                // Without the zeros no vehicle would match and the totals would cover no rows.
                const auto t = Auto.Custos_Totais_cur(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), a + QStringLiteral("-01-01"),
                                                      a + QStringLiteral("-12-31"), &cn);
                if (!t) st.SkipWithError("total failed");
            }
}

// The request shared by the map query and the PDF benchmark. BM_MapaNua repeats its two dates as
// literals, so a change of period must be made in both places for the comparison to hold.
MapaConf::Pedido pedido()
{
    MapaConf::Pedido p;
    p.inicio = QStringLiteral("2020-01-01");
    p.fim = QStringLiteral("2020-12-31");
    p.quebraEstabelecimento = true;
    return p;
}

void BM_MapaConsulta(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        const auto l = MapaConf::consulta(cn, pedido());
        // One row is expected for each vehicle.
        if (!l || l->size() != 2000) st.SkipWithError("map query failed");
        benchmark::DoNotOptimize(l);
    }
}

// The same rows by hand, as text: the establishment's description, the period sums grouped once
// per table, the latest fill up to each bound and the policy up to the end.
void BM_MapaNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st) {
        int linhas = 0;
        // Each table is summed by vehicle before it is joined; joined raw, 3 fills and 2 repairs
        // would make 6 rows and count every fill twice. LEFT JOIN keeps vehicles without
        // movements, and LIMIT 1 in the lateral reads keeps them from multiplying rows. The
        // distance is the last reading up to the end minus the last one up to the start; with none
        // by the start, the last fill's own previous reading is subtracted instead.
        const auto v = nua.leTexto(
            "SELECT v.Codigo, v.Matricula, v.Descricao, v.Estabelecimento, v.Estabelecimento || ' - ' || COALESCE(e.Descricao, ''), "
            "s.t, a.q, a.t, r.m, r.s, r.m + r.s, i.t, p.n, CASE WHEN ri.k IS NOT NULL THEN rf.k - ri.k ELSE rf.k - rf.p END "
            "FROM TabViaturas v LEFT JOIN TabEstabelecimentos e ON e.Codigo = v.Estabelecimento "
            "LEFT JOIN (SELECT Viatura, sum(CustoSeguro) t FROM TabViaturasSeguros WHERE DataSeguro BETWEEN '2020-01-01' AND "
            "'2020-12-31' GROUP BY 1) s ON s.Viatura = v.Codigo "
            "LEFT JOIN (SELECT Viatura, sum(Quantidade) q, sum(Valor) t FROM TabViaturasAbastecimentos WHERE Data BETWEEN "
            "'2020-01-01' AND '2020-12-31' GROUP BY 1) a ON a.Viatura = v.Codigo "
            "LEFT JOIN (SELECT Viatura, sum(DespesasMaterial) m, sum(DespesasServicos) s FROM TabViaturasReparacoes WHERE Data "
            "BETWEEN '2020-01-01' AND '2020-12-31' GROUP BY 1) r ON r.Viatura = v.Codigo "
            "LEFT JOIN (SELECT Viatura, sum(Valor) t FROM TabViaturasInspeccoes WHERE Data BETWEEN '2020-01-01' AND '2020-12-31' "
            "GROUP BY 1) i ON i.Viatura = v.Codigo "
            "LEFT JOIN LATERAL (SELECT NumApolice n FROM TabViaturasSeguros WHERE Viatura = v.Codigo AND DataSeguro <= '2020-12-31' "
            "ORDER BY DataSeguro DESC LIMIT 1) p ON true "
            "LEFT JOIN LATERAL (SELECT NumKilometros k, NumKilometrosAnterior p FROM TabViaturasAbastecimentos WHERE Viatura = v.Codigo "
            "AND Data <= '2020-12-31' ORDER BY Data DESC LIMIT 1) rf ON true "
            "LEFT JOIN LATERAL (SELECT NumKilometros k FROM TabViaturasAbastecimentos WHERE Viatura = v.Codigo "
            "AND Data <= '2020-01-01' ORDER BY Data DESC LIMIT 1) ri ON true ORDER BY v.Estabelecimento, v.Codigo",
            linhas);
        if (linhas != 2000) st.SkipWithError("bare map query failed");
        benchmark::DoNotOptimize(v);
    }
}

void BM_MapaPdf(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    const QString pdf = Bench::pasta().filePath(QStringLiteral("mapa.pdf"));
    MapaConf::Mapa m{QStringLiteral("Empresa"), QStringLiteral("Mapa"), 8, MapaConf::colunasDoCatalogo()};
    // The assignment also clears the mark on every column not named here, so exactly these fields
    // are marked whatever the catalogue's defaults are.
    for (MapaConf::Coluna &c : m.colunas)
        c.marcada = c.campo == u"Codigo" || c.campo == u"Matricula" || c.campo == u"Seguros_Val" || c.campo == u"Abastecimentos_Val" ||
                    c.campo == u"Reparacoes_Total" || c.campo == u"Despesas_TotalG";
    // Set on the map as well as in pedido(): one drives the query, the other the printout.
    m.quebraEstabelecimento = true;
    for (auto _ : st) {
        // The query is inside the loop, so the time covers reading, preparing, drawing and writing
        // the PDF. A failed query is passed on as the error of f, and *l is not touched.
        const auto l = MapaConf::consulta(cn, pedido());
        const auto f = l ? MapaConf::prepara(m, *l) : Result<MapaConf::Folha>(l.error());
        cPrinter prt;
        if (!f || prt.Init(nullptr, QStringLiteral("Mapa"), 1, QStringLiteral("S"), 0) < 0 ||
            MapaConf::desenha(prt, m, *f) != Relatorio::Desenhado::Inteiro)
            return st.SkipWithError("map printout failed");
        // The finished document is picked up from Bench::guarda() after this call, so Show must
        // come before the check of g.doc.
        prt.Show(true, 4, true);
        Bench::GuardaDocumento &g = Bench::guarda();
        if (!g.doc || !Impressao::escrevePdf(*g.doc, pdf).ok()) return st.SkipWithError("map PDF failed");
        st.counters["paginas"] = double(g.doc->paginas.size());
        // Emptied so that the next iteration cannot take this document for its own if its Show
        // delivers none.
        g.doc.reset();
    }
}

bool prepara()
{
    // The database must be created first, since Bench::base() names it for the connection opened
    // next.
    if (Bench::criaBase("marvolen_bench_analises").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    MainMod::CasasDec = 2;
    // Each kind's rows spread over the vehicles and over 2015 to 2024.
    const QString data = QStringLiteral("to_char(DATE '2015-01-01' + (i * 7) % 3650, 'YYYY-MM-DD')");
    // i = 0 gives vehicle 0000000001, i = 1999 gives 0000002000, and i = 2000 starts over. Each
    // vehicle thus gets 60 fills, 15 repairs, 10 inspections, and 7 or 8 accidents and as many
    // policies.
    const QString viatura = QStringLiteral("lpad((1 + i % 2000)::text, 10, '0')");
    // Run in this order: establishments, vehicles, then their movements, with ANALYZE last so that
    // the planner's statistics describe the filled tables. In the texts given to arg(), the modulo
    // sign is followed by a space, which keeps it from being read as a place marker.
    const QStringList instrucoes{QStringLiteral("INSERT INTO TabEstabelecimentos (Codigo, Descricao) SELECT 'E' || i, 'Sítio ' || i "
                                                "FROM generate_series(1, 20) i"),
                                 QStringLiteral("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, DataAquisicao, UnidadeContagem, "
                                                "Estabelecimento) SELECT lpad(i::text, 10, '0'), 'M-' || i, 'Viatura ' || i, '2015-01-01', "
                                                "'Km', 'E' || (1 + i % 20) FROM generate_series(1, 2000) i"),
                      QStringLiteral("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Valor) SELECT %1, %2, 40 + i % 30 "
                                     "FROM generate_series(0, 119999) i").arg(viatura, data),
                      QStringLiteral("INSERT INTO TabViaturasReparacoes (Viatura, Data, DespesasMaterial, DespesasServicos) "
                                     "SELECT %1, %2, 100 + i % 50, 30 FROM generate_series(0, 29999) i").arg(viatura, data),
                      QStringLiteral("INSERT INTO TabViaturasInspeccoes (Viatura, Data, Valor) SELECT %1, %2, 35 "
                                     "FROM generate_series(0, 19999) i").arg(viatura, data),
                      QStringLiteral("INSERT INTO TabViaturasAcidentes (Viatura, Data, Despesas) SELECT %1, %2, 500 "
                                     "FROM generate_series(0, 14999) i").arg(viatura, data),
                      QStringLiteral("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) SELECT %1, %2, 300 "
                                     "FROM generate_series(0, 14999) i").arg(viatura, data),
                      QStringLiteral("ANALYZE")};
    for (const QString &i : instrucoes)
        if (!corre(cn, i)) return false;
    return true;
}

} // namespace

BENCHMARK(BM_CargaAnual)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AgrupadaNua)->Unit(benchmark::kMillisecond)->Iterations(5);
// A single iteration, as it already holds 2,000 separate totals; its figure is therefore one
// sample, not a mean.
BENCHMARK(BM_TotalPorAno200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MapaConsulta)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MapaNua)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MapaPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
