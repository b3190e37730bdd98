// The repair windows as a working user drives them on a fresh company: the panel's state filter,
// an alteration refused while another session holds the repair and let through once it is
// gone, a delete while in use, a new repair typed through the line editor (value, VAT of a
// miscellaneous item, revision reading) and saved with its totals and stock exits, "&Fechar" and
// the title bar, work-order proposals, the documents (added, marked, viewed through a recording
// opener, exported over a file, hostile names) and the photo.
#include "movements/frmTabViaturas_Reparacores.h"
#include "movements/frmTabViaturas_ReparacoresINS.h"
#include "movements/frmTabViaturas_ReparacoresINS_PECAS.h"

#include "common/SystemServices.h"
#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "common/controls/Valor.h"
#include "common/dialogs/frmDocumentos.h"
#include "common/dialogs/frmProcessando.h"
#include "common/lists/CListViewManager.h"
#include "common/lookups/PesquisaTabelas.h"
#include "core/MainMod.h"
#include "db/Openers.h"
#include "movements/data/DadosReparacoes.h"
#include "movements/DocumentosReparacao.h"
#include "movements/JanelasDeMovimentos.h"
#include "support/Quando.h"
#include "support/Shots.h"
#include "ui/ListView.h"
#include "vehicle/windows/DocumentosGuardados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>


namespace FicheiroRepairWindowsTest {

namespace {

using Editor = frmTabViaturas_ReparacoresINS;
using EditorLinha = frmTabViaturas_ReparacoresINS_PECAS;
using Painel = frmTabViaturas_Reparacores;

// Shared ground for the repair tests: a small catalogue, ways to put repairs straight into the
// table, and steps that fill the modal editors. Rows written by SQL skip the windows, so a test
// can start from a state such as an ended repair; what the windows write is read back by SQL too.
class JanelasReparacoes : public JanelasMovimentos {
protected:
    QWidget registo; // stands for the vehicle record
    // Holds the files a test makes and its export folder; QTemporaryDir removes them with the
    // fixture.
    QTemporaryDir pasta;

