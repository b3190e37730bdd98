// The code lookups against a company of the test server: exact lookups with zero fill, the
// not-found box, the record search dialog ("\", "/", "..."), its listing, choice and cancels.
#include "Pesquisa.h"
#include "support/EmpresaAberta.h"
#include "support/Text.h"
#include "support/Wait.h"

#include "common/controls/SelOpta.h"
#include "common/lookups/PesquisaTabelas.h"
#include "common/lookups/cPesqTabelas.h"
#include "common/lookups/frmWPesq.h"
#include "core/UserSettings.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>


namespace FicheiroLookupsTest {

using Pesquisa::cabecalhos;
using Pesquisa::coluna;
using Pesquisa::quandoPronto;
using Pesquisa::Dica;

namespace {


class Lookups : public Pesquisa::ComCampo {
protected:
    Lookups() : ComCampo("pesq") {}
    void SetUp() override
    {
        ComCampo::SetUp();
        // Codes are stored five wide. The two Fiat rows differ in the characters that act as
        // wildcards, O'Neil brings an apostrophe, and "al" occurs in both Alfa Romeo and Opel
        // Calibra but starts just the first.
        sql(emp, u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('00007', 'Volvo'), ('00012', 'Renault'), "
                   "('00120', 'Alfa Romeo'), ('00200', 'Fiat 50% _off_'), ('00201', 'Fiat 50 off'), "
                   "('00300', 'O''Neil Trucks'), ('00400', 'Opel Calibra'), ('00500', 'Seat')"));
    }
    // The result is true when the code is not found or the search is cancelled. It is false for a
    // found row, a choice or a blank box, but also when the query or the connection fails, so
    // false alone does not prove a row was found.
    bool marca(const QString &codigo, bool lista = false, const QString &omissao = u("Todas"))
    {
        txt->setText(codigo);
        return PesquisaTabelas.Marcas(txt, lbl, lista, omissao);
    }
};

TEST_F(Lookups, AnExactCodeIsZeroFilledAndShowsItsRow)
{
    // The blanks are trimmed before the fill, so " 7 " becomes "00007".
    EXPECT_FALSE(marca(u(" 7 ")));
    EXPECT_EQ(txt->text(), u("00007"));
    EXPECT_EQ(lbl->text(), u("Volvo"));
    EXPECT_FALSE(marca(u("120")));
    EXPECT_EQ(lbl->text(), u("Alfa Romeo"));
    // A blank box runs no search: emptied, the neutral caption back.
    EXPECT_FALSE(marca(u("   ")));
    EXPECT_EQ(txt->text(), QString());
    EXPECT_EQ(lbl->text(), u("Todas"));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(Lookups, ACodeNotInTheTableIsToldEmptiedAndKeepsTheFocus)
{
    // Fills box and label with a valid row first, so the checks below show that the failed lookup
    // cleared them.
    ASSERT_FALSE(marca(u("7")));
    // Moves the focus away, so that finding it on txt at the end proves the lookup brought it
    // back.
    outro->setFocus();
    // Longer than the width: compared as typed, never cut.
    EXPECT_TRUE(marca(u("000007")));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].title, u("Registo Inexistente:"));
    EXPECT_EQ(messages.entries[0].text, Dica);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Information);
    EXPECT_EQ(txt->text(), QString());
    EXPECT_EQ(lbl->text(), u("Todas"));
    EXPECT_EQ(janela.focusWidget(), txt);
}

