/*
 * Runs the company schema steps on real PostgreSQL databases and compares what they leave with
 * expected listings kept as text files. Each database test starts from a fresh database, either
 * empty or built by the fixture and then changed by SQL, runs the steps, and reads three things:
 * the outcome and notes held by the SchemaRun, the catalogue, and the rows. Running the steps
 * twice shows that they can be repeated without changing the schema again. Two rules, the padding
 * of part codes and the forecast of the next revision, are also called directly, away from the
 * full run.
 */
#include "support/Catalogue.h"
#include "support/CompanyFixture.h"
#include "support/TestDb.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "db/CompanySchema.h"
#include "db/CompanySchemaProgress.h"
#include "db/CompanySchemaSteps.h"
#include "db/SchemaRun.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroCompanySchemaTest {

namespace {

// Lines of a file kept beside this one, sorted.
QStringList fixture(const QString &name)
{
    // The directory is fixed when the test is built, so the file is found whatever the working
    // directory is.
    QFile f(QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(name));
    // EXPECT and not ASSERT, because gtest's fatal checks work only in functions returning void. A
    // missing file is reported and gives an empty list, which the caller has to catch.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The lists are compared position by position with ==, so the order of the lines in the file
    // must not matter.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The catalogue a new company database must end with.
QStringList expectedListing() { return fixture(QStringLiteral("company_catalogue.txt")); }

// One line per failed step with its error text, used as the message of the checks on run.ok().
std::string failures(const SchemaRun &run)
{
    std::string out;
    for (const auto &f : run.failures()) out += f.step.toStdString() + " -> " + f.error.text.toStdString() + "\n";
    return out;
}

using TestDb::column;
using TestDb::scalar;

// A failed step does not end the test here: the outcome stays in the returned run, and each caller
// has to check ok() itself.
SchemaRun runSteps(DbConnection &cn, bool progress = false)
{
    SchemaRun run(cn);
    CompanySchema::Passos(run, progress);
    return run;
}

// 'u' when the table is kept out of the write-ahead log, 'p' when it is logged.
QString persistencia(DbConnection &cn, const QString &tabela)
{
    // to_regclass gives Null for an unknown table, so a wrong name finds no row and the comparison
    // fails without an SQL error. It also folds unquoted names to lower case, so callers may use
    // any case.
    return scalar(cn, QStringLiteral("SELECT relpersistence FROM pg_class WHERE oid = to_regclass('%1')").arg(tabela));
}

// Rows in every table of the database.
long long rowsEverywhere(DbConnection &cn)
{
    long long n = 0;
    // The names go into the query unquoted. That works because the tables were created without
    // quotes and so are stored in lower case.
    for (const QString &t : column(cn, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()")))
        n += scalar(cn, QStringLiteral("SELECT count(*) FROM %1").arg(t)).toLongLong();
    return n;
}

TEST(CompanySchema, NewDatabaseGetsEveryTableAndASecondRunChangesNothing)
{
    TestDb::FreshDatabase db(QStringLiteral("cs"));
    DbConnection cn = db.open();
    TestDb::exec(cn, {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")});
    const QStringList expected = expectedListing();
    // Guards the comparisons below: a missing or cut-off file should stop the test here with a
    // plain cause, not as a long list of differences.
    ASSERT_GT(expected.size(), 700);

    {
        SchemaRun run = runSteps(cn);
        EXPECT_TRUE(run.ok()) << failures(run);
        // Notes report what the steps had to leave undone, as the upgrade test below shows; on an
        // empty database there is nothing to leave.
        EXPECT_TRUE(run.notes.isEmpty()) << run.notes.join(u'\n').toStdString();
    }
    const QStringList first = Catalogue::listing(cn);
    EXPECT_TRUE(first == expected) << Catalogue::difference(expected, first).toStdString();
    // Counts the listing's table lines alone, since it holds indexes and other objects as well.
    EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("^table "))).size(), 55);
    // Each table's columns in the order of its creation and additions: "<table> <c1>,<c2>,...".
    const QStringList order = column(cn, QStringLiteral(
        "SELECT c.relname || ' ' || string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_attribute a "
        "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped "
        "GROUP BY c.relname ORDER BY c.relname"));
    // The query sorts by relname, whose type compares byte by byte, and the file is sorted as
    // whole lines. The two orders agree because the space after a table name sorts before any
    // letter: "tabviaturas ..." comes before "tabviaturasacidentes ...".
    const QStringList expectedOrder = fixture(QStringLiteral("company_column_order.txt"));
    EXPECT_TRUE(order == expectedOrder) << Catalogue::difference(expectedOrder, order).toStdString();
    // No rows: the version row is the frame's (tested with the frame).
    EXPECT_EQ(rowsEverywhere(cn), 0);

    {
        // The second run meets a complete schema. An error here would mean that a step creates or
        // alters something without looking whether it is there already.
        SchemaRun run = runSteps(cn);
        EXPECT_TRUE(run.ok()) << failures(run);
        EXPECT_TRUE(run.notes.isEmpty()) << run.notes.join(u'\n').toStdString();
    }
    const QStringList second = Catalogue::listing(cn);
    EXPECT_TRUE(second == first) << Catalogue::difference(first, second).toStdString();
    // Only the history's work rows are left out of the log.
    EXPECT_EQ(persistencia(cn, QStringLiteral("transaviaturas")), QStringLiteral("u"));
    // The forecast table is the counterpart: logged, so its rows survive a crash of the server,
    // after which PostgreSQL empties unlogged tables.
    EXPECT_EQ(persistencia(cn, QStringLiteral("transaprevisoes")), QStringLiteral("p"));
    EXPECT_EQ(rowsEverywhere(cn), 0);

    // Codes compare without case; the fuels too refuse a repeated code; imports keep their
    // row numbers.
    QSqlQuery q = cn.query();
    // The first insert must succeed for the second to prove anything: 'GO' is refused only because
    // 'go' is there.
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO TabCombustiveis (Codigo) VALUES ('go')")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO TabCombustiveis (Codigo) VALUES ('GO')")));
    // An explicit row number must be accepted, as an import brings its own. The next insert leaves
    // the number to the database, so its refusal is due to 'x' meeting 'X'.
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO TabViaturas (NumRegisto, Codigo) VALUES (900, 'X')")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO TabViaturas (Codigo) VALUES ('x')")));
}