    void SetUp() override
    {
        // The base goes first because the rows below are written through its company connection.
        // MainMod's settings are globals, so they are set here for each test instead of being
        // taken as the last test left them.
        JanelasMovimentos::SetUp();
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 3;
        MainMod::ControlaNumObra = 0;
        // One catalogue row for each behaviour: P1 a plain part, D1 with Diversos set so a typed
        // VAT counts, R1 with revision control and an interval of 250, S1 of type S, whose value
        // goes to the services total instead of the material one.
        empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao, Tipo, Preco, Diversos, ControloRevisao, RevisaoDuaracao) VALUES "
                        "('P1', 'Filtro de óleo', 'P', 10, 0, 0, 0), ('D1', 'Diversos', 'C', 5, 1, 0, 0), "
                        "('R1', 'Correia', 'P', 40, 0, 1, 250), ('S1', 'Mão de obra', 'S', 20, 0, 0, 0)"),
                      u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('00001', 'Motor')"),
                      u("INSERT INTO TabTecnicos (Codigo, Descricao) VALUES ('T1', 'Zé')")});
    }
    void TearDown() override
    {
        // The windows report refusals in message boxes, which here are recorded instead of shown,
        // so a failed test prints them to tell why a window did not go on.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        // The panel goes before the base takes the company down, so it cannot outlive the data it
        // lists. Its parent, registo, is a member and would be destroyed later than that.
        delete PainelSeccao::aberto(Painel::Nome);
        MainMod::ControlaNumObra = 0;
        JanelasMovimentos::TearDown();
    }
    Painel *abre(const char *modo = "A")
    {
        // The panel is a section of a record window, so its parent is shown first. V1 is the
        // vehicle that reparacao writes for, which is why those rows turn up in the list.
        registo.show();
        return PainelSeccao::mostra<Painel>(&registo, u(modo), u("V1"));
    }
    // Writes a repair of V1 directly and returns its NumRegisto. Dates are yyyy-MM-dd text, and an
    // empty dataFim means the repair is still open. The fixed amounts, 100.5 material and 34
    // services, are what the panel adds up to 134.50.
    qint64 reparacao(const char *data, const char *dataFim, const char *chave, const char *fornecedor = "FORNECED01")
    {
        // The four values go in with one arg call, which replaces all the markers in a single
        // pass; chained calls could replace a marker that came in with an earlier value.
        empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, NumObra, Data, Hora, DataFim, Descricao, "
                        "DespesasMaterial, DespesasServicos, NumKilometros, Chave, Interna, ReparacaoEmUSO, Identifica) "
                        "VALUES ('V1', '%1', '0000000005', '%2', '08:30', '%3', 'Revisão', 100.5, 34, 15000, '%4', 1, '', '')")
                          .arg(u(fornecedor), u(data), u(dataFim), u(chave))});
        // The highest number is the row just inserted as long as numbers grow and nobody else
        // inserts in between.
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoes")).toLongLong();
    }
    // The texts of one column from top to bottom, as displayed, so a comparison checks the order
    // of the rows as well as their content.
    static QStringList coluna(ListView *l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->rowCount(); ++i) r << l->rows()->text(i, c);
        return r;
    }
    // A connection apart from the fixture's own, for a lease to live on as another session's
    // would. It uses EXPECT because ASSERT returns without a value and does not compile in a
    // function that returns one.
    static DbConnection liga()
    {
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn));
        return cn;
    }
    // The file is flushed and closed when f goes out of scope, so the content is on disk by the
    // time the caller gets the path.
    QString ficheiro(const char *nome, const QByteArray &conteudo)
    {
        const QString p = pasta.filePath(u(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return p;
    }
    // A line typed in the line editor, as the user leaves each field.
    static std::function<void(EditorLinha &)> linha(const char *peca, const char *quantidade, const char *preco = nullptr,
                                              const char *iva = nullptr)
    {
        // Captured by value because the step runs long after linha has returned. The pointers stay
        // good as the callers pass string literals.
        return [=](EditorLinha &d) {
            d.txtIntervencao->setText(u("00001"));
            d.txtPeca->setText(u(peca));
            // Setting text from code is not leaving the field, so the check is called here. It
            // also brings in the part's price: P1 with quantity 3 and no price given totals 30. A
            // price or VAT of the caller's must therefore come after it.
            EXPECT_TRUE(d.validaPeca());
            d.evalQuantidade->setValor(m(quantidade));
            if (preco) d.evalPreco->setValor(m(preco));
            if (iva) d.evalTxIva->setValor(m(iva));
            d.CalcularValor();
            d.cmdGravar->click();
            // Still visible means the save was refused. The editor must then be closed by hand, or
            // the click that opened it would not return and the test would hang instead of
            // failing.
            if (d.isVisible()) {
                ADD_FAILURE() << "line " << peca << " refused";
                d.reject();
            }
        };
    }
};

// The state filter picks by end date: "A" lists the open repairs, "F" the ended ones and "T" both.
// The rows are inserted out of date order on purpose, so the expected lists also show the sorting
// from oldest to newest.
TEST_F(JanelasReparacoes, PainelFiltraPorEstado)
{
    reparacao("2024-03-01", "", "K1");
    reparacao("2024-01-10", "2024-01-12", "K2", "FORNECED02");
    reparacao("2024-02-01", "", "K3", "SEMFORNECE");
    Painel *p = abre();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), u("Ficha da Viatura - Reparações / Manutenções"));
    EXPECT_EQ(p->eselEstadoReparacao->Chave(), u("A"));
    EXPECT_EQ(coluna(p->lvwTabela, 3), (QStringList{u("01-02-2024"), u("01-03-2024")}));
    // SEMFORNECE matches no supplier, so its name is blank but the repair is still listed.
    EXPECT_EQ(coluna(p->lvwTabela, 2), (QStringList{u(""), u("Bomba A")}));
    // 100.5 of material plus 34 of services, shown with the two places of CasasDec.
    EXPECT_EQ(coluna(p->lvwTabela, 6).last(), u("134.50"));
    EXPECT_EQ(coluna(p->lvwTabela, 7).last(), u("15000"));
    EXPECT_EQ(p->lvwTabela->model()->headerData(7, Qt::Horizontal).toString(), u("Reg. de Km"));
    // The newest repair, last in the list, is the one selected: row 1 of two here, and row 2 of
    // three once the filter shows all.
    EXPECT_EQ(p->lvwTabela->selectedRow(), 1);
    TestShots::guarda(p, u("painel-reparacoes"));
    p->eselEstadoReparacao->setChave(u("F"));
    EXPECT_EQ(coluna(p->lvwTabela, 3), QStringList{u("10-01-2024")});
    p->eselEstadoReparacao->setChave(u("T"));
    EXPECT_EQ(coluna(p->lvwTabela, 3), (QStringList{u("10-01-2024"), u("01-02-2024"), u("01-03-2024")}));
    EXPECT_EQ(p->lvwTabela->selectedRow(), 2);
}

