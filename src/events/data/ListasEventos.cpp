/*
 * Draws the two lists through one template, which owns the page breaks, the cancel test, the line
 * height and the footer. Each public function hands it the column heads with their positions and a
 * lambda that places one row's texts under them, so a column moved in the heads must be moved in
 * the lambda too.
 */
#include "events/data/ListasEventos.h"

#include "print/Impressoes.h"
#include "print/Listagem.h"
#include "print/cPrinter.h"

#include <algorithm>
#include <utility>

namespace ListasEventos {

namespace {

// The listing head with `colunas` on every page, each ticked row drawn by `desenhaLinha` on its
// line, the listing's footer at the end; false when the user cancelled.
template <typename Linha, typename Desenho>
bool desenhaLista(cPrinter &prt, const QString &titulo, const QList<std::pair<int, QString>> &colunas, const QList<Linha> &linhas,
                  const Desenho &desenhaLinha)
{
    // Kept as a lambda because quebra needs it again to head each further page; it gives the y of
    // the first row below the head.
    const auto cabeca = [&] { return Listagem::cabecalho(prt, titulo, colunas); };
    int y = cabeca();
    for (const Linha &l : linhas) {
        if (!prt.Wait()) return false;
        y = Listagem::quebra(prt, y, cabeca);
        // An unticked row leaves before y advances, so it leaves no gap in the list.
        if (!l.marcada) continue;
        prt.PFont(QStringLiteral("Times New Roman"), 10);
        desenhaLinha(l, y);
        y += 4;
    }
    Impressoes::RodapeListagem(prt, 10, 190);
    return true;
}

} // namespace

bool desenhaAvisos(cPrinter &prt, const QString &titulo, const QList<Aviso> &linhas)
{
    return desenhaLista(prt, titulo,
                        {{10, QStringLiteral("Data")}, {30, QStringLiteral("Hora")}, {50, QStringLiteral("Viatura")},
                         {120, QStringLiteral("Assunto / Evento")}, {180, QStringLiteral("Exec.")}},
                        linhas, [&](const Aviso &l, int y) {
                            // The texts are taken by position, so each row must bring five, in the
                            // order of the heads.
                            prt.L(l.textos[0], y, 10);
                            prt.L(l.textos[1], y, 30);
                            prt.L(l.textos[2], y, 50, 70, {}, false, false);
                            prt.L(l.textos[3], y, 120, 60, {}, false, false);
                            prt.L(l.textos[4], y, 183);
                        });
}

bool desenhaPrevisoes(cPrinter &prt, const QString &titulo, const QList<Previsao> &linhas)
{
    return desenhaLista(prt, titulo,
                        {{10, QStringLiteral("Data")}, {30, QStringLiteral("Hora")}, {50, QStringLiteral("Viatura")},
                         {120, QStringLiteral("Previsão / Evento")}, {180, QStringLiteral("Tipo")}},
                        linhas, [&](const Previsao &l, int y) {
                            prt.PColor(l.azul ? Azul : 0);
                            prt.L(l.textos[0], y, 10);
                            prt.L(l.textos[1], y, 30);
                            prt.L(l.textos[2], y, 50, 70);
                            // 58 wide ends at 178, where the narrowest type cell below begins.
                            prt.L(l.textos[3], y, 120, 58);
                            // The type centred on 184, never shortened: "Previsão" is wider than the 12 mm.
                            const double meia = std::max(6.0, prt.WidthOfString(l.textos[4]) / 2.0 + 0.5);
                            // A text 10 wide keeps the least half width, 6, and spans 178 to 190;
                            // one 14 wide gets 7.5 and spans 176.5 to 191.5.
                            prt.c(l.textos[4], y, 184 - meia, 184 + meia);
                            // Back to black, or the next page's head or the footer would take over
                            // a forecast's blue.
                            prt.PColor(0);
                        });
}

} // namespace ListasEventos
