// The suppliers' windows offscreen, as a working user on the test server: the browse window over
// their description, the editor's two pages, what the database keeps, the audit entries, the delete
// guard's places and the supplier sheet, read back from its display list and from its PDF.
#include "Fixture.h"
#include "common/JanelaEditor.h"
#include "support/Programa.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/EDiv.h"
#include "common/SystemServices.h"
#include "common/controls/SelOpta.h"
#include "common/utility/Tavik.h"
#include "masterdata/Fornecedores.h"
#include "masterdata/FornecedoresEditor.h"
#include "masterdata/data/FornecedoresFicha.h"
#include "masterdata/frmTabela.h"
#include "print/PrintTestUtil.h"
#include "print/Saida.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHeaderView>
#include <QScrollBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>


namespace FicheiroFornecedoresTest {

using Mestres::ComEmpresa;

namespace {

// The registry hands out this same object, so tests may compare its address as well as its fields.
const Tabelas::Descricao &d() { return Fornecedores::descricao(); }

// These two tests use plain TEST, not the fixture: they call functions and read the description,
// with no session, window or row behind them.
TEST(FornecedoresRegras, PriceFlagsAndFolders)
{
    // guardado is the text as a row may hold it and gravado is what reading it into flags and
    // writing it back gives. The first character is not believed: "011" comes back as "111". In
    // the other places a character that is not 1 counts as clear, so "1x1" gives "101".
    struct Preco {
        QString guardado, gravado;
    };
    // The price is always carried; a short or empty text leaves the other two clear.
    for (const Preco &c : {Preco{QString(), u("100")}, Preco{u("1"), u("100")}, Preco{u("111"), u("111")},
                           Preco{u("011"), u("111")}, Preco{u("010"), u("110")}, Preco{u("1x1"), u("101")}})
        EXPECT_EQ(Fornecedores::precoFrotaDe(Fornecedores::precosDe(c.guardado)), c.gravado) << c.guardado.toStdString();
    // escrita is what the user typed, guardada what is kept. The text is trimmed before it is
    // judged, so three blanks end as empty and gain no separator.
    struct Pasta {
        QString escrita, guardada;
    };
    // Either slash counts as a closing separator, but the one added is "/" even after a path
    // written with backslashes: "C:\Frota" becomes "C:\Frota/". The last cases pin this mixed
    // form, because rows are stored with it.
    for (const Pasta &c : {Pasta{QString(), QString()}, Pasta{u("   "), QString()}, Pasta{u(" /dados/frota "), u("/dados/frota/")},
                           Pasta{u("/dados/frota/"), u("/dados/frota/")}, Pasta{u("C:\\Frota\\"), u("C:\\Frota\\")},
                           Pasta{u("C:\\Frota"), u("C:\\Frota/")}})
        EXPECT_EQ(Fornecedores::pastaFrota(c.escrita), c.guardada) << c.escrita.toStdString();
}

TEST(FornecedoresRegras, TheDescriptionIsTheSuppliersOwn)
{
    const Tabelas::Descricao *p = Tabelas::procura(u("frmTabFornecedoresIns"));
    // Comparing pointers, not contents: the lookup by name must find the very object that
    // descricao() returns. A copy in the registry would fail here even with equal fields.
    ASSERT_EQ(p, &d());
    // This is the length that codes are filled to with zeros, and the code box takes its limit
    // from the same figure: "7" is stored as "0000000007".
    EXPECT_EQ(d().larguraCodigo, 10);
    EXPECT_EQ(d().colunas[0].largura, 1500);
    EXPECT_EQ(d().colunas[1].largura, 3750);
    EXPECT_EQ(d().colunas[2].largura, 1000);
    // A description with an opener of its own is left out of familia(), so the shared editor tests
    // pass this table by and its editor is tested here.
    EXPECT_NE(d().abreEditor, nullptr);
}

using PrintTest::Guarda;

// Fixture of the window tests. It puts the browse window inside a main window, as the program
// does, and catches printed documents in memory. A test usually calls abre(), picks a row with
// selecciona() and opens the editor through one of the browse window's buttons. It then checks the
// controls, the stored columns, the audit entries and the messages.
class Fornecedores_ : public ComEmpresa {
protected:
    QMainWindow principal;
    // SetUp makes this the central widget of principal, which from then on owns it and deletes it,
    // so there is no delete here.
    QMdiArea *area = new QMdiArea;
    // Both pointers are guarded: they turn null when the window they point to is destroyed,
    // whoever destroys it. TearDown can therefore delete sub without knowing whether it is still
    // there.
    QPointer<frmTabela> f;
    QPointer<QMdiSubWindow> sub;
    // Receives what would go to a printer. Tests read the number of outputs from vezes and the
    // document from doc, so they check vezes or doc before they look at a page.
    Guarda saida;

    void SetUp() override
    {
        // The base part runs first because the rest works on its session. The company name is set
        // after it, so the name the sheet tests expect in the heading is the one that stands.
        ComEmpresa::SetUp();
        // The address of a member is registered here, so TearDown has to take it back before the
        // fixture object goes. A later print would otherwise write to a destroyed object.
        Impressao::instalaSaida(&saida);
        MainMod::EmpresaSeleccionada = u("Transportes Marvolen, Lda");
        principal.setCentralWidget(area);
        principal.resize(1000, 700);
        principal.show();
        (void)QTest::qWaitForWindowActive(&principal);
    }
    void TearDown() override
    {
        // Deleting the subwindow takes the browse window inside it along. A null pointer is fine
        // here, as in a test that did not open the window.
        delete sub.data();
        // Windows closed during the test may still wait for their deferred deletion. Running it
        // now destroys them while the fixture's connections still exist, not in the middle of the
        // next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Impressao::instalaSaida(nullptr);
    }

