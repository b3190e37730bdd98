// Row access from the catalogue, on a fresh copy of the company template.
#include "Helpers.h"

#include "db/Catalogo.h"
#include "db/Execucao.h"
#include "db/Linha.h"
#include "db/SchemaRun.h"
#include "db/Transacao.h"
#include "db/UmRegisto.h"
#include "core/Clock.h"
#include "core/MainMod.h"

#include <QDateTime>


namespace FicheiroLinhaTest {

using TestDb::scalar;
using Linhas::Chave;

namespace {

// Gives the catalogue entry by reference, so it is valid only while the catalogue behind
// Catalogo::empresa() stands. An unknown name throws, so a mistyped table ends the test with its
// name instead of a null pointer being followed.
const Catalogo::Tabela &tabela(const QString &nome)
{
    const Catalogo::Tabela *t = Catalogo::empresa().tabela(nome);
    if (!t) throw std::runtime_error("no table " + nome.toStdString());
    return *t;
}

// GoogleTest builds a new fixture for each test, so rows, codes and row numbers of one test are
// not seen by another. The checks that aggregate a whole table with string_agg rely on this, and
// on the template bringing no rows of its own in those tables.
class RowAccess : public ::testing::Test {
protected:
    void SetUp() override { cn = db.open(); }

    // The result has two layers: the outer one tells whether the insert was accepted, the inner
    // optional whether it gave a row number. Either one missing gives -1. A refusal is recorded
    // with EXPECT, which does not stop the test, so the caller goes on with -1 as its number.
    qint64 insere(const QString &t, const Linha &l)
    {
        auto n = Linhas::insere(cn, tabela(t), l);
        // The streamed text is evaluated only when the check fails, so error() is not asked of a
        // good result.
        EXPECT_TRUE(n.ok()) << n.error().text.toStdString();
        return n.ok() && n->has_value() ? **n : -1;
    }
    // Builds a row holding just the columns named. A column left out is not defined at all, which
    // differs from one given as QVariant(): an update leaves the first alone and has the second to
    // write.
    static Linha linha(std::initializer_list<std::pair<QString, QVariant>> valores)
    {
        Linha l;
        for (const auto &[c, v] : valores) l.define(c, v);
        return l;
    }
    // A read error and a missing row both come back as nullopt, but only the error records a
    // failure. A test that expects no row can therefore check for nullopt and still fail if the
    // read itself broke.
    std::optional<Linha> carrega(const QString &t, const Chave &k)
    {
        auto r = Linhas::carrega(cn, tabela(t), k);
        EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
        return r.ok() ? *r : std::nullopt;
    }

