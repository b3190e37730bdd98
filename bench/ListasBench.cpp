// The list through its manager: 10,000 and 100,000 rows of a vehicle-like table of 12 columns
// loaded into the list, beside a bare read of the same rows into memory on the same connection;
// and the list sorted on a text and on an amount column. `dados_MB` is the heap that the rows
// hold once read: the bare read's texts, or the filled list (its texts, hidden keys and tags).
#include "BenchServidor.h"
#include "common/lists/CListViewManager.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// The rows prepara inserts. The largest Arg registered below can't exceed it, as the limit would
// then return fewer rows than the list's count check expects.
constexpr int Linhas = 100000;
// Shared by the bare read and the list, so both fetch the same rows in the same order; the limit
// is bound to the benchmark's argument.
const QString Consulta = QStringLiteral("select * from tabviaturas order by numregisto limit ?");

// Set by prepara, opened by each benchmark and dropped by main; it is empty if the database
// couldn't be created.
QString g_base;

// Heap bytes in use, in units of 1024 * 1024. The figure covers the whole process, so callers
// subtract one taken earlier. It is kept out of the timed part because trimming the heap takes
// time of its own.
double emUsoMB()
{
    malloc_trim(0);
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The vehicle list's columns: code, description, plate, make, model, fuel, acquisition date,
// value, kilometres, state, notes, and the hidden record number.
void colunas(CListViewManager &m)
{
    // The last argument names the field, and OrderByField is later given two of these names, so a
    // rename here must reach BM_OrdenaTexto or BM_OrdenaValor as well.
    m.AppendColumns(QStringLiteral("Código"), 1100, 0, Text, 0, QString(), QStringLiteral("Codigo"));
    m.AppendColumns(QStringLiteral("Descrição"), 2900, 0, Text, 0, QString(), QStringLiteral("Descricao"));
    m.AppendColumns(QStringLiteral("Matrícula"), 1000, 0, Text, 0, QString(), QStringLiteral("Matricula"));
    m.AppendColumns(QStringLiteral("Marca"), 800, 0, Text, 0, QString(), QStringLiteral("Marca"));
    m.AppendColumns(QStringLiteral("Modelo"), 800, 0, Text, 0, QString(), QStringLiteral("Modelo"));
    // Pairs of stored code and shown text. The codes are the four that prepara cycles through, so
    // a new one there needs its pair here.
    m.AppendColumns(QStringLiteral("Combustível"), 1200, 0, OptionList, 0,
                    QStringLiteral("G:Gasóleo;S:Gasolina;E:Eléctrico;H:Híbrido;"), QStringLiteral("Combustivel"));
    m.AppendColumns(QStringLiteral("Aquisição"), 1000, 2, Date, 0, QString(), QStringLiteral("DataAquisicao"));
    m.AppendColumns(QStringLiteral("Valor"), 1200, 1, Number, 2, QString(), QStringLiteral("ValorAquisicao"));
    m.AppendColumns(QStringLiteral("Kms"), 1000, 1, Number, 0, QString(), QStringLiteral("Kms"));
    m.AppendColumns(QStringLiteral("Estado"), 800, 0, OptionList, 0, QStringLiteral("A:Activa;I:Inactiva;V:Vendida;"),
                    QStringLiteral("Estado"));
    m.AppendColumns(QStringLiteral("Observações"), 2000, 0, Text, 0, QString(), QStringLiteral("Observacoes"));
    m.AppendColumns(QStringLiteral("Nº Registo"), 0, 0, Text, 0, QString(), QStringLiteral("NumRegisto"));
}

void BM_LeituraNua(benchmark::State &st)
{
    DbConnection cn = BenchServidor::abre(g_base);
    // Taken after the connection is open, so that what the connection already holds isn't counted
    // as rows.
    const double antes = emUsoMB();
    double dados = 0;
    for (auto _ : st) {
        QSqlQuery q = cn.query();
        if (!execBound(q, Consulta, {qint64(st.range(0))})) st.SkipWithError("read failed");
        // This local hides the function colunas inside the loop. The count is read once, not for
        // each row.
        const int colunas = q.record().count();
        std::vector<QStringList> linhas;
        // Room for all the rows up front, so the timing has no regrowth of the vector in it.
        linhas.reserve(size_t(st.range(0)));
        while (q.next()) {
            QStringList l;
            l.reserve(colunas);
            for (int c = 0; c < colunas; ++c) l << q.value(c).toString();
            linhas.push_back(std::move(l));
        }
        benchmark::DoNotOptimize(linhas.data());
        // The heap is measured with the clock stopped and while linhas is still alive. The rows
        // are freed at the end of the body, after the clock resumes, so releasing them is part of
        // the time.
        st.PauseTiming();
        dados = emUsoMB() - antes;
        st.ResumeTiming();
    }
    st.counters["dados_MB"] = dados;
}

void BM_CargaNaLista(benchmark::State &st)
{
    DbConnection cn = BenchServidor::abre(g_base);
    // The list is declared before its manager, so it outlives the manager that holds its address.
    // The columns are set up before the first Load and before the heap baseline.
    ListView lista;
    CListViewManager m;
    m.setListView(&lista);
    colunas(m);
    const double antes = emUsoMB();
    double dados = 0;
    for (auto _ : st) {
        m.Load(cn, Consulta, false, {qint64(st.range(0))});
        // From the second round on the list already holds rows, so this also shows that Load
        // replaces them: appending would give 20,000 instead of 10,000.
        if (lista.rowCount() != st.range(0)) st.SkipWithError("load failed");
        st.PauseTiming();
        dados = emUsoMB() - antes;
        st.ResumeTiming();
    }
    st.counters["dados_MB"] = dados;
}

void ordena(benchmark::State &st, const QString &campo)
{
    DbConnection cn = BenchServidor::abre(g_base);
    ListView lista;
    CListViewManager m;
    m.setListView(&lista);
    colunas(m);
    // Loaded once outside the timing; the rounds below measure only OrderByField.
    m.Load(cn, Consulta, false, {qint64(st.range(0))});
    if (lista.rowCount() != st.range(0)) st.SkipWithError("load failed");
    qint32 ordem = 0;
    for (auto _ : st) {
        // From the query's order each time, so every run sorts the same rows.
        st.PauseTiming();
        m.Load(cn, QString(), false);
        // Alternates from round to round: five rounds pass 1, 0, 1, 0, 1, so the reported time is
        // an average over both values.
        ordem = 1 - ordem;
        st.ResumeTiming();
        m.OrderByField(campo, ordem);
    }
}

void BM_OrdenaTexto(benchmark::State &st) { ordena(st, QStringLiteral("Descricao")); }
void BM_OrdenaValor(benchmark::State &st) { ordena(st, QStringLiteral("ValorAquisicao")); }

bool prepara()
{
    // Stored before anything else can fail, so that main can drop the database even when the table
    // or its rows couldn't be made.
    g_base = BenchServidor::criaBase("marvolen_bench_listas");
    if (g_base.isEmpty()) return false;
    // The series below is bigint because the products outgrow 32 bits: 100,000 * 104729 is
    // 10,472,900,000. The int4 casts bring the small remainders back to the integers that
    // subscripts, chr and date sums take. Amounts run from -5000.00 to at most 84999.99, negatives
    // included: row 1 gives (104729 - 500000) / 100 = -3952.71. The steps are joined by &&, so the
    // first failure skips the rest.
    DbConnection cn = BenchServidor::abre(g_base);
    // Descriptions of words in differing case and accents, so that the collator has work to do.
    return BenchServidor::corre(
               cn, QStringLiteral("create table tabviaturas (numregisto bigint generated by default as identity primary key, "
                                  "codigo varchar(10), descricao varchar(70), matricula varchar(20), marca varchar(5), "
                                  "modelo varchar(5), combustivel varchar(1), dataaquisicao varchar(10) collate \"C\", "
                                  "valoraquisicao numeric(19,4), kms numeric(19,4), estado varchar(1), observacoes varchar(100))")) &&
           BenchServidor::corre(
               cn, QStringLiteral("insert into tabviaturas (codigo, descricao, matricula, marca, modelo, combustivel, "
                                  "dataaquisicao, valoraquisicao, kms, estado, observacoes) "
                                  "select lpad(g::text, 10, '0'), "
                                  "(array['Ávila','bravo','Élio','zé','Órfão','camião','Carrinha','ônibus'])[int4(1 + g % 8)] || ' ' || "
                                  "substr(md5(g::text), 1, 12) || ' ' || (g * 7919 % 100000), "
                                  "lpad((g % 100)::text, 2, '0') || '-' || chr(int4(65 + g % 26)) || chr(int4(65 + g / 26 % 26)) || '-' || "
                                  "lpad((g % 97)::text, 2, '0'), lpad((g % 40)::text, 5, '0'), lpad((g % 300)::text, 5, '0'), "
                                  "(array['G','S','E','H'])[int4(1 + g % 4)], to_char(date '2000-01-01' + int4(g % 9000), 'YYYY-MM-DD'), "
                                  "((g * 104729 % 9000000) - 500000) / 100.0, (g * 31 % 400000), "
                                  "(array['A','I','V'])[int4(1 + g % 3)], 'Viatura nº ' || g || ' da frota de Évora' "
                                  "from generate_series(1::bigint, ?) g"),
               {Linhas}) &&
           BenchServidor::corre(cn, QStringLiteral("analyze tabviaturas"));
}

} // namespace

// Each Arg is a run of its own, with a new connection and five rounds.
BENCHMARK(BM_LeituraNua)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CargaNaLista)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OrdenaTexto)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OrdenaValor)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Set before QApplication is built, because the platform is chosen then; offscreen lets the
    // list widget exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown options end the program before prepara, so no database is left to drop.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!prepara()) {
        BenchServidor::apagaBase(g_base);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Dropped once all the runs are over, when the connections declared inside prepara and the
    // benchmarks have gone out of scope.
    BenchServidor::apagaBase(g_base);
    return 0;
}