// The lease on a repair is taken by another login, which blocks both changing and deleting it;
// once released, both work. It also checks that cancelling the editor gives the mark back.
TEST_F(JanelasReparacoes, AlterarEEliminarEmUsoNoutraSessao)
{
    const qint64 n = reparacao("2024-03-01", "", "K1");
    Painel *p = abre();
    ASSERT_TRUE(p);
    // The lease is held by this result for as long as the test keeps it, on a connection of its
    // own. The two refusals below depend on it still being alive.
    Result<DadosReparacoes::Arrendamento::Toma> outra = DadosReparacoes::Arrendamento::toma(liga(), n, u("OUTRO"));
    ASSERT_TRUE(outra && outra->estado == DadosReparacoes::Arrendamento::Estado::Tomado);
    p->cmdAlterar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Reparação em Uso pelo Utilizador OUTRO.\r\nNão pode Alterar.")});
    messages.clear();
    messages.answerChoice(1);
    p->cmdEliminar->click();
    EXPECT_EQ(messages.texts().last(), u("Reparação em Uso pelo Utilizador OUTRO.\r\nNão pode Eliminar."));
    EXPECT_EQ(p->lvwTabela->rowCount(), 1);

    // The other session ends: the repair opens here, marked with this login while it is open.
    ASSERT_TRUE(outra.value().arrendamento.liberta());
    messages.clear();
    // Filled while the editor is open and compared after it has closed, because the mark is gone
    // from the row by then.
    QString marcaAberta;
    {
        // The watcher has to exist before the click, which returns only when the editor closes.
        // The inner block ends its life before the rest of the test.
        Quando<Editor> e({[&](Editor &ed) {
            marcaAberta = empresa.scalar(u("SELECT ReparacaoEmUSO FROM TabViaturasReparacoes"));
            EXPECT_EQ(ed.txtFornecedor->text(), u("FORNECED01"));
            EXPECT_EQ(ed.lblFornecedor->text(), u("Bomba A"));
            EXPECT_FALSE(ed.txtFornecedor->isEnabled());
            EXPECT_TRUE(ed.edatDataInicio->isEnabled()); // no lines, no documents
            ed.reject();                                 // the title bar
        }});
        p->cmdAlterar->click();
    }
    EXPECT_EQ(marcaAberta, MainMod::Utilizador);
    // The user's mark is cleared but Identifica stays filled. Joining text and boolean with ||
    // writes "true" in PostgreSQL, while concat_ws, used in other tests, writes "t".
    EXPECT_EQ(empresa.scalar(u("SELECT ReparacaoEmUSO || '|' || (Identifica <> '') FROM TabViaturasReparacoes")), u("|true"));
    // reparacao leaves DataSys null, so finding it null still shows that the cancelled change did
    // not stamp the row.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes WHERE DataSys IS NULL")), u("1"));
    messages.answerChoice(1);
    p->cmdEliminar->click();
    EXPECT_EQ(p->lvwTabela->rowCount(), 0);
    EXPECT_EQ(auditoria(1), QStringList{u("MV|E|Ficha da Viatura - Reparações / Manutenções|V1 - Carrinha (11-AA-22)")});
}