// A database of an older shape: tables, keys, an index and columns missing, narrower
// part-code columns, and rows saved before the missing columns existed.
const QStringList OlderShape{
    QStringLiteral("DROP TABLE TabCategoriasProf, Feriados, MovFileLinhas, UtilConfig_Div"),
    QStringLiteral("ALTER TABLE TabViaturas DROP CONSTRAINT pk_tabviaturas"),
    QStringLiteral("DROP INDEX tabfornecedores_idx_codigo"),
    QStringLiteral("DROP INDEX tabcombustiveis_idx_codigo"),
    // The work rows' login index of the column itself, which the upgrade replaces.
    QStringLiteral("DROP INDEX transaviaturas_utilizadorminusculas"),
    QStringLiteral("CREATE INDEX transaviaturas_utilizador ON TransaViaturas (Utilizador)"),
    QStringLiteral("ALTER TABLE TransaViaturas SET LOGGED"),
    QStringLiteral("ALTER TABLE TabViaturas DROP COLUMN DataAbate, DROP COLUMN TotalUnidadesAbate, DROP COLUMN ValorAbate, "
                   "DROP COLUMN EntidadeAbate, DROP COLUMN UnidadeParaAnalise, DROP COLUMN NumCartaoGalp, "
                   "DROP COLUMN NumCartaoRepsol, DROP COLUMN Imobilizada"),
    QStringLiteral("ALTER TABLE TabPecas DROP COLUMN ActualizaPreco, DROP COLUMN Diversos, ALTER COLUMN Codigo TYPE varchar(10)"),
    QStringLiteral("ALTER TABLE MovProduto ALTER COLUMN PecaCodigo TYPE varchar(10), ALTER COLUMN GuiaNumero TYPE varchar(8), "
                   "DROP COLUMN IvaTaxa, DROP COLUMN IvaValor"),
    QStringLiteral("ALTER TABLE TabPecasEquivalencias ALTER COLUMN Peca TYPE varchar(10)"),
    QStringLiteral("ALTER TABLE TabViaturasPecas ALTER COLUMN Peca TYPE varchar(10)"),
    QStringLiteral("ALTER TABLE TabViaturasReparacoesLinhas ALTER COLUMN Peca TYPE varchar(10), "
                   "ALTER COLUMN GuiaNumero TYPE varchar(8), DROP COLUMN PecaDesc, DROP COLUMN TxIva"),
    QStringLiteral("ALTER TABLE ParamGeral DROP COLUMN ZerarPeca, DROP COLUMN ControlaNumObra, DROP COLUMN CondicoesEmprestimo, "
                   "ALTER COLUMN WTelvoria_Password TYPE varchar(128), ALTER COLUMN WKrimbo_Password TYPE varchar(128)"),
    QStringLiteral("ALTER TABLE TabViaturasAbastecimentos DROP COLUMN Combustivel, DROP COLUMN Condutor, "
                   "DROP COLUMN NumCartao, DROP COLUMN NumKilometrosAnterior"),
    QStringLiteral("ALTER TABLE TabViaturasAluguer DROP COLUMN NumProcesso, DROP COLUMN LocalEntrega, DROP COLUMN CartCid, "
                   "DROP COLUMN CartCidEmi, DROP COLUMN CartCidNasce, DROP COLUMN CartaCond, DROP COLUMN CartaCondEmi, "
                   "DROP COLUMN CartaCondVal, DROP COLUMN Ent2_Entidade, DROP COLUMN Ent2_Morada, DROP COLUMN Ent2_Localidade, "
                   "DROP COLUMN Ent2_Contactos, DROP COLUMN Ent2_CartCid, DROP COLUMN Ent2_CartCidEmi, "
                   "DROP COLUMN Ent2_CartCidNasce, DROP COLUMN Ent2_CartaCond, DROP COLUMN Ent2_CartaCondEmi, "
                   "DROP COLUMN Ent2_CartaCondVal, DROP COLUMN Responsavel, DROP COLUMN ViatRepara, DROP COLUMN SeccaoRepara, "
                   "DROP COLUMN LocalDevolucao, DROP COLUMN CombustivelEntrega, DROP COLUMN CombustivelDevolucao, "
                   "DROP COLUMN ViaturaEntregue"),
    QStringLiteral("ALTER TABLE TabCondutores DROP COLUMN IDCondutorGalp, DROP COLUMN IDCondutorRepsol, "
                   "ALTER COLUMN Password TYPE varchar(20)"),
    QStringLiteral("ALTER TABLE TabViaturasAcidentes DROP COLUMN Tipo"),
    QStringLiteral("ALTER TABLE TabViaturasSeguros DROP COLUMN ComCartaVerde"),
    QStringLiteral("ALTER TABLE TabViaturasTrabalho DROP COLUMN Estado"),
    QStringLiteral("ALTER TABLE TabEventos DROP COLUMN Identifica"),
    QStringLiteral("ALTER TABLE Actualiza DROP COLUMN ConvPwd"),
    QStringLiteral("INSERT INTO Actualiza (Versao) VALUES ('000100000000')"),

    QStringLiteral("INSERT INTO ParamGeral (Sede) VALUES ('Sede')"),
    // Parts: 12 and 012 would both become 000000000000012.
    QStringLiteral("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('12', 'Filtro 12'), ('012', 'Filtro 012'), "
                   "('7', 'Óleo'), (' 34', 'Pneu'), ('AB12', 'Vela'), ('', 'Sem código'), (NULL, 'Nulo')"),
    QStringLiteral("INSERT INTO MovProduto (PecaCodigo) VALUES ('12'), ('012'), ('7'), (' 34'), (''), (NULL)"),
    QStringLiteral("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor) VALUES ('7', 'F1'), ('12', 'F1')"),
    QStringLiteral("INSERT INTO TabViaturasPecas (Viatura, Peca) VALUES ('V1', '7'), ('V1', '012')"),
    QStringLiteral("INSERT INTO TabCombustiveis (Codigo, Peca) VALUES ('GO', '7'), ('GO', ''), ('GA', '123456789012345')"),
    QStringLiteral("INSERT INTO TabViaturas (Codigo, Combustivel, DataAquisicao) VALUES ('V1', 'GO', ''), ('V2', NULL, ''), "
                   "('V3', 'GA', '2023-01-01'), ('V4', NULL, '')"),
    QStringLiteral("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, NumKilometros) VALUES ('V1', '2024-01-01', 500), "
                   "('v1', '2024-01-02', 600), ('V2', '2024-01-03', 700), ('V9', '2024-01-04', 800), "
                   "('V3', '2024-03-10', 12000)"),
    QStringLiteral("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, ComplementoChave, Chave, ReparacaoEmUSO, "
                   "NumKilometros) VALUES "
                   "('V1', 'F01', '2009-03-15', NULL, NULL, 'joao', 100), "
                   "('V1', 'F02', '2010-01-01', '101500', '', '', 200), "
                   "('V1', 'F03', '2011-01-01', '', 'CHAVE-FIXA', 'maria', 300), "
                   "('V3', 'F03', '2024-01-10', '', 'R10', '', 10000), "
                   "('V4', 'F04', '', '', 'R11', '', 50)"),
    QStringLiteral("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Peca, ProximaRevisao, DataProximaRevisao) VALUES "
                   "('V1', 'CHAVE-FIXA', '7', NULL, NULL), ('V1', 'CHAVE-FIXA', '12', 0, '2000-01-01'), "
                   "('V1', 'CHAVE-FIXA', '', 0, ''), ('V1', 'CHAVE-FIXA', 'X9', 0, ''), "
                   "('V3', 'R10', NULL, 15000, 'antiga'), ('V3', 'SEM-REPARACAO', NULL, 100, '2001-01-01'), "
                   "('V4', 'R11', NULL, 100, '1999-09-09')"),
    QStringLiteral("INSERT INTO TabViaturasAluguer (NumRegisto, Viatura) VALUES (17, 'V1')"),
    QStringLiteral("INSERT INTO TabViaturasAcidentes (Viatura) VALUES ('V1')"),
    QStringLiteral("INSERT INTO TabViaturasSeguros (Viatura) VALUES ('V1')"),
    QStringLiteral("INSERT INTO TabViaturasTrabalho (Viatura) VALUES ('V1')"),
    QStringLiteral("INSERT INTO TabEventos (Codigo) VALUES ('E1')"),
    QStringLiteral("INSERT INTO TabCondutores (Codigo, Password) VALUES ('C1', '')"),
};