    // Opens the browse window on the rows present at that moment, so tests insert their suppliers
    // before calling it. f and sub hold one window, and TearDown deletes the one they hold last;
    // call it once per test.
    frmTabela *abre()
    {
        f = new frmTabela(d());
        f->setAttribute(Qt::WA_DeleteOnClose);
        sub = area->addSubWindow(f);
        sub->show();
        area->setActiveSubWindow(sub);
        // Lets the pending show and activation events run, so that the test starts with a window
        // that is laid out and active.
        QApplication::processEvents();
        return f;
    }
    // Finds the open editor by the name in the description. The result is null when no such window
    // is open, which is how the tests tell that a save closed the editor.
    frmTabFornecedoresIns *editor() const { return qobject_cast<frmTabFornecedoresIns *>(JanelaEditor::aberto(d().editor)); }
    // Clicks a button of the browse window and waits for the editor to be active. A null result
    // means that the click opened nothing, as when the row has been deleted, and the caller
    // decides whether that is right.
    frmTabFornecedoresIns *editor(QAbstractButton *botao)
    {
        botao->click();
        frmTabFornecedoresIns *e = editor();
        if (!e) return nullptr;
        QApplication::processEvents();
        // A widget in an inactive window does not report hasFocus(), so the focus checks in the
        // tests depend on this activation.
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        return e;
    }
    // The messages shown so far, joined with "|", or empty when there were none. Comparing it with
    // one text therefore also proves that no second message came.
    QString mostrado() const { return messages.texts().join(u'|'); }
    // A supplier as another session leaves it, with `extra` columns; its NumRegisto.
    qint64 fornecedor(const QString &codigo, const QString &nome, const QString &colunas = {}, const QVariantList &valores = {})
    {
        // Values are bound by position: code and name come first, then the extra values in the
        // order of the names in colunas. The two lists must have the same length.
        QVariantList v{codigo, nome};
        v += valores;
        QString marcas;
        // One marker for each extra value. With three extra columns the statement ends in VALUES
        // (?, ?, ?, ?, ?), matching the five entries of v.
        for (int i = 0; i < valores.size(); ++i) marcas += u(", ?");
        QSqlQuery q = raiz.query();
        // The column names go into the statement as text, so they have to be literals of the test;
        // the values are bound. RETURNING gives the record number that selecciona() looks for.
        const Status st = execBound(q, u("INSERT INTO TabFornecedores (Codigo, Descricao%1%2) VALUES (?, ?%3) RETURNING NumRegisto")
                                           .arg(colunas.isEmpty() ? QString() : u(", "), colunas, marcas),
                                    v);
        EXPECT_TRUE(st.ok()) << st.error().text.toStdString();
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Reads a column of one supplier as text, with NULL shown as "<null>" so that it differs from
    // an empty text. The argument c may be an expression, as where two columns are joined with
    // "||". The code is placed between quotes in the statement, so it must not contain an
    // apostrophe.
    QString coluna(const QString &c, const QString &codigo)
    {
        return valor(u("SELECT coalesce(%1, '<null>') FROM TabFornecedores WHERE Codigo = '%2'").arg(c, codigo));
    }
    // Selects by record number, which each row carries as its tag, so the test need not know the
    // list's order. If no row matches, the earlier selection stays and nothing is reported.
    void selecciona(qint64 n)
    {
        for (int r = 0; r < f->lvwTabela->rowCount(); ++r)
            if (f->lvwTabela->rows()->tag(r).toLongLong() == n) f->lvwTabela->setSelectedRow(r);
    }
    static void sai(QWidget *w)
    {
        // Leaving a box as the user does: Tab within the window.
        w->setFocus();
        // The key makes the focus go on to the next box, and losing the focus is what runs the
        // tidying of codes and folders. Setting a text from code does not do that.
        QTest::keyClick(w, Qt::Key_Tab);
    }
};

TEST_F(Fornecedores_, ANewSupplierKeepsItsTextsAsTypedAndTheFleetCardDefaults)
{
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), d().legenda + JanelaEditor::SufixoNovo);
    EXPECT_EQ(e->tabPagina->currentIndex(), 0);
    EXPECT_EQ(e->tabPagina->tabText(0), u("Geral ( &1 )"));
    EXPECT_EQ(e->tabPagina->tabText(1), u("Dados de Ficheiros Frota ( &2 )"));
    // The suggested code on an empty table is shown without its zeros; they are added when the box
    // is left or the record is saved.
    EXPECT_EQ(e->txtCodigo->text(), u("1"));
    EXPECT_EQ(e->txtCodigo->maxLength(), 10);
    EXPECT_EQ(e->eselTipoFicheiro->Texto(), u("Sem Efeito"));
    EXPECT_TRUE(e->chkPreco->isChecked());
    // The price flag is ticked and cannot be changed, which is why the stored flags begin with 1
    // in every save tested here.
    EXPECT_FALSE(e->chkPreco->isEnabled());
    EXPECT_FALSE(e->chkDesconto->isChecked());
    EXPECT_FALSE(e->chkIVA->isChecked());
    // A one-digit code gains nine zeros on leaving the box.
    e->txtCodigo->setText(u("7"));
    sai(e->txtCodigo);
    EXPECT_EQ(e->txtCodigo->text(), u("0000000007"));
    EXPECT_TRUE(e->txtDescricao->hasFocus());
    e->txtDescricao->setText(u("Galp Frota"));
    e->txtContribuinte->setText(u("500 000 000"));
    e->txtMorada->setText(u(" Rua do Sol, 1 "));
    e->txtLocalidade->setText(u("Lisboa"));
    e->txtCodigoPostal->setText(u("1000-001"));
    e->txtEmail->setText(u("frota@galp.pt"));
    e->txtTelefones->setText(u("210 000 000"));
    e->txtOutrosContactos->setPlainText(u("Sr. Silva\next. 12"));
    e->txtObservacao->setPlainText(u("Paga a 30 dias"));
    // Entering selects the whole text, except in the tax number and the two notes boxes.
    e->txtMorada->setFocus();
    // The selection may come through the event queue after the focus does, so it is waited for
    // rather than read at once.
    EXPECT_TRUE(TestWait::until([&] { return e->txtMorada->selectedText() == e->txtMorada->text(); }));
    // Placing the cursor also clears any selection, so one found afterwards could only have come
    // from entering the box.
    e->txtContribuinte->setCursorPosition(3);
    e->txtContribuinte->setFocus();
    // That nothing gets selected cannot be waited for. One round of events gives a queued
    // selection its chance to run before the check.
    QApplication::processEvents();
    EXPECT_FALSE(e->txtContribuinte->hasSelectedText());
    e->txtObservacao->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(e->txtObservacao->textCursor().hasSelection());
    e->cmdGravar->click();
    EXPECT_EQ(editor(), nullptr) << mostrado().toStdString();
    // concat_ws leaves out NULL columns, so a missing value would shorten the text and fail the
    // comparison. The blanks around the address show that the save does not trim it.
    EXPECT_EQ(valor(u("SELECT concat_ws('|', Codigo, Descricao, Contribuinte, Morada, Localidade, CodigoPostal, EMail, "
                      "Telefones, OutrosContactos, Observacao, Utilizador) FROM TabFornecedores")),
              u("0000000007|Galp Frota|500 000 000| Rua do Sol, 1 |Lisboa|1000-001|frota@galp.pt|210 000 000|Sr. Silva\next. 12|"
                "Paga a 30 dias|") + login.nome);
    // The expected empty text means that the column holds an empty string; a NULL would come back
    // as "<null>".
    EXPECT_EQ(coluna(u("CaminhoFrota"), u("0000000007")), QString());
    EXPECT_EQ(coluna(u("TipoFicheiro"), u("0000000007")), QString());
    // The three places are price, discount and VAT, in that order: "100" is the price alone, and a
    // test below gets "101" by ticking VAT.
    EXPECT_EQ(coluna(u("PrecoFrota"), u("0000000007")), u("100"));
    EXPECT_EQ(f->lvwTabela->rowCount(), 1);
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 0), u("0000000007"));
    // A save logs the description's audit caption, not the editor's window title. Entries for
    // opening a record carry the title instead.
    EXPECT_EQ(auditoria(), QStringList{u("TB|N|0000000007 - Galp Frota|") + d().legendaAuditoria});
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Fornecedores_, TheSecondPageStoresFolderKindAndPriceFlags)
{
    // Answers the folder request in place of a user. Each answer is given before the click that
    // consumes it.
    SystemServices::RecordingFilePicker pastas;
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtCodigo->setText(u("ABCDEFGHIJ")); // ten characters: whole
    e->txtDescricao->setText(u("Repsol"));
    e->tabPagina->setCurrentIndex(1);
    // Changing the page from code does not emit this signal, which Qt sends when the user presses
    // a tab. The test emits it to run what follows a real click, here the move of the focus to the
    // folder box.
    emit e->tabPagina->tabBarClicked(1);
    EXPECT_TRUE(TestWait::until([&] { return e->txtCaminhoFrota->hasFocus(); }));
    struct Caso {
        QString escrita, depois;
    };
    // Leaving the folder box: a separator is added unless one ends it; blanks become empty.
    for (const Caso &c : {Caso{u("/dados/repsol"), u("/dados/repsol/")}, Caso{u("C:\\Frota\\"), u("C:\\Frota\\")},
                          Caso{u("   "), QString()}}) {
        e->txtCaminhoFrota->setPlainText(c.escrita);
        sai(e->txtCaminhoFrota);
        EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), c.depois) << c.escrita.toStdString();
    }
    // The folder button: the chosen folder with its separator; a cancelled choice empties the box.
    pastas.answer(u("/srv/frota"));
    e->cmdCaminhoFrota->click();
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), u("/srv/frota/"));
    EXPECT_TRUE(e->txtCaminhoFrota->hasFocus());
    // An empty answer stands for a cancelled dialog.
    pastas.answer(QString());
    e->cmdCaminhoFrota->click();
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), QString());
    // The count is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(pastas.requests.size(), 2);
    EXPECT_EQ(pastas.requests[0].kind, SystemServices::RecordingFilePicker::Request::Folder);
    EXPECT_EQ(pastas.requests[0].title, u("Indique a Origem do Ficheiro:"));
    // This folder already ends in a separator and is stored without a second one, as
    // "/srv/repsol/".
    pastas.answer(u("/srv/repsol/"));
    e->cmdCaminhoFrota->click();
    // The key "0" is the kind listed as "Repsol"; the key is what the row keeps, not the shown
    // text.
    e->eselTipoFicheiro->setChave(u("0"));
    e->chkDesconto->setChecked(true);
    e->chkIVA->setChecked(true);
    e->cmdGravar->click();
    EXPECT_EQ(editor(), nullptr) << mostrado().toStdString();
    EXPECT_EQ(valor(u("SELECT concat_ws('|', Codigo, CaminhoFrota, TipoFicheiro, PrecoFrota) FROM TabFornecedores")),
              u("ABCDEFGHIJ|/srv/repsol/|0|111"));
    EXPECT_EQ(pastas.unexpected(), 0);
}

