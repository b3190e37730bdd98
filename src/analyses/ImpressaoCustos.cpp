/*
 * Prints the two cost charts side by side and, beneath them, the yearly and monthly tables filled
 * row by row in step. desenha runs the whole job from the PaginaCustos it is given and repeats the
 * page head and the table headings on each new page. The charts are drawn once, so on later pages
 * the tables start directly under the head.
 */
#include "analyses/ImpressaoCustos.h"

#include "core/MainMod.h"
#include "print/Componente.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"

#include <algorithm>

namespace AnaliseCustos {

namespace {

const QString TNR = QStringLiteral("Times New Roman");

void preenchimento(cPrinter &prt) { prt.PFill(1, 0, 0xFFFFFF, 0, 0.1); }

void cabecalhosTabelas(cPrinter &prt, double t)
{
    prt.PFont(TNR, 8, true);
    preenchimento(prt);
    prt.PBox(t, 10, 80, 4, 1);
    prt.L(QStringLiteral("Ano"), t + 4, 11);
    prt.r(QStringLiteral("Valor"), t + 4, 90);
    prt.PBox(t, 104, 81, 4, 1);
    prt.L(QStringLiteral("Mês"), t + 4, 105);
    prt.r(QStringLiteral("Valor"), t + 4, 185);
    prt.PFont(TNR, 10);
}

} // namespace

double cabecalhoPagina(cPrinter &prt, const PaginaCustos &p)
{
    const double h = Impressoes::CabecalhoListagem(prt, 1, 0, 190);
    prt.PFont(TNR, 12, true, false, true);
    prt.L(p.legenda, h, 10);
    prt.PFont(TNR, 12);
    preenchimento(prt);
    double d = h + 2;
    // The printer pointer is tested before its page count is asked. The block moves the returned
    // line from h + 12 to h + 33.
    if (prt.VSPrinter() && prt.VSPrinter()->contaPaginas() == 1 && MainMod::MostraFiltrosCab == u"S") {
        static const char *const rotulos[] = {"Viatura    : ", "Marca      : ", "Modelo     : ",
                                              "Categoria  : ", "Cor        : ", "Combustível: "};
        prt.PFont(QStringLiteral("Courier New"), 6);
        prt.PBox(h + 2, 10, 180, 20, 1);
        for (int i = 0; i < 6; ++i) prt.L(QString::fromUtf8(rotulos[i]) + p.filtros[size_t(i)], h + 5 + 3 * i, 11);
        d = h + 23;
    }
    prt.PLine(d + 5, 10, d + 5, 190, 1);
    return d + 10;
}

void desenha(cPrinter &prt, const PaginaCustos &p)
{
    const double topo = cabecalhoPagina(prt, p);
    for (const auto &[imagem, x] : {std::pair{&p.graficoAnual, 5.0}, std::pair{&p.graficoMensal, 100.0}}) {
        // A missing picture leaves its place blank; neither the other picture nor the tables move.
        if (imagem->isNull()) continue;
        (void)prt.PDrawImg(prt.PNewImg(*imagem), topo, x, 80, 80);
    }
    // Under the pictures when the header is tall, so that they never reach into the tables.
    double t = std::max(146.0, topo + 82);
    cabecalhosTabelas(prt, t);
    double y = t + 10;
    // The longer list sets the number of rows: with 3 years and 12 months the yearly side stays
    // empty from the fourth row on.
    const qsizetype linhas = std::max(p.anos.size(), p.meses.size());
    for (qsizetype k = 0; k < linhas; ++k) {
        if (y > prt.JumpLine()) {
            Impressoes::RodapeListagem(prt, 10, 190);
            prt.PNP();
            // Here the tables take the line where page 1 has its pictures, without the 146 mm
            // minimum.
            t = cabecalhoPagina(prt, p);
            cabecalhosTabelas(prt, t);
            y = t + 10;
        }
        if (k < p.anos.size()) {
            prt.L(p.anos[k].first, y, 11);
            prt.r(Formatos::montante(p.anos[k].second), y, 90);
        }
        if (k < p.meses.size()) {
            prt.L(p.meses[k].first, y, 105);
            prt.r(Formatos::montante(p.meses[k].second), y, 185);
        }
        y += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
}

} // namespace AnaliseCustos
