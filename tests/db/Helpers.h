#pragma once
// Small helpers shared by the schema tests.
#include "db/Connection.h"
#include "db/Papeis.h"
#include "db/VekDBase.h"
#include "support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

// Failure messages show texts as texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace helpers {

// The first column of the first row, as text ("" for Null or no row); fails the test on an error.
inline QString scalar(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << "\n  -> " << q.lastError().text().toStdString();
        return QString();
    }
    return q.next() ? q.value(0).toString() : QString();
}

// Objects made by a test's seed belong to the owner role, as the program's own do.
inline void seedAsOwner(DbConnection &cn, const QStringList &statements)
{
    ASSERT_TRUE(Papeis::Garante(cn).ok());
    QSqlQuery q = cn.query();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT current_database()")) && q.next());
    QStringList all{QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(q.value(0).toString(), Papeis::Dono),
                    QStringLiteral("SET ROLE ") + Papeis::Dono};
    all << statements << QStringLiteral("RESET ROLE");
    TestDb::exec(cn, all);
}

inline QString failures(const VekDBase::Relatorio &r) { return QString(r.texto()).replace(u'\r', u'\n'); }

} // namespace helpers