// The folder is kept whole with its closing separator, in 200 characters: the box refuses a key,
// a paste or a picked folder that would leave no room for it, and the save a text that could not
// keep it (a row stored before).
TEST_F(Fornecedores_, AFolderThatCannotBeStoredWholeWithItsSeparatorIsRefused)
{
    SystemServices::RecordingFilePicker pastas;
    // One character short of the limit: whatever comes next takes place 200, which has to remain
    // for the separator.
    const QString base = u("/") + QString(198, u'p'); // 199 characters
    // Written straight to the table, since the editor would not let a text of 200 characters
    // without a separator through.
    const qint64 n = fornecedor(u("0000000004"), u("Repsol"), u("CaminhoFrota"), {base + u("q")});
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtCodigo->setText(u("0000000005"));
    e->txtDescricao->setText(u("Galp"));
    e->tabPagina->setCurrentIndex(1);
    // The page is changed first because a box on a hidden page cannot take the focus.
    e->txtCaminhoFrota->setFocus();
    e->txtCaminhoFrota->setPlainText(base);
    // After setPlainText the cursor is at the start, so without this move the keys would be typed
    // in front of the path.
    e->txtCaminhoFrota->moveCursor(QTextCursor::End);
    QTest::keyClicks(e->txtCaminhoFrota, u("q"));
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), base) << "a 200th character that is no separator";
    QTest::keyClicks(e->txtCaminhoFrota, u("\\"));
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), base + u("\\")) << "the separator fits, nothing after it";
    // A paste that would not fit takes nothing; a picked folder too long leaves the box as it was.
    QApplication::clipboard()->setText(u("xyz"));
    // The box is full at 200 characters and the three pasted ones would make 203. The paste is
    // dropped whole, not cut to fit.
    e->txtCaminhoFrota->paste();
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), base + u("\\"));
    // This folder has 200 characters and no separator at its end, so closing it would take 201.
    pastas.answer(base + u("r"));
    e->cmdCaminhoFrota->click();
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), base + u("\\"));
    e->cmdGravar->click();
    EXPECT_EQ(editor(), nullptr) << mostrado().toStdString();
    EXPECT_EQ(coluna(u("CaminhoFrota"), u("0000000005")), base + u("\\"));

    // A stored folder of 200 characters without its separator: shown, and refused at the save.
    selecciona(n);
    e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), base + u("q"));
    // Nothing was edited, yet the save has to add a separator and would reach 201 characters. It
    // stops with a message, so the stored path is not cut.
    e->cmdGravar->click();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{u("O campo Caminho Ficheiro - Frota não pode ter mais de 200 caracteres.")});
    // The editor opened on its first page; the refusal brings forward the page that holds the box
    // in question.
    EXPECT_EQ(e->tabPagina->currentIndex(), 1);
    EXPECT_EQ(coluna(u("CaminhoFrota"), u("0000000004")), base + u("q"));
    e->cmdCancelar->click();
}

