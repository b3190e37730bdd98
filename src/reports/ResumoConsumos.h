#pragma once
// The fuel consumption summary: one line per vehicle and month with fills, the distance of the
// month from the fills' highest readings at the ends of the month and of the month before, the
// litres and the average per the vehicle's unit of analysis; optionally in make groups with
// their totals. It uses the history frame's window, query and page head (Historico.h) with
// rows and a drawing of its own.
//
//     Historico::imprime(janela, ResumoConsumos::descricao(), filtros); // the one report run
#include "core/Money.h"
#include "core/Result.h"
#include "reports/Historico.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class cPrinter;
class DbConnection;

namespace ResumoConsumos {

// frmImpMovAbastecimentosResumo: the frame's description with the window's own fields
// (proprios: chkQuebraMarca, then the two registration years).
const Historico::Descricao &descricao();
enum CampoProprio { QuebraMarca = 0, AnoInicial = 1, AnoFinal = 2 };

// What a row prints beside its fields, made by `calcula`: its distance and average (a row without
// a base reading is marked).
struct Figura {
    bool marcada = false;
    Money distancia{}, media{};
};
// One vehicle and month, with its two readings and its figures.
struct Linha {
    QString viatura, anoMes, matricula, descricao, marca, descricaoMarca, unidade;
    QVariant unidadeAnalise;     // Null: none
    std::optional<Money> litros; // the month's sum; Null: none
    Money base, fim;             // the highest fill reading up to the month before's "-31" and the month's
    Figura figura{};
};

// The month before "yyyy-mm": "2024-03" gives "2024-02", "2024-01" gives "2023-12".
QString mesAnterior(const QString &anoMes);

// The rows with the filters (the make order when the check box is set) and their readings: all
// the readings in one more query in the same snapshot, whatever the filters; a reading or a unit
// that cannot be read is an error.
Result<QList<Linha>> le(DbConnection &cn, const Historico::FiltrosHistorico &f);
// Every figure the pages print, made once from the rows and checked before anything prints: each
// row's own (Linha::figura), the totals of each make group (one group without the make break)
// with their average, and the vehicles counted.
struct TotaisGrupo {
    Money distancia, litros;
    std::optional<Money> media; // none: no counted distance, or the counted rows differ in unit
};
struct Resumo {
    QList<Linha> linhas;
    QList<TotaisGrupo> grupos;
    qsizetype viaturas = 0;
    bool empty() const { return linhas.isEmpty(); } // nothing to print
};
// The first figure that an amount cannot hold is error 6 naming it as the page heads it
// ("O total de «Abastecim.» da marca M1 excede o valor máximo!").
Result<Resumo> calcula(const Historico::FiltrosHistorico &f, QList<Linha> linhas);
// The whole report on a started document, as it was made; cancelled at Wait().
Relatorio::Desenhado desenha(cPrinter &prt, const Historico::FiltrosHistorico &f, const Resumo &r);

} // namespace ResumoConsumos
