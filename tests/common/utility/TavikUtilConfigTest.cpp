// Per-user window settings: values kept as text with their type name, one row per user, window
// and key, on company databases of the test server.
#include "common/utility/Tavik.h"

#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Money.h"
#include "db/Connection.h"
#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <limits>


namespace FicheiroTavikUtilConfigTest {

namespace {

using TestDb::scalar;

// ---- The text form of a value and back (no database)

struct IdaEVolta {
    const char *nome;
    QVariant valor;
    const char *texto, *tipo;
    // Differs from valor where the type is not kept: a date and an empty QVariant both come back
    // as String.
    QVariant lido; // what reads back
};

TEST(UtilConfigText, EveryTypeReadsBackToTheSameValue)
{
    // Money counts in ten-thousandths, so raw 125000 is written as 12.5. Single is written with 9
    // significant digits and Double with 17, enough to read back the identical binary value. Long
    // covers both int and qlonglong, and the size of the number decides which one is read back.
    const IdaEVolta casos[] = {
        {"Integer", QVariant::fromValue(qint16(5)), "5", "Integer", QVariant::fromValue(qint16(5))},
        {"negative Integer", QVariant::fromValue(qint16(-32768)), "-32768", "Integer", QVariant::fromValue(qint16(-32768))},
        {"Long", QVariant(7), "7", "Long", QVariant(7)},
        {"beyond 32 bits", QVariant(qlonglong(1) << 40), "1099511627776", "Long", QVariant(qlonglong(1) << 40)},
        {"Currency", QVariant::fromValue(Money::fromRaw(125000)), "12.5", "Currency", QVariant::fromValue(Money::fromRaw(125000))},
        {"Currency negative", QVariant::fromValue(Money::fromRaw(-1)), "-0.0001", "Currency", QVariant::fromValue(Money::fromRaw(-1))},
        {"Single", QVariant(0.1f), "0.100000001", "Single", QVariant(0.1f)},
        {"Double", QVariant(0.1), "0.10000000000000001", "Double", QVariant(0.1)},
        {"Boolean True", QVariant(true), "True", "Boolean", QVariant(true)},
        {"Boolean False", QVariant(false), "False", "Boolean", QVariant(false)},
        {"a date is a text", QVariant(QDate(2024, 3, 7)), "2024-03-07", "String", QVariant(u("2024-03-07"))},
        {"String", QVariant(u("Cais 3, Leixões")), "Cais 3, Leixões", "String", QVariant(u("Cais 3, Leixões"))},
        {"Empty", QVariant(), "", "String", QVariant(u(""))},
    };
    for (const IdaEVolta &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto [texto, tipo] = CTavik::UtilConfigTexto(c.valor);
        EXPECT_EQ(texto, u(c.texto));
        EXPECT_EQ(tipo, u(c.tipo));
        const Result<QVariant> v = CTavik::UtilConfigValor(texto, tipo);
        ASSERT_TRUE(v) << v.error().text.toStdString();
        // The types are compared on their own because QVariant treats numbers of different types
        // as equal when their values match, so a qint16 5 would pass for an int 5.
        EXPECT_EQ(v->metaType(), c.lido.metaType()) << v->typeName();
        if (c.lido.metaType() == QMetaType::fromType<Money>()) {
            EXPECT_EQ(v->value<Money>(), c.lido.value<Money>());
        } else {
            EXPECT_EQ(*v, c.lido);
        }
    }
}

// Covers stored texts that UtilConfigTexto would not write itself, such as blanks around a number,
// a type name in lower case or a fraction under a whole type.
TEST(UtilConfigText, TextsOfOtherHandsReadByTheirTypeOrFail)
{
    struct Caso {
        const char *texto, *tipo;
        QVariant lido;   // invalid: an error
        qint32 erro = 0; // its number
    };
    // Error 13 stands for a text that the type cannot read and 6 for a number outside its range:
    // 32768 is one more than a qint16 holds. Only a type name that is not known falls back to the
    // plain text.
    const Caso casos[] = {
        {"5.7", "Long", QVariant(5)},           // whole numbers truncate toward zero
        {"-5.7", "Integer", QVariant::fromValue(qint16(-5))},
        {" 12 ", "integer", QVariant::fromValue(qint16(12))},
        {"-1", "Boolean", QVariant(true)},
        {"0", "Boolean", QVariant(false)},
        {"true", "Boolean", QVariant(true)},
        {"7", "Variant", QVariant(u("7"))},     // an unknown type name gives the text
        {"abc", "Integer", QVariant(), 13},
        {"32768", "Integer", QVariant(), 6},
        {"12,5", "Currency", QVariant(), 13},  // the stored form has "." whatever the region says
        {"talvez", "Boolean", QVariant(), 13},
        {"", "Double", QVariant(), 13},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " as " + c.tipo);
        const Result<QVariant> v = CTavik::UtilConfigValor(u(c.texto), u(c.tipo));
        // An invalid QVariant in the list marks a case that must fail; it has no value to compare,
        // so the loop goes on after checking the error number.
        if (!c.lido.isValid()) {
            ASSERT_FALSE(v);
            EXPECT_EQ(v.error().number, c.erro);
            continue;
        }
        ASSERT_TRUE(v) << v.error().text.toStdString();
        EXPECT_EQ(v->metaType(), c.lido.metaType()) << v->typeName();
        EXPECT_EQ(*v, c.lido);
    }
}

// ---- The store

class Definicoes : public TestState::Test {
protected:
    TestDb::FreshDatabase db{QStringLiteral("tvu"), TestDb::companyTemplate()};
    DbConnection cn = db.open();
    const QString F = u("frmTabViaturas_AluguerINS");