// An apostrophe typed is kept: stored and printed as typed; a backquote stored earlier stays.
TEST_F(Fornecedores_, AnApostropheTypedIsStoredAndPrintedAsTyped)
{
    fornecedor(u("0000000008"), u("Antiga"), u("Localidade"), {u("Sant`Iago")});
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtCodigo->setText(u("0000000009"));
    e->txtDescricao->setFocus();
    // Typed key by key, so that the characters pass through the box's key handling, which setText
    // would bypass.
    QTest::keyClicks(e->txtDescricao, u("Sant'Ana"));
    e->txtLocalidade->setFocus();
    QTest::keyClicks(e->txtLocalidade, u("Vila d'Este"));
    EXPECT_EQ(e->txtDescricao->text(), u("Sant'Ana"));
    e->cmdGravar->click();
    ASSERT_EQ(editor(), nullptr) << mostrado().toStdString();
    EXPECT_EQ(coluna(u("Descricao || '|' || Localidade"), u("0000000009")), u("Sant'Ana|Vila d'Este"));
    EXPECT_EQ(coluna(u("Localidade"), u("0000000008")), u("Sant`Iago"));

    // The record was saved through the editor, which gives the test no record number, so it is
    // read back by code.
    selecciona(valor(u("SELECT NumRegisto FROM TabFornecedores WHERE Codigo = '0000000009'")).toLongLong());
    e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    e->cmdImprimirDados->click();
    ASSERT_EQ(saida.vezes, 1) << mostrado().toStdString();
    const Impressao::Pagina &p = saida.doc->paginas[0];
    EXPECT_EQ(PrintTest::textoIgual(p, u("Sant'Ana")).texto, u("Sant'Ana"));
    EXPECT_EQ(PrintTest::textoIgual(p, u("Vila d'Este")).texto, u("Vila d'Este"));
    e->cmdCancelar->click();
}

