// The alert window and the history, offscreen in a main window's area, as the working user.
#include "Fixture.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/Janelas.h"
#include "common/lists/CListViewManager.h"
#include "core/Windows.h"
#include "db/CSql.h"
#include "events/data/Definicoes.h"
#include "events/JanelasEventos.h"
#include "events/frmTabEventos.h"
#include "events/frmTabEventosIns.h"
#include "events/frmTabEventos_AVISOS.h"
#include "print/Saida.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>


namespace FicheiroWindowsTest {

namespace {

// A row of buttons where one caption does not fit its width: the whole row takes the font that
// caption needs, so no button is drawn smaller than its neighbours; another row keeps its font.
TEST(BotoesInteiros, ARowOfButtonsSharesTheFontItsNarrowestCaptionNeeds)
{
    QWidget janela;
    // Two containers side by side: the font is shared among the buttons of one container, and the
    // second shows that it goes no further.
    auto *fila = new QWidget(&janela), *outra = new QWidget(&janela);
    const auto botao = [](QWidget *pai, const QString &texto) {
        auto *b = new QPushButton(texto, pai);
        // Every button gets the same 89 pixels, so the caption's length alone decides which one
        // does not fit.
        b->resize(89, 30);
        return b;
    };
    QPushButton *curto = botao(fila, u("&Ver")), *comprido = botao(fila, u("&Imprimir os Eventos")),
                *vizinho = botao(fila, u("&Fechar")), *sozinho = botao(outra, u("&Actualizar"));
    // Taken before the call, as the starting font that the shrunken row and the untouched one are
    // compared with.
    const QFont antes = sozinho->font();
    Eventos::botoesInteiros(&janela);
    EXPECT_LT(comprido->font().pointSizeF(), antes.pointSizeF());
    EXPECT_EQ(curto->font(), comprido->font());
    EXPECT_EQ(vizinho->font(), comprido->font());
    // The caption is measured without its "&", which marks the shortcut and is not drawn. The 12
    // pixels are what has to remain for the button's edges.
    EXPECT_LE(comprido->fontMetrics().horizontalAdvance(u("Imprimir os Eventos")) + 12, comprido->width());
    EXPECT_EQ(sozinho->font(), antes);
}

// The fixture for the windows' behaviour. Its helpers turn a list into plain values, so that one
// comparison covers the content, the order and the number of rows.
class Janelas_ : public TesteEventos::NaArea {
protected:
    static QStringList coluna(ListView *l, int c)
    {
        QStringList out;
        for (int i = 0; i < l->rowCount(); ++i) out << l->rows()->text(i, c);
        return out;
    }
    static QList<bool> marcas(ListView *l)
    {
        QList<bool> out;
        for (int i = 0; i < l->rowCount(); ++i) out << l->rows()->isChecked(i);
        return out;
    }
    // Joins every message since the last clearing, so a test that goes through several steps
    // clears them in between.
    QString mostrado() const { return messages.texts().join(u'|'); }
};

TEST_F(Janelas_, TheAlertWindowOpensRefillsAndRechecksOnEachTick)
{
    // The fifth argument is the date of the warning and the sixth that of the execution. On
    // 2024-05-06 the first two warnings are due and the third, of the 7th, is not.
    evento(u("0000000001"), u("0000000001"), u("Revisão"), {}, u("2024-05-06"), u("2024-05-10"));
    evento(u("0000000002"), u("0000000002"), u("Seguro"), {}, u("2024-05-01"), u("2024-05-08"));
    evento(u("0000000003"), u("0000000002"), u("Amanhã"), {}, u("2024-05-07"), u("2024-05-09"));
    // At 08:00 a warning of the same day has already come due for both moments used below, 14:30
    // on the 6th and 09:00 on the 7th.
    empresa.exec({u("UPDATE TabEventos SET Aviso_Hora = '08:00'")});
    ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("14:30")).ok());
    frmTabEventos_AVISOS *w = frmTabEventos_AVISOS::instancia();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("EVENTOS"));
    EXPECT_EQ(coluna(w->lvwEventos, 6), (QStringList{u("Seguro"), u("Revisão")})) << "by execution date";
    EXPECT_EQ(coluna(w->lvwEventos, 5).first(), u("33-BB-44  Carrinha Ford"));
    EXPECT_EQ(coluna(w->lvwEventos, 3).first(), u("08-05-2024"));
    EXPECT_EQ(marcas(w->lvwEventos), (QList<bool>{true, true}));
    TestShots::guarda(&principal, u("evento_avisos"));
    // "&Imprimir Evento" in its neighbours' font, every caption of the row whole.
    for (QPushButton *b : w->fraBotoes->findChildren<QPushButton *>()) {
        EXPECT_EQ(b->font(), w->cmdImprimir->font()) << b->text().toStdString();
        EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')), b->width()) << b->text().toStdString();
    }

    // The user's marks go with the next tick; a later hour brings nothing the kept query left out.
    w->lvwEventos->rows()->setChecked(0, false);
    w->cmdRefresh->click();
    EXPECT_EQ(marcas(w->lvwEventos), (QList<bool>{true, true}));
    ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-07"), u("09:00")).ok());
    EXPECT_EQ(frmTabEventos_AVISOS::instancia(), w) << "one window";
    // The new row is executed on the 9th, so it goes between the 8th and the 10th instead of to
    // the end.
    EXPECT_EQ(coluna(w->lvwEventos, 6), (QStringList{u("Seguro"), u("Amanhã"), u("Revisão")}));
    EXPECT_EQ(w->dataReferencia(), u("2024-05-07"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Janelas_, ATickUnderTheOpenEditorWaitsForItAndRunsOnceWithTheLatestMoment)
{
    evento(u("0000000001"), u("0000000001"), u("Revisão"), {}, u("2024-05-06"), u("2024-05-10"));
    const qint64 amanha = evento(u("0000000002"), u("0000000002"), u("Amanhã"), {}, u("2024-05-07"), u("2024-05-09"));
    ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u(""))  .ok());
    frmTabEventos_AVISOS *w = frmTabEventos_AVISOS::instancia();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwEventos->rowCount(), 1);
    QStringList durante;
    // Queued before the click, because click() returns only once the editor has closed. The
    // function runs from the editor's own event loop.
    QTimer::singleShot(0, [&] {
        frmTabEventosIns *e = frmTabEventosIns::aberto();
        // A failure here leaves only this function; `durante` then stays empty and the comparison
        // after the click fails too.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), u("EVENTOS - Alteração de Registo :"));
        // Two ticks while the editor is open: neither touches the list.
        EXPECT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("23:00")).ok());
        // The second tick has the later date, so it is the one that the single refill afterwards
        // has to use.
        EXPECT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-07"), u("")).ok());
        durante = coluna(w->lvwEventos, 6);
        // Once executed, the event no longer belongs on the list, and its absence shows that the
        // refill read the saved record.
        e->chkExecutado->setChecked(true);
        e->cmdGravar->click();
    });
    w->cmdAlterarEvento->click();
    EXPECT_EQ(durante, QStringList{u("Revisão")});
    // The postponed refill comes through the event loop after the editor closes, so the test waits
    // for the new date for up to five seconds.
    ASSERT_TRUE(TestWait::until([&] { return w->dataReferencia() == u("2024-05-07"); }, 5000));
    EXPECT_EQ(coluna(w->lvwEventos, 6), QStringList{u("Amanhã")}) << "executed is gone, the later warning came";
    EXPECT_EQ(w->lvwEventos->rows()->text(0, 1).toLongLong(), amanha);
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// The preview: while it shows, `aberta` runs, as the events timer does under a modal window.
struct PreviewAberta : Impressao::Saida {
    std::function<void()> aberta;
    int vezes = 0;
    // The object installs itself and takes itself out when destroyed, so it has to live as long as
    // the printing it watches. Only one can be in use at a time, because the destructor leaves no
    // output installed.
    PreviewAberta() { Impressao::instalaSaida(this); }
    ~PreviewAberta() override { Impressao::instalaSaida(nullptr); }
    bool haImpressora() override { return false; }
    void mostra(cPrinter &, bool, int, bool) override
    {
        // The printing command is still running while `aberta` does its work; returning from here
        // counts as the preview being closed.
        ++vezes;
        if (aberta) aberta();
    }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

TEST_F(Janelas_, ATickUnderAnOpenPrintoutWaitsForItToCloseAndRunsOnceWithTheLatestMoment)
{
    // The notice needs its source movement: a rental.
    empresa.exec({u("INSERT INTO TabViaturasAluguer (Identifica, Viatura, RequisaoNumero, RequisicaoData, ObraDescricao, DataSaida, "
                    "Entidade, Valor) VALUES ('ALG1', '0000000001', 'R-77', '2024-04-01', 'Ponte Nova', '2024-04-02', 'Aluga Tudo', 10)")});
    evento(u("0000000001"), u("0000000001"), u("Fim de aluguer"), u("ALG1"), u("2024-05-06"), u("2024-05-10"));
    evento(u("0000000002"), u("0000000002"), u("Amanhã"), {}, u("2024-05-07"), u("2024-05-09"));
    PreviewAberta preview;
    // Pointers to members let the same steps run on both buttons, the list's and the single
    // notice's.
    const struct {
        const char *botao;
        QPushButton *frmTabEventos_AVISOS::*membro;
    } casos[] = {{"lista", &frmTabEventos_AVISOS::cmdImprimir}, {"aviso", &frmTabEventos_AVISOS::cmdImprimirEvento}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        // In the second round the window is still open with the later date of the first, and this
        // call has to bring it back to one row.
        ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("")).ok());
        frmTabEventos_AVISOS *w = frmTabEventos_AVISOS::instancia();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(coluna(w->lvwEventos, 6), QStringList{u("Fim de aluguer")});
        // The notice prints the selected row, so it needs a selection; the list's printout does
        // not.
        w->lvwEventos->setSelectedRow(0);
        w->lvwEventos->rows()->setChecked(0, false); // a refill would tick it again
        // Two ticks while the preview shows: neither touches the list nor what the window keeps.
        QStringList durante;
        // The function refers to variables of this round, so it is replaced in each round before
        // the button is pressed.
        preview.aberta = [&] {
            EXPECT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("23:00")).ok());
            EXPECT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-07"), u("")).ok());
            // Gives a refill that was queued instead of postponed the chance to run now, where
            // `durante` would show it.
            QApplication::processEvents();
            durante = coluna(w->lvwEventos, 6);
            // Adds the number of ticked rows and the window's moment. The expected "2024-05-06 "
            // ends in a blank because the hour is empty.
            durante << QString::number(marcas(w->lvwEventos).count(true)) << w->dataReferencia() + u(" ") + w->horaReferencia();
        };
        const int antes = preview.vezes;
        messages.answerChoice(1);
        (w->*c.membro)->click();
        ASSERT_EQ(preview.vezes, antes + 1) << mostrado().toStdString();
        EXPECT_EQ(durante, (QStringList{u("Fim de aluguer"), u("0"), u("2024-05-06 ")}));
        // Once it closes, one refill with the latest moment.
        ASSERT_TRUE(TestWait::until([&] { return w->dataReferencia() == u("2024-05-07"); }, 5000));
        // The empty hour is that of the second tick; "23:00" would mean that the first one had
        // been kept.
        EXPECT_EQ(w->horaReferencia(), u(""));
        EXPECT_EQ(coluna(w->lvwEventos, 6), (QStringList{u("Amanhã"), u("Fim de aluguer")}));
        EXPECT_EQ(marcas(w->lvwEventos), (QList<bool>{true, true}));
        EXPECT_EQ(mostrado(), u("Para Onde Pretende Tirar a Listagem ?"));
        // The next round expects the question to be the only message, so this round's has to go.
        messages.clear();
    }
}

