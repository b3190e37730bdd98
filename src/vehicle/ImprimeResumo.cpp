/*
 * Lays out the printed summary of a vehicle: listing header, chart picture, table of figures and
 * footer. desenha sets the page-break line, picks the fuel or the repairs table by its key and
 * closes with the footer. Both tables carry a running line position, compare it with the
 * page-break line before each row, and after a break draw the header and captions again before
 * going on. The fuel table can fail on a figure too large for an amount; the repairs table has no
 * failure to report.
 */
#include "vehicle/ImprimeResumo.h"

#include "core/ErrorBox.h"
#include "core/MainMod.h"
#include "core/Textos.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

#include <cmath>

namespace ImprimeResumo {

namespace {

const QString Fonte = QStringLiteral("Times New Roman");

Impressao::TextoValor numero(Money v, int decimais) { return Impressao::montante(v, decimais); }

// A figure divided by 100 in floating point, rounded to an amount's four decimals.
Money centesimo(Money v) { return Money::fromDouble(v.toDouble() / 100.0).value_or(Money()); }

// Spans columns 10 to 190 (10 + 180), the same edges as the rules drawn with PLine. Both tables
// draw it before their caption texts, so that the white filling lies under them.
void caixa(cPrinter &prt, double linha, double altura)
{
    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    prt.PBox(linha, 10, 180, altura, 1);
}

// The picture of the chart under the title; the line below it.
double grafico(cPrinter &prt, double linha, const QImage &imagem)
{
    if (!imagem.isNull()) {
        const qint16 n = prt.PNewImg(imagem);
        // Between the table's edges (the design's 190 wide from column 20 ran off the page); a
        // picture that cannot be drawn leaves its place empty.
        (void)prt.PDrawImg(n, linha, 20, 170, 100, 0);
    }
    // The advance is the same with or without a picture, so the table starts at a fixed place: 100
    // for the picture and 20 of space below it.
    return linha + 120;
}

Status combustivel(cPrinter &prt, const DadosViaturas::ModeloGrafico &m, const QImage &imagem, qint16 unidade,
                   const QString &contagem)
{
    const QString titulo = QStringLiteral("Relação de Custos / Consumos");
    double linha = grafico(prt, ImprimirCabecalho(prt, titulo), imagem);
    // Moves the shared line on by 6 and leaves the row font set, so it has to run after each
    // header, which leaves a bold font behind.
    const auto legendas = [&] {
        prt.PFont(Fonte, 8, true);
        caixa(prt, linha - 4, 4);
        prt.L(QStringLiteral("ANO"), linha, 11);
        prt.r(QStringLiteral("Custo (1 %1)").arg(contagem), linha, 100);
        prt.r(QStringLiteral("Consumo (1 %1)").arg(contagem), linha, 130);
        prt.r(QStringLiteral("Custo (100 %1)").arg(contagem), linha, 160);
        prt.r(QStringLiteral("Consumo (100 %1)").arg(contagem), linha, 190);
        linha += 6;
        prt.PFont(Fonte, 10, false);
    };
    legendas();
    const Money cem = Money::fromInt(100);
    for (int c = 0; c < m.categorias(); ++c) {
        if (linha > prt.JumpLine()) {
            prt.PNP();
            // The caption box starts 4 above the current line; the extra 4 keeps it clear of the
            // header.
            linha = ImprimirCabecalho(prt, titulo) + 4;
            legendas();
        }
        prt.L(m.rotulos[c].value(0), linha, 11);
        const Money custo = m.valor(c, 0), consumo = m.valor(c, 1);
        // The model holds figures for one analysis unit and the other pair is derived from it.
        // With unit 1, a cost of 0.12 prints as 0.12 and 12; with unit 100, a cost of 12.5 prints
        // as 0.125 and 12.5. For another unit the four stay empty and just the label is printed.
        std::optional<Money> v[4];
        if (unidade == 1) {
            const QString de = QStringLiteral(" a cada 100 %1 de %2").arg(contagem, m.rotulos[c].value(0));
            const Result<Money> c100 = ErrorBox::cabe(Money::produto(custo, cem), QStringLiteral("O custo") + de);
            // Leaves the table half drawn: desenha passes the error on without a footer, and the
            // rows already printed stay on the document.
            if (!c100) return c100.error();
            const Result<Money> k100 = ErrorBox::cabe(Money::produto(consumo, cem), QStringLiteral("O consumo") + de);
            if (!k100) return k100.error();
            v[0] = custo, v[1] = consumo, v[2] = *c100, v[3] = *k100;
        } else if (unidade == 100) v[0] = centesimo(custo), v[1] = centesimo(consumo), v[2] = custo, v[3] = consumo;
        const int colunas[4] = {100, 130, 160, 190};
        for (int i = 0; i < 4; ++i)
            if (v[i]) prt.r(numero(*v[i], i < 2 ? MainMod::CasasDecPrecos : MainMod::CasasDec), linha, colunas[i]);
        linha += 4;
    }
    return {};
}

void reparacoes(cPrinter &prt, const DadosViaturas::ModeloGrafico &m, const QImage &imagem)
{
    const QString titulo = QStringLiteral("Custos de Reparação / Manutenção");
    double linha = grafico(prt, ImprimirCabecalho(prt, titulo), imagem);
    // With 32 series the bands cover 0 to 14, 15 to 29 and 30 to 31. The lower bound of 1 in the
    // loop lets a model without series still print one band with the years alone.
    const int series = int(m.series.size());
    // More interventions than one band holds go on in further bands, below one another.
    for (int inicio = 0; inicio < std::max(series, 1); inicio += ColunasPorBanda) {
        const int fim = std::min(series, inicio + ColunasPorBanda);
        const double p = passo(fim - inicio);
        const auto legendas = [&] {
            caixa(prt, linha, 10);
            linha += 6;
            prt.PFont(Fonte, 8, true);
            prt.L(QStringLiteral("ANO"), linha + 1, 11);
            prt.PFont(Fonte, 7, false);
            // The first series of a band stands at the right and the others follow leftwards.
            // Captions start from 169 and figures from 188, but both step by p, which keeps them
            // aligned.
            double x = 169;
            // Headings of a narrow step take its width, so that neighbours do not overprint.
            const double largura = std::min(15.0, p);
            for (int s = inicio; s < fim; ++s) {
                // The first seven characters of the legend are left out; a legend no longer than
                // that prints an empty heading.
                prt.m(m.series[s].legenda.mid(7, 100), linha - 5, x + 6, 10, largura, 1);
                x -= p;
            }
            linha += 10;
            prt.PFont(Fonte, 8, false);
        };
        // A further band needs 30 free: its captions take 16, then rows fit at 16, 20, 24 and 28,
        // so captions are not left alone at the foot of a page.
        if (inicio > 0 && linha + 30 > prt.JumpLine()) {
            prt.PNP();
            linha = ImprimirCabecalho(prt, titulo);
        }
        legendas();
        for (int c = 0; c < m.categorias(); ++c) {
            if (linha > prt.JumpLine()) {
                prt.PNP();
                linha = ImprimirCabecalho(prt, titulo);
                legendas();
            }
            prt.L(m.rotulos[c].value(0), linha, 10);
            prt.PLine(linha, 10, linha, 190, 1);
            double x = 188;
            for (int s = inicio; s < fim; ++s) {
                const Money v = m.valor(c, s);
                // A zero figure leaves its cell blank.
                if (v != Money()) prt.r(numero(v, MainMod::CasasDec), linha, x);
                x -= p;
            }
            linha += 4;
        }
        linha += 6;
    }
}

} // namespace

// Keeps the leftmost figure clear of the year at column 10, counting back from 188: 5 columns end
// at 108, 10 at 53 and 15 at 48. More than ColunasPorBanda in one band would run on towards the
// year.
double passo(int colunas)
{
    if (colunas <= 5) return 20;
    if (colunas <= 10) return 15;
    return 10;
}

double ImprimirCabecalho(cPrinter &prt, const QString &titulo)
{
    const double linha = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
    prt.PFont(Fonte, 12, false);
    prt.L(titulo, linha, 10, {}, {}, false, true);
    prt.PFont(Fonte, 10, true);
    prt.PLine(linha + 2, 10, linha + 2, 190, 1);
    return linha + 12;
}

Status desenha(cPrinter &prt, const QString &chave, const DadosViaturas::ModeloGrafico &m, const QImage &grafico,
               qint16 unidade, const QString &contagem)
{
    // Has to come before the tables, whose loops read it; it keeps the last 15 of the page free of
    // new rows.
    prt.setJumpLine(prt.mY() - 15);
    if (chave == QLatin1String("ABASTECIMENTO")) {
        if (Status s = combustivel(prt, m, grafico, unidade, contagem); !s) return s;
    } else if (chave == QLatin1String("REPARACAO")) reparacoes(prt, m, grafico);
    Impressoes::RodapeListagem(prt, 10, 190);
    return {};
}

} // namespace ImprimeResumo
