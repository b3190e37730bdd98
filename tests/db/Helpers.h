#pragma once
// Small helpers shared by the schema tests.
#include "db/CSql.h"
#include "db/Connection.h"
#include "db/Papeis.h"
#include "db/SchemaRun.h"
#include "db/VekDBase.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace helpers {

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

// A person's login for one test: a login role with a password, member of `papel`, dropped at the end.
class TestLogin {
public:
    explicit TestLogin(const QString &papel)
        : m_name(QStringLiteral("t_login_%1_%2").arg(QCoreApplication::applicationPid()).arg(next()))
    {
        DbConnection cn = TestDb::open(QStringLiteral("postgres"));
        TestDb::exec(cn, {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(m_name, password(), papel)});
    }
    ~TestLogin()
    {
        DbConnection cn = TestDb::open(QStringLiteral("postgres"));
        QSqlQuery q = cn.query();
        q.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = '%1'").arg(m_name));
        q.exec(QStringLiteral("DROP OWNED BY %1").arg(m_name));
        q.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_name));
    }
    const QString &name() const { return m_name; }
    static QString password() { return QStringLiteral("senha-de-teste"); }
    // A connection as this login; `ok` false when the server refuses it.
    DbConnection open(const QString &database, bool *ok = nullptr) const
    {
        DbConnection cn;
        qint32 n = 0;
        QString d;
        const bool opened = Sql.CreateDBConnection(cn, TestDb::server(), database, m_name, password(), 30, n, d);
        if (ok) *ok = opened;
        else EXPECT_TRUE(opened) << d.toStdString();
        return cn;
    }

private:
    static int next()
    {
        static int n = 0;
        return ++n;
    }
    QString m_name;
};

// A company copied from the template with its own read-write role, as a run leaves it.
struct Company {
    TestDb::FreshDatabase db{"marvolen", TestDb::companyTemplate()};
    Company()
    {
        DbConnection cn = db.open();
        SchemaRun run(cn);
        VekDBase::PrivilegiosEmpresa(run, db.name(), false);
        EXPECT_TRUE(run.ok());
    }
    QString role() const { return Papeis::Escrita(db.name()); }
};

// Runs one statement; the server's SQLSTATE on failure, "" on success.
inline QString tryExec(DbConnection &cn, const QString &sql)
{
    QSqlQuery q = cn.query();
    return q.exec(sql) ? QString() : q.lastError().nativeErrorCode();
}

inline QString failures(const VekDBase::Relatorio &r) { return QString(r.texto()).replace(u'\r', u'\n'); }

} // namespace helpers
