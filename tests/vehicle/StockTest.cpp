// Stock, price and location of a part, and the posting of the stock journal: the row, the
// price on purchases, the audit line after the commit, and postings of several sessions at once.
#include "vehicle/Auto.h"

#include "db/Transacao.h"
#include "vehicle/EmpresaAuto.h"

#include <atomic>


namespace FicheiroStockTest {

namespace {

using TestDb::scalar;
using TestDb::column;

// Fixture for the stock tests, built on the base with "stk". The journal and the parts are reached
// through emp and the audit log through cfg, two different connections, which is why a posting and
// its audit line have to be checked separately.
class Stock : public EmpresaAuto {
protected:
    Stock() : EmpresaAuto("stk") {}
    // Inserts a journal row with plain SQL, bypassing LancaMovProduto_lng, so a test can hold rows
    // such as an unknown type or a missing quantity. A null quantidade is bound as an empty
    // QVariant and reaches the table as SQL NULL.
    void movimento(const char *peca, const char *tipo, const char *quantidade, const char *data)
    {
        sql(emp, u("INSERT INTO MovProduto (PecaCodigo, TipoAfecta, Quantidade, Data) VALUES (?, ?, ?::numeric, ?)"),
            {u(peca), u(tipo), quantidade ? QVariant(u(quantidade)) : QVariant(), u(data)});
    }
    // Joins the audit lines in order of NumRegisto, with " / " between them. With no lines
    // string_agg gives NULL, which the tests compare with an empty text. A line with a NULL in one
    // of these columns would become NULL as a whole and be skipped by string_agg.
    QString auditoria() { return scalar(cfg, u("SELECT string_agg(Modulo || '|' || Accao || '|' || Conteudo || '|' || "
                                               "FormCaption || '|' || DataMov || '|' || Valor::text, ' / ' ORDER BY NumRegisto) FROM LogGeral")); }
    // Builds a movement in memory without writing it. The total is 100 whatever the quantity and
    // price, so a stored total of 100 shows that the given value was kept. The mode is left at its
    // default, which posts a new row, and the description is left for the posting to fill in.
    static DadosAuto::MovimentoProduto posta(const char *tipo, const char *quantidade, const char *preco, const char *iva)
    {
        DadosAuto::MovimentoProduto mov;
        mov.strPData = u("2024-03-01");
        mov.strTipoAfecta = u(tipo);
        mov.strNumero = u("G1");
        mov.strPecaCodigo = u("P1");
        mov.curQuantidade = m(quantidade);
        mov.curPreco = m(preco);
        mov.curIvaValor = m(iva);
        mov.curTotal = m("100");
        return mov;
    }
};

// Stock is never stored in this test, only summed from the journal: E+ and S- add, S+ and E- take
// away. The rows of P1 give 10 - 4 + 1 - 2 = 5.
TEST_F(Stock, StockIsTheJournalsSum)
{
    EXPECT_EQ(*Auto.Existencia_cur(u("P1"), u(""), u("")), Money());
    movimento("P1", "E+", "10", "2024-01-01");
    movimento("P1", "S+", "4", "2024-01-05");
    movimento("P1", "S-", "1", "2024-01-10");
    movimento("P1", "E-", "2", "2024-01-15");
    movimento("P1", "e+", "100", "2024-01-15"); // not a type: the type is exact
    // A quantity of NULL must leave the sum as it is, not turn the whole answer into NULL.
    movimento("P1", "S+", nullptr, "2024-01-15");
    movimento("P2", "E+", "7", "2024-01-01");
    // Both dates are inclusive and a blank one sets no limit. From 2024-01-05 to 2024-01-10 the
    // sum is -4 + 1 = -3, which holds the rows of both end days. A period without rows gives zero.
    const struct {
        const char *inicial, *final_, *esperado;
    } casos[] = {
        {"", "", "5"}, {"2024-01-05", "", "-5"}, {"", "2024-01-05", "6"}, {"2024-01-05", "2024-01-10", "-3"},
        {" ", " ", "5"}, {"2024-02-01", "", "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(*Auto.Existencia_cur(u("P1"), u(c.inicial), u(c.final_)), m(c.esperado)) << c.inicial << "/" << c.final_;
    EXPECT_EQ(*Auto.Existencia_cur(u("P9"), u(""), u("")), Money());
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Stock, PriceAndLocation)
{
    // Between them the three parts cover an empty, a blank and a NULL place, and a NULL price.
    sql(emp, u("INSERT INTO TabPecas (Codigo, Preco, Armazem, Cacifo, Prateleira) VALUES "
               "('P1', 12.5, 'A1', '', 'P3'), ('P2', NULL, NULL, ' C2 ', NULL), ('P3', 1, ' ', NULL, '')"));
    EXPECT_EQ(*Auto.Preco_Peca_cur(u("P1")), m("12.5"));
    // A part without a price and a part that does not exist both read as zero, so a caller can't
    // tell them apart by this value.
    EXPECT_EQ(*Auto.Preco_Peca_cur(u("P2")), Money());
    EXPECT_EQ(*Auto.Preco_Peca_cur(u("P9")), Money());
    // Places without a value are left out together with their label, and the gap stands only
    // between two that are shown. The next part shows that the value is trimmed: ' C2 ' becomes
    // C2.
    EXPECT_EQ(*Auto.Localizacao_Peca_str(u("P1")), u("Armazém - A1          Prateleira - P3"));
    EXPECT_EQ(*Auto.Localizacao_Peca_str(u("P2")), u("Cacifo - C2"));
    EXPECT_EQ(*Auto.Localizacao_Peca_str(u("P3")), u(""));
    EXPECT_EQ(*Auto.Localizacao_Peca_str(u("P9")), u(""));
}

TEST_F(Stock, PostingWritesTheRowThePriceOnPurchasesAndTheAudit)
{
    sql(emp, u("INSERT INTO TabPecas (Codigo, Descricao, Preco, ActualizaPreco) VALUES ('P1', 'Filtro', 1, 'S')"));
    DadosAuto::MovimentoProduto mov = posta("E+", "4", "10", "9.2");
    // No transaction is open here, so the posting commits by itself and the row, the new price and
    // the audit line can all be read straight after it.
    const Result<qint64> n = Auto.LancaMovProduto_lng(mov, emp);
    ASSERT_TRUE(n) << n.error().text.toStdString();
    EXPECT_GT(*n, 0);
    EXPECT_EQ(mov.strPecaDescricao, u("Filtro")); // looked up, in the caller's value too
    // The stored price is the unit price plus the tax spread over the quantity: 10 + 9.2 / 4 =
    // 12.3. ChaveLiga must be an empty text: concat_ws skips a NULL, and then only one bar would
    // stand before the final t.
    EXPECT_EQ(scalar(emp, u("SELECT concat_ws('|', NumRegisto, TipoAfecta, PecaDescricao, Quantidade, Preco, Total, Utilizador, "
                            "ChaveLiga, DataSys IS NOT NULL) FROM MovProduto")),
              QString::number(*n) + u("|E+|Filtro|4.0000|12.3000|100.0000|") + MainMod::UtilizadorActivo + u("||t"));
    EXPECT_EQ(scalar(emp, u("SELECT Preco FROM TabPecas")), u("12.3000"));
    EXPECT_EQ(auditoria(), u("MV|N|P1 - Filtro - E+|Movimentos de Peças|2024-03-01|100.0000"));

    // A rewrite in place, on the caller's connection: the same number.
    mov.strModo = u("A");
    // Mode A needs the number of the row to rewrite, and the call returns that same number.
    mov.lngNumRegisto = *n;
    mov.curQuantidade = m("3");
    mov.curPreco = m("1");
    mov.curIvaValor = m("1");
    EXPECT_EQ(*Auto.LancaMovProduto_lng(mov, emp), *n);
    // The new unit price is 1 + 1 / 3, kept to four decimals as 1.3333. A count of 1 shows that
    // the row was changed, not added again.
    EXPECT_EQ(scalar(emp, u("SELECT count(*) || '|' || max(Preco) FROM MovProduto")), u("1|1.3333"));
    EXPECT_EQ(scalar(emp, u("SELECT Preco FROM TabPecas")), u("1.3333"));
    // The leading " / " shows that the rewrite adds a second audit line after the first instead of
    // replacing it.
    EXPECT_TRUE(auditoria().endsWith(u(" / MV|A|P1 - Filtro - E+|Movimentos de Peças|2024-03-01|100.0000")));
    EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(Stock, OnlyAPurchaseOfAPartThatSaysSUpdatesItsPrice)
{
    // Both the flag and the type are matched exactly: a lower-case s or e+ leaves the price alone,
    // as do an empty or NULL flag and the other three types.
    const struct {
        const char *actualiza, *tipo;
        bool muda;
    } casos[] = {
        {"S", "E+", true}, {"N", "E+", false}, {"", "E+", false}, {"s", "E+", false}, {nullptr, "E+", false},
        {"S", "E-", false}, {"S", "S+", false}, {"S", "S-", false}, {"S", "e+", false},
    };
    for (const auto &c : casos) {
        // Each case starts from a new part priced 1, so an unchanged price reads 1.0000 and an
        // updated one 5 + 1 / 2 = 5.5.
        sql(emp, u("DELETE FROM TabPecas"));
        sql(emp, u("INSERT INTO TabPecas (Codigo, Descricao, Preco, ActualizaPreco) VALUES ('P1', 'Filtro', 1, ?)"),
            {c.actualiza ? QVariant(u(c.actualiza)) : QVariant()});
        DadosAuto::MovimentoProduto mov = posta(c.tipo, "2", "5", "1");
        ASSERT_TRUE(Auto.LancaMovProduto_lng(mov, emp));
        EXPECT_EQ(scalar(emp, u("SELECT Preco FROM TabPecas")), c.muda ? u("5.5000") : u("1.0000")) << c.actualiza << c.tipo;
    }
    // No part row: the row is written, no part is touched.
    sql(emp, u("DELETE FROM TabPecas"));
    DadosAuto::MovimentoProduto mov = posta("E+", "2", "5", "1");
    ASSERT_TRUE(Auto.LancaMovProduto_lng(mov, emp));
    EXPECT_EQ(mov.strPecaDescricao, u(""));
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM TabPecas")), u("0"));
}

TEST_F(Stock, ARewriteOfARowGoneShowsTheMessageAndWritesNothing)
{
    DadosAuto::MovimentoProduto mov = posta("S+", "1", "1", "0");
    mov.strModo = u("A");
    mov.lngNumRegisto = 4242;
    const Result<qint64> n = Auto.LancaMovProduto_lng(mov, emp);
    // A row that is gone is not an error result. The call succeeds with the number 0 and tells the
    // user by a message, so a caller has to test the number as well as the Result.
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 0);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, u("Esse Registo foi Eliminado por Outro Utilizador !"));
    EXPECT_EQ(messages.entries[0].title, u("ATENÇÃO :"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM MovProduto")), u("0"));
    EXPECT_EQ(auditoria(), u(""));
    // Another mode is refused, not taken for a new row.
    mov.strModo = u("n");
    EXPECT_FALSE(Auto.LancaMovProduto_lng(mov, emp));
}

TEST_F(Stock, ACallersRollbackLeavesNoRowAndNoAuditLine)
{
    {
        // The posting joins the transaction already open on the connection and leaves the commit
        // to its owner. This block ends without a commit, so Transacao rolls the row back on
        // leaving the scope.
        Transacao t(emp);
        ASSERT_TRUE(t);
        DadosAuto::MovimentoProduto mov = posta("S+", "1", "1", "0");
        ASSERT_TRUE(Auto.LancaMovProduto_lng(mov, emp));
        EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM MovProduto")), u("1"));
        EXPECT_EQ(auditoria(), u("")); // waits for the caller's commit
    }
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM MovProduto")), u("0"));
    EXPECT_EQ(auditoria(), u(""));
    {
        Transacao t(emp);
        DadosAuto::MovimentoProduto mov = posta("S+", "1", "1", "0");
        ASSERT_TRUE(Auto.LancaMovProduto_lng(mov, emp));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM MovProduto")), u("1"));
    // Exactly one line: the commit releases the audit of this block, and the line that waited in
    // the block rolled back above was dropped, not delivered late.
    EXPECT_EQ(scalar(cfg, u("SELECT count(*) FROM LogGeral")), u("1"));
}

TEST_F(Stock, PostingsOfSeveralSessionsAreAllKept)
{
    // The threads only count their failures here; the total is checked after the joins.
    std::atomic<int> falhas = 0;
    std::vector<std::thread> sessoes;
    for (int s = 0; s < 4; ++s)
        sessoes.push_back(sessao([&, s](DbConnection &cn) {
            for (int i = 0; i < 10; ++i) {
                DadosAuto::MovimentoProduto mov = posta(s % 2 ? "S+" : "E+", s % 2 ? "1.5" : "4", "1", "0");
                mov.strPecaDescricao = u("Filtro");
                if (!Auto.LancaMovProduto_lng(mov, cn)) ++falhas;
            }
        }));
    // Every thread must be joined before the counts are read, and because destroying a std::thread
    // that is still joinable ends the program.
    for (std::thread &t : sessoes) t.join();
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM MovProduto")), u("40"));
    EXPECT_EQ(*Auto.Existencia_cur(u("P1"), {}, {}, &emp), m("50")); // 20 x 4 - 20 x 1.5
}

TEST_F(Stock, TwoRewritesOfOneRowLeaveOneWholeRow)
{
    DadosAuto::MovimentoProduto mov = posta("S+", "1", "1", "0");
    const qint64 n = *Auto.LancaMovProduto_lng(mov, emp);
    // This transaction stays open so that the first rewrite keeps its hold on the row while the
    // second session tries the same number.
    Transacao t(emp);
    DadosAuto::MovimentoProduto primeira = posta("S+", "2", "2", "0");
    primeira.strModo = u("A");
    primeira.lngNumRegisto = n;
    primeira.strNumero = u("PRIMEIRA");
    ASSERT_EQ(*Auto.LancaMovProduto_lng(primeira, emp), n);
    // Starts as an error, so a thread that never gets to assign its result makes the test fail.
    Result<qint64> segundo = Error(1, {});
    std::thread outra = sessao([&](DbConnection &cn) {
        DadosAuto::MovimentoProduto segunda = posta("E+", "3", "3", "0");
        segunda.strModo = u("A");
        segunda.lngNumRegisto = n;
        segunda.strNumero = u("SEGUNDA");
        segundo = Auto.LancaMovProduto_lng(segunda, cn);
    });
    // The commit must come only once the other session is held up. Committing earlier would let
    // the second rewrite run alone and the test would prove nothing about waiting.
    esperaBloqueio(1);
    ASSERT_TRUE(t.commit());
    outra.join();
    ASSERT_TRUE(segundo) << segundo.error().text.toStdString();
    EXPECT_EQ(*segundo, n);
    // All four columns come from the second rewrite, with no mixture of the two. Its price is 3 +
    // 0 / 3 = 3.
    EXPECT_EQ(column(emp, u("SELECT concat_ws('|', Numero, TipoAfecta, Quantidade, Preco) FROM MovProduto")),
              QStringList{u("SEGUNDA|E+|3.0000|3.0000")});
}

TEST_F(Stock, TwoRepostingsOfOneLinkKeyLeaveOneExit)
{
    // Deletes the rows of the link key and posts the new one in a single transaction. Any early
    // return leaves the transaction uncommitted, so the old row survives a failed reposting.
    auto reposta = [](DbConnection &cn, const char *numero) -> Status {
        Transacao t(cn);
        if (!t) return t.status();
        if (Result<qint64> d = Auto.EliminaMovProduto_ChaveLiga(cn, u("F1 2024-03-01")); !d) return d.error();
        DadosAuto::MovimentoProduto mov = posta("S+", "40", "1.5", "0");
        mov.strNumero = u(numero);
        mov.strChaveLiga = u("F1 2024-03-01");
        if (Result<qint64> n = Auto.LancaMovProduto_lng(mov, cn); !n) return n.error();
        return t.commit();
    };
    ASSERT_TRUE(reposta(emp, "antes"));
    // The first session has deleted the old row and added its own, both uncommitted, when the
    // second starts. At PostgreSQL's default isolation a DELETE that merely waited on the old row
    // would not see the row added meanwhile, and two exits would stay. The single row expected
    // below rules that out.
    Transacao t(emp);
    ASSERT_TRUE(Auto.EliminaMovProduto_ChaveLiga(emp, u("f1 2024-03-01")));
    DadosAuto::MovimentoProduto mov = posta("S+", "40", "1.5", "0");
    mov.strNumero = u("primeira");
    mov.strChaveLiga = u("F1 2024-03-01");
    ASSERT_TRUE(Auto.LancaMovProduto_lng(mov, emp));
    Status segunda = Error(1, {});
    std::thread outra = sessao([&](DbConnection &cn) { segunda = reposta(cn, "segunda"); });
    esperaBloqueio(1);
    ASSERT_TRUE(t.commit());
    outra.join();
    ASSERT_TRUE(segunda) << segunda.error().text.toStdString();
    EXPECT_EQ(column(emp, u("SELECT Numero FROM MovProduto")), QStringList{u("segunda")});
    // A blank key deletes nothing.
    EXPECT_FALSE(Auto.EliminaMovProduto_ChaveLiga(emp, u("  ")));
    // The blank key came back as an error, not as a count of zero, and the row of the second
    // session is still there.
    EXPECT_EQ(scalar(emp, u("SELECT count(*) FROM MovProduto")), u("1"));
}

} // namespace

} // namespace FicheiroStockTest

