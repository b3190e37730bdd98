// The stock movement editor and the stock movements browse, offscreen as a working user on a
// fresh company: the totals and the stored price, the price given back at 2, 3 and 4 decimals,
// the gauge and the posting after a save, continue adding, a failing save, the default period,
// the movements other modules posted and the delete of several rows, rows gone or linked since
// the list was read, and the refusals of the date.
#include "masterdata/Fixture.h"
#include "support/Shots.h"
#include "support/UsersLocale.h"
#include "support/Wait.h"

#include "common/EDiv.h"
#include "common/JanelaEditor.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/lists/CListViewManager.h"
#include "common/lookups/cPesquisa.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "stock/frmMovProduto.h"
#include "stock/frmMovProdutoIns.h"
#include "stock/data/DadosMovProduto.h"
#include "db/Openers.h"
#include "ui/ListView.h"
#include "vehicle/Auto.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>


namespace FicheiroMovProdutoTest {

namespace {

// One call of the stock gauge as the test receives it. The function that SetUp installs records
// the four arguments here in the order they come, so a test reads what would have been shown to
// the user.
struct Medicao {
    QString descricao;
    Money stock, ponto, maximo;
};

// Fixture for the tests below: it opens the browse as an MDI child of a real, active window,
// because many checks are about focus. The gauge and the posting are replaced by functions that
// only record their calls, so a test can count them and read their arguments. Rows are planted
// with plain SQL, as if by another user or module, and what the program stored is read back the
// same way.
class MovProduto_ : public Mestres::ComEmpresa {
protected:
    QMainWindow principal;
    QMdiArea *area = new QMdiArea;
    // Both pointers are guarded: they turn null when Qt destroys the window. Some tests delete
    // `sub` between cases, and TearDown can then delete it again as a null pointer.
    QPointer<frmMovProduto> f;
    QPointer<QMdiSubWindow> sub;
    QList<Medicao> medicoes;
    QList<frmMovProdutoIns::Integracao> integracoes;
    // The functions found in place before the test. They belong to the classes, not to an object,
    // so whatever a test installs lasts until it is replaced.
    CAuto::MedidorStock medidorAntes;
    frmMovProdutoIns::Integra integraAntes;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        // These settings are shared by the whole process, and some tests raise the decimals or
        // turn on continue adding. Setting them here keeps one test's values from reaching the
        // next.
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 2;
        MainMod::ContinuaAdicionar = false;
        medidorAntes = CAuto::defineMedidorStock(
            [this](const QString &d, Money s, Money p, Money m) { medicoes << Medicao{d, s, p, m}; });
        integraAntes = frmMovProdutoIns::defineIntegracao(
            [this](QWidget *, const frmMovProdutoIns::Integracao &i) { integracoes << i; });
        // The starting point the tests count on: part codes are not filled with zeros, new entries
        // are not posted, and 0 days means the list has no date limit. A test that needs otherwise
        // updates this one row.
        sql(raiz, u("INSERT INTO ParamGeral (ZerarPeca, IntegraMovProdutoWTelvoria, DataRegistosEntrada) VALUES ('N', 0, '0')"));
        sql(raiz, u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('0000000001', 'Repsol'), ('0000000002', 'Galp')"));
        // The two parts differ on purpose. P1 takes the price of a purchase ('S') and has an order
        // point of 0. P2 keeps its own price of 10 ('N') and has an order point of 5 and a maximum
        // of 20, which the gauge test relies on.
        sql(raiz, u("INSERT INTO TabPecas (Codigo, Descricao, Tipo, Preco, Fornecedor, ActualizaPreco, PontoEncomenda, StockMaximo, "
                    "Armazem) VALUES ('P1', 'Filtro de óleo', 'P', 1.99, '0000000001', 'S', 0, 0, 'A1'), "
                    "('P2', 'Óleo 5W30', 'C', 10, '0000000002', 'N', 5, 20, '')"));
        principal.setCentralWidget(area);
        principal.resize(1300, 900);
        principal.show();
        (void)QTest::qWaitForWindowActive(&principal);
    }
    void TearDown() override
    {
        // Deleting the subwindow takes the browse with it as its child. Windows closed during the
        // test are only marked for deletion, so the deferred deletes are flushed here, while the
        // fixture they may still use exists.
        delete sub.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The installed functions capture `this`. They must be put back before the fixture is
        // destroyed, or a later call would write into lists that no longer exist.
        CAuto::defineMedidorStock(medidorAntes);
        frmMovProdutoIns::defineIntegracao(integraAntes);
    }
    // Opens a new browse and makes it the active child. The list is read at this point, so rows
    // and parameters a test wants to see in it must be written before the call, and changes made
    // afterwards stand for another session's work.
    frmMovProduto *abre()
    {
        f = new frmMovProduto;
        f->setAttribute(Qt::WA_DeleteOnClose);
        sub = area->addSubWindow(f);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return f;
    }
    // Clicks a button of the browse and returns the editor it opened, or null when none did, so
    // callers assert on the result before using it. It waits for the editor to be the active
    // window, since a widget has keyboard focus only inside the active window and the focus checks
    // would fail without it.
    frmMovProdutoIns *editor(QAbstractButton *botao)
    {
        botao->click();
        auto *e = qobject_cast<frmMovProdutoIns *>(JanelaEditor::aberto(frmMovProdutoIns::Nome));
        if (!e) return nullptr;
        QApplication::processEvents();
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        return e;
    }
    // A code typed into `caixa` and the field left for `proximo`, as a user does.
    static void escreve(QLineEdit *caixa, const QString &texto, QWidget *proximo)
    {
        // The text is set while the box has focus, and the move to `proximo` is what makes it
        // count as left. Events are processed before returning, so the caller can check the
        // looked-up labels at once.
        caixa->setFocus(Qt::OtherFocusReason);
        caixa->setText(texto);
        proximo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Puts an amount in a field and has the editor work out its totals again straight away. The
    // parsed value is used without a check, so `texto` must be a valid number with a point as its
    // decimal mark.
    static void poe(frmMovProdutoIns *e, Valor *v, const char *texto)
    {
        v->setValor(*Money::parse(QString::fromLatin1(texto)));
        e->CalcularTotal();
    }
    // A movement as another session leaves it; its NumRegisto.
    qint64 movimento(const char *data, const char *tipo, const char *peca, const char *quantidade, const char *numero = "",
                     const char *chave = "")
    {
        // Price, VAT and total are fixed at 1, 0 and 1 whatever the quantity, which is why a
        // planted row of 5 reads back as "5.0000|1.0000|0.0000|1.0000". A `chave` that is not
        // empty marks the row as posted by another module, and `numero` then carries the name of
        // its origin. The quantity goes into the SQL without quotes, so it must be a plain number.
        return empresa
            .scalar(u("INSERT INTO MovProduto (Data, TipoAfecta, PecaCodigo, PecaDescricao, Quantidade, Preco, IvaTaxa, IvaValor, Total, "
                      "Numero, ChaveLiga, Viatura, Utilizador) VALUES ('%1', '%2', '%3', 'Peça', %4, 1, 0, 0, 1, '%5', '%6', '', 'outro') "
                      "RETURNING NumRegisto")
                        .arg(QString::fromLatin1(data), QString::fromLatin1(tipo), QString::fromLatin1(peca),
                             QString::fromLatin1(quantidade), QString::fromLatin1(numero), QString::fromLatin1(chave)))
            .toLongLong();
    }
    // The whole table as one text, in the order the rows were written, so a single comparison
    // catches a changed, extra or lost row. With no rows string_agg gives NULL, which compares
    // equal to an empty QString. The link key is not part of it, so tests about links read that
    // column apart.
    QString linhas()
    {
        return empresa.scalar(u("SELECT string_agg(concat_ws('|', TipoAfecta, PecaCodigo, Quantidade::text, Preco::text, IvaValor::text, "
                                "Total::text), ',' ORDER BY NumRegisto) FROM MovProduto"));
    }
    // One column of the list as shown, top to bottom, which may differ from the table until the
    // browse takes a change in. Columns count from 0: 1 is the document number and 3 the part
    // code.
    QStringList coluna(int c) const
    {
        QStringList out;
        for (int i = 0; i < f->lvwTabela->rowCount(); ++i) out << f->lvwTabela->rows()->text(i, c);
        return out;
    }
    // Selects whole rows by their place in the list, dropping any earlier selection. The numbers
    // are positions and not NumRegisto, so they shift once a row leaves the list.
    void selecciona(const QList<int> &linhas)
    {
        f->lvwTabela->selectionModel()->clear();
        for (int r : linhas)
            f->lvwTabela->selectionModel()->select(f->lvwTabela->rows()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(MovProduto_, ANewEntryShowsItsTotalsAndStoresThePriceWithItsVatShare)
{
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u("Movimentos de Consumíveis/Peças/Acessórios/... - Entrada de Registos :"));
    // The proposed date comes from the fixture's fixed day and not from the clock, so the expected
    // text can be written out.
    EXPECT_EQ(e->edatData->ConteudoAMD(), u("2024-03-07"));
    EXPECT_EQ(e->eselTipoMovimento->Chave(), u("E+"));
    EXPECT_EQ(e->lblPrecoFinal->text(), u("0.00"));
    // Nothing chosen yet: the save only moves the focus to the part.
    e->cmdGravar->click();
    EXPECT_TRUE(e->txtPeca->hasFocus());
    EXPECT_EQ(linhas(), QString());

    escreve(e->txtPeca, u("P1"), e->txtFornecedor);
    // Leaving the part's box brings in its description, price, supplier and location. None of
    // these was typed.
    EXPECT_EQ(e->lblPeca->text(), u("Filtro de óleo"));
    EXPECT_EQ(e->evalPreco->valor(), *Money::parse(u("1.99")));
    EXPECT_EQ(e->txtFornecedor->text(), u("0000000001"));
    EXPECT_EQ(e->lblFornecedor->text(), u("Repsol"));
    EXPECT_EQ(e->lblLocalizacao->text(), u("Armazém - A1"));
    // Quantity 0 keeps the final price's text and refuses the save.
    e->cmdGravar->click();
    EXPECT_TRUE(e->evalQuantidade->hasFocus());
    poe(e, e->evalQuantidade, "3");
    poe(e, e->evalIvaTaxa, "23");
    // 3 x 1.99 is 5.97, and 23% of it is 1.3731, kept as 1.37, so the total is 7.34. The final
    // price is the unit price plus its share of the VAT: 1.99 + 1.37 / 3 = 2.4467. The label shows
    // it with two decimals, as 2.45, while the row below stores all four.
    EXPECT_EQ(e->evalIvaValor->valor(), *Money::parse(u("1.37")));
    EXPECT_EQ(e->evalTotal->valor(), *Money::parse(u("7.34")));
    EXPECT_EQ(e->lblPrecoFinal->text(), EDiv.FDNum(*Money::parse(u("2.45")), 2).trimmed());
    TestShots::guarda(e, u("frmMovProdutoIns"));
    e->cmdGravar->click();
    QApplication::processEvents();
    EXPECT_EQ(linhas(), u("E+|P1|3.0000|2.4467|1.3700|7.3400"));
    // A purchase of a part that asks for it sets the part's price with VAT.
    EXPECT_EQ(valor(u("SELECT Preco::text FROM TabPecas WHERE Codigo = 'P1'")), u("2.4467"));
    EXPECT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), nullptr);
    ASSERT_EQ(f->lvwTabela->rowCount(), 1);
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 3), u("P1"));
    // The save also changed the part's price, yet it leaves a single audit line, the one of the
    // movement.
    EXPECT_EQ(auditoria(), QStringList{u("MV|N|P1 - Filtro de óleo - E+|Movimentos de Peças")});
    EXPECT_TRUE(integracoes.isEmpty()); // the parameter is 0
}

TEST_F(MovProduto_, ReopeningAndSavingUnchangedKeepsTheStoredPrice)
{
    struct Caso {
        int casasPrecos;
        const char *quantidade, *preco, *taxa, *guardado, *total;
    };
    // The stored price is the typed one plus the rounded VAT divided by the quantity, and
    // reopening has to take the same share off. For 7 x 0.1234 the net is 0.86 and the VAT 0.20,
    // so 0.1234 + 0.20 / 7 is stored as 0.1520. Taking 0.0286 off gives 0.1234 back, where
    // dividing 0.1520 by 1.23 would give 0.1236. In the second case 1.999 + 1.38 / 3 is 2.4590,
    // although the total is 7.38.
    const Caso casos[] = {
        {2, "3", "1.99", "23", "2.4467", "7.3400"},
        {3, "3", "1.999", "23", "2.4590", "7.3800"},
        {4, "7", "0.1234", "23", "0.1520", "1.0600"},
        // The net value 0.125 rounds half up.
        {2, "0.5", "0.25", "0", "0.2500", "0.1300"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preco);
        MainMod::CasasDecPrecos = c.casasPrecos;
        // The queries below have no WHERE, so each case must start from an empty table.
        sql(raiz, u("DELETE FROM MovProduto"));
        abre();
        frmMovProdutoIns *e = editor(f->cmdAdicionar);
        ASSERT_NE(e, nullptr);
        escreve(e->txtPeca, u("P2"), e->txtFornecedor);
        poe(e, e->evalQuantidade, c.quantidade);
        // The part is entered before the price because choosing it proposes its own price of 10,
        // which has to be replaced and not the other way round.
        poe(e, e->evalPreco, c.preco);
        poe(e, e->evalIvaTaxa, c.taxa);
        e->eselTipoMovimento->setChave(u("S+"));
        e->cmdGravar->click();
        QApplication::processEvents();
        const QString antes = valor(u("SELECT Preco::text FROM MovProduto"));
        EXPECT_EQ(antes, QString::fromLatin1(c.guardado));
        EXPECT_EQ(valor(u("SELECT Total::text FROM MovProduto")), QString::fromLatin1(c.total));
        ASSERT_EQ(f->lvwTabela->rowCount(), 1);
        selecciona({0});
        e = editor(f->cmdAlterar);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->evalPreco->valor(), *Money::parse(QString::fromLatin1(c.preco)));
        e->cmdGravar->click();
        QApplication::processEvents();
        // The second save must write the same four decimals as the first. If the editor showed the
        // stored price without taking the VAT share off, each save would add the VAT once more.
        EXPECT_EQ(valor(u("SELECT Preco::text FROM MovProduto")), antes);
        EXPECT_EQ(valor(u("SELECT count(*) FROM MovProduto")), u("1"));
        delete sub.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// 23% of a net of 12.345 is 2.83935, a hair above the half: its VAT is worked out whatever the C
// library's numbers are (a Portuguese desktop's write "2,83935").
TEST_F(MovProduto_, TheVatOfANetOfThreeDecimalsIsStoredUnderThePortugueseNumbers)
{
    // Held until the end of the test, so the typing, the totals and the save all run under the
    // Portuguese numbers. The check on the next line stops the test when they could not be set, as
    // it would otherwise pass without proving anything.
    const TestLocale::Numbers portugues;
    ASSERT_TRUE(portugues.ok());
    MainMod::CasasDec = 3;
    MainMod::CasasDecPrecos = 3;
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    escreve(e->txtPeca, u("P2"), e->txtFornecedor);
    poe(e, e->evalQuantidade, "1");
    poe(e, e->evalPreco, "12.345");
    poe(e, e->evalIvaTaxa, "23");
    // The expected numbers are rounded at different places. The VAT is kept with two decimals,
    // 2.84, even with CasasDec at 3. The total is 15.184, which is 12.345 + 2.839, the VAT at
    // three decimals. The stored price is 12.345 + 2.84 = 15.185.
    EXPECT_EQ(e->evalIvaValor->valor(), *Money::parse(u("2.84")));
    EXPECT_EQ(e->evalTotal->valor(), *Money::parse(u("15.184")));
    e->cmdGravar->click();
    QApplication::processEvents();
    EXPECT_EQ(linhas(), u("E+|P2|1.0000|15.1850|2.8400|15.1840"));
}

TEST_F(MovProduto_, TheGaugeFollowsEverySaveAtOrBelowTheOrderPointAndThePostingOnlyNewEntries)
{
    sql(raiz, u("UPDATE ParamGeral SET IntegraMovProdutoWTelvoria = 1"));
    struct Caso {
        const char *tipo, *quantidade;
        // `medidor` holds while the stock after the save is 5 or less, and `integra` for the two
        // entry types, E+ and E-. The letter gives the side and the sign the effect: E+ and S-
        // raise the stock, E- and S+ lower it. So 4, then 4 - 2 = 2, then 2 + 1 = 3, then 3 + 10 =
        // 13 and 13 - 1 = 12.
        bool medidor, integra;
    };
    // P2: order point 5. Stock after each: 4, 2, 3, 13, 12.
    const Caso casos[] = {
        {"E+", "4", true, true}, {"E-", "2", true, true}, {"S-", "1", true, false}, {"E+", "10", false, true}, {"S+", "1", false, false},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        medicoes.clear();
        integracoes.clear();
        frmMovProdutoIns *e = editor(f->cmdAdicionar);
        ASSERT_NE(e, nullptr);
        e->eselTipoMovimento->setChave(QString::fromLatin1(c.tipo));
        escreve(e->txtPeca, u("P2"), e->txtFornecedor);
        poe(e, e->evalQuantidade, c.quantidade);
        poe(e, e->evalIvaTaxa, "23");
        e->txtObservacao->setPlainText(u("obs"));
        const QString mostrada = e->edatData->Conteudo(); // the editor goes with the save
        e->cmdGravar->click();
        QApplication::processEvents();
        EXPECT_EQ(medicoes.size(), c.medidor ? 1 : 0);
        // An ASSERT and not an EXPECT, because the first element is read just below and an empty
        // list would end the run.
        ASSERT_EQ(integracoes.size(), c.integra ? 1 : 0);
        if (c.integra) {
            const frmMovProdutoIns::Integracao &i = integracoes[0];
            EXPECT_EQ(i.fornecedor, u("0000000002"));
            EXPECT_EQ(i.data, mostrada);
            EXPECT_NE(i.data, u("2024-03-07")); // as the field shows it
            // What is posted is the net, the quantity times P2's price of 10, with the rate passed
            // beside it and the VAT not added in.
            EXPECT_EQ(i.liquido, *Money::produto(*Money::parse(QString::fromLatin1(c.quantidade)), Money::fromInt(10)));
            EXPECT_EQ(i.taxa, Money::fromInt(23));
            EXPECT_EQ(i.observacao, u("obs"));
            EXPECT_EQ(i.tipo, QString::fromLatin1(c.tipo));
        }
    }
    ASSERT_EQ(f->lvwTabela->rowCount(), 5);
    // An alteration never posts, and still shows the gauge at or below the point.
    medicoes.clear();
    integracoes.clear();
    // Raising the last exit from 1 to 9 brings the stock back under the order point: 4 - 2 + 1 +
    // 10 - 9 = 4. The row is saved unchanged afterwards, so the gauge can only come from the stock
    // being counted again at the save.
    sql(raiz, u("UPDATE MovProduto SET Quantidade = 9 WHERE TipoAfecta = 'S+'"));
    selecciona({0});
    frmMovProdutoIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    e->cmdGravar->click();
    QApplication::processEvents();
    ASSERT_EQ(medicoes.size(), 1);
    EXPECT_EQ(medicoes[0].stock, Money::fromInt(4));
    EXPECT_EQ(medicoes[0].ponto, Money::fromInt(5));
    EXPECT_EQ(medicoes[0].maximo, Money::fromInt(20));
    EXPECT_TRUE(integracoes.isEmpty());
}

// A quantity times price beyond the amount range: the entry is saved with the total the totals
// leave (0), and no net of 0 is posted; the overflow is told.
TEST_F(MovProduto_, AnEntryWhoseNetOverflowsIsSavedAndItsOverflowToldInsteadOfPosted)
{
    sql(raiz, u("UPDATE ParamGeral SET IntegraMovProdutoWTelvoria = 1"));
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    escreve(e->txtPeca, u("P2"), e->txtFornecedor);
    // The product is 10 to the 16th. Each factor fits an amount by itself and only the net does
    // not.
    poe(e, e->evalQuantidade, "100000000");
    poe(e, e->evalPreco, "100000000");
    EXPECT_EQ(e->evalTotal->valor(), Money());
    // Cleared after the typing, so the one message counted below belongs to the save.
    messages.clear();
    e->cmdGravar->click();
    QApplication::processEvents();
    EXPECT_EQ(valor(u("SELECT count(*) FROM MovProduto")), u("1"));
    // `value(0)` gives a default element when the list is empty, so building the failure text does
    // not index past its end.
    EXPECT_TRUE(integracoes.isEmpty()) << "posted a net of " << integracoes.value(0).liquido.toString().toStdString();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!\r\n6 -> "))) << messages.entries[0].text.toStdString();
}

TEST_F(MovProduto_, ContinueAddingKeepsTheHeaderAndClearsTheItem)
{
    MainMod::ContinuaAdicionar = true;
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->edatData->setConteudoAMD(u("2024-03-01"));
    e->txtNumero->setText(u("G-17"));
    e->eselTipoMovimento->setChave(u("S-"));
    escreve(e->txtPeca, u("P1"), e->txtFornecedor);
    poe(e, e->evalQuantidade, "2");
    poe(e, e->evalIvaTaxa, "6");
    e->txtObservacao->setPlainText(u("nota"));
    e->cmdGravar->click();
    QApplication::processEvents();
    // The same pointer and not just some open editor: the window is cleared and used again. The
    // checks that follow go through the two groups, first the header fields, supplier and VAT rate
    // that stay for the next item, then the part, amounts and note that are emptied.
    ASSERT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), e);
    EXPECT_EQ(e->edatData->ConteudoAMD(), u("2024-03-01"));
    EXPECT_EQ(e->txtNumero->text(), u("G-17"));
    EXPECT_EQ(e->eselTipoMovimento->Chave(), u("S-"));
    EXPECT_EQ(e->txtFornecedor->text(), u("0000000001"));
    EXPECT_EQ(e->evalIvaTaxa->valor(), Money::fromInt(6));
    EXPECT_EQ(e->txtPeca->text(), QString());
    EXPECT_EQ(e->lblPeca->text(), QString());
    EXPECT_EQ(e->lblExistencia->text(), QString());
    EXPECT_EQ(e->evalQuantidade->valor(), Money());
    EXPECT_EQ(e->evalPreco->valor(), Money());
    EXPECT_EQ(e->evalTotal->valor(), Money());
    EXPECT_EQ(e->evalIvaValor->valor(), Money());
    EXPECT_EQ(e->txtObservacao->toPlainText(), QString());
    // The date field is made of inner widgets, so the focus may be on the field itself or on one
    // inside it.
    EXPECT_TRUE(e->edatData->hasFocus() || e->edatData->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(valor(u("SELECT concat_ws('|', Data, Numero, TipoAfecta, Fornecedor, Observacao) FROM MovProduto")),
              u("2024-03-01|G-17|S-|0000000001|nota"));
    // The browse already shows the new row while the editor is still open.
    EXPECT_EQ(f->lvwTabela->rowCount(), 1);
    e->cmdCancelar->click();
}

TEST_F(MovProduto_, AFailureInsideTheSaveLeavesNoRowAndNoPriceChange)
{
    // The part's price update fails after the row was written.
    sql(raiz, u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'preço recusado'; END $$"));
    // P1 is marked to take the purchase price, so saving an E+ updates TabPecas and fires this
    // trigger. With P2 the save would never reach it and the test would prove nothing.
    sql(raiz, u("CREATE TRIGGER recusa BEFORE UPDATE ON TabPecas FOR EACH ROW EXECUTE FUNCTION recusa()"));
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    escreve(e->txtPeca, u("P1"), e->txtFornecedor);
    poe(e, e->evalQuantidade, "3");
    e->cmdGravar->click();
    QApplication::processEvents();
    // The movement, the part's price and the audit line go together: the row already written is
    // gone again after the failure. The editor stays open with the part still typed, so the user
    // can try again or cancel.
    EXPECT_EQ(linhas(), QString());
    EXPECT_EQ(valor(u("SELECT Preco::text FROM TabPecas WHERE Codigo = 'P1'")), u("1.9900"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(u("preço recusado"))) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(auditoria().isEmpty());
    ASSERT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), e);
    EXPECT_EQ(e->txtPeca->text(), u("P1"));
    EXPECT_EQ(f->lvwTabela->rowCount(), 0);
    e->cmdCancelar->click();
}

// The part's supplier proposed to a new entry cannot be read: told, and the box left empty
// for the user to fill, the rest of the part's data shown.
TEST_F(MovProduto_, APartsSupplierThatCannotBeReadIsToldAndTheBoxStaysEmpty)
{
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    // The column is renamed only once the editor is open and named back before the first check, so
    // the failure is limited to the one lookup. As the description and price still arrive, the
    // supplier is read by a statement of its own.
    sql(raiz, u("ALTER TABLE TabPecas RENAME COLUMN Fornecedor TO FornecedorFora"));
    messages.clear();
    escreve(e->txtPeca, u("P1"), e->txtFornecedor);
    sql(raiz, u("ALTER TABLE TabPecas RENAME COLUMN FornecedorFora TO Fornecedor"));
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.entries[0].text.contains(u("fornecedor"), Qt::CaseInsensitive)) << messages.entries[0].text.toStdString();
    EXPECT_EQ(e->txtFornecedor->text(), QString());
    EXPECT_EQ(e->lblFornecedor->text(), QString());
    EXPECT_EQ(e->lblPeca->text(), u("Filtro de óleo"));
    EXPECT_EQ(e->evalPreco->valor(), *Money::parse(u("1.99")));
    // Read again, the part proposes its supplier.
    e->txtPeca->clear();
    escreve(e->txtPeca, u("P1"), e->txtFornecedor);
    EXPECT_EQ(e->txtFornecedor->text(), u("0000000001"));
    EXPECT_EQ(messages.entries.size(), 1);
    e->cmdCancelar->click();
}

