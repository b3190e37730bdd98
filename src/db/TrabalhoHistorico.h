#pragma once
// The general history's work rows (TransaViaturas): the login's rows rebuilt from the five cost
// movements of the selected vehicles, on the caller's connection. Shared by the vehicle
// computations (Auto.PreparaTransa) and the report that prints the rows, which prepares and reads
// them in one transaction of its run.
#include "core/Result.h"
#include "db/Condicao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DbConnection;

namespace TrabalhoHistorico {

// One box of the vehicle selection as filled in: one of the filter's columns and the code typed.
struct Escolha {
    QString coluna;
    QString valor;
};
// The TabViaturas columns of the ten vehicle filters, in screen order (vehicle, make, model,
// category, colour, fuel, establishment, department, section, cost centre): the only ones a
// selection may name, and the history reports' code filters.
const QStringList &colunasSelecao();
// "<column> = ?" for each box, its code bound; a column outside the filter's is refused.
Result<QList<Execucao::Condicao>> condicoes(const QList<Escolha> &selecao);
// " AND <column> = ?" for each box, its value appended to `valores`; a column outside the
// filter's is refused.
Result<QString> condicoesSelecao(const QList<Escolha> &selecao, QVariantList &valores);

// Deletes the login's rows and writes one a movement, in vehicle code, kind and kind order (the
// row number keeps it), in one transaction (a savepoint inside the caller's) under a lock on the
// login held to the outermost commit; a given bound ("yyyy-mm-dd") is inclusive, a blank one none.
Status prepara(DbConnection &cn, const QString &utilizador, const QList<Escolha> &selecao, const QString &inicial,
               const QString &final_);

// A repair's cost, the same in the cost total and the work rows: an empty amount counts 0, so a
// known material cost is not dropped because the services amount is empty. `p` is the table's prefix.
QString custoReparacao(const char *p);

} // namespace TrabalhoHistorico
