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

// A unique index is left out only where the server would refuse it: a row with a Null in any part
// of its key repeats nothing, a citext key repeats in any case. What is left out names its rows.
TEST(SchemaRun, RepeatsAreJudgedAsTheUniqueIndexJudgesThem)
{
    struct Caso {
        const char *nome;
        QString colunas, linhas;
        QString repetidas; // the rows named when the index is left out; empty: it is made
    };
    const QList<Caso> casos{
        {"two Null codes and one set", "Codigo", "(1, NULL, 1, NULL, NULL), (2, NULL, 1, NULL, NULL), (3, 'A', 1, 1, NULL)", ""},
        {"a code in two cases", "Codigo", "(1, 'b', 1, 1, NULL), (2, 'x', 1, 1, NULL), (3, 'B', 1, 1, NULL)", "Codigo '%1' (registos 1, 3)"},
        {"a Null in one part of two keys", "Codigo, A", "(1, 'c', NULL, NULL, NULL), (2, 'c', NULL, NULL, NULL), (3, 'c', 1, NULL, NULL)", ""},
        {"two parts repeated", "Codigo, A", "(1, 'c', 1, NULL, NULL), (2, 'c', 1, NULL, NULL), (3, 'c', 1, NULL, NULL), (4, 'd', 1, NULL, NULL)",
         "Codigo, A 'c / 1' (registos 1, 2, 3)"},
        {"two rows without a file", "sha256(F)", "(1, NULL, 1, NULL, NULL), (2, NULL, 1, NULL, NULL), (3, NULL, 1, NULL, '\\x01')", ""},
        {"one file twice", "sha256(F)", "(1, NULL, 1, NULL, '\\x01'), (2, NULL, 1, NULL, '\\x02'), (3, NULL, 1, NULL, '\\x01')",
         "(registos 1, 3)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDb::FreshDatabase db;
        DbConnection cn = db.open();
        TestDb::exec(cn, {"CREATE EXTENSION IF NOT EXISTS citext", "CREATE TABLE TabR (NumRegisto bigint, Codigo citext, A int, B int, F bytea)",
                          "INSERT INTO TabR VALUES " + c.linhas});
        SchemaRun run(cn);
        run.index("TabR", "IDX_Chave", c.colunas, true);
        EXPECT_TRUE(run.ok()) << (run.ok() ? "" : run.failures().first().error.text.toStdString());
        const int feito = count(cn, "SELECT count(*) FROM pg_indexes WHERE indexname = 'tabr_idx_chave'");
        if (c.repetidas.isEmpty()) {
            EXPECT_EQ(feito, 1);
            EXPECT_TRUE(run.notes.isEmpty()) << run.notes.join(u'\n').toStdString();
            EXPECT_TRUE(run.omitidos.isEmpty());
            continue;
        }
        EXPECT_EQ(feito, 0);
        ASSERT_EQ(run.omitidos.size(), 1);
        const SchemaRun::Omitido &o = run.omitidos.first();
        EXPECT_EQ(o.indice, "tabr_idx_chave");
        EXPECT_EQ(o.tabela, "TabR");
        EXPECT_EQ(o.grupos, 1);
        // Of a code in two cases either spelling may stand for the key.
        const QString esperado = c.repetidas.contains("%1") ? c.repetidas.arg(o.texto().mid(8, 1)) : c.repetidas;
        EXPECT_EQ(o.texto(), esperado);
        ASSERT_EQ(run.notes.size(), 1);
        EXPECT_TRUE(run.notes.first().endsWith(esperado)) << run.notes.first().toStdString();
    }
}

// Past the first keys repeated, how many more.
TEST(SchemaRun, ManyRepeatedKeysAreCountedPastTheOnesNamed)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE TABLE TabM (NumRegisto bigint, Codigo text)",
                      "INSERT INTO TabM SELECT n, (n % 8)::text FROM generate_series(1, 64) n"});
    SchemaRun run(cn);
    run.index("TabM", "IDX_Codigo", "Codigo", true);
    ASSERT_EQ(run.omitidos.size(), 1);
    EXPECT_EQ(run.omitidos.first().grupos, 8);
    EXPECT_EQ(run.omitidos.first().texto(), "Codigo '1' (registos 1, 9, 17, 25, 33 e mais 3); Codigo '2' (registos 2, 10, 18, 26, 34 e mais 3); "
                                            "Codigo '3' (registos 3, 11, 19, 27, 35 e mais 3); Codigo '4' (registos 4, 12, 20, 28, 36 e mais 3); "
                                            "Codigo '5' (registos 5, 13, 21, 29, 37 e mais 3); e mais 3");
}

