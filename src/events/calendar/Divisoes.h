#pragma once
// The calendar's divisions: the tree's rows (establishment, department, section of the vehicles),
// the check rules on the nodes' own codes, and the vehicle list's query for the checked sections.
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QVariantList>

class DbConnection;

namespace Calendario {

struct LinhaDivisao {
    QString estabelecimento, estabelecimentoDesc, departamento, departamentoDesc, seccao, seccaoDesc;
};
// The distinct establishment, department and section of every vehicle with their descriptions
// ("" for a missing code or row), by the three codes.
Result<QList<LinhaDivisao>> leDivisoes(const DbConnection &cn);

// A node of the tree: its level (1 establishment, 2 department, 3 section) and the codes of the row
// that made it.
struct No {
    int nivel = 1;
    QString estabelecimento, departamento, seccao;
    QString codigo(int n) const { return n == 1 ? estabelecimento : n == 2 ? departamento : seccao; }
};
// Whether checking `n` reaches `m`: m at n's level or below, with n's codes at each of n's levels (an
// empty code of n matches any).
bool abrange(const No &n, const No &m);
// Whether `m` belongs to another establishment than `n`'s (none when n's is empty).
bool doutroEstabelecimento(const No &n, const No &m);

// The vehicle list's query (Codigo, Matricula, Descricao by Codigo) for the checked sections, its
// values bound; with none, the vehicles without a section.
struct Consulta {
    QString sql;
    QVariantList valores;
};
Consulta consultaViaturas(const QList<No> &seccoes);

} // namespace Calendario
