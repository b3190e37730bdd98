// The parts' browse window and record editor, offscreen, as a working user on a fresh company:
// proposals and zero fill, the fields as stored, continue adding, the modes, the joined list and
// the delete with the guard and the suppliers' codes.
#include "masterdata/Fixture.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/lists/CListViewManager.h"
#include "core/MainMod.h"
#include "stock/Pecas.h"
#include "stock/frmTabPecasEquivalencias.h"
#include "ui/CaixaNotas.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>


namespace FicheiroPecasTest {

namespace {

// Fixture of the parts tests: it seeds two makes, one model and a ParamGeral row. The helpers
// write through raiz, while several checks read back what was stored through empresa.
class Pecas_ : public Mestres::ComJanela {
protected:
    const Tabelas::Descricao &d = Pecas::descricao();

    void SetUp() override
    {
        ComJanela::SetUp();
        sql(raiz, u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('00001', 'Bosch'), ('00002', 'Mann')"));
        sql(raiz, u("INSERT INTO TabModelos (Codigo, Descricao) VALUES ('00001', 'Universal')"));
        // The row must exist because the tests switch ZerarPeca with a plain UPDATE, which would
        // change nothing in an empty table. With 'N' a code stays as proposed.
        sql(raiz, u("INSERT INTO ParamGeral (ZerarPeca) VALUES ('N')"));
    }
    // Inserts a part straight into the table, past the editor and its checks, so a test can store
    // a type or a make the editor would not give. User and date are fixed, and the list test
    // relies on that date.
    void peca(const QString &codigo, const QString &descricao, const QString &marca = u("00001"), const QString &tipo = u("C"))
    {
        sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao, Marca, Modelo, Tipo, Utilizador, DataSys) VALUES (?, ?, ?, '00001', ?, "
                    "'outro', '2024-01-02 03:04:05')"),
            {codigo, descricao, marca, tipo});
    }
    // Joins the messages with a bar, so that a question and the refusal after it can be compared
    // as one string in the order they appeared.
    QString mostrado() const { return messages.texts().join(u'|'); }
    // Reads one column from the list's own model, in the order of its rows, so it also shows
    // whether the window refreshed after a change.
    QStringList coluna(int c) const
    {
        QStringList out;
        for (int i = 0; i < f->lvwTabela->rowCount(); ++i) out << f->lvwTabela->rows()->text(i, c);
        return out;
    }
    // The cast gives null when the control is of another class than T, and the expectation then
    // names the column that was asked for.
    template <typename T>
    T *controlo(frmTabelaIns *e, const char *coluna)
    {
        auto *w = dynamic_cast<T *>(e->campo(QString::fromLatin1(coluna)));
        EXPECT_NE(w, nullptr) << coluna;
        return w;
    }
    QStringList codigos() { return TestDb::column(raiz, u("SELECT Codigo FROM TabPecas ORDER BY Codigo")); }
    // Clears the old selection first, then adds the rows one by one. The Rows flag widens each
    // index in column 0 to its whole row. The numbers are positions in the list, not codes.
    void selecciona(const QList<int> &linhas)
    {
        f->lvwTabela->selectionModel()->clear();
        for (int r : linhas)
            f->lvwTabela->selectionModel()->select(f->lvwTabela->rows()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// One window serves all the cases. An editor is opened for each of them after the table and the
// parameter were changed, so each proposal has to come from the data of that moment.
TEST_F(Pecas_, ProposesTheNumericMaximumPlusOneAndFillsTheCodeOnLeaving)
{
    struct Caso {
        QStringList existentes;
        const char *zerar;
        QString proposta, depoisDeSair;
    };
    // The pair 9 and 10 tells a numeric maximum from a textual one: as text "9" is the larger and
    // the proposal would be 10, not 11. ABC has no number and is passed over, so 7 leads to 8.
    const Caso casos[] = {
        {{}, "N", u("1"), u("1")},
        {{}, "S", u("1"), u("000000000000001")},
        {{u("124")}, "S", u("125"), u("000000000000125")},
        {{u("9"), u("10")}, "N", u("11"), u("11")},
        {{u("ABC"), u("7")}, "N", u("8"), u("8")},
    };
    abre(d);
    for (const Caso &c : casos) {
        // Without this the codes of earlier cases would count too: 124 from the third case would
        // make the fourth propose 125 instead of 11.
        sql(raiz, u("DELETE FROM TabPecas"));
        sql(raiz, u("UPDATE ParamGeral SET ZerarPeca = ?"), {QString::fromLatin1(c.zerar)});
        for (const QString &k : c.existentes) peca(k, u("Peça ") + k);
        frmTabelaIns *e = editor(f->cmdAdicionar);
        ASSERT_NE(e, nullptr) << mostrado().toStdString();
        EXPECT_EQ(e->txtCodigo->text(), c.proposta) << c.existentes.join(u',').toStdString();
        EXPECT_EQ(e->txtCodigo->maxLength(), 15);
        // Return in the code box counts as leaving it. With 'S' the proposal 125 is filled with
        // zeros to 15 characters, the length the box allows; with 'N' it stays as it is.
        QTest::keyClick(e->txtCodigo, Qt::Key_Return);
        EXPECT_EQ(e->txtCodigo->text(), c.depoisDeSair) << c.existentes.join(u',').toStdString();
        // "&P" proposes again, unfilled.
        e->cmdProximoCodigo->click();
        EXPECT_EQ(e->txtCodigo->text(), c.proposta);
        // Ends this editor before the next case opens its own.
        e->cmdCancelar->click();
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// Walks one new record through two refused saves and a good one, then checks the stored row, the
// audit line and the list.
TEST_F(Pecas_, SavesEveryFieldOnceAMakeAndAModelAreGiven)
{
    sql(raiz, u("UPDATE ParamGeral SET ZerarPeca = 'S'"));
    // Set before the window opens, so that the price 1.235 used below keeps its third decimal. The
    // column returns it with four, as 1.2350.
    MainMod::CasasDecPrecos = 3;
    abre(d);
    frmTabelaIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), d.legenda + u(" - Entrada de Registos :"));
    EXPECT_EQ(controlo<SelOpta>(e, "Tipo")->Chave(), u("C"));
    // The code is set without leaving the box by key, yet the row must end up with
    // 000000000000042.
    e->txtCodigo->setText(u("42"));
    e->txtDescricao->setText(u("Filtro de óleo"));
    // No make, then no model: the focus goes there, nothing is said or written.
    e->cmdGravar->click();
    EXPECT_TRUE(controlo<QLineEdit>(e, "Marca")->hasFocus());
    controlo<QLineEdit>(e, "Marca")->setText(u("00002"));
    // Three blanks must count as no model, just like an empty box.
    controlo<QLineEdit>(e, "Modelo")->setText(u("   "));
    e->cmdGravar->click();
    EXPECT_TRUE(controlo<QLineEdit>(e, "Modelo")->hasFocus());
    // After both refusals neither a part nor an audit line may exist.
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();

    controlo<QLineEdit>(e, "Modelo")->setText(u("00001"));
    controlo<QCheckBox>(e, "Diversos")->setChecked(true);
    controlo<SelOpta>(e, "Tipo")->setChave(u("P"));
    controlo<Valor>(e, "Preco")->setValor(*Money::parse(u("1.235")));
    controlo<QCheckBox>(e, "ActualizaPreco")->setChecked(true);
    // Stock limits are kept as typed, whatever their order.
    controlo<Valor>(e, "StockMinimo")->setValor(Money::fromInt(9));
    controlo<Valor>(e, "PontoEncomenda")->setValor(Money::fromInt(5));
    controlo<Valor>(e, "StockMaximo")->setValor(Money::fromInt(2));
    controlo<QLineEdit>(e, "Armazem")->setText(u("A1"));
    controlo<QLineEdit>(e, "Cacifo")->setText(u("C2"));
    controlo<QLineEdit>(e, "Prateleira")->setText(u("P3"));
    controlo<CaixaNotas>(e, "Observacao")->setPlainText(u("linha 1\nlinha 2"));
    controlo<Valor>(e, "RevisaoDuaracaoTolerancia")->setValor(Money::fromInt(500));
    // Taken while the fields are filled and before the save, which closes the editor.
    TestShots::guarda(e, u("frmTabPecasIns"));
    e->cmdGravar->click();
    EXPECT_EQ(f->editor(), nullptr) << mostrado().toStdString();
    // concat_ws skips NULLs together with their separator, so the empty place between the
    // description and 00002 proves that the supplier is stored as an empty string. The two kinds
    // of check box also show here: Diversos is stored as 1, ActualizaPreco as S. Numbers left
    // alone become 0.0000.
    EXPECT_EQ(empresa.scalar(u("SELECT concat_ws('|', Codigo, Diversos, Descricao, Fornecedor, Marca, Modelo, Tipo, Preco, ActualizaPreco, "
                               "StockMinimo, PontoEncomenda, StockMaximo, Armazem, Cacifo, Prateleira, Observacao, ControloRevisao, "
                               "RevisaoDuaracao, RevisaoDuaracaoTolerancia) FROM TabPecas")),
              u("000000000000042|1|Filtro de óleo||00002|00001|P|1.2350|S|9.0000|5.0000|2.0000|A1|C2|P3|linha 1\nlinha 2|0|0.0000|"
                "500.0000"));
    EXPECT_EQ(auditoria(), QStringList{u("TB|N|000000000000042 - Filtro de óleo|Tabela de Peças")});
    // The new row in the list, joined to its make and model.
    ASSERT_EQ(f->lvwTabela->rowCount(), 1);
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 0), u("000000000000042"));
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 2), u("Mann"));
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 3), u("Universal"));
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 4), u("P"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// Here the save leaves the same editor open. The code moves on and the description is emptied,
// while make, type, price, check box and store place stay for the next part.
TEST_F(Pecas_, ContinueAddingKeepsTheSavedValuesAndProposesTheNextCode)
{
    MainMod::ContinuaAdicionar = true;
    abre(d);
    frmTabelaIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    e->txtDescricao->setText(u("Vela"));
    controlo<QLineEdit>(e, "Marca")->setText(u("00001"));
    controlo<QLineEdit>(e, "Modelo")->setText(u("00001"));
    controlo<SelOpta>(e, "Tipo")->setChave(u("A"));
    controlo<Valor>(e, "Preco")->setValor(Money::fromInt(3));
    controlo<QCheckBox>(e, "ControloRevisao")->setChecked(true);
    controlo<QLineEdit>(e, "Armazem")->setText(u("A1"));
    e->cmdGravar->click();
    ASSERT_EQ(f->editor(), e) << mostrado().toStdString();
    // Part 1 was just saved, so 2 is next; it is unfilled because the fixture leaves ZerarPeca at
    // 'N'.
    EXPECT_EQ(e->txtCodigo->text(), u("2"));
    EXPECT_EQ(e->txtDescricao->text(), QString());
    EXPECT_EQ(controlo<QLineEdit>(e, "Marca")->text(), u("00001"));
    EXPECT_EQ(controlo<SelOpta>(e, "Tipo")->Chave(), u("A"));
    EXPECT_EQ(controlo<Valor>(e, "Preco")->valor(), Money::fromInt(3));
    EXPECT_TRUE(controlo<QCheckBox>(e, "ControloRevisao")->isChecked());
    EXPECT_EQ(controlo<QLineEdit>(e, "Armazem")->text(), u("A1"));
    e->txtDescricao->setText(u("Vela 2"));
    e->cmdGravar->click();
    EXPECT_EQ(codigos(), (QStringList{u("1"), u("2")}));
    // Each A1A1 is type A, ControloRevisao 1 and store A1. The second row has them although only
    // its description was typed.
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Tipo || ControloRevisao || Armazem, ',' ORDER BY Codigo) FROM TabPecas")), u("A1A1,A1A1"));
    e->cmdCancelar->click();
    EXPECT_EQ(coluna(0), (QStringList{u("1"), u("2")}));
}