    // Declared before cn on purpose: members are destroyed in reverse order, so the connection
    // goes before the database it is open on.
    TestDb::FreshDatabase db{"linha", TestDb::companyTemplate()};
    DbConnection cn;
};

// Drops the value and keeps the outcome, so that inserts and loads, whose results carry different
// types, can stand in one table of cases beside updates and deletes, which give a Status already.
template <typename T>
Status estado(const Result<T> &r)
{
    return r.ok() ? Status() : Status(r.error());
}

// Gives 259 bytes: each value from 0 to 255 once, then a zero, a quote and a backslash together. A
// binary column that went through text or escaping on its way would be cut or altered by one of
// them.
QByteArray todosOsBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(char(i));
    // The length 3 must be given: without it the literal would be taken as a C string and end at
    // its leading zero byte, adding nothing.
    return b + QByteArray("\0'\\", 3);
}

TEST_F(RowAccess, EachColumnTypeComesBackAsItWent)
{
    // A leap day two seconds before midnight: a shift of the time zone or a lost seconds part
    // would show as another date or time.
    const QDateTime quando(QDate(2024, 2, 29), QTime(23, 59, 58));
    // Each case fills one column of a new row. The numbers sit at the limits: -32768 is the lowest
    // 16-bit value, 2147483647 the highest 32-bit one, and 50'000'000'000 fits only in 64 bits.
    const struct {
        const char *tabela, *coluna;
        QVariant valor;
    } casos[] = {
        {"TabCombustiveis", "Descricao", QString("Gasóleo \"rodoviário\" d'Ávila, çãõ ü €")},
        {"TabCondutores", "DataNascimento", QString("1975-04-25")},
        {"TabCombustiveis", "DataSys", quando},
        {"TabCondutores", "Foto", todosOsBytes()},
        {"TabCondutores", "Foto", QByteArray()}, // empty, not Null
        {"TabCondutores", "Morada", QString()},
        {"TabViaturas", "UnidadeParaAnalise", -32768},
        {"MapaConfViaturas", "FontSize", 2147483647},
        {"HistoricoDocumentos", "TamanhoFicheiro", qlonglong(50'000'000'000LL)},
        {"TabCombustiveis", "Preco", QVariant()},
        {"TabCondutores", "Password", QString("  espaços no fim  ")}, // not a code: kept whole
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna + " = " + c.valor.toString().toStdString());
        const qint64 n = insere(c.tabela, linha({{c.coluna, c.valor}}));
        const std::optional<Linha> l = carrega(c.tabela, Chave::numero(n));
        ASSERT_TRUE(l.has_value());
        const QVariant lido = l->valor(c.coluna);
        // Null is compared first and on its own. QVariant() is the only Null among the cases: a
        // variant holding QString() or QByteArray() has a value, an empty one, and must not come
        // back as Null.
        EXPECT_EQ(lido.isNull(), c.valor.isNull());
        if (!c.valor.isNull()) {
            // Numbers of different integer types compare equal here, so an int may come back as a
            // qlonglong. The check after it asks only that text stays text and that nothing else
            // turns into text.
            EXPECT_EQ(lido, c.valor);
            EXPECT_EQ(lido.typeId() == QMetaType::QString, c.valor.typeId() == QMetaType::QString) << lido.typeName();
        }
        // No columns were asked for, so the load brings the whole row, its own number included.
        EXPECT_EQ(l->valor("NumRegisto").toLongLong(), n);
    }
}

TEST_F(RowAccess, AmountsKeepFourDecimalsAndTheirWholeRange)
{
    // The raw value counts ten-thousandths: 12345 is 1.2345 and -1 is -0.0001, the smallest step
    // below zero. The two ends of the range and zero complete the set.
    for (const Money m : {Money::fromRaw(12345), Money::fromRaw(-1), Money::max(), Money::min(), Money()}) {
        SCOPED_TRACE(m.toString().toStdString());
        const qint64 n = insere("TabCombustiveis", linha({{"Preco", QVariant::fromValue(m)}}));
        // The server's own text is checked apart from the value read back, so an error made in
        // writing and undone in reading cannot pass.
        EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Preco::text FROM TabCombustiveis WHERE NumRegisto = %1").arg(n)), m.toString());
        const std::optional<Linha> l = carrega("TabCombustiveis", Chave::numero(n));
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->montante("Preco"), m);
    }
    // Whole numbers and decimal text are amounts too (text rounded half to even).
    const qint64 i = insere("TabCombustiveis", linha({{"Preco", 7}}));
    // A plain int is taken as whole units, not as a raw count: 7 is stored as 7.0000, not as
    // 0.0007.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Preco::text FROM TabCombustiveis WHERE NumRegisto = %1").arg(i)), "7.0000");
    const qint64 n = insere("TabCombustiveis", linha({{"Preco", QString("1.23465")}}));
    // 1.23465 lies halfway between 1.2346 and 1.2347. The even last digit wins, so 1.2346 is
    // stored; rounding halves up would give 1.2347.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Preco::text FROM TabCombustiveis WHERE NumRegisto = %1").arg(n)), "1.2346");

    // What the column holds but an amount cannot is an overflow, not a zero or a Null.
    TestDb::exec(cn, {QStringLiteral("UPDATE TabCombustiveis SET Preco = 999999999999999.9999 WHERE NumRegisto = %1").arg(n)});
    // The value was put there by plain SQL, past the checks that Linhas makes on writing, so it is
    // the read that has to refuse it.
    auto r = Linhas::carrega(cn, tabela("TabCombustiveis"), Chave::numero(n));
    ASSERT_FALSE(r.ok());
    // The same number that a smallint out of range gives on writing.
    EXPECT_EQ(r.error().number, 6);
    EXPECT_TRUE(r.error().text.contains("Preco")) << r.error().text.toStdString();
}

TEST_F(RowAccess, BooleansAndRealsOfATableDeclaredLikeTheOthers)
{
    // One definition, run on the server and followed by a catalogue of its own.
    const QString defs = SchemaRun::IdentityColumn + ", Codigo citext, Activo boolean, Taxa double precision";
    // Built on a connection, the run creates the table on the server; built on an Esquema, as
    // below, it records the same calls in that catalogue. Sharing defs keeps the two descriptions
    // from drifting apart.
    SchemaRun real(cn);
    ASSERT_TRUE(real.createTable("TabTipos", defs));
    ASSERT_TRUE(real.primaryKey("TabTipos", "PK_TabTipos"));
    Catalogo::Esquema e(Catalogo::Base::Empresa);
    SchemaRun gravada(e);
    ASSERT_TRUE(gravada.createTable("TabTipos", defs));
    ASSERT_TRUE(gravada.primaryKey("TabTipos", "PK_TabTipos"));
    // The reference points into e, so e must outlive every use of t.
    const Catalogo::Tabela &t = *e.tabela("TabTipos");

    for (const QVariant &v : {QVariant(true), QVariant(false)}) {
        auto n = Linhas::insere(cn, t, linha({{"Activo", v}, {"Taxa", 0.1}}));
        ASSERT_TRUE(n.ok()) << n.error().text.toStdString();
        // The columns are asked for in other cases than they were declared in and read back below
        // under the declared names: column names match without regard to case.
        auto l = Linhas::carrega(cn, t, Chave::numero(**n), {"activo", "TAXA"});
        ASSERT_TRUE(l.ok() && l->has_value());
        EXPECT_EQ((*l)->valor("Activo"), v);
        // Compared exactly, with no tolerance: 0.1 has no exact binary form, so a column or a
        // conversion of lower precision would return a different double.
        EXPECT_EQ((*l)->valor("Taxa").toDouble(), 0.1);
        EXPECT_FALSE((*l)->contem("Codigo")); // only the columns asked for
    }
    // A text is no boolean.
    auto n = Linhas::insere(cn, t, linha({{"Activo", QString("N")}}));
    // PostgreSQL reads the text 'N' as false, so a text let through could be stored as a value the
    // caller never gave as a boolean.
    EXPECT_FALSE(n.ok());
}

TEST_F(RowAccess, CodesLoseTrailingBlanksAndFindTheirRowWithoutCase)
{
    // Both columns end in blanks, but only Codigo is a code: "ab1", two spaces and a tab become
    // "ab1", while "Marca " keeps its space.
    const qint64 n = insere("TabMarcas", linha({{"Codigo", QString("ab1  \t")}, {"Descricao", QString("Marca ")}}));
    // The bars make trailing blanks visible in the joined text.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Codigo || '|' || Descricao || '|' FROM TabMarcas WHERE NumRegisto = %1").arg(n)),
              "ab1|Marca |");
    // The key is trimmed like a stored code, and then matched without case: "AB1 " finds "ab1".
    const std::optional<Linha> l = carrega("TabMarcas", Chave::codigo("AB1 "));
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->valor("NumRegisto").toLongLong(), n);
    // The code comes back as it was stored, not as the key spelt it.
    EXPECT_EQ(l->texto("codigo"), "ab1");
    EXPECT_FALSE(carrega("TabMarcas", Chave::codigo("AB2")).has_value());
}

