/*
 * Composes the filtered LogGeral queries and reads log records and user names through the table
 * descriptions of Catalogo. condicoes is the shared step: its conditions and values go into the
 * list's statement and into the printout's, each time behind the company code. consultaLista only
 * returns its statement for the caller to run, while listaUtilizadores and registosParaImprimir
 * run theirs with Execucao::percorre, which hands each row to a lambda that adds to a local
 * result. That result is returned only if the whole pass succeeds.
 */
#include "security/data/DadosLogGeral.h"

#include "core/NumerosErro.h"
#include "db/Catalogo.h"
#include "db/Connection.h"
#include "db/Lista.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace DadosLogGeral {

namespace {

// The one place where a condition is added, which keeps the placeholders and the values equal in
// number and in the same order.
void acrescenta(SqlStatement &s, const QString &condicao, const QString &valor)
{
    s.sql += condicao;
    s.values << valor;
}

} // namespace

// Each filter left at its "all" value or empty adds nothing. For modulo "UT" and horaFinal "18:00"
// alone, the text is " and Modulo = ? and Hora <= ?" and the values are "UT", "18:00". Both bounds
// of a range are inclusive.
SqlStatement condicoes(const Filtro &f)
{
    SqlStatement s;
    if (f.accao != Todos) acrescenta(s, QStringLiteral(" and Accao = ?"), f.accao);
    if (f.modulo != Todos) acrescenta(s, QStringLiteral(" and Modulo = ?"), f.modulo);
    if (!f.dataInicial.isEmpty()) acrescenta(s, QStringLiteral(" and Data >= ?"), f.dataInicial);
    if (!f.dataFinal.isEmpty()) acrescenta(s, QStringLiteral(" and Data <= ?"), f.dataFinal);
    // The hours are trimmed for the test and for the value, so a field holding only blanks sets no
    // bound.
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
    // The company's "?" comes before those of c.sql in the text, so its value must go in first.
    s.values << codEmpresa << c.values;
    return s;
}

Result<QString> listaUtilizadores(DbConnection &cfg)
{
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("UserManagement"));
    if (!t) return t.error();
    // This first entry carries the key that condicoes compares with, so choosing it lifts the user
    // condition.
    QString lista = TodosUtilizadores + QStringLiteral(":Todos;");
    const Status st = Execucao::percorre(cfg, **t, {QStringLiteral("LoginName")},
                                         QStringLiteral(" WHERE LoginName IS NOT NULL ORDER BY LoginName"), {},
                                         [&lista](const Linha &l) -> Status {
                                             const QString login = l.texto(QStringLiteral("LoginName"));
                                             // The key is in capitals and the shown text as
                                             // stored: "rui" becomes "RUI:rui;".
                                             lista += login.toUpper() + u':' + login + u';';
                                             return {};
                                         });
    if (!st) return st.error();
    return lista;
}

Result<std::vector<Registo>> registosParaImprimir(DbConnection &cfg, const QString &codEmpresa, const Filtro &f)
{
    // Built before the query so that its text and its values can be joined to the WHERE clause and
    // to the bound list separately.
    const SqlStatement c = condicoes(f);
    const Result<const Catalogo::Tabela *> t = Catalogo::configuracao().procura(QStringLiteral("LogGeral"));
    if (!t) return t.error();
    std::vector<Registo> r;
    // Rows come grouped by user, then company, then in time order, with NumRegisto settling
    // entries of the same date and hour. The lambda reads columns by name, so each name it uses
    // has to be in this column list.
    const Status st = Execucao::percorre(
        cfg, **t,
        {QStringLiteral("Utilizador"), QStringLiteral("CodEmpresa"), QStringLiteral("DescEmpresa"), QStringLiteral("Modulo"),
         QStringLiteral("Accao"), QStringLiteral("FormCaption"), QStringLiteral("Conteudo"), QStringLiteral("Data"),
         QStringLiteral("DataMov"), QStringLiteral("Hora"), QStringLiteral("Valor")},
        QStringLiteral(" WHERE NumRegisto > 0 AND CodEmpresa = ?") + c.sql +
            QStringLiteral(" ORDER BY Utilizador, CodEmpresa, Data, Hora, NumRegisto"),
        QVariantList{codEmpresa} + c.values, [&r](const Linha &l) -> Status {
            Registo g;
            // A Null user leaves the field as a new Registo has it.
            if (!l.nulo(QStringLiteral("Utilizador"))) g.utilizador = l.texto(QStringLiteral("Utilizador"));
            g.codEmpresa = l.texto(QStringLiteral("CodEmpresa"));
            g.descEmpresa = l.texto(QStringLiteral("DescEmpresa"));
            g.modulo = l.texto(QStringLiteral("Modulo"));
            g.accao = l.texto(QStringLiteral("Accao"));
            g.formCaption = l.texto(QStringLiteral("FormCaption"));
            g.conteudo = l.texto(QStringLiteral("Conteudo"));
            g.data = l.texto(QStringLiteral("Data"));
            g.dataMov = l.texto(QStringLiteral("DataMov"));
            g.hora = l.texto(QStringLiteral("Hora"));
            // A Null amount prints as 0, as the list shows it.
            if (const std::optional<Money> v = l.montante(QStringLiteral("Valor"))) g.valor = *v;
            r.push_back(std::move(g));
            return {};
        });
    // Records gathered before a failure are dropped, so the caller gets the full set or an error.
    if (!st) return st.error();
    return r;
}

} // namespace DadosLogGeral
