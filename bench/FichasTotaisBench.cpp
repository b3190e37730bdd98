// The vehicle sheet's seven summing histories: one vehicle with 10,000 movements (fuel fills with
// counter offsets and notes, works, repairs and accidents with wrapping texts, insurances,
// inspections), every option ticked, in both layouts to the display list and to PDF; and the
// compact sheet of 2,000 vehicles with 100 movements each. Beside each, the sections' own queries
// sent bare (the code in the text), a vehicle at a time, and each section's rows in one query.
// MARVOLEN_BENCH_PDF=<folder> keeps the PDFs; the server's sums of the one vehicle are printed.
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "core/MainMod.h"
#include "db/Lista.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "vehiclesheet/Ficha.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace FichasViaturas;
using Bench::abre;
using Bench::corre;

constexpr int Frota = 2000;
const QString Uma = QStringLiteral("U0001");
const QString MarcaFrota = QStringLiteral("FR");

const QList<Opcao> &totalizadas()
{
    static const QList<Opcao> o{Opcao::AbastecimentosCorrido, Opcao::AbastecimentosMeses, Opcao::Trabalhos, Opcao::Seguros,
                                Opcao::Inspeccoes,            Opcao::Reparacoes,          Opcao::Acidentes};
    return o;
}

QString pastaPdf() { return qEnvironmentVariable("MARVOLEN_BENCH_PDF"); }

// The run as the window makes it: read, drawn to the display list, written to PDF.
bool ficha(benchmark::State &st, DbConnection &cn, const Pedido &p, const QString &nome)
{
    const int antes = leituras();
    QElapsedTimer t;
    t.start();
    const Result<QList<Viatura>> v = le(cn, p);
    if (!v || v->isEmpty()) return false;
    st.counters["leitura_ms"] = double(t.restart());
    cPrinter prt;
    if (prt.Init(nullptr, Titulo, 1, QStringLiteral("S"), p.orientacao) < 0) return false;
    prt.setJumpLine(prt.mY() - 18);
    const auto fim = p.discriminadas ? Imprime_Fichas_Discriminadas(prt, p, *v) : Imprime_Fichas(prt, p, *v);
    if (!fim) return false;
    prt.Show(true, 4, true);
    Bench::GuardaDocumento &g = Bench::guarda();
    if (!g.doc) return false;
    st.counters["desenho_ms"] = double(t.restart());
    const QString pasta = pastaPdf().isEmpty() ? Bench::pasta().path() : pastaPdf();
    // The processor's time beside the wall's: the machine is shared.
    const std::clock_t cpu = std::clock();
    if (!Impressao::escrevePdf(*g.doc, pasta + u'/' + nome + QStringLiteral(".pdf")).ok()) return false;
    st.counters["pdf_ms"] = double(t.elapsed());
    st.counters["pdf_cpu_ms"] = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    st.counters["paginas"] = double(g.doc->paginas.size());
    st.counters["instrucoes"] = double(leituras() - antes);
    st.counters["viaturas"] = double(v->size());
    g.doc.reset();
    return true;
}

Pedido umaViatura(bool discriminadas)
{
    Pedido p{.janela = Bench::janela()};
    p.codigos[0] = Uma;
    for (const OpcaoLista &o : opcoes()) p.marcadas << o.legenda;
    p.discriminadas = discriminadas;
    p.orientacao = 1;
    return p;
}

void BM_UmaViaturaCompacta(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!ficha(st, cn, umaViatura(false), QStringLiteral("uma-compacta"))) return st.SkipWithError("sheet failed");
}

void BM_UmaViaturaDiscriminada(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!ficha(st, cn, umaViatura(true), QStringLiteral("uma-discriminada"))) return st.SkipWithError("sheet failed");
}

void BM_FrotaCompacta(benchmark::State &st)
{
    Pedido p{.janela = Bench::janela()};
    p.codigos[1] = MarcaFrota;
    for (const Opcao o : totalizadas()) p.marcadas << opcoes()[size_t(o)].legenda;
    DbConnection cn = abre(Bench::base());
    for (auto _ : st)
        if (!ficha(st, cn, p, QStringLiteral("frota-compacta"))) return st.SkipWithError("sheet failed");
}

// A section's statement made by its read's builder, with `onde` in its text and no period.
std::string instrucao(const Historico::Leitura &l, const QString &onde)
{
    QVariantList valores;
    const Result<QString> sql = Execucao::instrucao(Historico::colunas(l), Historico::origem(l, {Execucao::Condicao{onde, {}}}), valores);
    return sql ? sql->toStdString() : std::string();
}
// A section's query with the vehicle's code in its text and no period.
std::string deViatura(const Seccao &s, const QString &codigo)
{
    return instrucao(s.consulta, s.consulta.coluna(s.consulta.colunaViatura) + QStringLiteral(" = '") + codigo + u'\'');
}
// The same rows of every vehicle in one query, by vehicle first.
std::string deTodas(const Seccao &s)
{
    Historico::Leitura l = s.consulta;
    const QString viatura = l.coluna(l.colunaViatura);
    l.ordem.prepend(viatura);
    return instrucao(l, viatura + QStringLiteral(" LIKE 'F%'"));
}