// What a stored row shows, and what saving it unchanged writes back.
TEST_F(Fornecedores_, StoredRowsOpenAsTheirFlagsAndUnknownKindsAreKept)
{
    // preco and tipo are what the row holds; desconto, iva and kind are what the controls must
    // show; the last two are what an unchanged save writes. A stored "1" opens with discount and
    // VAT clear and is written back as "100".
    struct Caso {
        QString preco, tipo;
        bool desconto, iva;
        QString kind, precoGravado, tipoGravado;
    };
    const std::vector<Caso> casos{
        {u("1"), u("1"), false, false, u("Galp"), u("100"), u("1")},
        {QString(), QString(), false, false, u("Sem Efeito"), u("100"), QString()},
        {u("011"), u("0"), true, true, u("Repsol"), u("111"), u("0")},
        {u("100"), u("2"), false, false, u("Sem Efeito"), u("100"), u("2")}, // a kind the list does not offer stays
    };
    // The codes number the cases from 1 and the list shows them in that order, so row r is case r.
    // The prefix has nine zeros, which leaves room for one digit, and 0000000009 belongs to the
    // old row below.
    int i = 0;
    for (const Caso &c : casos) {
        const QString codigo = u("000000000") + QString::number(++i);
        fornecedor(codigo, u("F") + QString::number(i), u("PrecoFrota, TipoFicheiro, CaminhoFrota"), {c.preco, c.tipo, u("C:\\Frota")});
    }
    // An old row: the later columns hold no value and leave their controls as a new row has them.
    fornecedor(u("0000000009"), u("Antigo"));
    abre();
    ASSERT_EQ(f->lvwTabela->rowCount(), 5);
    // Stops before the fifth row, the old one, which is not in casos and is looked at separately
    // at the end.
    for (int r = 0; r < 4; ++r) {
        const Caso &c = casos[size_t(r)];
        f->lvwTabela->setSelectedRow(r);
        frmTabFornecedoresIns *e = editor(f->cmdAlterar);
        ASSERT_NE(e, nullptr) << mostrado().toStdString();
        EXPECT_TRUE(e->chkPreco->isChecked());
        EXPECT_EQ(e->chkDesconto->isChecked(), c.desconto) << r;
        EXPECT_EQ(e->chkIVA->isChecked(), c.iva) << r;
        EXPECT_EQ(e->eselTipoFicheiro->Texto(), c.kind) << r;
        EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), u("C:\\Frota")) << "shown as stored";
        // Saving without a change still puts the row in its present form: the flags take three
        // places and the folder gains its separator.
        e->cmdGravar->click();
        ASSERT_EQ(editor(), nullptr) << mostrado().toStdString();
        const QString codigo = u("000000000") + QString::number(r + 1);
        EXPECT_EQ(coluna(u("PrecoFrota"), codigo), c.precoGravado) << r;
        EXPECT_EQ(coluna(u("TipoFicheiro"), codigo), c.tipoGravado) << r;
        EXPECT_EQ(coluna(u("CaminhoFrota"), codigo), u("C:\\Frota/")) << "the save ends it with a separator";
    }
    // The unknown kind goes only when the user picks another.
    f->lvwTabela->setSelectedRow(3);
    frmTabFornecedoresIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    e->eselTipoFicheiro->Combo1()->setCurrentIndex(2);
    // A combo box emits activated for a choice by the user, not for setCurrentIndex. The signal is
    // sent by hand so that the editor takes this as a choice and replaces the kept key; entry 2 is
    // stored as "1".
    emit e->eselTipoFicheiro->Combo1()->activated(2);
    e->cmdGravar->click();
    EXPECT_EQ(coluna(u("TipoFicheiro"), u("0000000004")), u("1"));
    f->lvwTabela->setSelectedRow(4);
    e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->txtContribuinte->text(), QString());
    EXPECT_EQ(e->txtObservacao->toPlainText(), QString());
    EXPECT_EQ(e->eselTipoFicheiro->Texto(), u("Sem Efeito"));
    EXPECT_TRUE(e->chkPreco->isChecked());
    EXPECT_FALSE(e->chkIVA->isChecked());
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Fornecedores_, OpeningWritesAConsultationEntryOnceTheRowIsRead)
{
    const qint64 n = fornecedor(u("0000000001"), u("Galp"));
    fornecedor(u("0000000002"), u("Repsol"));
    abre();
    selecciona(n);
    frmTabFornecedoresIns *e = editor(f->cmdVer);
    ASSERT_NE(e, nullptr);
    // One entry for one opening, with the title of the view window. Opening to alter is logged in
    // the same way, with its own suffix, before the entry of the save.
    EXPECT_EQ(auditoria(), QStringList{u("TB|C|0000000001 - Galp|") + d().legenda + JanelaEditor::SufixoVer});
    e->cmdCancelar->click();
    e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    e->txtDescricao->setText(u("Galp Energia"));
    e->cmdGravar->click();
    EXPECT_EQ(auditoria(), (QStringList{u("TB|C|0000000001 - Galp|") + d().legenda + JanelaEditor::SufixoVer,
                                        u("TB|C|0000000001 - Galp|") + d().legenda + JanelaEditor::SufixoAlterar,
                                        u("TB|A|0000000001 - Galp Energia|") + d().legendaAuditoria}));
    // The browse list shows the new name and still has the row selected, with no reopening.
    EXPECT_EQ(f->lvwTabela->rows()->text(f->lvwTabela->selectedRow(), 1), u("Galp Energia"));
    // A row gone meanwhile: told, not opened, nothing logged.
    selecciona(n);
    // The row goes behind the browse window's back. The list still shows it, which is what lets
    // the view button be clicked for a record that no longer exists.
    sql(raiz, u("DELETE FROM TabFornecedores WHERE NumRegisto = ?"), {n});
    messages.clear();
    EXPECT_EQ(editor(f->cmdVer), nullptr);
    EXPECT_EQ(mostrado(), Tabelas::TextoEliminadoAoAbrir);
    // The two openings and the save from before: the failed opening added no fourth entry.
    EXPECT_EQ(auditoria().size(), 3);
}

