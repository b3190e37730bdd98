// Order-point and minimum-stock warnings, fleet-card code equivalences and prices, and the
// posting-date control against the server's date.
#include "vehicle/Auto.h"

#include "core/DataCurta.h"
#include "vehicle/EmpresaAuto.h"


namespace FicheiroWarningsTest {

namespace {

using TestDb::scalar;

// Fixture for the tests below. It puts a recorder in place of the stock gauge, so a test can
// compare what the gauge would have been given, and seeds the one part whose stock the warnings
// read.
class Avisos : public EmpresaAuto {
protected:
    Avisos() : EmpresaAuto("avs") {}
    struct Medida {
        // Medida is filled by position, here from the recorder and again in the expected values,
        // so the order description, stock, order point, maximum must stay the same in all of them.
        QString descricao;
        Money stock, ponto, maximo;
        bool operator==(const Medida &) const = default;
    };
    QList<Medida> medidas;
    // The handler that was in place before SetUp, kept so that TearDown can put it back.
    CAuto::MedidorStock anterior;

    void SetUp() override
    {
        EmpresaAuto::SetUp();
        // The lambda holds this fixture's address, so it must not stay installed after the test
        // ends; TearDown replaces it.
        anterior = CAuto::defineMedidorStock(
            [this](const QString &d, Money s, Money p, Money x) { medidas.append({d, s, p, x}); });
    }
    void TearDown() override { CAuto::defineMedidorStock(anterior); }
    // Leaves P1 as the only part, with a single movement, so its stock is exactly the amount
    // given. The maximum is always 1000.
    void peca(const char *ponto, const char *minimo, const char *stock)
    {
        sql(emp, u("DELETE FROM TabPecas"));
        sql(emp, u("DELETE FROM MovProduto"));
        sql(emp, u("INSERT INTO TabPecas (Codigo, Descricao, PontoEncomenda, StockMinimo, StockMaximo) "
                   "VALUES ('P1', 'Gasóleo', ?::numeric, ?::numeric, 1000)"),
            {u(ponto), u(minimo)});
        // The sign of the stock goes into the movement type and the quantity stays positive: "-2"
        // becomes 'S+' with 2, "5" becomes 'E+' with 5.
        sql(emp, u("INSERT INTO MovProduto (PecaCodigo, TipoAfecta, Quantidade) VALUES ('P1', ?, abs(?::numeric))"),
            {m(stock) < Money() ? u("S+") : u("E+"), u(stock)});
    }
};

TEST_F(Avisos, TheGaugeOpensAtTheOrderPoint)
{
    const struct {
        const char *ponto, *stock;
        // The gauge opens when stock is at or below the order point: 5 against 5 opens, 5.0001
        // does not. An order point of 0 means no control, so even a stock of -3 opens nothing.
        bool abre;
    } casos[] = {{"5", "5", true}, {"5", "5.0001", false}, {"5", "-2", true}, {"0", "-3", false}};
    for (const auto &c : casos) {
        medidas.clear();
        peca(c.ponto, "0", c.stock);
        ASSERT_TRUE(Auto.Ponto_Encomenda(u("P1")));
        // Stays empty when no gauge is due, so the one comparison checks both the number of
        // openings and their values.
        QList<Medida> esperado;
        if (c.abre) esperado << Medida{u("Gasóleo"), m(c.stock), m(c.ponto), m("1000")};
        EXPECT_TRUE(medidas == esperado) << c.ponto << " " << c.stock;
    }
    medidas.clear();
    // An unknown part is not an error: the call succeeds and shows nothing.
    ASSERT_TRUE(Auto.Ponto_Encomenda(u("P9")));
    EXPECT_TRUE(medidas.isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Avisos, TheMinimumStockMessage)
{
    const struct {
        const char *minimo, *stock;
        // Same limits as the order point: equal to the minimum warns, and a minimum of 0 turns the
        // warning off even for negative stock.
        bool avisa;
    } casos[] = {{"2", "2", true}, {"2", "2.0001", false}, {"0", "-3", false}};
    for (const auto &c : casos) {
        messages.clear();
        peca("0", c.minimo, c.stock);
        ASSERT_TRUE(Auto.Stock_Minimo(u("P1")));
        if (!c.avisa) {
            EXPECT_TRUE(messages.entries.isEmpty()) << c.minimo << " " << c.stock;
            continue;
        }
        ASSERT_EQ(messages.entries.size(), 1);
        EXPECT_EQ(messages.entries[0].text, u("O Produto Gasóleo já atingiu o STOCK MÍNIMO"));
        EXPECT_EQ(messages.entries[0].title, u("A V I S O"));
        EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    }
    messages.clear();
    ASSERT_TRUE(Auto.Stock_Minimo(u("P9")));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Avisos, OutsideCodesMapToTheSystemsCodes)
{
    sql(emp, u("INSERT INTO TabViaturas (Codigo, Matricula) VALUES ('V1', '11-AA-22')"));
    // F2 is inserted before F1, and its part first below, so getting P-F1 for 0101 shows that
    // supplier code decides, not insertion order.
    sql(emp, u("INSERT INTO TabFornecedores (Codigo, TipoFicheiro) VALUES ('F2', 'GA'), ('F1', 'GA'), ('F3', 'RE')"));
    sql(emp, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES "
               "('P-F2', 'F2  ', '  0101'), ('P-F1', 'F1', '0101'), ('P-F1b', 'F1', '0101'), ('P-F3', 'F3', '0202')"));
    const struct {
        // For vehicles tipo plays no part ("xx" still finds the plate), and the result is the
        // plate as stored, not as typed.
        const char *tabela, *chave, *tipo, *esperado;
    } casos[] = {
        {"TabViaturas", "11-AA-22", "", "11-AA-22"},
        {"tabviaturas", "11-aa-22", "xx", "11-AA-22"},
        {"TabViaturas", "99-ZZ-99", "", ""},
        {"TabPecasEquivalencias", "0101", "GA", "P-F1"},   // every supplier of the kind, by code
        {"TABPECASEQUIVALENCIAS", "0101 ", "GA", "P-F1"},  // codes trimmed
        {"TabPecasEquivalencias", "0202", "GA", ""},       // another kind's code
        {"TabPecasEquivalencias", "0202", "RE", "P-F3"},
        {"TabPecasEquivalencias", "0101", "ZZ", ""},
        {"TabPecas", "0101", "GA", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(*Auto.VerEquivalencia(u(c.tabela), u(c.chave), u(c.tipo)), u(c.esperado)) << c.tabela << " " << c.chave;
    // A blank key does not open the company.
    MainMod::Servidor = u("127.0.0.1:1");
    // The server set above cannot be reached, so the empty message list is what shows that no
    // connection was tried.
    EXPECT_EQ(*Auto.VerEquivalencia(u("TabViaturas"), u("  "), u("")), u(""));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Avisos, FleetPriceBySupplierFlags)
{
    const struct {
        // The flags switch on, in order, the price, the discount and the tax; the last two are
        // divided by the quantity. "110" gives 1.5 - 2/40 = 1.45, and "011" gives -1/4 + 2/4 =
        // 0.25. Results keep four decimals, with halves to even: 0.0003/2 = 0.00015 becomes
        // 0.0002.
        const char *flags, *quantidade, *preco, *desconto, *iva, *esperado;
    } casos[] = {
        {"110", "40", "1.5", "2", "0", "1.45"},
        {"101", "3", "1", "0", "1", "1.3333"},
        {"011", "4", "9", "1", "2", "0.25"},
        {"000", "4", "9", "1", "2", "0"},
        {"", "4", "9", "1", "2", "0"},
        {"111", "0", "9", "1", "2", "9"},      // no quantity: no share per unit
        {"101", "2", "1", "0", "0.0001", "1"}, // 0.00005 to even
        {"101", "2", "1", "0", "0.0003", "1.0002"},
    };
    for (const auto &c : casos) {
        sql(emp, u("DELETE FROM TabFornecedores"));
        sql(emp, u("INSERT INTO TabFornecedores (Codigo, PrecoFrota) VALUES ('F1', ?)"), {u(c.flags)});
        EXPECT_EQ(*Auto.Preco_FROTA(m(c.quantidade), m(c.preco), m(c.desconto), m(c.iva), u("F1")), m(c.esperado))
            << c.flags << " " << c.quantidade;
    }
    // An unknown supplier has no flags, so the result is zero although a price of 1 was passed.
    EXPECT_EQ(*Auto.Preco_FROTA(m("1"), m("1"), m("0"), m("0"), u("F9")), Money());
}

TEST_F(Avisos, PostingDatesAgainstTheServersDate)
{
    // The dates come from the database, not the local clock, because the control compares against
    // the server's date.
    const QString hoje = scalar(emp, u("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')"));
    const QString amanha = scalar(emp, u("SELECT to_char(LOCALTIMESTAMP + interval '1 day', 'YYYY-MM-DD')"));
    const QString ontem = scalar(emp, u("SELECT to_char(LOCALTIMESTAMP - interval '1 day', 'YYYY-MM-DD')"));
    sql(emp, u("DELETE FROM ParamGeral"));
    sql(emp, u("INSERT INTO ParamGeral (ControloDataAvancada) VALUES ('N')"));
    // Under 'N' only a date after today is refused; today itself, the past and an empty date pass
    // silently.
    EXPECT_EQ(*Auto.ControloData_bln(hoje), Resposta::Sim);
    EXPECT_EQ(*Auto.ControloData_bln(ontem), Resposta::Sim);
    EXPECT_EQ(*Auto.ControloData_bln(u("")), Resposta::Sim);
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_EQ(*Auto.ControloData_bln(amanha), Resposta::Nao);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Não pode efectuar lançamentos com data superior a ") + MainMod::DataCurta(hoje));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    messages.clear();
    // Only 'N' turns the control on. Blank, Null and even a lowercase 'n' let tomorrow through.
    for (const QVariant &v : {QVariant(u("S")), QVariant(u("")), QVariant(), QVariant(u("n"))}) {
        sql(emp, u("UPDATE ParamGeral SET ControloDataAvancada = ?"), {v});
        EXPECT_EQ(*Auto.ControloData_bln(amanha), Resposta::Sim) << v.toString().toStdString();
    }
    EXPECT_TRUE(messages.entries.isEmpty());
    // A company that cannot be reached does not block.
    MainMod::Servidor = u("127.0.0.1:1");
    messages.answerAlert(0);
    EXPECT_EQ(*Auto.ControloData_bln(amanha), Resposta::Sim);
    // The posting is allowed, yet the failed connection is still reported to the user.
    expectLigacaoFalhada(PickerGeral);
}

} // namespace

} // namespace FicheiroWarningsTest