// The main upgrade test. It cuts a current database back to an older shape, runs the steps while a
// second session is connected, checks the schema and every kind of filled value, then runs them
// again alone. The checks rely on rows being read in NumRegisto order, which is the order in which
// OlderShape inserts them.
TEST(CompanySchema, OlderDatabaseIsCompletedAndFilled)
{
    TestDb::FreshDatabase db(QStringLiteral("cs"));
    DbConnection cn = db.open();
    // A failure inside the helper would otherwise only end the helper, and the test would go on
    // with half a database.
    ASSERT_NO_FATAL_FAILURE(CompanyFixture::build(cn));
    // The order of the statements matters: indexes and columns are dropped before the rows go in.
    // The fuel code 'GO' can be stored twice only without its unique index, and the rows have to
    // exist before the steps add the missing columns, or there would be nothing to fill.
    TestDb::exec(cn, OlderShape);

    // The fuels hold a code twice, so their unique index cannot come back.
    QStringList expected = expectedListing();
    // All else must match a new database, so only this one line is taken out of the expected
    // listing.
    expected.removeAll(QStringLiteral("index tabcombustiveis tabcombustiveis_idx_codigo unique (codigo)"));

    {
        // Someone else works on the database during the upgrade: the repairs they may have
        // open keep their marks.
        DbConnection other = db.open();
        // Declared after the other connection and in the same block, so that session is open for
        // the whole run.
        SchemaRun run = runSteps(cn);
        EXPECT_TRUE(run.ok()) << failures(run);
        const QString notes = run.notes.join(u'\n');
        // One note for each thing left undone: the unique index, the two part codes that would
        // meet, and the repair marks kept because of the other session. None of them makes the run
        // fail.
        EXPECT_EQ(run.notes.size(), 3) << notes.toStdString();
        EXPECT_TRUE(notes.contains(QStringLiteral("tabcombustiveis_idx_codigo"))) << notes.toStdString();
        EXPECT_TRUE(notes.contains(QStringLiteral("012, 12")) && notes.contains(QStringLiteral("000000000000012")))
            << notes.toStdString();
        EXPECT_TRUE(notes.contains(QStringLiteral("outras sessões"))) << notes.toStdString();
        // The marks 'joao' and 'maria' say who has a repair open. Clearing them while others are
        // connected could free a repair somebody is editing.
        EXPECT_EQ(column(cn, QStringLiteral("SELECT ReparacaoEmUSO FROM TabViaturasReparacoes ORDER BY NumRegisto")),
                  (QStringList{"joao", "", "maria", "", ""}));
    }
    const QStringList upgraded = Catalogue::listing(cn);
    EXPECT_TRUE(upgraded == expected) << Catalogue::difference(expected, upgraded).toStdString();
    // OlderShape made this table logged, so the steps must also change a table that exists
    // already, not only create new ones correctly.
    EXPECT_EQ(persistencia(cn, QStringLiteral("transaviaturas")), QStringLiteral("u"));

    // Part codes: padded in all six places, except the two that would meet.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Codigo FROM TabPecas ORDER BY NumRegisto")),
              (QStringList{"12", "012", "000000000000007", "000000000000034", "00000000000AB12", "", "<null>"}));
    // The code ' 34' loses its space and is then filled to 15 characters, giving 000000000000034.
    // 12 and 012 stay as they are here too, so these rows still point at their parts; empty and
    // Null are not padded.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT PecaCodigo FROM MovProduto ORDER BY NumRegisto")),
              (QStringList{"12", "012", "000000000000007", "000000000000034", "", "<null>"}));
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Peca FROM TabPecasEquivalencias ORDER BY NumRegisto")),
              (QStringList{"000000000000007", "12"}));
    // 012 is kept for the same reason: padding it here alone would cut the row off from the part.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Peca FROM TabViaturasPecas ORDER BY NumRegisto")),
              (QStringList{"000000000000007", "012"}));
    // X9 belongs to no part, yet it is padded to 0000000000000X9. Only codes that would collide
    // are left out, not codes without a part.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Peca FROM TabViaturasReparacoesLinhas ORDER BY NumRegisto")),
              (QStringList{"000000000000007", "12", "", "0000000000000X9", "<null>", "<null>", "<null>"}));
    // The last code has 15 characters already and passes unchanged.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Peca FROM TabCombustiveis ORDER BY NumRegisto")),
              (QStringList{"000000000000007", "", "123456789012345"}));
    // OlderShape dropped this column, and padding is done only when the flag is 'S'. So the steps
    // have to add and fill it before they pad, or the codes above would still be short.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT ZerarPeca FROM ParamGeral")), QStringLiteral("S"));

    // Line descriptions from the parts (after the padding, so by the padded code).
    EXPECT_EQ(column(cn, QStringLiteral("SELECT PecaDesc FROM TabViaturasReparacoesLinhas ORDER BY NumRegisto")),
              (QStringList{"Óleo", "Filtro 12", "Sem código", "<null>", "<null>", "<null>", "<null>"}));

    // Fuel of old fuel fills from their vehicle.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Combustivel || '/' || Condutor || '/' || NumCartao || '/' || "
                                        "NumKilometrosAnterior FROM TabViaturasAbastecimentos ORDER BY NumRegisto")),
              (QStringList{"GO///0.0000", "GO///0.0000", "///0.0000", "///0.0000", "GA///0.0000"}));

    // Repair keys, built only where empty.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Chave FROM TabViaturasReparacoes ORDER BY NumRegisto")),
              (QStringList{"F012009-03-15", "F022010-01-01101500", "CHAVE-FIXA", "R10", "R11"}));

    // Forecast dates: recomputed, emptied when the repair is gone, kept when they cannot be
    // computed or the line has no revision.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT DataProximaRevisao FROM TabViaturasReparacoesLinhas ORDER BY NumRegisto")),
              (QStringList{"", "2000-01-01", "", "", "2024-06-08", "", "1999-09-09"}));

    // Fills of the other added columns.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT NumProcesso || '/' || ViaturaEntregue || '/' || LocalEntrega || '/' || "
                                        "ComCombustivel FROM TabViaturasAluguer")),
              QStringList{"_17/1//0"});
    // In SQL a || with a Null part gives Null, so this text also proves that none of the five
    // columns was left Null.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT DataAbate || '/' || TotalUnidadesAbate || '/' || UnidadeParaAnalise || '/' || "
                                        "NumCartaoGalp || '/' || Imobilizada FROM TabViaturas ORDER BY NumRegisto LIMIT 1")),
              QStringList{"/0.0000/100//0"});
    // The row was stored before the column existed, so the value comes from the upgrade and not
    // from the insert. The same holds for the columns checked in the next lines.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Tipo FROM TabViaturasAcidentes")), QStringList{"Acidente"});
    EXPECT_EQ(column(cn, QStringLiteral("SELECT ComCartaVerde FROM TabViaturasSeguros")), QStringList{"N"});
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Estado FROM TabViaturasTrabalho")), QStringList{"F"});
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Identifica FROM TabEventos")), QStringList{""});
    EXPECT_EQ(column(cn, QStringLiteral("SELECT IDCondutorGalp || IDCondutorRepsol FROM TabCondutores")), QStringList{""});
    EXPECT_EQ(column(cn, QStringLiteral("SELECT ControlaNumObra || '/' || CondicoesEmprestimo || '/' || WKrimbo_Autentica "
                                        "FROM ParamGeral")),
              QStringList{"0//SQL"});
    // An older database: its link passwords are still to be converted.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Versao || '/' || ConvPwd FROM Actualiza")), QStringList{"000100000000/0"});

    // Alone on the database, the next upgrade frees the repairs; it changes nothing else.
    ASSERT_TRUE(TestWait::until([&] {
        // The other connection is closed by now, but its server process may end a moment later.
        // The steps would then still see a session and keep the marks, so the test waits until no
        // other client is left.
        return scalar(cn, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND pid <> pg_backend_pid() AND backend_type = 'client backend'")) == QLatin1String("0");
    })) << "other sessions stay on the database";
    {
        SchemaRun run = runSteps(cn);
        EXPECT_TRUE(run.ok()) << failures(run);
        // The note about other sessions is gone. The other two return on each run, because the
        // repeated fuel code and the colliding part codes are still there.
        EXPECT_EQ(run.notes.size(), 2) << run.notes.join(u'\n').toStdString();
    }
    // The marks of joao and maria are cleared now: with nobody else connected, no repair can
    // really be open.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT ReparacaoEmUSO FROM TabViaturasReparacoes ORDER BY NumRegisto")),
              (QStringList{"", "", "", "", ""}));
    const QStringList again = Catalogue::listing(cn);
    EXPECT_TRUE(again == upgraded) << Catalogue::difference(upgraded, again).toStdString();
    EXPECT_EQ(persistencia(cn, QStringLiteral("transaviaturas")), QStringLiteral("u"));
    // A second run must not pad the colliding code either, although everything around it is padded
    // by now.
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Codigo FROM TabPecas ORDER BY NumRegisto")).first(), QStringLiteral("12"));

    // The forecast step reports its progress when asked to.
    QList<std::pair<long long, long long>> seen;
    // The callback is shared by the whole program and defineProgresso returns the one set before.
    // It is put back below, because this lambda refers to the local list seen.
    const auto old = CompanySchema::defineProgresso([&](long long done, long long total) { seen.append({done, total}); });
    SchemaRun progress(cn);
    CompanySchema::Detail::actualizaRevisoes(progress, true);
    // Called with false while the callback is still set: it must add nothing to the list, which
    // the comparison below shows.
    CompanySchema::Detail::actualizaRevisoes(progress, false);
    CompanySchema::defineProgresso(old);
    EXPECT_TRUE(progress.ok()) << failures(progress);
    // The total counts the lines with a next revision above zero: 15000 and 100 for V3, and 100
    // for V4. The four lines of V1 have zero or Null and are left out. The report starts at 0 and
    // also counts lines whose date cannot be computed.
    EXPECT_EQ(seen, (QList<std::pair<long long, long long>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

// Fills whose fuel an older version left Null, as a restore of its backup loads them, under
// statistics taken before: the routine fills each from its vehicle, and the rest with the empty text.
TEST(CompanySchema, NullFuelOfFillsIsFilledFromTheirVehicle)
{
    TestDb::FreshDatabase db(QStringLiteral("cs"));
    DbConnection cn = db.open();
    ASSERT_NO_FATAL_FAILURE(CompanyFixture::build(cn));
    struct Caso {
        // The vehicle code, the fuel stored before the run and the fuel expected after it. A null
        // pointer in antes means SQL Null, which is not the same as the empty text.
        const char *viatura, *antes, *depois;
    };
    const Caso casos[] = {
        {"V1", nullptr, "GO"}, // the vehicle's fuel
        {"v1", nullptr, "GO"}, // the code as a lookup finds it
        {"V1", "", "GO"},      // an empty fuel, as the fill of a Null leaves it
        {"V1", "GA", "GA"},    // a fuel of its own is kept
        {"V2", nullptr, ""},   // a vehicle without fuel
        {"V4", nullptr, ""},   // a vehicle whose fuel is empty
        {"V9", nullptr, ""},   // no such vehicle
    };
    // Three vehicles for three outcomes: a fuel to copy, a Null fuel and an empty one. V9 is
    // missing on purpose.
    TestDb::exec(cn, {QStringLiteral("INSERT INTO TabViaturas (NumRegisto, Codigo, Combustivel) VALUES (1, 'V1', 'GO'), (2, 'V2', NULL), "
                                     "(3, 'V4', '')")});
    // One insert per case, in the order of the array, so NumRegisto follows it and the results can
    // be compared by position. A fuel is put in quotes, while a missing one becomes the bare word
    // NULL.
    for (const Caso &c : casos)
        TestDb::exec(cn, {QStringLiteral("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Combustivel) VALUES ('%1', '2024-01-01', %2)")
                              .arg(QLatin1String(c.viatura), c.antes ? u'\'' + QLatin1String(c.antes) + u'\'' : QStringLiteral("NULL"))});
    // Many more of them, all Null, in the statistics the routine starts with.
    TestDb::exec(cn, {QStringLiteral("INSERT INTO TabViaturasAbastecimentos (Viatura, Data) SELECT 'V1', '2024-02-01' FROM generate_series(1, 500)"),
                      QStringLiteral("ANALYZE TabViaturasAbastecimentos")});
    {
        SchemaRun run = runSteps(cn);
        EXPECT_TRUE(run.ok()) << failures(run);
    }
    QStringList esperados;
    // Cases without fuel are expected as "V2 " with a space at the end. Had the fuel stayed Null,
    // the joined text would be Null as well and could not match.
    for (const Caso &c : casos) esperados << QStringLiteral("%1 %2").arg(QLatin1String(c.viatura), QLatin1String(c.depois));
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Viatura || ' ' || Combustivel FROM TabViaturasAbastecimentos WHERE Data = '2024-01-01' "
                                        "ORDER BY NumRegisto")),
              esperados);
    // The date keeps these 500 rows apart from the cases above. All belong to V1, so each must
    // have received GO, and none may be missed because of the old statistics.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT count(*) FROM TabViaturasAbastecimentos WHERE Data = '2024-02-01' AND Combustivel = 'GO'")),
              QStringLiteral("500"));
}

