// The vehicle list: its order and colours, alter or consult by the company's rule, the filter,
// and the cascade delete of one or several vehicles.
#include "vehicle/JanelasViatura.h"

#include "common/dialogs/frmProcessando.h"
#include "common/lookups/WPesqTabelas.h"
#include "common/controls/SelOpta.h"
#include "ui/ListView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>


namespace FicheiroVehicleListTest {

namespace {

// Drives the vehicle list window through its real buttons and checks the rows left in it, the
// messages recorded and the audit lines written. The vehicles go into the database before the
// window is built, because the list shows what it read on opening; a row deleted by plain SQL
// afterwards stays in it until the window finds out. Answers are queued before the click that
// needs them, since the click runs the whole exchange before it returns.
class ListaViaturas : public JanelasViatura {
protected:
    ListaViaturas() : JanelasViatura("vls") {}
};

TEST_F(ListaViaturas, ListsEveryVehicleByCodeColouredByState)
{
    // The codes go in as 3, 1, 5, 2, 4, so the ascending order expected below cannot come from the
    // order of insertion.
    viatura(u("0003"), u("Sold"), u("L"));
    viatura(u("0001"), u("Written off"), u("B"));
    viatura(u("0005"), u("Lower case"), u("b"));
    viatura(u("0002"), u("Active"));
    viatura(u("0004"), u("Transferred"), u("T"));
    auto *l = new frmTabViaturas;
    l->show();
    EXPECT_EQ(l->windowTitle(), u("Ficha da Viatura"));
    ASSERT_EQ(codigosDaLista(*l), (QStringList{u("0001"), u("0002"), u("0003"), u("0004"), u("0005")}));
    const ListViewModel *m = l->lvwTabela->rows();
    // Row r holds code r + 1: 0001 with "B" is red, 0003 with "L" blue, 0004 with "T" green. 0002,
    // with the helper's default state, and 0005 with "b" have no colour, so the colours tell upper
    // from lower case.
    EXPECT_EQ(m->color(0), QColor(255, 0, 0));
    EXPECT_EQ(m->color(1), std::nullopt);
    EXPECT_EQ(m->color(2), QColor(0, 0, 255));
    EXPECT_EQ(m->color(3), QColor(0, 255, 0));
    EXPECT_EQ(m->color(4), std::nullopt);
    EXPECT_EQ(m->text(0, 0), u("AA-0001"));
    EXPECT_EQ(m->text(0, 2), u("Written off"));
    EXPECT_EQ(l->lvwTabela->columnWidth(3), 0); // the state is hidden
    TestShots::guarda(l, u("frmTabViaturas"));

    // Esc on the list neither closes the window nor moves the focus.
    l->lvwTabela->setFocus();
    QTest::keyClick(l->lvwTabela, Qt::Key_Escape);
    EXPECT_TRUE(l->isVisible());
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(ListaViaturas, AlterOpensAnInactiveVehicleOnlyForConsultationWhenTheCompanyAsks)
{
    viatura(u("1"), u("a"));
    viatura(u("2"), u("b"), u("B"));
    viatura(u("3"), u("c"), u("b"));
    viatura(u("4"), u("d"), u(" "));
    // The row must exist before the loop, which only runs an UPDATE.
    sql(emp, u("INSERT INTO ParamGeral (ApenasAlteraViaturaActiva) VALUES (0)"));
    auto *l = new frmTabViaturas;
    l->show();
    // With the parameter at 1, the states "B" and "b" both open in "V", while the default state
    // and a single space open in "A". So the case of the letter does not count here, although it
    // does for the colours of the list.
    const struct {
        int parametro;
        const char *modos; // per row: the record's mode
    } casos[] = {{0, "AAAA"}, {1, "AVVA"}};
    for (const auto &c : casos) {
        // The parameter changes while the same window stays open, so the list has to read it on
        // each alteration and not keep the value it had when it opened.
        sql(emp, u("UPDATE ParamGeral SET ApenasAlteraViaturaActiva = ?"), {c.parametro});
        for (int r = 0; r < 4; ++r) {
            selecciona(*l, {r});
            l->cmdAlterar->click();
            frmTabViaturasIns *f = frmTabViaturasIns::aberta();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->modo(), QString(QChar::fromLatin1(c.modos[r]))) << c.parametro << " row " << r;
            // The list is locked while the record is open, "&Fechar" apart.
            EXPECT_FALSE(l->cmdAlterar->isEnabled());
            EXPECT_TRUE(l->cmdFechar->isEnabled());
            // The record must close before the next row is tried: until then cmdAlterar is
            // disabled and a click on it does nothing.
            f->close();
            EXPECT_TRUE(l->cmdAlterar->isEnabled());
        }
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

// A quote is searched as typed; "%" and "_" are the filter's wildcards.
TEST_F(ListaViaturas, TheFilterSearchesForQuotesAsTypedWithItsWildcards)
{
    viatura(u("1"), u("O'Neil 50%_a"));
    viatura(u("2"), u("ONeil 50xxa"));
    viatura(u("3"), u("O'Neil 50% a"));
    auto *l = new frmTabViaturas;
    l->show();
    // Queued before the click on cmdPesquisar, because the filter is a modal dialog and that click
    // returns only once it has closed. The cast is unchecked and relies on the filter being the
    // next dialog to open.
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *d = static_cast<WPesqTabelas *>(dlg);
        d->eselField->setChave(u("2"));
        // The match ignores case and may start inside the text. In "O'Neil 50%_a" and "O'Neil 50%
        // a" the part after "50" satisfies "%_"; a literal "_" would have lost vehicle 3, which
        // has a space there. Vehicle 2 has no quote and drops out.
        d->txtPesq->setText(u("'neil 50%_"));
        d->cmdProcurar->click();
    });
    l->cmdPesquisar->click();
    EXPECT_EQ(codigosDaLista(*l), (QStringList{u("1"), u("3")}));
    // Refresh: the whole list again, by code.
    l->cmdRefresh->click();
    EXPECT_EQ(codigosDaLista(*l), (QStringList{u("1"), u("2"), u("3")}));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
}

// Gives a vehicle rows in its dependent tables and counts what is left of them, so a test can tell
// a complete delete from a partial one.
class EliminaViaturas : public ListaViaturas {
protected:
    // Writes one row in each of six tables, four in the loop and two after it.
    void historia(const QString &c)
    {
        for (const char *t : {"TabViaturasAbastecimentos", "TabViaturasLicencas", "TabViaturasReparacoes", "MovProduto"})
            sql(emp, u("INSERT INTO %1 (Viatura) VALUES (?)").arg(QLatin1String(t)), {c});
        // The event takes the vehicle's code as its own, so the events of two vehicles do not
        // share a code.
        sql(emp, u("INSERT INTO TabEventos (Codigo, Viatura) VALUES (?, ?)"), {c, c});
        // Document history has no Viatura column: the table name and the key together point to the
        // vehicle.
        sql(emp, u("INSERT INTO HistoricoDocumentos (Tabela, Chave) VALUES ('VIATURA', ?)"), {c});
    }
    // Adds up four tables: the vehicle, its licences, its events and its document history. After
    // viatura() and historia() the sum is 1 + 1 + 1 + 1 = 4, and 0 once those rows are gone.
    qint64 restos(const QString &c)
    {
        // A single arg() call replaces all four occurrences of %1.
        return TestDb::scalar(emp, u("SELECT (SELECT count(*) FROM TabViaturas WHERE Codigo = '%1') + "
                                     "(SELECT count(*) FROM TabViaturasLicencas WHERE Viatura = '%1') + "
                                     "(SELECT count(*) FROM TabEventos WHERE Viatura = '%1') + "
                                     "(SELECT count(*) FROM HistoricoDocumentos WHERE Chave = '%1')")
                                       .arg(c))
            .toLongLong();
    }
    static inline const QString Aviso = u("Note que ao eliminar a Viatura, todos os históricos respeitantes também são eliminados.");
};

TEST_F(EliminaViaturas, OneVehicleWithItsHistory)
{
    viatura(u("V1"), u("Carrinha"));
    viatura(u("V2"), u("Ligeiro"));
    historia(u("V1"));
    // V2 gets the same history so that the delete can be seen to stop at the chosen vehicle: V1
    // must fall to 0 and V2 stay at 4.
    historia(u("V2"));
    auto *l = new frmTabViaturas;
    l->show();
    selecciona(*l, {0});
    messages.answerDelete(true);
    l->cmdEliminar->click();
    // The warning comes first, then the question that the queued answer replies to.
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_EQ(messages.entries[0].text, Aviso);
    EXPECT_EQ(messages.entries[0].title, u("ATENÇÃO"));
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_EQ(messages.entries[1].kind, Msg::RecordingMessages::Entry::Delete);
    EXPECT_EQ(messages.entries[1].text, u("Pretende Eliminar o Registo 'V1 - Carrinha?"));
    EXPECT_EQ(messages.entries[1].title, u("Confirmar Eliminação :"));
    EXPECT_EQ(codigosDaLista(*l), QStringList{u("V2")});
    EXPECT_EQ(restos(u("V1")), 0);
    EXPECT_EQ(restos(u("V2")), 4);
    EXPECT_EQ(auditoria(), QStringList{u("TB|E|Ficha da Viatura|V1 - Carrinha (AA-V1)")});
}

TEST_F(EliminaViaturas, AFailureOnTheSecondOfThreeKeepsTheFirstDeletedAndOutOfTheList)
{
    for (const char *c : {"V1", "V2", "V3"}) {
        viatura(u(c));
        historia(u(c));
    }
    // The trigger raises only on V2's licence, so V1 is deleted whole and V2 fails within its
    // cascade. A BEFORE DELETE trigger has to return OLD for the row to go; returning null would
    // skip the row without an error.
    sql(emp, u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "IF OLD.Viatura = 'V2' THEN RAISE EXCEPTION 'licença protegida'; END IF; RETURN OLD; END $$"));
    sql(emp, u("CREATE TRIGGER recusa BEFORE DELETE ON TabViaturasLicencas FOR EACH ROW EXECUTE FUNCTION recusa()"));
    auto *l = new frmTabViaturas;
    l->show();
    selecciona(*l, {0, 1, 2});
    messages.answerDelete(true);
    l->cmdEliminar->click();
    // One warning and one question serve the three vehicles; the third message is the failure on
    // V2.
    ASSERT_EQ(messages.entries.size(), 3);
    EXPECT_EQ(messages.entries[1].text, u("Seleccionou Vários Registos\rTem a Certeza que quer eliminar?"));
    EXPECT_TRUE(messages.entries[2].text.startsWith(u("Ocorreu um Falha!"))) << messages.entries[2].text.toStdString();
    EXPECT_TRUE(messages.entries[2].text.contains(u("licença protegida")));
    EXPECT_EQ(codigosDaLista(*l), (QStringList{u("V2"), u("V3")}));
    // Each vehicle stands or falls alone. V1 stays deleted, V2 keeps its four counted rows because
    // nothing of its delete survives the failure, and V3 is untouched because the run stops there.
    EXPECT_EQ(restos(u("V1")), 0);
    EXPECT_EQ(restos(u("V2")), 4);
    EXPECT_EQ(restos(u("V3")), 4);
    EXPECT_EQ(auditoria(), QStringList{u("TB|E|Ficha da Viatura|V1 - Carrinha (AA-V1)")});

