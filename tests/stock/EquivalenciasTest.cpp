// The suppliers' codes of a part: the save that rewrites a pair's row, its refusals, two sessions
// adding one pair, and the list window with its dialog, offscreen as a working user; a save or a
// delete that the database refuses.
#include "masterdata/Fixture.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/lists/CListViewManager.h"
#include "db/Transacao.h"
#include "stock/data/DadosEquivalencias.h"
#include "stock/frmTabPecasEquivalencias.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <thread>


namespace FicheiroEquivalenciasTest {

namespace {

// Checks how a supplier's code for a part is stored, first by calling Equivalencias::grava on a
// connection and then through the list window and its modal dialog. The fixture seeds two parts
// and two suppliers, and the tests compare the whole table, flattened to one string by linhas(),
// after each action. The window tests build on the same fixture: they open the window for one
// part, drive the dialog from a timer while the click that opened it is still running, and read
// back the table, the list and the recorded messages.
class Equivalencias_ : public Mestres::ComEmpresa {
protected:
    void SetUp() override
    {
        ComEmpresa::SetUp();
        sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao) VALUES ('P1', 'Gasóleo'), ('P2', 'Aditivo')"));
        // Only these two suppliers exist, so a row for 0000000009 has no name to show.
        sql(raiz, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('0000000001', 'Repsol'), ('0000000002', 'Galp')"));
        sql(raiz, u("INSERT INTO ParamGeral (ZerarPeca) VALUES ('N')"));
    }
    // The whole table as one string, such as P1|0000000001|[GO]. The brackets make leading and
    // trailing blanks visible, and a pair stored twice would appear twice, with NumRegisto giving
    // the two a fixed order.
    QString linhas() { return empresa.scalar(u("SELECT string_agg(concat_ws('|', Peca, Fornecedor, '[' || Equivalencia || ']'), ',' "
                                               "ORDER BY Peca, Fornecedor, NumRegisto) FROM TabPecasEquivalencias")); }
    QString mostrado() const { return messages.texts().join(u'|'); }
};

// The cases share one table and run in order, so each starts from the rows the earlier ones left.
TEST_F(Equivalencias_, ASaveRewritesThePairsRowAndKeepsTheCodeAsTyped)
{
    DbConnection cn = ligacao();
    struct Caso {
        const char *peca, *fornecedor, *codigo;
        bool aceite;
        // The whole table after the case, not just the pair saved; a refused case repeats the text
        // of the case before it.
        const char *depois;
    };
    // The last two codes mark the length limit: 21 characters are refused and 20 are kept. The
    // second case shows that blanks around a code are stored, while the fifth shows that a code of
    // blanks alone is refused.
    const Caso casos[] = {
        {"P1", "0000000001", "GO", true, "P1|0000000001|[GO]"},
        {"P1", "0000000001", " GO2 ", true, "P1|0000000001|[ GO2 ]"},
        {"P1", "0000000002", "GO", true, "P1|0000000001|[ GO2 ],P1|0000000002|[GO]"},
        // The same code for two parts of one supplier.
        {"P2", "0000000002", "GO", true, "P1|0000000001|[ GO2 ],P1|0000000002|[GO],P2|0000000002|[GO]"},
        {"P2", "0000000002", "   ", false, "P1|0000000001|[ GO2 ],P1|0000000002|[GO],P2|0000000002|[GO]"},
        {"P2", "  ", "ADT", false, "P1|0000000001|[ GO2 ],P1|0000000002|[GO],P2|0000000002|[GO]"},
        {"P2", "0000000001", "123456789012345678901", false, "P1|0000000001|[ GO2 ],P1|0000000002|[GO],P2|0000000002|[GO]"},
        {"P2", "0000000001", "12345678901234567890", true,
         "P1|0000000001|[ GO2 ],P1|0000000002|[GO],P2|0000000001|[12345678901234567890],P2|0000000002|[GO]"},
    };
    for (const Caso &c : casos) {
        const Status s = Equivalencias::grava(cn, QString::fromLatin1(c.peca), QString::fromLatin1(c.fornecedor), QString::fromLatin1(c.codigo));
        EXPECT_EQ(s.ok(), c.aceite) << c.codigo;
        EXPECT_EQ(linhas(), QString::fromLatin1(c.depois)) << c.codigo;
    }
}

TEST_F(Equivalencias_, TwoSessionsAddingOnePairLeaveOneRow)
{
    DbConnection a = ligacao();
    // Held in an optional so that the transaction can be ended at a chosen point, before the test
    // finishes.
    std::optional<Transacao> t(std::in_place, a);
    ASSERT_TRUE(Equivalencias::grava(a, u("P1"), u("0000000001"), u("A")).ok());
    // Written by the thread and read here only after the join, so it needs no lock.
    Status segunda;
    // The second save needs a session of its own to wait on the first. If connecting fails, the
    // save is skipped and the connection's error is what the test prints.
    std::thread outra([&] {
        DbConnection b;
        segunda = MainMod::LigaGeral(b);
        if (segunda) segunda = Equivalencias::grava(b, u("P1"), u("0000000001"), u("B"));
    });
    // The second waits on the part's row until the first commits.
    const bool espera = TestWait::until(
        [&] { return empresa.scalar(u("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = current_database()")) == u("1"); });
    EXPECT_TRUE(espera);
    ASSERT_TRUE(t->commit().ok());
    t.reset();
    // Joined only after the commit: until then the second session waits on the first one's lock,
    // and the join would never return.
    outra.join();
    EXPECT_TRUE(segunda.ok()) << segunda.error().text.toStdString();
    // B, because the second save runs on after the commit and rewrites the row that holds A.
    EXPECT_EQ(linhas(), u("P1|0000000001|[B]"));
}

class JanelaEquivalencias : public Equivalencias_ {
protected:
    // Empty until abre() runs, so a test calls that before it uses the window or coluna().
    std::unique_ptr<frmTabPecasEquivalencias> w;
    // The part is set before carrega() fills the list for it.
    void abre(const QString &peca)
    {
        w = std::make_unique<frmTabPecasEquivalencias>();
        w->definePeca(peca);
        w->show();
        w->carrega();
    }
    // The texts of one column in the order shown. The tests use column 1 for the supplier's code,
    // 2 for its name and 3 for the equivalence.
    QStringList coluna(int c) const
    {
        QStringList out;
        for (int i = 0; i < w->lvwEquivalencias->rowCount(); ++i) out << w->lvwEquivalencias->rows()->text(i, c);
        return out;
    }
    // Runs `passo` on the dialog a click opens, then lets the click return.
    void noDialogo(QAbstractButton *botao, const std::function<void(frmTabPecasEquivalenciasIns &)> &passo)
    {
        bool visto = false;
        // Queued before the click, because the click does not return while the dialog is open; the
        // dialog's own event loop runs this callback.
        QTimer::singleShot(0, [&] {
            TestWait::until([] { return qobject_cast<frmTabPecasEquivalenciasIns *>(QApplication::activeModalWidget()) != nullptr; }, 3000);
            auto *d = qobject_cast<frmTabPecasEquivalenciasIns *>(QApplication::activeModalWidget());
            // With no dialog, visto stays false and the check after the click fails.
            if (!d) return;
            visto = true;
            d->activateWindow();
            (void)QTest::qWaitForWindowActive(d);
            passo(*d);
            // A step that saved has already closed the dialog. One left open must be closed here,
            // or the click would never return.
            if (d->isVisible()) d->cmdFechar->click();
        });
        botao->click();
        EXPECT_TRUE(visto);
    }
};

TEST_F(JanelaEquivalencias, AddingForASupplierThatHasOneReplacesItsCode)
{
    // P1 has a known and an unknown supplier; the P2 row shares supplier 0000000002 to show that
    // it is neither listed nor rewritten.
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('P1', '0000000002', 'G1'), "
                "('P1', '0000000009', 'Z9'), ('P2', '0000000002', 'OUTRA')"));
    abre(u("P1"));
    EXPECT_EQ(w->windowTitle(), u("Equivalências para Importação de Ficheiros Frota"));
    EXPECT_EQ(coluna(1), (QStringList{u("0000000002"), u("0000000009")}));
    // A supplier that is gone lists with an empty name.
    EXPECT_EQ(coluna(2), (QStringList{u("Galp"), QString()}));
    TestShots::guarda(w.get(), u("frmTabPecasEquivalencias"));
    noDialogo(w->cmdAdicionar, [](frmTabPecasEquivalenciasIns &d) {
        EXPECT_EQ(d.windowTitle(), u("Manutenção de Equivalências"));
        EXPECT_TRUE(d.txtFornecedor->isEnabled());
        d.txtFornecedor->setText(u("2"));
        d.txtFornecedor->setFocus();
        QTest::keyClick(d.txtFornecedor, Qt::Key_Return); // the lookup fills the code and the name
        EXPECT_EQ(d.txtFornecedor->text(), u("0000000002"));
        EXPECT_EQ(d.lblFornecedor->text(), u("Galp"));
        d.txtEquivalencia->setText(u("G2"));
        TestShots::guarda(&d, u("frmTabPecasEquivalenciasIns"));
        d.cmdGravar->click();
        EXPECT_FALSE(d.isVisible());
    });
    // G1 became G2 in place, while the other part's code for the same supplier stayed.
    EXPECT_EQ(linhas(), u("P1|0000000002|[G2],P1|0000000009|[Z9],P2|0000000002|[OUTRA]"));
    // The list shows the new code without the test calling carrega() again.
    EXPECT_EQ(coluna(3), (QStringList{u("G2"), u("Z9")}));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(JanelaEquivalencias, AlteringKeepsTheSupplierAndABlankCodeIsRefused)
{
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('P1', '0000000001', 'R1')"));
    abre(u("P1"));
    noDialogo(w->cmdAlterar, [](frmTabPecasEquivalenciasIns &d) {
        EXPECT_EQ(d.txtFornecedor->text(), u("0000000001"));
        EXPECT_EQ(d.lblFornecedor->text(), u("Repsol"));
        EXPECT_FALSE(d.txtFornecedor->isEnabled());
        EXPECT_FALSE(d.cmdFornecedor->isEnabled());
        EXPECT_EQ(d.txtEquivalencia->text(), u("R1"));
        // The same limit of 20 characters that grava() keeps.
        EXPECT_EQ(d.txtEquivalencia->maxLength(), 20);
        d.txtEquivalencia->setText(u("   "));
        d.cmdGravar->click();
        // The blank code is refused by leaving the dialog open, with no message, as the check at
        // the end of the test confirms.
        EXPECT_TRUE(d.isVisible());
        d.txtEquivalencia->setText(u("R2"));
        d.cmdGravar->click();
    });
    EXPECT_EQ(linhas(), u("P1|0000000001|[R2]"));
    // The row went meanwhile: altering adds it again.
    sql(raiz, u("DELETE FROM TabPecasEquivalencias"));
    // The list still shows the deleted row, so there is a current row to alter.
    noDialogo(w->cmdAlterar, [](frmTabPecasEquivalenciasIns &d) {
        d.txtEquivalencia->setText(u("R3"));
        d.cmdGravar->click();
    });
    EXPECT_EQ(linhas(), u("P1|0000000001|[R3]"));
    // Closed without saving: nothing changes.
    noDialogo(w->cmdAlterar, [](frmTabPecasEquivalenciasIns &d) { d.txtEquivalencia->setText(u("R4")); });
    EXPECT_EQ(linhas(), u("P1|0000000001|[R3]"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(JanelaEquivalencias, DeletesTheCurrentRowOnlyWhenConfirmed)
{
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('P1', '0000000001', 'R1'), "
                "('P1', '0000000002', 'G1')"));
    abre(u("P1"));
    // The answer is set before the click that asks for it: 2 declines and 1 confirms.
    messages.answerChoice(2);
    w->cmdEliminar->click();
    EXPECT_EQ(coluna(3), (QStringList{u("R1"), u("G1")}));
    messages.answerChoice(1);
    w->cmdEliminar->click();
    EXPECT_EQ(mostrado(), u("Confirma a Eliminação?|Confirma a Eliminação?"));
    // The test selects nothing, so the row deleted is the first, which is current once the list
    // loads.
    EXPECT_EQ(coluna(3), QStringList{u("G1")});
    EXPECT_EQ(linhas(), u("P1|0000000002|[G1]"));
}

TEST_F(JanelaEquivalencias, TheDataButtonsAskTheirKeys)
{
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('P1', '0000000001', 'R1')"));
    recusaDireito(frmTabPecasEquivalencias::Nome, u("cmdEliminar"));
    recusaDireito(frmTabPecasEquivalencias::Nome, u("cmdAdicionar"));
    abre(u("P1"));
    w->cmdEliminar->click();
    w->cmdAdicionar->click();
    EXPECT_EQ(mostrado(), u("Acesso Negado !|Acesso Negado !"));
    // The refused add stops before its dialog opens, which is why it is clicked directly and not
    // through noDialogo().
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(linhas(), u("P1|0000000001|[R1]"));
    // A button without a rights row acts.
    messages.clear();
    noDialogo(w->cmdAlterar, [](frmTabPecasEquivalenciasIns &d) {
        d.txtEquivalencia->setText(u("R9"));
        d.cmdGravar->click();
    });
    EXPECT_EQ(linhas(), u("P1|0000000001|[R9]"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// A save or a delete that the database refuses is told in the error box and changes nothing: the
// table and the list stay, and a refused save keeps the dialog open with what was typed.
TEST_F(JanelaEquivalencias, ARefusedSaveOrDeleteIsToldAndChangesNothing)
{
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('P1', '0000000001', 'R1')"));
    sql(raiz, u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado: %', TG_OP; END $$"));
    // Created after the row above is inserted, since it would refuse that insert too. TG_OP puts
    // the operation in the error, so each case can tell which statement was refused.
    sql(raiz, u("CREATE TRIGGER recusa BEFORE INSERT OR UPDATE OR DELETE ON TabPecasEquivalencias FOR EACH ROW EXECUTE FUNCTION recusa()"));
    abre(u("P1"));
    // The operation expected in the error also shows how a save works: a new pair is inserted, an
    // existing one updated.
    const struct {
        const char *nome, *operacao;
        std::function<void()> faz;
    } casos[] = {
        {"add", "INSERT",
         [&] {
             noDialogo(w->cmdAdicionar, [&](frmTabPecasEquivalenciasIns &d) {
                 d.txtFornecedor->setText(u("0000000002"));
                 d.txtEquivalencia->setText(u("G1"));
                 d.cmdGravar->click();
                 EXPECT_TRUE(d.isVisible()) << "kept open";
                 EXPECT_EQ(d.txtFornecedor->text(), u("0000000002"));
                 EXPECT_EQ(d.txtEquivalencia->text(), u("G1"));
             });
         }},
        {"rewrite", "UPDATE",
         [&] {
             noDialogo(w->cmdAlterar, [&](frmTabPecasEquivalenciasIns &d) {
                 d.txtEquivalencia->setText(u("R2"));
                 d.cmdGravar->click();
                 EXPECT_TRUE(d.isVisible()) << "kept open";
                 EXPECT_EQ(d.txtEquivalencia->text(), u("R2"));
             });
         }},
        {"delete", "DELETE",
         [&] {
             messages.answerChoice(1);
             w->cmdEliminar->click();
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case counts only its own messages.
        messages.clear();
        c.faz();
        // Only the error boxes count, because the delete also records its confirmation question.
        const QList<Msg::RecordingMessages::Entry> erros = [&] {
            QList<Msg::RecordingMessages::Entry> r;
            for (const auto &e : messages.entries)
                if (e.icon == Msg::Icon::Critical) r << e;
            return r;
        }();
        // Stops the test here unless there is exactly one error, so that erros[0] below exists.
        ASSERT_EQ(erros.size(), 1) << mostrado().toStdString();
        EXPECT_TRUE(erros[0].text.startsWith(u("Ocorreu um Falha!"))) << erros[0].text.toStdString();
        EXPECT_TRUE(erros[0].text.contains(u("recusado: %1").arg(QString::fromLatin1(c.operacao)))) << erros[0].text.toStdString();
        EXPECT_EQ(linhas(), u("P1|0000000001|[R1]"));
        EXPECT_EQ(coluna(1), QStringList{u("0000000001")});
        EXPECT_EQ(coluna(3), QStringList{u("R1")});
    }
}

} // namespace

} // namespace FicheiroEquivalenciasTest