TEST(CompanySchema, PadsOnlyWhenTheFlagIsExactlyS)
{
    TestDb::FreshDatabase db(QStringLiteral("cs"));
    DbConnection cn = db.open();
    ASSERT_NO_FATAL_FAILURE(CompanyFixture::build(cn));
    // The same short code in the parts and in a table that refers to them, to show at the end that
    // both are padded together.
    TestDb::exec(cn, {QStringLiteral("INSERT INTO TabPecas (Codigo) VALUES ('5')"),
                      QStringLiteral("INSERT INTO MovProduto (PecaCodigo) VALUES ('5')")});
    // No parameters row: nothing is padded.
    SchemaRun run(cn);
    // The step is called alone, since the full run could fill or add parameters first and hide
    // what the flag does.
    CompanySchema::Detail::preencheCodigosPecas(run);
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Codigo FROM TabPecas")), QStringList{"5"});
    // A lower-case letter, another letter and an S after a space: the flag is neither converted to
    // upper case nor trimmed before it is compared.
    for (const char *flag : {"s", "N", " S"}) {
        // The old row is deleted first, so that each flag is the only one in the table when it is
        // tried.
        TestDb::exec(cn, {QStringLiteral("DELETE FROM ParamGeral"),
                          QStringLiteral("INSERT INTO ParamGeral (ZerarPeca) VALUES ('%1')").arg(QLatin1String(flag))});
        CompanySchema::Detail::preencheCodigosPecas(run);
        EXPECT_EQ(column(cn, QStringLiteral("SELECT Codigo FROM TabPecas")), QStringList{"5"}) << flag;
    }
    // The first row by number decides.
    TestDb::exec(cn, {QStringLiteral("INSERT INTO ParamGeral (NumRegisto, ZerarPeca) VALUES (0, 'S')")});
    // Two rows now exist: " S" left by the loop and 'S' with number 0, which sorts first. Had the
    // other row been read, the code would have stayed 5.
    CompanySchema::Detail::preencheCodigosPecas(run);
    EXPECT_EQ(column(cn, QStringLiteral("SELECT Codigo FROM TabPecas")), QStringList{"000000000000005"});
    EXPECT_EQ(column(cn, QStringLiteral("SELECT PecaCodigo FROM MovProduto")), QStringList{"000000000000005"});
    EXPECT_TRUE(run.ok()) << failures(run);
    // One run served all five calls, so this also says that a missing row or another flag is a
    // normal case and not something to report.
    EXPECT_TRUE(run.notes.isEmpty());
}

