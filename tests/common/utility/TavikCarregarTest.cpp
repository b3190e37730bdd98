// The list and combo loaders and the single-value query on the open company's database.
#include "common/utility/Tavik.h"

#include "core/MainMod.h"
#include "core/Money.h"
#include "db/Connection.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>
#include <gtest/gtest.h>


namespace FicheiroTavikCarregarTest {

namespace {

// Runs the list loader, the combo loader and the single-value query against a temporary company
// database and checks both what they return and what they leave behind when they fail. The fixture
// opens its own connection for inserting rows, while the code under test reaches the database
// through the name kept in the global state, so changing that name is enough to make it
// unreachable. Both controls start with one old entry, which tells a replaced list from an
// untouched one. A failed query comes back in the returned status with no message recorded; a
// failed connection is also shown to the user.
void sql(DbConnection &cn, const QString &s)
{
    QSqlQuery q = cn.query();
    const Status st = execBound(q, s);
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
    // test that called it goes on.
    ASSERT_TRUE(st) << s.toStdString() << ": " << st.error().text.toStdString();
}

QStringList itens(const QListWidget &l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i) r << l.item(i)->text();
    return r;
}

QStringList itens(const QComboBox &c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
}

class Carregar : public TestState::Test {
protected:
    // Declared before cn because members are built in order and destroyed in reverse: the database
    // exists when cn opens and outlives that connection.
    TestDb::FreshDatabase db{QStringLiteral("tvc"), TestDb::companyTemplate()};
    DbConnection cn = db.open();
    QListWidget lista;
    QComboBox combo;

