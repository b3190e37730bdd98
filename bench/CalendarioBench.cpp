// The events calendar's month build for 2,000 checked vehicles over a year of 200,000 works,
// 200,000 events and 200,000 immobilisations (March: the month's rows and the spans that cross it),
// beside a bare libpq read of the same rows. Reaches the server of MARVOLEN_TEST_HOST, _PORT,
// _USER and _PASSWORD (tools/test-server), in a company database of its own that it drops at the end.
#include "events/calendar/MesCalendario.h"

#include "BenchLigacao.h"

namespace {

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

// Times the read and build of one calendar month against a bare read of the same month, on rows
// generated by prepara. Control enters at main, where correPrograma makes the database, has
// prepara fill it, runs the two registered benchmarks and drops it. The vehicle codes built here
// must stay in step with the ones prepara inserts: both run from 0000000001 to 0000002000. Both
// benchmarks connect before their loop, so connecting stays out of the time.
QStringList viaturas()
{
    QStringList r;
    for (int i = 1; i <= 2000; ++i) r << QString::number(i).rightJustified(10, u'0');
    return r;
}

void BM_ConstroiMes(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    const QStringList v = viaturas();
    for (auto _ : st) {
        // The read and the build below are timed together, so the figure covers the database work
        // as well as the making of the month.
        const Result<Calendario::DadosMes> d = Calendario::leMes(cn, 2024, 3, QStringLiteral("00001"), v);
        if (!d) {
            // SkipWithError only marks the run as failed; without the break the lines below would
            // dereference a result that holds no data.
            st.SkipWithError("month read failed");
            break;
        }
        const Calendario::Mes m = Calendario::constroiMes(2024, 3, *d);
        benchmark::DoNotOptimize(m);
        st.counters["linhas"] = double(d->ocorrencias.size());
    }
}

void BM_LeituraNua(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st) {
        int linhas = 0;
        // Dates are ISO text, so comparing them as strings follows the calendar. A span belongs to
        // March when it starts by the 31st and ends on or after the 1st: a work from 2024-02-28 to
        // 2024-03-02 passes, and an empty end date counts as still open. ORDER BY goes by column
        // position: date, time, vehicle, the kind number 1 to 4, then NumRegisto.
        const auto v = nua.leTexto(
            "SELECT e.Viatura, v.Matricula, v.Descricao, e.Aviso_Data, e.Aviso_Hora, e.Execucao_Data, e.Execucao_Hora, e.Assunto, "
            "e.NumRegisto, 1 FROM TabEventos e JOIN TabViaturas v ON v.Codigo = e.Viatura "
            "WHERE e.Aviso_Data BETWEEN '2024-03-01' AND '2024-03-31' "
            "UNION ALL SELECT a.Viatura, v.Matricula, v.Descricao, a.Data, a.Hora, '', '', left(a.Descricao, 30), a.NumRegisto, 2 "
            "FROM TabViaturasAcidentes a JOIN TabViaturas v ON v.Codigo = a.Viatura WHERE a.Data BETWEEN '2024-03-01' AND '2024-03-31' "
            "UNION ALL SELECT t.Viatura, v.Matricula, v.Descricao, t.Data, t.HoraIda, t.DataFinal, t.HoraVolta, s.Descricao, "
            "t.NumRegisto, 3 FROM TabViaturasTrabalho t JOIN TabViaturas v ON v.Codigo = t.Viatura "
            "JOIN TabTiposServicos s ON s.Codigo = t.TipoServico "
            "WHERE t.Data <= '2024-03-31' AND (COALESCE(t.DataFinal, '') = '' OR t.DataFinal >= '2024-03-01') "
            "UNION ALL SELECT i.Viatura, v.Matricula, v.Descricao, i.DataInicioIntervencao, '', i.DataEntrega, '', i.Descricao, "
            "i.NumRegisto, 4 FROM TabViaturasImobilizacoes i JOIN TabViaturas v ON v.Codigo = i.Viatura "
            "WHERE i.DataInicioIntervencao <= '2024-03-31' AND (COALESCE(i.DataEntrega, '') = '' OR i.DataEntrega >= '2024-03-01') "
            "ORDER BY 4, 5, 1, 10, 9",
            linhas);
        // A failed query gives -1, and 0 would mean that the month's data is missing; neither is
        // worth timing.
        if (linhas <= 0) st.SkipWithError("bare read failed");
        benchmark::DoNotOptimize(v);
        st.counters["linhas"] = linhas;
    }
}

