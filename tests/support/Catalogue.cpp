/*
 * Describes the current schema of a PostgreSQL database as sorted lines of text, one listing for
 * its objects and one for the rights granted on them, and compares two such lists. The lines are
 * built from names and definitions rather than internal ids, so that lists from different
 * databases can be set side by side. All the queries go through one helper that turns a failed
 * query into a test failure and no rows.
 */
#include "support/Catalogue.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Catalogue {

namespace {
// Rows of a catalogue query; a failing query fails the test.
QList<QStringList> rows(DbConnection &cn, const QString &sql, int columns)
{
    // A NULL value becomes an empty string here. Inside the SQL a NULL would void a whole
    // concatenated line, which is why the queries wrap optional parts in COALESCE.
    QList<QStringList> out;
    QSqlQuery q = cn.query();
    if (!q.exec(sql)) {
        // Marks the test as failed without ending it, so the remaining queries still run and
        // report.
        ADD_FAILURE() << sql.toStdString() << "\n  -> " << q.lastError().text().toStdString();
        return out;
    }
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < columns; ++i) r << q.value(i).toString();
        out << r;
    }
    return out;
}

// Shared tail of the queries on relations. It ends inside the WHERE clause, so a caller can append
// further AND conditions on c. Objects that belong to an extension are left out.
const QString Relations = QStringLiteral(
    "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = current_schema() AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_class'::regclass "
    "AND d.objid = c.oid AND d.deptype = 'e')");
} // namespace

QStringList listing(DbConnection &cn)
{
    QStringList out;
    for (const QStringList &r : rows(cn, QStringLiteral("SELECT c.relname ") + Relations + QStringLiteral(" AND c.relkind IN ('r', 'p')"), 1))
        out << QStringLiteral("table ") + r[0];

    // Gives lines such as "column T.Id integer not null identity". A collation is named only where
    // it differs from the default of the type. System columns have numbers below 1, and dropped
    // columns stay in the catalogue with a mark, so both are filtered out.
    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), "
                             "CASE WHEN a.attcollation <> 0 AND a.attcollation <> t.typcollation THEN co.collname ELSE '' END, "
                             "CASE WHEN a.attnotnull THEN 'not null' ELSE 'null' END, "
                             "CASE a.attidentity WHEN 'd' THEN ' identity' WHEN 'a' THEN ' identity always' ELSE '' END, "
                             "COALESCE(' default ' || pg_get_expr(ad.adbin, ad.adrelid), '') "
                             "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                             "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_type t ON t.oid = a.atttypid "
                             "LEFT JOIN pg_collation co ON co.oid = a.attcollation "
                             "LEFT JOIN pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped"),
              7))
        out << QStringLiteral("column %1.%2 %3%4 %5%6%7")
                   .arg(r[0], r[1], r[2], r[3].isEmpty() ? QString() : QStringLiteral(" collate ") + r[3], r[4], r[5], r[6]);

    // Constraints of type n are the not-null ones, which the column lines already tell.
    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT c.relname, k.conname, k.contype, pg_get_constraintdef(k.oid) FROM pg_constraint k "
                             "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND k.contype <> 'n'"),
              4)) {
        // Keeps only the part from the bracket on: "PRIMARY KEY (Codigo)" becomes "(Codigo)", as
        // the line already begins with the words.
        if (r[2] == QLatin1String("p"))
            out << QStringLiteral("primary key %1 %2 %3").arg(r[0], r[1], r[3].mid(r[3].indexOf(u'(')));
        else
            out << QStringLiteral("constraint %1 %2 %3").arg(r[0], r[1], r[3]);
    }

    // Takes what follows the access method: from "... USING btree (a, b)" it keeps "(a, b)", along
    // with a WHERE clause if there is one.
    static const QRegularExpression using_(QStringLiteral(" USING \\w+ (.*)$"));
    // An index that backs a primary key or unique constraint is skipped, as the constraint has its
    // own line. Foreign keys are exempt from that test because they point to the index of the
    // table they refer to; otherwise a plain unique index would disappear once a foreign key used
    // it.
    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT t.relname, i.relname, CASE WHEN x.indisunique THEN 'unique ' ELSE '' END, "
                             "pg_get_indexdef(x.indexrelid) FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                             "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                             "WHERE n.nspname = current_schema() "
                             "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid AND k.contype <> 'f')"),
              4))
        out << QStringLiteral("index %1 %2 %3%4").arg(r[0], r[1], r[2], using_.match(r[3]).captured(1));

    // The argument types keep overloads apart. Procedures have no result, hence the COALESCE. The
    // body is not part of the line, so a change inside it does not show.
    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT p.proname, pg_get_function_identity_arguments(p.oid), "
                             "COALESCE(pg_get_function_result(p.oid), '') || CASE WHEN p.prosecdef THEN ' security definer' ELSE '' END "
                             "FROM pg_proc p "
                             "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema() "
                             "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass "
                             "AND d.objid = p.oid AND d.deptype = 'e')"),
              3))
        out << QStringLiteral("function %1(%2) returns %3").arg(r[0], r[1], r[2]);

    // Policies and the row security switch are listed separately, because policies take effect
    // only on a table where it is on. An INSERT policy has no USING part, so qual can be NULL.
    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT 'policy ' || tablename || ' ' || policyname || ' ' || cmd || ' ' || roles::text || "
                             "COALESCE(' using ' || qual, '') || COALESCE(' check ' || with_check, '') FROM pg_policies "
                             "WHERE schemaname = current_schema() "
                             "UNION ALL SELECT 'row security ' || c.relname ") + Relations + QStringLiteral(" AND c.relrowsecurity"),
              1))
        out << r[0];

    // Sorted here rather than in SQL, so the order does not depend on the collation of the
    // database.
    std::sort(out.begin(), out.end());
    return out;
}

