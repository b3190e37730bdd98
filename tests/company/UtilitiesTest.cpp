// "Utilitários Diversos" offscreen as a working user on a company of the test: the stock exits
// that fuel fills are missing (a fuel without part, two fills on one key, an exit already there,
// a second run), the drivers' and responsibles' order renumbered per vehicle in text order, a
// failed renumbering that leaves the old order, and each repair's own key.
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "company/frmUtilitarios.h"
#include "db/Connection.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>


namespace FicheiroUtilitiesTest {

namespace {

// Drives the two repairs of frmUtilitarios through their buttons and checks the rows left in the
// company database, the audit lines in LogGeral and the boxes shown. A test inserts its own rows,
// queues the answer to the confirmation with answerChoice and then clicks, in that order, because
// the click asks and runs the repair before it returns. The helpers saidas and auditoria turn the
// resulting tables into lists of text, so that a whole outcome is compared at once, extra rows
// included.
class Utilitarios_ : public TestSessao::ComEmpresa {
protected:
    std::unique_ptr<frmUtilitarios> w;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        // The pause is static, so it is set before the form exists and outlasts it; TearDown has
        // to put 1000 back or the short pause would carry over into later tests.
        frmUtilitarios::definePausa(20);
        w = std::make_unique<frmUtilitarios>();
        w->show();
        // A child of a hidden window is never visible, so the checks that prgBarra is hidden mean
        // something only once the window is shown. A failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        // The form goes first, while the session it was built in still stands.
        w.reset();
        frmUtilitarios::definePausa(1000);
        ComEmpresa::TearDown();
    }
    // Reads the fuel exits in the order they were posted. concat_ws leaves NULL columns out
    // together with their bar, so an exit inserted without description, supplier and price reads
    // "V2|GAS|F22025-01-09|2025-01-09|1.00|1.00|antiga", with seven fields instead of ten.
    QStringList saidas()
    {
        return empresa.column(u("SELECT concat_ws('|', Viatura, PecaCodigo, PecaDescricao, ChaveLiga, Data, Fornecedor, "
                                "Quantidade::numeric(10,2), Preco::numeric(10,2), Total::numeric(10,2), Observacao) FROM MovProduto "
                                "WHERE TipoAfecta = 'S+' AND Numero = 'Abastecimento' ORDER BY NumRegisto"));
    }
    // Has no filter on purpose of the line, so an audit line from anywhere else would also break
    // the comparisons.
    QStringList auditoria()
    {
        return config.column(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, Valor::numeric(10,2)) FROM LogGeral ORDER BY NumRegisto"));
    }
    QString mostrado() const { return messages.texts().join(u("; ")); }
};

// Of the six fills only the two of V1 with fuel 00001 lack an exit and have a part to post it on.
// Their key is supplier followed by date, F1 and 2025-01-10 giving F12025-01-10. The V2 fill of 33
// already has an exit on its key, and that one stands for it although it says 1.
TEST_F(Utilitarios_, TheMissingExitsOfFuelFillsArePostedOnceEachWithItsAuditLine)
{
    empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('GAS', 'Gasóleo')"),
                  u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('00001', 'Gasóleo', 'GAS'), "
                    "('00002', 'Eléctrico', ''), ('00003', 'GPL', NULL)"),
                  // Two fills of one vehicle, supplier and day share a key; a fuel without part, an
                  // unknown fuel; an exit that is there with another quantity.
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Combustivel, Fornecedor, Data, Quantidade, Preco, Valor) VALUES "
                    "('V1', '00001', 'F1', '2025-01-10', 40, 1.5, 60), ('V1', '00001', 'F1', '2025-01-10', 20, 1.5, 30), "
                    "('V1', '00002', 'F1', '2025-01-11', 10, 1, 10), ('V1', '00003', 'F1', '2025-01-11', 10, 1, 10), "
                    "('V2', '00009', 'F2', '2025-01-12', 5, 1, 5), ('V2', '00001', 'F2', '2025-01-09', 33, 2, 66)"),
                  u("INSERT INTO MovProduto (Viatura, Numero, PecaCodigo, TipoAfecta, ChaveLiga, Data, Quantidade, Total, Observacao) "
                    "VALUES ('V2', 'Abastecimento', 'GAS', 'S+', 'F22025-01-09', '2025-01-09', 1, 1, 'antiga')")});
    TestShots::guarda(w.get(), u("frmUtilitarios"));
    EXPECT_FALSE(w->prgBarra->isVisible());
    messages.answerChoice(1);
    w->cmdAcertaAbastecimentos_MovProduto->click();
    // The confirmation is the only box: a successful run ends without a message.
    EXPECT_EQ(messages.texts(), QStringList{u("Confirma o Processamento?")});
    EXPECT_EQ(saidas(), (QStringList{u("V2|GAS|F22025-01-09|2025-01-09|1.00|1.00|antiga"),
                                     u("V1|GAS|Gasóleo|F12025-01-10|2025-01-10|F1|40.00|1.50|60.00|Abastecimento da Viatura V1 (*)"),
                                     u("V1|GAS|Gasóleo|F12025-01-10|2025-01-10|F1|20.00|1.50|30.00|Abastecimento da Viatura V1 (*)")}));
    // The audit line carries the exit's total, 60 and 30, not its quantity.
    EXPECT_EQ(auditoria(), (QStringList{u("MV|N|GAS - Gasóleo - S+|60.00"), u("MV|N|GAS - Gasóleo - S+|30.00")}));
    EXPECT_FALSE(w->prgBarra->isVisible());
    EXPECT_TRUE(w->isVisible());

    // A second run finds nothing to do.
    messages.clear();
    messages.answerChoice(1);
    w->cmdAcertaAbastecimentos_MovProduto->click();
    EXPECT_EQ(saidas().size(), 3);
    EXPECT_EQ(auditoria().size(), 2);
    // "&Não" does nothing.
    empresa.exec({u("DELETE FROM MovProduto WHERE Viatura = 'V1'")});
    // With V1's exits deleted there is work to do again, so the single row left below is due to
    // the answer and not to an empty run.
    messages.answerChoice(2);
    w->cmdAcertaAbastecimentos_MovProduto->click();
    EXPECT_EQ(saidas().size(), 1);
    EXPECT_FALSE(w->prgBarra->isVisible());
}

