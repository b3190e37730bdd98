// The unit of work: commit, rollback on leaving scope, savepoints when nested, after-commit actions.
#include "Helpers.h"

#include "db/Transacao.h"
#include "support/CapturaLog.h"


namespace FicheiroTransacaoTest {

using TestDb::scalar;

namespace {

class UnitOfWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        cn = db.open();
        TestDb::exec(cn, {"CREATE TABLE t (n int PRIMARY KEY)"});
    }
    QString rows() { return scalar(cn, "SELECT coalesce(string_agg(n::text, ',' ORDER BY n), '') FROM t"); }
    void insert(int n)
    {
        QSqlQuery q = cn.query();
        ASSERT_TRUE(execBound(q, "INSERT INTO t VALUES (?)", {n}).ok());
    }
    TestDb::FreshDatabase db;
    DbConnection cn;
};

TEST_F(UnitOfWork, KeepsWorkOnlyWhenCommitted)
{
    {
        Transacao t(cn);
        ASSERT_TRUE(t.ok());
        insert(1);
    } // no commit: rolled back
    EXPECT_EQ(rows(), "");
    {
        Transacao t(cn);
        insert(2);
        ASSERT_TRUE(t.commit().ok());
        EXPECT_EQ(Transacao::profundidade(cn), 0);
    }
    EXPECT_EQ(rows(), "2");
    // A second commit of the same guard is an error, not a silent success.
    Transacao t(cn);
    ASSERT_TRUE(t.commit().ok());
    EXPECT_FALSE(t.commit().ok());
}

TEST_F(UnitOfWork, NestedGuardsAreSavepoints)
{
    Transacao outer(cn);
    insert(1);
    {
        Transacao inner(cn);
        ASSERT_TRUE(inner.ok());
        EXPECT_EQ(inner.profundidade(), 2);
        EXPECT_EQ(Transacao::profundidade(cn), 2);
        insert(2);
    } // the inner work alone is undone
    EXPECT_EQ(Transacao::profundidade(cn), 1);
    {
        Transacao inner(cn);
        insert(3);
        ASSERT_TRUE(inner.commit().ok());
    }
    {
        // A failed statement inside a savepoint leaves the outer transaction usable.
        Transacao inner(cn);
        QSqlQuery q = cn.query();
        EXPECT_FALSE(execBound(q, "INSERT INTO t VALUES (?)", {1}).ok());
    }
    insert(4);
    ASSERT_TRUE(outer.commit().ok());
    EXPECT_EQ(rows(), "1,3,4");
}

// An outer guard committed while an inner one is open is refused (a critical line, release builds
// too) and nothing ends: the inner work and the outer one still commit in their order.
TEST_F(UnitOfWork, ACommitOutOfOrderIsRefusedAndLogged)
{
    Transacao outer(cn);
    insert(1);
    Transacao inner(cn);
    insert(2);
    TestLog::Captura log;
    const Status fora = outer.commit();
    ASSERT_FALSE(fora.ok());
    EXPECT_EQ(log.conta(fora.error().text, QtCriticalMsg, "marvolen.db"), 1);
    EXPECT_EQ(Transacao::profundidade(cn), 2);
    ASSERT_TRUE(inner.commit().ok());
    ASSERT_TRUE(outer.commit().ok());
    EXPECT_EQ(rows(), "1,2");
}

TEST_F(UnitOfWork, AfterCommitActionsRunOnceAndOnlyAfterTheOuterCommit)
{
    QStringList ran;
    {
        Transacao t(cn);
        t.depoisDoCommit([&] { ran << "rolled back"; });
        insert(1);
    }
    {
        Transacao outer(cn);
        {
            Transacao inner(cn);
            inner.depoisDoCommit([&] { ran << "inner kept"; });
            ASSERT_TRUE(inner.commit().ok());
        }
        {
            Transacao inner(cn);
            inner.depoisDoCommit([&] { ran << "inner undone"; });
        }
        outer.depoisDoCommit([&] {
            // The data is visible, and the connection is free for a unit of work of its own.
            ran << "outer " + rows();
            Transacao again(cn);
            EXPECT_EQ(again.profundidade(), 1);
        });
        insert(5);
        EXPECT_TRUE(ran.isEmpty());
        ASSERT_TRUE(outer.commit().ok());
    }
    EXPECT_EQ(ran, QStringList({"inner kept", "outer 5"}));

    // A commit that the server refuses (a deferred key check) runs no action and reports the error.
    TestDb::exec(cn, {"CREATE TABLE c (n int UNIQUE DEFERRABLE INITIALLY DEFERRED)"});
    ran.clear();
    {
        Transacao t(cn);
        t.depoisDoCommit([&] { ran << "after failed commit"; });
        QSqlQuery q = cn.query();
        ASSERT_TRUE(execBound(q, "INSERT INTO c VALUES (1), (1)").ok());
        const Status s = t.commit();
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(s.error().text.startsWith("[23505]")) << s.error().text.toStdString();
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(Transacao::profundidade(cn), 0);
    EXPECT_EQ(scalar(cn, "SELECT count(*) FROM c"), "0");
}

TEST_F(UnitOfWork, AClosedConnectionFailsToBegin)
{
    DbConnection closed;
    Transacao t(closed);
    EXPECT_FALSE(t.ok());
    EXPECT_FALSE(t.commit().ok());
}

} // namespace

} // namespace FicheiroTransacaoTest

