#pragma once
// The fuel fills by month of the vehicle sheet, worked out once for both layouts: each fill's
// distance since the previous reading and its consumption per analysis unit, the period's
// totals and average. A fill before the start date only carries its reading forward.
//
//     Result<Resultado> r = calcula(fills, "2010-03-01", 100);   // r->t1 900, r->t2 70, r->t3 7.7778
#include "core/Money.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace FichasViaturas::AbastecimentosMeses {

struct Abastecimento {
    QString data, mes, ano;                         // "yyyy-mm-dd", "03", "2010"
    std::optional<Money> quantidade, leitura, anterior; // anterior: the replaced counter's offset
};

// A printed fill.
struct Impresso {
    int indice = 0;          // its place among the fills given
    QString mes;             // "Março / 2010" on the first printed fill of each month, else empty
    Money p, c;              // the previous reading and the previous counter's reading
    bool comContador = false; // the fill has an offset: each reading follows its counter's in brackets
    std::optional<Money> leitura, contador;
    bool considerado = false; // false: "(*)" in the computed columns, no total
    Money distancia;
    std::optional<Money> media; // none for a distance of 0
};

struct Resultado {
    QList<Impresso> impressos;
    Money t1, t2, t3; // distance, quantity, average of the period
};

// What a value that an amount cannot hold is named by: the vehicle's counting unit (in the
// captions "Total Km", "Média 100 Km") and the section and vehicle, " (HISTÓRICO DE
// ABASTECIMENTOS - MESES) da viatura 11-AA-22".
struct Nomes {
    QString unidade, daViatura;
};

// `inicio` "yyyy-mm-dd" or empty; `unidadeAnalise` already 100 for 0. Only a fill with a reading
// moves the previous reading; one without a reading or a quantity counts in no total. A value
// beyond the amounts' range is the error, named by its column's caption ("O total de
// «Abastecimento» (HISTÓRICO DE ABASTECIMENTOS - MESES) da viatura 11-AA-22 excede o valor máximo!").
Result<Resultado> calcula(const QList<Abastecimento> &fills, const QString &inicio, int unidadeAnalise, const Nomes &nomes = {});

} // namespace FichasViaturas::AbastecimentosMeses
