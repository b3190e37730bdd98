// The establishment editor with its weekday periods and the period dialog, offscreen as a
// working user on the test server.
#include "Fixture.h"
#include "common/dialogs/Modal.h"
#include "support/Shots.h"

#include "common/controls/EHoras.h"
#include "common/lists/CListViewManager.h"
#include "masterdata/frmTabEstabelecimentosIns.h"
#include "masterdata/frmTabEstabelecimentosInsHorario.h"
#include "masterdata/frmTabela.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>


namespace FicheiroEstabelecimentosTest {

using namespace Tabelas;
using Mestres::ComEmpresa;
using Dialogo_ = frmTabEstabelecimentosInsHorario;

namespace {

// Drives the establishment editor from its browse window and follows the weekday periods through
// three places: the lists on the editor's tabs, the dialog that adds or alters a period, and
// TabEstabelecimentosHorario. The dialog changes only the lists; the table follows when the editor
// itself is saved, so cancelling the editor leaves the table as it was. Two weekday numberings
// meet here: tabs, buttons and tick boxes run from 0 for Monday to 6 for Sunday, while the stored
// day is 1 for Sunday, 2 for Monday and 7 for Saturday, and AddItemToListView takes the stored
// one. The dialog is modal, so what is to happen in it is registered before the click that opens
// it.
class Estab : public Mestres::ComJanela {
protected:
    const Descricao *d = procura(u("frmTabEstabelecimentos"));