    void SetUp() override
    {
        state.login();
        state.openCompany(u("0001"), db.name());
        lista.addItems({u("antigo")});
        combo.addItems({u("antigo")});
    }
    // The open company's database cannot be reached; its opener's alert is cancelled.
    void semBaseDeDados()
    {
        MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
        // The answer has to be in place before the loader is called, since the alert comes up
        // while the loader is still running.
        messages.answerAlert(0);
    }
    // Counts exactly two entries, the alert and then the critical message, so a test must have
    // recorded nothing before its failing call.
    void erroDeLigacaoMostrado()
    {
        ASSERT_EQ(messages.entries.size(), 2);
        EXPECT_EQ(messages.entries[0].kind, Msg::RecordingMessages::Entry::Alert);
        EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
        EXPECT_EQ(messages.entries[1].text, u("%1\r%2").arg(MainMod::ErroNumero).arg(MainMod::ErroDescricao));
    }
};

TEST_F(Carregar, TheListBoxGetsCodeAndDescriptionByCode)
{
    // Reading no rows is a success, so the old entry goes even though nothing takes its place.
    ASSERT_TRUE(Tavik.Carregar_lst(&lista, u("TabCategorias")));
    EXPECT_TRUE(itens(lista).isEmpty()); // an empty table leaves the list empty

    // Inserted as C, A, B so that the order by code shows. The Null description still gives a
    // line, "A - ", with nothing after the dash.
    sql(cn, u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('C', 'Pesados'), ('A', NULL), ('B', 'Ligeiros')"));
    ASSERT_TRUE(Tavik.Carregar_lst(&lista, u("TabCategorias"), u("ignorado")));
    EXPECT_EQ(itens(lista), (QStringList{u("A - "), u("B - Ligeiros"), u("C - Pesados")}));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Carregar, AListBoxThatCannotBeFilledKeepsWhatItHad)
{
    const Status semColunas = Tavik.Carregar_lst(&lista, u("TabViaturasAluguer")); // no Codigo
    ASSERT_FALSE(semColunas);
    EXPECT_TRUE(semColunas.error().text.contains(u("Codigo"))) << semColunas.error().text.toStdString();
    // The table argument must be a plain name: one followed by a clause and a comment mark gives
    // an error and leaves the list alone.
    EXPECT_FALSE(Tavik.Carregar_lst(&lista, u("TabCategorias order by 1; --")));
    EXPECT_EQ(itens(lista), QStringList{u("antigo")});
    EXPECT_TRUE(messages.entries.isEmpty()); // the caller shows those

    semBaseDeDados();
    EXPECT_FALSE(Tavik.Carregar_lst(&lista, u("TabCategorias")));
    EXPECT_EQ(itens(lista), QStringList{u("antigo")});
    erroDeLigacaoMostrado();
}

TEST_F(Carregar, TheComboListsOneColumnOrTwoMerged)
{
    sql(cn, u("INSERT INTO TabViaturasAluguer (Entidade, Ent2_Entidade, ObraDescricao, SeccaoRepara) VALUES "
              "('A', 'B', 'Pintura', 'S2'), ('B', 'C', NULL, 'S1'), ('B', NULL, 'Chapa', NULL), (NULL, 'Ávila', 'Pintura', 'S3')"));
    struct Caso {
        // The ordering column is passed by reference and written back; ordemDepois is what it must
        // hold after the call.
        const char *nome, *campo, *ordem, *tabela2, *campo2, *ordemDepois;
        QStringList esperado;
    };
    // The Null in the listed column gives no entry: four rows leave three descriptions. In the
    // two-column case Entidade gives A, B, B and Ent2_Entidade gives B, C, Ávila, which merge into
    // A, Ávila, B, C; the accented name stands next to A and not after C.
    const Caso casos[] = {
        // One column: every row's value, repeats kept, in the order of the blank ordering column.
        {"one column", "ObraDescricao", "  ", "", "", "ObraDescricao", {u("Chapa"), u("Pintura"), u("Pintura")}},
        // Listed in the order of the ordering column, which is the one read back.
        {"ordered by another", "ObraDescricao", "SeccaoRepara", "", "", "SeccaoRepara", {u("S1"), u("S2"), u("S3")}},
        // Two columns: each value once, sorted as Portuguese readers expect.
        {"two columns", "Entidade", "", "TabViaturasAluguer", "Ent2_Entidade", "Entidade",
         {u("A"), u("Ávila"), u("B"), u("C")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString ordem = u(c.ordem);
        // The same combo serves all the cases, so an exact match also shows that each filling
        // removes the entries of the one before.
        const Status s = Tavik.Carregar_CMB(&combo, u("TabViaturasAluguer"), u(c.campo), ordem, u(c.tabela2), u(c.campo2));
        ASSERT_TRUE(s) << s.error().text.toStdString();
        EXPECT_EQ(itens(combo), c.esperado);
        EXPECT_EQ(ordem, u(c.ordemDepois));
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Carregar, AComboThatCannotBeFilledKeepsWhatItHad)
{
    QString ordem;
    EXPECT_FALSE(Tavik.Carregar_CMB(&combo, u("TabViaturasAluguer"), u("NaoExiste"), ordem));
    // Emptied before the next call because the argument is also an output and may hold a column
    // name from the call before.
    ordem.clear();
    EXPECT_FALSE(Tavik.Carregar_CMB(&combo, u("TabViaturasAluguer"), u("Entidade"), ordem, u("TabNaoExiste"), u("Entidade")));
    ordem.clear();
    EXPECT_FALSE(Tavik.Carregar_CMB(&combo, u("TabViaturasAluguer"), u("Entidade"), ordem, u("TabViaturasAluguer"),
                                    u("Entidade) --")));
    EXPECT_EQ(itens(combo), QStringList{u("antigo")});
    EXPECT_TRUE(messages.entries.isEmpty());

    semBaseDeDados();
    ordem.clear();
    EXPECT_FALSE(Tavik.Carregar_CMB(&combo, u("TabViaturasAluguer"), u("Entidade"), ordem));
    EXPECT_EQ(itens(combo), QStringList{u("antigo")});
    erroDeLigacaoMostrado();
}

TEST_F(Carregar, OneValueWithItsOwnTypeOrEmpty)
{
    // V1 holds real zeros and V2 holds Nulls, so a 0 taken for an empty value, or the reverse,
    // would show.
    sql(cn, u("INSERT INTO TabViaturas (Codigo, TotalUnidadesAnterior, Imobilizada, DataAquisicao, Descricao) VALUES "
              "('V1', 0, 0, '2024-01-31', 'Carrinha'), ('V2', 12345.6789, NULL, NULL, NULL)"));
    struct Caso {
        const char *nome, *sql;
        QVariantList valores;
        const char *campo;
        QVariant esperado; // invalid: Empty
    };
    // Column names are matched in any letter case ("T" reads the alias t), and the server finds V1
    // when asked for 'v1'. Money's raw number counts ten-thousandths: 12345.6789 is 123456789.
    const Caso casos[] = {
        {"amount 0 is a value", "SELECT TotalUnidadesAnterior FROM TabViaturas WHERE Codigo = ?", {u("V1")},
         "TotalUnidadesAnterior", QVariant::fromValue(Money())},
        {"amount", "SELECT TotalUnidadesAnterior AS t FROM TabViaturas WHERE Codigo = ?", {u("V2")}, "T",
         QVariant::fromValue(Money::fromRaw(123456789))},
        {"integer 0", "SELECT Imobilizada FROM TabViaturas WHERE Codigo = ?", {u("v1")}, "Imobilizada", QVariant(0)},
        {"text", "SELECT Codigo, Descricao FROM TabViaturas WHERE Codigo = ?", {u("V1")}, "descricao", QVariant(u("Carrinha"))},
        {"date kept as text", "SELECT min(DataAquisicao) AS d FROM TabViaturas", {}, "d", QVariant(u("2024-01-31"))},
        {"a count", "SELECT count(*) AS n FROM TabViaturas", {}, "n", QVariant(qlonglong(2))},
        {"Null", "SELECT Imobilizada FROM TabViaturas WHERE Codigo = ?", {u("V2")}, "Imobilizada", QVariant()},
        {"no row", "SELECT Imobilizada FROM TabViaturas WHERE Codigo = ?", {u("V9")}, "Imobilizada", QVariant()},
        {"the first row", "SELECT Codigo FROM TabViaturas ORDER BY Codigo DESC", {}, "Codigo", QVariant(u("V2"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Result<QVariant> v = Tavik.Executa_SQL_var(u(c.sql), c.valores, u(c.campo));
        ASSERT_TRUE(v) << v.error().text.toStdString();
        EXPECT_EQ(v->isValid(), c.esperado.isValid());
        if (c.esperado.metaType() == QMetaType::fromType<Money>()) {
            // The type is asserted first because value<Money>() on a variant it cannot convert
            // gives a default Money, which would pass for the expected amount 0.
            ASSERT_EQ(v->metaType(), QMetaType::fromType<Money>()) << v->typeName();
            EXPECT_EQ(v->value<Money>(), c.esperado.value<Money>());
        } else if (c.esperado.isValid()) {
            EXPECT_EQ(v->toString(), c.esperado.toString());
            // Equal text is not enough: a QDate variant would also print 2024-01-31. Only text
            // against non-text is compared, so integers of different widths still match.
            EXPECT_EQ(v->typeId() == QMetaType::QString, c.esperado.typeId() == QMetaType::QString) << v->typeName();
        }
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Carregar, AFailedQueryIsAnErrorNotEmpty)
{
    const Result<QVariant> semColuna = Tavik.Executa_SQL_var(u("SELECT Codigo FROM TabViaturas"), {}, u("Matricula"));
    // No row: the missing column is not even looked for.
    ASSERT_TRUE(semColuna);
    // One row is enough to turn the same call from an empty success into an error, because the
    // column is now looked up.
    sql(cn, u("INSERT INTO TabViaturas (Codigo) VALUES ('V1')"));
    EXPECT_FALSE(Tavik.Executa_SQL_var(u("SELECT Codigo FROM TabViaturas"), {}, u("Matricula")));
    EXPECT_FALSE(Tavik.Executa_SQL_var(u("SELECT NaoExiste FROM TabViaturas"), {}, u("NaoExiste")));
    EXPECT_TRUE(messages.entries.isEmpty());

    semBaseDeDados();
    const Result<QVariant> v = Tavik.Executa_SQL_var(u("SELECT 1 AS n"), {}, u("n"));
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().number, MainMod::ErroNumero);
    erroDeLigacaoMostrado();
}

} // namespace

} // namespace FicheiroTavikCarregarTest