// Two fills on one key with only the later one's exit (the fill editor posted it, the earlier
// fill's was lost): the earlier gets its own, and the stock holds the fills' sum. An exit changed
// by hand still stands for a fill without its own.
TEST_F(Utilitarios_, ExitsAreMatchedToFillsByQuantityAndTotalSoTheStockEqualsTheFills)
{
    empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('GAS', 'Gasóleo')"),
                  u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('00001', 'Gasóleo', 'GAS')"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Combustivel, Fornecedor, Data, Quantidade, Preco, Valor) VALUES "
                    "('V1', '00001', 'F1', '2025-01-10', 20, 1.5, 30), ('V1', '00001', 'F1', '2025-01-10', 25, 1.5, 37.5), "
                    "('V2', '00001', 'F1', '2025-01-10', 10, 2, 20), ('V2', '00001', 'F1', '2025-01-10', 12, 2, 24), "
                    "('V2', '00001', 'F1', '2025-01-10', 14, 2, 28)"),
                  u("INSERT INTO MovProduto (Viatura, Numero, PecaCodigo, TipoAfecta, ChaveLiga, Data, Quantidade, Total, Observacao) "
                    "VALUES ('V1', 'Abastecimento', 'GAS', 'S+', 'F12025-01-10', '2025-01-10', 25, 37.5, 'do editor'), "
                    "('V2', 'Abastecimento', 'GAS', 'S+', 'F12025-01-10', '2025-01-10', 14, 28, 'do editor'), "
                    "('V2', 'Abastecimento', 'GAS', 'S+', 'F12025-01-10', '2025-01-10', 11, 22, 'mudada')")});
    const QString stock = u("SELECT Viatura || ':' || sum(Quantidade)::numeric(10,2) FROM MovProduto WHERE TipoAfecta = 'S+' "
                            "GROUP BY Viatura ORDER BY Viatura");
    // The second pass must find each fill covered, by the exits just posted too. V1 holds 25 + 20
    // = 45; V2 holds 14 + 11 + 12 = 37, as the changed exit keeps its 11.
    for (int corrida = 0; corrida < 2; ++corrida) {
        messages.answerChoice(1);
        w->cmdAcertaAbastecimentos_MovProduto->click();
        EXPECT_EQ(empresa.column(stock), (QStringList{u("V1:45.00"), u("V2:37.00")})) << corrida;
    }
    // Posted exits are told from the inserted ones by the "(*)" that ends their Observacao; in
    // LIKE only the % is a wildcard there.
    EXPECT_EQ(empresa.column(u("SELECT Viatura || ':' || Quantidade::numeric(10,2) || ':' || Observacao FROM MovProduto "
                               "WHERE Observacao LIKE '%(*)' ORDER BY NumRegisto")),
              (QStringList{u("V1:20.00:Abastecimento da Viatura V1 (*)"), u("V2:12.00:Abastecimento da Viatura V2 (*)")}));
    // Two lines after two runs: the second pass logged nothing.
    EXPECT_EQ(auditoria(), (QStringList{u("MV|N|GAS - Gasóleo - S+|30.00"), u("MV|N|GAS - Gasóleo - S+|24.00")}));
}