TEST_F(Lookups, BackslashSearchesTheDescriptionAndAChoiceFillsTheField)
{
    bool visto = false;
    // The handler has to be set before the lookup, which does not return until the dialog is
    // closed. That also keeps the locals captured by reference alive while it runs.
    quandoPronto([&](frmWPesq *d) {
        visto = true;
        EXPECT_EQ(d->windowTitle(), u("Pesquisa de Registos"));
        EXPECT_EQ(d->txtKey->text(), u("al"));
        EXPECT_EQ(d->eselColuna->Chave(), u("Descricao"));
        EXPECT_EQ(cabecalhos(d), (QStringList{u("Código"), u("Descrição"), u("NumRegisto")}));
        // The record number travels with the row but is not meant to be seen; zero width and a
        // hidden section are both accepted.
        EXPECT_TRUE(d->lvwTabela->header()->sectionSize(2) == 0 || d->lvwTabela->header()->isSectionHidden(2));
        // Anywhere in the description, without regard to case, ordered by it.
        EXPECT_EQ(coluna(d, 1), (QStringList{u("Alfa Romeo"), u("Opel Calibra")}));
        EXPECT_EQ(d->staInfo2->text(), u("Nº. de Registos: 2"));
        EXPECT_EQ(d->lvwTabela->rows()->boldCell(0), 0);
        // The second row is picked on purpose: a dialog that returned its first row would give
        // Alfa Romeo and fail below.
        d->lvwTabela->setSelectedRow(1);
        d->cmdSelecionar->click();
    });
    EXPECT_FALSE(marca(u("\\al")));
    EXPECT_TRUE(visto);
    EXPECT_EQ(txt->text(), u("00400"));
    EXPECT_EQ(lbl->text(), u("Opel Calibra"));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(frmWPesq::carregado()); // unloaded after it was shown
}

TEST_F(Lookups, SlashSearchesTheCodeColumnAndEscCancels)
{
    quandoPronto([&](frmWPesq *d) {
        EXPECT_EQ(d->eselColuna->Chave(), u("codigo"));
        // The text after the slash is searched for anywhere in the code and is not zero-filled.
        // "12" therefore finds 00012 and 00120, where a filled "00012" would find just one.
        EXPECT_EQ(coluna(d, 0), (QStringList{u("00012"), u("00120")}));
        QTest::keyClick(d->txtKey, Qt::Key_Escape);
    });
    EXPECT_TRUE(marca(u("/12")));
    // Cancelled after a search text: the box and the label are emptied; the default comes back.
    EXPECT_EQ(txt->text(), QString());
    EXPECT_EQ(lbl->text(), u("Todas"));
}

TEST_F(Lookups, EveryWayOutWithoutAChoiceIsACancel)
{
    // Each entry ends the dialog in its own way, and the loop below expects the same outcome from
    // them all.
    const std::function<void(frmWPesq *)> saidas[] = {
        [](frmWPesq *d) { d->cmdCancelar->click(); },
        [](frmWPesq *d) { QTest::keyClick(d->lvwTabela, Qt::Key_Escape); },
        [](frmWPesq *d) { d->close(); }, // the close box: never the highlighted row
    };
    for (const auto &sai : saidas) {
        ASSERT_FALSE(marca(u("7")));
        bool visto = false;
        quandoPronto([&](frmWPesq *d) {
            visto = true;
            // With rows listed, a way out that took the highlighted one would change the field and
            // be noticed.
            EXPECT_GT(d->lvwTabela->rowCount(), 0);
            sai(d);
        });
        // Browse with a valid code: kept as it was.
        EXPECT_TRUE(PesquisaTabelas.Marcas(txt, lbl, true, u("Todas")));
        EXPECT_TRUE(visto);
        // Unlike a cancel after a typed search such as "/12", which empties the box, a cancelled
        // browse keeps the code and label it started with.
        EXPECT_EQ(txt->text(), u("00007"));
        EXPECT_EQ(lbl->text(), u("Volvo"));
    }
}

TEST_F(Lookups, ASelectWithNoRowSelectedLeavesTheDialogOpen)
{
    quandoPronto([&](frmWPesq *d) {
        EXPECT_EQ(d->lvwTabela->rowCount(), 0);
        EXPECT_EQ(d->staInfo2->text(), u("Nº. de Registos: 0"));
        // The maximum stays at 1 even with no rows, because a QProgressBar whose minimum and
        // maximum are both 0 shows a busy indicator instead of a finished bar.
        EXPECT_EQ(d->prgEvo->maximum(), 1);
        d->cmdSelecionar->click();
        EXPECT_TRUE(d->isVisible());
        // The handler must end the dialog itself, since the refused select leaves it open and the
        // lookup waiting.
        d->reject();
    });
    EXPECT_TRUE(marca(u("\\nada assim")));
}

