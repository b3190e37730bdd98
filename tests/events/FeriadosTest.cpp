// The holidays: a year's styles and tips, the saves and deletes, and the window with its editor and
// chooser offscreen as the working user.
#include "Fixture.h"
#include "support/Quando.h"
#include "support/Shots.h"

#include "common/controls/Edatas.h"
#include "common/controls/SelOpta.h"
#include "core/Routines.h"
#include "db/Connection.h"
#include "db/Openers.h"
#include "events/VistaCalendario.h"
#include "events/calendar/DadosFeriados.h"
#include "events/frmTabFeriados.h"
#include "events/frmTabFeriadosIns.h"
#include "events/frmTabFeriadosSelAlteraElimina.h"
#include "ui/ListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace FicheiroFeriadosTest {

using TesteEventos::ComViaturas;
using Feriados::Linha;

namespace {

// Seven rows become six days. The style's second letter is F for a yearly row (year 0) and A for a
// row of one year; the ending is _G when both place codes are empty and _R when either is set. Two
// or more rows on one day give VAR instead, whatever their own styles would be.
TEST(FeriadosAno, StylesAndTipsOfEachDay)
{
    // After the row number come the year (0 for a yearly holiday), month, day, description,
    // district code, municipality code, and then the names of the two places in the same order.
    const QList<Linha> linhas{
        {1, 0, 1, 1, u("Ano Novo"), u(""), u(""), u(""), u("")},
        {2, 2024, 3, 29, u("Sexta-feira Santa"), u(""), u(""), u(""), u("")},
        {3, 0, 6, 13, u("Santo António"), u(""), u("01106"), u(""), u("Lisboa")},
        {4, 2024, 6, 13, u("Marchas"), u("00011"), u("01106"), u("Lisboa"), u("Lisboa")},
        {5, 0, 2, 29, u("Bissexto"), u(""), u(""), u(""), u("")},
        {6, 2024, 8, 15, u("Local sem nomes "), u("00099"), u(""), u(""), u("")},
        {7, 0, 8, 20, u("Só distrito"), u("00011"), u(""), u("Lisboa"), u("")},
    };
    using M = QMap<QString, std::pair<QString, QString>>;
    // Reduces the result to style and tip pairs, so one comparison checks both the values and that
    // no extra day is present.
    auto mapa = [](const QMap<QString, Feriados::DiaAno> &m) {
        M r;
        for (auto it = m.begin(); it != m.end(); ++it) r[it.key()] = {it->estilo, it->dica};
        return r;
    };
    // Rows 3 and 4 share 13 June: the style becomes VAR and the tips are joined with " / " in list
    // order. Each tip puts the place names, district first, in brackets after the description. Row
    // 6 has a district code without a name, so it gets no brackets and loses its trailing space,
    // but the code alone still makes it _R.
    EXPECT_EQ(mapa(Feriados::diasDoAno(2024, linhas)),
              (M{{u("2024-01-01"), {u("FF_G"), u("Ano Novo")}},
                 {u("2024-02-29"), {u("FF_G"), u("Bissexto")}},
                 {u("2024-03-29"), {u("FA_G"), u("Sexta-feira Santa")}},
                 {u("2024-06-13"), {u("VAR"), u("Santo António (Lisboa) / Marchas (Lisboa Lisboa)")}},
                 {u("2024-08-15"), {u("FA_R"), u("Local sem nomes")}},
                 {u("2024-08-20"), {u("FF_R"), u("Só distrito (Lisboa)")}}}));
    // 29 February of a common year marks no day and the others still are.
    const M comum = mapa(Feriados::diasDoAno(2023, linhas));
    // Both dates are checked because a date built from 29 February could also roll over to 1
    // March; the row has to drop out instead.
    EXPECT_FALSE(comum.contains(u("2023-02-29")));
    EXPECT_FALSE(comum.contains(u("2023-03-01")));
    // The rows of 2024 still mark 2023 here: 13 June is VAR because Marchas, a 2024 row, counts
    // beside Santo António. The function places rows by month and day without filtering on their
    // year, so the caller has to pass just the rows that apply to the year.
    EXPECT_EQ(comum.value(u("2023-06-13")).first, u("VAR"));
    // Seven rows, less 29 February, less one for the two that share 13 June, leave five days.
    EXPECT_EQ(comum.size(), 5);
}

// The answer is a list parted by semicolons. Empty parts are skipped and spaces trimmed, so ";7;;"
// gives 7 and an empty text gives an empty list, which is a success. One part that is not a
// positive whole number fails the whole answer: "12;1 OR 1=1" does not yield 12.
TEST(FeriadosAno, TheChoosersAnswerAsRecordNumbers)
{
    // An empty optional stands for an answer that must be refused, which is different from a list
    // with no numbers.
    struct Caso {
        const char *escolha;
        std::optional<QList<qint64>> numeros;
    };
    for (const Caso &c : {Caso{"12;15", QList<qint64>{12, 15}}, Caso{"", QList<qint64>{}}, Caso{";7;;", QList<qint64>{7}},
                          Caso{" 9 ", QList<qint64>{9}}, Caso{"12;1 OR 1=1", std::nullopt}, Caso{"0", std::nullopt},
                          Caso{"-3", std::nullopt}, Caso{"4;x", std::nullopt}}) {
        SCOPED_TRACE(c.escolha);
        const Result<QList<qint64>> r = Feriados::numeros(u(c.escolha));
        // Success is compared first; the numbers are read further down only when there is a value
        // to read.
        ASSERT_EQ(r.ok(), c.numeros.has_value());
        if (r) {
            EXPECT_EQ(*r, *c.numeros);
        }
    }
}

// Adds to the vehicle fixture what the data tests and the window tests share: rows put straight
// into the table, the table read back as text, and a server that can be made to refuse one row.
class FeriadosBase : public ComViaturas {
protected:
    // Inserts by plain SQL, bypassing Feriados::grava, so the audit counts in the tests hold just
    // what the code under test wrote. The returned record number comes from the same statement.
    qint64 feriado(int ano, int mes, int dia, const QString &descricao, const QString &distrito = u(""),
                   const QString &concelho = u(""))
    {
        // The three texts go in through one arg call, which replaces them in a single pass, so a
        // percent sign in a description is not taken for a later placeholder.
        return empresa
            .scalar(u("INSERT INTO Feriados (Ano, Mes, Dia, Descricao, Distrito, Concelho) VALUES (%1, %2, %3, '%4', '%5', '%6') "
                      "RETURNING NumRegisto")
                        .arg(ano)
                        .arg(mes)
                        .arg(dia)
                        .arg(descricao, distrito, concelho))
            .toLongLong();
    }
    // concat_ws leaves out NULL values but keeps empty strings, so the separators tell them apart:
    // "De novo|||" before the user name means that both place codes were stored as empty strings.
    QStringList linhas()
    {
        return empresa.column(u("SELECT concat_ws('|', Ano, Mes, Dia, Descricao, Distrito, Concelho, Utilizador) FROM Feriados "
                                "ORDER BY NumRegisto"));
    }
    // A statement of Feriados that the server refuses for `descricao`.
    void recusa(const char *quando, const QString &descricao)
    {
        // The function has to serve updates and deletes. A delete has no NEW row, so COALESCE
        // falls back to OLD, while an update is judged by its new description. The return value
        // matters as well: a BEFORE trigger that returns NULL makes PostgreSQL skip the row
        // silently, so a delete that is allowed must give back OLD.
        empresa.exec({u("CREATE FUNCTION recusa_feriado() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF COALESCE(NEW.Descricao, OLD.Descricao) = '%1' THEN RAISE EXCEPTION 'recusado'; END IF; "
                        "RETURN COALESCE(NEW, OLD); END $$")
                          .arg(descricao)});
        // The function and trigger names are fixed, so a second call on the same database would
        // fail at CREATE FUNCTION; call it once per test.
        empresa.exec({u("CREATE TRIGGER recusa BEFORE %1 ON Feriados FOR EACH ROW EXECUTE FUNCTION recusa_feriado()")
                          .arg(QLatin1String(quando))});
    }
};

using FeriadosDados = FeriadosBase;

// The mode and the record number go both ways: "N" inserts and sets the number, "A" updates the
// row with that number. When that row is gone, the save inserts instead and reports it by changing
// the mode to "N" and the number to the new row's.
TEST_F(FeriadosDados, SavesInsertAlterAndInsertAgainARowGone)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    QString modo = u("N");
    qint64 n = 0;
    ASSERT_TRUE(Feriados::grava(cn, modo, n, {0, 5, 1, u("Trabalhador"), u(""), u("")}, u("01-05-2024")));
    EXPECT_EQ(modo, u("N"));
    modo = u("A");
    ASSERT_TRUE(Feriados::grava(cn, modo, n, {2024, 5, 2, u("Trabalhador 2"), u("00011"), u("")}, u("02-05-2024")));
    EXPECT_EQ(modo, u("A"));
    // Removes the row behind the caller's back, so the next save in mode "A" finds nothing to
    // update.
    empresa.exec({u("DELETE FROM Feriados")});
    const qint64 antigo = n;
    ASSERT_TRUE(Feriados::grava(cn, modo, n, {2024, 5, 3, u("De novo"), u(""), u("")}, u("03-05-2024")));
    EXPECT_EQ(modo, u("N"));
    EXPECT_NE(n, antigo);
    EXPECT_EQ(linhas(), QStringList{u("2024|5|3|De novo|||") + login.nome});
    // The third audit entry carries N although the caller asked for A: the audit records what was
    // done, not what was requested.
    EXPECT_EQ(auditoria(), (QStringList{u("TB|N|01-05-2024|Feriado :"), u("TB|A|02-05-2024|Feriado :"),
                                        u("TB|N|03-05-2024|Feriado :")}));