// Type X is none the editor knows. It shows such a row as a consumable, and saving any other
// change then writes C over the X.
TEST_F(Pecas_, AlteringARowOfAnUnknownTypeStoresAConsumable)
{
    peca(u("P1"), u("Antiga"), u("00001"), u("X"));
    // An empty ActualizaPreco must read as not ticked; the save below turns it into N.
    sql(raiz, u("UPDATE TabPecas SET Diversos = 1, ActualizaPreco = ''"));
    abre(d);
    frmTabelaIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), d.legenda + u(" - Alteração de Registo :"));
    // The code is the key of the row, so altering keeps it locked.
    EXPECT_FALSE(e->txtCodigo->isEnabled());
    EXPECT_EQ(controlo<SelOpta>(e, "Tipo")->Texto(), u("Consumível"));
    EXPECT_TRUE(controlo<QCheckBox>(e, "Diversos")->isChecked());
    EXPECT_FALSE(controlo<QCheckBox>(e, "ActualizaPreco")->isChecked());
    // The label beside the field shows the description that belongs to the make's code.
    EXPECT_EQ(e->rotuloDe(u("Marca"))->text(), u("Bosch"));
    e->txtDescricao->setText(u("Nova"));
    e->cmdGravar->click();
    EXPECT_EQ(f->editor(), nullptr) << mostrado().toStdString();
    EXPECT_EQ(empresa.scalar(u("SELECT concat_ws('|', Descricao, Tipo, Diversos, ActualizaPreco) FROM TabPecas")), u("Nova|C|1|N"));
    EXPECT_EQ(coluna(1), QStringList{u("Nova")});
    EXPECT_EQ(auditoria(), QStringList{u("TB|A|P1 - Nova|Tabela de Peças")});
}

