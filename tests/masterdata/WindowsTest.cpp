// The browse window and the record editor on the representative tables (Mestres::representantes)
// and the drivers' browse window, offscreen, as a working user on the test server: what the user
// sees, types and clicks, and what the database keeps.
#include "Fixture.h"
#include "common/dialogs/Modal.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/Janelas.h"
#include "common/JanelaEditor.h"
#include "common/lists/CListViewManager.h"
#include "common/lookups/WPesqTabelas.h"
#include "common/controls/SelOpta.h"
#include "common/utility/Tavik.h"
#include "core/Windows.h"
#include "masterdata/data/DadosTabelas.h"
#include "masterdata/Motoristas.h"
#include "masterdata/frmTabela.h"
#include "masterdata/frmTabelaIns.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QTest>


namespace FicheiroWindowsTest {

using namespace Tabelas;
using Mestres::ComEmpresa;

namespace {

// Each test here writes rows straight into the table, opens the browse window on one table
// description, clicks its buttons, then compares three records of the result: the list on screen,
// the table itself and the audit entries. The recorded messages are the fourth witness, and an
// empty record means the user was told nothing. A click on add, alter or view opens the editor,
// which locks the browse window until it closes. Answers to questions and handlers for modal
// dialogs have to be set before the click that raises them. The later tests repeat the essentials
// for a window standing alone and for windows opened by name in the main window's area.
class Janelas_ : public Mestres::ComJanela, public ::testing::WithParamInterface<const Descricao *> {
protected:
    const Descricao &d = *GetParam();