// Follows a new repair from the panel's button to the stored rows. The nested windows run inside
// one click: the panel opens the editor, the editor opens four line editors in turn, and the
// checks on the database come after that click has returned.
TEST_F(JanelasReparacoes, NovaReparacaoComLinhas)
{
    QStringList vistos;
    int naLista = 0;
    MainMod::ControlaNumObra = 1;
    // The number proposed follows the highest one already used, even on another vehicle:
    // 0000000041 on V9 gives 0000000042 here.
    empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, NumObra, Chave) VALUES ('V9', '0000000041', 'X')")});
    Painel *p = abre();
    ASSERT_TRUE(p);
    // One step for each line editor opened, in order. The steps must match the four clicks on
    // cmdPecas_ADD: a window without a step would stay open with nobody to close it.
    Quando<EditorLinha> linhas({linha("P1", "3"), linha("D1", "3", "10", "23"),
                          [&](EditorLinha &d) {
                              // Revision-controlled: the repair's reading plus the interval.
                              linha("R1", "1")(d);
                              TestShots::guarda(&d, u("reparacao-linha"));
                          },
                          [](EditorLinha &d) {
                              // A negative quantity becomes 0 and the save goes back to it.
                              d.txtIntervencao->setText(u("00001"));
                              d.txtPeca->setText(u("S1"));
                              EXPECT_TRUE(d.validaPeca());
                              d.evalQuantidade->setValor(m("-2"));
                              d.CalcularValor();
                              EXPECT_EQ(d.evalQuantidade->valor(), Money());
                              EXPECT_EQ(d.evalTotal->valor(), Money());
                              d.cmdGravar->click();
                              EXPECT_TRUE(d.isVisible());
                              // The refusal left the window open, so the same step goes on with a
                              // valid quantity: 1.5 at S1's price of 20 gives 30.
                              d.evalQuantidade->setValor(m("1.5"));
                              d.CalcularValor();
                              d.cmdGravar->click();
                              if (d.isVisible()) {
                                  ADD_FAILURE() << "line S1 refused";
                                  d.reject();
                              }
                          }});
    Quando<Editor> editor({[&](Editor &e) {
        EXPECT_EQ(e.windowTitle(), u("Manutenção de Registos"));
        EXPECT_TRUE(e.chkInterna->isChecked());
        EXPECT_EQ(e.txtNumeroObra->text(), u("0000000042"));
        EXPECT_EQ(e.lblUnidadeContagem->text(), u("Reg. Act. de Km"));
        e.txtFornecedor->setText(u("FORNECED01"));
        PesquisaTabelas.Fornecedores(e.txtFornecedor, e.lblFornecedor, false, QString());
        e.edatDataInicio->setConteudoAMD(u("2024-03-05"));
        // The reading must be in place before the lines are added, since R1's next revision is
        // worked out from it: 500 plus the interval of 250 gives the 750 checked below.
        e.evalNumKilometros->setValor(m("500"));
        e.txtDescricao->setPlainText(u("Revisão dos 500"));
        TestShots::guarda(&e, u("reparacao-dados"));
        e.tabPagina->setCurrentIndex(1);
        for (int i = 0; i < 4; ++i) e.cmdPecas_ADD->click();
        EXPECT_EQ(e.lvwMovPecas->rowCount(), 4);
        CListViewManager *l = e.linhas();
        // The manager counts rows from 1, while rows() and selectedRow() of the list count from 0.
        // Row 1 is P1, 3 x 10 = 30; row 2 is D1, 3 x 10 plus 23% = 36.9.
        EXPECT_EQ(l->GetColumnValue(u("Total"), 1).value<Money>(), m("30"));
        EXPECT_EQ(l->GetColumnValue(u("Total"), 2).value<Money>(), m("36.9"));
        EXPECT_EQ(l->GetColumnValue(u("TxIva"), 1).value<Money>(), Money()); // not a miscellaneous item
        EXPECT_EQ(l->GetColumnValue(u("ProximaRevisao"), 3).value<Money>(), m("750"));
        EXPECT_EQ(l->GetColumnValue(u("AccaoRegisto"), 4).toString(), u("Novo"));
        // P1, D1 and R1 make the material, 30 + 36.9 + 40 = 106.9; S1 alone makes the services.
        // Taking P1 out further down leaves 76.9.
        EXPECT_EQ(e.evalDespesasMaterial->valor(), m("106.9"));
        EXPECT_EQ(e.evalDespesasServicos->valor(), m("30"));
        TestShots::guarda(&e, u("reparacao-linhas"));
        // The first line deleted: out of the totals at once.
        l->SetSelectedItem(1);
        // The answer is prepared before the click because the question comes up, and is answered,
        // inside it.
        messages.answerChoice(1);
        e.cmdPecas_DEL->click();
        EXPECT_EQ(e.evalDespesasMaterial->valor(), m("76.9"));
        e.tabPagina->setCurrentIndex(2);
        TestShots::guarda(&e, u("reparacao-fotografia"));
        e.tabPagina->setCurrentIndex(3);
        TestShots::guarda(&e, u("reparacao-documentos"));
        // The progress window while the lines are written: its text, not bold, at 8 points,
        // a step a line out of the lines plus one.
        e.definePassoGravacao([&](int i) {
            frmProcessando *pw = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<frmProcessando *>(w); f && f->isVisible()) pw = f;
            if (!pw) {
                ADD_FAILURE() << "no progress window at line " << i;
                return Status();
            }
            vistos << pw->Label1->text() + u'|' + QString::number(pw->Label1->font().pointSizeF()) + u'|' +
                          QString::number(pw->Label1->font().bold()) + u'|' + QString::number(pw->pgBar->value()) + u'/' +
                          QString::number(pw->pgBar->maximum());
            if (i == 0) TestShots::guarda(pw, u("reparacao-progresso"));
            return Status();
        });
        // Taken before the save because the editor is closed when the panel's click returns, and
        // the bar's maximum is checked only then.
        naLista = e.lvwMovPecas->rowCount();
        e.cmdGravar->click();
    }});
    p->cmdAdicionar->click();
    // The list's lines (the deleted one among them) plus one; a step for each line written.
    QStringList esperados;
    // With four rows in the list and one of them deleted, the bar shows 1/5, 2/5 and 3/5.
    for (int i = 1; i <= 3; ++i)
        esperados << u("Actualizando Histórico de Produtos.  Aguarde Por Favor...|8|0|%1/%2").arg(i).arg(naLista + 1);
    EXPECT_EQ(vistos, esperados);
    // A progress window may still exist after the save, but it must be hidden.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmProcessando *>(w)) {
            EXPECT_FALSE(w->isVisible());
        }
    }
    // concat_ws skips nulls but keeps empty strings, so the closing "|" also tells that
    // ReparacaoEmUSO is empty and not null. The amounts come with the four places of their
    // columns.
    EXPECT_EQ(empresa.scalar(u("SELECT concat_ws('|', NumObra, Fornecedor, Interna, DespesasMaterial, DespesasServicos, "
                               "NumKilometros::int, Descricao, Identifica <> '', ReparacaoEmUSO) FROM TabViaturasReparacoes "
                               "WHERE Viatura = 'V1'")),
              u("0000000042|FORNECED01|1|76.9000|30.0000|500|Revisão dos 500|t|"));
    // P1 was deleted before the save, so it never reaches the table.
    EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', Peca, Quantidade, TxIva, Total, ProximaRevisao::int) "
                               "FROM TabViaturasReparacoesLinhas ORDER BY Peca")),
              (QStringList{u("D1|3.0000|23.0000|36.9000|0"), u("R1|1.0000|0.0000|40.0000|750"), u("S1|1.5000|0.0000|30.0000|0")}));
    // The movements are tied to the repair by its key, ChaveLiga to Chave. Three lines were stored
    // and three exits are expected.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto m JOIN TabViaturasReparacoes r ON m.ChaveLiga = r.Chave "
                               "WHERE r.Viatura = 'V1' AND m.TipoAfecta::text = 'S+'")),
              u("3"));
    EXPECT_EQ(p->lvwTabela->rowCount(), 1);
    const QStringList log = auditoria(4);
    EXPECT_TRUE(log.contains(u("MV|N|Ficha da Viatura - Reparações / Manutenções|V1 - Carrinha (11-AA-22)"))) << log.join(u"\n").toStdString();
}