TEST_F(RowAccess, UnknownNamesAndWrongValuesAreRefusedBeforeAnySql)
{
    // A connection that was never opened: any statement would fail with the driver's error.
    DbConnection fechada;
    const Catalogo::Tabela &marcas = tabela("TabMarcas");
    // The calls run while this array is being filled; the loop only inspects their outcomes. The
    // cases cover names the table lacks, keys that cannot pick one row, values of the wrong kind,
    // an empty row, and 32768, one more than a smallint holds.
    const struct {
        const char *caso;
        Status estado;
        // Signed, hence the casts in the cases: 0x80004005 is 2147500037, too large for a qint32,
        // and a braced initialiser refuses such a narrowing. As stored it is -2147467259.
        qint32 numero;
        // What the message must name for the caller to find the mistake: the column, or the table
        // when there is no column to blame.
        const char *nomeado;
    } casos[] = {
        {"insert, unknown column", estado(Linhas::insere(fechada, marcas, linha({{"Codigo", "A"}, {"Preco", 1}}))), qint32(0x80004005),
         "Preco"},
        {"update, unknown column", Linhas::actualiza(fechada, marcas, Chave::numero(1), linha({{"Inexistente", 1}})), qint32(0x80004005),
         "Inexistente"},
        {"load, unknown column asked", estado(Linhas::carrega(fechada, marcas, Chave::numero(1), {"Codigo", "Matricula"})),
         qint32(0x80004005), "Matricula"},
        {"delete, key that names no row alone", Linhas::elimina(fechada, marcas, {"Descricao", "x"}), qint32(0x80004005), "Descricao"},
        {"delete, Null key", Linhas::elimina(fechada, marcas, {"Codigo", QVariant()}), qint32(0x80004005), "Codigo"},
        {"amount into a text", Linhas::actualiza(fechada, marcas, Chave::numero(1), linha({{"Descricao", QVariant::fromValue(Money::fromInt(1))}})),
         qint32(0x80004005), "Descricao"},
        {"text into an amount", Linhas::actualiza(fechada, tabela("TabCombustiveis"), Chave::numero(1), linha({{"Preco", "1,5"}})),
         qint32(0x80004005), "Preco"},
        {"text into bytea", Linhas::actualiza(fechada, tabela("TabCondutores"), Chave::numero(1), linha({{"Foto", "abc"}})),
         qint32(0x80004005), "Foto"},
        {"smallint out of range", Linhas::actualiza(fechada, tabela("TabViaturas"), Chave::numero(1), linha({{"Imobilizada", 32768}})),
         6, "Imobilizada"},
        {"nothing to write", Linhas::actualiza(fechada, marcas, Chave::numero(1), Linha()), qint32(0x80004005), "TabMarcas"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_FALSE(c.estado.ok());
        EXPECT_EQ(c.estado.error().number, c.numero) << c.estado.error().text.toStdString();
        EXPECT_TRUE(c.estado.error().text.contains(c.nomeado)) << c.estado.error().text.toStdString();
    }
}

TEST_F(RowAccess, UpdateWritesOnlyTheColumnsGivenAndReportsAMissingRow)
{
    const qint64 n = insere("TabCombustiveis", linha({{"Codigo", "GO"}, {"Descricao", "Gasóleo"}, {"Preco", QVariant::fromValue(Money::fromRaw(15000))}}));
    // The row is found by "go" though stored as "GO", and the price goes from 1.5000 to 1.6543.
    ASSERT_TRUE(Linhas::actualiza(cn, tabela("TabCombustiveis"), Chave::codigo("go"), linha({{"Preco", QVariant::fromValue(Money::fromRaw(16543))}})).ok());
    const std::optional<Linha> l = carrega("TabCombustiveis", Chave::numero(n));
    ASSERT_TRUE(l.has_value());
    // Had the update written the columns missing from the row given, this would now be Null.
    EXPECT_EQ(l->texto("Descricao"), "Gasóleo");
    EXPECT_EQ(l->montante("Preco"), Money::fromRaw(16543));

    // One missing row by number and one by code, each tried with an update and a delete. SQL
    // counts a statement that touches no row as a success, so the 3021 has to come from looking at
    // the number of rows touched.
    for (const Chave &k : {Chave::numero(n + 1000), Chave::codigo("GPL")}) {
        SCOPED_TRACE(k.valor.toString().toStdString());
        const Status s = Linhas::actualiza(cn, tabela("TabCombustiveis"), k, linha({{"Descricao", "outro"}}));
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().number, 3021);
        const Status d = Linhas::elimina(cn, tabela("TabCombustiveis"), k);
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(d.error().number, 3021);
    }
    // Aggregates the whole table: the single row is still there, and "outro" reached none.
    EXPECT_EQ(scalar(cn, "SELECT string_agg(Descricao, ',') FROM TabCombustiveis"), "Gasóleo");
}