// The forecast is the repair date plus (next reading - reading at the repair) / units per day,
// with the rate taken from the repair to the last movement. The rate is rounded to four decimals
// and the days to a whole number, halves to even both times. An empty movement date falls back to
// the repair's date, but a malformed one gives no result.
TEST(CompanySchema, RevisionForecastRule)
{
    using CompanySchema::Detail::previsaoRevisao;
    const struct {
        const char *d0;
        // The vehicle's reading at the repair and its last known reading. They are 64 bits wide so
        // that a case can pass 3000000000, above the 32-bit limit of 2147483647, and see it turned
        // down.
        std::int64_t k0, ultima;
        const char *d1;
        // The reading at which the next revision is due. The distance is counted from the repair,
        // not from the last reading: 15000 - 10000 gives the 5000 units of the first case.
        std::int64_t proxima;
        // No value means that no date can be computed. For such a line the step keeps the date
        // stored before, as the V4 line of the upgrade test shows with 1999-09-09.
        std::optional<QDate> expected;
    } cases[] = {
        // 2000 units in 60 days: 33.3333 a day; 5000 units to go: 150.0002 days, 150.
        {"2024-01-10", 10000, 12000, "2024-03-10", 15000, QDate(2024, 6, 8)},
        {"2024-01-10", 10000, 10000, "2024-03-10", 15000, QDate(2024, 1, 10)}, // no use: the repair's date
        {"2024-01-10", 10000, 12000, "", 15000, QDate(2024, 1, 10)},           // no movement date
        {"2024-01-10", 10000, 12000, "2024-01-10", 15000, QDate(2024, 1, 10)}, // same day
        {"2024-03-10", 10000, 12000, "2024-01-10", 15000, QDate(2023, 10, 12)}, // span backwards: -150 days
        {"2024-01-01", 0, 2, "2024-01-02", 5, QDate(2024, 1, 3)},  // 2.5 days: halves to even
        {"2024-01-01", 0, 2, "2024-01-02", 7, QDate(2024, 1, 5)},  // 3.5 days
        // 1/32 = 0.03125 a day becomes 0.0312 (halves to even), so 312 units take 10000 days.
        {"2000-01-01", 0, 1, "2000-02-02", 312, QDate(2027, 5, 19)},
        {"", 10000, 12000, "2024-03-10", 15000, std::nullopt},
        {"2024-02-30", 10000, 12000, "2024-03-10", 15000, std::nullopt},
        {"2024-01-10", 10000, 12000, "10-03-2024", 15000, std::nullopt},
        {"2024-01-10", 0, 3000000000LL, "2024-03-10", 15000, std::nullopt}, // reading beyond 32 bits
    };
    // The inputs are printed with a failure because the rows of the table have no names.
    for (const auto &c : cases)
        EXPECT_EQ(previsaoRevisao(QString::fromLatin1(c.d0), c.k0, c.ultima, QString::fromLatin1(c.d1), c.proxima), c.expected)
            << c.d0 << " " << c.k0 << " " << c.ultima << " " << c.d1 << " " << c.proxima;
}

} // namespace

} // namespace FicheiroCompanySchemaTest

