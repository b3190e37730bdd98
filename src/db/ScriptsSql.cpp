/*
 * Runs SQL scripts on PostgreSQL and builds the text that recreates a table from what the system
 * catalogue says of it. Running a script opens a connection of its own and sends the text as one
 * batch, while replacing routines works on the caller's connection, with a nested Transacao around
 * each drop or create. Copying a structure goes in stages on one connection: the source table is
 * found, the new names are quoted, then columns and primary key are read. Failures travel back as
 * Status or Result, and a transaction left before its commit is undone.
 */
#include "db/ScriptsSql.h"

#include "core/MainMod.h"
#include "db/CSql.h"
#include "db/Connection.h"
#include "db/Execucao.h"
#include "db/Lista.h"
#include "db/UmRegisto.h"
#include "db/Papeis.h"
#include "db/Transacao.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace ScriptsSql {

namespace {

// A statement of several commands, or with dollar quotes, runs unprepared.
Status corre(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    if (!q.exec(sql)) return sqlError(q);
    return {};
}

} // namespace

QString Lote(const QString &script)
{
    // Without the multiline option ^ matches only the start of the script, so the lookbehind finds
    // the later lines while leaving the previous line break in place: "a\r\nGO\r\nb" becomes
    // "a\r\nb". A GO that ends the text with no CR LF after it stays.
    static const QRegularExpression go(QStringLiteral("(^|(?<=\\n))GO\\r\\n"));
    return QString(script).remove(go);
}

Status RunScript(const QString &baseDados, const QString &script)
{
    DbConnection cn;
    if (Status s = Execucao::abre(cn, baseDados, 120); !s) return s;
    // The batch runs inside a transaction block, so a script cannot hold commands that PostgreSQL
    // refuses there, such as VACUUM or CREATE DATABASE.
    Transacao t(cn);
    if (!t) return t.status();
    if (Status s = corre(cn, Lote(script)); !s) return s;
    return t.commit();
}

Status OLD_CreateStoredProcedures(const QString &baseDados, const QString &script) { return RunScript(baseDados, script); }

Result<Substituicao> CreateStoredProcedures(DbConnection &cn, const QString &script)
{
    Transacao t(cn);
    if (!t) return t.status().error();
    // The list is read whole before anything is dropped. The regprocedure text carries the
    // argument types, so each overload gets its own DROP, and prokind keeps aggregates and window
    // functions out.
    const Result<QStringList> drops = Execucao::lista<QString>(
        cn,
        SqlStatement{QStringLiteral("SELECT CASE p.prokind WHEN 'p' THEN 'PROCEDURE ' ELSE 'FUNCTION ' END || p.oid::regprocedure::text AS rotina "
                                    "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                    "WHERE n.nspname = 'public' AND p.prokind IN ('f', 'p') AND pg_get_userbyid(p.proowner) = ? "
                                    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid "
                                    "AND d.deptype = 'e') ORDER BY p.oid"),
                     {Papeis::Dono}},
        {}, [](const Linha &l) { return QStringLiteral("DROP ") + l.texto(QStringLiteral("rotina")); });
    if (!drops) return drops.error();
    Substituicao r;
    // Each step alone: one the server refuses (a function a policy or a trigger needs) is undone
    // and the next runs.
    const auto passo = [&](const QString &sql, int &conta) -> Status {
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back, which is why each step needs its own level. A refused statement returns success
        // here after noting its text, so the loops go on; failing to open or commit the level ends
        // the whole replacement. The count rises only after the commit.
        Transacao p(cn);
        if (!p) return p.status();
        if (Status s = corre(cn, sql); !s) {
            r.falhas << s.error().text;
            return {};
        }
        if (Status s = p.commit(); !s) return s;
        ++conta;
        return {};
    };
    for (const QString &d : *drops)
        if (Status s = passo(d, r.apagadas); !s) return s.error();
    for (const QString &peca : script.split(QStringLiteral("\r\nGO\r\n"), Qt::SkipEmptyParts)) {
        // What precedes the word is dropped, including a GO left on the script's first line, which
        // the split does not match for want of a line break before it. A piece without the word is
        // skipped and counted nowhere.
        const qsizetype inicio = peca.indexOf(QStringLiteral("create"), 0, Qt::CaseInsensitive);
        if (inicio < 0) continue;
        if (Status s = passo(peca.mid(inicio), r.criadas); !s) return s.error();
    }
    // This commits even when some steps were refused, so a successful result can still carry
    // entries in falhas.
    if (Status s = t.commit(); !s) return s.error();
    return r;
}

QString CreateFieldList(const QSqlRecord &registo, const QString &separador, const QString &deixar)
{
    static const QRegularExpression entre(QStringLiteral("[,;\\s]+"));
    QStringList fora;
    // Both sides are compared in upper case: "id; Nome" leaves out the fields ID and nome, but not
    // NomeCurto.
    for (const QString &n : deixar.split(entre, Qt::SkipEmptyParts)) fora << n.toUpper();
    QStringList nomes;
    for (int i = 0; i < registo.count(); ++i)
        if (!fora.contains(registo.fieldName(i).toUpper())) nomes << registo.fieldName(i);
    return nomes.join(separador);
}

