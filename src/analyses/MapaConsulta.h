#pragma once
// The configurable value map's one statement: a row per vehicle of the filters, every catalogue
// column by its key. The select list, the joins, the filter and order fragments are the program's
// own fixed texts; the period and the codes are bound values.
#include "core/Money.h"
#include "core/Result.h"
#include "vehicle/DadosAuto.h"

#include <QList>
#include <QString>
#include <optional>

class DbConnection;

namespace MapaConf {

struct Pedido {
    QString inicio{}, fim{};            // "yyyy-mm-dd", both included
    QList<DadosAuto::Escolha> selecao{}; // the non-blank filter boxes: column and text as typed
    bool quebraEstabelecimento = false, quebraDepartamento = false, quebraSeccao = false, quebraCategoria = false;
};

// One vehicle: per catalogue entry (catalogo() order) its text (nullopt: Null, printed empty) and,
// for the amount columns, its exact value. The two printout-computed columns are empty here.
struct LinhaMapa {
    QList<std::optional<QString>> textos;
    QList<Money> montantes;
    QList<bool> foraDoIntervalo; // an amount the server summed past the amount's range (its text kept)
    // What the line prints, made by MapaConf::prepara: its amount cells and the grand totals as
    // they stand after it (carried over a page change), one value an amount column in print order.
    QList<Money> valores{}, acumulados{};
    QString texto(const QString &chave) const;
    Money montante(const QString &chave) const;
    // The amount, or for one past the range error 6 naming it `oQue`.
    Result<Money> valor(const QString &chave, const QString &oQue) const;
};

// The period sums by each table's own date column; the policy of the latest insurance up to the end
// (ties by NumRegisto); the distance, the counters being cumulative: with a fill up to the start
// R(end) - R(start), else R(end) - P(end), R and P the reading and previous-counter reading of the
// latest fill up to a date (ties by NumRegisto). Rows by the breaks that are on, then by code.
Result<QList<LinhaMapa>> consulta(DbConnection &cn, const Pedido &p);

} // namespace MapaConf