TEST_F(RowAccess, WorksInsideTheCallersUnitOfWork)
{
    const qint64 a = insere("TabCores", linha({{"Codigo", "AZ"}, {"Descricao", "Azul"}}));
    const qint64 b = insere("TabCores", linha({{"Codigo", "VD"}, {"Descricao", "Verde"}}));
    {
        // Leaving the block without commit() rolls back what was done since this point.
        Transacao t(cn);
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE(Linhas::elimina(cn, tabela("TabCores"), Chave::numero(a)).ok());
        // Read on the same connection, so the delete shows before any commit.
        EXPECT_FALSE(carrega("TabCores", Chave::numero(a)).has_value());
        // A refused step inside undoes only itself.
        EXPECT_FALSE(Linhas::elimina(cn, tabela("TabCores"), Chave::numero(a)).ok());
        ASSERT_TRUE(Linhas::actualiza(cn, tabela("TabCores"), Chave::numero(b), linha({{"Descricao", "Verde-escuro"}})).ok());
        // Still one level: the steps above opened none that they left behind, the refused one
        // included.
        EXPECT_EQ(Transacao::profundidade(cn), 1);
    } // no commit
    // Both the delete and the accepted update are gone, though each had reported success.
    EXPECT_EQ(scalar(cn, "SELECT string_agg(Descricao, ',' ORDER BY NumRegisto) FROM TabCores"), "Azul,Verde");
    {
        Transacao t(cn);
        ASSERT_TRUE(Linhas::elimina(cn, tabela("TabCores"), Chave::codigo("az")).ok());
        ASSERT_TRUE(t.commit().ok());
    }
    EXPECT_EQ(scalar(cn, "SELECT string_agg(Descricao, ',' ORDER BY NumRegisto) FROM TabCores"), "Verde");
}