// A saved line's next revision shows as the list's amounts do, in the run's regional settings,
// and reads back as the reading it is.
TEST_F(JanelasReparacoes, ThePrxRevisaoReadingInTheRegionalForm)
{
    reparacao("2024-03-01", "", "K1");
    // Both amounts are over a thousand, so the thousands separator has to show. The quantity has
    // three decimals and the revision none, which tells the two formats apart.
    empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Peca, PecaDesc, Quantidade, Preco, TxIva, "
                    "Total, ProximaRevisao) VALUES ('V1', 'K1', '00001', 'R1', 'Correia', 1234.567, 1, 0, 1234.567, 2346)")});
    Painel *p = abre();
    ASSERT_TRUE(p);
    QString quantidade, proxima;
    Money lida;
    Quando<Editor> editor({[&](Editor &e) {
        ListView *l = e.lvwMovPecas;
        ASSERT_EQ(l->rowCount(), 1);
        // Columns are found by their header, so the test does not depend on their position in the
        // list.
        for (int c = 0; c < l->rows()->headerCount(); ++c) {
            if (l->rows()->headerText(c) == u"Quantidade") quantidade = l->rows()->text(0, c);
            if (l->rows()->headerText(c) == u"Prx. Revisão") proxima = l->rows()->text(0, c);
        }
        lida = e.linhas()->GetColumnValue(u("ProximaRevisao"), 1).value<Money>();
        e.reject();
    }});
    p->cmdAlterar->click();
    // The separators the opening's access check read (the C ones: "," thousands, "." decimal).
    const QString mil = MainMod::SeparadorMilhares, dec = MainMod::SeparadorDecimal;
    // With an empty separator the expected texts would lose the very marks this test is about.
    ASSERT_FALSE(mil.isEmpty() || dec.isEmpty());
    // With "," and "." these are "1,234.567" and "2,346".
    EXPECT_EQ(quantidade, u("1") + mil + u("234") + dec + u("567"));
    EXPECT_EQ(proxima, u("2") + mil + u("346"));
    EXPECT_EQ(lida, m("2346"));
}

// Halves go up in the line editor's total, the repair's totals and the stored lines, as the
// amount control rounds (and the fill's "Calcular" does).
TEST_F(JanelasReparacoes, MetadesDasLinhasParaCima)
{
    struct Caso {
        const char *peca, *quantidade, *preco, *iva, *total;
    };
    // Each exact value ends in a half after an even digit, where rounding to even would go down:
    // 53.625 would give 53.62, 10.025 would give 10.02 and 4.985 would give 4.98. The last one
    // reaches its half through a negative VAT, 5 less 0.3%.
    const QList<Caso> casos{
        {"P1", "1.5", "35.75", nullptr, "53.63"}, // 53.625
        {"S1", "1.5", "35.75", nullptr, "53.63"},
        {"D1", "1", "10", "0.25", "10.03"},       // 10 + 0.025
        {"D1", "5", "1", "-0.3", "4.99"},         // 5 - 0.015
    };
    QList<std::function<void(EditorLinha &)>> passos;
    for (const Caso &c : casos)
        passos << [c](EditorLinha &d) {
            d.txtIntervencao->setText(u("00001"));
            d.txtPeca->setText(u(c.peca));
            EXPECT_TRUE(d.validaPeca());
            d.evalQuantidade->setValor(m(c.quantidade));
            d.evalPreco->setValor(m(c.preco));
            if (c.iva) d.evalTxIva->setValor(m(c.iva));
            d.CalcularValor();
            EXPECT_EQ(d.evalTotal->valor(), m(c.total)) << c.peca << " " << c.quantidade << " x " << c.preco;
            d.cmdGravar->click();
            if (d.isVisible()) {
                ADD_FAILURE() << "line " << c.peca << " refused";
                d.reject();
            }
        };
    Painel *p = abre();
    ASSERT_TRUE(p);
    Quando<EditorLinha> linhas(passos);
    Quando<Editor> editor({[&](Editor &e) {
        e.txtFornecedor->setText(u("FORNECED01"));
        PesquisaTabelas.Fornecedores(e.txtFornecedor, e.lblFornecedor, false, QString());
        e.edatDataInicio->setConteudoAMD(u("2024-03-05"));
        e.evalNumKilometros->setValor(m("500"));
        e.tabPagina->setCurrentIndex(1);
        for (qsizetype i = 0; i < casos.size(); ++i) e.cmdPecas_ADD->click();
        // The sum of the rounded lines, 53.63 + 10.03 + 4.99. Adding the exact values first would
        // give 68.635 and so 68.64.
        EXPECT_EQ(e.evalDespesasMaterial->valor(), m("68.65"));
        EXPECT_EQ(e.evalDespesasServicos->valor(), m("53.63"));
        e.cmdGravar->click();
    }});
    p->cmdAdicionar->click();
    EXPECT_EQ(empresa.scalar(u("SELECT concat_ws('|', DespesasMaterial, DespesasServicos) FROM TabViaturasReparacoes WHERE Viatura = 'V1'")),
              u("68.6500|53.6300"));
    QStringList esperados;
    for (const Caso &c : casos) esperados << u(c.peca) + u'|' + m(c.total).toString();
    // Ordered by NumRegisto, the order of entry, because the two D1 lines could not be told apart
    // by part code.
    EXPECT_EQ(empresa.column(u("SELECT concat_ws('|', Peca, Total) FROM TabViaturasReparacoesLinhas ORDER BY NumRegisto")), esperados);
}