// A fill's amount the program cannot hold, or an exit's, stops the run before it posts anything:
// an exit of 0 would stand for it.
TEST_F(Utilitarios_, AnAmountTheProgramCannotHoldStopsTheRunWithTheReadsError)
{
    empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('GAS', 'Gasóleo')"),
                  u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('00001', 'Gasóleo', 'GAS')")});
    // The oversized amount sits once in a fill and once in an exit, since the repair reads both
    // tables before it posts.
    const struct {
        const char *caso;
        const char *preparacao;
    } casos[] = {
        {"fill", "INSERT INTO TabViaturasAbastecimentos (Viatura, Combustivel, Fornecedor, Data, Quantidade, Preco, Valor) "
                 "VALUES ('V1', '00001', 'F1', '2025-01-10', 999999999999999, 1, 10)"},
        {"exit", "INSERT INTO MovProduto (Viatura, Numero, PecaCodigo, TipoAfecta, ChaveLiga, Data, Quantidade, Total, Observacao) "
                 "VALUES ('V2', 'Abastecimento', 'GAS', 'S+', 'F12025-01-11', '2025-01-11', 999999999999999, 1, 'mudada')"},
    };
    for (const auto &c : casos) {
        // Each case also holds a valid fill of V2 without a good exit, so there is something the
        // run could have posted. In the "exit" case the oversized exit lies on that very fill's
        // vehicle and key.
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos"), u("DELETE FROM MovProduto"),
                      u("INSERT INTO TabViaturasAbastecimentos (Viatura, Combustivel, Fornecedor, Data, Quantidade, Preco, Valor) "
                        "VALUES ('V2', '00001', 'F1', '2025-01-11', 5, 1, 5)"),
                      QString::fromUtf8(c.preparacao)});
        messages.clear();
        messages.answerChoice(1);
        w->cmdAcertaAbastecimentos_MovProduto->click();
        // The confirmation is among the texts as well, hence a search in the joined text and not
        // an equality.
        EXPECT_TRUE(mostrado().contains(u("Valor inválido: 999999999999999"))) << c.caso << ": " << mostrado().toStdString();
        EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto WHERE Observacao LIKE '%(*)'")).toLongLong(), 0) << c.caso;
        // LogGeral is not emptied between the cases, so this also covers the case before.
        EXPECT_TRUE(auditoria().isEmpty()) << c.caso;
    }
}