bool prepara(DbConnection &cn)
{
    if (!Bench::preparaEmpresa(cn)) return false;
    // In the three large inserts i / 2000 is a block from 0 to 99 holding one row per vehicle, and
    // integer division spreads the blocks: block 17 gives 17 * 365 / 100 = 62 days, 3 March.
    // Blocks 17 to 24 start works in March; block 16 starts on 28 February, so its works of 2 or 3
    // days cross into the month. ANALYZE comes last so that the planner's statistics describe the
    // loaded tables.
    return corre(
        cn, {"INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('00001', 'Sede')",
             "INSERT INTO TabEstabelecimentosHorario (Estabelecimento, DiaSemana, HoraIni, HoraFim, Descricao) "
             "SELECT '00001', d, h.i, h.f, 'Turno' FROM generate_series(2, 6) d, (VALUES ('09:00', '13:00'), ('14:00', '18:00')) h(i, f)",
             "INSERT INTO Feriados (Ano, Mes, Dia, Descricao, Distrito, Concelho) VALUES (0, 3, 8, 'Feriado', '', '')",
             "INSERT INTO TabTiposServicos (Codigo, Descricao) SELECT lpad(i::text, 5, '0'), 'Serviço ' || i FROM generate_series(1, 10) i",
             "INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Estabelecimento) "
             "SELECT lpad(i::text, 10, '0'), 'M-' || i, 'Viatura ' || i, '00001' FROM generate_series(1, 2000) i",
             // 100 of each a vehicle over 2024; works last 0 to 3 days, immobilisations 0 to 5.
             "INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, DataFinal, HoraVolta, TipoServico) "
             "SELECT lpad((1 + i % 2000)::text, 10, '0'), to_char(DATE '2024-01-01' + (i / 2000) * 365 / 100, 'YYYY-MM-DD'), '10:00', "
             "to_char(DATE '2024-01-01' + (i / 2000) * 365 / 100 + i % 4, 'YYYY-MM-DD'), '12:00', lpad((1 + i % 10)::text, 5, '0') "
             "FROM generate_series(0, 199999) i",
             "INSERT INTO TabEventos (Codigo, Viatura, Assunto, Aviso_Data, Aviso_Hora, Execucao_Data, Execucao_Hora) "
             "SELECT i::text, lpad((1 + i % 2000)::text, 10, '0'), 'Evento ' || i, "
             "to_char(DATE '2024-01-01' + (i / 2000) * 365 / 100, 'YYYY-MM-DD'), '08:00', '', '' FROM generate_series(0, 199999) i",
             "INSERT INTO TabViaturasImobilizacoes (Viatura, Data, DataInicioIntervencao, DataEntrega, Descricao) "
             "SELECT lpad((1 + i % 2000)::text, 10, '0'), d, d, to_char(d::date + i % 6, 'YYYY-MM-DD'), 'Parada ' || i "
             "FROM (SELECT i, to_char(DATE '2024-01-01' + (i / 2000) * 365 / 100 + 1, 'YYYY-MM-DD') d FROM generate_series(0, 199999) i) s",
             "ANALYZE"});
}

} // namespace

// The iteration count is fixed, so the library does not repeat these slow runs to reach a minimum
// time.
BENCHMARK(BM_ConstroiMes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LeituraNua)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return Bench::correPrograma(argc, argv, "marvolen_bench_calendario", prepara); }