// A line's value or a repair's total that no amount holds is told, naming it: the line stays in
// its editor, and nothing of the repair is written.
TEST_F(JanelasReparacoes, ValoresForaDoIntervalo)
{
    Painel *p = abre();
    ASSERT_TRUE(p);
    Quando<EditorLinha> linhas({[](EditorLinha &d) {
                                    d.txtIntervencao->setText(u("00001"));
                                    d.txtPeca->setText(u("P1"));
                                    EXPECT_TRUE(d.validaPeca());
                                    // Each number fits an amount but their product, a 1 followed
                                    // by 18 zeros, does not. CalcularValor is not called here, so
                                    // the save itself has to find it.
                                    d.evalQuantidade->setValor(m("1000000000"));
                                    d.evalPreco->setValor(m("1000000000"));
                                    d.cmdGravar->click();
                                    EXPECT_TRUE(d.isVisible()) << "the line stays in its editor";
                                    d.reject();
                                },
                                linha("P1", "1", "500000000000000"), linha("P1", "1", "500000000000000")});
    Quando<Editor> editor({[&](Editor &e) {
        e.txtFornecedor->setText(u("FORNECED01"));
        PesquisaTabelas.Fornecedores(e.txtFornecedor, e.lblFornecedor, false, QString());
        e.edatDataInicio->setConteudoAMD(u("2024-03-05"));
        e.evalNumKilometros->setValor(m("500"));
        e.tabPagina->setCurrentIndex(1);
        for (int i = 0; i < 3; ++i) e.cmdPecas_ADD->click();
        // Three editors were opened and the first was given up, so two lines remain.
        EXPECT_EQ(e.lvwMovPecas->rowCount(), 2);
        e.cmdGravar->click();
    }});
    p->cmdAdicionar->click();
    // Each told in the failure box, by its number and its name.
    const QStringList vistos = messages.texts();
    // Counts the boxes that contain the text, since the failure box has more around it than the
    // message.
    const auto vezes = [&](const char *texto) {
        return int(std::count_if(vistos.cbegin(), vistos.cend(), [&](const QString &t) { return t.contains(u("6 -> ") + u(texto)); }));
    };
    EXPECT_EQ(vezes("O valor da linha (quantidade vezes preço) excede o valor máximo!"), 1);
    EXPECT_EQ(vezes("O total do material da reparação excede o valor máximo!"), 2) << "when the second line comes, and by the save";
    // The repair, its lines and the stock movements are checked apart, so a save that stopped half
    // way would be noticed.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes")), u("0"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoesLinhas")), u("0"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM MovProduto")), u("0"));
}

// Two things about a new repair: with ControlaNumObra at 2 the work-order number is proposed from
// the chosen supplier's own and a repeated one is refused, and "&Fechar" asks before dropping what
// was typed.
TEST_F(JanelasReparacoes, FecharPerguntaEPropostasDeObra)
{
    reparacao("2024-03-01", "", "K1", "FORNECED02");
    // Stored without leading zeros, so the proposal of 0000000013 shows that the number is read as
    // a number and not as padded text.
    empresa.exec({u("UPDATE TabViaturasReparacoes SET NumObra = '12'")});
    MainMod::ControlaNumObra = 2;
    Editor e;
    e.defineOrigem(origem("Ficha da Viatura - Reparações / Manutenções"));
    e.defineRegisto(u("N"), 0);
    // Starts at a value the test does not expect, so it passes only if ShowIns really returned
    // Cancelado.
    Editor::Fim fim = Editor::Fim::Falhou;
    // ShowIns holds control until the window closes, so the steps run while it is open. The second
    // one starts with the refusal that the first one caused.
    corre(e,
          {[&] {
               // Per supplier, once the supplier is chosen and the number is empty.
               EXPECT_EQ(e.txtNumeroObra->text(), u(""));
               e.txtFornecedor->setText(u("FORNECED02"));
               EXPECT_TRUE(e.validaFornecedor()); // leaving the field
               EXPECT_EQ(e.txtNumeroObra->text(), u("0000000013"));
               e.txtNumeroObra->setText(u("12"));
               e.edatDataInicio->setConteudoAMD(u("2024-03-02"));
               e.cmdGravar->click(); // taken by that supplier
           },
           [&] {
               EXPECT_EQ(messages.texts().last(), u("O Número de Obra Seleccionado Já Foi Atribuido!"));
               messages.answerChoice(1); // "&Voltar"
               e.cmdFechar->click();
               EXPECT_TRUE(e.isVisible());
               messages.answerChoice(2); // "&Sair"
               e.cmdFechar->click();
           }},
          [&] { fim = e.ShowIns(); });
    EXPECT_EQ(fim, Editor::Fim::Cancelado);
    // Only the repair inserted at the start is there: leaving with "&Sair" wrote nothing.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoes")), u("1"));
}

