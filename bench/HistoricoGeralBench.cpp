// The general history over 2,000 vehicles and 200,000 movements (40,000 of each of the five
// kinds): the login's work rows prepared (one INSERT ... SELECT), read back joined to the
// vehicles, drawn to the display list and written to PDF, each timed apart, beside a bare read of
// the same movement rows with their entity joins through libpq.
#include "BenchFrota.h"
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "db/Execucao.h"
#include "db/TrabalhoHistorico.h"
#include "db/Transacao.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/Historicos.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

using Bench::abre;
using Bench::corre;

constexpr int Movimentos = 200000;

// The preparation as the report's run makes it: its transaction, the lock, the delete and the insert.
bool preparacao(DbConnection &cn)
{
    Transacao t(cn);
    if (!t || !Execucao::executa(cn, QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE")).ok()) return false;
    if (!Historicos::geral().consulta.preparacao(cn, {}).ok()) return false;
    return t.commit().ok();
}

Result<Historico::Lidas> leitura(DbConnection &cn) { return Historico::le(cn, Historicos::geral(), {}); }

void BM_Preparacao(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!preparacao(cn)) return st.SkipWithError("preparation failed");
}

// The read as the run makes it: after the preparation, in its transaction (only the read timed).
void BM_Leitura(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        st.PauseTiming();
        Transacao t(cn);
        if (!t || !Execucao::executa(cn, QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED, READ WRITE")).ok() ||
            !Historicos::geral().consulta.preparacao(cn, {}).ok())
            return st.SkipWithError("preparation failed");
        st.ResumeTiming();
        const auto r = leitura(cn);
        if (!r || r->linhas.size() != Movimentos) return st.SkipWithError("read failed");
        benchmark::DoNotOptimize(r);
        st.PauseTiming();
        if (!t.commit().ok()) return st.SkipWithError("commit failed");
        st.ResumeTiming();
    }
}

// The display list from rows read once; with `pdf` the PDF of it alone is timed.
void desenho(benchmark::State &st, bool pdf)
{
    DbConnection cn = abre(Bench::base());
    if (!preparacao(cn)) return st.SkipWithError("preparation failed");
    const auto r = leitura(cn);
    if (!r) return st.SkipWithError("read failed");
    const QString ficheiro = Bench::pasta().filePath(QStringLiteral("geral.pdf"));
    for (auto _ : st) {
        if (pdf) st.PauseTiming(); // the list is BM_Lista's
        std::shared_ptr<Impressao::Documento> doc;
        {
            cPrinter prt;
            if (prt.Init(nullptr, Historicos::geral().titulo, 1, QStringLiteral("S"), 0) < 0) return st.SkipWithError("printer failed");
            prt.setJumpLine(prt.mY() - 15);
            if (!Historico::desenha(prt, Historicos::geral(), {}, *r)) return st.SkipWithError("drawing failed");
            prt.Show(true, 4, true);
            doc = std::exchange(Bench::guarda().doc, nullptr);
        }
        if (!doc) return st.SkipWithError("no document");
        st.counters["paginas"] = double(doc->paginas.size());
        if (pdf) {
            st.ResumeTiming();
            if (!Impressao::escrevePdf(*doc, ficheiro).ok()) return st.SkipWithError("PDF failed");
        }
    }
    if (pdf) st.counters["PDF_MB"] = double(QFileInfo(ficheiro).size()) / 1e6;
}

void BM_Lista(benchmark::State &st) { desenho(st, false); }
void BM_Pdf(benchmark::State &st) { desenho(st, true); }

// The same movements with their plates and entities, five kinds in one query, read as text.
void BM_LeituraNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    const char *sql =
        "SELECT v.Codigo, v.Matricula, m.Data, 'Abastecimento', f.Descricao, m.Valor FROM TabViaturas v "
        "JOIN TabViaturasAbastecimentos m ON m.Viatura = v.Codigo LEFT JOIN TabFornecedores f ON f.Codigo = m.Fornecedor "
        "UNION ALL SELECT v.Codigo, v.Matricula, m.Data, 'Acidente', 'Condutor : ' || COALESCE(c.Descricao, ''), m.Despesas FROM TabViaturas v "
        "JOIN TabViaturasAcidentes m ON m.Viatura = v.Codigo LEFT JOIN TabCondutores c ON c.Codigo = m.Condutor "
        "UNION ALL SELECT v.Codigo, v.Matricula, m.Data, 'Inspecção', f.Descricao, m.Valor FROM TabViaturas v "
        "JOIN TabViaturasInspeccoes m ON m.Viatura = v.Codigo LEFT JOIN TabFornecedores f ON f.Codigo = m.Fornecedor "
        "UNION ALL SELECT v.Codigo, v.Matricula, m.Data, 'Reparação', f.Descricao, "
        "COALESCE(m.DespesasMaterial, 0) + COALESCE(m.DespesasServicos, 0) FROM TabViaturas v "
        "JOIN TabViaturasReparacoes m ON m.Viatura = v.Codigo LEFT JOIN TabFornecedores f ON f.Codigo = m.Fornecedor "
        "UNION ALL SELECT v.Codigo, v.Matricula, m.DataSeguro, 'Seguro', s.Descricao, m.CustoSeguro FROM TabViaturas v "
        "JOIN TabViaturasSeguros m ON m.Viatura = v.Codigo LEFT JOIN TabSeguros s ON s.Codigo = m.Seguradora";
    for (auto _ : st) {
        int n = 0;
        const std::vector<std::string> v = nua.leTexto(sql, n);
        if (n != Movimentos) return st.SkipWithError("bare read failed");
        benchmark::DoNotOptimize(v.data());
    }
}