TEST_F(Pecas_, ViewLeavesOnlyCancel)
{
    peca(u("P1"), u("Vista"));
    abre(d);
    frmTabelaIns *e = editor(f->cmdVer);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), d.legenda + u(" - Consulta de Registo :"));
    TestShots::guarda(e, u("frmTabPecasIns_V"));
    // Runs over the description's own fields, so a field added there later is checked here without
    // changing the test.
    for (const Tabelas::Campo &c : d.campos) EXPECT_FALSE(e->campo(c.coluna)->isEnabled()) << c.coluna.toStdString();
    EXPECT_FALSE(e->txtDescricao->isEnabled());
    EXPECT_FALSE(e->cmdGravar->isEnabled());
    EXPECT_TRUE(e->cmdCancelar->isEnabled());
    EXPECT_TRUE(e->cmdCancelar->hasFocus());
}

// The parts are inserted out of order to show that the list sorts by code.
TEST_F(Pecas_, ListsOnlyPartsWithTheirMakeAndModel)
{
    peca(u("B"), u("Segunda"));
    peca(u("A"), u("Primeira"), u("00002"));
    // Make 00009 is not in TabMarcas, so the join to the makes drops this part and the list has
    // two rows, not three.
    peca(u("C"), u("Sem marca"), u("00009"));
    abre(d);
    TestShots::guarda(f, u("frmTabPecas"));
    EXPECT_EQ(f->windowTitle(), u("Tabela de Consumíveis / Peças / Acessórios / Serviços"));
    QStringList legendas;
    for (int i = 0; i < f->lvwTabela->rows()->columnCount(); ++i)
        legendas << f->lvwTabela->rows()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    // This order fixes the column numbers that the tests pass to coluna: 0 is the code, 1 the
    // description, 2 the make and 9 the date.
    EXPECT_EQ(legendas, (QStringList{u("Código"), u("Descrição"), u("Marca"), u("Modelo"), u("Tipo"), u("Armazém"), u("Cacifo"),
                                     u("Prateleira"), u("Utilizador"), u("Data Sistema")}));
    EXPECT_EQ(coluna(0), (QStringList{u("A"), u("B")}));
    EXPECT_EQ(coluna(2), (QStringList{u("Mann"), u("Bosch")}));
    // The stored 2024-01-02 03:04:05 is shown with the day first and without its seconds.
    EXPECT_EQ(coluna(9).first(), u("02-01-2024 03:04"));
    auto *equival = f->findChild<QToolButton *>(u("cmdEquivalencias"));
    ASSERT_NE(equival, nullptr);
    EXPECT_EQ(equival->text(), u("&Equival."));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Pecas_, TheGuardRefusesAPartInUseWithItsFirstPlace)
{
    struct Caso {
        QStringList usos;
        QString lugar;
    };
    const QString fitted = u("INSERT INTO TabViaturasPecas (Viatura, Peca) VALUES ('V-01', 'P1')");
    const QString repair = u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Peca) VALUES ('V-02', 'P1')");
    const QString mov = u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, Quantidade) VALUES ('2024-01-01', 'E+', 'P1', 1)");
    // Each case keeps the earlier uses and adds one that takes precedence. The changing answer
    // thus proves the order of the places: vehicles before repairs, repairs before the product
    // history, which is named without a record.
    const Caso casos[] = {
        {{mov}, u("Histórico de Produtos")},
        {{mov, repair}, u("Histórico de Reparações (Viatura -> V-02)")},
        {{mov, repair, fitted}, u("Tabela de Viaturas (Código -> V-01)")},
    };
    peca(u("P1"), u("Usada"));
    abre(d);
    for (const Caso &c : casos) {
        for (const QString &s : c.usos) sql(raiz, s);
        messages.clear();
        // The question is answered with yes, so it is the guard and not the user that stops the
        // delete.
        messages.answerDelete(true);
        f->cmdEliminar->click();
        EXPECT_EQ(mostrado(), u("Pretende Eliminar o Registo 'P1 - Usada?|Não pode Eliminar o Registo!\rRegisto já inserido em ") + c.lugar);
        EXPECT_EQ(codigos(), QStringList{u("P1")});
        EXPECT_EQ(coluna(0), QStringList{u("P1")});
        // The next case inserts its whole list again, so the uses of this one must go first.
        sql(raiz, u("DELETE FROM TabViaturasPecas; DELETE FROM TabViaturasReparacoesLinhas; DELETE FROM MovProduto"));
    }
    EXPECT_TRUE(auditoria().isEmpty());
}