TEST_F(Fornecedores_, ViewModeLeavesOnlyCancelAndThePages)
{
    const qint64 n = fornecedor(u("0000000001"), u("Galp"));
    abre();
    selecciona(n);
    frmTabFornecedoresIns *e = editor(f->cmdVer);
    ASSERT_NE(e, nullptr);
    // The type is spelled out because the pointers are of different classes and the compiler could
    // not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{e->txtCodigo, e->txtDescricao, e->txtContribuinte, e->txtOutrosContactos,
                                                       e->txtCaminhoFrota, e->eselTipoFicheiro, e->chkDesconto, e->chkIVA,
                                                       e->cmdGravar, e->cmdImprimirDados, e->cmdCaminhoFrota, e->cmdProximoCodigo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(e->cmdCancelar->isEnabled());
    EXPECT_TRUE(e->cmdCancelar->hasFocus());
    // The tab widget has to stay enabled itself: a disabled parent would disable its pages and the
    // user could not turn to the second.
    EXPECT_TRUE(e->tabPagina->isEnabled());
    // The second page still shows; its box takes no focus, in silence.
    QTest::mouseClick(e->tabPagina->tabBar(), Qt::LeftButton, {}, e->tabPagina->tabBar()->tabRect(1).center());
    EXPECT_EQ(e->tabPagina->currentIndex(), 1);
    // In the other modes a click on this tab moves the focus to the folder box. A move still in
    // the queue would run here, before the check that the box did not get it.
    QApplication::processEvents();
    EXPECT_FALSE(e->txtCaminhoFrota->hasFocus());
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Fornecedores_, ContinueAddingKeepsAllButTheName)
{
    // With this set, a save leaves the editor open and prepares the next record.
    MainMod::ContinuaAdicionar = true;
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtDescricao->setText(u("Primeiro"));
    e->txtMorada->setText(u("Rua A"));
    e->txtTelefones->setText(u("219"));
    e->txtObservacao->setPlainText(u("Notas"));
    e->txtCaminhoFrota->setPlainText(u("/frota/"));
    e->eselTipoFicheiro->setChave(u("1"));
    e->chkIVA->setChecked(true);
    e->cmdGravar->click();
    // The same window object is still open, not a second editor in its place.
    ASSERT_EQ(editor(), e) << mostrado().toStdString();
    // The next code is suggested without zeros, as the first was. The box was not left before the
    // save, yet the row has "0000000001", so the save fills the code as well.
    EXPECT_EQ(e->txtCodigo->text(), u("2"));
    EXPECT_TRUE(e->txtCodigo->hasFocus());
    EXPECT_EQ(e->txtDescricao->text(), QString());
    EXPECT_EQ(e->txtMorada->text(), u("Rua A"));
    EXPECT_EQ(e->txtTelefones->text(), u("219"));
    EXPECT_EQ(e->txtObservacao->toPlainText(), u("Notas"));
    EXPECT_EQ(e->txtCaminhoFrota->toPlainText(), u("/frota/"));
    EXPECT_EQ(e->eselTipoFicheiro->Chave(), u("1"));
    EXPECT_TRUE(e->chkIVA->isChecked());
    e->txtDescricao->setText(u("Segundo"));
    // Just the name was typed for this record. Its row has the address, kind and flags too, which
    // proves that the kept values are saved and not merely left on the screen.
    e->cmdGravar->click();
    e->cmdCancelar->click();
    // In "101" the price and the VAT are set and the discount, which was not ticked, is clear.
    EXPECT_EQ(TestDb::column(raiz, u("SELECT concat_ws('|', Codigo, Descricao, Morada, TipoFicheiro, PrecoFrota) FROM TabFornecedores ORDER BY Codigo")),
              (QStringList{u("0000000001|Primeiro|Rua A|1|101"), u("0000000002|Segundo|Rua A|1|101")}));
}