TEST_F(MovProduto_, TheListShowsTheDefaultPeriodInDateOrder)
{
    // Written out of date order, so a list in the order of entry would not match either of the
    // expected ones.
    movimento("2024-03-01", "E+", "P1", "1");
    movimento("2024-01-01", "E+", "P1", "2");
    movimento("2024-02-07", "S+", "P2", "3");
    movimento("2024-02-06", "S+", "P2", "4");
    movimento("2024-02-05", "S+", "P2", "5");
    struct Caso {
        const char *dias;
        QStringList datas;
    };
    // 2024 is a leap year: 7 days back from 7 March is 29 February, and 23 more give 6 February.
    // The row of 5 February is there to fall just outside the period.
    const Caso casos[] = {
        {"0", {u("2024-01-01"), u("2024-02-05"), u("2024-02-06"), u("2024-02-07"), u("2024-03-01")}},
        // 2024-03-07 less 30 days: 2024-02-06, included.
        {"30", {u("2024-02-06"), u("2024-02-07"), u("2024-03-01")}},
    };
    for (const Caso &c : casos) {
        sql(raiz, u("UPDATE ParamGeral SET DataRegistosEntrada = ?"), {QString::fromLatin1(c.dias)});
        abre();
        QStringList datas;
        // The list manager counts rows from 1 and the loop from 0, hence the `i + 1`. The column
        // is asked for by its key, which gives the stored date and not the text on screen.
        for (int i = 0; i < f->lvwTabela->rowCount(); ++i) datas << f->gestor()->GetColumnValue(u("data"), i + 1).toString();
        EXPECT_EQ(datas, c.datas) << c.dias;
        if (QString::fromLatin1(c.dias) == u"30") TestShots::guarda(f, u("frmMovProduto"));
        delete sub.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MovProduto_, PostedMovementsAreViewedButNeitherAlteredNorDeleted)
{
    // The last argument links the row to another module's record, and that link is what bars it
    // from being altered or deleted. The document number here holds the origin's name, which the
    // refusal messages quote.
    movimento("2024-03-01", "S+", "P1", "1", "Abastecimento", "F1 2024-03-01");
    const qint64 manual = movimento("2024-03-02", "E+", "P1", "5", "FT 1");
    movimento("2024-03-03", "S+", "P2", "1", "Repar./Manut.", "R-9");
    const qint64 outro = movimento("2024-03-04", "E+", "P2", "2", "FT 2");
    const qint64 ido = movimento("2024-03-05", "E+", "P2", "2", "FT 3");
    abre();
    ASSERT_EQ(f->lvwTabela->rowCount(), 5);

    selecciona({0});
    f->cmdAlterar->click();
    EXPECT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), nullptr);
    EXPECT_EQ(messages.texts().join(u'|'), u("Não pode Alterar este lançamento porque é Proveniente de Abastecimento!"));
    frmMovProdutoIns *e = editor(f->cmdVer);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u("Movimentos de Consumíveis/Peças/Acessórios/... - Consulta de Registo :"));
    EXPECT_FALSE(e->cmdGravar->isEnabled());
    // While the editor is open the browse cannot be closed, and it is released when the editor
    // goes.
    EXPECT_FALSE(f->cmdFechar->isEnabled());
    TestShots::guarda(e, u("frmMovProdutoIns_V"));
    e->cmdCancelar->click();
    QApplication::processEvents();
    EXPECT_TRUE(f->cmdFechar->isEnabled());

    // Another user deleted one row meanwhile: it leaves the list with no audit line.
    sql(raiz, u("DELETE FROM MovProduto WHERE NumRegisto = ?"), {ido});
    messages.clear();
    messages.answerDelete(true);
    selecciona({0, 1, 2, 3, 4});
    f->cmdEliminar->click();
    // One question covers the whole selection, and each linked row is then refused with its own
    // message. A refusal does not stop the run: the manual rows after the first posted one are
    // still deleted.
    EXPECT_EQ(messages.texts().join(u'|'),
              u("Seleccionou Vários Registos\rTem a Certeza que quer eliminar?|"
                "Não pode Eliminar este lançamento porque é Proveniente de Abastecimento!|"
                "Não pode Eliminar este lançamento porque é Proveniente de Repar./Manut.!"));
    EXPECT_EQ(coluna(1), (QStringList{u("Abastecimento"), u("Repar./Manut.")}));
    EXPECT_EQ(valor(u("SELECT string_agg(Numero, ',' ORDER BY NumRegisto) FROM MovProduto")), u("Abastecimento,Repar./Manut."));
    // Two lines for three manual rows: the one another user had already removed leaves the list
    // but is not recorded as deleted here.
    EXPECT_EQ(auditoria(), (QStringList{u("MV|E|P1 - Peça|Movimentos de Consumíveis/Peças/Acessórios/..."),
                                        u("MV|E|P2 - Peça|Movimentos de Consumíveis/Peças/Acessórios/...")}));
    (void)manual;
    (void)outro;
}