    // Rows in the order they were inserted, so an update keeps its place and a second insert would
    // show as an extra entry.
    QString linhas()
    {
        return TestDb::column(cn, u("SELECT Utilizador || '|' || NomeForm || '|' || Chave || '|' || Conteudo || '|' || "
                                    "TipoConteudo || '|' || DataSys FROM UtilConfig_Div ORDER BY NumRegisto"))
            .join(u(" ; "));
    }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is recorded
    // with EXPECT_TRUE and a marker text is returned, which then also fails the caller's
    // comparison.
    QVariant le(const QString &utilizador, const QString &chave, const QVariant &omissao = QVariant())
    {
        const Result<QVariant> v = Tavik.UtilConfig_Div_Retorna_var(cn, utilizador, F, chave, omissao);
        EXPECT_TRUE(v) << v.error().text.toStdString();
        return v ? *v : QVariant(u("<erro>"));
    }
};

TEST_F(Definicoes, TheFirstSaveInsertsALaterOneUpdatesTheSameRow)
{
    // An empty user is a valid owner of settings. The expected stamp is noon on 2024-03-07, so the
    // clock must already stand there when the test begins.
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("txtLocalEntrega"), u("Porto")));
    EXPECT_EQ(linhas(), u("|frmTabViaturas_AluguerINS|txtLocalEntrega|Porto|String|2024-03-07 12:00:00"));

    // Has to be a named object: a temporary would be destroyed at the end of its statement, before
    // the save that should carry the new time.
    Clock::Fixed depois(QDateTime(QDate(2024, 3, 8), QTime(9, 30, 15)));
    // The key in capitals finds the row saved before. The update replaces content, type and time,
    // while the key keeps the spelling of the first save.
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("TXTLOCALENTREGA"), QVariant::fromValue(qint16(5))));
    EXPECT_EQ(linhas(), u("|frmTabViaturas_AluguerINS|txtLocalEntrega|5|Integer|2024-03-08 09:30:15"));
    const QVariant v = le(QString(), u("txtLocalEntrega"));
    EXPECT_EQ(v.metaType(), QMetaType::fromType<qint16>());
    EXPECT_EQ(v.toInt(), 5);

    // Each user, window and key has a row of its own.
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, u("ana"), F, u("txtLocalEntrega"), u("Braga")));
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), u("frmOutro"), u("txtLocalEntrega"), u("Faro")));
    // Three rows: the empty user and ana for the same window, and the empty user for frmOutro.
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM UtilConfig_Div")), u("3"));
    EXPECT_EQ(le(u("ana"), u("txtLocalEntrega")), QVariant(u("Braga")));
    EXPECT_EQ(le(QString(), u("txtLocalEntrega")).toInt(), 5);
}

TEST_F(Definicoes, TwoConnectionsSavingOneKeyLeaveOneRow)
{
    // A second connection to the same database. The saves follow one another, so the second must
    // find the row of the first and update it.
    DbConnection outra = db.open();
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("txtCombustivelEntrega"), u("1/2")));
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(outra, QString(), F, u("txtCombustivelEntrega"), u("3/4")));
    EXPECT_EQ(scalar(cn, u("SELECT count(*) FROM UtilConfig_Div")), u("1"));
    EXPECT_EQ(le(QString(), u("txtCombustivelEntrega")), QVariant(u("3/4")));
    // The index refuses a second row of the key however it is written.
    QSqlQuery q = cn.query();
    // Run directly because the insert is meant to fail. Its window and key differ from the stored
    // row only in upper and lower case.
    EXPECT_FALSE(q.exec(u("INSERT INTO UtilConfig_Div (Utilizador, NomeForm, Chave) "
                          "VALUES ('', 'FRMTABVIATURAS_ALUGUERINS', 'txtcombustivelentrega')")));
}