// Every save stamps the row with the date and the active user where the table has the columns,
// unless the caller gives them; a table without them is written as it is.
TEST_F(RowAccess, SavesStampDataSysAndUtilizadorWhereTheTableHasThem)
{
    // The active user is global to the program, so the value found here is kept, to be put back at
    // the end.
    const QString antes = MainMod::UtilizadorActivo;
    MainMod::UtilizadorActivo = "joao";
    // Held in an optional so that the time can be changed: emplace() destroys the old Fixed before
    // it builds the next, and the last one goes when the test ends.
    std::optional<Clock::Fixed> relogio(std::in_place, QDateTime(QDate(2024, 3, 7), QTime(9, 15, 30)));
    const qint64 n = insere("TabCores", linha({{"Codigo", "AZ"}, {"Descricao", "Azul"}}));
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Utilizador || '|' || DataSys FROM TabCores WHERE NumRegisto = %1").arg(n)),
              "joao|2024-03-07 09:15:30");
    MainMod::UtilizadorActivo = "ana";
    relogio.emplace(QDateTime(QDate(2024, 3, 8), QTime(10, 0)));
    ASSERT_TRUE(Linhas::actualiza(cn, tabela("TabCores"), Chave::numero(n), linha({{"Descricao", "Azul-claro"}})).ok());
    // The update gave only Descricao, yet both stamps moved to the new user and time: a save
    // stamps on update as well as on insert.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Utilizador || '|' || DataSys FROM TabCores WHERE NumRegisto = %1").arg(n)),
              "ana|2024-03-08 10:00:00");
    // Given by the caller (a copy keeps its source's), they are kept.
    const qint64 c = insere("TabCores", linha({{"Codigo", "VD"}, {"Utilizador", "rui"}, {"DataSys", QDateTime(QDate(2020, 1, 2), QTime(3, 4))}}));
    // The active user is still "ana" and the clock still at 2024-03-08, so "rui" and 2020 can only
    // come from the row given.
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Utilizador || '|' || DataSys FROM TabCores WHERE NumRegisto = %1").arg(c)),
              "rui|2020-01-02 03:04:00");
    MainMod::UtilizadorActivo = antes;
}