TEST_F(MovProduto_, AFailedDeleteKeepsThatRowAndTheRowsAfterIt)
{
    movimento("2024-03-01", "E+", "P1", "1", "A");
    const qint64 b = movimento("2024-03-02", "E+", "P1", "1", "B");
    movimento("2024-03-03", "E+", "P1", "1", "C");
    // Only row B is refused. For the others the function has to return OLD, because a BEFORE
    // DELETE trigger that returns NULL makes PostgreSQL skip the delete without an error.
    sql(raiz, u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF OLD.Numero = 'B' THEN RAISE EXCEPTION "
                "'apagar recusado'; END IF; RETURN OLD; END $$"));
    sql(raiz, u("CREATE TRIGGER recusa BEFORE DELETE ON MovProduto FOR EACH ROW EXECUTE FUNCTION recusa()"));
    abre();
    messages.answerDelete(true);
    selecciona({0, 1, 2});
    f->cmdEliminar->click();
    // Each row is deleted on its own: A was done before the failure and stays deleted, with the
    // single audit line. The run stops at B, so C is left although nothing bars it.
    EXPECT_EQ(coluna(1), (QStringList{u("B"), u("C")}));
    EXPECT_EQ(valor(u("SELECT string_agg(Numero, ',' ORDER BY NumRegisto) FROM MovProduto")), u("B,C"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(u("apagar recusado")));
    EXPECT_EQ(auditoria().size(), 1);
    (void)b;
}

