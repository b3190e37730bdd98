// The inventory map ("Mapa de Inventário") of 10,000 parts over a journal of 1,000,000 stock
// movements, drawn and written to PDF: the map whole (its grouped query, the pages through the
// printer object, the PDF), and its two halves apart, beside a bare grouped stock query read
// through libpq and a bare QPdfWriter loop that writes the same lines at the same places.
#include "BenchJanelas.h"
#include "BenchLigacao.h"
#include "common/EDiv.h"
#include "core/MainMod.h"
#include "print/Documento.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "stock/data/MapasStock.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

using Bench::abre;
using Bench::corre;
using Bench::LigacaoNua;

// The map benchmarks read their items through MapasStock and, where they draw, share
// desenhaEEscreve, while the bare ones take a flat vector of texts from leExistencias. All of them
// work on the database that prepara fills before they run. Each read is checked against this
// count, which must equal the number of parts prepara generates, or the run is marked as an error
// instead of timing a partial map.
constexpr int Pecas = 10000;
const QString Titulo = QStringLiteral("Mapa de Inventário");

// The map's pages for `itens` through a started printer object, as the window's run draws them
// (no question, no audit line), and their PDF.
bool desenhaEEscreve(benchmark::State &st, const QList<MapasStock::Item> &itens, const QString &caminho)
{
    // A new printer object for each call, so no page or position carries over from the round
    // before. A negative result from Init ends the call before anything is drawn.
    cPrinter prt;
    if (prt.Init(nullptr, Titulo, 1, QStringLiteral("S")) < 0) return false;
    prt.setJumpLine(prt.mY() - 15);
    if (!MapasStock::desenhaInventario(prt, Titulo, MapasStock::Filtro(), itens)) return false;
    prt.Show(true, 4, true);
    // The finished document is picked up from the shared holder only after Show; an empty holder
    // counts as a failure, so a run that produced no document can't pass as a fast one.
    Bench::GuardaDocumento &g = Bench::guarda();
    if (!g.doc || !Impressao::escrevePdf(*g.doc, caminho)) return false;
    st.counters["paginas"] = double(g.doc->paginas.size());
    // Emptied last, since the page count above still reads the document. If it stayed, a later
    // round whose Show left nothing would find this old document and pass the check.
    g.doc.reset();
    return true;
}

void BM_MapaInventario(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    const QString caminho = Bench::pasta().filePath(QStringLiteral("inventario.pdf"));
    // Query, drawing and PDF are all timed here; the connection and the path are made once
    // outside. Each round writes to the same path, so the size read after the loop is that of the
    // last file.
    for (auto _ : st) {
        const Result<QList<MapasStock::Item>> itens = MapasStock::itensInventario(cn, MapasStock::Filtro());
        // The result is tested before its size is read, and the return keeps the next line from
        // dereferencing a failed one.
        if (!itens || itens->size() != Pecas) return st.SkipWithError("map query failed");
        if (!desenhaEEscreve(st, *itens, caminho)) return st.SkipWithError("map drawing failed");
    }
    // Decimal megabytes: a file of 2,500,000 bytes shows as 2.5.
    st.counters["PDF_MB"] = double(QFileInfo(caminho).size()) / 1e6;
}

void BM_MapaSoConsulta(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    for (auto _ : st) {
        const Result<QList<MapasStock::Item>> itens = MapasStock::itensInventario(cn, MapasStock::Filtro());
        if (!itens || itens->size() != Pecas) return st.SkipWithError("map query failed");
        benchmark::DoNotOptimize(itens->data());
    }
}

void BM_MapaSoDesenhoEPdf(benchmark::State &st)
{
    DbConnection cn = abre(Bench::base());
    // Read once before the loop, so its cost stays out of the timing and each round draws the same
    // items.
    const Result<QList<MapasStock::Item>> itens = MapasStock::itensInventario(cn, MapasStock::Filtro());
    if (!itens || itens->size() != Pecas) return st.SkipWithError("map query failed");
    const QString caminho = Bench::pasta().filePath(QStringLiteral("inventario-desenho.pdf"));
    for (auto _ : st)
        if (!desenhaEEscreve(st, *itens, caminho)) return st.SkipWithError("map drawing failed");
}

