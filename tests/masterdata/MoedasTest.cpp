// The currencies of the configuration database: the save's checks in their order, the next code,
// the save itself (six decimals, the audit entry, the context's units reloaded), the browse
// window's delete under the guard, the listing read back from its PDF, and the chooser.
#include "Fixture.h"
#include "support/FormasRegionais.h"
#include "support/Logins.h"
#include "support/Montantes.h"
#include "support/Programa.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "common/EDiv.h"
#include "common/Janelas.h"
#include "common/controls/Decimal.h"
#include "common/controls/Edatas.h"
#include "common/dialogs/Modal.h"
#include "masterdata/data/DadosTabelas.h"
#include "masterdata/Moedas.h"
#include "masterdata/data/MoedasDados.h"
#include "masterdata/MoedasEscolha.h"
#include "masterdata/MoedasIns.h"
#include "masterdata/frmImpTabCambios.h"
#include "masterdata/frmTabela.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "print/cPrinter.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>


namespace FicheiroMoedasTest {

using Mestres::ComEmpresa;
using namespace Moedas;

namespace {

// A record that passes every check, so that each case below spoils only what it is about. The
// values are given by position and follow the order of Moeda's members.
Moeda completa() { return {u("1"), u("EUR"), u("€"), u("euro"), u("euros"), u("cêntimo"), u("cêntimos"), 1.0, 1.0, u("2024-01-01")}; }

TEST(Moedas, TheSaveChecksInTheirOrder)
{
    struct Caso {
        std::function<void(Moeda &)> muda;
        Campo campo;
        QString texto;
    };
    const QString unidade = u("Não Pode Gravar Sem Especificar a ");
    // Several cases carry more than one fault to prove the order. With only the code filled, the
    // rate is refused although the abbreviation and units are empty too; with all four unit names
    // empty, the singular unit is the one named. Blanks count as empty, and a second rate of 0
    // passes where -0.5 does not.
    const std::vector<Caso> casos{
        {[](Moeda &) {}, Campo::Nenhum, {}},
        {[](Moeda &m) { m = Moeda{}; }, Campo::Codigo, {}},
        {[](Moeda &m) { m = Moeda{}; m.codigo = u("1"); }, Campo::Valor, TextoValorInvalido}, // before every other check
        {[](Moeda &m) { m.valor = -1; }, Campo::Valor, TextoValorInvalido},
        {[](Moeda &m) { m.valor1 = -0.5; }, Campo::Valor1, TextoValorInvalido},
        {[](Moeda &m) { m.valor1 = 0; }, Campo::Nenhum, {}},
        {[](Moeda &m) { m.abreviatura = u("  "); m.unidadeSingular.clear(); }, Campo::Abreviatura, {}},
        {[](Moeda &m) { m.unidadeSingular.clear(); m.unidadePlural.clear(); m.subSingular.clear(); m.subPlural.clear(); }, Campo::UnidadeSingular,
         unidade + u("Unidade Singular!")},
        {[](Moeda &m) { m.unidadePlural = u(" "); }, Campo::UnidadePlural, unidade + u("Unidade Plural!")},
        {[](Moeda &m) { m.subSingular.clear(); }, Campo::SubSingular, unidade + u("Sub-Unidade Singular!")},
        {[](Moeda &m) { m.subPlural.clear(); }, Campo::SubPlural, unidade + u("Sub-Unidade Plural!")},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        Moeda m = completa();
        casos[i].muda(m);
        const Recusa r = verifica(m);
        EXPECT_EQ(r.campo, casos[i].campo) << i;
        // For a missing code or abbreviation verifica names the field but gives no text, so its
        // caller cannot take an empty text to mean that the record is valid.
        EXPECT_EQ(r.texto, casos[i].texto) << i;
    }
    // After "Continuar" the abbreviation is passed over.
    Moeda m = completa();
    m.abreviatura.clear();
    EXPECT_EQ(verifica(m, Campo::UnidadeSingular).campo, Campo::Nenhum);
}

class Moedas_ : public ComEmpresa {
protected:
    // Becomes null by itself if the window is destroyed first, so the delete in TearDown is
    // harmless then, and also in tests that open no window.
    QPointer<frmTabela> f;
    void TearDown() override
    {
        delete f.data();
        // Windows closed with a deferred delete are destroyed here, before the base fixture takes
        // down what they may still use. No event loop runs between tests to do it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ComEmpresa::TearDown();
    }
    void moeda(const QString &codigo, const QString &abrev, const QString &valor = u("1"), const QString &valor1 = u("1"))
    {
        // The rates travel as text and the server casts them to float8, so a test states the exact
        // digits it wants stored.
        sql(raizCfg, u("INSERT INTO Cambios (Codigo, Abreviatura, UnidadeSingular, UnidadePlural, SubMultiploSingular, SubMultiploPlural, "
                       "Valor, Valor1, Utilizador) VALUES (?, ?, 'u', 'us', 's', 'ss', ?::float8, ?::float8, 'outro')"),
            {codigo, abrev, valor, valor1});
    }
    QString cfg(const QString &s) { return config.scalar(s); }
    frmTabela *abre()
    {
        f = new frmTabela(Moedas::descricao());
        f->show();
        QApplication::processEvents();
        return f;
    }
    frmTabCambiosIns *editor(QAbstractButton *b)
    {
        b->click();
        // Gives null when no editor is open after the click, for instance because a message
        // refused it. Callers therefore assert on the result and print the messages shown.
        return qobject_cast<frmTabCambiosIns *>(JanelaEditor::aberto(u("frmTabCambiosIns")));
    }
    QString mostrado() const { return messages.texts().join(u'|'); }
};

TEST_F(Moedas_, TheNextCodeIsTheFirstFreeCharacter)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    struct Caso {
        QStringList codigos;
        QString proposto;
    };
    QStringList umAOito, umANove, todos;
    for (int i = 1; i <= 8; ++i) umAOito << QString::number(i);
    umANove = umAOito + QStringList{u("9")};
    // The whole range of codes: 35 single characters, with no 0. Once all are taken, the proposal
    // is empty.
    for (const QChar c : u("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) todos << QString(c);
    // Gaps are filled first: with 2 and a stored, 1 is proposed. Case is ignored: with 1 to 9, a
    // and B stored, the lower-case a uses up A and the next code is C.
    for (const Caso &c : {Caso{{}, u("1")}, Caso{umAOito, u("9")}, Caso{umANove, u("A")}, Caso{{u("2"), u("a")}, u("1")},
                          Caso{umANove + QStringList{u("a"), u("B")}, u("C")}, Caso{todos, QString()}}) {
        sql(raizCfg, u("DELETE FROM Cambios"));
        for (const QString &k : c.codigos) moeda(k, k);
        EXPECT_EQ(proximoCodigo(cn).value(), c.proposto) << c.codigos.join(u',').toStdString();
    }
}

TEST_F(Moedas_, ANewCurrencyKeepsSixDecimalsLogsItsRateAndReloadsTheUnits)
{
    abre();
    frmTabCambiosIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), u("Tabela de Câmbios - Entrada de Registos :"));
    EXPECT_EQ(e->txtCodigo->text(), u("1"));
    EXPECT_EQ(e->edatActualiza->ConteudoAMD(), TestState::Hoje.date().toString(u("yyyy-MM-dd")));
    e->txtAbreviatura->setText(u("PTE"));
    e->txtUnidadeSing->setText(u("escudo"));
    e->txtUnidadePlur->setText(u("escudos"));
    e->txtSubMultiploSing->setText(u("centavo"));
    e->txtSubMultiploPlur->setText(u("centavos"));
    // Only the first rate is entered. The second is left alone, and the stored row below still
    // holds 200.482123 in both columns.
    e->deciValor->setValor(200.482123);
    e->cmdGravar->click();
    EXPECT_EQ(JanelaEditor::aberto(u("frmTabCambiosIns")), nullptr) << mostrado().toStdString();
    EXPECT_EQ(cfg(u("SELECT Valor::text || ' ' || Valor1::text FROM Cambios")), u("200.482123 200.482123"));
    // The table keeps all six decimals while the log's value, read at four, is 200.4821. The entry
    // names the record by its code and abbreviation.
    EXPECT_EQ(cfg(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption, DataMov, Valor::numeric(19,4)) FROM LogGeral")),
              u("TB|N|1 - PTE|Tabela de Cambios|0|200.4821"));
    // The save itself refreshes the units held in memory, with no need to enter the company again.
    ASSERT_EQ(MainMod::UnidadesCambio.size(), 1);
    EXPECT_EQ(MainMod::UnidadesCambio[0].UnidadePlural, u("escudos"));
    EXPECT_EQ(f->lvwTabela->rows()->text(0, 2), EDiv.FDNum(Money::parse(u("200.4821")).value(), 4));
    // A duplicate in another case, and the first rate's message for a negative second rate.
    moeda(u("x"), u("X"));
    e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    // The stored code is a lower-case x, so this one collides only if case is ignored.
    e->txtCodigo->setText(u("X"));
    e->deciValor->setValor(1);
    e->deciValor1->setValor(-2);
    // The abbreviation is empty as well, but the rates are checked before it, so the negative
    // second rate gives the only message.
    e->cmdGravar->click();
    EXPECT_EQ(mostrado(), TextoValorInvalido);
    // Focus can be tested only in an active window, and the desktop may not have activated this
    // one, so that state is accepted too.
    EXPECT_TRUE(e->deciValor1->hasFocus() || !e->isActiveWindow());
    messages.clear();
    e->deciValor1->setValor(0);
    messages.answerAlert(2); // "Continuar" without an abbreviation
    e->txtUnidadeSing->setText(u("a"));
    e->txtUnidadePlur->setText(u("b"));
    e->txtSubMultiploSing->setText(u("c"));
    e->txtSubMultiploPlur->setText(u("d"));
    e->cmdGravar->click();
    // Both messages, in this order, show that the duplicate is looked for only after the user has
    // accepted the missing abbreviation.
    EXPECT_EQ(mostrado(), u("%1|%2").arg(TituloSemAbreviatura, MensagemDuplicado));
    EXPECT_EQ(cfg(u("SELECT count(*) FROM Cambios")), u("2"));
    e->cmdCancelar->click();
}

// Under each desktop's shape, texts of the table as a new currency's rate, typed key by key (the
// "." key is the point here as in the amount fields, a second point dropped) and pasted (the
// number the text reads as; a text the rule refuses is told naming the field, and nothing else
// goes in): stored as the table says.
TEST_F(Moedas_, EachShapesTypedOrPastedRateIsStoredAsTheTableSays)
{
    abre();
    for (int k = 0; k < TestFormas::NFormas; ++k) {
        const TestFormas::Forma &forma = TestFormas::Formas[k];
        forma.aplica();
        for (const char *texto : {"12,5", "1.5", "2.346", "15.000,5", "15,000.5", "12.345.678", "1.5,5"}) {
            const TestFormas::Texto &t = TestFormas::texto(texto);
            for (const bool colado : {false, true}) {
                // Typed and pasted texts have separate expectations for each regional shape, since
                // typing drops a second point whereas pasting reads the text as a whole. A null
                // expectation marks a text that must be refused.
                const char *esperado = colado ? t.lido[k] : t.teclado[k];
                SCOPED_TRACE(std::string(forma.nome) + " \"" + t.texto + (colado ? "\" pasted" : "\" typed"));
                // Each pass starts from an empty table, so the queries below, which have no
                // condition, can only see the row this pass saved.
                sql(raizCfg, u("DELETE FROM Cambios"));
                frmTabCambiosIns *e = editor(f->cmdAdicionar);
                ASSERT_NE(e, nullptr) << mostrado().toStdString();
                e->txtAbreviatura->setText(u("PTE"));
                e->txtUnidadeSing->setText(u("escudo"));
                e->txtUnidadePlur->setText(u("escudos"));
                e->txtSubMultiploSing->setText(u("centavo"));
                e->txtSubMultiploPlur->setText(u("centavos"));
                QLineEdit *caixa = e->deciValor->Text1();
                caixa->window()->activateWindow();
                // The keyboard focus asserted below is only given in an active window, so the test
                // waits for activation instead of typing into a box that is not ready.
                ASSERT_TRUE(QTest::qWaitForWindowActive(caixa->window()));
                caixa->setFocus(Qt::OtherFocusReason);
                QCoreApplication::processEvents();
                ASSERT_TRUE(caixa->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
                // Selects what the box already shows, so that the typed or pasted text replaces it
                // instead of joining it.
                caixa->selectAll();
                if (colado) {
                    QGuiApplication::clipboard()->setText(t.qtexto());
                    caixa->paste();
                } else {
                    // Sends real key events, so the box's own key handling decides on each
                    // character; setText would pass it by.
                    for (const char *c = t.texto; *c; ++c) QTest::keyClick(caixa, *c);
                }
                if (!esperado) {
                    // The refusal is told at the paste itself, before any save is tried. The
                    // editor is then cancelled and the table must still be empty.
                    EXPECT_EQ(mostrado(), u("\"%1\" não é um número válido para «Valor (antes 2002)»!").arg(t.qtexto()));
                    messages.clear();
                    e->cmdCancelar->click();
                    EXPECT_EQ(cfg(u("SELECT count(*) FROM Cambios")), u("0"));
                    continue;
                }
                e->cmdGravar->click();
                // A closed editor is the sign that the save went through; a refusal would leave it
                // open, and the messages say why.
                EXPECT_EQ(JanelaEditor::aberto(u("frmTabCambiosIns")), nullptr) << mostrado().toStdString();
                EXPECT_EQ(m(cfg(u("SELECT Valor::text FROM Cambios")).toLatin1().constData()), m(esperado));
            }
        }
    }
}

// An alteration through the server's function keeps the stored code and number; a currency
// deleted meanwhile is refused, nothing written or logged.
TEST_F(Moedas_, AnAlterationRewritesTheRowAndARowGoneMeanwhileIsRefused)
{
    moeda(u("1"), u("EUR"));
    const qint64 n = cfg(u("SELECT NumRegisto FROM Cambios")).toLongLong();
    DbConnection cn;
    ASSERT_TRUE(MainMod::AbreConnexaoConfig(cn));
    Moeda m = completa();
    // A code different from the stored one, to prove that an alteration ignores it: the row is
    // found by its number n and stays 1, while the abbreviation becomes ECU. The log entry also
    // carries the stored code.
    m.codigo = u("9");
    m.abreviatura = u("ECU");
    const Result<qint64> r = Moedas::grava(cn, Tabelas::Modo::Altera, n, m);
    ASSERT_TRUE(r) << r.error().text.toStdString();
    EXPECT_EQ(*r, n);
    EXPECT_EQ(cfg(u("SELECT Codigo || '|' || Abreviatura FROM Cambios")), u("1|ECU"));
    EXPECT_EQ(cfg(u("SELECT Conteudo FROM LogGeral")), u("1 - ECU"));
    sql(raizCfg, u("DELETE FROM Cambios"));
    // Clears the entry of the successful alteration, so the zero count at the end speaks for the
    // refused one alone.
    sql(raizCfg, u("DELETE FROM LogGeral"));
    const Result<qint64> gone = Moedas::grava(cn, Tabelas::Modo::Altera, n, m);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().number, Tabelas::ErroRegistoEliminado);
    EXPECT_EQ(gone.error().text, Tabelas::TextoEliminadoAoGravar);
    EXPECT_EQ(cfg(u("SELECT count(*) FROM Cambios")), u("0"));
    EXPECT_EQ(cfg(u("SELECT count(*) FROM LogGeral")), u("0"));
}

TEST_F(Moedas_, ContinuingToAddProposesTheNextCodeAndKeepsTheDate)
{
    // With this setting a save leaves the editor open for the next record. That is why the same
    // pointer is expected afterwards, and why the test has to cancel the window itself.
    MainMod::ContinuaAdicionar = true;
    abre();
    frmTabCambiosIns *e = editor(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    for (QLineEdit *t : {e->txtAbreviatura, e->txtSimbolo, e->txtUnidadeSing, e->txtUnidadePlur, e->txtSubMultiploSing, e->txtSubMultiploPlur})
        t->setText(u("ab"));
    e->deciValor->setValor(2.5);
    e->deciValor1->setValor(3);
    // A date other than the one a new editor proposes, so that a reset to today could not pass for
    // a date that was kept.
    e->edatActualiza->setConteudoAMD(u("2001-05-06"));
    e->cmdGravar->click();
    ASSERT_EQ(JanelaEditor::aberto(u("frmTabCambiosIns")), e) << mostrado().toStdString();
    // Code 1 has just been saved, so the next free one is 2. Texts and rates are emptied for the
    // new record, and only the date is carried over.
    EXPECT_EQ(e->txtCodigo->text(), u("2"));
    EXPECT_TRUE(e->txtAbreviatura->text().isEmpty());
    EXPECT_TRUE(e->txtSubMultiploPlur->text().isEmpty());
    EXPECT_EQ(e->deciValor->valor(), 0);
    EXPECT_EQ(e->deciValor1->valor(), 0);
    EXPECT_EQ(e->edatActualiza->ConteudoAMD(), u("2001-05-06"));
    e->cmdCancelar->click();
}

// The guard reads every company's parameters: the session's own company names its currency, one
// whose database cannot be opened counts as a use (the delete is refused, not guessed).
TEST_F(Moedas_, TheDeleteAsksTheGuardOverEveryCompany)
{
    moeda(u("1"), u("EUR"));
    moeda(u("2"), u("USD"));
    // The company's code is its database name without the product prefix, in upper case.
    const QString propria = empresa.nome().mid(MainMod::ProductPrefix.size()).toUpper();
    // The open company is the one of that code (its database's role is the login's), so that the
    // audit line of the delete names a company Empresas holds.
    MainMod::CodEmpresa = propria;
    // The server's delete asks the window's rights in that company, as entering it copies them.
    TestLogins::daDireitos(raizCfg, login.nome, propria);
    sql(raiz, u("DELETE FROM ParamGeral"));
    // Goes into the company's own database, not the configuration one: this company uses currency
    // 1 (EUR), and nothing uses currency 2 (USD).
    sql(raiz, u("INSERT INTO ParamGeral (Cambio) VALUES ('1')"));
    abre();
    struct Caso {
        int linha;
        QStringList empresas;
        QString recusa; // the place named, or empty: deleted
        QString restam;
    };
    // Row 0 is EUR, refused because the session's company uses it. Row 1 is USD, which no readable
    // company uses: it is refused while SEMBASE is listed, and deleted once that company is gone,
    // leaving only code 1.
    const Caso casos[] = {
        {0, {propria}, u("Parâmetros Gerais (Empresa %1)").arg(propria), u("1,2")},
        {1, {u("SEMBASE"), propria}, u("Parâmetros Gerais (Empresa SEMBASE)"), u("1,2")},
        {1, {propria}, {}, u("1")},
    };
    for (const Caso &c : casos) {
        sql(raizCfg, u("DELETE FROM Empresas"));
        for (const QString &k : c.empresas) sql(raizCfg, u("INSERT INTO Empresas (Codigo) VALUES (?)"), {k});
        messages.clear();
        f->lvwTabela->setSelectedRow(c.linha);
        // The answer is queued before the click because the question is asked inside it. The
        // confirmation comes first even when the guard then refuses, so a refusal adds an entry
        // after the question and a delete leaves the question alone.
        messages.answerDelete(true);
        f->cmdEliminar->click();
        const std::string r = c.empresas.join(u',').toStdString() + ": " + mostrado().toStdString();
        ASSERT_GE(messages.entries.size(), 1u) << r;
        EXPECT_EQ(messages.entries[0].text, c.linha == 0 ? u("Pretende Eliminar o Registo '1 - EUR?") : u("Pretende Eliminar o Registo '2 - USD?"));
        if (c.recusa.isEmpty()) EXPECT_EQ(messages.entries.size(), 1u) << r;
        else EXPECT_TRUE(messages.entries.last().text.contains(c.recusa)) << r;
        EXPECT_EQ(cfg(u("SELECT string_agg(Codigo::text, ',' ORDER BY Codigo) FROM Cambios")), c.restam) << r;
        // The list must agree with the table after each attempt. The expected rows are the commas
        // plus one: "1,2" gives 2 and "1" gives 1.
        EXPECT_EQ(f->lvwTabela->rowCount(), c.restam.count(u',') + 1) << r;
    }
    // Only the delete that went through is logged; the two refused attempts leave no entry.
    EXPECT_EQ(cfg(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral")), u("TB|E|2 - USD|Tabela de Câmbios"));
}

// Keeps the document of the last run instead of showing it. The shared pointer lets it outlive the
// printer object it came from.
struct Guarda : Impressao::Saida {
    std::shared_ptr<Impressao::Documento> doc;
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool, int, bool) override { doc = p.documento(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

TEST_F(Moedas_, TheListingPrintsBothOrdersWithFourDecimalsAndBreaksPages)
{
    // Code c0 has abbreviation Z99 and c69 has Z30, so the two orders put these at opposite ends.
    // The rates 1 and 200.482 must be filled up to four decimals, and 70 rows are enough to need a
    // second page.
    for (int i = 0; i < 70; ++i) moeda(u("c") + QString::number(i), u("Z%1").arg(99 - i, 2, 10, QChar(u'0')), u("1"), u("200.482"));
    Guarda saida;
    Impressao::instalaSaida(&saida);
    frmImpTabCambios w;
    QTemporaryDir d;
    QStringList textos;
    for (QRadioButton *o : {w.optOrderCodigo, w.optOrderAbreviatura}) {
        o->setChecked(true);
        messages.answerChoice(1);
        w.cmdImprimir->click();
        ASSERT_TRUE(saida.doc) << mostrado().toStdString();
        EXPECT_EQ(saida.doc->paginas.size(), 2u);
        const QString pdf = d.filePath(o->objectName() + u(".pdf"));
        ASSERT_TRUE(Impressao::escrevePdf(*saida.doc, pdf));
        // The layout option keeps each row's columns side by side as on the page, and the final
        // dash sends the text to standard output, where it is picked up.
        textos << TestPrograma::corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
        // Emptied so that the check in the next pass proves the second run delivered a document of
        // its own.
        saida.doc.reset();
    }
    // The output is local to this test, so it is withdrawn once both documents are in hand. The
    // two runs further down end before they have anything to deliver.
    Impressao::instalaSaida(nullptr);
    for (const QString &t : textos) {
        // Two occurrences on two pages: the title and the column headings are repeated on each
        // page.
        EXPECT_EQ(t.count(u("Listagem de Câmbios")), 2) << t.toStdString();
        EXPECT_EQ(t.count(u("Valor Após 2002")), 2);
        // The rates in the regional form in force.
        EXPECT_TRUE(t.contains(u("1") + MainMod::SeparadorDecimal + u("0000"))) << t.toStdString();
        EXPECT_TRUE(t.contains(u("200") + MainMod::SeparadorDecimal + u("4820")));
    }
    EXPECT_LT(textos[0].indexOf(u("Z99")), textos[0].indexOf(u("Z30"))) << "by code: c0 (Z99) first";
    EXPECT_LT(textos[1].indexOf(u("Z30")), textos[1].indexOf(u("Z99"))) << "by abbreviation";
    // One audit entry for each of the two runs. The count is taken again at the end to show that
    // the cancelled and the empty run added none.
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, FormCaption) FROM LogGeral")).size(), 2);
    // Nothing to print, or cancelled: no preview, no entry.
    messages.answerChoice(0);
    w.cmdImprimir->click();
    sql(raizCfg, u("DELETE FROM Cambios"));
    w.cmdImprimir->click();
    EXPECT_TRUE(messages.texts().contains(u("Não Existem Registos para Imprimir !")));
    EXPECT_EQ(config.column(u("SELECT Modulo FROM LogGeral")).size(), 2);
}

TEST_F(Moedas_, TheChooserProposesTheCompanysCurrency)
{
    moeda(u("E"), u("EUR"));
    MainMod::Cambio = u("E");
    {
        frmCambio c;
        c.show();
        QApplication::processEvents();
        EXPECT_EQ(c.txtCambio->text(), u("E"));
        EXPECT_EQ(c.lblCambio->text(), u("EUR"));
        TestShots::guarda(&c, u("frmCambio"));
        c.txtCambio->clear();
        // Continuing with an empty code is turned down without a message: the window stays open
        // and no currency is applied. Closing it applies none either.
        c.cmdContinuar->click();
        EXPECT_TRUE(MainMod::CambioAplicar.isEmpty());
        EXPECT_TRUE(c.isVisible());
        c.close();
        EXPECT_TRUE(MainMod::CambioAplicar.isEmpty());
    }
    frmCambio c;
    c.show();
    QApplication::processEvents();
    c.cmdContinuar->click();
    // Accepting the proposal untouched applies the company's own currency and closes the window.
    EXPECT_EQ(MainMod::CambioAplicar, u("E"));
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
}

TEST_F(Moedas_, ScreenshotsOfTheCurrencyWindows)
{
    moeda(u("1"), u("EUR"), u("200.482"), u("1"));
    moeda(u("2"), u("USD"), u("1.1"), u("1.08"));
    abre();
    TestShots::guarda(f, u("frmTabCambios"));
    // No row is selected here first, so the editor opens on the list's current one, the first,
    // which is EUR.
    frmTabCambiosIns *e = editor(f->cmdAlterar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->txtAbreviatura->text(), u("EUR"));
    EXPECT_DOUBLE_EQ(e->deciValor->valor(), 200.482);
    TestShots::guarda(e, u("frmTabCambiosIns"));
    e->cmdCancelar->click();
    frmImpTabCambios l;
    l.show();
    TestShots::guarda(&l, u("frmImpTabCambios"));
}

} // namespace

} // namespace FicheiroMoedasTest