TEST_F(MovProduto_, TheExactPartCodeSearchFillsTheCodeAsTheCompanyDoes)
{
    abre();
    const std::vector<CampoPesquisa> &campos = f->filtro().campos();
    const auto peca = std::find_if(campos.begin(), campos.end(), [](const CampoPesquisa &c) { return c.ColumnName == u"Código da Peça"; });
    ASSERT_NE(peca, campos.end());
    struct Caso {
        const char *zerar, *digitado, *procurado;
    };
    // With 'S' the typed code is trimmed and filled with zeros on the left up to 15 characters, so
    // " 42 " becomes 13 zeros and 42. With 'N' it is searched as typed. The parameter changes
    // while the same browse stays open, so it has to be read when the condition is built and not
    // when the window opens.
    const Caso casos[] = {{"N", "123", "123"}, {"S", "123", "000000000000123"}, {"S", " 42 ", "000000000000042"}};
    for (const Caso &c : casos) {
        sql(raiz, u("UPDATE ParamGeral SET ZerarPeca = ?"), {QString::fromLatin1(c.zerar)});
        EntradasPesquisa e;
        e.contem = false;
        e.texto = QString::fromLatin1(c.digitado);
        const Result<DadosPesquisa::Condicao> r = cPesquisa::Clausula(*peca, e);
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r->valores.size(), 1);
        EXPECT_EQ(r->valores[0].toString(), QString::fromLatin1(c.procurado)) << c.zerar << c.digitado;
    }
}