// Each part is deleted as a unit with its supplier codes. A failure undoes the part it hit, keeps
// the ones already done and ends the run.
TEST_F(Pecas_, DeletesAPartWithItsSupplierCodesAndStopsAtAFailure)
{
    for (const char *k : {"A", "B", "C"}) peca(QString::fromLatin1(k), u("Peça ") + QString::fromLatin1(k));
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('A', 'F1', 'X'), ('A', 'F2', 'Y'), "
                "('B', 'F1', 'Z'), ('C', 'F1', 'W')"));
    // The codes of B cannot go: the delete of B fails midway, after its row went.
    sql(raiz, u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF OLD.Peca = 'B' THEN RAISE EXCEPTION "
                "'recusado'; END IF; RETURN OLD; END $$"));
    // The trigger fires before each code row goes. Returning OLD lets the delete through, while
    // the exception for B aborts it.
    sql(raiz, u("CREATE TRIGGER recusa BEFORE DELETE ON TabPecasEquivalencias FOR EACH ROW EXECUTE FUNCTION recusa()"));
    abre(d);
    selecciona({0, 1, 2});
    messages.answerDelete(true);
    f->cmdEliminar->click();
    // One question covers the three rows and one error follows; a third message would mean that
    // the run went on to C.
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_EQ(messages.entries[0].text, u("Seleccionou Vários Registos\rTem a Certeza que quer eliminar?"));
    EXPECT_TRUE(messages.entries[1].text.contains(u("recusado"))) << mostrado().toStdString();
    // A went with its codes; B keeps its row and its code; C was not reached.
    EXPECT_EQ(codigos(), (QStringList{u("B"), u("C")}));
    // BZ is still there, so neither half of the failed delete remained, and CW was never touched.
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(Peca || Equivalencia, ',' ORDER BY Peca) FROM TabPecasEquivalencias")), u("BZ,CW"));
    EXPECT_EQ(coluna(0), (QStringList{u("B"), u("C")}));
    // Only the completed delete is recorded. Its line carries the window's long title, unlike
    // those for adding and altering, which say Tabela de Peças.
    EXPECT_EQ(auditoria(), QStringList{u("TB|E|A - Peça A|Tabela de Consumíveis / Peças / Acessórios / Serviços")});
}