    // The stored row is still "De novo"; the trigger fires because it looks at the new description
    // first.
    recusa("UPDATE", u("Recusado"));
    modo = u("A");
    const Status s = Feriados::grava(cn, modo, n, {2024, 5, 3, u("Recusado"), u(""), u("")}, u("03-05-2024"));
    EXPECT_FALSE(s);
    EXPECT_EQ(modo, u("A")); // nothing done: the caller's mode stays
    EXPECT_EQ(linhas(), QStringList{u("2024|5|3|De novo|||") + login.nome});
    // The refused update adds no audit entry to the three above.
    EXPECT_EQ(auditoria().size(), 3);
}

// The result counts rows deleted, not numbers given: 99999 matches nothing and is passed over
// without an error, so three numbers give 2. The audit gets one entry for each of those two rows.
TEST_F(FeriadosDados, DeletesAllOrNoneAndAuditsTheRowsDeleted)
{
    const qint64 a = feriado(0, 5, 1, u("A")), b = feriado(0, 5, 1, u("B")), c = feriado(0, 5, 1, u("C"));
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const Result<int> r = Feriados::elimina(cn, {a, c, 99999}, u("2024-05-01"));
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 2);
    EXPECT_EQ(empresa.column(u("SELECT Descricao FROM Feriados")), QStringList{u("B")});
    EXPECT_EQ(auditoria(), (QStringList{u("TB|E|2024-05-01|Feriados"), u("TB|E|2024-05-01|Feriados")}));

    const qint64 d = feriado(0, 5, 1, u("D"));
    recusa("DELETE", u("B"));
    // The row that can be deleted comes first in the list and the refused one second. D must still
    // be there afterwards, so a refusal undoes the whole call, its audit entries included.
    const Result<int> falha = Feriados::elimina(cn, {d, b}, u("2024-05-01"));
    ASSERT_FALSE(falha);
    EXPECT_TRUE(falha.error().text.contains(u("recusado")));
    EXPECT_EQ(empresa.column(u("SELECT Descricao FROM Feriados ORDER BY Descricao")), (QStringList{u("B"), u("D")}));
    EXPECT_EQ(auditoria().size(), 2);
}