Result<QString> DuplicateStructure(const QString &servidor, const QString &login, const QString &password, const QString &baseDados,
                                   const QString &origem, const QString &nova)
{
    DbConnection cn;
    qint32 numero = 0;
    QString descricao;
    if (!Sql.CreateDBConnection(cn, servidor, baseDados, login, password, 90, numero, descricao)) {
        // Only a failed connection is also written to these globals; later errors reach the caller
        // through the Result alone.
        MainMod::ErroNumero = numero;
        MainMod::ErroDescricao = descricao;
        return Error{numero, descricao};
    }
    // The name is tried as written, then in lower case, so "Clientes" finds a table created with
    // quotes first and clientes otherwise. The oid travels as text and is cast back in the later
    // queries, which then need no name.
    const Result<std::optional<QString>> oid = Execucao::primeiroValor(
        cn, QStringLiteral("SELECT coalesce(to_regclass('public.' || quote_ident(?)), to_regclass('public.' || quote_ident(lower(?))))::oid::text"),
        {origem, origem});
    if (!oid) return oid.error();
    if (!*oid) return Execucao::falha(QStringLiteral("A tabela \"%1\" não existe").arg(origem));
    // The new name is always folded to lower case, and the server decides on quotes: "Copia" gives
    // copia and pk_copia, while "Order" gives "order" in quotes because it is a reserved word.
    const Result<std::optional<std::pair<QString, QString>>> nomes = Execucao::primeiro<std::pair<QString, QString>>(
        cn, QStringLiteral("SELECT quote_ident(lower(?)) AS tabela, quote_ident('pk_' || lower(?)) AS chave"), {nova, nova},
        [](const Execucao::Registo &r) { return std::pair(r.value(QStringLiteral("tabela")).toString(), r.value(QStringLiteral("chave")).toString()); });
    if (!nomes) return nomes.error();
    if (!*nomes) return Execucao::falha(QStringLiteral("O nome \"%1\" não foi lido").arg(nova));
    const auto &[tabela, chave] = **nomes;
    QStringList colunas;
    // System columns (attnum below 1) and dropped ones, which keep their row in pg_attribute, are
    // filtered out. A collation is written only where it differs from the type's own.
    const Status lidas = Execucao::percorre(
        cn,
        SqlStatement{QStringLiteral(
            "SELECT quote_ident(a.attname) AS nome, format_type(a.atttypid, a.atttypmod) AS tipo, "
            "CASE WHEN a.attcollation <> 0 AND a.attcollation <> t.typcollation THEN ' COLLATE ' || quote_ident(co.collname) ELSE '' END "
            "AS colacao, a.attnotnull, coalesce(pg_get_expr(d.adbin, d.adrelid), '') AS defeito, a.attidentity, a.attgenerated, "
            "coalesce(s.seqstart, 1)::text AS inicio, coalesce(s.seqincrement, 1)::text AS passo "
            "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid LEFT JOIN pg_collation co ON co.oid = a.attcollation "
            "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "LEFT JOIN pg_sequence s ON a.attidentity <> '' "
            "AND s.seqrelid = pg_get_serial_sequence(a.attrelid::regclass::text, a.attname)::regclass "
            "WHERE a.attrelid = ?::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                     {**oid}},
        {}, [&colunas](const Linha &l) -> Status {
            QString c = l.texto(QStringLiteral("nome")) + u' ' + l.texto(QStringLiteral("tipo")) + l.texto(QStringLiteral("colacao"));
            const QString defeito = l.texto(QStringLiteral("defeito")), identidade = l.texto(QStringLiteral("attidentity"));
            // The order matters because pg_attrdef holds generation expressions as well as
            // defaults: a stored generated column must be recognised before its expression is
            // taken for a DEFAULT. An identity of kind "a" starting at 1 with step 1 gives
            // GENERATED ALWAYS AS IDENTITY (START WITH 1 INCREMENT BY 1).
            if (!identidade.isEmpty())
                c += QStringLiteral(" GENERATED %1 AS IDENTITY (START WITH %2 INCREMENT BY %3)")
                         .arg(identidade == u"a" ? QStringLiteral("ALWAYS") : QStringLiteral("BY DEFAULT"), l.texto(QStringLiteral("inicio")),
                              l.texto(QStringLiteral("passo")));
            else if (l.texto(QStringLiteral("attgenerated")) == u"s")
                c += QStringLiteral(" GENERATED ALWAYS AS (%1) STORED").arg(defeito);
            else if (!defeito.isEmpty())
                c += QStringLiteral(" DEFAULT ") + defeito;
            c += l.valor(QStringLiteral("attnotnull")).toBool() ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL");
            colunas << QStringLiteral("    ") + c;
            return {};
        });
    if (!lidas) return lidas.error();
    // The ordinality keeps the key's own column order, so a key on (b, a) stays so even if a comes
    // first in the table. Without a primary key the aggregate is Null and no ALTER TABLE is added.
    const Result<std::optional<QString>> pk = Execucao::primeiroValor(
        cn,
        QStringLiteral("SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY k.ord) FROM pg_constraint con "
                       "CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY k(attnum, ord) "
                       "JOIN pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum "
                       "WHERE con.conrelid = ?::oid AND con.contype = 'p'"),
        {**oid});
    if (!pk) return pk.error();
    // Both values go in one arg call, so a "%1" inside a column's default is not taken for a
    // placeholder.
    QString texto = QStringLiteral("CREATE TABLE public.%1 (\n%2\n);").arg(tabela, colunas.join(QStringLiteral(",\n")));
    if (*pk) texto += QStringLiteral("\nALTER TABLE public.%1 ADD CONSTRAINT %2 PRIMARY KEY (%3);").arg(tabela, chave, **pk);
    return texto;
}

} // namespace ScriptsSql
