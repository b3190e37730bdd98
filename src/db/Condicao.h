#pragma once
// Statements and conditions of the program's own making, with their `?` values, as the data
// functions hand them to the reads, the lists and the lookups.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A statement with its values, bound in order to its "?" placeholders.
struct SqlStatement {
    QString sql;
    QVariantList values;
};

namespace Execucao {

// A condition: text of the program's own (never a value typed or read) with a "?" for each of
// its values, bound in order. The reads and Registos take a boolean expression without its
// WHERE / AND keyword ("" for every row); the lookups' extra conditions are a piece that begins
// with " and " (DadosPesquisa::Condicao).
struct Condicao {
    QString sql;
    QVariantList valores;

    bool vazia() const { return sql.trimmed().isEmpty(); }
    // "<coluna> <operador> ?" with `valor` bound; `coluna` and `operador` are the program's.
    static Condicao compara(const QString &coluna, const QString &operador, const QVariant &valor)
    {
        return {coluna + u' ' + operador + QStringLiteral(" ?"), {valor}};
    }
};

// The conditions that are not empty, each in brackets, joined by AND ("" when there is none);
// their values appended to `valores` in order.
inline QString juntaCondicoes(const QList<Condicao> &condicoes, QVariantList &valores)
{
    QString sql;
    for (const Condicao &c : condicoes) {
        if (c.vazia()) continue;
        if (!sql.isEmpty()) sql += QStringLiteral(" AND ");
        sql += u'(' + c.sql + u')';
        valores += c.valores;
    }
    return sql;
}

} // namespace Execucao

namespace DadosPesquisa {
// The lookups' extra conditions, empty or beginning with " and "; a master table's field carries
// one in its description.
using Condicao = Execucao::Condicao;
} // namespace DadosPesquisa