TEST_F(Definicoes, CurrencyKeepsItsPointWhateverTheRegionalSeparators)
{
    // Separators are set the other way round from the stored form. A text written with them would
    // hold a comma, which the Currency reader rejects with error 13.
    MainMod::SeparadorDecimal = u(",");
    MainMod::SeparadorMilhares = u(".");
    // Raw 12345000 is 1234.5, large enough for a thousands separator to appear if one were
    // applied.
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("curValor"), QVariant::fromValue(Money::fromRaw(12345000))));
    EXPECT_EQ(scalar(cn, u("SELECT Conteudo || ' ' || TipoConteudo FROM UtilConfig_Div")), u("1234.5 Currency"));
    const QVariant v = le(QString(), u("curValor"));
    ASSERT_EQ(v.metaType(), QMetaType::fromType<Money>());
    EXPECT_EQ(v.value<Money>(), Money::fromRaw(12345000));
}

TEST_F(Definicoes, TheDefaultTakesThePlaceOfNothingOrABlankTextOnly)
{
    // Blanks are stored as they are; whether they count as nothing is decided on reading, and only
    // when a default is given.
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("txtBranco"), u("   ")));
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("intZero"), QVariant(0)));
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("blnFalso"), QVariant(false)));
    ASSERT_TRUE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("curZero"), QVariant::fromValue(Money())));
    struct Caso {
        const char *chave;
        QVariant omissao, esperado;
    };
    // Zero and False are stored as the texts 0 and False, which are not blank, so they win over
    // the default. With no row and no default the answer is an empty String, and the curZero case
    // shows that a default of another type has no influence on a stored value.
    const Caso casos[] = {
        {"txtNunca", QVariant(), QVariant(u(""))},
        {"txtNunca", QVariant(u("Lisboa")), QVariant(u("Lisboa"))},
        {"txtBranco", QVariant(), QVariant(u("   "))},
        {"txtBranco", QVariant(u("Lisboa")), QVariant(u("Lisboa"))},
        {"intZero", QVariant(9), QVariant(0)},
        {"blnFalso", QVariant(true), QVariant(false)},
        {"curZero", QVariant(u("x")), QVariant::fromValue(Money())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.chave) + " default " + c.omissao.toString().toStdString());
        const QVariant v = le(QString(), u(c.chave), c.omissao);
        // Keeps a stored 0 or False from passing as a value of another type that happens to
        // compare equal.
        EXPECT_EQ(v.metaType(), c.esperado.metaType()) << v.typeName();
        if (c.esperado.metaType() == QMetaType::fromType<Money>()) {
            EXPECT_EQ(v.value<Money>(), c.esperado.value<Money>());
        } else {
            EXPECT_EQ(v, c.esperado);
        }
    }
}

TEST_F(Definicoes, FailuresAreErrorsNotAnswers)
{
    DbConnection fechada;
    EXPECT_FALSE(Tavik.UtilConfig_Div_Guarda_bln(fechada, QString(), F, u("txtLocalEntrega"), u("Porto")));
    // A closed connection gives no default either.
    EXPECT_FALSE(Tavik.UtilConfig_Div_Retorna_var(fechada, QString(), F, u("txtLocalEntrega"), u("Lisboa")));

    // Written straight into the table, because the content does not fit its type in one row and is
    // Null in the other.
    TestDb::exec(cn, {u("INSERT INTO UtilConfig_Div (Utilizador, NomeForm, Chave, Conteudo, TipoConteudo) VALUES "
                        "('', 'frmTabViaturas_AluguerINS', 'intMal', 'abc', 'Integer'), "
                        "('', 'frmTabViaturas_AluguerINS', 'txtNulo', NULL, 'String')")});
    // The default does not cover up a damaged value: abc under Integer stays error 13 although 1
    // was offered.
    const Result<QVariant> mal = Tavik.UtilConfig_Div_Retorna_var(cn, QString(), F, u("intMal"), QVariant(1));
    ASSERT_FALSE(mal);
    EXPECT_EQ(mal.error().number, 13);
    const Result<QVariant> nulo = Tavik.UtilConfig_Div_Retorna_var(cn, QString(), F, u("txtNulo"), QVariant(u("x")));
    ASSERT_FALSE(nulo);
    // A Null content gives error 94 even with a default, unlike a blank text, which the default
    // replaces.
    EXPECT_EQ(nulo.error().number, 94);

    // Without the table, a save is refused and nothing claims it was kept.
    TestDb::exec(cn, {u("DROP TABLE UtilConfig_Div")});
    EXPECT_FALSE(Tavik.UtilConfig_Div_Guarda_bln(cn, QString(), F, u("txtLocalEntrega"), u("Porto")));
    // Neither saving nor reading raises an alert on failure; the caller learns of it only through
    // the returned value.
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace

} // namespace FicheiroTavikUtilConfigTest