TEST_F(Lookups, PercentAndUnderscoreAreWildcardsAndQuotesFindThemselves)
{
    QList<QStringList> achados;
    quandoPronto([&](frmWPesq *d) {
        // One dialog runs the searches one after the other. The results are checked below by
        // position, so a phrase added or moved here must be matched there.
        for (const char *frase : {"O'Neil", "50%", "_off_", "FIAT", "50 o", "\\", "o'n", "50_off", "v%o", "Fi_t%off"}) {
            d->txtKey->setText(u(frase));
            d->cmdPesq->click();
            achados << coluna(d, 1);
        }
        EXPECT_TRUE(d->lvwTabela->hasFocus());
        d->reject();
    });
    EXPECT_TRUE(PesquisaTabelas.Marcas(txt, lbl, true, QString()));
    ASSERT_EQ(achados.size(), 10);
    EXPECT_EQ(achados[0], QStringList{u("O'Neil Trucks")});
    // "%" matches any run of characters, even none, so "50%" also finds the row that has no
    // percent sign after the 50.
    EXPECT_EQ(achados[1], (QStringList{u("Fiat 50% _off_"), u("Fiat 50 off")}));
    EXPECT_EQ(achados[2], QStringList{u("Fiat 50% _off_")}); // "off" with a character on each side
    EXPECT_EQ(achados[3], (QStringList{u("Fiat 50% _off_"), u("Fiat 50 off")}));
    // In the other Fiat row a percent sign stands between the 50 and the blank, so "50 o" does not
    // occur there.
    EXPECT_EQ(achados[4], QStringList{u("Fiat 50 off")});
    EXPECT_TRUE(achados[5].isEmpty()) << "a backslash is itself, no escape";
    EXPECT_EQ(achados[6], QStringList{u("O'Neil Trucks")});
    // "_" stands for exactly one character. It matches the blank in "50 off", but "50% _off_" has
    // three characters between "50" and "off".
    EXPECT_EQ(achados[7], QStringList{u("Fiat 50 off")});
    EXPECT_EQ(achados[8], QStringList{u("Volvo")});
    // Both wildcards at once: "_" takes the "a" of Fiat and "%" takes whatever lies between the
    // "t" and "off".
    EXPECT_EQ(achados[9], (QStringList{u("Fiat 50% _off_"), u("Fiat 50 off")}));
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
}