int nuaDeViatura(Bench::LigacaoNua &nua, const QString &codigo)
{
    int total = 0;
    for (const Opcao o : totalizadas()) {
        int n = 0;
        const std::vector<std::string> r = nua.leTexto(deViatura(*seccao(o), codigo).c_str(), n);
        if (n < 0) return -1;
        total += n;
        benchmark::DoNotOptimize(r.data());
    }
    return total;
}

// The seven sections' rows of the one vehicle (the fills twice, as the sheet reads them).
void BM_UmaViaturaNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    for (auto _ : st) {
        const int n = nuaDeViatura(nua, Uma);
        if (n != 13000) return st.SkipWithError("bare read failed");
        st.counters["linhas"] = n;
    }
}

void BM_FrotaNuaPorViatura(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    for (auto _ : st) {
        int total = 0;
        for (int i = 1; i <= Frota; ++i) total += nuaDeViatura(nua, u'F' + QString::number(i).rightJustified(4, u'0'));
        if (total != Frota * 130) return st.SkipWithError("bare read failed");
        st.counters["linhas"] = total;
    }
}

void BM_FrotaNua(benchmark::State &st)
{
    Bench::LigacaoNua nua;
    for (auto _ : st) {
        int total = 0;
        for (const Opcao o : totalizadas()) {
            int n = 0;
            const std::vector<std::string> r = nua.leTexto(deTodas(*seccao(o)).c_str(), n);
            total += n;
            benchmark::DoNotOptimize(r.data());
        }
        if (total != Frota * 130) return st.SkipWithError("bare read failed");
        st.counters["linhas"] = total;
    }
}