// Every part with its stock over the whole journal, by one grouped query, read as text.
const char *const ExistenciasNuas =
    "SELECT p.Codigo::text, p.Descricao::text, p.Armazem::text, p.Cacifo::text, p.Prateleira::text, "
    "COALESCE(m.e, 0)::text FROM TabPecas p LEFT JOIN (SELECT PecaCodigo, "
    "sum(CASE WHEN TipoAfecta::text IN ('E+', 'S-') THEN Quantidade WHEN TipoAfecta::text IN ('E-', 'S+') THEN -Quantidade "
    "ELSE 0 END) AS e FROM MovProduto GROUP BY PecaCodigo) m ON m.PecaCodigo = p.Codigo "
    "WHERE p.Tipo::text <> 'S' ORDER BY p.Codigo";
// The number of columns ExistenciasNuas selects, used as the step through the flat vector of
// texts: 10,000 parts give 60,000 texts. A column added to the query changes this number and the
// offsets used in BM_PdfNuo.
constexpr int Colunas = 6;

// Runs the bare query and compares the row count that leTexto leaves in n with Pecas. On a
// mismatch it marks the run as failed but still returns what was read, so callers get a vector
// either way.
std::vector<std::string> leExistencias(benchmark::State &st, LigacaoNua &nua)
{
    int n = 0;
    std::vector<std::string> valores = nua.leTexto(ExistenciasNuas, n);
    if (n != Pecas) st.SkipWithError("bare read failed");
    return valores;
}

void BM_ExistenciasNuas(benchmark::State &st)
{
    LigacaoNua nua;
    for (auto _ : st) {
        const std::vector<std::string> v = leExistencias(st, nua);
        benchmark::DoNotOptimize(v.data());
    }
}