    // Without the guard, the other two go, each with its line.
    sql(emp, u("DROP TRIGGER recusa ON TabViaturasLicencas"));
    messages.clear();
    // With V1 gone, V2 and V3 are now rows 0 and 1.
    selecciona(*l, {0, 1});
    messages.answerDelete(true);
    l->cmdEliminar->click();
    EXPECT_EQ(messages.entries.size(), 2);
    EXPECT_TRUE(codigosDaLista(*l).isEmpty());
    // One line from the first run and one for each of these two: 1 + 2 = 3.
    EXPECT_EQ(auditoria().size(), 3);
}

TEST_F(EliminaViaturas, RefusedCancelledOrGoneMeanwhile)
{
    viatura(u("V1"));
    viatura(u("V2"));
    auto *l = new frmTabViaturas;
    l->show();
    // Not confirmed: nothing goes.
    selecciona(*l, {0});
    messages.answerDelete(false);
    l->cmdEliminar->click();
    EXPECT_EQ(codigosDaLista(*l).size(), 2);

    // Cancelled in the progress window before the first vehicle.
    messages.clear();
    // The click on cmdEliminar does not return until the run is over, so Cancel has to be pressed
    // from within it. The timer fires when the event loop next runs, and the window is looked up
    // among the top-level ones because the test holds no pointer to it.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<frmProcessando *>(w); p && p->isVisible()) p->cmdCancelar->click();
    });
    messages.answerDelete(true);
    l->cmdEliminar->click();
    EXPECT_EQ(codigosDaLista(*l).size(), 2);
    // The rows of the list could be right with the table already changed, so the table is counted
    // too.
    EXPECT_EQ(TestDb::scalar(emp, u("SELECT count(*) FROM TabViaturas")), u("2"));

    // Deleted by another user after the list was read: told, out of the list, no audit line.
    sql(emp, u("DELETE FROM TabViaturas WHERE Codigo = 'V1'"));
    messages.clear();
    messages.answerDelete(true);
    // No new selection is made: V1 is still the selected row after the two runs that deleted
    // nothing.
    l->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 3);
    EXPECT_EQ(messages.entries[2].text, u("Esse Registo foi Eliminado por Outro Utilizador !"));
    EXPECT_EQ(codigosDaLista(*l), QStringList{u("V2")});
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(EliminaViaturas, ARefusedRightOrABlockedCompanyDeletesNothing)
{
    viatura(u("V1"));
    recusaDireito(u("frmTabViaturas"), u("cmdEliminar"));
    auto *l = new frmTabViaturas;
    l->show();
    selecciona(*l, {0});
    l->cmdEliminar->click();
    // The right is checked before the warning and the question, so the refusal is the only
    // message.
    EXPECT_EQ(messages.texts(), QStringList{u("Acesso Negado !")});
    EXPECT_EQ(codigosDaLista(*l), QStringList{u("V1")});
    // A blocked company refuses adding, and consulting still opens.
    config.exec({u("DELETE FROM Acessos")});
    messages.clear();
    DbConnection servidor = TestDb::open(u("postgres"));
    // In PostgreSQL this sets the default for sessions started afterwards; a session already open
    // keeps its own value. It is run from a connection to another database.
    TestDb::exec(servidor, {u("ALTER DATABASE %1 SET default_transaction_read_only = on").arg(empresa.nome())});
    l->cmdAdicionar->click();
    EXPECT_EQ(frmTabViaturasIns::aberta(), nullptr);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, JanelaBase::TextoEmpresaBloqueada);
    messages.clear();
    l->cmdVer->click();
    EXPECT_NE(frmTabViaturasIns::aberta(), nullptr);
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_F(EliminaViaturas, AnEmptyListAsksNothing)
{
    auto *l = new frmTabViaturas;
    l->show();
    // With no row selected, these four buttons return without a message and without opening a
    // record.
    l->cmdEliminar->click();
    l->cmdAlterar->click();
    l->cmdVer->click();
    l->cmdExportaViatura->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(frmTabViaturasIns::aberta(), nullptr);
    // Adding works on an empty list.
    l->cmdAdicionar->click();
    ASSERT_NE(frmTabViaturasIns::aberta(), nullptr);
    EXPECT_EQ(frmTabViaturasIns::aberta()->modo(), u("N"));
    // With no code in the table the proposal starts at 1.
    EXPECT_EQ(frmTabViaturasIns::aberta()->txtCodigo->text(), u("1"));
}

} // namespace

} // namespace FicheiroVehicleListTest