TEST_F(Utilitarios_, OrdersAreRenumberedPerVehicleInTextOrderAndAFailureLeavesTheOldOrder)
{
    // The orders are text: V2 sorts as NULL, 1, 10, 2, which numbers DN, D1, D10, D2 from 00001 to
    // 00004. R3 and RB share 00003 to show how a tie is settled.
    empresa.exec({u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem) VALUES "
                    "('V1', 'C9', '00009'), ('V1', 'C2', '00002'), ('V1', 'C5', '00005'), "
                    "('V2', 'D2', '2'), ('V2', 'D1', '1'), ('V2', 'D10', '10'), ('V2', 'DN', NULL), ('V3', 'E1', '00007')"),
                  u("INSERT INTO TabViaturasResponsaveis (Viatura, Responsavel, ResponsavelOrdem) VALUES "
                    "('V1', 'R3', '00003'), ('V1', 'R1', '00001'), ('V1', 'RB', '00003'), ('V2', 'S1', '4')")});
    // Joining a NULL with || gives NULL, so DN has no readable line here until it has been given a
    // number.
    const QString condutores = u("SELECT Viatura || ':' || Condutor || '=' || CondutorOrdem FROM TabViaturasCondutores "
                                 "ORDER BY Viatura, CondutorOrdem");
    const QString responsaveis = u("SELECT Viatura || ':' || Responsavel || '=' || ResponsavelOrdem FROM TabViaturasResponsaveis "
                                   "ORDER BY Viatura, ResponsavelOrdem");
    // A failure while the drivers are rewritten: none of them changes, nor anything after.
    empresa.exec({u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.Viatura = 'V3' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$"),
                  u("CREATE TRIGGER recusa BEFORE UPDATE ON TabViaturasCondutores FOR EACH ROW EXECUTE FUNCTION recusa()")});
    // The trigger refuses V3 alone, so V1 and V2 keep their old orders only if the whole rewrite
    // is undone. It does not touch the responsibles' table, whose snapshot shows that the repair
    // stops at the failure.
    const QStringList antes = empresa.column(condutores);
    const QStringList antesR = empresa.column(responsaveis);
    messages.answerChoice(1);
    w->cmdAcertaOrdemRespCond->click();
    // The confirmation and then the error; the size is asserted because the next line indexes the
    // second entry.
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_TRUE(messages.entries[1].text.contains(u("recusado"))) << mostrado().toStdString();
    EXPECT_EQ(empresa.column(condutores), antes);
    EXPECT_EQ(empresa.column(responsaveis), antesR);
    EXPECT_FALSE(w->prgBarra->isVisible());

    empresa.exec({u("DROP TRIGGER recusa ON TabViaturasCondutores")});
    messages.clear();
    messages.answerChoice(1);
    w->cmdAcertaOrdemRespCond->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Confirma o Reordenação?")});
    EXPECT_EQ(empresa.column(condutores),
              (QStringList{u("V1:C2=00001"), u("V1:C5=00002"), u("V1:C9=00003"), u("V2:DN=00001"), u("V2:D1=00002"),
                           u("V2:D10=00003"), u("V2:D2=00004"), u("V3:E1=00001")}));
    // Equal orders keep the order they were entered in.
    EXPECT_EQ(empresa.column(responsaveis), (QStringList{u("V1:R1=00001"), u("V1:R3=00002"), u("V1:RB=00003"), u("V2:S1=00001")}));
    // A second run gives the same numbers.
    messages.answerChoice(1);
    // The padded numbers sort the same as text and as numbers, so the new order is also the
    // starting order of this run.
    w->cmdAcertaOrdemRespCond->click();
    EXPECT_EQ(empresa.column(responsaveis), (QStringList{u("V1:R1=00001"), u("V1:R3=00002"), u("V1:RB=00003"), u("V2:S1=00001")}));
    // Unlike the posting of exits, renumbering writes no audit line, neither in the failed run nor
    // in the good ones.
    EXPECT_TRUE(config.column(u("SELECT Modulo FROM LogGeral")).isEmpty());
}

TEST_F(Utilitarios_, EachRepairAsksItsOwnKey)
{
    empresa.exec({u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem) VALUES ('V1', 'C9', '00009')")});
    // The right is refused by form and button name, so it closes one repair and not the form.
    recusaDireito(u("frmUtilitarios"), u("cmdAcertaOrdemRespCond"));
    w->cmdAcertaOrdemRespCond->click();
    // The refusal comes before the confirmation, so no answer is queued for this click.
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    // A run would have turned 00009 into 00001.
    EXPECT_EQ(empresa.scalar(u("SELECT CondutorOrdem FROM TabViaturasCondutores")), u("00009"));
    // The other repair is still allowed.
    messages.clear();
    // Reaching the question is proof enough of the right, so the answer declines the run.
    messages.answerChoice(2);
    w->cmdAcertaAbastecimentos_MovProduto->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Confirma o Processamento?")});
}

} // namespace

} // namespace FicheiroUtilitiesTest