// A save in mode "A" reads its row locked: another session cannot change it until the saving
// unit of work ends; outside a unit of work the read is refused (the lock would not hold).
TEST_F(RowAccess, ARowReadForASaveIsLockedUntilTheSaveEnds)
{
    const qint64 n = insere("TabCores", linha({{"Codigo", "AZ"}, {"Descricao", "Azul"}}));
    const Result<std::optional<Linha>> fora = Linhas::carregaParaAlterar(cn, tabela("TabCores"), Chave::numero(n));
    ASSERT_FALSE(fora.ok());
    EXPECT_TRUE(fora.error().text.contains("transacção"));

    // A second session on the same database; row locks do not hold back the session that owns
    // them, so cn could not show this.
    DbConnection outra = db.open();
    // Without a limit the blocked update would wait for a lock held by this same thread, and the
    // test would hang. With it the server gives up after 300 ms.
    TestDb::exec(outra, {"SET lock_timeout = '300ms'"});
    // Plain SQL rather than Linhas, so what stops it is the server's lock and not a check in the
    // row access.
    const auto mudaNaOutra = [&] {
        QSqlQuery q = outra.query();
        return execBound(q, "UPDATE TabCores SET Descricao = 'Roxo' WHERE NumRegisto = ?", {n});
    };
    {
        Transacao t(cn);
        const Result<std::optional<Linha>> l = Linhas::carregaParaAlterar(cn, tabela("TabCores"), Chave::numero(n), {"Descricao"});
        ASSERT_TRUE(l.ok()) << l.error().text.toStdString();
        ASSERT_TRUE(l->has_value());
        EXPECT_EQ((*l)->texto("Descricao"), "Azul");
        const Status bloqueada = mudaNaOutra();
        ASSERT_FALSE(bloqueada.ok());
        // 55P03 is PostgreSQL's lock_not_available, here the timeout running out. It tells a real
        // lock from any other failure of the statement.
        EXPECT_TRUE(bloqueada.error().text.startsWith("[55P03]")) << bloqueada.error().text.toStdString();
        ASSERT_TRUE(Linhas::actualiza(cn, tabela("TabCores"), Chave::numero(n), linha({{"Descricao", "Azul-escuro"}})).ok());
        ASSERT_TRUE(t.commit().ok());
    }
    // The commit released the lock, so the same statement now goes through and overwrites
    // "Azul-escuro".
    EXPECT_TRUE(mudaNaOutra().ok());
    EXPECT_EQ(scalar(cn, QStringLiteral("SELECT Descricao FROM TabCores WHERE NumRegisto = %1").arg(n)), "Roxo");
}