    frmTabela *abre() { return ComJanela::abre(d); }
    // The list column of the field (the four every table shows).
    int de(const char *campo) const
    {
        // Looked up by field name, ignoring case, because the position of a column depends on the
        // table's description; -1 when the table has no such field.
        for (int i = 0; i < d.colunas.size(); ++i)
            if (d.colunas[i].campo.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QStringList coluna(int c) const
    {
        QStringList out;
        // Reads what the list holds, not the database, so a test can tell a stale list from a
        // changed table.
        for (int i = 0; i < f->lvwTabela->rowCount(); ++i) out << f->lvwTabela->rows()->text(i, c);
        return out;
    }
    QString mostrado() const { return messages.texts().join(u'|'); }
    // The focus reaches `w` (its window may first have to become active again).
    static bool focada(QWidget *w)
    {
        // Offscreen nothing activates the window a closed dialog leaves: as a window manager does.
        w->window()->activateWindow();
        // Activation and focus arrive through the event loop, so this waits for them instead of
        // asking once.
        return TestWait::until([w] { return w->hasFocus(); }, 2000);
    }
    // The stored codes, read over the test's own connection and sorted by the server. Tests
    // compare this with coluna(0) to see whether list and table agree.
    QStringList codigos() { return TestDb::column(raiz, u("SELECT Codigo FROM %1 ORDER BY Codigo").arg(d.tabela)); }
    bool browseBloqueada() const
    {
        // Locked means that every button and the list frame are disabled. This is not the negation
        // of browseLivre(): a window left half locked fails both, so each state has to be asserted
        // by its own helper.
        for (QAbstractButton *b : {f->cmdAdicionar, f->cmdAlterar, f->cmdVer, f->cmdPesquisar, f->cmdRefresh, f->cmdEliminar, f->cmdFechar})
            if (b->isEnabled()) return false;
        return !f->fraList->isEnabled();
    }
    bool browseLivre() const
    {
        for (QAbstractButton *b : {f->cmdAdicionar, f->cmdAlterar, f->cmdVer, f->cmdPesquisar, f->cmdRefresh, f->cmdEliminar, f->cmdFechar})
            if (!b->isEnabled()) return false;
        return f->fraList->isEnabled();
    }
    void selecciona(const QList<int> &linhas)
    {
        // Cleared first, so the given rows replace the selection the window made by itself; an
        // empty list leaves no row selected.
        f->lvwTabela->selectionModel()->clear();
        for (int r : linhas)
            f->lvwTabela->selectionModel()->select(f->lvwTabela->rows()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Every TEST_P of the class runs once per description, and nomeDe makes the table readable in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Tabelas, Janelas_, ::testing::ValuesIn(Mestres::representantes()), Mestres::nomeDe);
// The drivers' browse window (its delete takes the occurrences), with the plain editor standing in
// for the driver record, which MotoristasTest covers.
INSTANTIATE_TEST_SUITE_P(Condutores, Janelas_, ::testing::Values(Mestres::comEditorSimples(Condutores::descricao())), Mestres::nomeDe);

TEST_P(Janelas_, ListsTheTableInCodeOrderWithTheSaveMoment)
{
    // Written in reverse order, so that 00001 can come first only through sorting by code.
    linha(d, u("00002"), u("Segunda"));
    linha(d, u("00001"), u("Primeira"));
    abre();
    EXPECT_EQ(f->windowTitle(), d.legenda);
    EXPECT_EQ(f->objectName(), d.janela);
    EXPECT_EQ(coluna(0), (QStringList{u("00001"), u("00002")}));
    EXPECT_EQ(coluna(1), (QStringList{u("Primeira"), u("Segunda")}));
    // Rows written by linha() carry the user "outro". The altering test relies on it to see the
    // name change to the one logged in.
    EXPECT_EQ(coluna(de("utilizador")), (QStringList{u("outro"), u("outro")}));
    EXPECT_EQ(coluna(de("datasys")).first(), u("02-01-2024 03:04"));
    EXPECT_EQ(f->cmdAlterar->text(), u("A&lterar"));
    EXPECT_EQ(f->lvwTabela->selectedRow(), 0);
    // Esc in the list goes nowhere.
    f->lvwTabela->setFocus();
    QTest::keyClick(f->lvwTabela, Qt::Key_Escape);
    EXPECT_TRUE(focada(f->lvwTabela));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// Runs five saves in one browse window, each through a new editor, and checks after each that the
// row landed in the list under its filled code and that the window was unlocked again.
TEST_P(Janelas_, AddsRowsWithTheProposedAndFilledCodes)
{
    struct Caso {
        // A null typed means that the proposal is left as it stands; otherwise it is replaced by
        // this text before saving.
        QString typed, stored;
    };
    // Each save closes the editor; the next proposal follows the codes stored.
    abre();
    QStringList guardados;
    // Codes are trimmed and then filled with zeros on the left to five characters: "7" becomes
    // 00007, "AB" becomes 000AB, " 12 " becomes 00012, and "ABCDE" is already full.
    for (const Caso &c : {Caso{QString(), u("00001")}, Caso{u("7"), u("00007")}, Caso{u("AB"), u("000AB")},
                          Caso{u(" 12 "), u("00012")}, Caso{u("ABCDE"), u("ABCDE")}}) {
        frmTabelaIns *e = editor(f->cmdAdicionar);
        ASSERT_NE(e, nullptr) << mostrado().toStdString();
        EXPECT_EQ(e->windowTitle(), d.legenda + JanelaEditor::SufixoNovo);
        EXPECT_TRUE(browseBloqueada());
        if (!c.typed.isNull()) e->txtCodigo->setText(c.typed);
        else EXPECT_EQ(e->txtCodigo->text(), u("1")); // proposed unpadded on an empty table
        // The description starts with a blank on purpose. It is kept, which is why the audit entry
        // below has two spaces after the dash.
        e->txtDescricao->setText(u(" Nova ") + c.stored);
        e->cmdGravar->click();
        EXPECT_EQ(f->editor(), nullptr) << c.stored.toStdString() << " " << mostrado().toStdString();
        EXPECT_TRUE(browseLivre());
        guardados << c.stored;
        EXPECT_EQ(f->lvwTabela->rows()->text(f->lvwTabela->selectedRow(), 0), c.stored) << "the new row, selected";
    }
    // Saved in the order 00001, 00007, 000AB, 00012, ABCDE; sorting puts 00012 before 000AB, as
    // the query does.
    guardados.sort();
    EXPECT_EQ(codigos(), guardados);
    EXPECT_EQ(coluna(0).size(), 5) << "added in place, not reloaded";
    EXPECT_EQ(auditoria().size(), 5);
    // An entry reads kind, code, description, table: N for a new row, A for an altered one, E for
    // a deleted one. New and altered rows end with legendaAuditoria, deleted ones with legenda.
    EXPECT_EQ(auditoria().first(), u("TB|N|00001 -  Nova 00001|") + d.legendaAuditoria);
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_P(Janelas_, ProposesNothingTooWideAndTheBoxTakesFiveCharacters)
{
    // With 99999 stored, the next number would be 100000, six characters for a box of five, so the
    // proposal stays empty.
    linha(d, u("99999"), u("Última"));
    abre();
    frmTabelaIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->txtCodigo->text(), QString());
    EXPECT_EQ(e->txtCodigo->maxLength(), 5);
    EXPECT_EQ(e->txtDescricao->maxLength(), 50);
    // Blank code, then blank description: the focus goes there, nothing is said or written.
    e->txtDescricao->setText(u("x"));
    e->cmdGravar->click();
    EXPECT_TRUE(e->txtCodigo->hasFocus());
    e->txtCodigo->setText(u("5"));
    // Blanks alone count as an empty description, though the box is not empty.
    e->txtDescricao->setText(u("   "));
    e->cmdGravar->click();
    EXPECT_TRUE(e->txtDescricao->hasFocus());
    // The same editor object, so a refused save neither closed nor reopened it.
    EXPECT_EQ(f->editor(), e);
    EXPECT_EQ(codigos(), QStringList{u("99999")});
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
    // The proposal button asks again.
    e->cmdProximoCodigo->click();
    // The 5 typed above is gone: 99999 is still the highest code, so asking again empties the box.
    EXPECT_EQ(e->txtCodigo->text(), QString());
}

TEST_P(Janelas_, LeavingTheCodeBoxFillsItAndEnterNeverSaves)
{
    abre();
    frmTabelaIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->txtCodigo->hasFocus());
    e->txtCodigo->setText(u("7"));
    // Enter moves to the next field, and it is leaving the box that fills the code: "7" reads
    // 00007 before anything is saved.
    QTest::keyClick(e->txtCodigo, Qt::Key_Return);
    EXPECT_TRUE(e->txtDescricao->hasFocus());
    EXPECT_EQ(e->txtCodigo->text(), u("00007"));
    e->txtDescricao->setText(u("Sete"));
    QTest::keyClick(e->txtDescricao, Qt::Key_Return);
    // On to the table's further fields, else to the save button.
    QWidget *seguinte = d.campos.isEmpty() ? static_cast<QWidget *>(e->cmdGravar) : e->campo(d.campos.first().coluna);
    EXPECT_TRUE(seguinte->hasFocus());
    // Enter was pressed in both boxes with a valid code and description, and still no row was
    // written.
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_EQ(f->editor(), e);
}

TEST_P(Janelas_, EachModeEnablesItsControlsAndFocusesItsFirstField)
{
    linha(d, u("00003"), u("Três"));
    abre();
    // One row per mode: the button that opens it, the end of the title, which controls are
    // enabled, and the control that gets the focus. The last is a function because the editor does
    // not exist yet when the table is built.
    struct Caso {
        QAbstractButton *botao;
        QString sufixo;
        bool codigo, descricao, gravar;
        QWidget *(*primeiro)(frmTabelaIns *);
    };
    const std::vector<Caso> casos{
        {f->cmdAdicionar, u(" - Entrada de Registos :"), true, true, true, [](frmTabelaIns *e) -> QWidget * { return e->txtCodigo; }},
        {f->cmdAlterar, u(" - Alteração de Registo :"), false, true, true, [](frmTabelaIns *e) -> QWidget * { return e->txtDescricao; }},
        {f->cmdVer, u(" - Consulta de Registo :"), false, false, false, [](frmTabelaIns *e) -> QWidget * { return e->cmdCancelar; }},
    };
    for (const Caso &c : casos) {
        frmTabelaIns *e = editor(c.botao);
        ASSERT_NE(e, nullptr) << mostrado().toStdString();
        EXPECT_EQ(e->windowTitle(), d.legenda + c.sufixo);
        EXPECT_EQ(e->txtCodigo->isEnabled(), c.codigo) << c.sufixo.toStdString();
        EXPECT_EQ(e->cmdProximoCodigo->isEnabled(), c.codigo);
        EXPECT_EQ(e->txtDescricao->isEnabled(), c.descricao);
        EXPECT_EQ(e->cmdGravar->isEnabled(), c.gravar);
        EXPECT_TRUE(e->cmdCancelar->isEnabled());
        QWidget *primeiro = c.primeiro(e);
        EXPECT_TRUE(primeiro->hasFocus()) << c.sufixo.toStdString();
        // Viewing has no field to type in and starts on the cancel button, so the Esc check is
        // left to the other two modes.
        if (c.codigo || c.descricao) {
            // Adding starts blank although a row is selected in the list; altering loads that row.
            EXPECT_EQ(e->txtDescricao->text(), c.codigo ? QString() : u("Três"));
            // Esc in the first field goes nowhere and closes nothing.
            QTest::keyClick(primeiro, Qt::Key_Escape);
            EXPECT_TRUE(primeiro->hasFocus());
            EXPECT_EQ(f->editor(), e);
        }
        EXPECT_TRUE(browseBloqueada());
        // Cancelling has to unlock the browse window, or the next mode's button could not be
        // clicked.
        e->cmdCancelar->click();
        EXPECT_EQ(f->editor(), nullptr);
        EXPECT_TRUE(browseLivre());
        EXPECT_TRUE(focada(f->lvwTabela));
    }
    // Three editors opened and cancelled leave the row and the audit as they were.
    EXPECT_EQ(valor(u("SELECT Descricao FROM ") + d.tabela), u("Três"));
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_P(Janelas_, ContinueAddingKeepsTheEditorForTheNextRow)
{
    // With this global on, a save empties the editor for another row instead of closing it.
    MainMod::ContinuaAdicionar = true;
    abre();
    frmTabelaIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtDescricao->setText(u("Primeira"));
    e->cmdGravar->click();
    // Compared with the first pointer: the editor is reused, not replaced by a new one.
    ASSERT_EQ(f->editor(), e);
    // 00001 has just been stored, so the proposal is 2, unpadded until it is saved or the box is
    // left.
    EXPECT_EQ(e->txtCodigo->text(), u("2"));
    EXPECT_EQ(e->txtDescricao->text(), QString());
    EXPECT_TRUE(e->txtCodigo->hasFocus());
    EXPECT_EQ(e->windowTitle(), d.legenda + JanelaEditor::SufixoNovo);
    EXPECT_EQ(coluna(0), QStringList{u("00001")});
    e->txtDescricao->setText(u("Segunda"));
    e->cmdGravar->click();
    EXPECT_EQ(coluna(0), (QStringList{u("00001"), u("00002")}));
    // Here the editor closes only by cancelling, which must not take back the two rows already
    // saved.
    e->cmdCancelar->click();
    EXPECT_EQ(codigos(), (QStringList{u("00001"), u("00002")}));
    EXPECT_TRUE(browseLivre());
}

TEST_P(Janelas_, AlteringRewritesTheListRowInPlace)
{
    linha(d, u("00001"), u("Um"));
    linha(d, u("00002"), u("Dois"));
    abre();
    // Rows count from 0, so this is 00002. Picking the second one shows that the editor follows
    // the selection rather than the row selected at opening.
    f->lvwTabela->setSelectedRow(1);
    frmTabelaIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->txtCodigo->text(), u("00002"));
    e->txtDescricao->setText(u("Dois, alterado"));
    e->cmdGravar->click();
    EXPECT_EQ(f->editor(), nullptr) << mostrado().toStdString();
    // Only the altered row changes its text, and the other keeps its place, so the list was
    // neither reordered nor written at the wrong index.
    EXPECT_EQ(coluna(1), (QStringList{u("Um"), u("Dois, alterado")}));
    EXPECT_EQ(coluna(de("utilizador"))[1], login.nome);
    EXPECT_EQ(f->lvwTabela->selectedRow(), 1);
    EXPECT_EQ(auditoria(), QStringList{u("TB|A|00002 - Dois, alterado|") + d.legendaAuditoria});
}

TEST_P(Janelas_, ADuplicateInAnotherCaseIsRefusedAndTheEditorStays)
{
    // Stored in lower case: "AB" is filled to 000AB, which differs from this code in case alone
    // and must still count as the same.
    linha(d, u("000ab"), u("Existente"));
    abre();
    frmTabelaIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtCodigo->setText(u("AB"));
    e->txtDescricao->setText(u("Nova"));
    e->cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, d.mensagemDuplicado);
    EXPECT_EQ(messages.entries[0].title, TituloAtencao);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Exclamation);
    // The refusal costs the user nothing: same editor, description kept, focus on the code to be
    // changed.
    EXPECT_EQ(f->editor(), e);
    EXPECT_TRUE(e->txtCodigo->hasFocus());
    EXPECT_EQ(e->txtDescricao->text(), u("Nova"));
    EXPECT_EQ(codigos(), QStringList{u("000ab")});
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_P(Janelas_, ARowDeletedMeanwhileIsToldAtOpeningAndAtSaving)
{
    // The row number is kept so that the row can be put back later under the same NumRegisto. The
    // list is not refreshed in between, and its entry has to lead to the row again.
    const qint64 n = linha(d, u("00001"), u("Um"));
    abre();
    // Deleted over the test's connection, so the window has no way of knowing until it reads the
    // row again.
    sql(raiz, u("DELETE FROM ") + d.tabela);
    // At opening: told, the editor does not open, the browse window is usable.
    EXPECT_EQ(editor(f->cmdAlterar), nullptr);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, TextoEliminadoAoAbrir);
    EXPECT_EQ(messages.entries[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(browseLivre());
    EXPECT_EQ(coluna(0), QStringList{u("00001")}) << "the list shows it until Refresh";
    // At saving: told, the editor stays with what was typed, nothing is written or logged.
    sql(raiz, u("INSERT INTO %1 (NumRegisto, Codigo, Descricao) OVERRIDING SYSTEM VALUE VALUES (?, '00001', 'Um')").arg(d.tabela), {n});
    messages.clear();
    frmTabelaIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    // This time the row goes while the editor is already open, so only the save can find out. The
    // text shown differs from the one at opening.
    sql(raiz, u("DELETE FROM ") + d.tabela);
    e->txtDescricao->setText(u("Alterado"));
    e->cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, TextoEliminadoAoGravar);
    EXPECT_EQ(f->editor(), e);
    EXPECT_EQ(e->txtDescricao->text(), u("Alterado"));
    EXPECT_TRUE(codigos().isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());
}

TEST_P(Janelas_, RefusedKeysAndABlockedCompanyStopTheButtonsThatChangeData)
{
    linha(d, u("00001"), u("Um"));
    // Refuses one button of this window only, so the view click is denied while the others remain
    // to be tested against the blocked company.
    recusaDireito(d.janela, u("cmdVer"));
    abre();
    f->cmdVer->click();
    EXPECT_EQ(f->editor(), nullptr);
    EXPECT_EQ(mostrado(), u("Acesso Negado !"));
    messages.clear();
    bloqueia();
    for (QAbstractButton *b : {f->cmdAdicionar, f->cmdAlterar, f->cmdEliminar}) {
        // Cleared for each button, so that mostrado() holds that button's message alone.
        messages.clear();
        b->click();
        EXPECT_EQ(f->editor(), nullptr) << b->objectName().toStdString();
        EXPECT_EQ(mostrado(), JanelaBase::TextoEmpresaBloqueada) << b->objectName().toStdString();
    }
    // What only reads still works.
    messages.clear();
    // Lets this connection write again, so that the test itself can add the row that Refresh must
    // then show.
    sql(raiz, u("SET default_transaction_read_only = off"));
    linha(d, u("00002"), u("Dois"));
    f->cmdRefresh->click();
    EXPECT_EQ(coluna(0), (QStringList{u("00001"), u("00002")}));
    // Registered before the click, because cmdPesquisar runs the dialog modally and does not
    // return until it is closed.
    Modal::quandoAbrir([](QDialog *dlg) {
        auto *p = static_cast<WPesqTabelas *>(dlg);
        // Key "1" searches the descriptions; "dois" finds "Dois", so case does not matter.
        p->eselField->setChave(u("1"));
        p->txtPesq->setText(u("dois"));
        p->cmdProcurar->click();
    });
    f->cmdPesquisar->click();
    EXPECT_EQ(coluna(0), QStringList{u("00002")});
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
    // The search narrowed the list to one row; the table still has both.
    EXPECT_EQ(codigos(), (QStringList{u("00001"), u("00002")}));
}

// A quote is searched as typed; in "Que Contenha" "%" and "_" are wildcards, "Igual a" compares
// the whole text.
TEST_P(Janelas_, TheFilterTakesQuotesAsTypedAndItsWildcards)
{
    linha(d, u("00001"), u("O'Neil"));
    linha(d, u("00002"), u("100%"));
    linha(d, u("00003"), u("a_b"));
    linha(d, u("00004"), u("axb"));
    linha(d, u("00005"), u("1000"));
    abre();
    // The text to search, whether it may be part of the description (contem) or must be all of it,
    // and the codes expected in ascending order.
    struct Caso {
        QString texto;
        bool contem;
        QStringList codigos;
    };
    const QStringList todos{u("00001"), u("00002"), u("00003"), u("00004"), u("00005")};
    // "_" alone finds every row, since each has at least one character. With "Igual a" it is an
    // ordinary character, so "A_B" finds a_b and not axb. "100" is part of both 100% and 1000.
    // Each search starts from the whole table, not from the rows found before.
    for (const Caso &c : {Caso{u("O'N"), true, {u("00001")}}, Caso{u("%"), true, todos}, Caso{u("_"), true, todos},
                          Caso{u("A_B"), false, {u("00003")}}, Caso{u("100"), true, {u("00002"), u("00005")}}}) {
        // Taking c by reference is fine, as the handler runs inside the click below, while c still
        // exists.
        Modal::quandoAbrir([&c](QDialog *dlg) {
            auto *p = static_cast<WPesqTabelas *>(dlg);
            p->eselField->setChave(u("1"));
            (c.contem ? p->optContem : p->optIgual)->setChecked(true);
            p->txtPesq->setText(c.texto);
            p->cmdProcurar->click();
        });
        f->cmdPesquisar->click();
        QStringList achados = coluna(0);
        // Sorted here because this check is about which rows are found, not their order.
        achados.sort();
        EXPECT_EQ(achados, c.codigos) << c.texto.toStdString();
    }
    // Cancelled: the list stays; Refresh: every row in code order.
    Modal::quandoAbrir([](QDialog *dlg) { static_cast<WPesqTabelas *>(dlg)->cmdCancelar->click(); });
    f->cmdPesquisar->click();
    // The two rows of the last search, "100", are still listed after the cancelled dialog.
    EXPECT_EQ(coluna(0).size(), 2);
    EXPECT_TRUE(focada(f->lvwTabela));
    f->cmdRefresh->click();
    EXPECT_EQ(coluna(0), (QStringList{u("00001"), u("00002"), u("00003"), u("00004"), u("00005")}));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_P(Janelas_, DeletesTheSelectedRowsAfterTheConfirmationAndTheGuard)
{
    for (int i = 1; i <= 4; ++i) linha(d, u("0000") + QString::number(i), u("D") + QString::number(i));
    // Makes 00002 the row that the guard refuses to delete.
    emUso(d, u("00002"));
    abre();
    const QString varios = u("Seleccionou Vários Registos\rTem a Certeza que quer eliminar?");
    // One row: its own question; No deletes nothing.
    selecciona({0});
    // The answer is queued before the click, as the question is asked and answered inside it.
    messages.answerDelete(false);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].kind, Msg::RecordingMessages::Entry::Delete);
    EXPECT_EQ(messages.entries[0].text, u("Pretende Eliminar o Registo '00001 - D1?"));
    EXPECT_EQ(messages.entries[0].title, u("Confirmar Eliminação :"));
    EXPECT_EQ(codigos().size(), 4);
    // None selected: the question for several, and Sim deletes nothing.
    messages.clear();
    // No selection in a table with rows still asks the question for several, unlike an empty
    // table, where the delete button says nothing.
    selecciona({});
    messages.answerDelete(true);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_EQ(messages.entries[0].text, varios);
    EXPECT_EQ(codigos().size(), 4);
    EXPECT_EQ(coluna(0).size(), 4);
    // Three rows, the second in use: the guard tells it once, the other two go with their entries.
    messages.clear();
    selecciona({0, 1, 2});
    messages.answerDelete(true);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_EQ(messages.entries[0].text, varios);
    EXPECT_TRUE(messages.entries[1].text.startsWith(CTavik::TextoNaoPodeEliminar + u'\r' + CTavik::TextoRegistoInserido))
        << messages.entries[1].text.toStdString();
    // 00001 and 00003 went, 00002 was held by the guard, and 00004 was never selected. A refused
    // row does not stop the rows after it.
    EXPECT_EQ(codigos(), (QStringList{u("00002"), u("00004")}));
    EXPECT_EQ(coluna(0), (QStringList{u("00002"), u("00004")}));
    EXPECT_EQ(auditoria(), (QStringList{u("TB|E|00001 - D1|") + d.legenda, u("TB|E|00003 - D3|") + d.legenda}));
    EXPECT_TRUE(focada(f->lvwTabela));
}

TEST_P(Janelas_, ADeleteThatFailsMidwayIsToldOnceAndKeepsTheRestInTheList)
{
    for (int i = 1; i <= 3; ++i) linha(d, u("0000") + QString::number(i), u("D") + QString::number(i));
    // The trigger makes the server itself refuse 00002, an error in the middle of the deletion
    // that the window's guard does not foresee.
    TestDb::exec(raiz, {u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                          "IF OLD.Codigo = '00002' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN OLD; END $$"),
                        u("CREATE TRIGGER recusa BEFORE DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION recusa()").arg(d.tabela)});
    abre();
    selecciona({0, 1, 2});
    messages.answerDelete(true);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_TRUE(messages.entries[1].text.contains(u("recusado"))) << messages.entries[1].text.toStdString();
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    // The first row stays deleted, the second fails and ends the run: 00003 remains though the
    // trigger would let it go. After a refusal by the guard, in contrast, the run continues.
    EXPECT_EQ(codigos(), (QStringList{u("00002"), u("00003")}));
    EXPECT_EQ(coluna(0), (QStringList{u("00002"), u("00003")}));
    // Only the row really deleted has an audit entry.
    EXPECT_EQ(auditoria(), QStringList{u("TB|E|00001 - D1|") + d.legenda});
}

TEST_P(Janelas_, AnEmptyTableAltersViewsAndDeletesNothing)
{
    abre();
    // With no row to act on, the three buttons open no editor, ask no question and show no
    // message.
    for (QAbstractButton *b : {f->cmdAlterar, f->cmdVer, f->cmdEliminar}) {
        b->click();
        EXPECT_EQ(f->editor(), nullptr);
    }
    EXPECT_TRUE(focada(f->lvwTabela));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
    // The filter's two fields are there even when no row was read.
    EXPECT_EQ(f->filtro().campos().size(), size_t(2));
}

TEST_P(Janelas_, ClosingTheBrowseWindowClosesItsEditorUnsaved)
{
    linha(d, u("00001"), u("Um"));
    abre();
    // A QPointer becomes null when the editor is destroyed, so it can be asked after the window
    // has closed; a plain pointer would dangle.
    QPointer<frmTabelaIns> e = editor(f->cmdAlterar);
    ASSERT_NE(e.data(), nullptr);
    e->txtDescricao->setText(u("Nunca gravado"));
    // The window's own close button is locked along with the rest, so the closing is done through
    // the subwindow.
    EXPECT_FALSE(f->cmdFechar->isEnabled());
    sub->close();
    // Either end will do, hidden or already destroyed, since the deletion may come later than the
    // closing.
    EXPECT_TRUE(TestWait::until([&] { return e.isNull() || !e->isVisible(); }));
    EXPECT_TRUE(TestWait::until([&] { return f.isNull(); }));
    EXPECT_EQ(valor(u("SELECT Descricao FROM ") + d.tabela), u("Um"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_P(Janelas_, AConnectionThatFailsLeavesAnEmptyListWithItsFilterAndNoEditor)
{
    linha(d, u("00001"), u("Um"));
    // Kept to restore the global, which the test changes twice to a database that does not exist.
    const QString base = MainMod::BaseDadosEmpresa;
    MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
    messages.answerAlert(0);
    abre();
    // The window opens in spite of the failure, with no rows but with its filter fields set up.
    EXPECT_EQ(f->lvwTabela->rowCount(), 0);
    EXPECT_EQ(f->filtro().campos().size(), size_t(2));
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    MainMod::BaseDadosEmpresa = base;
    // Once the name is right again, Refresh in the same window is enough to read the row; it need
    // not be reopened.
    f->cmdRefresh->click();
    ASSERT_EQ(f->lvwTabela->rowCount(), 1);
    // The editor's own connection fails: told, not opened, the browse window unlocked.
    messages.clear();
    MainMod::BaseDadosEmpresa = u("marvolen_nao_existe");
    messages.answerAlert(0);
    EXPECT_EQ(editor(f->cmdVer), nullptr);
    EXPECT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_TRUE(browseLivre());
    MainMod::BaseDadosEmpresa = base;
}

// A browse window that is a window of its own: its editor, a window parented on it, is no control
// of it and is not locked with it.
TEST_F(ComEmpresa, AnOpenerOfItsOwnLocksItselfNotItsEditor)
{
    const Descricao *d = procura(u("frmTabCores"));
    ASSERT_NE(d, nullptr);
    // Built without an MDI area, so the window is its own top level, and being a local it is
    // destroyed at the end of the test.
    frmTabela f(*d);
    f.show();
    f.cmdAdicionar->click();
    frmTabelaIns *e = f.editor();
    ASSERT_NE(e, nullptr);
    // The editor is a child object of the browse window though a separate window. Locking all
    // children without distinction would disable the editor too, and nothing could be saved.
    EXPECT_EQ(e->parentWidget(), &f);
    EXPECT_FALSE(f.cmdAdicionar->isEnabled());
    EXPECT_TRUE(e->txtCodigo->isEnabled());
    EXPECT_TRUE(e->cmdGravar->isEnabled());
    e->txtDescricao->setText(u("Azul"));
    e->cmdGravar->click();
    EXPECT_EQ(f.editor(), nullptr) << messages.texts().join(u'|').toStdString();
    // The proposed code 1 was left untouched and is stored as 00001.
    EXPECT_EQ(valor(u("SELECT Codigo || ' ' || Descricao FROM TabCores")), u("00001 Azul"));
    EXPECT_TRUE(f.cmdAdicionar->isEnabled());
}

// Windows of the main window's area, opened by name.
class NaArea : public ComEmpresa, public ::testing::WithParamInterface<const Descricao *> {
protected:
    const Descricao &d = *GetParam();
    QMainWindow principal;
    // Owned by principal once it is made the central widget, so it is not deleted here.
    QMdiArea *area = new QMdiArea;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        principal.setCentralWidget(area);
        principal.resize(1200, 800);
        principal.show();
        ::Janelas::defineArea(area);
        // Puts the windows in the register by name, without which Windows::abre(d.janela) would
        // not find them.
        frmTabela::registaJanelas();
    }
    void TearDown() override
    {
        area->closeAllSubWindows();
        // Closed windows may be waiting for deferred deletion, which would otherwise need the
        // event loop. They are destroyed now, while the area and the registrations still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ::Janelas::defineArea(nullptr);
        // Every description is taken out, not just the one under test, so that the next SetUp
        // registers them afresh.
        for (const Descricao &x : descricoes()) ::Janelas::remove(x.janela);
    }
};

INSTANTIATE_TEST_SUITE_P(Tabelas, NaArea, ::testing::ValuesIn(Mestres::representantes()), Mestres::nomeDe);

TEST_P(NaArea, OpensOnceAtTheTopLeftAndHandsActivationToItsEditor)
{
    // Asked for twice: the second call must find the open window, so the area ends with one
    // subwindow.
    Windows::abre(d.janela);
    Windows::abre(d.janela);
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    auto *f = qobject_cast<frmTabela *>(sub->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    f->cmdAdicionar->click();
    QPointer<frmTabelaIns> e = f->editor();
    ASSERT_NE(e.data(), nullptr);
    EXPECT_FALSE(f->cmdFechar->isEnabled());
    // Activating the locked browse window brings the editor forward.
    principal.activateWindow();
    // No subwindow is active first, so that activating sub below is a real change and sets off the
    // handing over.
    area->setActiveSubWindow(nullptr);
    area->setActiveSubWindow(sub);
    EXPECT_TRUE(TestWait::until([&] { return QApplication::activeWindow() == e; }, 3000));
    // Its close box still closes it, the editor first.
    sub->close();
    EXPECT_TRUE(TestWait::until([&] { return e.isNull() || !e->isVisible(); }));
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// The makes' windows as the user sees them (MARVOLEN_SHOTS=<folder> saves them).
TEST_F(ComEmpresa, ScreenshotsOfTheMakesWindows)
{
    const Descricao *d = procura(u("frmTabMarcas"));
    ASSERT_NE(d, nullptr);
    linha(*d, u("00001"), u("Renault"));
    linha(*d, u("00002"), u("Mercedes-Benz"));
    linha(*d, u("00003"), u("Volkswagen"));
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1000, 700);
    auto *f = new frmTabela(*d);
    QMdiSubWindow *sub = area->addSubWindow(f);
    principal.show();
    (void)QTest::qWaitForWindowActive(&principal);
    sub->move(0, 0);
    TestShots::guarda(sub, u("frmTabMarcas"));
    // Each mode gives two pictures, the editor and the browse window locked behind it, with modo()
    // in the name to tell them apart.
    for (QAbstractButton *b : {f->cmdAdicionar, f->cmdAlterar, f->cmdVer}) {
        b->click();
        QPointer<frmTabelaIns> e = f->editor();
        ASSERT_NE(e.data(), nullptr);
        (void)QTest::qWaitForWindowActive(e);
        TestShots::guarda(e, u("frmTabMarcasIns_") + e->modo());
        TestShots::guarda(sub, u("frmTabMarcas_bloqueada_") + e->modo());
        // Unlocks the browse window, so that the next button of the loop answers to its click.
        e->cmdCancelar->click();
    }
    EXPECT_TRUE(messages.entries.isEmpty());
}

} // namespace

} // namespace FicheiroWindowsTest

