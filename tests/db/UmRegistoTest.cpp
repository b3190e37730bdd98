// The typed one-row read's helpers on a real server: the members a column list fills (texts and
// values as the driver gives them), no row leaving them untouched, the server's error; and the
// one rule of an amount read (Null and "" are 0, what is no amount, or more than the program
// holds, is error 13).
#include "Helpers.h"

#include "db/UmRegisto.h"


namespace FicheiroUmRegistoTest {

namespace {

struct Ficha {
    QString nome, nota;
    QVariant idade, nascido;
};

class UmRegisto : public ::testing::Test {
protected:
    DbConnection cn = TestDb::open("postgres");
};

TEST_F(UmRegisto, AColumnListFillsEachMemberFromItsOwnColumn)
{
    Ficha f;
    f.nota = QStringLiteral("antes");
    const QString linhas = QStringLiteral("FROM (VALUES ('Ana', 41, DATE '1983-05-02'), ('Rui', 7, NULL)) v(Nome, Idade, Nascido) "
                                          "WHERE Nome = ?");
    const Result<Resposta> textos = Execucao::preenche(cn, f, {{"Nome", &Ficha::nome}}, linhas, {QStringLiteral("Ana")});
    ASSERT_TRUE(textos.ok()) << textos.error().text.toStdString();
    EXPECT_EQ(*textos, Resposta::Sim);
    EXPECT_EQ(f.nome, "Ana");
    EXPECT_EQ(f.nota, "antes") << "a member the list does not name is left alone";

    // A QVariant member keeps the driver's value and type; Null stays Null.
    const Result<Resposta> valores =
        Execucao::preenche<QVariant>(cn, f, {{"Idade", &Ficha::idade}, {"Nascido", &Ficha::nascido}}, linhas, {QStringLiteral("Ana")});
    ASSERT_TRUE(valores.ok()) << valores.error().text.toStdString();
    EXPECT_EQ(f.idade.toInt(), 41);
    EXPECT_EQ(f.nascido.typeId(), QMetaType::QDate);
    EXPECT_EQ(f.nascido.toDate(), QDate(1983, 5, 2));
    ASSERT_TRUE(Execucao::preenche<QVariant>(cn, f, {{"Nascido", &Ficha::nascido}}, linhas, {QStringLiteral("Rui")}).ok());
    EXPECT_TRUE(f.nascido.isNull());

    // No row: Nao, and what was there stays.
    const Result<Resposta> nenhuma = Execucao::preenche(cn, f, {{"Nome", &Ficha::nome}}, linhas, {QStringLiteral("Eva")});
    ASSERT_TRUE(nenhuma.ok());
    EXPECT_EQ(*nenhuma, Resposta::Nao);
    EXPECT_EQ(f.nome, "Ana");

    // A column the statement has not is the server's error, and nothing is filled.
    const Result<Resposta> falha = Execucao::preenche(cn, f, {{"Apelido", &Ficha::nome}}, linhas, {QStringLiteral("Rui")});
    ASSERT_FALSE(falha.ok());
    EXPECT_TRUE(falha.error().text.startsWith("[42703]")) << falha.error().text.toStdString();
    EXPECT_EQ(f.nome, "Ana");
}

TEST_F(UmRegisto, AnAmountIsItsExactValueZeroForNullOrEmptyAndOtherwiseError13)
{
    const struct {
        const char *expressao;
        const char *valor; // nullptr: error 13 naming this text
        const char *texto;
    } casos[] = {
        {"12.3456::numeric(19,4)", "12.3456", nullptr},
        {"-0.0001::numeric(19,4)", "-0.0001", nullptr},
        {"99999999999999.9999::numeric(19,4)", "99999999999999.9999", nullptr},
        {"NULL::numeric", "0", nullptr},
        {"''::text", "0", nullptr},
        {"7::integer", "7", nullptr},
        {"999999999999999::numeric(19,4)", nullptr, "999999999999999.0000"},
        {"'abc'::text", nullptr, "abc"},
        {"'1,5'::text", nullptr, "1,5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.expressao);
        const Result<std::optional<Money>> r = Execucao::primeiro<Money>(
            cn, QStringLiteral("SELECT %1 AS Valor").arg(QLatin1String(c.expressao)), {},
            [](const Execucao::Registo &l) { return l.montante(QStringLiteral("Valor")); });
        if (c.valor) {
            ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
            ASSERT_TRUE(r->has_value());
            EXPECT_EQ(**r, *Money::parse(QLatin1String(c.valor)));
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().number, 13);
        EXPECT_EQ(r.error().text, QStringLiteral("Valor inválido: ") + QLatin1String(c.texto));
    }
    // A name the statement did not select is still the read's error, before the amount's.
    const Result<std::optional<Money>> semColuna = Execucao::primeiro<Money>(
        cn, QStringLiteral("SELECT 1 AS Valor"), {}, [](const Execucao::Registo &l) { return l.montante(QStringLiteral("Total")); });
    ASSERT_FALSE(semColuna.ok());
    EXPECT_EQ(semColuna.error().text, QStringLiteral("A leitura não tem a coluna Total"));
}

} // namespace

} // namespace FicheiroUmRegistoTest