TEST_F(Pecas_, OpensTheSupplierCodesOfTheSelectedPart)
{
    peca(u("A"), u("Primeira"));
    peca(u("B"), u("Segunda"));
    sql(raiz, u("INSERT INTO TabPecasEquivalencias (Peca, Fornecedor, Equivalencia) VALUES ('B', 'F1', 'X'), ('B', 'F2', 'Y')"));
    abre(d);
    selecciona({1});
    // This local hides the fixture's peca method, so the parts are inserted above it. The empty
    // text and the -1 make the checks fail if the window is never seen.
    QString peca;
    int linhas = -1;
    // The click further down returns only once the window is closed. The probe is therefore queued
    // first and runs from the event loop while that window is open; it reads the values and closes
    // it.
    QTimer::singleShot(0, [&] {
        TestWait::until([] { return frmTabPecasEquivalencias::aberta() != nullptr; }, 3000);
        frmTabPecasEquivalencias *w = frmTabPecasEquivalencias::aberta();
        if (!w) return;
        peca = w->peca();
        linhas = w->lvwEquivalencias->rowCount();
        w->cmdFechar->click();
    });
    f->findChild<QToolButton *>(u("cmdEquivalencias"))->click();
    EXPECT_EQ(peca, u("B"));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(frmTabPecasEquivalencias::aberta(), nullptr);
}

} // namespace

} // namespace FicheiroPecasTest

