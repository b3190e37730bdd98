// The vehicle sheet of 1,000 vehicles with 40 contracts each (20 suppliers, one code in seven
// unknown), read in its snapshot (a statement a vehicle) and drawn to the display list in both
// layouts, beside the same contracts read in one bare query and a bare query a vehicle.
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "core/MainMod.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "vehiclesheet/Ficha.h"

#include <benchmark/benchmark.h>

namespace {

using Bench::abre;
using Bench::corre;

// Both numbers must match the rows that prepara inserts: contracts 0 to 39999 spread over 1,000
// vehicles give 40 to each.
constexpr int Viaturas = 1000, Contratos = 40 * Viaturas;

// One full round, reading included: read the vehicles, draw them, show the result and collect the
// document. Any step that fails returns false, and the caller then gives up the benchmark.
bool ficha(benchmark::State &st, DbConnection &cn, bool discriminadas)
{
    FichasViaturas::Pedido p{.janela = Bench::janela()};
    p.marcadas = {QStringLiteral("Histórico de Contratos")};
    p.discriminadas = discriminadas;
    p.orientacao = discriminadas ? 0 : 1;
    const Result<QList<FichasViaturas::Viatura>> v = FichasViaturas::le(cn, p);
    // All the vehicles must come back; a shorter list would draw fewer pages and give a time that
    // means nothing.
    if (!v || v->size() != Viaturas) return false;
    cPrinter prt;
    if (prt.Init(nullptr, FichasViaturas::Titulo, 1, QStringLiteral("S"), p.orientacao) < 0) return false;
    prt.setJumpLine(prt.mY() - 18);
    const auto fim = discriminadas ? FichasViaturas::Imprime_Fichas_Discriminadas(prt, p, *v) : FichasViaturas::Imprime_Fichas(prt, p, *v);
    if (!fim) return false;
    prt.Show(true, 4, true);
    // Show is expected to leave the finished document here, and a missing one counts as a failure.
    Bench::GuardaDocumento &g = Bench::guarda();
    if (!g.doc) return false;
    st.counters["paginas"] = double(g.doc->paginas.size());
    // Frees the document before the next round and makes sure the check above cannot pass on one
    // left from an earlier round.
    g.doc.reset();
    return true;
}

void BM_FichaCompacta(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!ficha(st, cn, false)) return st.SkipWithError("sheet failed");
}

void BM_FichaDiscriminada(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!ficha(st, cn, true)) return st.SkipWithError("sheet failed");
}

// ON true with a LEFT JOIN keeps contracts whose supplier is unknown: contract i = 20 has code
// F21, while the suppliers end at F20. LIMIT 1 stops a repeated supplier code from multiplying
// contracts, so the row count stays at Contratos. The leading space matters because the text is
// appended to a query.
const char *const Juncao = " LEFT JOIN LATERAL (SELECT m.Descricao FROM TabFornecedores m WHERE m.Codigo = c.Fornecedor ORDER BY "
                           "m.NumRegisto LIMIT 1) f ON true";

// Every contract with its supplier's name in one query, read as text.
void BM_ConsultaNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    // Built before the loop, so only the query and the reading of its rows are timed.
    const std::string sql = std::string("SELECT c.DataEmissao, c.DataValidade, COALESCE(f.Descricao, ''), c.Valor FROM TabViaturasContratos c") +
                            Juncao + " ORDER BY c.Viatura, c.DataEmissao, c.NumRegisto";
    for (auto _ : st) {
        int n = 0;
        const std::vector<std::string> r = nua.leTexto(sql.c_str(), n);
        if (n != Contratos) return st.SkipWithError("bare read failed");
        benchmark::DoNotOptimize(r.data());
    }
}

// The same, a query a vehicle, the code in the statement's text (the bare form of the sheet's reads).
void BM_ConsultaNuaPorViatura(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    for (auto _ : st) {
        int total = 0;
        for (int i = 1; i <= Viaturas; ++i) {
            // The number is padded to five digits, so 1 becomes 00001, the form in which prepara
            // writes the codes. It holds digits alone, so it needs no escaping inside the quotes.
            // Building the text is part of the time.
            const std::string sql = std::string("SELECT c.DataEmissao, c.DataValidade, COALESCE(f.Descricao, ''), c.Valor FROM "
                                                "TabViaturasContratos c") +
                                    Juncao + " WHERE c.Viatura = '" + QString::number(i).rightJustified(5, u'0').toStdString() +
                                    "' ORDER BY c.DataEmissao, c.NumRegisto";
            int n = 0;
            const std::vector<std::string> r = nua.leTexto(sql.c_str(), n);
            total += n;
            benchmark::DoNotOptimize(r.data());
        }
        // Checked on the sum over all vehicles, so a failed or short read of one of them shows up
        // here.
        if (total != Contratos) return st.SkipWithError("bare read failed");
    }
}

// Contracts 0, 1000, 2000 and so on up to 39000 go to vehicle 00001, which makes its 40. Vehicle 1
// gets plate 01-BA-00: its last two digits, two letters taken from the number, then its hundreds.
bool prepara()
{
    if (Bench::criaBase("marvolen_bench_fichas").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    MainMod::DescEmpresa = QStringLiteral("Transportes do Norte, Lda");
    MainMod::CasasDec = 2;
    return corre(cn, {
        "INSERT INTO TabFornecedores (Codigo, Descricao) SELECT 'F' || i, 'Fornecedor ' || i FROM generate_series(1, 20) i",
        "INSERT INTO TabViaturas (Codigo, Matricula, Descricao) SELECT lpad(i::text, 5, '0'), "
        "lpad((i % 100)::text, 2, '0') || '-' || chr(65 + i % 26) || chr(65 + i / 26 % 26) || '-' || lpad((i / 100)::text, 2, '0'), "
        "'Viatura ' || i FROM generate_series(1, 1000) i",
        "INSERT INTO TabViaturasContratos (Viatura, Fornecedor, DataEmissao, DataValidade, Valor) "
        "SELECT lpad((1 + i % 1000)::text, 5, '0'), 'F' || (1 + i % 23), to_char(DATE '2015-01-01' + i % 3650, 'YYYY-MM-DD'), "
        "to_char(DATE '2016-01-01' + i % 3650, 'YYYY-MM-DD'), (i % 100000) / 100.0 FROM generate_series(0, 39999) i",
        "ANALYZE",
    });
}

} // namespace

// The sheets run once each and the bare queries three times, so the sheet figures come from a
// single round and not from an average.
BENCHMARK(BM_FichaCompacta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FichaDiscriminada)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ConsultaNua)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConsultaNuaPorViatura)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