// "E&vento" opens the event editor on the repair's end, its supplier as the description; the
// editor keeps the focus on the reading.
TEST_F(JanelasReparacoes, OEventoAbreOEditorDeEventosNoFimDaReparacao)
{
    Editor e;
    e.defineOrigem(origem("Ficha da Viatura - Reparações / Manutenções"));
    e.defineRegisto(u("N"), 0);
    QStringList visto;
    corre(e,
          {[&] {
              e.txtFornecedor->setText(u("FORNECED02"));
              EXPECT_TRUE(e.validaFornecedor());
              e.edatDataFim->setConteudoAMD(u("2024-03-05"));
              e.txtHoraFIM->setText(u("17:30"));
              visto = evento(e.cmdEvento);
              EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u" / ").toStdString();
              // The supplier and the end date were typed, so "&Fechar" asks here too and the
              // answer has to be ready.
              messages.answerChoice(2); // "&Sair"
              e.cmdFechar->click();
          }},
          [&] { e.ShowIns(); });
    // In order: the title, the vehicle, the end date, the end time and the supplier's name. The
    // name, not the code, is what goes into the description.
    EXPECT_EQ(visto, (QStringList{u("Reparação/Manutenção da Viatura"), u("V1"), u("2024-03-05"), u("17:30"), u("Bomba B")}));
    // The event editor was only looked at, so no event is stored.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabEventos")), u("0"));
}