// Between the list and the action another connection deletes a posted exit (its fuel fill went,
// taking it along) or links a manual row to a posting: "A&lterar", "&Ver" and "&Eliminar" read
// the row as it is now, tell what they find and act on no other row. A row linked while its
// alteration is typed is not rewritten: its link key stays.
TEST_F(MovProduto_, ARowGoneOrLinkedMeanwhileIsToldAndNoOtherRowIsTouched)
{
    movimento("2024-03-01", "E+", "P1", "5", "FT 1");
    const qint64 posto = movimento("2024-03-02", "S+", "P1", "1", "Abastecimento", "FORNECED012024-03-02");
    const qint64 manual = movimento("2024-03-03", "E+", "P2", "2", "FT 3");
    abre();
    ASSERT_EQ(f->lvwTabela->rowCount(), 3);
    // The table as it stands once the posted row has been removed below. Every case, and the
    // refused save at the end, must leave it exactly so. Linking a row does not alter this text,
    // as the link key is not in it.
    const QString antes = u("E+|P1|5.0000|1.0000|0.0000|1.0000,E+|P2|2.0000|1.0000|0.0000|1.0000");
    sql(raiz, u("DELETE FROM MovProduto WHERE NumRegisto = ?"), {posto});
    sql(raiz, u("UPDATE MovProduto SET ChaveLiga = 'R-7' WHERE NumRegisto = ?"), {manual});
    const QString eliminado = JanelaEditor::TextoEliminadoAoAbrir;
    // `linha` is a position in a list that was read before the two changes, so the removed row is
    // still shown at 1. The case that deletes it must stay last, since it takes the row out of the
    // list and moves the linked one from 2 to 1.
    const struct {
        const char *nome;
        int linha;
        QAbstractButton *botao;
        QStringList mostrado;
        QStringList depois; // the list's document numbers
    } casos[] = {
        {"alter a row gone", 1, f->cmdAlterar, {eliminado}, {u("FT 1"), u("Abastecimento"), u("FT 3")}},
        {"view a row gone", 1, f->cmdVer, {eliminado}, {u("FT 1"), u("Abastecimento"), u("FT 3")}},
        {"alter a row linked", 2, f->cmdAlterar, {u("Não pode Alterar este lançamento porque é Proveniente de FT 3!")},
         {u("FT 1"), u("Abastecimento"), u("FT 3")}},
        {"delete a row linked", 2, f->cmdEliminar,
         {u("Pretende Eliminar o Registo 'P2 - Peça?"), u("Não pode Eliminar este lançamento porque é Proveniente de FT 3!")},
         {u("FT 1"), u("Abastecimento"), u("FT 3")}},
        // Already gone: it leaves the list, nothing else.
        {"delete a row gone", 1, f->cmdEliminar, {u("Pretende Eliminar o Registo 'P1 - Peça?")}, {u("FT 1"), u("FT 3")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        if (c.botao == f->cmdEliminar) messages.answerDelete(true);
        selecciona({c.linha});
        c.botao->click();
        QApplication::processEvents();
        EXPECT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), nullptr) << "no editor on any row";
        EXPECT_EQ(messages.texts(), c.mostrado);
        EXPECT_EQ(coluna(1), c.depois);
        // The browse must be usable again after each refusal, even though no editor ever opened to
        // release it.
        EXPECT_TRUE(f->cmdFechar->isEnabled()) << "the browse unlocked";
        EXPECT_EQ(linhas(), antes);
    }
    messages.clear();
    selecciona({0});
    frmMovProdutoIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    // The link is checked twice, when the editor opens and again at the save. Here the row was
    // free at the opening and is linked while the editor is up, so only the second check can stop
    // the quantity of 9 from being written.
    sql(raiz, u("UPDATE MovProduto SET ChaveLiga = 'R-8', Numero = 'Repar./Manut.' WHERE Numero = 'FT 1'"));
    poe(e, e->evalQuantidade, "9");
    e->cmdGravar->click();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{u("Não pode Alterar este lançamento porque é Proveniente de Repar./Manut.!")});
    ASSERT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), e) << "kept open";
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(valor(u("SELECT string_agg(ChaveLiga, ',' ORDER BY NumRegisto) FROM MovProduto")), u("R-8,R-7"));
    e->cmdCancelar->click();
    QApplication::processEvents();
    // Nothing in this test counts as the user's own change: the refusals, the cancelled editor and
    // the row that was already gone leave no audit line.
    EXPECT_TRUE(auditoria().isEmpty());
}

