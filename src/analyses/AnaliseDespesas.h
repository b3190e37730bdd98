#pragma once
// The expense lines of one vehicle in one calendar month: the user's work rows (TransaViaturas)
// refilled by Auto.PreparaTransa for that vehicle and month and read back in the same
// transaction, so the lines are the movements whose amounts make the month's cost in the cost
// analysis. And their printout with its total.
#include "core/Money.h"
#include "core/Result.h"
#include "reports/Relatorio.h"

#include <QList>
#include <QString>

class cPrinter;
class DbConnection;

namespace AnaliseDespesas {

struct Linha {
    QString data; // "yyyy-mm-dd"
    QString descricao, fornecedor;
    Money valor;
};

struct Despesas {
    QString legenda; // "Despesas da Viatura <Descricao> (<Matricula>)"
    QList<Linha> linhas;
    QString matricula{}; // names the vehicle in a total no amount holds
};

// The month's first and last day as texts: year, "-", two-digit month, "-01" and "-31"; the
// last takes every day of any month, dates being compared as "yyyy-mm-dd" texts.
struct Mes {
    QString primeiro, ultimo;
};
Mes limites(const QString &ano, const QString &mes);

// One READ WRITE transaction: the caption's vehicle read, the work rows refilled (the login's lock
// held to the commit), the rows read by date and row number, committed. A failure keeps nothing
// and is returned: no earlier fill's lines are shown.
Result<Despesas> le(DbConnection &cn, const QString &codigo, const QString &ano, const QString &mes);

// The amount as the list shows it: rounded half away from zero to the company's decimals.
Money comoMostrado(Money valor);

// The listing header, the caption, the column captions between two rules; the first row line.
double cabecalho(cPrinter &prt, const QString &legenda);
// The listing as it prints: its lines and "TOTAL", the sum of the amounts as shown, summed once
// before anything prints; one no amount holds is error 6 ("O total das despesas da Viatura Carro
// Um (AA-01-01) excede o valor máximo!").
struct Listagem {
    const Despesas *despesas; // the lines, held by the window
    Money total;
};
Result<Listagem> prepara(const Despesas &d);
// The rows (a new page before a row below the page-break line less 25 mm), then "TOTAL", and the
// footer.
Relatorio::Desenhado desenha(cPrinter &prt, const Listagem &l);

} // namespace AnaliseDespesas
