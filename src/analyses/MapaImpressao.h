#pragma once
// The configurable value map on paper: the company and the layout's title, the chosen columns'
// captions on every page, a line per vehicle, the group headings and "Total Quebra:" lines of
// the establishment, department and section breaks, the category headings, "A Transportar:" and
// "Transporte:" at each page change, and "Total Geral:". Drawn from the query's rows (Money) and
// the layout's columns, through the run (no audit line).
#include "core/Money.h"
#include "reports/Formatos.h"
#include "reports/Relatorio.h"
#include "analyses/MapaConfiguravel.h"
#include "analyses/MapaConsulta.h"

#include <QList>
#include <QString>

class cPrinter;

namespace MapaConf {

struct Mapa {
    QString empresa, titulo;
    int fontSize = 8;
    QList<Coluna> colunas; // the list as the editor left it: its ticked rows, in order, print
    bool quebraEstabelecimento = false, quebraDepartamento = false, quebraSeccao = false, mudaPagina = false,
         quebraCategoria = false;
};

using Formatos::Tipo;
// By whole entries of the kind lists (Texto, Data or Montante): Matricula is text.
Tipo tipoDe(const QString &chave);

// Every amount the map prints, made once from the rows and checked before anything prints: each
// line's own (LinhaMapa::valores, acumulados), each break group's totals (only with a break
// ticked) and the grand totals, one value an amount column, in the order the ticked columns print.
struct Folha {
    QList<LinhaMapa> linhas;
    QList<QList<Money>> quebras;
    QList<Money> gerais;
    bool empty() const { return linhas.isEmpty(); } // nothing to print
};
// The first that an amount cannot hold is error 6 naming its column by its caption on the page
// and the vehicle by its plate ("O valor de «Seguros» da viatura 11-AA-22 excede o valor
// máximo!", "O total de «Seguros» da quebra", "O total geral de «Seguros»").
Result<Folha> prepara(const Mapa &m, QList<LinhaMapa> linhas);

// The whole map on a started document, as it was prepared; false when the user cancelled in the
// progress window (the lines drawn so far stay, without the closing totals).
Relatorio::Desenhado desenha(cPrinter &prt, const Mapa &m, const Folha &f);

} // namespace MapaConf