// The typed one-row read: nullopt for no row, the reader's value, or the reader's error.
TEST_F(RowAccess, TheTypedOneRowReadGivesTheRowNoneOrTheReadersError)
{
    insere("TabCores", linha({{"Codigo", "AZ"}, {"Descricao", "Azul"}}));
    struct Cor {
        QString codigo, descricao;
    };
    // Reads by position, so it depends on the order of the columns in the SELECT: 0 is Codigo, 1
    // is Descricao.
    const auto le = [](const Execucao::Registo &r) { return Cor{r.value(0).toString(), r.value(1).toString()}; };
    const auto sql = QStringLiteral("SELECT Codigo, Descricao FROM TabCores WHERE Codigo = ? LIMIT 1");
    const Result<std::optional<Cor>> achada = Execucao::primeiro<Cor>(cn, sql, {"AZ"}, le);
    ASSERT_TRUE(achada.ok());
    ASSERT_TRUE(achada->has_value());
    EXPECT_EQ((*achada)->descricao, "Azul");
    // No row is a good result with an empty optional, not an error; value() is therefore asked of
    // the result before has_value().
    EXPECT_FALSE(Execucao::primeiro<Cor>(cn, sql, {"VD"}, le).value().has_value());
    // A reader may return a Result instead of a plain value, and its error then becomes the error
    // of the whole read.
    const Result<std::optional<Cor>> recusada = Execucao::primeiro<Cor>(
        cn, sql, {"AZ"}, [](const Execucao::Registo &) -> Result<Cor> { return Error(13, "Tipo incompatível"); });
    ASSERT_FALSE(recusada.ok());
    EXPECT_EQ(recusada.error().number, 13);
    // What the statement did not select, by name or by position, is the read's error, never an
    // empty value; a name the result gives reads in any case.
    const struct {
        // Each lambda has a type of its own; std::function gives them the one type an array needs.
        std::function<Cor(const Execucao::Registo &)> le;
        // The name or position as the error must quote it. Position 2 is one past the two columns
        // selected. In the last case two are missing and the first asked, -1, is the one reported:
        // braces evaluate their items from left to right.
        const char *falta; // none: read
    } perguntas[] = {
        {[](const Execucao::Registo &r) { return Cor{r.value(QStringLiteral("CODIGO")).toString(), r.value(QStringLiteral("descricao")).toString()}; }, nullptr},
        {[](const Execucao::Registo &r) { return Cor{r.value(QStringLiteral("Codigo")).toString(), r.value(QStringLiteral("Descricão")).toString()}; }, "Descricão"},
        {[](const Execucao::Registo &r) { return Cor{r.value(0).toString(), r.value(2).toString()}; }, "2"},
        {[](const Execucao::Registo &r) { return Cor{r.isNull(QStringLiteral("Nome")) ? QString() : QStringLiteral("x"), {}}; }, "Nome"},
        {[](const Execucao::Registo &r) { return Cor{r.value(-1).toString(), r.value(QStringLiteral("Outra")).toString()}; }, "-1"},
    };
    for (const auto &p : perguntas) {
        const Result<std::optional<Cor>> r = Execucao::primeiro<Cor>(cn, sql, {"AZ"}, p.le);
        if (!p.falta) {
            ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
            ASSERT_TRUE(r->has_value());
            EXPECT_EQ((*r)->codigo, "AZ");
            EXPECT_EQ((*r)->descricao, "Azul");
            continue;
        }
        ASSERT_FALSE(r.ok()) << p.falta;
        // The whole message is compared, so it must name that one column and nothing more.
        // fromUtf8 is needed for the accent in "Descricão", which also shows that only case is
        // forgiven in a name.
        EXPECT_EQ(r.error().text, QStringLiteral("A leitura não tem a coluna ") + QString::fromUtf8(p.falta));
    }
    // The reader's own error does not hide what it asked that is not there.
    const Result<std::optional<Cor>> ambos = Execucao::primeiro<Cor>(cn, sql, {"AZ"}, [](const Execucao::Registo &r) -> Result<Cor> {
        // Whichever branch the reader takes, the missing column outranks what it returns: the
        // message is about Cor, not "sem cor".
        if (r.value(QStringLiteral("Cor")).isNull()) return Error(13, "sem cor");
        return Cor{};
    });
    ASSERT_FALSE(ambos.ok());
    EXPECT_EQ(ambos.error().text, QStringLiteral("A leitura não tem a coluna Cor"));
    const Result<std::optional<Cor>> falhada = Execucao::primeiro<Cor>(cn, "SELECT x FROM NaoExiste", {}, le);
    ASSERT_FALSE(falhada.ok());
    // The failing table is looked for in detail, not in text.
    EXPECT_TRUE(falhada.error().detail.contains("NaoExiste"));
}

