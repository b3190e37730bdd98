#include "support/Catalogue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <gtest/gtest.h>

namespace Catalogue {

namespace {

void collect(DbConnection &cn, const QString &sql, QStringList &out)
{
    QSqlQuery q = cn.query();
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << "\n  -> " << q.lastError().text().toStdString();
        return;
    }
    while (q.next()) out << q.value(0).toString();
}

// Objects of extensions (citext's functions and operators) are not the program's.
const char *notExtension = "NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = %1 AND d.deptype = 'e')";

} // namespace

QStringList listing(DbConnection &cn)
{
    QStringList out;
    collect(cn, "SELECT 'extension ' || extname FROM pg_extension WHERE extname <> 'plpgsql'", out);
    collect(cn,
            "SELECT CASE c.relkind WHEN 'v' THEN 'view ' ELSE 'table ' END || c.relname FROM pg_class c "
            "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v')",
            out);
    collect(cn,
            "SELECT 'column ' || c.relname || ' ' || lpad(a.attnum::text, 3, '0') || ' ' || a.attname || ' ' || "
            "format_type(a.atttypid, a.atttypmod) || "
            "CASE WHEN a.attcollation <> 0 AND a.attcollation <> t.typcollation THEN ' collate ' || co.collname ELSE '' END || "
            "CASE WHEN a.attnotnull THEN ' not null' ELSE '' END || "
            "CASE a.attidentity WHEN 'd' THEN ' identity' WHEN 'a' THEN ' identity always' ELSE '' END || "
            "coalesce(' default ' || pg_get_expr(ad.adbin, ad.adrelid), '') "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
            "JOIN pg_type t ON t.oid = a.atttypid LEFT JOIN pg_collation co ON co.oid = a.attcollation "
            "LEFT JOIN pg_attrdef ad ON ad.adrelid = a.attrelid AND ad.adnum = a.attnum "
            "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v') AND a.attnum > 0 AND NOT a.attisdropped",
            out);
    collect(cn,
            "SELECT 'constraint ' || c.relname || ' ' || k.conname || ': ' || pg_get_constraintdef(k.oid) FROM pg_constraint k "
            "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public'",
            out);
    collect(cn,
            "SELECT 'index ' || indexname || ': ' || replace(indexdef, ' ON public.', ' ON ') FROM pg_indexes "
            "WHERE schemaname = 'public'",
            out);
    collect(cn,
            QStringLiteral("SELECT 'function ' || p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ') returns ' || "
                           "pg_get_function_result(p.oid) || CASE WHEN p.prosecdef THEN ' security definer' ELSE '' END "
                           "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND %1")
                .arg(QString::fromLatin1(notExtension).arg("p.oid")),
            out);
    collect(cn,
            "SELECT 'policy ' || tablename || ' ' || policyname || ' ' || cmd || ' ' || roles::text || "
            "coalesce(' using ' || qual, '') || coalesce(' check ' || with_check, '') FROM pg_policies WHERE schemaname = 'public'",
            out);
    collect(cn,
            "SELECT 'row security ' || c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = 'public' AND c.relrowsecurity",
            out);
    out.sort();
    return out;
}

QStringList privileges(DbConnection &cn)
{
    QStringList out;
    const QString grantee = QStringLiteral("CASE WHEN x.grantee = 0 THEN 'public' ELSE pg_get_userbyid(x.grantee) END");
    collect(cn,
            QStringLiteral("SELECT 'database ' || %1 || ' ' || string_agg(x.privilege_type, ',' ORDER BY x.privilege_type) "
                           "FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) x "
                           "WHERE d.datname = current_database() AND x.grantee <> d.datdba GROUP BY x.grantee")
                .arg(grantee),
            out);
    collect(cn,
            QStringLiteral("SELECT 'schema ' || %1 || ' ' || string_agg(x.privilege_type, ',' ORDER BY x.privilege_type) "
                           "FROM pg_namespace s, aclexplode(coalesce(s.nspacl, acldefault('n', s.nspowner))) x "
                           "WHERE s.nspname = 'public' AND x.grantee <> s.nspowner GROUP BY x.grantee")
                .arg(grantee),
            out);
    collect(cn,
            QStringLiteral("SELECT 'table ' || c.relname || ' ' || %1 || ' ' || string_agg(x.privilege_type, ',' ORDER BY x.privilege_type) "
                           "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace, aclexplode(c.relacl) x "
                           "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v') AND x.grantee <> c.relowner "
                           "GROUP BY c.relname, x.grantee")
                .arg(grantee),
            out);
    collect(cn,
            QStringLiteral("SELECT 'column ' || c.relname || '.' || a.attname || ' ' || %1 || ' ' || "
                           "string_agg(x.privilege_type, ',' ORDER BY x.privilege_type) "
                           "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace, "
                           "aclexplode(a.attacl) x WHERE n.nspname = 'public' AND a.attacl IS NOT NULL GROUP BY c.relname, a.attname, x.grantee")
                .arg(grantee),
            out);
    collect(cn,
            QStringLiteral("SELECT 'function ' || p.proname || ' ' || %1 || ' ' || string_agg(x.privilege_type, ',' ORDER BY x.privilege_type) "
                           "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace, "
                           "aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) x "
                           "WHERE n.nspname = 'public' AND x.grantee <> p.proowner AND %2 GROUP BY p.proname, x.grantee")
                .arg(grantee, QString::fromLatin1(notExtension).arg("p.oid")),
            out);
    out.sort();
    return out;
}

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
