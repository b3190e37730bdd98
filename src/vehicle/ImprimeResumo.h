#pragma once
// The vehicle summary's printout: the chart's picture and a table of its figures, read from the
// chart's model (never from its drawn texts), drawn on a document the caller started.
#include "vehicle/DadosViaturas.h"

#include <QImage>
#include <QString>

class cPrinter;

namespace ImprimeResumo {

// The listing header, the title and its rule; the next free line.
double ImprimirCabecalho(cPrinter &prt, const QString &titulo);

// The fuel report ("ABASTECIMENTO"), the repairs report ("REPARACAO") or nothing for another
// section, then the footer. `unidade` is the analysis unit behind the fuel figures (1 or 100;
// another prints the years alone), `contagem` the vehicle's counting unit. Rows past the
// page-break line go on a new page under the captions again; more than 15 interventions go on
// in further bands.
Status desenha(cPrinter &prt, const QString &chave, const DadosViaturas::ModeloGrafico &m, const QImage &grafico,
             qint16 unidade, const QString &contagem);

// The column step of a band of `colunas` interventions.
double passo(int colunas);
inline constexpr int ColunasPorBanda = 15;

} // namespace ImprimeResumo