// The same read through a run's statements, the statement run again for each row asked, and
// what was not selected the read's error there too.
TEST_F(RowAccess, TheTypedOneRowReadThroughARunsStatementsReadsEachRowByName)
{
    insere("TabCores", linha({{"Codigo", "AZ"}, {"Descricao", "Azul"}}));
    // Saved without a description, so Descricao is Null: a row whose value is Null has to be told
    // apart from no row at all.
    insere("TabCores", linha({{"Codigo", "VM"}}));
    // Takes the connection's place in the calls below, which share it, so what one read leaves
    // behind could reach the next.
    Execucao::Preparadas p(cn);
    const auto sql = QStringLiteral("SELECT Codigo, Descricao FROM TabCores WHERE Codigo = ? LIMIT 1");
    const auto le = [](const Execucao::Registo &r) {
        return r.isNull(QStringLiteral("Descricao")) ? QStringLiteral("(nula)") : r.value(QStringLiteral("Descricao")).toString();
    };
    // "AZ" comes again after the code with no row: the statement must bind and read afresh,
    // neither staying empty nor repeating an earlier row.
    const struct {
        const char *codigo;
        std::optional<QString> descricao; // none: no row
    } casos[] = {{"AZ", QStringLiteral("Azul")}, {"VM", QStringLiteral("(nula)")}, {"XX", std::nullopt}, {"AZ", QStringLiteral("Azul")}};
    for (const auto &c : casos) {
        const Result<std::optional<QString>> r = Execucao::primeiro<QString>(p, sql, {QString::fromLatin1(c.codigo)}, le);
        ASSERT_TRUE(r.ok()) << c.codigo << ": " << r.error().text.toStdString();
        // Compares the optionals themselves, so "XX" passes only with nullopt, and a Null
        // description only with "(nula)".
        EXPECT_EQ(*r, c.descricao) << c.codigo;
    }
    // Same statement, another reader: the names are checked against what each reader asks, even
    // after good reads.
    const Result<std::optional<QString>> falta =
        Execucao::primeiro<QString>(p, sql, {"AZ"}, [](const Execucao::Registo &r) { return r.value(QStringLiteral("Nome")).toString(); });
    ASSERT_FALSE(falta.ok());
    EXPECT_EQ(falta.error().text, QStringLiteral("A leitura não tem a coluna Nome"));
    const Result<std::optional<QString>> falhada = Execucao::primeiro<QString>(p, "SELECT x FROM NaoExiste", {}, le);
    ASSERT_FALSE(falhada.ok());
    EXPECT_TRUE(falhada.error().detail.contains("NaoExiste"));
}

TEST_F(RowAccess, ARepeatedCodeIsRefusedWithTheServersError)
{
    insere("TabMarcas", linha({{"Codigo", "REN"}}));
    // Trimmed to "ren" and compared without case, it collides with "REN".
    auto r = Linhas::insere(cn, tabela("TabMarcas"), linha({{"Codigo", "ren "}}));
    ASSERT_FALSE(r.ok());
    // 23505 is PostgreSQL's unique_violation: the duplicate is found by the server's constraint,
    // not by a search beforehand.
    EXPECT_TRUE(r.error().text.startsWith("[23505]")) << r.error().text.toStdString();
    const qint64 b = insere("TabMarcas", linha({{"Codigo", "PEU"}}));
    // The same rule on the update path: the row "PEU" may not take a code that differs from "REN"
    // only in case.
    const Status s = Linhas::actualiza(cn, tabela("TabMarcas"), Chave::numero(b), linha({{"Codigo", "Ren"}}));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text.startsWith("[23505]")) << s.error().text.toStdString();
    EXPECT_EQ(scalar(cn, "SELECT string_agg(Codigo, ',' ORDER BY NumRegisto) FROM TabMarcas"), "REN,PEU");

    // Inside a unit of work the refused insert undoes only itself: the rest still commits.
    {
        Transacao t(cn);
        ASSERT_TRUE(t.ok());
        // PostgreSQL rejects further statements in a transaction once one has failed, until it is
        // rolled back, at least to a savepoint. The next insert works only because this failure
        // was undone on its own.
        ASSERT_FALSE(Linhas::insere(cn, tabela("TabMarcas"), linha({{"Codigo", "REN"}})).ok());
        ASSERT_TRUE(Linhas::insere(cn, tabela("TabMarcas"), linha({{"Codigo", "OPL"}})).ok());
        ASSERT_TRUE(t.commit().ok());
    }
    EXPECT_EQ(scalar(cn, "SELECT string_agg(Codigo, ',' ORDER BY NumRegisto) FROM TabMarcas"), "REN,PEU,OPL");
}

} // namespace

} // namespace FicheiroLinhaTest