// The same lines straight on a QPdfWriter: the header, the band and its captions, the five
// columns of each row (the description cut with "...", the places centred, the stock with two
// decimals on the right) and the footer, positions worked out by hand, no display list.
void BM_PdfNuo(benchmark::State &st)
{
    LigacaoNua nua;
    // Read and converted before the timing. If the read is marked as failed here, the benchmark
    // loop below makes no rounds.
    const std::vector<std::string> v = leExistencias(st, nua);
    struct Linha {
        QString codigo, descricao, armazem, cacifo, prateleira;
        double stock;
    };
    std::vector<Linha> linhas;
    // Six texts make one row: with 12 texts, i takes 0 and 6 and stops at 12. The bound on i +
    // Colunas keeps v[i + 5] inside the vector, and an incomplete last group would be dropped.
    for (size_t i = 0; i + Colunas <= v.size(); i += Colunas)
        linhas.push_back({QString::fromStdString(v[i]), QString::fromStdString(v[i + 1]), QString::fromStdString(v[i + 2]),
                          QString::fromStdString(v[i + 3]), QString::fromStdString(v[i + 4]), QString::fromStdString(v[i + 5]).toDouble()});
    const QString caminho = Bench::pasta().filePath(QStringLiteral("inventario-nuo.pdf"));
    const double tw = 56.7, esq = 340; // twips a millimetre; the left margin, twips
    // Sizes are set in pixels, at 20 a point, because one pixel is one twip at the writer's 1440
    // dots an inch: 8 pt becomes 160. A point size would make the metrics below, built without a
    // device, measure at another resolution than the PDF's.
    const auto fonte = [](double pt, bool negrito) {
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPixelSize(int(pt * 20));
        f.setBold(negrito);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    };
    const QFont f8 = fonte(8, false), f8b = fonte(8, true), f7b = fonte(7, true), f12 = fonte(12, false), f12b = fonte(12, true);
    const QFontMetricsF m8(f8), m8b(f8b), m7b(f7b), m12(f12), m12b(f12b);
    const QLocale pt(QLocale::Portuguese, QLocale::Portugal);
    // Takes the bottom of the text line in millimetres, while drawText wants the baseline. It goes
    // up one line spacing to the top, then down by the ascent: at 27 mm (1530.9 twips), with a
    // spacing of 180 and an ascent of 140, the baseline is 1490.9. The metrics must belong to the
    // font set on the painter.
    const auto fundo = [&](QPainter &p, const QFontMetricsF &m, double linhaMm, double xTw, const QString &s) {
        p.drawText(QPointF(xTw, linhaMm * tw - m.lineSpacing() + m.ascent()), s);
    };
    // The edges are millimetres from the left margin, which is added here: 130 to 142 centres on
    // 136 mm, that is 340 + 7711.2 = 8051.2 twips, less half the text's width.
    const auto centra = [&](QPainter &p, const QFontMetricsF &m, double linhaMm, double de, double ate, const QString &s) {
        fundo(p, m, linhaMm, esq + ((de + ate) / 2) * tw - m.horizontalAdvance(s) / 2, s);
    };
    // The width is in twips and is measured with the 8 pt font, so f8 must be the one drawing.
    // Text that fits, an empty one included, comes back unchanged; otherwise one character at a
    // time is dropped until the text with its dots fits. If nothing fits, the first character and
    // the dots are returned even though they are too wide.
    const auto corta = [&](const QString &s, double largura) {
        if (m8.horizontalAdvance(s) <= largura) return s;
        for (qsizetype n = s.size(); n >= 1; --n) {
            const QString c = s.left(n) + QStringLiteral("...");
            if (m8.horizontalAdvance(c) <= largura) return c;
        }
        return s.left(1) + QStringLiteral("...");
    };
    // Rounds up: 10,000 rows at 64 a page give 10,063 / 64 = 157 pages, the last with 16 rows.
    const int porPagina = 64, paginas = int((linhas.size() + porPagina - 1) / porPagina);
    for (auto _ : st) {
        QPdfWriter w(caminho);
        // 1440 dots an inch make one unit a twip, which all the positions here rely on.
        // Resolution, margins and page size are set before the painter opens, so that they hold
        // from the first page; the zero margins put the origin at the corner of the paper.
        w.setResolution(1440);
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        for (int pg = 0; pg < paginas; ++pg) {
            // The painter starts on a first page already, so asking for one at pg 0 would leave a
            // blank page in front.
            if (pg > 0) w.newPage();
            p.setFont(f12b);
            fundo(p, m12b, 10, esq + 10 * tw, MainMod::DescEmpresa);
            p.setFont(f12);
            fundo(p, m12, 15, esq + 10 * tw, Titulo);
            p.drawRect(QRectF(esq + 10 * tw, 17 * tw, 180 * tw, 6 * tw));
            p.setFont(f8b);
            fundo(p, m8b, 22, esq + 10 * tw, QStringLiteral("Código"));
            fundo(p, m8b, 22, esq + 40 * tw, QStringLiteral("Descrição"));
            p.setFont(f7b);
            centra(p, m7b, 20, 130, 166, QStringLiteral("Localização"));
            p.drawLine(QPointF(esq + 130 * tw, 20 * tw), QPointF(esq + 166 * tw, 20 * tw));
            centra(p, m7b, 23, 130, 142, QStringLiteral("Armaz."));
            centra(p, m7b, 23, 142, 154, QStringLiteral("Cacifo"));
            centra(p, m7b, 23, 154, 166, QStringLiteral("Pratel."));
            p.setFont(f8b);
            fundo(p, m8b, 22, esq + 190 * tw - m8b.horizontalAdvance(QStringLiteral("Existência")), QStringLiteral("Existência"));
            p.setFont(f8);
            double y = 27;
            // Page pg takes rows 64 * pg up to 64 * (pg + 1), cut at the end of the list: the last
            // page, pg 156, draws rows 9984 to 9999.
            for (size_t i = size_t(pg) * porPagina; i < std::min(linhas.size(), size_t(pg + 1) * porPagina); ++i, y += 4) {
                const Linha &l = linhas[i];
                fundo(p, m8, y, esq + 10 * tw, l.codigo);
                fundo(p, m8, y, esq + 40 * tw, corta(l.descricao, 90 * tw));
                centra(p, m8, y, 130, 142, l.armazem);
                centra(p, m8, y, 142, 154, l.cacifo);
                centra(p, m8, y, 154, 166, l.prateleira);
                // The Portuguese locale writes a decimal comma: 12.5 becomes "12,50". Its width is
                // then subtracted from the right edge at 190 mm.
                const QString s = pt.toString(l.stock, 'f', 2);
                fundo(p, m8, y, esq + 190 * tw - m8.horizontalAdvance(s), s);
            }
            p.drawLine(QPointF(10 * tw, 274 * tw), QPointF(190 * tw, 274 * tw));
            fundo(p, m8, 278, 10 * tw, Impressoes::textoEmissao());
            fundo(p, m8, 282, 10 * tw, Impressoes::textoProcessado());
            const QString n = QStringLiteral("Página: %1 / %2").arg(pg + 1).arg(paginas);
            fundo(p, m8, 278, esq + 190 * tw - m8.horizontalAdvance(n), n);
        }
        // Completes the PDF within the round. The painter is declared after the writer, so it is
        // also destroyed before it.
        p.end();
    }
    st.counters["paginas"] = double(paginas);
    st.counters["PDF_MB"] = double(QFileInfo(caminho).size()) / 1e6;
}

