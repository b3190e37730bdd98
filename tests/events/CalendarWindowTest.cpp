// The events calendar window and its day window offscreen, as the working user: the division tree's
// rules, the month rebuilt on each trigger, tooltips, splitters, and the day's editors reporting back.
#include "Fixture.h"
#include "support/Quando.h"
#include "support/Shots.h"

#include "common/controls/Inteiro.h"
#include "common/controls/SelOpta.h"
#include "common/lists/CListViewManager.h"
#include "core/Routines.h"
#include "events/data/Definicoes.h"
#include "events/VistaCalendario.h"
#include "ui/Twips.h"
#include "events/calendar/MesCalendario.h"
#include "events/frmConsultaEventos.h"
#include "events/frmConsultaEventosPropsDia.h"
#include "events/frmTabEventosIns.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

namespace FicheiroCalendarWindowTest {

using TesteEventos::ComViaturas;

namespace {

// Holds the calendar window and the helpers that read and work its tree, vehicle list and month.
// SetUp prepares data only: the window is made by abre(), so a test can insert its own events
// before the window reads the database.
class CalendarioJanela : public ComViaturas {
protected:
    std::unique_ptr<frmConsultaEventos> janela;
    void SetUp() override
    {
        ComViaturas::SetUp();
        // The year list made here for 2024 ends in 2044, which the year box later shows as its
        // maximum.
        MainMod::CriaListaAnos(2024);
        MainMod::ContinuaAdicionar = false;
        // Three divisions: none, "1" and "12", whose codes a prefix test would mix up.
        empresa.exec({u("UPDATE TabViaturas SET Estabelecimento = '1', Departamento = '1', Seccao = '1' WHERE Codigo = '0000000001'")});
        empresa.exec({u("UPDATE TabViaturas SET Estabelecimento = '12', Departamento = '1', Seccao = '1' WHERE Codigo = '0000000002'")});
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula) VALUES ('0000000003', 'Sem divisão', '55-CC-66')")});
        empresa.exec({u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('1', 'Sede'), ('12', 'Filial')")});
        // Periods exist for day numbers 2 to 6 only and for establishment "1" only. Saturday 9
        // March 2024 is left without one, which is why it gets the style DES below, while Thursday
        // the 7th has no style.
        empresa.exec({u("INSERT INTO TabEstabelecimentosHorario (Estabelecimento, DiaSemana, HoraIni, HoraFim, Descricao) "
                        "SELECT '1', d, '09:00', '18:00', 'Dia' FROM generate_series(2, 6) d")});
        // The holiday is stored with year 0 and still marks 8 March 2024 as FER, so it is not
        // matched by an exact year.
        empresa.exec({u("INSERT INTO Feriados (Ano, Mes, Dia, Descricao, Distrito, Concelho) VALUES (0, 3, 8, 'Feriado', '', '')")});
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up is still there for its
        // destructor.
        janela.reset();
        ComViaturas::TearDown();
    }
    void abre()
    {
        janela = std::make_unique<frmConsultaEventos>();
        janela->show();
    }
    QTreeWidgetItem *no(const QString &texto)
    {
        // Matches the whole text at any depth and takes the first hit. Departments and sections
        // can share a text such as "1 - ", so this suits texts that occur once; the other nodes
        // are reached through child().
        const QList<QTreeWidgetItem *> r = janela->tvwDivisoes->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
        return r.isEmpty() ? nullptr : r.first();
    }
    QStringList marcados()
    {
        QStringList r;
        // The iterator visits a parent before its children, so the texts come out in the order the
        // tree shows them, and the expected lists below rely on that. A partially checked node
        // would not be counted.
        for (QTreeWidgetItemIterator it(janela->tvwDivisoes); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) r << (*it)->text(0);
        return r;
    }
    QStringList viaturas()
    {
        QStringList r;
        for (int i = 0; i < janela->lvwViaturas->rowCount(); ++i) r << janela->lvwViaturas->rows()->text(i, 0);
        return r;
    }
    void marcaViatura(const QString &codigo)
    {
        // A code that is not in the list changes nothing and reports nothing; a mistyped one shows
        // up only in the later expectations.
        for (int i = 0; i < janela->lvwViaturas->rowCount(); ++i)
            if (janela->lvwViaturas->rows()->text(i, 0) == codigo) // as a click on its box does
                janela->lvwViaturas->rows()->setData(janela->lvwViaturas->rows()->index(i, 0), Qt::Checked, Qt::CheckStateRole);
    }
    // A node's box clicked to checked (unchecked first when it is).
    void escolhe(const QString &texto)
    {
        QTreeWidgetItem *n = no(texto);
        ASSERT_TRUE(n);
        // Setting a state that the node already has raises no change in Qt, so the window's rules
        // would not run. The nodes start checked, hence the uncheck first. It is a change of its
        // own and runs the rules too.
        if (n->checkState(0) == Qt::Checked) n->setCheckState(0, Qt::Unchecked);
        n->setCheckState(0, Qt::Checked);
    }
    QString legenda(const char *dia) { return janela->ssMonth->legendaDia(u(dia)); }
};

TEST_F(CalendarioJanela, TheTreesRulesWorkOnTheNodesOwnCodes)
{
    abre();
    // The vehicle without divisions makes the first node, of the empty establishment: everything
    // stays checked and there is no current establishment.
    ASSERT_EQ(janela->tvwDivisoes->topLevelItemCount(), 3);
    EXPECT_EQ(janela->tvwDivisoes->topLevelItem(0)->text(0), u(" - "));
    // Three vehicles in three different divisions give three branches of establishment, department
    // and section: 3 x 3 = 9 nodes.
    EXPECT_EQ(marcados().size(), 9);
    EXPECT_EQ(janela->EstabelecimentoActual, u(""));
    EXPECT_EQ(viaturas(), (QStringList{u("0000000001"), u("0000000002"), u("0000000003")}));
    for (QTreeWidgetItemIterator it(janela->tvwDivisoes); *it; ++it) {
        EXPECT_TRUE((*it)->isExpanded());
        // With auto-tristate, Qt would itself pass a check on to children and parents and mix its
        // results with the window's own rules.
        EXPECT_FALSE((*it)->flags() & Qt::ItemIsAutoTristate);
    }

    // Unchecking "1": its nodes and those of the other establishments go; the list keeps only the
    // vehicles without a section.
    QTreeWidgetItem *um = no(u("1 - Sede"));
    ASSERT_TRUE(um);
    um->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(marcados(), QStringList());
    // The establishment whose box was touched becomes the current one, even though the touch
    // unchecked it.
    EXPECT_EQ(janela->EstabelecimentoActual, u("1"));
    EXPECT_EQ(viaturas(), QStringList{u("0000000003")});

    // Checking a department of "1" checks its establishment and sections only: "12" stays out.
    QTreeWidgetItem *dep = um->child(0);
    dep->setCheckState(0, Qt::Checked);
    // The two "1 - " entries are the department and its section, which share code and empty
    // description. Choosing nodes by the prefix "1" would have brought "12 - Filial" in here and
    // vehicle 0000000002 into the list.
    EXPECT_EQ(marcados(), (QStringList{u("1 - Sede"), u("1 - "), u("1 - ")}));
    EXPECT_EQ(viaturas(), QStringList{u("0000000001")});
    EXPECT_EQ(janela->lblDivisao->text(), u("1 - Sede"));
    // Collapsing has no lasting effect.
    um->setExpanded(false);
    EXPECT_TRUE(um->isExpanded());
}

TEST_F(CalendarioJanela, TheMonthIsRebuiltOnEachTriggerWithTooltips)
{
    empresa.exec({u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Aviso_Data, Aviso_Hora, Execucao_Data, Execucao_Hora) "
                    "VALUES ('1', '0000000001', 'Inspecção', '2024-03-05', '08:00', '2024-03-05', '09:00'), "
                    "('2', '0000000001', 'Em Abril', '2024-04-02', '08:00', '', '')")});
    abre();
    // Makes "1" the current establishment, the one that has periods. With none chosen, the
    // rest-day expectations below would have no timetable to rest on.
    escolhe(u("1 - Sede"));
    EXPECT_EQ(janela->eselMes->Chave(), u("03"));
    EXPECT_EQ(janela->eintAno->valor(), 2024);
    EXPECT_EQ(janela->eintAno->Maximo(), 2044); // the year list's last year
    // The event of 5 March is in the table, but its vehicle is not checked yet, so the day has no
    // text. Checking the vehicle below turns it into "1 evento(s)".
    EXPECT_EQ(legenda("2024-03-05"), u(""));
    EXPECT_EQ(janela->ssMonth->estiloDia(u("2024-03-08")), u("FER"));
    EXPECT_EQ(janela->ssMonth->estiloDia(u("2024-03-09")), u("DES")); // a Saturday without periods
    EXPECT_EQ(janela->ssMonth->estiloDia(u("2024-03-07")), u(""));
    marcaViatura(u("0000000001")); // a vehicle's check rebuilds
    EXPECT_EQ(legenda("2024-03-05"), u("1 evento(s)"));
    // After a rebuild the selection is on the first day of the month.
    EXPECT_EQ(janela->ssMonth->primeiroSeleccionado(), QDate(2024, 3, 1));
    janela->eselMes->setChave(u("04")); // the month
    EXPECT_EQ(legenda("2024-04-02"), u("1 evento(s)"));
    EXPECT_FALSE(janela->ssMonth->temDia(u("2024-03-05")));
    janela->eintAno->setValor(2023); // the year, on leaving the box
    // The signal is emitted by hand, as no real focus change takes place here. It stands for
    // leaving the year box, the trigger under test.
    emit janela->eintAno->LostFocus();
    EXPECT_EQ(janela->ssMonth->inicio(), QDate(2023, 4, 1));
    EXPECT_EQ(legenda("2023-04-02"), u(""));
    janela->eintAno->setValor(2024);
    emit janela->eintAno->LostFocus();

