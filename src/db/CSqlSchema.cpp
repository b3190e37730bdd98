// Schema primitives of CSql: existence tests on the catalogue, the standard table, columns and
// indexes, and one statement on a connection of its own.
#include "db/CSql.h"

#include "core/MainMod.h"
#include "core/NumerosErro.h"
#include "db/Execucao.h"
#include "db/Openers.h"
#include "db/SchemaRun.h"
#include "db/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs one statement. Inside the caller's unit of work it gets a savepoint of its own, so that a
// refusal undoes only this statement and leaves the transaction usable.
Status guardado(DbConnection &cn, const QString &sql, const QVariantList &valores = {}, QSqlQuery *resultado = nullptr)
{
    // A connection that is not open is refused here, so every caller gets an error Status before a
    // query is made.
    if (!cn.isOpen()) return Error{ErrorBox::FalhaGeral, QStringLiteral("A ligação não está aberta")};
    QSqlQuery q = cn.query();
    // With no transaction open on this connection the statement stands alone and the server
    // commits it by itself, so no savepoint is needed.
    if (Transacao::profundidade(cn) == 0) {
        Status s = execBound(q, sql, valores);
        if (s && resultado) *resultado = std::move(q);
        return s;
    }
    Transacao t(cn);
    if (!t) return t.status();
    if (Status s = execBound(q, sql, valores); !s) return s;
    if (Status s = t.commit(); !s) return s;
    // The query is handed over only after the commit succeeded: rows never reach the caller
    // together with an error.
    if (resultado) *resultado = std::move(q);
    return {};
}

// True only when the statement ran and gave at least one row. A failed statement also reads as
// false, so false means "not found, or could not be told".
bool existe(DbConnection &cn, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q;
    return guardado(cn, sql, valores, &q).ok() && q.next();
}

// "a, b ,c" -> "a, b, c"; empty when any piece is not a plain column name.
QString listaColunas(const QString &colunas)
{
    QStringList nomes;
    for (const QString &c : colunas.split(u',')) {
        const QString n = c.trimmed();
        // One refused piece voids the whole list, so SQLCreateIndex gets either every column or an
        // empty text, which it refuses.
        if (!nomeSqlValido(n)) return QString();
        nomes << n;
    }
    return nomes.join(QStringLiteral(", "));
}

} // namespace

// The kinds accepted are ordinary and partitioned tables, views, materialized views and foreign
// tables, so true does not promise something that ALTER TABLE can change in full. Only the current
// schema counts. The name is lowered because PostgreSQL folds unquoted names to lower case.
bool CSql::SQLCheckTable(DbConnection &cn, const QString &tabela)
{
    if (!nomeSqlValido(tabela)) return false;
    return existe(cn,
                  QStringLiteral("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"),
                  {tabela});
}

// information_schema.columns lists only columns the current role owns or has some right on, and
// none of a materialized view. A table that SQLCheckTable finds can therefore still give false
// here.
bool CSql::SQLCheckField(DbConnection &cn, const QString &tabela, const QString &campo)
{
    if (!nomeSqlValido(tabela) || !nomeSqlValido(campo)) return false;
    return existe(cn,
                  QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND table_name = lower(?) AND column_name = lower(?)"),
                  {tabela, campo});
}

bool CSql::SQLCheckIndex(DbConnection &cn, const QString &tabela, const QString &indice)
{
    if (!nomeSqlValido(tabela) || !nomeSqlValido(indice)) return false;
    // The index may carry its plain name or the one SchemaRun::indexName builds, which
    // SQLCreateIndex uses. The second is compared as it is, without lowering.
    return existe(cn,
                  QStringLiteral("SELECT 1 FROM pg_catalog.pg_indexes WHERE schemaname = current_schema() "
                                 "AND tablename = lower(?) AND indexname IN (lower(?), ?)"),
                  {tabela, indice, SchemaRun::indexName(tabela, indice)});
}

bool CSql::SQLCreateTable(DbConnection &cn, const QString &tabela)
{
    if (!nomeSqlValido(tabela)) return false;
    // The two statements are guarded separately. A caller that wants both or neither wraps the
    // call in its own transaction and abandons it on false.
    if (!guardado(cn, QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, SchemaRun::IdentityColumn))) return false;
    return guardado(cn, QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY (NumRegisto)").arg(tabela)).ok();
}

bool CSql::SQLAddField(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo)
{
    if (!nomeSqlValido(tabela) || !nomeSqlValido(campo)) return false;
    // Only the names are checked; tipo enters the statement as written, so it can carry more than
    // a type, as in "integer NOT NULL DEFAULT 0", and must be the program's own text.
    return guardado(cn, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabela, campo, tipo)).ok();
}

bool CSql::SQLChangeField(DbConnection &cn, const QString &tabela, const QString &campo, const QString &tipo)
{
    const QString sql = SchemaRun::alterColumnSql(tabela, campo, tipo);
    // An empty statement means no change could be built, and the answer is false without asking
    // the server.
    return !sql.isEmpty() && guardado(cn, sql).ok();
}

bool CSql::SQLCreateIndex(DbConnection &cn, const QString &indice, const QString &tabela, const QString &colunas, bool unico)
{
    const QString lista = listaColunas(colunas);
    if (!nomeSqlValido(tabela) || !nomeSqlValido(indice) || lista.isEmpty()) return false;
    return guardado(cn, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg(unico ? QStringLiteral("UNIQUE ") : QString(), SchemaRun::indexName(tabela, indice), tabela, lista))
        .ok();
}

bool CSql::SQLDropField(DbConnection &cn, const QString &tabela, const QString &campo, qint32 &erroNumero, QString &erroDescricao)
{
    // A refused name becomes a failed Status, so both cases reach the caller the same way, through
    // devolve. Without CASCADE the server refuses the drop while something outside the table, such
    // as a view, depends on the column.
    Status s = (nomeSqlValido(tabela) && nomeSqlValido(campo))
                   ? guardado(cn, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, campo))
                   : Status(Execucao::falha(QStringLiteral("Nome inválido: \"%1.%2\"").arg(tabela, campo)));
    return Execucao::devolve(s, erroNumero, erroDescricao);
}

Result<QList<QSqlRecord>> CSql::ExecutaSQL(const QString &baseDados, const QString &sql, const QVariantList &valores)
{
    // On its own connection the statement is outside any transaction of the caller: it does not
    // see the caller's uncommitted changes.
    DbConnection cn;
    if (Status s = Execucao::abre(cn, baseDados, MainMod::TimeoutConexao); !s) return s.error();
    QSqlQuery q = cn.query();
    if (Status s = execBound(q, sql, valores); !s) return s.error();
    // The rows are copied out because the query and its connection end with this function. A
    // statement that returns no rows gives an empty list, not an error.
    QList<QSqlRecord> linhas;
    while (q.next()) linhas << q.record();
    return linhas;
}
