/*
 * Prints the summons notices of vehicles with revisions due. le builds a notice with its paragraph
 * and leaves the reasons empty, so they have to be added before the list is drawn. desenha then
 * carries the line y from the head through the reasons to the closing block, each part starting
 * from where the one before it ended.
 */
#include "movements/data/AvisoRevisoes.h"

#include "events/data/AvisoEvento.h"
#include "print/Impressoes.h"
#include "print/cPrinter.h"

namespace AvisoRevisoes {

namespace {
const QString Fonte = QStringLiteral("Times New Roman");
}

Result<Aviso> le(DbConnection &cn, const QString &viatura, const QString &dataAMD, const QString &localComparencia)
{
    Result<QString> p = AvisoEvento::convocatoria(cn, viatura, dataAMD, localComparencia);
    if (!p) return p.error();
    return Aviso{viatura, *p, {}};
}

int cabeca(cPrinter &prt, const QString &paragrafo)
{
    const int h = Impressoes::CabecalhoListagem(prt, 1, 10, 190, 1);
    prt.PFont(Fonte, 14, true);
    prt.c(QStringLiteral("AVISO"), h + 15, 10, 190);
    prt.PFont(Fonte, 12, true);
    return AvisoEvento::paragrafo(prt, paragrafo, h + 25, true) + 14;
}

int fecho(cPrinter &prt, int y, const QString &localEmissao)
{
    prt.PFont(Fonte, 12, true);
    y = AvisoEvento::paragrafo(prt, AvisoEvento::Fecho, y + 8, true);
    y = AvisoEvento::paragrafo(prt, localEmissao + AvisoEvento::hojePorExtenso(), y + 10, true);
    return y + 14;
}

Result<Fim> desenha(cPrinter &prt, const QList<Aviso> &avisos, const QString &localEmissao,
                    const std::function<Status(qint64)> &guarda)
{
    prt.setPrintPageNumbers(false);
    bool primeira = true;
    for (const Aviso &a : avisos) {
        if (!primeira) prt.PNP();
        primeira = false;
        int y = cabeca(prt, a.paragrafo);
        for (const Motivo &m : a.motivos) {
            if (!prt.Wait()) return Fim::Cancelado;
            // Tested before the store and the drawing, so a reason moved to the next page is
            // stored once and drawn there, under the repeated head.
            if (y >= prt.JumpLine()) {
                Impressoes::RodapeListagem(prt, 10, 190);
                prt.PNP();
                y = cabeca(prt, a.paragrafo);
            }
            if (guarda)
                if (Status s = guarda(m.numRegisto); !s) return s.error();
            prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
            prt.PFont(Fonte, 10);
            prt.L(m.intervencao, y, 59, 30, {}, false, true);
            prt.L(m.produto, y, 88, 50, {}, false, true);
            prt.PBox(y - 5, 58, 80, 6, 1);
            prt.PBox(y - 5, 138, 6, 6, 1);
            // Each frame runs from y-5 to y+1, so a step of 6 makes the frames of neighbouring
            // reasons touch.
            y += 6;
        }
        fecho(prt, y, localEmissao);
    }
    return Fim::Completo;
}

} // namespace AvisoRevisoes