// Takes one repair through the documents and the photo in a single session of the editor, then
// checks the four places this touches: the copies given to the opener, the export folder, the
// documents table and the repair's row.
TEST_F(JanelasReparacoes, DocumentosEFotografia)
{
    const qint64 n = reparacao("2024-03-01", "", "K1");
    // Three stored documents: an ordinary one whose bytes read "%PDF", one whose name climbs out
    // of the folder, and one of a type that must not be opened.
    empresa.exec({u("INSERT INTO HistoricoDocumentos (Tabela, Chave, NomeFicheiro, DataFicheiro, Caminho, Ficheiro) VALUES "
                    "('REPARACOES', 'K1', 'fatura.pdf', '2024-03-01', 'C:\\docs\\fatura.pdf', '\\x25504446'::bytea), "
                    "('REPARACOES', 'K1', '..\\..\\evil.pdf', '2024-03-01', '', 'mal'::bytea), "
                    "('REPARACOES', 'K1', 'corre.exe', '2024-03-01', '', 'MZ'::bytea)")});
    // The photo's file is made empty just to get its path; the image saved on the next line fills
    // it.
    const QString novo = ficheiro("orcamento.txt", "orçamento"), foto = ficheiro("foto.png", QByteArray());
    QImage(8, 8, QImage::Format_RGB32).save(foto, "PNG");
    const QString destino = pasta.filePath(u("destino"));
    QDir().mkpath(destino);
    // Puts another file under the name to be exported, so the export has to ask before writing
    // over it. It is closed first, so that the old content is really on disk.
    QFile existente(destino + u("/fatura.pdf"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("antigo");
    existente.close();

    // Keeps the paths it is asked to open instead of starting a program, so they can be inspected
    // at the end.
    DocumentosGuardados::AbridorGravado abridor;
    SystemServices::RecordingFilePicker picker;
    // Answers are used in the order given, one for each dialog: three exports and then two choices
    // of picture. An export added or taken out below would shift all that follow.
    picker.answer(destino); // export: Não
    picker.answer(destino); // export: Sim
    picker.answer(destino); // export of the hostile name
    picker.answer(QString()); // the picture dialog cancelled
    picker.answer(foto);
    messages.answerAlert(1);
    messages.answerAlert(2);
    Quando<frmDocumentos> docs({[&](frmDocumentos &d) {
        d.txtPath->setText(novo);
        d.cmdAdicionar->click();
    }});
    // The panel normally takes the lease before opening the editor. As the editor is used directly
    // here, the test takes it and hands it over; it is moved because it has a single owner.
    Result<DadosReparacoes::Arrendamento::Toma> t = DadosReparacoes::Arrendamento::toma(liga(), n, MainMod::Utilizador);
    ASSERT_TRUE(t && t->estado == DadosReparacoes::Arrendamento::Estado::Tomado);
    Editor e;
    e.defineOrigem(origem("Ficha da Viatura - Reparações / Manutenções"));
    e.defineRegisto(u("A"), n);
    e.defineArrendamento(std::move(t.value().arrendamento));
    Editor::Fim fim = Editor::Fim::Falhou;
    corre(e,
          {[&] {
              ListView *l = e.lvwDocumentos;
              ASSERT_EQ(l->rowCount(), 3);
              EXPECT_EQ(coluna(l, 2).first(), u("01-03-2024"));
              EXPECT_FALSE(e.edatDataInicio->isEnabled()); // it has documents
              l->setSelectedRow(0);
              e.cmdSeeDoc->click();
              e.cmdSeeDoc->click(); // the earlier read-only copy is replaced
              e.cmdExportDoc->click(); // "Não": the file there stays
              // The question is the last but one entry, because another message follows it.
              EXPECT_EQ(messages.entries[messages.entries.size() - 2].title, u("Já Existe um Ficheiro com o Mesmo Nome No Directório de Destino:"));
              e.cmdExportDoc->click(); // "Sim"
              EXPECT_EQ(messages.texts().last(), u("Exportação Terminada!"));
              l->setSelectedRow(1);
              e.cmdExportDoc->click(); // a stored name with folders writes into the chosen folder only
              e.cmdSeeDoc->click();
              l->setSelectedRow(2);
              e.cmdSeeDoc->click(); // a program is not run
              EXPECT_EQ(messages.texts().last(), u("Este Tipo de Documento não pode ser Aberto. Exporte-o!"));
              // Deleting only marks the row: the list still has three, and the new document makes
              // it four. The row leaves the table with the save.
              e.cmdDelDoc->click();
              e.cmdAddDoc->click();
              ASSERT_EQ(l->rowCount(), 4);
              EXPECT_EQ(l->rows()->text(3, 1), u("orcamento.txt"));
              EXPECT_EQ(l->rows()->text(3, 4), u("N"));
              e.cmdSeeDoc->click(); // not stored yet
              EXPECT_EQ(messages.texts().last(), u("Documento não Encontrado!"));
              // The picker's fourth answer is an empty path, which means cancelled.
              e.cmdAdicionar->click(); // cancelled: nothing changes
              EXPECT_TRUE(e.imgImagem->pixmap().isNull());
              e.cmdAdicionar->click();
              EXPECT_FALSE(e.imgImagem->pixmap().isNull());
              e.txtFornecedor->setText(u("FORNECED01"));
              e.cmdGravar->click();
          }},
          [&] { fim = e.ShowIns(); });
    EXPECT_EQ(fim, Editor::Fim::Gravado);
    QStringList abertos;
    // Each copy is noted as name, content and whether any write permission is left, so one
    // comparison checks all three.
    for (const QString &c : abridor.abertos) {
        QFile f(c);
        abertos << QFileInfo(c).fileName() + u'|' + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : u("?")) + u'|' +
                       (QFile::permissions(c) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther) ? u("rw") : u("ro"));
    }
    // Nothing for corre.exe, which was refused, nor for orcamento.txt, which was not stored yet.
    // The folders are gone from evil.pdf's name.
    EXPECT_EQ(abertos, (QStringList{u("fatura.pdf|%PDF|ro"), u("fatura.pdf|%PDF|ro"), u("evil.pdf|mal|ro")}));
    QFile exportado(destino + u("/fatura.pdf"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    EXPECT_EQ(exportado.readAll(), QByteArray("%PDF"));
    EXPECT_EQ(QDir(destino).entryList(QDir::Files), (QStringList{u("evil.pdf"), u("fatura.pdf")}));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(u("evil.pdf"))));
    // The stored name keeps its folders; they are dropped only when a file is written out. The
    // added document takes its date from the file's last change, and corre.exe is gone.
    EXPECT_EQ(empresa.column(u("SELECT NomeFicheiro || '|' || DataFicheiro || '|' || convert_from(Ficheiro, 'UTF8') "
                               "FROM HistoricoDocumentos ORDER BY NumRegisto")),
              (QStringList{u("fatura.pdf|2024-03-01|%PDF"), u("..\\..\\evil.pdf|2024-03-01|mal"),
                           u("orcamento.txt|%1|orçamento").arg(QFileInfo(novo).lastModified().date().toString(u"yyyy-MM-dd"))}));
    // A PNG begins with eight signature bytes, the second to fourth being "PNG", so this tells
    // that a whole image was stored and not just some bytes.
    EXPECT_EQ(empresa.scalar(u("SELECT length(Foto) > 8 AND substr(Foto, 2, 3) = 'PNG'::bytea FROM TabViaturasReparacoes")), u("true"));
    // The editor object still exists here, so the mark was cleared when the window finished and
    // not by its destructor.
    EXPECT_EQ(empresa.scalar(u("SELECT ReparacaoEmUSO FROM TabViaturasReparacoes")), u(""));
}

} // namespace

} // namespace FicheiroRepairWindowsTest