TEST_F(Fornecedores_, EnterMovesThroughTheNotesAndCtrlEnterBreaksTheLine)
{
    // The record that the short code typed below will collide with.
    fornecedor(u("0000000005"), u("Existente"));
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtTelefones->setFocus();
    QTest::keyClick(e->txtTelefones, Qt::Key_Return);
    EXPECT_TRUE(e->txtOutrosContactos->hasFocus());
    QTest::keyClicks(e->txtOutrosContactos, u("Sr. Silva"));
    QTest::keyClick(e->txtOutrosContactos, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(e->txtOutrosContactos, u("ext. 12"));
    EXPECT_EQ(e->txtOutrosContactos->toPlainText(), u("Sr. Silva\next. 12"));
    QTest::keyClick(e->txtOutrosContactos, Qt::Key_Return);
    EXPECT_TRUE(e->txtObservacao->hasFocus());
    // Escape steps back one box here; it does not close the editor.
    QTest::keyClick(e->txtObservacao, Qt::Key_Escape);
    EXPECT_TRUE(e->txtOutrosContactos->hasFocus());
    // A code that exists: the table's message, the editor stays with what was typed.
    e->txtCodigo->setText(u("5"));
    e->txtDescricao->setText(u("Novo"));
    // Moved to the second page on purpose, so that the check after the save shows the editor
    // returning to the page with the code.
    e->tabPagina->setCurrentIndex(1);
    e->cmdGravar->click();
    // The typed "5" equals no stored code as it stands. The message comes because the save fills
    // it to "0000000005" before it is compared.
    EXPECT_EQ(mostrado(), d().mensagemDuplicado);
    EXPECT_EQ(editor(), e);
    EXPECT_EQ(e->tabPagina->currentIndex(), 0);
    EXPECT_TRUE(e->txtCodigo->hasFocus());
    EXPECT_EQ(e->txtOutrosContactos->toPlainText(), u("Sr. Silva\next. 12"));
    EXPECT_EQ(valor(u("SELECT count(*) FROM TabFornecedores")), u("1"));
}

// The guard looks in six places, in order, and names the first use it finds.
TEST_F(Fornecedores_, TheDeleteGuardNamesTheFirstOfItsSixPlaces)
{
    const QString codigo = u("0000000001");
    fornecedor(codigo, u("Galp"));
    sql(raiz, u("INSERT INTO TabViaturas (Codigo, Matricula, FornecedorAquisicao) VALUES ('V1', '11-AA-22', ?)"), {codigo});
    // This order, that of lugares and that of apaga all follow the order in which the guard looks;
    // changing one means changing the others.
    const char *tabelas[] = {"TabViaturasAbastecimentos", "TabViaturasContratos", "TabViaturasInspeccoes",
                             "TabViaturasReparacoes", "TabViaturasPecas"};
    // V1 is the vehicle inserted above. The counter is raised before use, so the five tables get
    // V2 to V6 and each expected message names a different value.
    int v = 1;
    for (const char *t : tabelas)
        sql(raiz, u("INSERT INTO %1 (Viatura, Fornecedor) VALUES (?, ?)").arg(QString::fromLatin1(t)), {u("V") + QString::number(++v), codigo});
    const QStringList lugares{u("Tabela de Viaturas (Matrícula -> 11-AA-22)"), u("Histórico de Abastecimentos (Viatura -> V2)"),
                              u("Histórico de Contratos (Viatura -> V3)"),    u("Histórico de Inspecções (Viatura -> V4)"),
                              u("Histórico de Reparações (Viatura -> V5)"),   u("Histórico de Peças e Acessórios (Viatura -> V6)")};
    const QStringList apaga{u("DELETE FROM TabViaturas"), u("DELETE FROM TabViaturasAbastecimentos"), u("DELETE FROM TabViaturasContratos"),
                            u("DELETE FROM TabViaturasInspeccoes"), u("DELETE FROM TabViaturasReparacoes"), u("DELETE FROM TabViaturasPecas")};
    // All six uses exist at the start and each round removes the one just reported. Round 0 names
    // the plate 11-AA-22, round 1 finds V2 in the refuellings, and so on to V6.
    for (int i = 0; i < lugares.size(); ++i) {
        messages.clear();
        EXPECT_FALSE(Tavik.Pode_Delete_Tabela_bln(d().chaveGuarda, codigo));
        EXPECT_EQ(mostrado(), CTavik::TextoNaoPodeEliminar + u'\r' + CTavik::TextoRegistoInserido + lugares[i]);
        sql(raiz, apaga[i]);
    }
    messages.clear();
    // With the last use removed the same code may be deleted, and the guard says so without a
    // message.
    EXPECT_TRUE(Tavik.Pode_Delete_Tabela_bln(d().chaveGuarda, codigo));
    EXPECT_TRUE(messages.entries.isEmpty());
}

// The sheet prints the stored row, not what the editor shows unsaved.
TEST_F(Fornecedores_, TheSheetPrintsTheStoredRowCutToItsWidths)
{
    // Long enough to pass the width of its column on the sheet, so that the cut is exercised.
    const QString longa = u("Avenida da República, número duzentos e cinquenta e sete, rés-do-chão esquerdo, junto ao mercado municipal");
    // The other contacts and the folder are filled in so that their absence from the sheet,
    // checked further down, means something.
    const qint64 n = fornecedor(u("0000000003"), u("Galp Frota"),
                                u("Contribuinte, Morada, Localidade, CodigoPostal, Telefones, EMail, OutrosContactos, CaminhoFrota"),
                                {u("500000000"), longa, u("Lisboa"), u("1000-001"), u("210 000 000"), u("frota@galp.pt"),
                                 u("Não impresso"), u("/frota/")});
    abre();
    selecciona(n);
    frmTabFornecedoresIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    // Typed but not saved; the sheet must show "Lisboa" from the table.
    e->txtLocalidade->setText(u("Porto (por gravar)"));
    e->cmdImprimirDados->click();
    ASSERT_EQ(saida.vezes, 1) << mostrado().toStdString();
    ASSERT_EQ(saida.doc->paginas.size(), 1u);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    EXPECT_NEAR(PrintTest::textoIgual(p, MainMod::EmpresaSeleccionada).fundo, 8, 0.3);
    EXPECT_EQ(PrintTest::textoIgual(p, MainMod::EmpresaSeleccionada).fonte.tamanho, 18);
    const PrintTest::TextoMm titulo = PrintTest::textoIgual(p, u("Ficha de entidade"));
    EXPECT_NEAR(titulo.fundo, 18, 0.3);
    EXPECT_NEAR(titulo.esquerda, 6 + 10, 0.3);
    // The captions in the sheet's order, each with its value. The address has an empty value
    // because it is printed cut and cannot be looked up by its full text; it is checked
    // separately.
    const struct {
        const char *legenda;
        QString valor;
    } linhas[] = {{"Código:", u("0000000003")}, {"Descrição:", u("Galp Frota")}, {"Contribuinte:", u("500000000")},
                  {"Morada:", QString()},       {"Localidade:", u("Lisboa")},     {"Código Postal:", u("1000-001")},
                  {"Telefones:", u("210 000 000")}, {"Email:", u("frota@galp.pt")}};
    // Positions are in millimetres. The first row lies at 26 and each next one 5 lower, so the
    // eighth is at 26 + 7 * 5 = 61.
    double linha = 26;
    for (const auto &l : linhas) {
        const PrintTest::TextoMm c = PrintTest::textoIgual(p, QString::fromUtf8(l.legenda));
        EXPECT_NEAR(c.fundo, linha, 0.3) << l.legenda;
        EXPECT_NEAR(c.esquerda, 16, 0.3);
        if (!l.valor.isEmpty()) {
            const PrintTest::TextoMm v = PrintTest::textoIgual(p, l.valor);
            EXPECT_NEAR(v.fundo, linha, 0.3);
            EXPECT_NEAR(v.esquerda, 6 + 42, 0.3);
        }
        linha += 5;
    }
    // The long address is cut from its end to 138 mm, with "...".
    const PrintTest::TextoMm morada = PrintTest::texto(p, u("Avenida da República"));
    EXPECT_TRUE(morada.texto.endsWith(u("..."))) << morada.texto.toStdString();
    EXPECT_LT(morada.texto.size(), longa.size());
    // Without the three dots at its end, the printed text must be the beginning of the stored
    // address, with nothing changed or left out in between.
    EXPECT_TRUE(longa.startsWith(morada.texto.chopped(3)));
    for (const PrintTest::TextoMm &t : PrintTest::textos(p)) {
        EXPECT_FALSE(t.texto.contains(u("Porto"))) << "unsaved text printed";
        EXPECT_FALSE(t.texto.contains(u("Não impresso")));
        EXPECT_FALSE(t.texto.contains(u("/frota/")));
    }
    // The action stands between bars in the joined entry, so this looks for the action P and not
    // for a letter in a name.
    EXPECT_TRUE(auditoria().filter(u("|P|")).isEmpty()) << "the sheet writes no audit entry";
    // Its PDF reads back: the eight rows, the footer and the page number.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("ficha.pdf"));
    ASSERT_TRUE(Impressao::escrevePdf(*saida.doc, pdf));
    if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
        // QFile::copy does not overwrite, so the file of an earlier run has to go first.
        QFile::remove(pasta + u("/ficha-fornecedor.pdf"));
        QFile::copy(pdf, pasta + u("/ficha-fornecedor.pdf"));
    }
    // Needs the pdftotext program on the machine. The -layout option keeps a caption and its value
    // on one line, which the checks below rely on, and "-" sends the text to the standard output.
    const QString txt = TestPrograma::corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
    // Each caption with its value on its own line, in the sheet's order.
    const QStringList lidas = txt.split(u'\n');
    int anterior = -1;
    for (const auto &l : linhas) {
        const QString legenda = QString::fromUtf8(l.legenda);
        // Each search starts again from the top, so a caption out of order is found and then fails
        // the comparison with anterior instead of passing as missing.
        int i = 0;
        while (i < lidas.size() && !lidas[i].trimmed().startsWith(legenda)) ++i;
        ASSERT_LT(i, lidas.size()) << legenda.toStdString() << "\n" << txt.toStdString();
        EXPECT_GT(i, anterior) << legenda.toStdString();
        anterior = i;
        if (!l.valor.isEmpty()) {
            // The line must end with the value: nothing else may be printed to its right.
            EXPECT_TRUE(lidas[i].endsWith(l.valor)) << lidas[i].toStdString();
        }
    }
    EXPECT_TRUE(txt.contains(u("Data Emissão : ") + Impressoes::dataHoje())) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("Hora : "))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("Página: 1 / 1"))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("..."))) << txt.toStdString();
    e->cmdCancelar->click();
}

