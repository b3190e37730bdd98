/*
 * Builds the parameterised queries over LogGeral and reads their rows for the log list and its
 * printout. condicoes turns a Filtro into a run of " and ..." tests with their values, and both
 * consultaLista and registosParaImprimir append it to a WHERE clause that already tests the
 * company code. The company code is therefore the first bound value in both, ahead of the
 * filter's. listaUtilizadores supplies the user choices, led by the key that condicoes treats as
 * no user filter.
 */
#include "security/dados/DadosLogGeral.h"

#include "core/NumerosErro.h"
#include "db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DadosLogGeral {

namespace {

// Condition and value are added together, so the nth "?" in the text belongs to the nth value.
void acrescenta(SqlStatement &s, const QString &condicao, const QString &valor)
{
    s.sql += condicao;
    s.values << valor;
}

QString texto(const QSqlQuery &q, int coluna) { return q.value(coluna).toString(); }

} // namespace

// The text starts with " and ", so it fits only after an existing WHERE condition. With accao "E",
// horaInicial " 08:00 " and the rest unset it gives " and Accao = ? and Hora >= ?" with the values
// "E" and "08:00"; with no filter set it is empty.
SqlStatement condicoes(const Filtro &f)
{
    SqlStatement s;
    if (f.accao != Todos) acrescenta(s, QStringLiteral(" and Accao = ?"), f.accao);
    if (f.modulo != Todos) acrescenta(s, QStringLiteral(" and Modulo = ?"), f.modulo);
    if (!f.dataInicial.isEmpty()) acrescenta(s, QStringLiteral(" and Data >= ?"), f.dataInicial);
    if (!f.dataFinal.isEmpty()) acrescenta(s, QStringLiteral(" and Data <= ?"), f.dataFinal);
    if (!f.horaInicial.trimmed().isEmpty()) acrescenta(s, QStringLiteral(" and Hora >= ?"), f.horaInicial.trimmed());
    if (!f.horaFinal.trimmed().isEmpty()) acrescenta(s, QStringLiteral(" and Hora <= ?"), f.horaFinal.trimmed());
    if (f.utilizador != TodosUtilizadores) acrescenta(s, QStringLiteral(" and Utilizador = ?"), f.utilizador);
    return s;
}

SqlStatement consultaLista(const QString &codEmpresa, const Filtro &f)
{
    const SqlStatement c = condicoes(f);
    SqlStatement s;
    s.sql = QStringLiteral("SELECT Data, Hora, Utilizador, Modulo, Accao, FormCaption, Conteudo, DataMov, Valor, NumRegisto "
                           "FROM LogGeral WHERE CodEmpresa = ?") +
            c.sql + QStringLiteral(" ORDER BY NumRegisto");
    s.values << codEmpresa << c.values;
    return s;
}

Result<QString> listaUtilizadores(DbConnection &cfg)
{
    QSqlQuery q = cfg.query();
    if (Status st = execBound(q, QStringLiteral("SELECT LoginName FROM UserManagement WHERE LoginName IS NOT NULL "
                                                "ORDER BY LoginName"));
        !st)
        return st.error();
    QString lista = TodosUtilizadores + QStringLiteral(":Todos;");
    while (q.next()) {
        const QString login = texto(q, 0);
        // Each entry is key, colon, shown text, semicolon: the login "Ana" adds "ANA:Ana;".
        lista += login.toUpper() + u':' + login + u';';
    }
    return lista;
}

Result<std::vector<Registo>> registosParaImprimir(DbConnection &cfg, const QString &codEmpresa, const Filtro &f)
{
    const SqlStatement c = condicoes(f);
    QSqlQuery q = cfg.query();
    const QString sql =
        QStringLiteral("SELECT Utilizador, CodEmpresa, DescEmpresa, Modulo, Accao, FormCaption, Conteudo, Data, DataMov, "
                       "Hora, Valor FROM LogGeral WHERE NumRegisto > 0 AND CodEmpresa = ?") +
        c.sql + QStringLiteral(" ORDER BY Utilizador, CodEmpresa, Data, Hora, NumRegisto");
    if (Status st = execBound(q, sql, QVariantList{codEmpresa} + c.values); !st) return st.error();
    std::vector<Registo> r;
    // QSqlQuery::size() is -1 when the driver cannot tell the number of rows; cast to size_t that
    // would ask for an enormous reserve.
    if (q.size() > 0) r.reserve(size_t(q.size()));
    while (q.next()) {
        Registo g;
        if (!q.isNull(0)) g.utilizador = texto(q, 0);
        g.codEmpresa = texto(q, 1);
        g.descEmpresa = texto(q, 2);
        g.modulo = texto(q, 3);
        g.accao = texto(q, 4);
        g.formCaption = texto(q, 5);
        g.conteudo = texto(q, 6);
        g.data = texto(q, 7);
        g.dataMov = texto(q, 8);
        g.hora = texto(q, 9);
        // A Null amount prints as 0, as the list shows it.
        if (!q.isNull(10)) {
            const std::optional<Money> v = Money::fromSql(q.value(10));
            // One amount that does not convert ends the whole read with an error, so no partial
            // set of records is returned.
            if (!v) return Error{ErrorBox::TipoIncompativel, QStringLiteral("Valor inválido no registo: ") + q.value(10).toString()};
            g.valor = *v;
        }
        r.push_back(std::move(g));
    }
    // next() returns false at the last row and on a failed fetch alike; without this test a broken
    // read would pass for a complete, shorter log.
    if (q.lastError().isValid()) return sqlError(q);
    return r;
}

} // namespace DadosLogGeral
