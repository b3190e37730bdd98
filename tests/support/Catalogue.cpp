#include "support/Catalogue.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Catalogue {

namespace {
// Rows of a catalogue query; a failing query fails the test.
QList<QStringList> rows(DbConnection &cn, const QString &sql, int columns)
{
    QList<QStringList> out;
    QSqlQuery q = cn.query();
    if (!q.exec(sql)) {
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

    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT c.relname, k.conname, k.contype, pg_get_constraintdef(k.oid) FROM pg_constraint k "
                             "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND k.contype <> 'n'"),
              4)) {
        if (r[2] == QLatin1String("p"))
            out << QStringLiteral("primary key %1 %2 %3").arg(r[0], r[1], r[3].mid(r[3].indexOf(u'(')));
        else
            out << QStringLiteral("constraint %1 %2 %3").arg(r[0], r[1], r[3]);
    }

    static const QRegularExpression using_(QStringLiteral(" USING \\w+ (.*)$"));
    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT t.relname, i.relname, CASE WHEN x.indisunique THEN 'unique ' ELSE '' END, "
                             "pg_get_indexdef(x.indexrelid) FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
                             "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                             "WHERE n.nspname = current_schema() "
                             "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = x.indexrelid)"),
              4))
        out << QStringLiteral("index %1 %2 %3%4").arg(r[0], r[1], r[2], using_.match(r[3]).captured(1));

    for (const QStringList &r :
         rows(cn,
              QStringLiteral("SELECT p.proname, pg_get_function_identity_arguments(p.oid), "
                             "COALESCE(pg_get_function_result(p.oid), '') FROM pg_proc p "
                             "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema() "
                             "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass "
                             "AND d.objid = p.oid AND d.deptype = 'e')"),
              3))
        out << QStringLiteral("function %1(%2) returns %3").arg(r[0], r[1], r[2]);

    std::sort(out.begin(), out.end());
    return out;
}

} // namespace Catalogue
