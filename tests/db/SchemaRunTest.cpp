#include "support/TestDb.h"

#include "db/SchemaRun.h"

#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroSchemaRunTest {

namespace {

int count(DbConnection &cn, const QString &sql) { return TestDb::scalar(cn, sql).toInt(); }

TEST(SchemaRun, StepsAreIdempotentAndFillOnlyNulls)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE EXTENSION IF NOT EXISTS citext"});
    for (int pass = 0; pass < 2; ++pass) {
        SchemaRun run(cn);
        run.createStandardTable("TabX");
        run.addColumn("TabX", "Codigo", "citext");
        run.addColumn("TabX", "Flag", "varchar(1)", QVariant("N"));
        run.index("TabX", "IDX_Codigo", "Codigo", true);
        EXPECT_TRUE(run.ok()) << (run.ok() ? "" : run.failures().first().error.text.toStdString());
        EXPECT_TRUE(run.notes.isEmpty());
        if (pass == 0) TestDb::exec(cn, {"INSERT INTO TabX (Codigo, Flag) VALUES ('a', 'S'), ('b', NULL)"});
    }
    EXPECT_EQ(count(cn, "SELECT count(*) FROM TabX WHERE Flag = 'N'"), 1);
    EXPECT_EQ(count(cn, "SELECT count(*) FROM TabX WHERE Flag = 'S'"), 1);
    EXPECT_EQ(count(cn, "SELECT count(*) FROM pg_indexes WHERE indexname = 'tabx_idx_codigo'"), 1);
    // citext: the unique index refuses a code that differs only in case
    QSqlQuery q = cn.query();
    EXPECT_FALSE(q.exec("INSERT INTO TabX (Codigo) VALUES ('A')"));
}

TEST(SchemaRun, UniqueIndexOverDuplicatesIsLeftOutAndNoted)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE TABLE TabY (NumRegisto bigint, Codigo varchar(10))", "INSERT INTO TabY VALUES (1, '1'), (2, '1')"});
    SchemaRun run(cn);
    run.index("TabY", "IDX_Codigo", "Codigo", true);
    EXPECT_TRUE(run.ok());
    ASSERT_EQ(run.notes.size(), 1);
    EXPECT_EQ(count(cn, "SELECT count(*) FROM pg_indexes WHERE indexname = 'taby_idx_codigo'"), 0);
    // a failing step is recorded, the next still runs
    run.exec("ALTER TABLE NoSuchTable ADD COLUMN a int");
    run.addColumn("TabY", "Nova", "int", QVariant(0));
    ASSERT_EQ(run.failures().size(), 1);
    EXPECT_TRUE(run.failures().first().error.text.contains("nosuchtable"));
    EXPECT_EQ(count(cn, "SELECT count(*) FROM TabY WHERE Nova = 0"), 2);
}

TEST(SchemaRun, ALostConnectionEndsTheRunWithThatOneFailure)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open(), outra = db.open();
    SchemaRun run(cn);
    ASSERT_TRUE(run.createStandardTable("TabZ"));
    const QString pid = TestDb::scalar(cn, "SELECT pg_backend_pid()");
    EXPECT_EQ(TestDb::scalar(outra, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)), "true");
    // Every later step fails at once and is not counted: the report names the one that matters.
    EXPECT_FALSE(run.addColumn("TabZ", "Codigo", "citext"));
    EXPECT_TRUE(run.lost());
    EXPECT_FALSE(run.exec("SELECT 1"));
    EXPECT_FALSE(run.createStandardTable("TabW"));
    EXPECT_FALSE(run.index("TabZ", "IDX_Codigo", "Codigo", true));
    EXPECT_FALSE(run.exists("TabZ"));
    run.fail("a step of its own", Error{1, "depois"});
    ASSERT_EQ(run.failures().size(), 1);
    EXPECT_TRUE(run.failures().first().step.contains("tabz", Qt::CaseInsensitive)) << run.failures().first().step.toStdString();
    EXPECT_TRUE(run.failures().first().error.text.contains("terminating connection")) << run.failures().first().error.text.toStdString();

    // A refused step on a live connection is no lost one: the run goes on.
    SchemaRun viva(outra);
    EXPECT_FALSE(viva.exec("SELECT * FROM nenhuma"));
    EXPECT_FALSE(viva.lost());
    EXPECT_TRUE(viva.createStandardTable("TabW"));
}

} // namespace

} // namespace FicheiroSchemaRunTest