    void abre() { ComJanela::abre(*d); }
    frmTabEstabelecimentosIns *editor(QAbstractButton *botao)
    {
        // Null when the window opened is not the establishment editor, so the tests assert it
        // first.
        return qobject_cast<frmTabEstabelecimentosIns *>(ComJanela::editor(botao));
    }
    // A list's periods as "ini-fim desc".
    static QStringList periodos(CListViewManager *m)
    {
        QStringList out;
        // GetColumnValue counts rows from 1, unlike the ListView's own rows, which start at 0. The
        // list's order is kept, so comparisons check the order too.
        for (int i = 1; i <= m->listView()->rowCount(); ++i)
            out << m->GetColumnValue(u("HoraIni"), i).toString() + u'-' + m->GetColumnValue(u("HoraFim"), i).toString() + u' ' +
                       m->GetColumnValue(u("Descricao"), i).toString();
        return out;
    }
    QStringList guardados(const QString &codigo = u("00001"))
    {
        // Each row reads like "2 14:00-18:00 Tarde", with the stored day first. Sorting by
        // NumRegisto gives the order in which the save inserted the rows, not the order of the
        // hours.
        return TestDb::column(raiz, u("SELECT DiaSemana || ' ' || HoraIni || '-' || HoraFim || ' ' || Descricao FROM "
                                      "TabEstabelecimentosHorario WHERE Estabelecimento = '%1' ORDER BY NumRegisto")
                                        .arg(codigo));
    }
    void estabelecimento(const QString &codigo, const QString &distrito = {}, const QString &concelho = {})
    {
        // The description is always 'Sede', the value the rollback test expects to find unchanged.
        sql(raiz, u("INSERT INTO TabEstabelecimentos (Codigo, Descricao, Distrito, Concelho) VALUES (?, 'Sede', ?, ?)"),
            {codigo, distrito, concelho});
    }
    void periodo(const QString &codigo, int dia, const QString &ini, const QString &fim, const QString &desc)
    {
        // Goes past the dialog and its checks, with dia in the stored numbering. Tests can so
        // store periods that overlap, or a day 0 that no tab shows.
        sql(raiz, u("INSERT INTO TabEstabelecimentosHorario (Estabelecimento, DiaSemana, HoraIni, HoraFim, Descricao) VALUES (?, ?, ?, ?, ?)"),
            {codigo, dia, ini, fim, desc});
    }
    // The period dialog as the add button opens it, filled and confirmed.
    static void noDialogo(const QList<int> &dias, const QString &ini, const QString &fim, const QString &desc)
    {
        // Call this before the click that opens the dialog: that click returns only when the
        // dialog has closed. The lambda copies its values because it runs after this function has
        // returned.
        Modal::quandoAbrir([=](QDialog *dlg) {
            // The cast is unchecked, so the next dialog to open must be the period dialog.
            auto *p = static_cast<Dialogo_ *>(dlg);
            for (int i : dias) p->chkDias[size_t(i)]->setChecked(true);
            p->ehorInicio->setHora(ini);
            p->ehorFim->setHora(fim);
            p->txtDescricao->setText(desc);
            p->cmdGravar->click();
        });
    }
    QString mostrado() const { return messages.texts().join(u'|'); }
};

TEST_F(Estab, APeriodTickedOnMondayAndWednesdayIsStoredOnDaysTwoAndFourAndSundayIsTabSeven)
{
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(e->fraPag[0]->isEnabled());
    EXPECT_FALSE(e->fraPag[1]->isEnabled());
    // The numbers are tick box indexes: 0 and 2 are Monday and Wednesday, stored as days 2 and 4.
    // Index 6 further down is Sunday, stored as day 1.
    noDialogo({0, 2}, u("14:00"), u("18:00"), u("Tarde"));
    e->cmdAdicionar[0]->click();
    noDialogo({0}, u("08:00"), u("12:00"), u("Manhã"));
    e->cmdAdicionar[0]->click();
    noDialogo({6}, u("10:00"), u("12:00"), u("Domingo"));
    e->cmdAdicionar[0]->click();
    EXPECT_EQ(periodos(e->mvclsLvwSegunda), (QStringList{u("14:00-18:00 Tarde"), u("08:00-12:00 Manhã")})) << "in the order entered";
    EXPECT_EQ(periodos(e->mvclslvwQuarta), QStringList{u("14:00-18:00 Tarde")});
    e->txtDescricao->setText(u("Sede"));
    e->cmdGravar->click();
    ASSERT_EQ(f->editor(), nullptr) << mostrado().toStdString();
    // The save goes through the lists tab by tab: both Monday periods come before Wednesday's,
    // although Monday's second was entered after it, and Sunday comes last despite its day 1.
    // Within a day the list's order is kept.
    EXPECT_EQ(guardados(), (QStringList{u("2 14:00-18:00 Tarde"), u("2 08:00-12:00 Manhã"), u("4 14:00-18:00 Tarde"),
                                        u("1 10:00-12:00 Domingo")}));
    // Opened again: by start hour, Sunday on the seventh tab; only the tab on view is enabled.
    e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(periodos(e->mvclsLvwSegunda), (QStringList{u("08:00-12:00 Manhã"), u("14:00-18:00 Tarde")}));
    EXPECT_EQ(periodos(e->mvclsLvwDomingo), QStringList{u("10:00-12:00 Domingo")});
    EXPECT_EQ(e->ssTabMain->tabText(6), u("&7 Domingo"));
    // Turning to a tab enables its frame, disables the one left and moves the focus to the new
    // tab's list.
    e->ssTabMain->setCurrentIndex(6);
    EXPECT_TRUE(e->fraPag[6]->isEnabled());
    EXPECT_FALSE(e->fraPag[0]->isEnabled());
    EXPECT_TRUE(e->lvwDias[6]->hasFocus());
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Estab, TheDialogRefusesOverlapsBlankHoursAndAnEndNotAfterTheStartChangingNoList)
{
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    struct Caso {
        QList<int> dias;
        QString ini, fim;
        QString recusa; // empty: accepted
    };
    // Each case meets Monday 08:00-12:00 and Wednesday 09:30-09:45. Both ends of a period belong
    // to it: 12:00-14:00 shares 12:00 with Monday's and is refused, while 12:01-14:00 is accepted.
    // An end equal to the start counts as not after it. A refusal holds for all the ticked days,
    // so with three days ticked even Tuesday, which is free, stays empty.
    const std::vector<Caso> casos{
        {{0}, u("12:00"), u("14:00"), Dialogo_::TextoSobreposto}, // touching
        {{0}, u("10:00"), u("11:00"), Dialogo_::TextoSobreposto}, // inside
        {{0}, u("07:00"), u("13:00"), Dialogo_::TextoSobreposto}, // covering
        {{0, 1, 2}, u("09:00"), u("10:00"), Dialogo_::TextoSobreposto}, // Wednesday refuses: Monday and Tuesday unchanged too
        {{0}, QString(), u("14:00"), Dialogo_::TextoHoraInvalida},
        {{0}, u("14:00"), u("14:00"), Dialogo_::TextoFimAntes},
        {{0}, u("15:00"), u("14:00"), Dialogo_::TextoFimAntes},
        {{0, 1}, u("12:01"), u("14:00"), QString()},
    };
    for (const Caso &c : casos) {
        // The lists belong to the editor and outlive each dialog, so they are emptied and filled
        // again; otherwise one case would be judged against the periods of another.
        for (CListViewManager *m : e->listas()) m->listView()->rows()->clearRows();
        e->AddItemToListView(2, u("08:00"), u("12:00"), u("Manhã"));
        e->AddItemToListView(4, u("09:30"), u("09:45"), u("Pausa"));
        messages.clear();
        // Built directly on the editor's lists and never run modally, so the test can set the
        // fields in line and read result() after the click.
        Dialogo_ dlg(e->listas(), e);
        // "N" prepares the dialog for a new period, with nothing filled in; the next test passes
        // "A" and the period to alter.
        dlg.prepara(u("N"), {}, {}, {});
        for (int i : c.dias) dlg.chkDias[size_t(i)]->setChecked(true);
        dlg.ehorInicio->setHora(c.ini);
        dlg.ehorFim->setHora(c.fim);
        dlg.txtDescricao->setText(u("Nova"));
        dlg.cmdGravar->click();
        const std::string nome = (c.ini + u'-' + c.fim).toStdString();
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(messages.entries.isEmpty()) << nome << mostrado().toStdString();
            EXPECT_EQ(dlg.result(), QDialog::Accepted) << nome;
            EXPECT_EQ(periodos(e->mvclsLvwSegunda), (QStringList{u("08:00-12:00 Manhã"), u("12:01-14:00 Nova")}));
            EXPECT_EQ(periodos(e->mvclsLvwTerca), QStringList{u("12:01-14:00 Nova")});
            continue;
        }
        ASSERT_EQ(messages.entries.size(), 1) << nome;
        EXPECT_EQ(messages.entries[0].text, c.recusa) << nome;
        EXPECT_EQ(messages.entries[0].title, Dialogo_::TituloRecusa);
        // A dialog that was neither accepted nor closed still has QDialog's initial result,
        // Rejected, so this shows that the refusal did not accept it.
        EXPECT_NE(dlg.result(), QDialog::Accepted) << nome;
        EXPECT_EQ(periodos(e->mvclsLvwSegunda), QStringList{u("08:00-12:00 Manhã")}) << nome;
        EXPECT_TRUE(periodos(e->mvclsLvwTerca).isEmpty()) << nome;
        EXPECT_EQ(periodos(e->mvclslvwQuarta), QStringList{u("09:30-09:45 Pausa")}) << nome;
    }
    EXPECT_EQ(Dialogo_(e->listas(), e).txtDescricao->maxLength(), 30);
    e->cmdCancelar->click();
}

TEST_F(Estab, AlteringAPeriodFollowsTheTicksAcrossTheWeekdaysThatShareIt)
{
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    // 09:00-13:00 M stands on Monday and Tuesday and is altered on both in one go. Tuesday's
    // afternoon and Wednesday's period of the same hours but another description must come through
    // untouched.
    e->AddItemToListView(2, u("09:00"), u("13:00"), u("M"));
    e->AddItemToListView(3, u("09:00"), u("13:00"), u("M"));
    e->AddItemToListView(3, u("14:00"), u("15:00"), u("T"));
    e->AddItemToListView(4, u("09:00"), u("13:00"), u("Outra"));
    Dialogo_ dlg(e->listas(), e);
    // These original hours and description tell which rows are being altered. They go on doing so
    // while the fields are changed below, even after a refused attempt.
    dlg.prepara(u("A"), u("09:00"), u("13:00"), u("M"));
    // Ticked where the whole period is found: Monday and Tuesday, not Wednesday's other description.
    EXPECT_TRUE(dlg.chkDias[0]->isChecked());
    EXPECT_TRUE(dlg.chkDias[1]->isChecked());
    EXPECT_FALSE(dlg.chkDias[2]->isChecked());
    // Wider hours reach Tuesday's 14:00: refused there, itself no obstacle.
    dlg.ehorFim->setHora(u("14:00"));
    dlg.cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    messages.clear();
    // Tuesday unticked, Thursday ticked: Monday rewritten, Tuesday's removed, Thursday's added.
    dlg.ehorInicio->setHora(u("09:30"));
    dlg.ehorFim->setHora(u("13:00"));
    dlg.txtDescricao->setText(u("Manhã"));
    dlg.chkDias[1]->setChecked(false);
    dlg.chkDias[3]->setChecked(true);
    // The new 09:30-13:00 lies within Monday's old 09:00-13:00 and passes only because a row being
    // altered is not compared with itself.
    dlg.cmdGravar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
    EXPECT_EQ(periodos(e->mvclsLvwSegunda), QStringList{u("09:30-13:00 Manhã")});
    EXPECT_EQ(periodos(e->mvclsLvwTerca), QStringList{u("14:00-15:00 T")});
    EXPECT_EQ(periodos(e->mvclsLvwQuinta), QStringList{u("09:30-13:00 Manhã")});
    EXPECT_EQ(periodos(e->mvclslvwQuarta), QStringList{u("09:00-13:00 Outra")});
    // Wednesday ticked while altering its other description's hours: that row is rewritten.
    Dialogo_ outro(e->listas(), e);
    outro.prepara(u("A"), u("09:30"), u("13:00"), u("Manhã"));
    // Wednesday's period is called Outra and not Manhã, so it is not among the rows being altered
    // and stands in the way like any other.
    outro.chkDias[2]->setChecked(true);
    outro.cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1) << "09:30-13:00 overlaps Wednesday's 09:00-13:00";
    e->cmdCancelar->click();
}