bool prepara()
{
    // The steps depend on their order: the database, then the company's preparation, then the
    // rows. A failure in any of them returns false.
    if (Bench::criaBase("marvolen_bench_inventario").isEmpty()) return false;
    DbConnection cn = abre(Bench::base());
    if (!Bench::preparaEmpresa(cn)) return false;
    Bench::contextoDaEmpresa(Bench::base());
    MainMod::DescEmpresa = QStringLiteral("Transportes do Norte, Lda");
    MainMod::CasasDecPrecos = 2;
    MainMod::MostraFiltrosCab = QStringLiteral("N");
    // No part gets type 'S', which the bare query leaves out, so all 10,000 come back. Movement i
    // belongs to part 1 + i % 10000 and takes its kind from i % 6: i = 13 is an 'S+' of part
    // P000014 with quantity 1 + 0 + 0.25 = 1.25. ANALYZE comes last so that the planner's
    // statistics cover the rows just inserted.
    return corre(cn, {
        // A part in ten with a description longer than its 90 mm.
        "INSERT INTO TabPecas (Codigo, Descricao, Tipo, Armazem, Cacifo, Prateleira) SELECT 'P' || lpad(i::text, 6, '0'), "
        "CASE WHEN i % 10 = 0 THEN 'Filtro de óleo de substituição para motores diesel de camião, ref. ' || i "
        "ELSE 'Peça nº ' || i END, CASE WHEN i % 3 = 0 THEN 'C' ELSE 'P' END, 'A' || i % 9, 'C' || i % 40, 'PR' || i % 7 "
        "FROM generate_series(1, 10000) i",
        // 100 movements a part: entries, exits and their returns.
        "INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade, Preco, Total) "
        "SELECT to_char(DATE '2015-01-01' + i % 3650, 'YYYY-MM-DD'), (ARRAY['E+', 'S+', 'S+', 'E-', 'S-', 'E+'])[1 + i % 6], "
        "'P' || lpad((1 + i % 10000)::text, 6, '0'), 1 + i % 13 + (i % 4) * 0.25, 2.5, 2.5 * (1 + i % 13) "
        "FROM generate_series(0, 999999) i",
        "ANALYZE",
    });
}

} // namespace

BENCHMARK(BM_MapaInventario)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MapaSoConsulta)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MapaSoDesenhoEPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExistenciasNuas)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PdfNuo)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv) { return Bench::correImpressoes(argc, argv, prepara); }