// The fills of one table that come one after another are written together; each keeps the result
// and the failure it had alone, and a table with a trigger of its own still sees one statement a fill.
TEST(SchemaRun, FillsOfOneTableTogetherKeepEachOnesResult)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE TABLE TabF (NumRegisto bigint, A varchar(1), B int, C int)",
                      "INSERT INTO TabF VALUES (1, NULL, NULL, 5), (2, 'S', NULL, NULL), (3, 'S', 7, 8)"});
    const auto linhas = [&cn] {
        return TestDb::column(cn, "SELECT NumRegisto || ':' || coalesce(A, '-') || ',' || coalesce(B::text, '-') || ',' || "
                                  "coalesce(C::text, '-') FROM TabF ORDER BY NumRegisto");
    };
    {
        SchemaRun run(cn);
        run.addColumn("TabF", "A", "varchar(1)", QVariant("N"));
        run.addColumn("TabF", "B", "int", QVariant(0));
        run.addColumn("TabF", "C", "int", QVariant(1));
        run.addColumn("TabF", "b", "int", QVariant(9)); // filled again: no Null is left for it
        EXPECT_TRUE(run.ok()) << (run.ok() ? "" : run.failures().first().error.text.toStdString());
        EXPECT_EQ(linhas(), QStringList({"1:N,0,5", "2:S,0,1", "3:S,7,8"}));
    }
    {
        TestDb::exec(cn, {"UPDATE TabF SET A = NULL, B = NULL, C = NULL WHERE NumRegisto = 1"});
        SchemaRun run(cn);
        run.addColumn("TabF", "A", "varchar(1)", QVariant("N"));
        run.addColumn("TabF", "B", "int", QVariant("x")); // no integer: refused
        run.addColumn("TabF", "C", "int", QVariant(4));
        ASSERT_EQ(run.failures().size(), 1);
        EXPECT_EQ(run.failures().first().step, "UPDATE TabF SET B = ? WHERE B IS NULL");
        EXPECT_EQ(linhas(), QStringList({"1:N,-,4", "2:S,0,1", "3:S,7,8"}));
    }
    TestDb::exec(cn, {"CREATE TABLE TabG (NumRegisto bigint, A int, B int)", "INSERT INTO TabG VALUES (1, NULL, NULL)",
                      "CREATE TABLE Vezes (n int)",
                      "CREATE FUNCTION conta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN INSERT INTO Vezes VALUES (1); RETURN NULL; END $$",
                      "CREATE TRIGGER tabg_conta AFTER UPDATE ON TabG FOR EACH STATEMENT EXECUTE FUNCTION conta()"});
    {
        SchemaRun run(cn);
        run.addColumn("TabG", "A", "int", QVariant(1));
        run.addColumn("TabG", "B", "int", QVariant(2));
        EXPECT_TRUE(run.ok());
    }
    EXPECT_EQ(count(cn, "SELECT count(*) FROM Vezes"), 2);
    EXPECT_EQ(count(cn, "SELECT count(*) FROM TabG WHERE A = 1 AND B = 2"), 1);
}

// A data step is planned on the rows as they are: the tables it reads whose rows a fill of the run
// changed get their statistics first; one the run did not change keeps the statistics it had.
TEST(SchemaRun, ADataStepTakesStatisticsOfWhatTheRunChanged)
{
    TestDb::FreshDatabase db;
    DbConnection cn = db.open();
    TestDb::exec(cn, {"CREATE TABLE TabA (NumRegisto int, Codigo text)", "CREATE TABLE TabB (NumRegisto int, Codigo text)",
                      "INSERT INTO TabA SELECT i, NULL FROM generate_series(1, 300) i", "INSERT INTO TabB SELECT i, NULL FROM generate_series(1, 300) i",
                      "ANALYZE TabA", "ANALYZE TabB"});
    const auto nulos = [&](const char *tabela) {
        return TestDb::scalar(cn, QStringLiteral("SELECT null_frac FROM pg_stats WHERE schemaname = current_schema() AND tablename = '%1' "
                                                 "AND attname = 'codigo'").arg(QLatin1String(tabela)));
    };
    ASSERT_EQ(nulos("taba"), "1");
    SchemaRun run(cn);
    run.addColumn("TabA", "Codigo", "text", QVariant("x"));
    // TabB's rows change outside the run.
    TestDb::exec(cn, {"UPDATE TabB SET Codigo = 'y'"});
    EXPECT_TRUE(run.execDados("UPDATE TabB b SET Codigo = a.Codigo FROM TabA a WHERE a.NumRegisto = b.NumRegisto", {"TabA", "TabB"}, "TabB"));
    EXPECT_TRUE(run.ok()) << (run.ok() ? "" : run.failures().first().error.text.toStdString());
    EXPECT_EQ(nulos("taba"), "0") << "the fill's table, analysed before the step";
    EXPECT_EQ(nulos("tabb"), "1") << "not the run's change: as it was";
    EXPECT_EQ(count(cn, "SELECT count(*) FROM TabB WHERE Codigo = 'x'"), 300);
    // The step's own change counts for the next one; what was analysed is not again.
    EXPECT_TRUE(run.execDados("SELECT 1", {"TabA", "TabB"}));
    EXPECT_EQ(nulos("tabb"), "0");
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

