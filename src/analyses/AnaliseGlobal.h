#pragma once
// The global analysis of a set of vehicles: the time their records span (earliest fuel fill to
// latest movement date), the counting units run and what they cost, in total and per year,
// month, week, day and unit. The figures are the vehicle computations' own, per vehicle; the
// three result lists and the printout are drawn from the same Money values.
#include "core/Money.h"
#include "core/Result.h"
#include "print/TextoValor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class cPrinter;
class DbConnection;

namespace AnaliseGlobal {

// Every vehicle by code: its code and "Matricula - Descricao".
Result<QList<std::pair<QString, QString>>> viaturas(DbConnection &cn);

struct Figuras {
    QString unidade; // the counting unit of the last vehicle read
    Money distancia, custo;
    QString primeira, ultima; // "yyyy-mm-dd" or empty
};

// The ticked vehicles' codes in list order; a code no longer in TabViaturas takes no part. A
// vehicle without any reading adds nothing to the distance (not minus its acquisition units).
// Any figure that cannot be read is the error: no partial figures. The fleet's sums are named by
// their captions and the plate of the vehicle they fail at ("O total geral de «Custo Total» até à
// viatura BB-02-02 excede o valor máximo!"), a vehicle's own cost by its plate.
Result<Figuras> calcula(DbConnection &cn, const QStringList &codigos);

// Months (boundaries crossed plus one), years (months / 12), weeks (whole weeks plus one) and days
// (both counted) from the first to the last date; all 0 when either is empty or not a date.
struct Tempos {
    qint64 meses = 0, anos = 0, semanas = 0, dias = 0;
};
Tempos tempos(const QString &primeira, const QString &ultima);

struct Resultado {
    QString rotulo;
    std::optional<Money> valor; // none: a divisor of 0
    int decimais = 0;           // < 0: the company's amount decimals
    Impressao::TextoValor texto() const;
};
struct Resultados {
    QList<Resultado> tempos, unidades, custos;
    bool vazio() const { return tempos.isEmpty() && unidades.isEmpty() && custos.isEmpty(); }
};
// The three lists' rows; all three empty when the distance is not above 0. A quotient is taken in
// floating point and kept to four decimals before it is shown; where the double cannot hold it (at
// the range's ends) the exact quotient, and one no amount holds is error 6 named by its caption.
Result<Resultados> resultados(const Figuras &f);

// The printout: the ticked vehicles (code and "Matricula - Descricao") page after page with
// "Continua ..." at each break, then the three result blocks beside them on the last page.
struct Impressao {
    QString legenda; // the window's caption
    QList<std::pair<QString, QString>> viaturas;
    Resultados resultados;
};
double cabecalho(cPrinter &prt, const QString &legenda);
bool desenha(cPrinter &prt, const Impressao &i);

} // namespace AnaliseGlobal
