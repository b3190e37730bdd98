// A vehicle's fuel fills on a company database: 50,000 fills of one vehicle among 150,000, each
// with its stock exit. The panel opened on them and the list read alone, beside a bare read of the
// same rows; the editor's 30-day and reading checks and a save (the vehicle locked, the checks
// again, the old exit found by its key, the fill and its exit rewritten) on that history.
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "core/MainMod.h"
#include "db/CompanySchema.h"
#include "db/SchemaRun.h"
#include "movements/data/DadosAbastecimentos.h"
#include "movements/frmTabViaturas_Abastecimentos.h"
#include "ui/ListView.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using Bench::abre;
using Bench::corre;

constexpr int DaViatura = 50000;

void BM_ListaDaViatura(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        const Result<QList<DadosAbastecimentos::LinhaLista>> l = DadosAbastecimentos::lista(cn, QStringLiteral("V1"), {});
        if (!l || l->size() != DaViatura) st.SkipWithError("load failed");
        benchmark::DoNotOptimize(l->data());
    }
}

// The whole opening of the fuel panel: the vehicle's header, its counting unit, the records-date
// window and the 50,000 rows shown with their regional texts.
void BM_PainelAbastecimentos(benchmark::State &st)
{
    for (auto _ : st) {
        frmTabViaturas_Abastecimentos *p =
            PainelSeccao::mostra<frmTabViaturas_Abastecimentos>(nullptr, QStringLiteral("V"), QStringLiteral("V1"));
        if (!p || p->lvwTabela->rowCount() != DaViatura) st.SkipWithError("panel load failed");
        delete p;
    }
}

// The bare read both ways QPSQL offers: one result per row (forward-only) and one buffered result.
void BM_LeituraNua(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        std::vector<QStringList> linhas;
        linhas.reserve(DaViatura);
        QSqlQuery q = cn.query();
        q.setForwardOnly(st.range(0) != 0);
        if (!q.exec(QStringLiteral("SELECT a.NumRegisto, a.Data, a.Quantidade, a.Preco, a.Valor, a.NumKilometros, "
                                   "a.NumKilometros - COALESCE(a.NumKilometrosAnterior, 0), f.Descricao, a.Combustivel, c.Descricao "
                                   "FROM TabViaturasAbastecimentos a JOIN TabCombustiveis c ON c.Codigo = a.Combustivel "
                                   "LEFT JOIN TabFornecedores f ON f.Codigo = a.Fornecedor WHERE a.Viatura = 'V1' "
                                   "ORDER BY a.Data, a.NumRegisto")))
            st.SkipWithError("read failed");
        while (q.next()) {
            QStringList l;
            for (int c = 0; c < 10; ++c) l << q.value(c).toString();
            linhas.push_back(std::move(l));
        }
        if (linhas.size() != size_t(DaViatura)) st.SkipWithError("read failed");
        benchmark::DoNotOptimize(linhas.data());
    }
}

DadosAbastecimentos::Abastecimento novo()
{
    DadosAbastecimentos::Abastecimento a;
    a.viatura = QStringLiteral("V1");
    a.data = QStringLiteral("2030-01-01");
    a.fornecedor = QStringLiteral("F1");
    a.combustivel = QStringLiteral("G");
    a.condutor = QStringLiteral("C1");
    a.quantidade = Money::fromInt(40);
    a.preco = *Money::parse(QStringLiteral("1.5"));
    a.valor = Money::fromInt(60);
    a.numKilometros = Money::fromInt(10000000);
    return a;
}

void BM_Controlos(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    const DadosAbastecimentos::Abastecimento a = novo();
    for (auto _ : st) {
        const Result<DadosAbastecimentos::Verificacao> v = DadosAbastecimentos::verifica(cn, a, a.numKilometros, {});
        if (!v || v->recusa) st.SkipWithError("check failed");
    }
}

// Each round rewrites the same fill: its exit is found among the vehicle's 50,000 by its key.
void BM_Gravacao(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    DadosAbastecimentos::Gravacao g;
    g.novo = novo();
    g.controlos.ignora30Dias = true;
    Result<DadosAbastecimentos::Resultado> r = DadosAbastecimentos::grava(cn, g);
    if (!r || r->desfecho != DadosAbastecimentos::Desfecho::Feito) return st.SkipWithError("first save failed");
    for (auto _ : st) {
        g.carregado = **DadosAbastecimentos::le(cn, r->numRegisto);
        r = DadosAbastecimentos::grava(cn, g);
        if (!r || r->desfecho != DadosAbastecimentos::Desfecho::Feito) st.SkipWithError("save failed");
    }
}

// The save writes through the configuration database (its audit line): one copied from the run's
// template, with the benchmark's login in it.
QString g_config;

bool prepara()
{
    if (Bench::criaBase("marvolen_bench_movimentos").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    g_config = Bench::criaConfig("marvolen_bench_movimentos_cfg");
    if (g_config.isEmpty()) return false;
    return corre(cn, {
        "INSERT INTO TabViaturas (Codigo, Descricao, Matricula, Combustivel) VALUES ('V1', 'Carrinha', '11-AA-22', 'G'), "
        "('V2', 'Outra', '22-BB-33', 'G'), ('V3', 'Mais uma', '33-CC-44', 'G')",
        "INSERT INTO TabPecas (Codigo, Descricao) VALUES ('GAS', 'Gasóleo')",
        "INSERT INTO TabCombustiveis (Codigo, Descricao, Peca, Preco) VALUES ('G', 'Gasóleo', 'GAS', 1.5)",
        "INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Bomba A'), ('F2', 'Bomba B')",
        "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, Preco, NumKilometros, NumKilometrosAnterior, "
        "Fornecedor, Combustivel, Condutor) SELECT 'V' || (1 + i % 3), to_char(DATE '2000-01-01' + i / 8, 'YYYY-MM-DD'), 40, 60, "
        "1.5, i * 10, 0, 'F' || (1 + i % 2), 'G', 'C1' FROM generate_series(1, 150000) i",
        "INSERT INTO MovProduto (Viatura, Data, TipoAfecta, PecaCodigo, Quantidade, Total, ChaveLiga) "
        "SELECT Viatura, Data, 'S+', 'GAS', Quantidade, Valor, Fornecedor || Data FROM TabViaturasAbastecimentos",
        "ANALYZE",
    });
}

} // namespace

BENCHMARK(BM_PainelAbastecimentos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListaDaViatura)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LeituraNua)->ArgName("porLinha")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Controlos)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Gravacao)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv)
{
    return Bench::correComJanelas(argc, argv, prepara, [] {
        Bench::apagaBase(Bench::base());
        Bench::apagaBase(g_config);
    });
}