// The movements of vehicle `v` (a SQL expression), `k` the scale of each table's count.
QString movimentos(const QString &v, int k, const QString &serie)
{
    const QString texto = QStringLiteral("repeat('texto que se estende por várias linhas da coluna ', 4)");
    return QStringLiteral(
               // fills: rising readings stored as the fill editor stores them (the counter's own reading
               // plus the replaced counters' offset, which every later fill carries), the counter
               // replaced at the 500th fill and every 1000th after it, a note every 10th
               "INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Preco, Valor, NumKilometros, NumKilometrosAnterior, "
               "Observacao, Fornecedor) SELECT %1, to_char(DATE '2010-01-01' + i * 3 / %2, 'YYYY-MM-DD'), 40 + i %% 17 + 0.25, "
               "1.459, round((40 + i %% 17 + 0.25) * 1.459, 2), 10000 + i * 37, CASE WHEN i >= 500 THEN 10000 + ((i - 500) / 1000 * "
               "1000 + 500) * 37 - 20 ELSE 0 END, CASE WHEN i %% 10 = 0 THEN 'Nota do "
               "abastecimento ' || i || ' ' || %4 END, 'F' || (i %% 7) FROM %3(0, 30 * %2 - 1) i;"
               "INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, HoraVolta, KmSaida, KmEntrada, NumKilometros, Consumo, Custo) "
               "SELECT %1, to_char(DATE '2010-01-01' + i * 6 / %2, 'YYYY-MM-DD'), '08:00', '17:30', 1000 + i * 80, 1080 + i * 80, 80, "
               "9.5, 120.25 + i %% 10 FROM %3(0, 15 * %2 - 1) i;"
               "INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, Descricao, Fornecedor, NumObra, DespesasMaterial, "
               "DespesasServicos, NumKilometros) SELECT %1, to_char(DATE '2010-01-01' + i * 6 / %2, 'YYYY-MM-DD'), '09:15', "
               "'Reparação ' || i || ' ' || %4, 'F' || (i %% 7), 'OB' || i, CASE WHEN i %% 9 <> 0 THEN 100 + i %% 50 END, 50.5, "
               "20000 + i * 40 FROM %3(0, 15 * %2 - 1) i;"
               "INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Descricao, Zona, Seguradoras, Despesas) SELECT %1, "
               "to_char(DATE '2010-01-01' + i * 9 / %2, 'YYYY-MM-DD'), '14:00', 'Acidente ' || i || ' ' || %4, CASE WHEN i %% 3 <> 0 "
               "THEN 'Zona ' || %4 END, CASE WHEN i %% 2 = 0 THEN 'Seguradoras ' || %4 END, 250.75 + i %% 13 FROM %3(0, 10 * %2 - 1) i;"
               "INSERT INTO TabViaturasSeguros (Viatura, Seguradora, NumApolice, DataSeguro, DataValidade, Duracao, CustoSeguro, "
               "AgravamentoSeguro, ValorApolice, FormaPagamento, TipoSeguro) SELECT %1, 'S' || (i %% 5), 'AP' || i, "
               "to_char(DATE '2010-01-01' + i * 6 / %2, 'YYYY-MM-DD'), to_char(DATE '2011-01-01' + i * 6 / %2, 'YYYY-MM-DD'), "
               "'Anual', 300.4 + i %% 20, 12.5, 10000 + i, 'Mensal', 'Todos os riscos' FROM %3(0, 15 * %2 - 1) i;"
               "INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Obrigatoria, Fornecedor, Morada, Localidade, Contactos, "
               "Resultado, Valor) SELECT %1, to_char(DATE '2010-01-01' + i * 6 / %2, 'YYYY-MM-DD'), '11:00', 'S', 'F' || (i %% 7), "
               "'Rua ' || i, 'Porto', 'Contactos ' || i || ' ' || %4, 'Aprovada', 31.85 + i %% 4 FROM %3(0, 15 * %2 - 1) i")
        .arg(v)
        .arg(k)
        .arg(serie, texto)
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool prepara()
{
    if (Bench::criaBase("marvolen_bench_fichas_totais").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    MainMod::DescEmpresa = QStringLiteral("Transportes do Norte, Lda");
    MainMod::CasasDec = 2;
    MainMod::CasasDecPrecos = 3;
    if (!corre(cn, {
            "INSERT INTO TabFornecedores (Codigo, Descricao) SELECT 'F' || i, 'Fornecedor ' || i FROM generate_series(0, 5) i",
            "INSERT INTO TabSeguros (Codigo, Descricao) SELECT 'S' || i, 'Seguradora de nome comprido ' || i FROM generate_series(0, 4) i",
            "INSERT INTO TabViaturas (Codigo, Matricula, Descricao, UnidadeContagem) VALUES ('U0001', 'AA-00-00', 'Viatura de longo "
            "historial', 'Km')",
            "INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Marca, UnidadeContagem) SELECT 'F' || lpad(i::text, 4, '0'), "
            "lpad((i % 100)::text, 2, '0') || '-' || chr(65 + i % 26) || chr(65 + i / 26 % 26) || '-' || lpad((i / 100)::text, 2, '0'), "
            "'Viatura ' || i, 'FR', 'Km' FROM generate_series(1, 2000) i",
        }))
        return false;
    // The one vehicle's 10,000 (100 scaled by 100); the fleet's 100 each, a vehicle per series value.
    for (const QString &s : movimentos(QStringLiteral("'U0001'"), 100, QStringLiteral("generate_series")).split(u';'))
        if (!corre(cn, s)) return false;
    const QString frota = movimentos(QStringLiteral("'F' || lpad(v::text, 4, '0')"), 1, QStringLiteral("generate_series"));
    for (QString s : frota.split(u';')) {
        s.replace(QStringLiteral(" FROM generate_series("), QStringLiteral(" FROM generate_series(1, 2000) v, generate_series("));
        if (!corre(cn, s)) return false;
    }
    if (!corre(cn, QStringLiteral("ANALYZE"))) return false;
    // The server's sums of the one vehicle as text, to compare with the printed totals.
    Bench::LigacaoNua nua;
    int n = 0;
    const char *somas =
        "SELECT 'abastecimentos', sum(Quantidade)::text, sum(Valor)::text FROM TabViaturasAbastecimentos WHERE Viatura = 'U0001' "
        "UNION ALL SELECT 'trabalhos', sum(NumKilometros)::text || ' ' || sum(Consumo)::text, sum(Custo)::text FROM "
        "TabViaturasTrabalho WHERE Viatura = 'U0001' UNION ALL SELECT 'reparacoes', sum(DespesasMaterial)::text || ' ' || "
        "sum(DespesasServicos)::text, sum(COALESCE(DespesasMaterial, 0) + COALESCE(DespesasServicos, 0))::text FROM "
        "TabViaturasReparacoes WHERE Viatura = 'U0001' UNION ALL SELECT 'acidentes', '', sum(Despesas)::text FROM "
        "TabViaturasAcidentes WHERE Viatura = 'U0001' UNION ALL SELECT 'seguros', sum(CustoSeguro)::text, sum(ValorApolice)::text "
        "FROM TabViaturasSeguros WHERE Viatura = 'U0001' UNION ALL SELECT 'inspeccoes', '', sum(Valor)::text FROM "
        "TabViaturasInspeccoes WHERE Viatura = 'U0001'";
    const std::vector<std::string> r = nua.leTexto(somas, n);
    for (int i = 0; i < n; ++i) std::fprintf(stderr, "sum %s: %s | %s\n", r[size_t(3 * i)].c_str(), r[size_t(3 * i + 1)].c_str(), r[size_t(3 * i + 2)].c_str());
    return n == 6;
}

} // namespace

BENCHMARK(BM_UmaViaturaCompacta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UmaViaturaDiscriminada)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UmaViaturaNua)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FrotaCompacta)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FrotaNuaPorViatura)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FrotaNua)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