// Holds the window under test. Rows are put in before abre(), because the window reads them when
// it opens; a later change by SQL shows only after a reload.
class FeriadosJanela : public FeriadosBase {
protected:
    std::unique_ptr<frmTabFeriados> janela;
    void SetUp() override
    {
        FeriadosBase::SetUp();
        // Has to come before abre(): the tests count on the window opening on 2024 and on 2023
        // being there to choose.
        MainMod::CriaListaAnos(2024);
        // The district and the municipality share the name Lisboa but have different codes, so the
        // checks on codes tell them apart where the names cannot.
        empresa.exec({u("INSERT INTO TabDistritos (Codigo, Descricao) VALUES ('00011', 'Lisboa')")});
        empresa.exec({u("INSERT INTO TabConcelhos (Codigo, Descricao) VALUES ('01106', 'Lisboa')")});
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up is still there for its
        // destructor.
        janela.reset();
        FeriadosBase::TearDown();
    }
    void abre()
    {
        janela = std::make_unique<frmTabFeriados>();
        janela->show();
    }
    void selecciona(const char *dia)
    {
        janela->ssYear->seleccionaDia(u(dia));
    }
    QString estilo(const char *dia) { return janela->ssYear->estiloDia(u(dia)); }
    QString dica(const char *dia) { return janela->ssYear->valorDia(u(dia)); }
    // Where the view draws a day.
    QPoint ponto(const QDate &d)
    {
        // Asks the view itself which day lies at a point, on a grid of 3 pixels, so the test needs
        // no knowledge of the layout. The first hit is returned, which lies at the top edge of the
        // day's cell.
        for (int y = 0; y < janela->ssYear->height(); y += 3)
            for (int x = 0; x < janela->ssYear->width(); x += 3)
                if (janela->ssYear->diaEm({x, y}) == d) return {x, y};
        // Records a failure without stopping the test; the caller then gets the point (0, 0).
        ADD_FAILURE() << "no point for " << d.toString().toStdString();
        return {};
    }
};