// A movement reads every column into its own member; an amount the program cannot hold is the
// read's error, so the editor does not open on a 0 in its place.
TEST_F(MovProduto_, AMovementReadsEachColumnIntoItsMemberAndAnAmountItCannotHoldIsTheReadsError)
{
    sql(raiz, u("INSERT INTO MovProduto (Data, TipoAfecta, Numero, PecaCodigo, PecaDescricao, Fornecedor, Observacao, ChaveLiga, "
                "Quantidade, Preco, IvaTaxa, IvaValor, Total, Viatura, Utilizador) VALUES ('2024-03-01', 'E+', 'FT 1', 'P1', "
                "'Filtro de óleo', '0000000001', 'Nota', 'K-1', 3, 1.25, 23, 0.8625, 4.6125, '', 'outro')"));
    const qint64 n = valor(u("SELECT max(NumRegisto) FROM MovProduto")).toLongLong();
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn));
    // The result has two layers: an error means the read failed, while a good result with nothing
    // inside is kept apart from it. Both are checked before the movement is taken out.
    const Result<std::optional<MovProduto::Movimento>> r = MovProduto::le(cn, n);
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_TRUE(r->has_value());
    const MovProduto::Movimento &x = **r;
    EXPECT_EQ(x.numRegisto, n);
    // Each column was given a different value, so two members filled from each other's column
    // would show up here.
    EXPECT_EQ(QStringList({x.data, x.tipoAfecta, x.numero, x.pecaCodigo, x.pecaDescricao, x.fornecedor, x.observacao, x.chaveLiga}),
              QStringList({u("2024-03-01"), u("E+"), u("FT 1"), u("P1"), u("Filtro de óleo"), u("0000000001"), u("Nota"), u("K-1")}));
    EXPECT_EQ(QList<Money>({x.quantidade, x.preco, x.ivaTaxa, x.ivaValor, x.total}),
              QList<Money>({*Money::parse(u("3")), *Money::parse(u("1.25")), *Money::parse(u("23")), *Money::parse(u("0.8625")),
                            *Money::parse(u("4.6125"))}));

    // Stored so by another session after the list was read.
    abre();
    ASSERT_EQ(f->lvwTabela->rowCount(), 1);
    // The database column takes this number but the program's amount type does not. The read must
    // then fail as a whole, with the value in its message, since a 0 shown in the editor could be
    // saved over the real one.
    sql(raiz, u("UPDATE MovProduto SET IvaValor = 999999999999999 WHERE NumRegisto = ?"), {n});
    const Result<std::optional<MovProduto::Movimento>> enorme = MovProduto::le(cn, n);
    ASSERT_FALSE(enorme);
    EXPECT_EQ(enorme.error().number, 13);
    EXPECT_EQ(enorme.error().text, u("Valor inválido: 999999999999999.0000"));
    messages.clear();
    selecciona({0});
    f->cmdVer->click();
    QApplication::processEvents();
    EXPECT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), nullptr);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(u("Valor inválido: 999999999999999.0000"))) << messages.texts().first().toStdString();
}

