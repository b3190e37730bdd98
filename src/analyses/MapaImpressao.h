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

// The whole map on a started document; false when the user cancelled in the progress window
// (the lines drawn so far stay, without the closing totals).
Result<Relatorio::Desenhado> desenha(cPrinter &prt, const Mapa &m, const QList<LinhaMapa> &linhas);

} // namespace MapaConf