TEST_F(Janelas_, TheAlertWindowsGatesAndGeometry)
{
    evento(u("0000000001"), u("0000000001"), u("Revisão"), {}, u("2024-05-06"), u("2024-05-10"));
    ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("")).ok());
    frmTabEventos_AVISOS *w = frmTabEventos_AVISOS::instancia();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    // No saved place: the top left, 5700 high and the least width.
    const QRect g = w->geometriaTwips();
    // The sizes are in twips; the margin of 30 is two pixels at 96 dpi, enough for the rounding
    // from pixels and back.
    EXPECT_NEAR(g.width(), frmTabEventos_AVISOS::LarguraMinima, 30);
    EXPECT_NEAR(g.height(), frmTabEventos_AVISOS::AlturaOmissao, 30);
    // Closing the surrounding subwindow is what stores the size read back below.
    w->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_NEAR(Eventos::leDefinicao(frmTabEventos_AVISOS::Nome, u("Me_Width"), {}).toInt(), frmTabEventos_AVISOS::LarguraMinima, 30);
    EXPECT_NEAR(Eventos::leDefinicao(frmTabEventos_AVISOS::Nome, u("Me_Height"), {}).toInt(), frmTabEventos_AVISOS::AlturaOmissao, 30);

    // A blocked company refuses the view and the alteration with the gate's message.
    ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
    ASSERT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), u("")).ok());
    // The window was closed above, so the earlier pointer may no longer be used and the instance
    // is asked for again.
    w = frmTabEventos_AVISOS::instancia();
    ASSERT_NE(w, nullptr);
    w->cmdVerEvento->click();
    w->cmdAlterarEvento->click();
    EXPECT_EQ(mostrado(), JanelaBase::TextoEmpresaBloqueada + u'|' + JanelaBase::TextoEmpresaBloqueada);
    EXPECT_EQ(frmTabEventosIns::aberto(), nullptr);
}