// The date: today for a new movement; an empty or impossible date only sends the focus back to
// it, and a date after the server's is refused with its message where the company forbids it;
// none of them writes. The server's own date saves.
TEST_F(MovProduto_, TheDateProposesTodayAndAnEmptyImpossibleOrForbiddenDateIsRefused)
{
    sql(raiz, u("UPDATE ParamGeral SET ControloDataAvancada = 'N'"));
    // The server's date is asked of the server because the refusal compares against it. The
    // editor's proposal follows the fixture's fixed day instead, so the two are not the same date.
    const QString hoje = valor(u("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')"));
    const QString amanha = valor(u("SELECT to_char(LOCALTIMESTAMP + interval '1 day', 'YYYY-MM-DD')"));
    abre();
    frmMovProdutoIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->edatData->ConteudoAMD(), TestState::Hoje.date().toString(u("yyyy-MM-dd")));
    escreve(e->txtPeca, u("P1"), e->txtFornecedor);
    poe(e, e->evalQuantidade, "1");
    // Reads the focus at the time of the call. The date field has inner widgets, so focus on one
    // of them counts too.
    auto naData = [&] { return e->edatData->hasFocus() || e->edatData->isAncestorOf(QApplication::focusWidget()); };
    const struct {
        const char *nome;
        // A function for each case because the dates are set through different calls, and it must
        // run after the messages are cleared so that what the control itself says is counted.
        std::function<void()> poeData;
        QStringList mostrado;
        bool focoNaData;
    } casos[] = {
        {"empty", [&] { e->edatData->setConteudo(QString()); }, {}, true},
        // The control itself tells an impossible date and empties.
        {"impossible", [&] { e->edatData->setConteudo(u("31-02-2024")); }, {u("Data Invalida\n-")}, true},
        {"after the server's", [&] { e->edatData->setConteudoAMD(amanha); },
         {u("Não pode efectuar lançamentos com data superior a ") + MainMod::DataCurta(hoje)}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        c.poeData();
        // The focus is first moved away from the date, so finding it there afterwards proves that
        // the refused save sent it back.
        e->txtNumero->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        e->cmdGravar->click();
        QApplication::processEvents();
        EXPECT_EQ(linhas(), QString());
        EXPECT_EQ(messages.texts(), c.mostrado);
        ASSERT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), e) << "kept open";
        if (c.focoNaData) {
            EXPECT_TRUE(naData());
        }
        EXPECT_EQ(e->txtPeca->text(), u("P1"));
    }
    messages.clear();
    // The same editor, with the part and quantity typed at the start, now saves. The refusals
    // before it lost nothing, and the limit includes the server's own day.
    e->edatData->setConteudoAMD(hoje);
    e->cmdGravar->click();
    QApplication::processEvents();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(valor(u("SELECT string_agg(Data, ',') FROM MovProduto")), hoje);
    EXPECT_EQ(JanelaEditor::aberto(frmMovProdutoIns::Nome), nullptr);
}

} // namespace

} // namespace FicheiroMovProdutoTest

