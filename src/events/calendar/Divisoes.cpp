/*
 * Supplies the calendar's division tree and turns the sections checked in it into a vehicle query.
 * One function reads the distinct code triples, two predicates compare nodes by codes alone, and
 * the last builds SQL with its bound values.
 */
#include "events/calendar/Divisoes.h"

#include "db/Execucao.h"
#include "db/Libpq.h"

namespace Calendario {

Result<QList<LinhaDivisao>> leDivisoes(const DbConnection &cn)
{
    QList<LinhaDivisao> r;
    // Sorting by positions 1, 3 and 5 means the three codes, which the callback reads as 0, 2 and
    // 4.
    const Result<qint64> n = Libpq::percorre(
        cn,
        QStringLiteral(
            "SELECT DISTINCT COALESCE(v.Estabelecimento::text, '') AS e, COALESCE(e.Descricao::text, ''), "
            "COALESCE(v.Departamento::text, '') AS d, COALESCE(d.Descricao::text, ''), COALESCE(v.Seccao::text, '') AS s, "
            "COALESCE(s.Descricao::text, '') "
            "FROM TabViaturas v "
            "LEFT JOIN LATERAL (SELECT Descricao FROM TabEstabelecimentos WHERE Codigo = v.Estabelecimento ORDER BY NumRegisto "
            "LIMIT 1) e ON true "
            "LEFT JOIN LATERAL (SELECT Descricao FROM TabDepartamentos WHERE Codigo = v.Departamento ORDER BY NumRegisto "
            "LIMIT 1) d ON true "
            "LEFT JOIN LATERAL (SELECT Descricao FROM TabSeccoes WHERE Codigo = v.Seccao ORDER BY NumRegisto LIMIT 1) s ON true "
            "ORDER BY 1, 3, 5"),
        {}, [&](const Libpq::LinhaLida &l) {
            r.append({l.texto(0), l.texto(1), l.texto(2), l.texto(3), l.texto(4), l.texto(5)});
            return Status();
        });
    if (!n) return n.error();
    return r;
}

// A department node E1/D2 reaches section E1/D2/S5 but not E1/D3/S5, nor the establishment node E1
// above it.
bool abrange(const No &n, const No &m)
{
    if (m.nivel < n.nivel) return false;
    for (int i = 1; i <= n.nivel; ++i)
        if (!n.codigo(i).isEmpty() && n.codigo(i) != m.codigo(i)) return false;
    return true;
}

bool doutroEstabelecimento(const No &n, const No &m)
{
    return !n.estabelecimento.isEmpty() && m.estabelecimento != n.estabelecimento;
}

Consulta consultaViaturas(const QList<No> &seccoes)
{
    const QString base = QStringLiteral("SELECT Codigo, Matricula, Descricao FROM TabViaturas WHERE NumRegisto > 0 AND ");
    const QString ordem = QStringLiteral(" ORDER BY Codigo");
    // This form has no placeholder, so its value list must be empty.
    if (seccoes.isEmpty()) return {base + QStringLiteral("COALESCE(Seccao, '') = ''") + ordem, {}};
    QStringList e, d, s;
    for (const No &n : seccoes) e << n.estabelecimento, d << n.departamento, s << n.seccao;
    // unnest pairs the three arrays by position, so each section must add one entry to every list,
    // even an empty one. COALESCE lets a vehicle with a null code match an empty code, and citext
    // ignores case.
    return {base + QStringLiteral("(COALESCE(Estabelecimento, ''), COALESCE(Departamento, ''), COALESCE(Seccao, '')) IN "
                                  "(SELECT * FROM unnest(?::public.citext[], ?::public.citext[], ?::public.citext[]))") +
                ordem,
            {Execucao::literalArray(e), Execucao::literalArray(d), Execucao::literalArray(s)}};
}

} // namespace Calendario
