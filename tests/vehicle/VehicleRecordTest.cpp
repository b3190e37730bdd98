// The vehicle record: its section tree and the panels it opens, its modes, the header save
// between sessions, the summary area and its printout.
#include "vehicle/JanelasViatura.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"

#include "common/EDiv.h"
#include "common/utility/Grafico.h"
#include "print/Saida.h"
#include "print/PrintTestUtil.h"
#include "ui/ListView.h"
#include "ui/Twips.h"
#include "vehicle/Seccoes.h"
#include "vehicle/ImprimeResumo.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>


namespace FicheiroVehicleRecordTest {

namespace {

class RegistoViatura : public JanelasViatura {
protected:
    RegistoViatura() : JanelasViatura("vrg") {}
    // The panel calls in the order they came: the window's name, then its two arguments by
    // position, because some panels take the mode first and others the code.
    QList<Aberto> abertos;

    void TearDown() override
    {
        for (const Seccoes::Painel &p : Seccoes::paineis()) Seccoes::remove(p.janela);
        JanelasViatura::TearDown();
    }
    // Every panel a recording stand-in.
    void registaPaineis()
    {
        // The name is copied into each lambda, which runs long after the loop variable has gone.
        for (const Seccoes::Painel &p : Seccoes::paineis())
            Seccoes::regista(p.janela, [this, n = p.janela](QWidget *, const QString &a, const QString &b) {
                abertos << Aberto{n, a, b};
            });
    }
    // The record over the open list (one is opened when none is).
    frmTabViaturasIns *abre(const char *modo, qint64 n)
    {
        // A second call within one test reuses the open list, so a new record can take the place
        // of the one already open over it.
        frmTabViaturas *lista = frmTabViaturas::aberta();
        if (!lista) {
            lista = new frmTabViaturas;
            lista->show();
        }
        QString m = u(modo);
        // Null means that the record did not open, as for a vehicle deleted meanwhile; the mode
        // check is then skipped and the caller decides. The mode may be given in lower case: "a"
        // opens as "A".
        frmTabViaturasIns *f = frmTabViaturasIns::ShowIns(lista, &lista->lista(), m, n);
        if (f) {
            EXPECT_EQ(f->modo(), m.toUpper());
        }
        return f;
    }
    static QTreeWidgetItem *no(frmTabViaturasIns *f, int i)
    {
        // The iterator goes depth first, so children are counted too: node 22 is the first child
        // of node 21. An index past the last node gives null.
        int k = 0;
        for (QTreeWidgetItemIterator it(f->trvMenu); *it; ++it, ++k)
            if (k == i) return *it;
        return nullptr;
    }
    static int indice(frmTabViaturasIns *f)
    {
        // The reverse of no(): the position of the current item in the same walk, or -1 when no
        // item is current.
        int k = 0;
        for (QTreeWidgetItemIterator it(f->trvMenu); *it; ++it, ++k)
            if (*it == f->trvMenu->currentItem()) return k;
        return -1;
    }
};

TEST_F(RegistoViatura, TheTreeHasItsTwentyFiveNodesAndEachDispatchRowReachesItsPanel)
{
    // The zeros of "0042" must reach the panels intact, and the lower case "a" given below must
    // reach them as "A".
    const qint64 n = viatura(u("0042"));
    registaPaineis();
    frmTabViaturasIns *f = abre("a", n);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Ficha da Viatura - Alteração de Registo :"));
    int nos = 0;
    for (QTreeWidgetItemIterator it(f->trvMenu); *it; ++it) ++nos;
    // Stops the test here if the count is wrong, because the loop below uses indices 0 to 24 on
    // both the tree and Seccoes::nos(). With 23 nodes at the top level, two are children.
    ASSERT_EQ(nos, 25);
    EXPECT_EQ(f->trvMenu->topLevelItemCount(), 23);
    EXPECT_EQ(no(f, 22)->parent(), no(f, 21));
    EXPECT_EQ(no(f, 23)->text(0), u("Imagem Actual"));
    EXPECT_TRUE(no(f, 0)->font(0).bold());
    EXPECT_FALSE(no(f, 22)->font(0).bold());

    // Each section with a panel opens it with the record's mode and code in the panel's order.
    QList<Aberto> esperado;
    int visores = 0;
    for (int i = 0; i < 25; ++i) {
        f->trvMenu->setCurrentItem(no(f, i));
        // The two picture nodes open the image viewer on their column.
        if (i == 22 || i == 23)
            Modal::quandoAbrir([&visores](QDialog *d) {
                ++visores;
                // The viewer is modal: unless the handler closes it, the click below does not
                // return.
                d->close();
            });
        f->cmdCarregarDados->click();
        const Seccoes::No &s = Seccoes::nos()[i];
        // A section without a panel adds nothing to the expected calls. For the others the table's
        // order decides between ("A", "0042") and ("0042", "A").
        if (const auto p = Seccoes::painelDaEtiqueta(s.etiqueta))
            esperado << (p->ordem == Seccoes::Ordem::ModoCodigo ? Aberto{p->janela, u("A"), u("0042")}
                                                                : Aberto{p->janela, u("0042"), u("A")});
    }
    // Of the 25 nodes four have no panel: the pictures' node 21, its viewer nodes 22 and 23, and
    // the events in node 24.
    EXPECT_EQ(esperado.size(), 21);
    EXPECT_EQ(visores, 2);
    EXPECT_EQ(abertos, esperado);
    // The expected list is built from the section table itself, so a wrong order in that table
    // would agree with itself. These two fixed calls pin one panel of each order. Nodes 0 to 20
    // all have a panel, so the index of a call is also that of its node.
    EXPECT_EQ(abertos[14], (Aberto{u("frmTabViaturas_Abastecimentos"), u("0042"), u("A")}));
    EXPECT_EQ(abertos[3], (Aberto{u("frmTabViaturas_Caracteristicas"), u("A"), u("0042")}));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(RegistoViatura, ThePanelsWalkStopsAtBothEnds)
{
    const qint64 n = viatura(u("7"));
    registaPaineis();
    frmTabViaturasIns *f = abre("V", n);
    ASSERT_NE(f, nullptr);
    // Previous from the first section: the same section again.
    f->trvMenu->setCurrentItem(no(f, 0));
    // The label steers the next load: "R" steps back one section and "A" steps forward before the
    // panel opens. The load then empties it, so that a later press opens the selected section and
    // does not step again.
    f->lblPassaQuadro->setText(u("R"));
    f->cmdCarregarDados->click();
    EXPECT_EQ(indice(f), 0);
    EXPECT_TRUE(f->lblPassaQuadro->text().isEmpty());
    // Next from the registration document: the organisation panel.
    f->trvMenu->setCurrentItem(no(f, 3));
    f->lblPassaQuadro->setText(u("A"));
    f->cmdCarregarDados->click();
    EXPECT_EQ(indice(f), 4);
    // Next from the general notes: the pictures' node, which opens nothing.
    f->trvMenu->setCurrentItem(no(f, 20));
    f->lblPassaQuadro->setText(u("A"));
    f->cmdCarregarDados->click();
    EXPECT_EQ(indice(f), 21);
    // Next from the last node stays there.
    f->trvMenu->setCurrentItem(no(f, 24));
    f->lblPassaQuadro->setText(u("A"));
    f->cmdCarregarDados->click();
    EXPECT_EQ(indice(f), 24);
    // Four loads, two panels: node 0 opened again and node 4 reached from node 3. Nodes 21 and 24
    // have no panel to open.
    EXPECT_EQ(abertos, (QList<Aberto>{{u("frmTabViaturas_Aquisicao"), u("V"), u("7")},
                                      {u("frmTabViaturas_Divisao"), u("V"), u("7")}}));
}

TEST_F(RegistoViatura, ModesNewAndViewAndAMissingPanel)
{
    const qint64 n = viatura(u("5"));
    frmTabViaturasIns *f = abre("N", 0);
    ASSERT_NE(f, nullptr);
    // The sections belong to a stored vehicle, so a new record keeps the tree and the load button
    // out of reach until its first save.
    EXPECT_FALSE(f->trvMenu->isEnabled());
    EXPECT_FALSE(f->cmdCarregarDados->isVisible());
    // The greatest code in the table is 5, so 6 is proposed.
    EXPECT_EQ(f->txtCodigo->text(), u("6"));
    EXPECT_EQ(f->focusWidget(), f->txtCodigo);
    // A panel's request for a new record is refused.
    f->CarregarDados();
    EXPECT_EQ(messages.texts(), QStringList{u("Deve primeiro Gravar este Registo!")});
    messages.clear();

    f = abre("V", n);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(frmTabViaturasIns::aberta(), f); // the first closed
    // A consultation locks the header, the save button and the summary frame. The tree and the
    // load button stay enabled, since the sections can still be opened for reading.
    for (QWidget *w : std::initializer_list<QWidget *>{f->txtCodigo, f->cmdProximoCodigo, f->txtDescricao, f->txtMatricula,
                                                       f->cmdGravar, f->fraDados})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{f->trvMenu, f->cmdCarregarDados, f->cmdCancelar, f->lvwLista})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The boxes are disabled and cannot take the focus, so it goes to the cancel button.
    EXPECT_EQ(f->focusWidget(), f->cmdCancelar);
    // No panel registered: the notice names it, the record stays usable.
    f->trvMenu->setCurrentItem(no(f, 0));
    f->cmdCarregarDados->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Dados da Aquisição (frmTabViaturas_Aquisicao): não disponível nesta versão.")});
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(frmTabViaturasIns::aberta(), f);
}

TEST_F(RegistoViatura, ARecordDeletedMeanwhileDoesNotOpen)
{
    viatura(u("1"));
    const qint64 n = viatura(u("2"));
    auto *l = new frmTabViaturas;
    l->show();
    sql(emp, u("DELETE FROM TabViaturas WHERE Codigo = '2'"));
    // The number was valid when the list was read; the record looks the vehicle up again before
    // opening and gives null when it has gone.
    EXPECT_EQ(abre("A", n), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo Foi Eliminado por outro Utilizador !")});
    EXPECT_EQ(messages.entries[0].title, u("ATENÇÃO :"));
    EXPECT_EQ(frmTabViaturasIns::aberta(), nullptr);
    // The list has to be usable again although no record opened: with no record to close, nothing
    // else would give it its buttons back.
    EXPECT_TRUE(l->cmdAlterar->isEnabled());
    EXPECT_EQ(l->focusWidget(), l->lvwTabela);
}

TEST_F(RegistoViatura, AFirstSaveStaysOpenInAlterationAndASecondCloses)
{
    viatura(u("1"));
    auto *l = new frmTabViaturas;
    l->show();
    l->cmdAdicionar->click();
    frmTabViaturasIns *f = frmTabViaturasIns::aberta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Ficha da Viatura - Entrada de Registos :"));
    f->txtDescricao->setText(u("Furgão"));
    f->txtMatricula->setText(u("22-BB-33"));
    f->cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    // The insert turns the same window from "N" into "A". The code is now fixed, the sections have
    // a stored vehicle to belong to, and numRegisto() goes from nothing to the number of the new
    // row.
    EXPECT_EQ(f->modo(), u("A"));
    EXPECT_FALSE(f->txtCodigo->isEnabled());
    EXPECT_TRUE(f->trvMenu->isEnabled());
    EXPECT_TRUE(f->cmdCarregarDados->isVisible());
    EXPECT_GT(f->numRegisto(), 0);
    EXPECT_EQ(codigosDaLista(*l), (QStringList{u("1"), u("2")}));
    // The list was read again with the new vehicle selected: code 2 is at row 1.
    EXPECT_EQ(l->lvwTabela->selectedRow(), 1);
    EXPECT_EQ(auditoria(), QStringList{u("TB|N|Tabela de Viaturas|2 - Furgão (22-BB-33)")});
    TestShots::guarda(f, u("frmTabViaturasIns"));

    f->txtDescricao->setText(u("Furgão grande"));
    f->cmdGravar->click();
    // A save in mode "A" closes the window, even though this one began as a new record.
    EXPECT_EQ(frmTabViaturasIns::aberta(), nullptr);
    EXPECT_EQ(descricaoDe(u("2")), u("Furgão grande"));
    // The row shows the new description without a refresh of the list by the user.
    EXPECT_EQ(l->lvwTabela->rows()->text(1, 2), u("Furgão grande"));
    EXPECT_EQ(auditoria().size(), 2);
    EXPECT_EQ(auditoria()[1], u("TB|A|Tabela de Viaturas|2 - Furgão grande (22-BB-33)"));
    EXPECT_TRUE(l->cmdAdicionar->isEnabled());
}

TEST_F(RegistoViatura, RefusedSavesWriteNothing)
{
    viatura(u("0000000009"));
    const qint64 n = viatura(u("10"), u("Dez"));
    // Turns on the padding of codes: a typed "9" becomes "0000000009", ten digits long.
    sql(emp, u("INSERT INTO ParamGeral (ZerarViatura) VALUES ('S')"));
    frmTabViaturasIns *f = abre("N", 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtCodigo->text(), u("11")); // the greatest code by number
    // A code that exists, once padded.
    f->activateWindow();
    // The padding runs when the code box loses the focus, and focus changes reach the boxes only
    // in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->txtCodigo->setFocus();
    f->txtCodigo->setText(u("9"));
    f->txtDescricao->setFocus(); // leaving the box pads it
    EXPECT_EQ(f->txtCodigo->text(), u("0000000009"));
    f->txtDescricao->setText(u("Outra"));
    f->cmdGravar->click();
    // "9" as typed is in no row. Only its padded form matches the first vehicle, so the duplicate
    // is looked for after padding.
    EXPECT_EQ(messages.texts(), QStringList{u("Viatura já Existente !")});
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
    EXPECT_EQ(f->modo(), u("N"));
    messages.clear();
    // An empty description: "Voltar" stops, "Continuar" saves.
    f->txtCodigo->setText(u("12"));
    f->txtDescricao->clear();
    // Answer 1 is "Voltar", which puts the focus on the empty box and leaves the record in "N";
    // answer 2 is "Continuar".
    messages.answerAlert(1);
    f->cmdGravar->click();
    EXPECT_EQ(f->focusWidget(), f->txtDescricao);
    EXPECT_EQ(f->modo(), u("N"));
    messages.answerAlert(2);
    f->cmdGravar->click();
    EXPECT_EQ(f->modo(), u("A"));
    // The only line is for code 12: neither the duplicate nor the save stopped by "Voltar" left
    // one.
    EXPECT_EQ(auditoria().size(), 1);
    messages.clear();

    // Altering a vehicle another user deleted: told, nothing written, the record stays open.
    f = abre("A", n);
    ASSERT_NE(f, nullptr);
    sql(emp, u("DELETE FROM TabViaturas WHERE NumRegisto = ?"), {n});
    f->txtDescricao->setText(u("Nova"));
    f->cmdGravar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Esse Registo foi Eliminado por Outro Utilizador !")});
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    // The window stays open after the refusal, so the text typed in it is not lost.
    EXPECT_EQ(frmTabViaturasIns::aberta(), f);
    EXPECT_EQ(auditoria().size(), 1);
}

TEST_F(RegistoViatura, ASaveWithoutTheRightWritesNothing)
{
    const qint64 n = viatura(u("V1"), u("Antes"));
    // The right is held by window and button. Opening the record is not refused here, only its
    // save, so the message comes at cmdGravar.
    recusaDireito(u("frmTabViaturasIns"), u("cmdGravar"));
    frmTabViaturasIns *f = abre("A", n);
    ASSERT_NE(f, nullptr);
    f->txtDescricao->setText(u("Depois"));
    f->cmdGravar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(descricaoDe(u("V1")), u("Antes"));
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_EQ(frmTabViaturasIns::aberta(), f);
}

TEST_F(RegistoViatura, TheSummaryAreaFollowsTheSelectedNode)
{
    const qint64 n = viatura(u("V1"));
    // Two fills of the same year, 500 km apart, give the chart one category with a figure that can
    // be worked out by hand.
    sql(emp, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES "
               "('V1', '2010-01-05', 40, 60, 10000), ('V1', '2010-02-05', 35, 52.5, 10500)"));
    // One event executed and one not, with the later one inserted first, so that both the order
    // and the colour of the rows can be checked.
    sql(emp, u("INSERT INTO TabEventos (Codigo, Viatura, Execucao_Data, Execucao_Hora, Assunto, Executado) VALUES "
               "('E2', 'V1', '2011-05-10', '09:00', 'Revisão', 'N'), ('E1', 'V1', '2011-05-03', '10:30', 'Pneus', 'S')"));
    QImage foto(400, 200, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    QByteArray png;
    {
        // QBuffer writes straight into png through a pointer, and the block ends the buffer before
        // the bytes are bound to the UPDATE.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "PNG");
    }
    sql(emp, u("UPDATE TabViaturas SET Imagem = ?"), {png});
    frmTabViaturasIns *f = abre("A", n);
    ASSERT_NE(f, nullptr);
    // isVisible() is true only for children of a window that is itself shown, so the checks below
    // need this call.
    f->show();
    // The current picture, fitted and centred on (7260, 3670) twips.
    ASSERT_FALSE(f->imgImagem->pixmap().isNull());
    const QPoint centro = f->imgImagem->geometry().center();
    // At 96 dpi one pixel is 15 twips, and center() falls on a whole pixel, so a tolerance of 30
    // allows for two pixels of rounding.
    EXPECT_NEAR(Twips::dePixelsX(centro.x(), f), 7260, 30);
    EXPECT_NEAR(Twips::dePixelsY(centro.y(), f), 3670, 30);

    f->trvMenu->setCurrentItem(no(f, 14)); // fuel fills
    EXPECT_TRUE(f->fraDados->isVisible());
    EXPECT_EQ(f->chrGrafico->titulo(), u("Custo/Consumo a cada 100 Km"));
    ASSERT_EQ(f->chrGrafico->categorias(), 1);
    // The second fill was made 500 km after the first: 52.5 / 500 × 100 = 10.5 of cost and 35 /
    // 500 × 100 = 7 of consumption. The first fill has no earlier reading to measure from, so its
    // 60 and 40 do not enter.
    EXPECT_EQ(f->chrGrafico->rotulo(0), (QStringList{u("2010"), u("10.5000€  /  7.0000")}));
    EXPECT_DOUBLE_EQ(f->chrGrafico->valor(0, 0), 10.5);
    TestShots::guarda(f, u("frmTabViaturasIns-abastecimentos"));

    // The analysis unit: asked on the right button, stored in mode "A".
    messages.answerChoice(2);
    // The chart is a scrolling view and receives its mouse events on the viewport, so the click is
    // sent there. The answer queued above picks the second option, "1 Km".
    QTest::mouseClick(f->chrGrafico->viewport(), Qt::RightButton);
    EXPECT_EQ(messages.entries.last().text, u("Indique o nº de Unidades para análise."));
    // Only the first two options are compared; the answer's number follows this order, from 1.
    EXPECT_EQ(messages.entries.last().options.mid(0, 2), (QStringList{u("100 Km"), u("1 Km")}));
    EXPECT_EQ(f->unidadeAnalise(), 1);
    EXPECT_EQ(f->chrGrafico->titulo(), u("Custo/Consumo a cada 1 Km"));
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT UnidadeParaAnalise FROM TabViaturas")), u("1"));
    // Double click: the next chart type.
    const int tipo = f->chrGrafico->tipo();
    QTest::mouseDClick(f->chrGrafico->viewport(), Qt::LeftButton);
    EXPECT_NE(f->chrGrafico->tipo(), tipo);

    f->trvMenu->setCurrentItem(no(f, 24)); // events
    EXPECT_FALSE(f->fraDados->isVisible());
    EXPECT_TRUE(f->lvwLista->isVisible());
    ASSERT_EQ(f->lvwLista->rowCount(), 2);
    EXPECT_EQ(f->lvwLista->rows()->text(0, 1), u("E1"));
    // E1 was executed ("S") and keeps the default colour; E2 was not ("N") and is blue.
    EXPECT_EQ(f->lvwLista->rows()->color(0), std::nullopt);
    EXPECT_EQ(f->lvwLista->rows()->color(1), QColor(0, 0, 255));
    TestShots::guarda(f, u("frmTabViaturasIns-eventos"));
    // No event editor yet: the notice.
    f->lvwLista->setSelectedRow(0);
    // The signal is emitted directly with the index of row 0, so no mouse position has to be
    // worked out.
    emit f->lvwLista->doubleClicked(f->lvwLista->indexOfRow(0));
    EXPECT_EQ(messages.entries.last().text, u("Eventos (frmTabEventosIns): não disponível nesta versão."));

    f->trvMenu->setCurrentItem(no(f, 4)); // any other node: the picture again
    EXPECT_FALSE(f->lvwLista->isVisible());
    EXPECT_FALSE(f->fraDados->isVisible());
    TestShots::guarda(f, u("frmTabViaturasIns-imagem"));
}

TEST_F(RegistoViatura, TheUnitIsNotStoredFromAConsultation)
{
    const qint64 n = viatura(u("V1"));
    // A stored 100 differs from the answer given next, so a write of 1 would show.
    sql(emp, u("UPDATE TabViaturas SET UnidadeParaAnalise = 100"));
    frmTabViaturasIns *f = abre("V", n);
    ASSERT_NE(f, nullptr);
    messages.answerChoice(2);
    f->perguntaUnidade();
    // The consultation still works with the new unit in its own window; only the table keeps the
    // old one.
    EXPECT_EQ(f->unidadeAnalise(), 1);
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT UnidadeParaAnalise FROM TabViaturas")), u("100"));

    // Nor in mode "A" on a blocked company, nor when the answer keeps the unit.
    f->close();
    DbConnection servidor = TestDb::open(u("postgres"));
    TestDb::exec(servidor, {u("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(empresa.nome())});
    // The record is opened after the database was blocked, because the setting reaches only
    // sessions started from then on.
    f = abre("A", n);
    ASSERT_NE(f, nullptr);
    messages.answerChoice(2);
    f->perguntaUnidade();
    EXPECT_EQ(f->unidadeAnalise(), 1);
    // The block is lifted before the last case, so that an unchanged table there is due to the
    // unchanged unit and not to a refused write.
    TestDb::exec(servidor, {u("ALTER DATABASE %1 RESET default_transaction_read_only").arg(empresa.nome())});
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT UnidadeParaAnalise FROM TabViaturas")), u("100"));
    messages.answerChoice(1);
    f->perguntaUnidade();
    // Neither of the first two options gives 7. The window already holds 100 from the answer
    // before, so a write of the unit would turn this 7 into 100, and finding it intact shows that
    // none took place.
    sql(emp, u("UPDATE TabViaturas SET UnidadeParaAnalise = 7"));
    messages.answerChoice(1);
    f->perguntaUnidade(); // 100 again: unchanged, not written
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT UnidadeParaAnalise FROM TabViaturas")), u("7"));
    // Only the questions: no write was tried on the blocked company.
    for (const auto &e : messages.entries) EXPECT_EQ(e.kind, Msg::RecordingMessages::Entry::Choice) << e.text.toStdString();
}

// The windows' output, keeping the document shown.
struct Guarda : Impressao::Saida {
    // Shared ownership keeps the pages readable after the window's printer object has gone.
    std::shared_ptr<Impressao::Documento> doc;
    // Claims a printer so that the windows do not stop at a check for one, whatever the machine
    // has.
    bool haImpressora() override { return true; }
    // Only the last document is kept. A test that prints twice has to empty doc in between, or it
    // may read the earlier one.
    void mostra(cPrinter &p, bool, int, bool) override { doc = p.documento(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

// Sends the output of the record's print button to saida, where a test can read the pages, and
// fixes the number format that the expected texts rely on.
class Impressao_ : public RegistoViatura {
protected:
    Guarda saida;
    void SetUp() override
    {
        RegistoViatura::SetUp();
        // Only a pointer is passed, so saida has to outlive its installation; as a member it lasts
        // until after TearDown().
        Impressao::instalaSaida(&saida);
        // These settings are shared by the whole program, so each test sets them again. An amount
        // takes two decimals and a price three: 10.5 is printed as 10,50 and 0.105 as 0,105.
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 3;
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
    }
    void TearDown() override
    {
        // Taken out before the fixture and its saida are destroyed; otherwise the program would
        // keep a pointer to a dead object.
        Impressao::instalaSaida(nullptr);
        RegistoViatura::TearDown();
    }
};

TEST_F(Impressao_, TheFuelPrintoutReadsTheChartsModel)
{
    const qint64 n = viatura(u("V1"));
    // 2010 has two fills to measure between; 2011 has a single one, which gives the row of zeros
    // checked further down.
    sql(emp, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES "
               "('V1', '2010-01-05', 40, 60, 10000), ('V1', '2010-02-05', 35, 52.5, 10500), "
               "('V1', '2011-01-05', 40, 60, 20000)"));
    frmTabViaturasIns *f = abre("A", n);
    ASSERT_NE(f, nullptr);
    f->show();
    f->trvMenu->setCurrentItem(no(f, 14));
    messages.answerChoice(1);
    f->cmdImprimirDados->click();
    ASSERT_TRUE(saida.doc);
    ASSERT_EQ(saida.doc->paginas.size(), 1u);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    // The figures as the company's separators write them.
    const auto fd = [](const char *v, int casas) { return EDiv.FDNum(m(v), casas); };
    EXPECT_EQ(PrintTest::texto(p, u("Relação de Custos")).texto, u("Relação de Custos / Consumos"));
    const PrintTest::TextoMm ano = PrintTest::textoIgual(p, u("2010"));
    // Analysis unit 100: the first columns divided by 100 with the price decimals.
    const PrintTest::TextoMm custo1 = PrintTest::textoIgual(p, fd("0.105", 3));
    // The cost for 100 km is the chart's 52.5 / 500 × 100 = 10.5. Divided by the unit it is 0.105
    // for 1 km, a figure that two decimals could not show.
    const PrintTest::TextoMm custo100 = PrintTest::textoIgual(p, fd("10.5", 2));
    // Texts whose bottoms lie within half a millimetre of the year's are on the same printed row,
    // so this ties both figures to 2010.
    EXPECT_NEAR(custo1.fundo, ano.fundo, 0.5);
    EXPECT_NEAR(custo100.fundo, ano.fundo, 0.5);
    EXPECT_NEAR(custo1.direita, 100 + 5, 1.0); // right-aligned at column 100 inside the 5 mm margin
    EXPECT_NEAR(custo100.direita, 160 + 5, 1.0);
    EXPECT_EQ(PrintTest::textoIgual(p, fd("7", 2)).texto, fd("7", 2));
    EXPECT_EQ(PrintTest::textoIgual(p, u("Custo (1 Km)")).texto, u("Custo (1 Km)"));
    // The second year, one fill alone: its zeros printed.
    EXPECT_EQ(PrintTest::textoIgual(p, u("2011")).texto, u("2011"));
    // The fill of 2011 is not measured from the last one of 2010, so its cost and consumption are
    // both zero. Each is printed for 1 km with three decimals and for 100 km with two, which makes
    // two zeros of each form.
    int zeros3 = 0, zeros2 = 0;
    for (const auto &t : PrintTest::textos(p)) {
        zeros3 += t.texto == fd("0", 3);
        zeros2 += t.texto == fd("0", 2);
    }
    EXPECT_EQ(zeros3, 2);
    EXPECT_EQ(zeros2, 2);
    // Printing goes through the clipboard and leaves a picture there.
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
    // The line carries the window's title at the time, here that of an alteration; its last field
    // is empty.
    EXPECT_EQ(auditoria(), QStringList{u("G|P|Ficha da Viatura - Alteração de Registo :|")});
    // Its PDF reads back.
    QTemporaryDir d;
    const QString pdf = d.filePath(u("resumo.pdf"));
    ASSERT_TRUE(Impressao::escrevePdf(*saida.doc, pdf));
    // The PDF is kept only when the variable names a folder. The old copy is removed first because
    // QFile::copy() does not overwrite an existing file.
    if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
        QFile::remove(pasta + u("/resumo-abastecimentos.pdf"));
        QFile::copy(pdf, pasta + u("/resumo-abastecimentos.pdf"));
    }
    QProcess t;
    // Needs the pdftotext program on the machine. The final "-" sends the text to standard output,
    // and "-layout" keeps the columns side by side. If the program cannot start, waitForFinished()
    // returns false and the test stops there.
    t.start(u("pdftotext"), {u("-layout"), pdf, u("-")});
    ASSERT_TRUE(t.waitForFinished(20000));
    const QString txt = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(txt.contains(u("Relação de Custos / Consumos"))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("Consumo (100 Km)"))) << txt.toStdString();
}

// The summary of both sections that print one, from the record, on their golden pages.
TEST_F(Impressao_, TheSummariesAreTheirGoldenPages)
{
    const qint64 n = viatura(u("V1"));
    sql(emp, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES "
               "('V1', '2010-01-05', 40, 60, 10000), ('V1', '2010-02-05', 35, 52.5, 10500), ('V1', '2011-01-05', 40, 60, 20000), "
               "('V1', '2011-06-05', 38, 61.75, 21400), ('V1', '2012-03-01', 42.5, 70.1, 30000)"));
    // The repair lines below refer to these interventions by code, so their descriptions have to
    // be in the table.
    sql(emp, u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('00001', 'Óleo'), ('00002', 'Pneus')"));
    sql(emp, u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Total) VALUES "
               "('V1', 'R0000000012010', '00001', 45.5), ('V1', 'R0000000022011', '00002', 320), "
               "('V1', 'R0000000032011', '00001', 51.25)"));
    frmTabViaturasIns *f = abre("A", n);
    ASSERT_NE(f, nullptr);
    f->show();
    // Node 14 holds the fuel fills and node 17 the repairs.
    for (const auto &[indice, nome] : {std::pair{14, "resumo-viatura-abastecimentos"}, std::pair{17, "resumo-viatura-reparacoes"}}) {
        // Names the section in the message of a failed check, since both pass through the same
        // lines.
        SCOPED_TRACE(nome);
        f->trvMenu->setCurrentItem(no(f, indice));
        // Without this the check after the click could pass on the first section's document when
        // the second printed nothing.
        saida.doc.reset();
        messages.answerChoice(1);
        f->cmdImprimirDados->click();
        ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
        TestGolden::confere(*saida.doc, u(nome));
    }
    // Each printing writes one audit line, and there were two.
    EXPECT_EQ(auditoria().size(), 2);
}

// The vehicle's counting unit that cannot be read is told before anything is asked; a printer
// that cannot start is told, and neither shows a page or writes an audit line.
TEST_F(Impressao_, AFailedUnitReadAndAPrinterThatCannotStartAreTold)
{
    const qint64 n = viatura(u("V1"));
    sql(emp, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) VALUES "
               "('V1', '2010-01-05', 40, 60, 10000)"));
    frmTabViaturasIns *f = abre("A", n);
    ASSERT_NE(f, nullptr);
    f->show();
    f->trvMenu->setCurrentItem(no(f, 14));
    TestSaida::Guarda semImpressora; // no printer on this machine
    // Replaces the fixture's output with one that reports no printer. It points to a local object,
    // so it must be replaced before the test returns.
    Impressao::instalaSaida(&semImpressora);
    messages.clear();
    messages.answerChoice(2); // "&Impressora"
    f->cmdImprimirDados->click();
    // The printer is looked for only after the destination has been chosen, so the question comes
    // before the error.
    EXPECT_EQ(messages.texts(), (QStringList{u("Para Onde Pretende Tirar a Listagem ?"), u("Erro de Impressora!")}));
    EXPECT_EQ(messages.entries.last().icon, Msg::Icon::Critical);
    EXPECT_EQ(semImpressora.vezes, 0);
    EXPECT_TRUE(auditoria().isEmpty());

    Impressao::instalaSaida(&saida);
    // Renaming the column makes the read of the unit fail in the database while the table and its
    // rows stay in place.
    sql(emp, u("ALTER TABLE TabViaturas RENAME COLUMN UnidadeContagem TO UnidadeContagemAntiga"));
    messages.clear();
    f->cmdImprimirDados->click();
    // No answer is queued for this click: the unit is read before the destination is asked, so the
    // failure is the only message.
    ASSERT_EQ(messages.entries.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!"))) << messages.entries[0].text.toStdString();
    // PostgreSQL folds unquoted names to lower case, so its error may not spell the column as the
    // code does.
    EXPECT_TRUE(messages.entries[0].text.contains(u("unidadecontagem"), Qt::CaseInsensitive)) << messages.entries[0].text.toStdString();
    EXPECT_FALSE(saida.doc);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Impressao_, CancelledOrRefusedPrintsNothing)
{
    const qint64 n = viatura(u("V1"));
    frmTabViaturasIns *f = abre("A", n);
    ASSERT_NE(f, nullptr);
    f->trvMenu->setCurrentItem(no(f, 17));
    // Answer 0 leaves the question without choosing a destination, so there is neither a page nor
    // an audit line.
    messages.answerChoice(0);
    f->cmdImprimirDados->click();
    EXPECT_FALSE(saida.doc);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(Impressao_, RepairsInBandsAndRowsOnNewPagesWithoutOverprinting)
{
    // Builds the model by hand, without a record or a chart, to reach a size that would take many
    // rows of data: 18 interventions over 40 years.
    DadosViaturas::ModeloGrafico m;
    m.titulo = u("Custos de Reparação / Manutenção");
    // The names run from "00001 - Int 1" to "00018 - Int 18", with the padded number as the key of
    // each series.
    for (int s = 0; s < 18; ++s) m.series << DadosViaturas::ModeloGrafico::Serie{u("%1").arg(s + 1, 5, 10, QChar(u'0')),
                                                                                  u("%1 - Int %2").arg(s + 1, 5, 10, QChar(u'0')).arg(s + 1)};
    for (int c = 0; c < 40; ++c) {
        m.rotulos << QStringList{QString::number(1980 + c), QString()};
        QList<Money> v;
        // Only the first and last series have amounts, so they fall in different bands and both
        // bands have figures. For 1990, c is 10 and the amount is 11.
        for (int s = 0; s < 18; ++s) v << (s == 0 || s == 17 ? Money::fromInt(c + 1) : Money());
        m.valores << v;
    }
    cPrinter prt;
    // A negative result means that the printer object did not start, and nothing can be drawn on
    // it.
    ASSERT_GE(prt.Init(nullptr, m.titulo, 1, u("S")), 0);
    ASSERT_TRUE(ImprimeResumo::desenha(prt, u("REPARACAO"), m, QImage(), 100, u("Km")));
    prt.Show(true, 4, true);
    ASSERT_TRUE(saida.doc);
    // Forty years in each of two bands make 80 rows, more than one page takes.
    ASSERT_GE(saida.doc->paginas.size(), 2u);
    // Every year twice (two bands), every heading once, and no two texts of a page on one spot.
    int anos = 0, cabecalhos = 0;
    for (const Impressao::Pagina &p : saida.doc->paginas) {
        const QList<PrintTest::TextoMm> t = PrintTest::textos(p);
        for (const auto &x : t) {
            if (x.texto == u("1990")) ++anos;
            // The heading is printed without its code: "Int 1" and not "00001 - Int 1".
            if (x.texto.startsWith(u("Int "))) ++cabecalhos;
        }
        // Starting j after i compares each pair of texts on the page once and no text with itself.
        for (int i = 0; i < t.size(); ++i)
            for (int j = i + 1; j < t.size(); ++j) {
                const QRectF a(t[i].esquerda, t[i].topo, t[i].direita - t[i].esquerda, t[i].fundo - t[i].topo);
                const QRectF b(t[j].esquerda, t[j].topo, t[j].direita - t[j].esquerda, t[j].fundo - t[j].topo);
                const QRectF x = a.intersected(b);
                // An overlap counts only when it passes half a millimetre both across and down,
                // because the boxes of neighbouring texts may touch.
                EXPECT_FALSE(x.width() > 0.5 && x.height() > 0.5)
                    << t[i].texto.toStdString() << " over " << t[j].texto.toStdString();
            }
    }
    // One year stands for the others: 1990 has one row in each band, even with the page changes.
    EXPECT_EQ(anos, 2);
    EXPECT_GE(cabecalhos, 18);
    // The distance between columns shrinks as the interventions grow in number: 20 for three, 15
    // for six and 10 for fifteen.
    EXPECT_EQ(ImprimeResumo::passo(3), 20);
    EXPECT_EQ(ImprimeResumo::passo(6), 15);
    EXPECT_EQ(ImprimeResumo::passo(15), 10);
}

TEST_F(Impressao_, ThreeInterventionsAtTheirColumns)
{
    DadosViaturas::ModeloGrafico m;
    for (const char *s : {"00001 - Óleo", "00002 - Pneus", "00003 - Travões"}) m.series << DadosViaturas::ModeloGrafico::Serie{{}, u(s)};
    m.rotulos << QStringList{u("2009"), QString()};
    // The second intervention is left at zero to show how an empty cell is printed between two
    // that are filled.
    m.valores << QList<Money>{Money::fromInt(10), Money(), Money::fromInt(30)};
    cPrinter prt;
    ASSERT_GE(prt.Init(nullptr, u("x"), 1, u("S")), 0);
    ASSERT_TRUE(ImprimeResumo::desenha(prt, u("REPARACAO"), m, QImage(), 100, u("Km")));
    prt.Show(true, 4, true);
    ASSERT_TRUE(saida.doc);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    // The columns run from right to left. The first ends at 188 and each next one passo(3) = 20
    // further left, so the third ends at 188 - 2 × 20 = 148; the 5 added is the page margin.
    EXPECT_NEAR(PrintTest::textoIgual(p, u("10,00")).direita, 188 + 5, 1.0);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("30,00")).direita, 148 + 5, 1.0);
    // The same order seen in the headings: the first intervention is to the right of the third.
    EXPECT_TRUE(PrintTest::texto(p, u("Óleo")).esquerda > PrintTest::texto(p, u("Travões")).esquerda);
    // A zero leaves its cell empty.
    for (const auto &t : PrintTest::textos(p)) EXPECT_NE(t.texto, u("0,00"));
}

} // namespace

} // namespace FicheiroVehicleRecordTest