    // Tooltips: a day's own text, the rest-day text, a day with nothing, no day under the pointer.
    auto dica = [&](const QDate &d) {
        // Walks over the month in steps of 4 pixels until diaEm() gives the wanted day, then asks
        // for the tooltip at that point. This needs no knowledge of the layout, but day cells must
        // be at least 4 pixels wide and high to be sure of a hit. A day not on show gives "(no
        // point)", which then appears in the failed comparison.
        for (int y = 0; y < janela->ssMonth->height(); y += 4)
            for (int x = 0; x < janela->ssMonth->width(); x += 4)
                if (janela->ssMonth->diaEm({x, y}) == d) {
                    janela->dicaEm({x, y});
                    return janela->ssMonth->toolTip();
                }
        return u("(no point)");
    };
    EXPECT_EQ(dica(QDate(2024, 4, 2)), u("Dia preenchido com 1 ocorrências"));
    // 6 April 2024 is a Saturday, again outside day numbers 2 to 6.
    EXPECT_EQ(dica(QDate(2024, 4, 6)), Calendario::TextoDescanso);
    EXPECT_EQ(dica(QDate(2024, 4, 3)), u("Sem Informação para este dia. (03-04-2024)"));
    // A point outside the control belongs to no day. The tooltip must change here, or the text of
    // the last day would stay.
    janela->dicaEm({-5, -5});
    EXPECT_EQ(janela->ssMonth->toolTip(), frmConsultaEventos::TextoForaDosDias);
    TestShots::guarda(janela.get(), u("calendario_janela"));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(CalendarioJanela, SplittersKeepTheirTwentyPerCentAndAreRestored)
{
    abre();
    janela->resize(900, 600);
    QApplication::processEvents();
    // 10 pixels is far below the limit: a fifth of 900 is 180. AjustaControlos() must widen the
    // pane to at least 179, one pixel being left for rounding.
    janela->fraSplitV->setSizes({10, 880});
    janela->AjustaControlos();
    EXPECT_GE(janela->fraSplitV->sizes()[0], int(0.2 * janela->width()) - 1);
    janela->fraSplitV->setSizes({300, 590});
    janela->fraSplitH->setSizes({200, 350});
    janela->AjustaControlos();
    // The sizes are read back instead of taken from the calls above, because a splitter shares out
    // its real space and may not give exactly what was asked.
    const QList<int> v = janela->fraSplitV->sizes(), h = janela->fraSplitH->sizes();
    // Closing comes before the settings are read, as the positions are expected there once the
    // window has closed. The object itself lives on, and the conversions to twips below still use
    // it.
    janela->close();
    // Kept in twips under the window's section.
    EXPECT_EQ(Eventos::leDefinicao(frmConsultaEventos::Nome, u("fraSplitV.left"), u("")).toInt(), Twips::dePixelsX(v[0], janela.get()));
    EXPECT_EQ(Eventos::leDefinicao(frmConsultaEventos::Nome, u("fraSplitH.top"), u("")).toInt(), Twips::dePixelsY(h[0], janela.get()));
    janela = std::make_unique<frmConsultaEventos>();
    janela->resize(900, 600);
    janela->show();
    QApplication::processEvents();
    // The position has gone from pixels to twips and back and through a new layout, so two pixels
    // of difference are accepted.
    EXPECT_NEAR(janela->fraSplitV->sizes()[0], v[0], 2);
    EXPECT_NEAR(janela->fraSplitH->sizes()[0], h[0], 2);
}

// Adds a reader for the day window's list to the calendar fixture, for tests that go through the
// day window and the editors opened from it.
class DiaJanela : public CalendarioJanela {
protected:
    QStringList linhas(const frmConsultaEventosPropsDia &d)
    {
        QStringList r;
        const ListViewModel *m = d.lvwMarca->rows();
        // One text per row: its first six cells joined by "|", then "#" and the row's tag. The tag
        // carries the event's number, so a comparison also shows which record the row stands for.
        for (int i = 0; i < m->count(); ++i) r << m->cells(i).mid(0, 6).join(u'|') + u("#") + m->tag(i);
        return r;
    }
};

TEST_F(DiaJanela, ListsTheDayAndTheEditorsReportBack)
{
    const qint64 n = evento(u("1"), u("0000000001"), u("Inspecção"), {}, u("2024-03-05"), u("2024-03-05"));
    abre();
    escolhe(u("1 - Sede"));
    marcaViatura(u("0000000001"));
    janela->ssMonth->seleccionaDia(u("2024-03-05"));
    // Answers the kind picker that cmdAdicionar opens further down. Its first option is "Eventos",
    // so 1 leads to the event editor. The answer is queued now because the picker comes up in the
    // middle of the click on cmdVerDia.
    messages.answerAlert(1);
    {
        Quando<frmConsultaEventosPropsDia> dia({[&](frmConsultaEventosPropsDia &d) {
            EXPECT_EQ(d.windowTitle(), u("Consulta do dia"));
            EXPECT_EQ(d.lblData->text(), u("05-03-2024"));
            EXPECT_EQ(linhas(d), QStringList{u("Eventos|08:00|09:30|Inspecção|0000000001 - Camião Volvo|0000000001#") +
                                             QString::number(n)});
            TestShots::guarda(&d, u("calendario_dia"));
            // "A" keeps the hours an editor reports empty; without a selected row it does nothing.
            d.lvwMarca->setSelectedRow(-1);
            // Had this call touched the row, "Nada" or the tag 9 would show in the comparison
            // below.
            d.AddItemToListView(2, u(""), u(""), u("Nada"), u("X"), u("Y"), 9, u("A"));
            d.lvwMarca->setSelectedRow(0);
            // The empty hours leave 08:00 and 09:30 in place, while the subject changes from
            // "Inspecção" to "Outra" and the tag stays n.
            d.AddItemToListView(1, u(""), u(""), u("Outra"), u("0000000001"), u("Camião Volvo"), qint32(n), u("A"));
            EXPECT_EQ(linhas(d), QStringList{u("Eventos|08:00|09:30|Outra|0000000001 - Camião Volvo|0000000001#") +
                                             QString::number(n)});
            // The click covers the whole chain of kind picker, vehicle chooser and editor, so the
            // new row can be checked straight after it.
            d.cmdAdicionar->click();
            // The new event: a new last row, selected.
            ASSERT_EQ(d.lvwMarca->rowCount(), 2);
            EXPECT_EQ(d.lvwMarca->selectedRow(), 1);
            // The event editor reports the subject, as the day model lists an event.
            EXPECT_TRUE(linhas(d)[1].startsWith(u("Eventos|10:00|10:00|Lavagem|0000000001 - Camião Volvo|0000000001#")))
                << linhas(d)[1].toStdString();
            d.cmdFechar->click();
        }});
        Quando<frmConsultaEventosPropsDiaSelVia> via({[&](frmConsultaEventosPropsDiaSelVia &s) {
            s.txtViatura->setText(u("0000000001"));
            s.cmdSeleccionar->click();
        }});
        Quando<frmTabEventosIns> ed({[&](frmTabEventosIns &e) {
            // The vehicle comes from the chooser and is locked in the editor, so the event cannot
            // move to another vehicle there.
            EXPECT_FALSE(e.txtViatura->isEnabled());
            EXPECT_EQ(e.txtViatura->text(), u("0000000001"));
            e.txtAssunto->setText(u("Lavagem"));
            e.txtDescricao->setPlainText(u("Texto novo"));
            e.txtHoraAviso->setText(u("10:00"));
            e.txtHoraExecuta->setText(u("10:00"));
            e.cmdGravar->click();
        }});
        // Clicked last, with the three handlers already in place: the day window opens within this
        // call, and the chooser and the editor open from the day window.
        janela->cmdVerDia->click();
    }
    // Back in the calendar: the month was built again with the new event.
    EXPECT_EQ(legenda("2024-03-05"), u("2 evento(s)"));
    // The count in the table shows that the editor really saved: one event from evento() and one
    // from cmdGravar. The month's text alone would not prove it.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabEventos WHERE Aviso_Data = '2024-03-05'")).toInt(), 2);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].title, u("Pretende Adicionar:"));
    EXPECT_EQ(messages.entries[0].options,
              (QStringList{u("Eventos"), u("Acidentes"), u("Trabalhos Realizados"), u("Imobilizações")}));
}

TEST_F(DiaJanela, EachButtonAsksItsKeyAndCancelsOpenNothing)
{
    evento(u("1"), u("0000000001"), u("Inspecção"), {}, u("2024-03-05"), u("2024-03-05"));
    // Refuses cmdAlterar alone; cmdAdicionar keeps its right and still reaches the kind picker.
    recusaDireito(frmConsultaEventosPropsDia::Nome, u("cmdAlterar"));
    // The day's content is built by hand and given to ShowIns() directly, so this test needs no
    // calendar window.
    auto cell = std::make_shared<cPropsDia>();
    (void)cell->Eventos->add(u("0000000001"), u("Camião Volvo"), u(""), u("2024-03-05"), u("08:00"), u(""), u("09:30"),
                             u("Inspecção"), 1, 1);
    // The answers are used in order, one for each click on cmdAdicionar: the first click ends at
    // the picker, the second goes on to the vehicle chooser.
    messages.answerAlert(0); // the kind picker cancelled
    messages.answerAlert(2); // the vehicle chooser cancelled next
    {
        Quando<frmConsultaEventosPropsDia> dia({[&](frmConsultaEventosPropsDia &d) {
            d.cmdAlterar->click();
            d.cmdAdicionar->click();
            d.cmdAdicionar->click();
            d.cmdFechar->click();
        }});
        Quando<frmConsultaEventosPropsDiaSelVia> via({[&](frmConsultaEventosPropsDiaSelVia &s) {
            s.cmdSeleccionar->click(); // an empty code is refused
            EXPECT_TRUE(s.isVisible());
            s.cmdCancelar->click();
        }});
        frmConsultaEventosPropsDia::ShowIns(&chamador, u("2024-03-05"), u(""), cell);
    }
    // The order tells the whole story: the refused change, the two pickers, then the chooser's
    // complaint about the empty code. Cancelling adds no message of its own.
    EXPECT_EQ(messages.texts(), (QStringList{u("Acesso Negado !"), u("Pretende Adicionar:"), u("Pretende Adicionar:"),
                                          u("Não pode continuar sem indicar a Viatura!")}));
}

} // namespace
} // namespace FicheiroCalendarWindowTest