TEST_F(Estab, ContinueAddingKeepsTheTicksForTheNextPeriodAndCancelKeepsWhatWasAdded)
{
    // Both windows follow this setting: the dialog stays open after each period, and the editor
    // after each establishment. It is set before either opens.
    MainMod::ContinuaAdicionar = true;
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    // Written out instead of using noDialogo, which saves once and leaves the closing to the
    // dialog. Here the dialog stays open, so the steps must end with Cancelar or the click that
    // opened it would not return.
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *p = static_cast<Dialogo_ *>(dlg);
        p->chkDias[0]->setChecked(true);
        p->chkDias[4]->setChecked(true);
        // The days are ticked once, before the loop. Each save blanks the hours and the
        // description but keeps the ticks, so the second period lands on Monday and Friday as
        // well.
        for (const auto &[ini, fim] : {std::pair{u("14:00"), u("18:00")}, std::pair{u("08:00"), u("12:00")}}) {
            p->ehorInicio->setHora(ini);
            p->ehorFim->setHora(fim);
            p->txtDescricao->setText(u("P"));
            p->cmdGravar->click();
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(p->ehorInicio->Hora(), QString());
            EXPECT_EQ(p->txtDescricao->text(), QString());
            EXPECT_TRUE(p->chkDias[4]->isChecked());
        }
        p->cmdCancelar->click();
    });
    e->cmdAdicionar[0]->click();
    EXPECT_EQ(periodos(e->mvclsLvwSegunda), (QStringList{u("14:00-18:00 P"), u("08:00-12:00 P")}));
    EXPECT_EQ(periodos(e->mvclsLvwSexta), (QStringList{u("14:00-18:00 P"), u("08:00-12:00 P")}));
    // The editor's own continue adding keeps district, municipality and periods.
    sql(raiz, u("INSERT INTO TabDistritos (Codigo, Descricao) VALUES ('00003', 'Braga')"));
    auto *distrito = qobject_cast<QLineEdit *>(e->campo(u("Distrito")));
    // Offscreen nothing activates the editor the dialog leaves: as a window manager does.
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    distrito->setFocus();
    // The code is completed and looked up when the field is left, hence the real key presses and
    // the Tab: "3" becomes "00003" and the label shows Braga.
    QTest::keyClicks(distrito, u("3"));
    QTest::keyClick(distrito, Qt::Key_Tab);
    EXPECT_EQ(e->rotuloDe(u("Distrito"))->text(), u("Braga"));
    e->txtDescricao->setText(u("Loja 1"));
    e->cmdGravar->click();
    // The same editor still open, with its description emptied, means that the save went through;
    // a refused save would have kept the text.
    ASSERT_EQ(f->editor(), e) << mostrado().toStdString();
    EXPECT_EQ(e->txtDescricao->text(), QString());
    EXPECT_EQ(distrito->text(), u("00003"));
    EXPECT_EQ(e->rotuloDe(u("Distrito"))->text(), u("Braga"));
    EXPECT_EQ(periodos(e->mvclsLvwSexta).size(), 2);
    e->txtDescricao->setText(u("Loja 2"));
    e->cmdGravar->click();
    e->cmdCancelar->click();
    // The second establishment got code 00002 without the test typing one. Its four rows are two
    // periods on each of Monday and Friday, carried over from the first.
    EXPECT_EQ(guardados(u("00002")).size(), 4);
    // An empty Concelho is stored as an empty text: a null would turn the whole concatenation into
    // null.
    EXPECT_EQ(valor(u("SELECT Distrito || '|' || Concelho FROM TabEstabelecimentos WHERE Codigo = '00002'")), u("00003|"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Estab, DeletingOffersTheSelectedPeriodsOrAllWithTheSameHours)
{
    estabelecimento(u("00001"));
    // A, C and D share 09:00-13:00 on Monday, Tuesday and Friday under different descriptions. B
    // lies inside A's hours without being equal to them, and E has other hours on a day that loses
    // D.
    periodo(u("00001"), 2, u("09:00"), u("13:00"), u("A"));
    periodo(u("00001"), 2, u("09:30"), u("12:00"), u("B"));
    periodo(u("00001"), 3, u("09:00"), u("13:00"), u("C"));
    periodo(u("00001"), 6, u("09:00"), u("13:00"), u("D"));
    periodo(u("00001"), 6, u("14:00"), u("18:00"), u("E"));
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    ListView *segunda = e->lvwDias[0];
    // Leaves exactly these rows selected: the old selection is cleared first, and the Rows flag
    // extends each index in column 0 to its whole row.
    auto seleciona = [&](const QList<int> &linhas) {
        segunda->selectionModel()->clear();
        for (int r : linhas)
            segunda->selectionModel()->select(segunda->rows()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // The chooser closed without a choice removes nothing.
    segunda->setSelectedRow(0);
    seleciona({0});
    // Answers count the options from 1, and 0 closes the chooser without a choice. The answer is
    // set before the click, which asks for it at once.
    messages.answerAlert(0);
    e->cmdEliminar[0]->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].title, frmTabEstabelecimentosIns::TituloEliminar);
    EXPECT_EQ(messages.entries[0].options, (QStringList{u("O Período Seleccionado"), u("Todos Com as Mesmas Características")}));
    EXPECT_EQ(periodos(e->mvclsLvwSegunda).size(), 2);
    // All with the same hours: 09:00-13:00 leaves every weekday, whatever its description.
    messages.answerAlert(2);
    e->cmdEliminar[0]->click();
    EXPECT_EQ(periodos(e->mvclsLvwSegunda), QStringList{u("09:30-12:00 B")});
    EXPECT_TRUE(periodos(e->mvclsLvwTerca).isEmpty());
    EXPECT_EQ(periodos(e->mvclsLvwSexta), QStringList{u("14:00-18:00 E")});
    // Several selected: the question for several, the first option removes only those.
    e->AddItemToListView(2, u("14:00"), u("15:00"), u("F"));
    // Monday now holds B and the newly added F, and both are selected.
    seleciona({0, 1});
    messages.clear();
    messages.answerAlert(1);
    e->cmdEliminar[0]->click();
    EXPECT_EQ(messages.entries[0].options.first(), u("Os Períodos Seleccionados"));
    EXPECT_TRUE(periodos(e->mvclsLvwSegunda).isEmpty());
    EXPECT_EQ(periodos(e->mvclsLvwSexta), QStringList{u("14:00-18:00 E")});
    // An empty list asks nothing; altering it only focuses it.
    messages.clear();
    e->cmdEliminar[0]->click();
    e->cmdAlterar[0]->click();
    EXPECT_TRUE(messages.entries.isEmpty());
    EXPECT_TRUE(segunda->hasFocus());
    // Cancelar leaves the table as it was.
    e->cmdCancelar->click();
    // All five inserted rows are still stored, although the lists had lost four of them: A, C and
    // D by their hours, and B by selection.
    EXPECT_EQ(guardados().size(), 5);
}

TEST_F(Estab, AFailingPeriodInsertRollsTheRowBackAndKeepsTheEditor)
{
    estabelecimento(u("00001"));
    periodo(u("00001"), 2, u("09:00"), u("13:00"), u("A"));
    periodo(u("00001"), 0, u("09:00"), u("13:00"), u("Dia zero"));
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    int n = 0;
    // Counts over all seven lists, so a period of day 0 would be noticed on whichever tab it
    // turned up.
    for (CListViewManager *m : e->listas()) n += m->listView()->rowCount();
    EXPECT_EQ(n, 1) << "a weekday outside 1..7 is not shown";
    // The trigger refuses a period by its start hour alone, so the failure comes from the server
    // in the middle of the save, with the editor's own checks already passed.
    TestDb::exec(raiz, {u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF NEW.HoraIni = '20:00' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$"),
                        u("CREATE TRIGGER recusa BEFORE INSERT ON TabEstabelecimentosHorario FOR EACH ROW EXECUTE FUNCTION recusa()")});
    struct Caso {
        QString ini, descricao, erro;
    };
    // The second description has 31 characters, one more than the dialog's field takes, so it is
    // put straight into the list. The server then refuses it, and its message names the limit of
    // 30.
    for (const Caso &c : {Caso{u("20:00"), u("Noite"), u("recusado")}, Caso{u("19:00"), QString(31, u'x'), u("30")}}) {
        messages.clear();
        e->AddItemToListView(7, c.ini, u("21:00"), c.descricao);
        e->txtDescricao->setText(u("Alterada"));
        e->cmdGravar->click();
        ASSERT_EQ(messages.entries.size(), 1) << c.ini.toStdString();
        EXPECT_TRUE(messages.entries[0].text.contains(c.erro)) << messages.entries[0].text.toStdString();
        EXPECT_EQ(f->editor(), e);
        EXPECT_EQ(valor(u("SELECT Descricao FROM TabEstabelecimentos")), u("Sede"));
        // The save replaces the stored periods with those in the lists. Finding both old rows
        // again, even day 0, which no list holds, shows that their removal was rolled back
        // together with the new description.
        EXPECT_EQ(guardados(), (QStringList{u("2 09:00-13:00 A"), u("0 09:00-13:00 Dia zero")}));
        EXPECT_TRUE(auditoria().isEmpty());
        // Saturday's list is where day 7 put the refused period. Left there, the 20:00 period
        // would make the next case fail for the wrong reason.
        e->mvclsLvwSabado->listView()->rows()->clearRows();
    }
    // Without them the save goes through, and the row of day 0 is gone.
    messages.clear();
    // The description typed above is still in the editor and is saved with it. Only periods held
    // by a list are written again, which is how day 0 disappears.
    e->cmdGravar->click();
    EXPECT_EQ(f->editor(), nullptr) << mostrado().toStdString();
    EXPECT_EQ(guardados(), QStringList{u("2 09:00-13:00 A")});
}

TEST_F(Estab, ViewModeLocksTheTabsAndAStoredPlaceCodeGoneStaysSilently)
{
    sql(raiz, u("INSERT INTO TabConcelhos (Codigo, Descricao) VALUES ('00002', 'Guimarães')"));
    // District 00009 has no row in TabDistritos, while municipality 00002 has one. The first
    // therefore shows its code with an empty label, and the second shows its description.
    estabelecimento(u("00001"), u("00009"), u("00002"));
    periodo(u("00001"), 2, u("09:00"), u("13:00"), u("A"));
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdVer);
    ASSERT_NE(e, nullptr);
    // The whole tab widget is locked, so the view stays on Monday; its list is filled all the
    // same.
    EXPECT_FALSE(e->ssTabMain->isEnabled());
    EXPECT_FALSE(e->cmdAdicionar[0]->isEnabled());
    EXPECT_FALSE(e->cmdEliminar[0]->isEnabled());
    EXPECT_EQ(e->ssTabMain->currentIndex(), 0);
    EXPECT_EQ(periodos(e->mvclsLvwSegunda), QStringList{u("09:00-13:00 A")});
    EXPECT_EQ(qobject_cast<QLineEdit *>(e->campo(u("Distrito")))->text(), u("00009"));
    EXPECT_EQ(e->rotuloDe(u("Distrito"))->text(), QString());
    EXPECT_EQ(e->rotuloDe(u("Concelho"))->text(), u("Guimarães"));
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// The establishment editor on two tabs and the period dialog (MARVOLEN_SHOTS=<folder> saves them).
TEST_F(Estab, ScreenshotsOfTheEditorAndThePeriodDialog)
{
    sql(raiz, u("INSERT INTO TabDistritos (Codigo, Descricao) VALUES ('00003', 'Braga')"));
    sql(raiz, u("INSERT INTO TabConcelhos (Codigo, Descricao) VALUES ('00002', 'Guimarães')"));
    estabelecimento(u("00001"), u("00003"), u("00002"));
    periodo(u("00001"), 2, u("09:00"), u("13:00"), u("Manhã"));
    periodo(u("00001"), 2, u("14:00"), u("18:00"), u("Tarde"));
    periodo(u("00001"), 7, u("09:00"), u("12:30"), u("Sábado de manhã"));
    abre();
    frmTabEstabelecimentosIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    // Only direct children are checked, because their geometry is in the window's own coordinates;
    // deeper widgets are placed relative to their own parents. One that sticks out would be cut
    // off on screen.
    for (QWidget *w : e->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(e->rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_LT(e->width(), 700);
    TestShots::guarda(e, u("frmTabEstabelecimentosIns_Segunda"));
    // Tab index 5 is Saturday, the day stored as 7.
    e->ssTabMain->setCurrentIndex(5);
    TestShots::guarda(e, u("frmTabEstabelecimentosIns_Sabado"));
    e->ssTabMain->setCurrentIndex(0);
    // Altering works on the selected period, so a row is selected before the button is clicked.
    e->lvwDias[0]->setSelectedRow(0);
    // Registered before the click on cmdAlterar below. It must end by closing the dialog, or that
    // click would not return.
    Modal::quandoAbrir([](QDialog *dlg) {
        TestShots::guarda(dlg, u("frmTabEstabelecimentosInsHorario"));
        for (QWidget *w : dlg->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(dlg->rect().contains(w->geometry())) << w->objectName().toStdString();
        static_cast<Dialogo_ *>(dlg)->cmdCancelar->click();
    });
    e->cmdAlterar[0]->click();
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

} // namespace

} // namespace FicheiroEstabelecimentosTest