TEST_F(Janelas_, TheHistoryFiltersAndDeletes)
{
    // Four events cover the four states of `Executado`: 'S', the one `evento` gives, empty and
    // NULL. The fifth has a vehicle that does not exist and is on neither expected list.
    evento(u("0000000001"), u("0000000001"), u("Sim"));
    evento(u("0000000002"), u("0000000001"), u("Não"));
    evento(u("0000000003"), u("0000000002"), u("Vazio"));
    evento(u("0000000004"), u("0000000002"), u("Nulo"));
    evento(u("0000000005"), u("9999999999"), u("Sem viatura"));
    empresa.exec({u("UPDATE TabEventos SET Executado = 'S' WHERE Codigo = '0000000001'"),
                  u("UPDATE TabEventos SET Executado = '' WHERE Codigo = '0000000003'"),
                  u("UPDATE TabEventos SET Executado = NULL WHERE Codigo = '0000000004'")});
    struct Caso {
        const char *guardado;
        QStringList codigos;
    };
    // With the filter on, the unexecuted and the empty ones remain; the NULL one drops out
    // together with the executed one.
    for (const Caso &c : {Caso{"0", {u("0000000001"), u("0000000002"), u("0000000003"), u("0000000004")}},
                          Caso{"1", {u("0000000002"), u("0000000003")}}}) {
        // Stored before the opening, because the window takes its filter from the setting at that
        // point.
        Eventos::gravaDefinicao(frmTabEventos::Nome, u("ApenasNaoExecutado"), u(c.guardado));
        ASSERT_TRUE(Windows::abre(frmTabEventos::Nome));
        auto *h = qobject_cast<frmTabEventos *>(Janelas::aberta(frmTabEventos::Nome));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->windowTitle(), u("Histórico de Eventos Programados"));
        EXPECT_EQ(coluna(h->lvwTabela, 0), c.codigos) << c.guardado;
        h->parentWidget()->close();
        // Closing only schedules the window's destruction. Carrying it out here keeps the next
        // round from meeting the old window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(Windows::abre(frmTabEventos::Nome));
    auto *h = qobject_cast<frmTabEventos *>(Janelas::aberta(frmTabEventos::Nome));
    ASSERT_NE(h, nullptr);
    // Two rows, because the last round left the filter stored as on.
    ASSERT_EQ(h->lvwTabela->rowCount(), 2);
    h->chkApenasNaoExecutado->setChecked(false);
    h->cmdRefresh->click();
    ASSERT_EQ(h->lvwTabela->rowCount(), 4);
    TestShots::guarda(&principal, u("evento_historico"));

    // One row: its code and subject asked.
    h->lvwTabela->setSelectedRow(1);
    messages.answerDelete(true);
    h->cmdEliminar->click();
    EXPECT_EQ(messages.entries.last().text, u("Pretende Eliminar o Registo '0000000002 - Não?"));
    // Two rows, one of them gone meanwhile: both leave the list, one audit line.
    empresa.exec({u("DELETE FROM TabEventos WHERE Codigo = '0000000004'")});
    h->lvwTabela->selectionModel()->clear();
    for (int r : {1, 2})
        h->lvwTabela->selectionModel()->select(h->lvwTabela->rows()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    messages.answerDelete(true);
    h->cmdEliminar->click();
    EXPECT_EQ(messages.entries.last().text, u("Seleccionou Vários Registos\rTem a Certeza que quer eliminar?"));
    EXPECT_EQ(coluna(h->lvwTabela, 0), QStringList{u("0000000001")});
    // Code 5 is still in the table: it was not on the list, so the deletion could not reach it.
    EXPECT_EQ(empresa.column(u("SELECT Codigo FROM TabEventos ORDER BY Codigo")), (QStringList{u("0000000001"), u("0000000005")}));
    // Code 4 has no audit line, because the window itself deleted nothing there.
    EXPECT_EQ(auditoria(), (QStringList{u("TB|E|0000000002 - Não|Histórico de Eventos Programados"),
                                        u("TB|E|0000000003 - Vazio|Histórico de Eventos Programados")}));
    // The setting follows the box when the window closes.
    h->parentWidget()->close();
    // The window opened with the filter on and the box was cleared since, so "0" can only have
    // been written on closing or by the refresh before it.
    EXPECT_EQ(Eventos::leDefinicao(frmTabEventos::Nome, u("ApenasNaoExecutado"), {}), u("0"));
}

} // namespace

} // namespace FicheiroWindowsTest