bool prepara()
{
    DbConnection cn;
    if (!Bench::preparaFrota("marvolen_bench_geral", cn)) return false;
    // 20 movements of each kind a vehicle, over ten years; a supplier, driver or insurer in seven unknown.
    const auto movimentos = [](const char *tabela, const char *colunas, const char *valores) {
        return QStringLiteral("INSERT INTO %1 (Viatura, %2) SELECT lpad((1 + i % 2000)::text, 5, '0'), "
                              "to_char(DATE '2015-01-01' + i % 3650, 'YYYY-MM-DD'), %3 FROM generate_series(0, 39999) i")
            .arg(QLatin1String(tabela), QLatin1String(colunas), QLatin1String(valores));
    };
    return corre(cn, {"INSERT INTO TabCondutores (Codigo, Descricao) SELECT 'C' || i, 'Condutor ' || i FROM generate_series(1, 500) i",
                      "INSERT INTO TabSeguros (Codigo, Descricao) SELECT 'S' || i, 'Seguradora ' || i FROM generate_series(1, 20) i"}) &&
           corre(cn, movimentos("TabViaturasAbastecimentos", "Data, Fornecedor, Valor", "'F' || (1 + i % 350), (i % 10000) / 100.0")) &&
           corre(cn, movimentos("TabViaturasAcidentes", "Data, Hora, Condutor, Despesas", "'10:00', 'C' || (1 + i % 580), i % 777")) &&
           corre(cn, movimentos("TabViaturasInspeccoes", "Data, Hora, Fornecedor, Valor", "'09:00', 'F' || (1 + i % 350), 35")) &&
           corre(cn, movimentos("TabViaturasReparacoes", "Data, Hora, Fornecedor, DespesasMaterial, DespesasServicos",
                                "'11:00', 'F' || (1 + i % 350), i % 500, 40")) &&
           corre(cn, movimentos("TabViaturasSeguros", "DataSeguro, Seguradora, CustoSeguro", "'S' || (1 + i % 23), 300")) &&
           corre(cn, QStringLiteral("ANALYZE"));
}

} // namespace

BENCHMARK(BM_Preparacao)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Leitura)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Lista)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LeituraNua)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