// Lists the rights per object and grantee. The owner's own are left out for databases, schemas,
// tables and functions.
QStringList privileges(DbConnection &cn)
{
    const QString grantee = QStringLiteral("CASE WHEN x.grantee = 0 THEN 'public' ELSE pg_get_userbyid(x.grantee) END");
    // Sorted inside the aggregate, so INSERT,SELECT reads the same whichever was granted first.
    const QString privileges = QStringLiteral("string_agg(x.privilege_type, ',' ORDER BY x.privilege_type)");
    const QString notExtension = QStringLiteral("NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')");
    // A NULL access list means the built-in defaults, which acldefault spells out; for functions
    // these include EXECUTE for public. Tables give others nothing by default, so there a NULL
    // list may simply yield no rows. Functions are grouped by name, so two overloads share one
    // line.
    const QStringList queries{
        QStringLiteral("SELECT 'database ' || %1 || ' ' || %2 FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) x "
                       "WHERE d.datname = current_database() AND x.grantee <> d.datdba GROUP BY x.grantee"),
        QStringLiteral("SELECT 'schema ' || %1 || ' ' || %2 FROM pg_namespace s, aclexplode(coalesce(s.nspacl, acldefault('n', s.nspowner))) x "
                       "WHERE s.nspname = current_schema() AND x.grantee <> s.nspowner GROUP BY x.grantee"),
        QStringLiteral("SELECT 'table ' || c.relname || ' ' || %1 || ' ' || %2 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace, "
                       "aclexplode(c.relacl) x WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v') "
                       "AND x.grantee <> c.relowner GROUP BY c.relname, x.grantee"),
        QStringLiteral("SELECT 'column ' || c.relname || '.' || a.attname || ' ' || %1 || ' ' || %2 FROM pg_attribute a "
                       "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace, aclexplode(a.attacl) x "
                       "WHERE n.nspname = current_schema() AND a.attacl IS NOT NULL GROUP BY c.relname, a.attname, x.grantee"),
        QStringLiteral("SELECT 'function ' || p.proname || ' ' || %1 || ' ' || %2 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace, "
                       "aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) x "
                       "WHERE n.nspname = current_schema() AND x.grantee <> p.proowner AND ") + notExtension +
            QStringLiteral(" GROUP BY p.proname, x.grantee"),
    };
    QStringList out;
    for (const QString &sql : queries)
        for (const QStringList &r : rows(cn, sql.arg(grantee, privileges), 1)) out << r[0];
    std::sort(out.begin(), out.end());
    return out;
}

// Lines missing from actual get a minus and unexpected ones a plus, so a changed column appears as
// both. The result is empty when both lists hold the same lines; order and repeats do not count.
QString difference(const QStringList &expected, const QStringList &actual)
{
    const QSet<QString> e(expected.begin(), expected.end()), a(actual.begin(), actual.end());
    QStringList lines;
    for (const QString &l : expected)
        if (!a.contains(l)) lines << QStringLiteral("- ") + l;
    for (const QString &l : actual)
        if (!e.contains(l)) lines << QStringLiteral("+ ") + l;
    return lines.join(u'\n');
}

} // namespace Catalogue