// The code in a new editor has no row yet, and the sheet reads the table, so there are no supplier
// rows to print. It is printed all the same, without a message.
TEST_F(Fornecedores_, AnUnsavedCodeGivesTheHeaderAndFooterOnly)
{
    abre();
    frmTabFornecedoresIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->cmdImprimirDados->click();
    ASSERT_EQ(saida.vezes, 1) << mostrado().toStdString();
    const Impressao::Pagina &p = saida.doc->paginas.at(0);
    QStringList textos;
    for (const PrintTest::TextoMm &t : PrintTest::textos(p)) textos << t.texto;
    // Asserted before the texts are taken by index. Four means the company, the date, the time and
    // the page number, without the captions of the supplier rows.
    ASSERT_EQ(textos.size(), 4) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos[0], MainMod::EmpresaSeleccionada);
    EXPECT_TRUE(textos[1].startsWith(u("Data Emissão : ")));
    EXPECT_TRUE(textos[2].startsWith(u("Hora : ")));
    EXPECT_EQ(textos[3], u("Página: 1 / 1"));
    EXPECT_EQ(PrintTest::linhas(p).size(), 1) << "the footer's rule only";
    // The document takes its name from the title of the editor that printed it.
    EXPECT_EQ(saida.doc->nome, e->windowTitle());
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

// The supplier windows as the user sees them (MARVOLEN_SHOTS=<folder> saves them).
// The browse list holds its columns (the ten-character codes' and the longer names') within the
// window: no horizontal scroll bar, the list inside the window.
TEST_F(Fornecedores_, TheBrowseListIsWithinItsWindow)
{
    fornecedor(u("0000000001"), u("Galp Frota"));
    abre();
    int colunas = 0;
    for (int c = 0; c < f->lvwTabela->header()->count(); ++c)
        if (!f->lvwTabela->isColumnHidden(c)) colunas += f->lvwTabela->columnWidth(c);
    // The viewport is the list without its frame and scroll bars, so this is the width that the
    // columns really have.
    EXPECT_LE(colunas, f->lvwTabela->viewport()->width());
    // A maximum of 0 means that there is nothing to scroll sideways.
    EXPECT_EQ(f->lvwTabela->horizontalScrollBar()->maximum(), 0);
    // The list's rectangle is brought into the window's coordinates before the two are compared;
    // its own position is relative to its direct parent.
    const QRect naJanela(f->lvwTabela->mapTo(f, QPoint(0, 0)), f->lvwTabela->size());
    EXPECT_TRUE(f->rect().contains(naJanela)) << naJanela.right() << " > " << f->width();
    EXPECT_TRUE(f->rect().contains(f->cmdFechar->geometry()));
}

TEST_F(Fornecedores_, ScreenshotsOfTheSupplierWindows)
{
    // Filled so that both pages have something to show: "110" ticks the discount and leaves VAT
    // clear, and "1" shows the kind "Galp".
    const qint64 n = fornecedor(u("0000000001"), u("Galp Frota"), u("Morada, Localidade, CaminhoFrota, TipoFicheiro, PrecoFrota"),
                                {u("Rua Tomás da Fonseca"), u("Lisboa"), u("/srv/frota/galp/"), u("1"), u("110")});
    fornecedor(u("0000000002"), u("Repsol Portuguesa"));
    abre();
    sub->move(0, 0);
    TestShots::guarda(sub, u("frmTabFornecedores"));
    selecciona(n);
    frmTabFornecedoresIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    TestShots::guarda(e, u("frmTabFornecedoresIns_1"));
    e->tabPagina->setCurrentIndex(1);
    TestShots::guarda(e, u("frmTabFornecedoresIns_2"));
    e->tabPagina->setCurrentIndex(0);
    e->cmdImprimirDados->click();
    // The document is used through its pointer below, so the test stops here if nothing was
    // printed.
    ASSERT_TRUE(saida.doc);
    if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
        EXPECT_TRUE(Impressao::escrevePdf(*saida.doc, pasta + u("/ficha-galp.pdf")));
    }
    e->cmdCancelar->click();
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

} // namespace

} // namespace FicheiroFornecedoresTest