TEST_F(FeriadosJanela, ShowsTheYearsHolidaysWithStylesTipsAndHighlight)
{
    feriado(0, 6, 13, u("Santo António"), u(""), u("01106"));
    feriado(2024, 6, 13, u("Marchas"));
    feriado(2024, 3, 29, u("Sexta-feira Santa"));
    feriado(0, 2, 29, u("Bissexto"));
    feriado(0, 5, 1, u("Trabalhador"));
    abre();
    EXPECT_EQ(janela->eselAno->Chave(), u("2024"));
    EXPECT_EQ(janela->ssYear->inicio(), QDate(2024, 1, 1));
    EXPECT_EQ(janela->ssYear->fim(), QDate(2024, 12, 31));
    EXPECT_EQ(estilo("2024-06-13"), u("VAR"));
    // The place name comes from the municipality table through code 01106; the inserted row holds
    // just the code.
    EXPECT_EQ(dica("2024-06-13"), u("Santo António (Lisboa) / Marchas"));
    EXPECT_EQ(estilo("2024-03-29"), u("FA_G"));
    EXPECT_EQ(estilo("2024-05-01"), u("FF_G"));
    EXPECT_EQ(estilo("2024-02-29"), u("FF_G"));
    EXPECT_EQ(estilo("2024-05-02"), u(""));
    // The legend's boxes take their styles' colours.
    EXPECT_EQ(janela->lblVAR->text(), u("Vários Feriados"));
    EXPECT_EQ(janela->findChild<QLabel *>(u("shpFF_G"))->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(janela->findChild<QLabel *>(u("shpFA_R"))->palette().color(QPalette::Window), QColor(0, 255, 255));

    selecciona("2024-06-13");
    // The highlight follows the selected day's style: VAR has a black ground and needs white text,
    // while a single-holiday style such as FA_G keeps the calendar's own text colour. A day
    // without a style falls back to black on white.
    EXPECT_EQ(janela->ssYear->fundoSeleccao, QColor(0, 0, 0));
    EXPECT_EQ(janela->ssYear->textoSeleccao, QColor(255, 255, 255));
    selecciona("2024-03-29");
    EXPECT_EQ(janela->ssYear->fundoSeleccao, QColor(0, 255, 0));
    EXPECT_EQ(janela->ssYear->textoSeleccao, janela->ssYear->corTexto());
    selecciona("2024-05-02");
    EXPECT_EQ(janela->ssYear->fundoSeleccao, QColor(Qt::white));
    EXPECT_EQ(janela->ssYear->textoSeleccao, QColor(Qt::black));

    // The tip of the day under the pointer; none off the days.
    emit janela->ssYear->ratoMove(Qt::NoButton, Qt::NoModifier, ponto(QDate(2024, 6, 13)));
    EXPECT_EQ(janela->ssYear->toolTip(), u("Santo António (Lisboa) / Marchas"));
    emit janela->ssYear->ratoMove(Qt::NoButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(janela->ssYear->toolTip(), u(""));
    TestShots::guarda(janela.get(), u("feriados_janela"));

    // Another year: the yearly holidays stay, 29 February is gone, the rest of 2024 too.
    janela->eselAno->setChave(u("2023"));
    // In 2024 this day was VAR. Marchas belongs to that year alone, so in 2023 the yearly row
    // stands by itself and shows its own style, FF_R because it has a municipality.
    EXPECT_EQ(estilo("2023-06-13"), u("FF_R"));
    EXPECT_EQ(dica("2023-06-13"), u("Santo António (Lisboa)"));
    EXPECT_EQ(estilo("2023-03-29"), u(""));
    EXPECT_EQ(estilo("2023-05-01"), u("FF_G"));
    // The day does not exist in the 2023 calendar at all, which is more than having no style.
    EXPECT_FALSE(janela->ssYear->temDia(u("2023-02-29")));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(FeriadosJanela, AddsAltersAndViewsThroughTheEditor)
{
    abre();
    selecciona("2024-06-13");
    {
        // The handler is set before the click, since it has to fill in and close the editor that
        // the click opens; the checks on the table come after that.
        Quando<frmTabFeriadosIns> q({[&](frmTabFeriadosIns &e) {
            EXPECT_EQ(e.windowTitle(), u("Feriado :"));
            EXPECT_EQ(e.edatData->ConteudoAMD(), u("2024-06-13"));
            EXPECT_EQ(e.txtDescricao->maxLength(), 40);
            // With the switch on, the year is saved as 0 even though the date box shows 2024,
            // hence "0|6|13" below.
            e.chkTodosOsAnos->setChecked(true);
            e.txtDescricao->setText(u("Santo António"));
            e.txtConcelho->setText(u("1106"));
            // The box must hold the focus first; otherwise moving to the save button would not
            // count as leaving it and the code would stay "1106".
            e.txtConcelho->setFocus();
            e.cmdGravar->setFocus(); // leaving the box looks the code up and pads it
            EXPECT_EQ(e.txtConcelho->text(), u("01106"));
            EXPECT_EQ(e.lblConcelho->text(), u("Lisboa"));
            TestShots::guarda(&e, u("feriados_editor"));
            e.cmdGravar->click();
        }});
        janela->cmdAdicionar->click();
    }
    EXPECT_EQ(linhas(), QStringList{u("0|6|13|Santo António||01106|") + login.nome});
    // The audit shows the full date from the editor, although the row itself stores year 0.
    EXPECT_EQ(auditoria(), QStringList{u("TB|N|13-06-2024|Feriado :")});
    EXPECT_EQ(estilo("2024-06-13"), u("FF_R")); // reloaded

    // One holiday on the day: the editor opens on it at once; unticking the yearly switch keeps it
    // to the year shown.
    {
        Quando<frmTabFeriadosIns> q({[&](frmTabFeriadosIns &e) {
            EXPECT_TRUE(e.chkTodosOsAnos->isChecked());
            EXPECT_EQ(e.lblConcelho->text(), u("Lisboa"));
            e.chkTodosOsAnos->setChecked(false);
            e.cmdGravar->click();
        }});
        janela->cmdAlterar->click();
    }
    // Year 0 has become the year of the date shown, so the style turns from FF_R to FA_R while the
    // municipality keeps it _R.
    EXPECT_EQ(linhas(), QStringList{u("2024|6|13|Santo António||01106|") + login.nome});
    EXPECT_EQ(estilo("2024-06-13"), u("FA_R"));

    // View: every field locked but "&Cancelar"; nothing reloads or writes.
    {
        Quando<frmTabFeriadosIns> q({[&](frmTabFeriadosIns &e) {
            for (QWidget *w : std::initializer_list<QWidget *>{e.edatData, e.chkTodosOsAnos, e.txtDescricao, e.txtDistrito,
                                                                 e.txtConcelho, e.cmdGravar})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(e.cmdCancelar->isEnabled());
            e.cmdCancelar->click();
        }});
        janela->cmdVer->click();
    }
    // Still the insert and the alteration from before; viewing wrote no entry.
    EXPECT_EQ(auditoria().size(), 2);

    // An empty date is refused, the editor open; an empty description asks, and "Voltar" stays.
    selecciona("2024-06-14");
    messages.answerAlert(1);
    {
        // One editor goes through two refused saves. The date is emptied while the description is
        // filled, then the other way round, so each refusal can have only one cause.
        Quando<frmTabFeriadosIns> q({[&](frmTabFeriadosIns &e) {
                                         e.edatData->setConteudoAMD(u(""));
                                         e.txtDescricao->setText(u("X"));
                                         e.cmdGravar->click();
                                         EXPECT_TRUE(e.isVisible());
                                         e.edatData->setConteudoAMD(u("2024-06-14"));
                                         e.txtDescricao->setText(u(""));
                                         e.cmdGravar->click();
                                         EXPECT_TRUE(e.isVisible());
                                         e.cmdCancelar->click();
                                     }});
        janela->cmdAdicionar->click();
    }
    // The first save stops at the date and does not go on to ask about the description; otherwise
    // there would be more than two messages.
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].text, u("Data Invalida\n-"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(messages.entries[1].title, u("Registo sem Descrição!"));
    EXPECT_EQ(messages.entries[1].options, (QStringList{u("Voltar"), u("Continuar")}));
    // Cancelling after the refused saves leaves just the row saved earlier.
    EXPECT_EQ(linhas().size(), 1);

    // A day without holidays: "A&lterar" tells so and opens nothing.
    messages.clear();
    janela->cmdAlterar->click();
    EXPECT_EQ(messages.texts(), QStringList{frmTabFeriados::TextoSemFeriados});
}

TEST_F(FeriadosJanela, TheChooserPicksOneOrChecksSeveralAndDeletesThem)
{
    // Three of the four rows fall on 1 May 2024. "Outro ano" has the same day and month but
    // belongs to 2023, so it must neither be listed nor deleted.
    const qint64 a = feriado(0, 5, 1, u("Alfa"));
    feriado(2024, 5, 1, u("Beta"), u("00011"));
    const qint64 c = feriado(0, 5, 1, u("Gama"));
    feriado(2023, 5, 1, u("Outro ano"));
    abre();
    selecciona("2024-05-01");
    // Alter: the chooser of one, the editor on the row chosen.
    {
        // One click opens two dialogs in turn, the chooser and then the editor, so both handlers
        // have to be in place before it.
        Quando<frmTabFeriadosSelAlteraElimina> q({[&](frmTabFeriadosSelAlteraElimina &s) {
            EXPECT_EQ(s.windowTitle(), u("Seleccione o Feriado a Alterar:"));
            EXPECT_FALSE(s.lvwFeriados->checkBoxes());
            EXPECT_FALSE(s.cmdInverter->isVisible());
            const ListViewModel *r = s.lvwFeriados->rows();
            ASSERT_EQ(r->count(), 3);
            EXPECT_EQ(r->cells(0).mid(0, 4), (QStringList{u("Alfa"), u("Sim"), u("Todos"), u("Todos")}));
            EXPECT_EQ(r->cells(1).mid(0, 4), (QStringList{u("Beta"), u("Não"), u("00011 - Lisboa"), u("Todos")}));
            TestShots::guarda(&s, u("feriados_escolha"));
            // Rows count from 0, so this picks Gama; a choice other than the first shows that the
            // editor follows the selection.
            s.lvwFeriados->setSelectedRow(2);
            s.cmdSeleccionar->click();
        }});
        Quando<frmTabFeriadosIns> e({[&](frmTabFeriadosIns &ed) {
            EXPECT_EQ(ed.txtDescricao->text(), u("Gama"));
            ed.cmdCancelar->click();
        }});
        janela->cmdAlterar->click();
    }
    // The close box cancels: no editor.
    {
        Quando<frmTabFeriadosSelAlteraElimina> q({[&](frmTabFeriadosSelAlteraElimina &s) { s.close(); }});
        janela->cmdVer->click();
    }
    // Delete: nothing checked is told; two checked are deleted after the confirmation.
    messages.answerDelete(true);
    {
        Quando<frmTabFeriadosSelAlteraElimina> q({[&](frmTabFeriadosSelAlteraElimina &s) {
            EXPECT_EQ(s.windowTitle(), u("Seleccione o(s) Feriado(s) a Eliminar:"));
            EXPECT_TRUE(s.lvwFeriados->checkBoxes());
            // The list manager loads its rows checked: "&Inverter" leaves none.
            EXPECT_EQ(s.lvwFeriados->rows()->isChecked(0) + s.lvwFeriados->rows()->isChecked(1) +
                          s.lvwFeriados->rows()->isChecked(2),
                      3);
            s.cmdInverter->click();
            // With nothing checked the chooser reports it and stays open, so the same handler can
            // go on.
            s.cmdSeleccionar->click();
            EXPECT_TRUE(s.isVisible());
            // Inverting again checks all three rows; unchecking row 1 then leaves Alfa and Gama to
            // delete and Beta to stay.
            s.cmdInverter->click();
            s.lvwFeriados->rows()->setChecked(1, false);
            s.cmdSeleccionar->click();
        }});
        janela->cmdEliminar->click();
    }
    ASSERT_EQ(messages.entries.size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries[0].text, u("Não Seleccionou quaisquer feriados!"));
    EXPECT_EQ(messages.entries[1].text, u("Pretende Eliminar o(s) Feriado(s) Seleccionado(s)?"));
    EXPECT_EQ(messages.entries[1].title, u("Confirmar Eliminação :"));
    EXPECT_EQ(empresa.column(u("SELECT Descricao FROM Feriados ORDER BY Descricao")), (QStringList{u("Beta"), u("Outro ano")}));
    EXPECT_EQ(auditoria(), (QStringList{u("TB|E|2024-05-01|Feriados"), u("TB|E|2024-05-01|Feriados")}));
    // Beta alone is left on the day, a row of 2024 with a district: the calendar was reloaded
    // after the delete, or it would still show VAR.
    EXPECT_EQ(estilo("2024-05-01"), u("FA_R"));
    (void)a;
    (void)c;

    // One holiday left: asked at once, without the chooser; a delete the server refuses is shown and
    // keeps the row.
    recusa("DELETE", u("Beta"));
    // Drops the two messages of the first delete, so the count below covers just this one.
    messages.clear();
    messages.answerDelete(true);
    janela->cmdEliminar->click();
    // The confirmation comes first, then the server's error.
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_TRUE(messages.entries[1].text.contains(u("recusado")));
    EXPECT_EQ(empresa.column(u("SELECT Descricao FROM Feriados ORDER BY Descricao")), (QStringList{u("Beta"), u("Outro ano")}));
    // Both entries are from the earlier delete.
    EXPECT_EQ(auditoria().size(), 2);
}

// The right is taken away for the delete button alone. The refusal is the sole message, so the
// right is checked before the confirmation is asked, and the refresh button goes on working.
TEST_F(FeriadosJanela, EachButtonAsksItsOwnKey)
{
    feriado(0, 5, 1, u("Alfa"));
    recusaDireito(frmTabFeriados::Nome, u("cmdEliminar"));
    abre();
    selecciona("2024-05-01");
    janela->cmdEliminar->click();
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(linhas().size(), 1);
    messages.clear();
    // Emptied by SQL, so the window learns of it only through the refresh that follows.
    empresa.exec({u("DELETE FROM Feriados")});
    janela->cmdRefresh->click();
    EXPECT_EQ(estilo("2024-05-01"), u(""));
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace
} // namespace FicheiroFeriadosTest