// Typed by key, the apostrophe stays one in the search box, as in every text box, and finds its
// row, with search as you type as without.
TEST_F(Lookups, AnApostropheTypedInTheSearchBoxFindsItsRow)
{
    for (const bool aoEscrever : {false, true}) {
        QStringList achados;
        QString escrito;
        quandoPronto([&](frmWPesq *d) {
            // Set in each round, so the outcome does not depend on the setting saved by an earlier
            // dialog.
            d->chkPesqChange->setChecked(aoEscrever);
            d->txtKey->clear();
            d->txtKey->setFocus();
            // The box selects its text once it has the focus, on the next turn of the event loop.
            EXPECT_TRUE(TestWait::until([&] { return d->txtKey->hasFocus(); }));
            // Lets that pending selection happen before any key is sent. If it came between two
            // keys, the next one would replace the letters already typed.
            QCoreApplication::processEvents();
            QTest::keyClicks(d->txtKey, u("o'neil"));
            escrito = d->txtKey->text();
            // With search as you type no Return is sent, so the row found then comes from the
            // typing alone.
            if (!aoEscrever) QTest::keyClick(d->txtKey, Qt::Key_Return);
            achados = coluna(d, 1);
            d->reject();
        });
        EXPECT_TRUE(PesquisaTabelas.Marcas(txt, lbl, true, QString()));
        EXPECT_EQ(escrito, u("o'neil")) << aoEscrever;
        EXPECT_EQ(achados, QStringList{u("O'Neil Trucks")}) << aoEscrever;
    }
    EXPECT_TRUE(messages.entries.isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(Lookups, HeadersSortBothWaysInTurnAndEnterChoosesInTheList)
{
    quandoPronto([&](frmWPesq *d) {
        ASSERT_EQ(d->lvwTabela->rowCount(), 8);
        // Emitting the header's signal stands in for a mouse click. The first sort is descending,
        // so 00500, the highest code, comes first.
        d->lvwTabela->header()->sectionClicked(0);
        EXPECT_EQ(d->lvwTabela->rows()->headerText(0), u("Código (Des.)"));
        EXPECT_EQ(coluna(d, 0).first(), u("00500"));
        // The direction turns with each click, whichever column is clicked: this second click
        // sorts ascending although the column is new. The mark also leaves the first header.
        d->lvwTabela->header()->sectionClicked(1);
        EXPECT_EQ(d->lvwTabela->rows()->headerText(0), u("Código"));
        EXPECT_EQ(d->lvwTabela->rows()->headerText(1), u("Descrição (Asc.)"));
        EXPECT_EQ(coluna(d, 1).first(), u("Alfa Romeo"));
        // Enter in the search box lists, and moves to the list; Enter there chooses.
        d->txtKey->setFocus();
        d->txtKey->setText(u("seat"));
        QTest::keyClick(d->txtKey, Qt::Key_Return);
        EXPECT_EQ(coluna(d, 1), QStringList{u("Seat")});
        EXPECT_TRUE(d->lvwTabela->hasFocus());
        // The single row found is already selected, so Return takes Seat and the lookup returns
        // false.
        QTest::keyClick(d->lvwTabela, Qt::Key_Return);
    });
    EXPECT_FALSE(PesquisaTabelas.Marcas(txt, lbl, true, QString()));
    EXPECT_EQ(txt->text(), u("00500"));
}

TEST_F(Lookups, SearchAsYouTypeNeverMixesTwoListings)
{
    bool aMeio = false;
    quandoPronto([&](frmWPesq *d) {
        d->chkPesqChange->setChecked(true);
        // A change that arrives while the listing of "o" runs: listed once that one returns.
        QTimer::singleShot(0, d, [&, d] {
            // Records whether the change really came during a listing. Without this the test could
            // pass with the two searches simply run one after the other.
            aMeio = d->aListar();
            d->txtKey->setText(u("fiat"));
        });
        // This change starts the listing to be interrupted, so the zero timer above must already
        // be waiting when it is made.
        d->txtKey->setText(u("o"));
        // Both conditions are needed: the box already says "fiat" while the listing of "o" is
        // still finishing.
        TestWait::until([&] { return d->txtKey->text() == u("fiat") && !d->aListar(); }, 2000);
        // "o" would list Volvo and others that "fiat" does not, so a row left over from the first
        // listing would show here.
        EXPECT_EQ(coluna(d, 1), (QStringList{u("Fiat 50% _off_"), u("Fiat 50 off")}));
        EXPECT_EQ(d->staInfo2->text(), u("Nº. de Registos: 2"));
        d->reject();
    });
    EXPECT_TRUE(PesquisaTabelas.Marcas(txt, lbl, true, QString()));
    EXPECT_TRUE(aMeio);
    // The box's state is the user's setting for the next time.
    EXPECT_EQ(UserSettings().value(u("WMarvolen/joao/SearchChange")).toString(), u("1"));
}

TEST_F(Lookups, OnlyAtTheStartWhenTheUserAsksForIt)
{
    // Must be written before the dialog opens, as its check boxes take their state from the
    // settings.
    UserSettings().setValue(u("WMarvolen/joao/SearchPrincipio"), u("1"));
    quandoPronto([&](frmWPesq *d) {
        EXPECT_TRUE(d->chkSoPrincipio->isChecked());
        EXPECT_FALSE(d->chkPesqChange->isChecked());
        EXPECT_EQ(coluna(d, 1), QStringList{u("Alfa Romeo")}); // not "Opel Calibra"
        d->chkSoPrincipio->setChecked(false);
        d->cmdPesq->click();
        EXPECT_EQ(coluna(d, 1), (QStringList{u("Alfa Romeo"), u("Opel Calibra")}));
        d->reject();
    });
    EXPECT_TRUE(marca(u("\\al")));
    // Unticking the box in the dialog is saved too, even though the search itself was cancelled.
    EXPECT_EQ(UserSettings().value(u("WMarvolen/joao/SearchPrincipio")).toString(), u("0"));
}

TEST_F(Lookups, TheEngineFormatsSortsAndReadsTypedColumnsBack)
{
    sql(emp, u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES "
               "('00001', 'Porto', 1234.5), ('00002', 'Braga', 1234.25), ('00003', 'Faro', NULL), ('00004', 'Beja', -5)"));
    cPesqTabelas motor;
    QLineEdit caixa;
    QLabel data, tipo;
    motor.AssignObjects({&caixa, &data, &tipo});
    // Columns are given in threes: caption, width and alignment, where 0 is left.
    motor.AssignColumns({u("Código"), 1000, 0, u("Data"), 1200, 0, u("Tipo"), 900, 0, u("Km"), 900, 1});
    // Formats also come in threes, one set per column: kind, decimals and the option list. Here
    // the kinds are text, date, options and number.
    motor.AssignFormats({0, 0, QString(), 3, 0, QString(), 4, 0, u("A:Alfa;B:Beta;"), 1, 1, QString()});
    motor.AssignFields({u("Codigo"), u("Dia"), u("Letra"), u("TotalKilometros")});
    // Four columns are given and three are added. Date, option and number columns each get a
    // companion named ORD_ plus the caption, which holds the value to sort by; the text column
    // needs none.
    ASSERT_EQ(motor.Columns().size(), 7u);
    EXPECT_EQ(motor.Columns()[4].Caption, u("ORD_Data"));
    EXPECT_EQ(motor.Columns()[6].Caption, u("ORD_Km"));
    // The table has no Dia or Letra, so the statement makes them up. Its columns come in another
    // order than in AssignFields, because they are matched by name.
    const QString sqlLista = u("select NumRegisto, Codigo, Descricao, TotalKilometros, "
                               "case Codigo when '00002' then '2024-01-31' when '00003' then NULL else '2023-12-01' end as Dia, "
                               "case Codigo when '00001' then 'B' else 'A' end as Letra from TabItinerarios order by Codigo");
    ASSERT_TRUE(motor.Load(emp, sqlLista));
    ListView *l = motor.dialogo()->lvwTabela;
    ASSERT_EQ(l->rowCount(), 4);
    // The list shows the option's caption, so the key B of the first row appears as Beta.
    EXPECT_EQ(coluna(motor.dialogo(), 2), (QStringList{u("Beta"), u("Alfa"), u("Alfa"), u("Alfa")}));
    EXPECT_EQ(l->rows()->text(2, 3), QString()); // a Null amount shows nothing
    EXPECT_EQ(l->rows()->text(2, 1), QString());
    // Amounts sort by value, dates by their stored text, options by their key.
    motor.SortByColumn(3); // the first click sorts descending
    // Descending by value gives 1234.5, 1234.25, the Null and then -5, so a Null amount sorts
    // where zero would.
    EXPECT_EQ(coluna(motor.dialogo(), 0), (QStringList{u("00001"), u("00002"), u("00003"), u("00004")}));
    EXPECT_EQ(l->rows()->headerText(3), u("Km (Des.)"));
    motor.SortByColumn(3);
    EXPECT_EQ(coluna(motor.dialogo(), 0), (QStringList{u("00004"), u("00003"), u("00002"), u("00001")}));
    // The third sort in a row, hence descending again: 00002 has the latest date. The next one is
    // ascending and puts the only B last.
    motor.SortByColumn(1);
    EXPECT_EQ(coluna(motor.dialogo(), 0).first(), u("00002"));
    motor.SortByColumn(2);
    EXPECT_EQ(coluna(motor.dialogo(), 0).last(), u("00001"));
    // Values are read from the selected row, and after the last sort the final row is 00001.
    l->setSelectedRow(l->rowCount() - 1);
    // The stored key comes back, not the "Beta" on show.
    EXPECT_EQ(motor.ReadColumnValue(u("Letra"), 0).toString(), u("B"));
    // The field name is matched without regard to case or surrounding blanks, and a field that has
    // no visible column can be read as well.
    EXPECT_EQ(motor.ReadColumnValue(u(" numregisto "), 0).toString(), TestDb::scalar(emp, u("select NumRegisto from TabItinerarios where Codigo = '00001'")));
    EXPECT_EQ(motor.ReadColumnValue(u("TotalKilometros"), 0).value<Money>(), *Money::parse(u("1234.5")));
    // An unknown name gives an invalid value and no error, so callers can tell it from an empty
    // one.
    EXPECT_FALSE(motor.ReadColumnValue(u("Nenhum"), 0).isValid());
    EXPECT_FALSE(motor.ReadColumnValue(u("Codigo"), 9).isValid());
    // A refused query leaves the list empty and comes back as the error.
    EXPECT_FALSE(motor.Load(emp, u("select * from NaoExiste")));
    // The four rows of the earlier load are gone as well; a failed load does not leave old data on
    // show.
    EXPECT_EQ(l->rowCount(), 0);
    EXPECT_EQ(motor.dialogo()->staInfo2->text(), u("Nº. de Registos: 0"));
}

TEST_F(Lookups, MalformedColumnsAreRefusedAndChangeNothing)
{
    cPesqTabelas motor;
    // The one valid definition. Each of the three calls after it breaks a rule: an incomplete set
    // of three, a first column not aligned left, and two formats for one column.
    motor.AssignColumns({u("Código"), 1000, 0});
    motor.AssignColumns({u("A"), 100});
    motor.AssignColumns({u("A"), 100, 1});
    motor.AssignFormats({0, 0, QString(), 0, 0, QString()});
    ASSERT_EQ(messages.entries.size(), 3);
    EXPECT_EQ(messages.entries[0].text, u("Erro Na Definição das Colunas"));
    EXPECT_EQ(messages.entries[1].text, u("A Primeira Coluna do ListView Tem Que Ser Alinhada à Esquerda!"));
    EXPECT_EQ(messages.entries[1].title, u("Atenção:"));
    EXPECT_EQ(messages.entries[2].text, u("Erro Na Definição das Formatações!"));
    EXPECT_EQ(messages.entries[2].icon, Msg::Icon::Critical);
    ASSERT_EQ(motor.Columns().size(), 1u);
    EXPECT_EQ(motor.Columns()[0].Caption, u("Código"));
}

TEST_F(Lookups, TheEngineTakesNoTimeFormatAColumnOfOneStaysText)
{
    cPesqTabelas motor;
    motor.AssignColumns({u("Hora"), 800, 0, u("Tipo"), 1000, 0, u("Km"), 900, 1});
    // Kind 5 is not refused; the column falls back to text and no message appears. The last set
    // gives a number column with two decimals.
    motor.AssignFormats({5, 0, QString(), 4, 0, u("A:Alfa;"), 1, 2, QString()});
    EXPECT_TRUE(messages.entries.empty());
    // Three columns plus two for sorting: the column that fell back to text gets none.
    ASSERT_EQ(motor.Columns().size(), 5u);
    EXPECT_EQ(motor.Columns()[0].FormatType, ColumnFormat::Text);
    EXPECT_EQ(motor.Columns()[1].FormatType, ColumnFormat::OptionList);
    EXPECT_EQ(motor.Columns()[2].FormatType, ColumnFormat::Number);
    EXPECT_EQ(motor.Columns()[2].Decimals, 2);
    EXPECT_EQ(motor.Columns()[3].Caption, u("ORD_Tipo"));
    EXPECT_EQ(motor.Columns()[4].Caption, u("ORD_Km"));
    // A sorting column points back to the column it serves, here from position 4 to the Km column
    // at 2.
    EXPECT_EQ(motor.Columns()[4].SourceColumn, 2);
}

TEST_F(Lookups, AFailingQueryIsShownNeverTakenForNotFound)
{
    // The row 00007 is still there, but the lookup's query now fails on the missing column.
    sql(emp, u("ALTER TABLE TabMarcas RENAME COLUMN Descricao TO Nome"));
    // False, because true together with the not-found box would claim that the code does not
    // exist.
    EXPECT_FALSE(marca(u("7")));
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.startsWith(u("Ocorreu um Falha!"))) << messages.entries[0].text.toStdString();
}

TEST_F(Lookups, ACompanyThatCannotBeOpenedLeavesTheFieldAsItWas)
{
    MainMod::BaseDadosEmpresa = u("nao_existe_marvolen");
    txt->setText(u("7"));
    lbl->setText(u("antes"));
    messages.answerAlert(0);
    EXPECT_FALSE(PesquisaTabelas.Marcas(txt, lbl, false, u("Todas")));
    expectLigacaoFalhada(PickerGeral);
    // Still "7" and not "00007": the connection fails before the box is rewritten.
    EXPECT_EQ(txt->text(), u("7"));
    EXPECT_EQ(lbl->text(), u("antes"));
}

} // namespace

} // namespace FicheiroLookupsTest

