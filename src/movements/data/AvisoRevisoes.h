#pragma once
// The summons notice of due revisions: for each vehicle, the listing header, "AVISO", the summons
// of its first driver on the revision date, the lines to be revised as the reasons, and the
// closing block. Drawn into the printer object's pages; no widgets.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <functional>

class DbConnection;
class cPrinter;

namespace AvisoRevisoes {

struct Motivo {
    qint64 numRegisto = 0; // the repair line
    QString intervencao, produto;
};
struct Aviso {
    QString viatura;
    QString paragrafo; // the summons (AvisoEvento::convocatoria)
    QList<Motivo> motivos;
};

// The notice of the vehicle `viatura` on the revision date `dataAMD`, its paragraph read.
Result<Aviso> le(DbConnection &cn, const QString &viatura, const QString &dataAMD, const QString &localComparencia);

// A notice page's head from the top of the page; the line of its first reason.
int cabeca(cPrinter &prt, const QString &paragrafo);
// The closing block under the line `y` ("A não comparência ...", the place and today in words);
// the line under it.
int fecho(cPrinter &prt, int y, const QString &localEmissao);

enum class Fim { Completo, Cancelado };
// Every notice from a page of its own, page numbers off. Each reason is stored by `guarda` (its
// revision date) just before it is drawn, so that only printed lines get the date; a failing
// store ends the drawing with its error. A cancel in the progress window (cPrinter::Wait) ends
// it where it is, without the closing block. A reason at the page-break line goes to a new page
// after the footer, under the head again.
Result<Fim> desenha(cPrinter &prt, const QList<Aviso> &avisos, const QString &localEmissao,
                    const std::function<Status(qint64 numRegisto)> &guarda);

} // namespace AvisoRevisoes
