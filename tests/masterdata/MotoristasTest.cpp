// The drivers: the browse window's delete with the occurrences, the driver record in its three
// modes and its save (categories, occurrences, password, photo, continue adding), the upgrade of
// passwords kept in clear, and the printed sheet; offscreen, as a working user.
#include "Fixture.h"
#include "common/JanelaEditor.h"
#include "support/Logins.h"
#include "support/Programa.h"
#include "support/Shots.h"
#include "support/Wait.h"

#include "print/PrintTestUtil.h"
#include "common/SystemServices.h"
#include "common/controls/Edatas.h"
#include "common/dialogs/Modal.h"
#include "core/HashPassword.h"
#include "db/VekDBase.h"
#include "masterdata/data/DadosTabelas.h"
#include "masterdata/Motoristas.h"
#include "masterdata/data/MotoristasDados.h"
#include "masterdata/MotoristasFicha.h"
#include "masterdata/data/MotoristasImpressao.h"
#include "masterdata/MotoristasOcorrencias.h"
#include "masterdata/DescricaoTabela.h"
#include "masterdata/frmTabela.h"
#include "masterdata/frmTabelaIns.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "print/cPrinter.h"
#include "ui/ListView.h"
#include "ui/Twips.h"
#include "db/Imagens.h"

#include <QHeaderView>
#include <QSqlError>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>


namespace FicheiroMotoristasTest {

using Mestres::ComEmpresa;

namespace {

// Stands in for the print output so that a test can look at the printed document. It reports a
// printer as present, and when a preview is asked for it keeps the shared document in doc instead
// of showing it; doc stays null if no preview was requested. Sending to paper does nothing and
// returns a default Status.
struct Guarda : Impressao::Saida {
    std::shared_ptr<Impressao::Documento> doc;
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool, int, bool) override { doc = p.documento(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

// Base of the driver tests: seeds drivers and occurrences through raiz, opens the browse window
// over them and works it by its buttons. Call condutor() and ocorrencia() before abre() when the
// rows must be in the list from the start.
class Condutores_ : public ComEmpresa {
protected:
    // A QPointer turns null by itself if the window is destroyed during the test, so the delete in
    // TearDown cannot hit it twice.
    QPointer<frmTabela> f;

    void TearDown() override
    {
        // The windows go before the base fixture does. Deferred deletions are delivered by hand
        // because no event loop is running any more to carry them out, and a window left over
        // would outlive what ComEmpresa sets up.
        delete f.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ComEmpresa::TearDown();
    }
    // Inserts a driver directly, with an empty password, and returns its NumRegisto. extra takes
    // further columns as "columns=values" and is cut at the first '=' only, so the values may hold
    // commas and more '=' signs: "CartaCategorias=E'x'" adds ", CartaCategorias" to the column
    // list and ", E'x'" to the values. Both parts go into the SQL as written, so text values must
    // bring their own quotes.
    qint64 condutor(const QString &codigo, const QString &nome, const QString &extra = QString())
    {
        QSqlQuery q = raiz.query();
        const Status s = execBound(q, u("INSERT INTO TabCondutores (Codigo, Descricao, Utilizador, DataSys, Password%1) VALUES (?, ?, 'outro', "
                                        "'2024-01-02 03:04:05', ''%2) RETURNING NumRegisto")
                                          .arg(extra.isEmpty() ? QString() : u(", ") + extra.section(u'=', 0, 0),
                                               extra.isEmpty() ? QString() : u(", ") + extra.section(u'=', 1)),
                                   {codigo, nome});
        // A failed insert fails the test without stopping it; the caller then gets 0 as the record
        // number.
        EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // The order of the calls matters: historico() reads the rows back by NumRegisto, not by date.
    void ocorrencia(const QString &codigo, const QString &data, const QString &texto)
    {
        sql(raiz, u("INSERT INTO TabCondutoresHistoricoOcorrencias (Condutor, Data, Ocorrencia) VALUES (?, ?, ?)"), {codigo, data, texto});
    }
    // Gives each stored occurrence as "date text", in the order in which the rows were written.
    // Tests use that order to see how a save laid them down.
    QStringList historico(const QString &codigo)
    {
        return TestDb::column(raiz, u("SELECT Data || ' ' || Ocorrencia FROM TabCondutoresHistoricoOcorrencias WHERE Condutor = '%1' "
                                      "ORDER BY NumRegisto").arg(codigo));
    }
    frmTabela *abre()
    {
        f = new frmTabela(Condutores::descricao());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Clicks a browse button and returns the driver record that is open afterwards, or null if the
    // click opened none. The lookup goes by window name, so a record left open by an earlier click
    // would be found as well.
    frmTabCondutoresIns *ficha(QAbstractButton *b)
    {
        b->click();
        return qobject_cast<frmTabCondutoresIns *>(JanelaEditor::aberto(u("frmTabCondutoresIns")));
    }
    // Replaces the whole selection by the given rows. Rows makes each index select its full line,
    // and Select adds to what is already selected, hence the clear() before the loop.
    void selecciona(const QList<int> &linhas)
    {
        f->lvwTabela->selectionModel()->clear();
        for (int r : linhas)
            f->lvwTabela->selectionModel()->select(f->lvwTabela->rows()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Joins the messages shown so far; used mainly as failure text, so that an unexpected message
    // explains why a window did not open or close.
    QString mostrado() const { return messages.texts().join(u'|'); }
};

TEST_F(Condutores_, TheBrowseWindowShowsTheWiderNameColumn)
{
    condutor(u("00001"), u("Ana"));
    abre();
    EXPECT_EQ(f->windowTitle(), Condutores::descricao().legenda);
    EXPECT_EQ(f->lvwTabela->rows()->headerText(1), u("Descrição"));
    // The width is given in twips, and the expected pixels are computed for this very list, so the
    // check does not depend on the screen's resolution.
    EXPECT_EQ(f->lvwTabela->header()->sectionSize(1), Twips::paraPixelsX(4300, f->lvwTabela));
}

// Deleting goes with the occurrences, inside the row's transaction.
TEST_F(Condutores_, DeletingADriverTakesItsOccurrencesOnlyWhenTheRowGoes)
{
    // One driver for each outcome: 00001 goes with three occurrences, 00002 is held by a vehicle,
    // 00003 is named only by a fuel fill, and 00004 has an occurrence that the database refuses to
    // delete.
    condutor(u("00001"), u("Três ocorrências"));
    condutor(u("00002"), u("Refusado"));
    condutor(u("00003"), u("Só abastecimentos"));
    condutor(u("00004"), u("Histórico que falha"));
    for (const char *d : {"2020-01-01", "2021-01-01", "2022-01-01"}) ocorrencia(u("00001"), u(d), u("x"));
    ocorrencia(u("00002"), u("2020-05-05"), u("fica"));
    ocorrencia(u("00004"), u("2020-06-06"), u("fica também"));
    sql(raiz, u("INSERT INTO TabViaturasCondutores (Viatura, Condutor) VALUES ('V-01', '00002')"));
    sql(raiz, u("INSERT INTO TabViaturasAbastecimentos (Viatura, Condutor) VALUES ('V-02', '00003')"));
    // The WHEN clause limits the refusal to the occurrences of 00004, so the trigger leaves the
    // first round of deletions alone and strikes only in the second.
    TestDb::exec(raiz, {u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$"),
                        u("CREATE TRIGGER recusa BEFORE DELETE ON TabCondutoresHistoricoOcorrencias FOR EACH ROW "
                          "WHEN (OLD.Condutor = '00004') EXECUTE FUNCTION recusa()")});
    abre();
    // Rows 0 to 2 are 00001, 00002 and 00003. One confirmation covers the three, and the refusal
    // of the middle one must not stop the one after it.
    selecciona({0, 1, 2});
    messages.answerDelete(true);
    f->cmdEliminar->click();
    // Fuel fills that carry the driver's code do not keep it.
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    // Entry 1 is the refusal of 00002, and it names the vehicle that holds the driver. With only
    // two entries in all, neither 00001 nor 00003 caused a refusal.
    EXPECT_TRUE(messages.entries[1].text.contains(u("Histórico de Condutores (Viatura -> V-01)"))) << mostrado().toStdString();
    EXPECT_EQ(TestDb::column(raiz, u("SELECT Codigo FROM TabCondutores ORDER BY Codigo")), (QStringList{u("00002"), u("00004")}));
    EXPECT_TRUE(historico(u("00001")).isEmpty());
    // The refused driver keeps its occurrence too: the history may not be removed ahead of a
    // deletion that does not happen.
    EXPECT_EQ(historico(u("00002")), QStringList{u("2020-05-05 fica")});
    // The fuel fill still carries the code of the deleted driver; it is neither removed nor
    // emptied.
    EXPECT_EQ(valor(u("SELECT Condutor FROM TabViaturasAbastecimentos")), u("00003"));
    EXPECT_EQ(auditoria(), (QStringList{u("TB|E|00001 - Três ocorrências|") + Condutores::descricao().legenda,
                                        u("TB|E|00003 - Só abastecimentos|") + Condutores::descricao().legenda}));
    // The occurrences that cannot go keep the driver: told, and nothing logged.
    messages.clear();
    int linha = -1;
    // The row is looked up by code because the earlier deletions moved the lines up. If the driver
    // is not listed, linha stays -1 and the assertion ends the test before the index is used.
    for (int r = 0; r < f->lvwTabela->rows()->rowCount(); ++r)
        if (f->lvwTabela->rows()->text(r, 0) == u("00004")) linha = r;
    ASSERT_GE(linha, 0);
    f->lvwTabela->setSelectedRow(linha);
    // Leaves this line as the only one selected, so that 00002, still in the list, is not part of
    // the second deletion.
    selecciona({linha});
    messages.answerDelete(true);
    f->cmdEliminar->click();
    ASSERT_EQ(messages.entries.size(), 2) << mostrado().toStdString();
    EXPECT_TRUE(messages.entries[1].text.contains(u("recusado"))) << mostrado().toStdString();
    EXPECT_EQ(valor(u("SELECT count(*) FROM TabCondutores WHERE Codigo = '00004'")), u("1"));
    EXPECT_EQ(historico(u("00004")), QStringList{u("2020-06-06 fica também")});
    // Still the two records of the first round, for 00001 and 00003.
    EXPECT_EQ(auditoria().size(), 2);
}

// Opens the same driver list through the add, alter and view buttons in turn and compares which
// controls are enabled, where the focus lands, which code is shown and how many consultations have
// been logged.
TEST_F(Condutores_, EachModeOpensTheRecordAsItShouldAndLogsTheConsultations)
{
    const qint64 n = condutor(u("00012"), u("Bruno"));
    abre();
    // What one mode must show. codigo, nome, gravar, imprimir and lista are the expected enabled
    // states; gravar also stands for the buttons that add an occurrence and choose a photo.
    struct Caso {
        QAbstractButton *botao;
        QString sufixo;
        bool codigo, nome, gravar, imprimir, lista;
        // A function and not a widget pointer, because the record does not exist until the button
        // is clicked.
        QWidget *(*foco)(frmTabCondutoresIns *);
        // Running total of audit records, not the number for this mode: adding logs nothing (0),
        // altering logs one (1), viewing logs another (2).
        int consultas;
    };
    // Viewing disables everything but the category list, the tabs and the cancel button, so the
    // whole record can still be browsed.
    const Caso casos[] = {
        {f->cmdAdicionar, JanelaEditor::SufixoNovo, true, true, true, true, true, [](frmTabCondutoresIns *e) -> QWidget * { return e->txtCodigo; }, 0},
        {f->cmdAlterar, JanelaEditor::SufixoAlterar, false, true, true, true, true, [](frmTabCondutoresIns *e) -> QWidget * { return e->txtDescricao; }, 1},
        {f->cmdVer, JanelaEditor::SufixoVer, false, false, false, false, true, [](frmTabCondutoresIns *e) -> QWidget * { return e->cmdCancelar; }, 2},
    };
    for (const Caso &c : casos) {
        frmTabCondutoresIns *e = ficha(c.botao);
        ASSERT_NE(e, nullptr) << mostrado().toStdString();
        EXPECT_EQ(e->windowTitle(), Condutores::descricao().legenda + c.sufixo);
        EXPECT_EQ(e->txtCodigo->isEnabled(), c.codigo);
        EXPECT_EQ(e->cmdProximoCodigo->isEnabled(), c.codigo);
        EXPECT_EQ(e->txtDescricao->isEnabled(), c.nome);
        EXPECT_EQ(e->cmdGravar->isEnabled(), c.gravar);
        EXPECT_EQ(e->cmdImprimirDados->isEnabled(), c.imprimir);
        EXPECT_EQ(e->cmdOcorrencia_Adic->isEnabled(), c.gravar);
        EXPECT_EQ(e->cmdAdicionar->isEnabled(), c.gravar);
        EXPECT_EQ(e->lstCategorias->isEnabled(), c.lista);
        EXPECT_TRUE(e->tabCarta->isEnabled());
        EXPECT_TRUE(e->cmdCancelar->isEnabled());
        // A widget has keyboard focus only in the active window, and activation arrives through
        // events; hence the wait of up to two seconds instead of a direct check.
        e->activateWindow();
        EXPECT_TRUE(TestWait::until([&] { return c.foco(e)->hasFocus(); }, 2000)) << c.sufixo.toStdString();
        // Adding proposes the number after the highest stored one, without padding: 00012 gives
        // "13". The other two modes show the code as it is stored.
        EXPECT_EQ(e->txtCodigo->text(), c.codigo ? u("13") : u("00012"));
        EXPECT_TRUE(e->txtPassword->text().isEmpty());
        EXPECT_EQ(auditoria().size(), c.consultas);
        // The record must be closed before the next pass, since ficha() finds it by name and would
        // otherwise return the old one.
        e->cmdCancelar->click();
        EXPECT_EQ(JanelaEditor::aberto(u("frmTabCondutoresIns")), nullptr);
    }
    EXPECT_EQ(auditoria(), (QStringList{u("TB|C|00012 - Bruno|") + Condutores::descricao().legenda + JanelaEditor::SufixoAlterar,
                                        u("TB|C|00012 - Bruno|") + Condutores::descricao().legenda + JanelaEditor::SufixoVer}));
    // Gone meanwhile: told, no consultation logged, nothing opens.
    sql(raiz, u("DELETE FROM TabCondutores WHERE NumRegisto = ?"), {n});
    messages.clear();
    EXPECT_EQ(ficha(f->cmdAlterar), nullptr);
    EXPECT_EQ(mostrado(), Tabelas::TextoEliminadoAoAbrir);
    EXPECT_EQ(auditoria().size(), 2);
    // The browse window has to stay usable after the failed opening.
    EXPECT_TRUE(f->cmdAdicionar->isEnabled());
}

// The record open while its user adds categories in "Categorias de Viaturas" (a fresh company has
// none): the list shows each one as it is saved, and what was ticked stays ticked.
TEST_F(Condutores_, CategoriesAddedWhileTheRecordIsOpenShowInItsList)
{
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->lstCategorias->count(), 0);
    const Tabelas::Descricao *d = Tabelas::procura(u("frmTabCategorias"));
    ASSERT_NE(d, nullptr);
    // A second browse window, on another table, lives beside the open driver record. It is not
    // held in f, so the test deletes it itself at the end.
    QPointer<frmTabela> categorias = new frmTabela(*d);
    categorias->show();
    QApplication::processEvents();
    // Adds one category through its own editor, as a user would. An ASSERT inside the lambda
    // leaves only the lambda, which is why the callers assert the list's count straight after.
    const auto adiciona = [&](const QString &descricao) {
        categorias->cmdAdicionar->click();
        frmTabelaIns *c = categorias->editor();
        ASSERT_NE(c, nullptr) << mostrado().toStdString();
        c->txtDescricao->setText(descricao);
        c->cmdGravar->click();
        EXPECT_EQ(categorias->editor(), nullptr) << mostrado().toStdString();
    };
    adiciona(u("Ligeiros"));
    ASSERT_EQ(e->lstCategorias->count(), 1);
    EXPECT_EQ(e->lstCategorias->item(0)->text(), u("00001 - Ligeiros"));
    EXPECT_EQ(e->lstCategorias->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(e->lstCategorias->item(0)->flags() & Qt::ItemIsUserCheckable);
    e->lstCategorias->item(0)->setCheckState(Qt::Checked);
    // The second save makes the list take in a new line, which must not undo the tick just set on
    // the first.
    adiciona(u("Pesados"));
    ASSERT_EQ(e->lstCategorias->count(), 2);
    EXPECT_EQ(e->lstCategorias->item(1)->text(), u("00002 - Pesados"));
    EXPECT_EQ(e->lstCategorias->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(e->lstCategorias->item(1)->checkState(), Qt::Unchecked);
    // Another table's save leaves the list alone.
    sql(raiz, u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('00009', 'Fora')"));
    const Tabelas::Descricao *cores = Tabelas::procura(u("frmTabCores"));
    ASSERT_NE(cores, nullptr);
    QPointer<frmTabela> outra = new frmTabela(*cores);
    outra->show();
    outra->cmdAdicionar->click();
    ASSERT_NE(outra->editor(), nullptr) << mostrado().toStdString();
    outra->editor()->txtDescricao->setText(u("Azul"));
    outra->editor()->cmdGravar->click();
    EXPECT_EQ(e->lstCategorias->count(), 2);
    e->txtDescricao->setText(u("Rui"));
    e->cmdGravar->click();
    // Each ticked code is stored followed by CR LF, the last one included; the unticked 00002
    // leaves no trace.
    EXPECT_EQ(valor(u("SELECT CartaCategorias FROM TabCondutores WHERE Descricao = 'Rui'")), u("00001\r\n"));
    EXPECT_TRUE(messages.entries.isEmpty()) << mostrado().toStdString();
    delete outra.data();
    delete categorias.data();
}

// The record's save: the stored categories and occurrences, the password as its hash, the photo.
class Gravacao_ : public Condutores_ {
protected:
    // Answers the photo button in place of a file dialog. The answer must be set before the click;
    // an empty path stands for a cancelled choice.
    SystemServices::RecordingFilePicker picker;
    // Holds the photo file and is removed from disk when the fixture object is destroyed.
    QTemporaryDir pasta;
    QString foto;

    // The base comes first because it provides the company database. The categories get the codes
    // 00001 to 00004, so list item i shows code i + 1; the photo is a real 40 x 30 PNG, a size
    // that can be recognised when read back.
    void SetUp() override
    {
        Condutores_::SetUp();
        for (int i = 1; i <= 4; ++i)
            sql(raiz, u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES (?, ?)"), {u("0000") + QString::number(i), u("Categoria ") + QString::number(i)});
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        foto = pasta.filePath(u("foto.png"));
        ASSERT_TRUE(img.save(foto));
    }
    // Reads one column of a driver as text. A null comes back as the word NULL, so it can be told
    // from an empty string. col is placed in the SQL as written, which lets a test pass an
    // expression such as length(Foto).
    QString stored(const QString &col, const QString &codigo = u("00001"))
    {
        return valor(u("SELECT coalesce(%1::text, 'NULL') FROM TabCondutores WHERE Codigo = '%2'").arg(col, codigo));
    }
    static QStringList marcadas(frmTabCondutoresIns *e)
    {
        QStringList r;
        for (int i = 0; i < e->lstCategorias->count(); ++i)
            if (e->lstCategorias->item(i)->checkState() == Qt::Checked) r << e->lstCategorias->item(i)->text();
        return r;
    }
    // The answer has to be set up before the click, because the dialog is modal and the click
    // returns only once it has closed. The lambda copies its captures, as it runs later than the
    // line that defines it.
    static void adicionaOcorrencia(frmTabCondutoresIns *e, const QString &amd, const QString &texto)
    {
        Modal::quandoAbrir([=](QDialog *d) {
            auto *o = static_cast<frmTabCondutoresInsOcoreencias *>(d);
            o->edatData->setConteudoAMD(amd);
            o->txtOcorrencia->setText(texto);
            o->cmdGravar->click();
        });
        e->cmdOcorrencia_Adic->click();
    }
    // Joins the two visible cells of each occurrence, the date as day-month-year and the text, in
    // list order.
    static QStringList linhas(frmTabCondutoresIns *e)
    {
        QStringList r;
        for (int i = 0; i < e->lvwOcorrencia->rowCount(); ++i)
            r << e->lvwOcorrencia->rows()->text(i, 0) + u(" ") + e->lvwOcorrencia->rows()->text(i, 1);
        return r;
    }
};

// Fills every part of a new record, saves it once and then checks each part at its destination:
// the row, the occurrences, the password hash, the photo, the audit trail and the line selected in
// the browse window.
TEST_F(Gravacao_, ANewDriverIsStoredWithCategoriesHistoryPasswordAndPhoto)
{
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAdicionar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->txtCodigo->text(), u("1"));
    e->txtDescricao->setText(u("Carla"));
    e->lstCategorias->item(0)->setCheckState(Qt::Checked);
    e->lstCategorias->item(2)->setCheckState(Qt::Checked);
    // Entered out of order on purpose. The list must sort by the real date: compared as shown,
    // 01-06-2019 would come before 12-01-2019, yet January has to stand first. The rows are later
    // stored in that same order.
    adicionaOcorrencia(e, u("2020-03-05"), u("segunda"));
    adicionaOcorrencia(e, u("2019-01-12"), u("primeira"));
    adicionaOcorrencia(e, u("2019-06-01"), u("no meio"));
    EXPECT_EQ(linhas(e), (QStringList{u("12-01-2019 primeira"), u("01-06-2019 no meio"), u("05-03-2020 segunda")}));
    e->tabCarta->setCurrentIndex(3);
    QTest::keyClicks(e->txtPassword, u("Segredo1"));
    picker.answer(foto);
    e->cmdAdicionar->click();
    EXPECT_FALSE(e->imgImagem->pixmap().isNull());
    e->cmdGravar->click();
    EXPECT_EQ(JanelaEditor::aberto(u("frmTabCondutoresIns")), nullptr) << mostrado().toStdString();
    // Items 0 and 2 were ticked, so 00001 and 00003 are stored, each with its line end.
    EXPECT_EQ(stored(u("CartaCategorias")), u("00001\r\n00003\r\n"));
    EXPECT_EQ(historico(u("00001")), (QStringList{u("2019-01-12 primeira"), u("2019-06-01 no meio"), u("2020-03-05 segunda")}));
    const QString h = stored(u("Password"));
    // What is stored must have the form of a hash. The two checks that follow show that it accepts
    // the password typed and that upper and lower case count.
    EXPECT_TRUE(Passwords::eHash(h)) << h.toStdString();
    DbConnection cn = ligacao();
    EXPECT_EQ(Condutores::confere(cn, u("00001"), u("Segredo1")).value(), Resposta::Sim);
    EXPECT_EQ(Condutores::confere(cn, u("00001"), u("segredo1")).value(), Resposta::Nao);
    // Decoding the stored bytes and finding 40 x 30 again shows that the chosen file reached the
    // database as a readable image.
    EXPECT_EQ(QImage::fromData(Condutores::foto(cn, u("00001")).value()).size(), QSize(40, 30));
    EXPECT_EQ(auditoria(), QStringList{u("TB|N|00001 - Carla|") + Condutores::LegendaAuditoria});
    // After the save the browse window stands on the new driver.
    EXPECT_EQ(f->lvwTabela->rows()->text(f->lvwTabela->selectedRow(), 0), u("00001"));
}

// First saves an existing driver with only the address changed, and then a second time with
// password, photo and history cleared, to separate "not touched" from "emptied".
TEST_F(Gravacao_, AlteringKeepsWhatWasNotTouchedAndMarksTheStoredCategories)
{
    // 00009 has no row among the four categories, so it can tick nothing. The save writes back
    // only ticked lines, and the code drops out of the stored text. The doubled backslashes reach
    // PostgreSQL as \r\n, which the E'' string turns into real line ends.
    const qint64 n = condutor(u("00001"), u("Rui"), u("CartaCategorias=E'00001\\r\\n00003\\r\\n00009\\r\\n'"));
    const QString h = Passwords::hash(u("Antiga1"));
    sql(raiz, u("UPDATE TabCondutores SET Password = ?, Foto = ?"), {h, QByteArray()});
    {
        DbConnection cn = ligacao();
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        img.save(&buf, "PNG");
        ASSERT_TRUE(Imagens::Grava(raiz, u("TabCondutores"), u("Foto"), u("NumRegisto = ?"), {n}, b).ok());
    }
    // Inserted newest first, against the order by date that the record shows.
    ocorrencia(u("00001"), u("2020-03-05"), u("b"));
    ocorrencia(u("00001"), u("2019-01-12"), u("a"));
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAlterar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(marcadas(e), (QStringList{u("00001 - Categoria 1"), u("00003 - Categoria 3")}));
    EXPECT_EQ(linhas(e), (QStringList{u("12-01-2019 a"), u("05-03-2020 b")}));
    EXPECT_FALSE(e->imgImagem->pixmap().isNull());
    // "A&lterar" with no line selected does nothing; a cancelled photo choice keeps the photo.
    e->lvwOcorrencia->selectionModel()->clear();
    e->lvwOcorrencia->setCurrentIndex({});
    e->cmdOcorrencia_Alt->click();
    picker.answer(QString());
    e->cmdAdicionar->click();
    EXPECT_FALSE(e->imgImagem->pixmap().isNull());
    e->txtMorada->setText(u("Rua Nova"));
    e->cmdGravar->click();
    EXPECT_EQ(JanelaEditor::aberto(u("frmTabCondutoresIns")), nullptr) << mostrado().toStdString();
    // The stored hash must come back identical, not merely valid: a password hashed anew would
    // differ from h.
    EXPECT_EQ(stored(u("Password")), h) << "an untouched box keeps the stored hash";
    EXPECT_EQ(stored(u("Morada")), u("Rua Nova"));
    EXPECT_EQ(stored(u("CartaCategorias")), u("00001\r\n00003\r\n"));
    // A null photo would read as NULL, which toInt() turns into 0, so this fails for a lost photo
    // as well as for an empty one.
    EXPECT_EQ(stored(u("length(Foto)")).toInt() > 2, true);
    // The rows were inserted as b, a and are now numbered a, b: the save has written the history
    // again in list order.
    EXPECT_EQ(historico(u("00001")), (QStringList{u("2019-01-12 a"), u("2020-03-05 b")}));
    EXPECT_EQ(auditoria(), (QStringList{u("TB|C|00001 - Rui|") + Condutores::descricao().legenda + JanelaEditor::SufixoAlterar,
                                        u("TB|A|00001 - Rui|") + Condutores::LegendaAuditoria}));
    // Cleared password and photo, emptied history.
    e = ficha(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    // Writing and then clearing leaves the box as empty as it was on opening, but now it counts as
    // written, so the save removes the password instead of keeping it.
    e->txtPassword->setText(u("x"));
    e->txtPassword->clear();
    e->cmdLimpaImagem->click();
    // The line is selected once for two deletions: after the first, the remaining occurrence must
    // be selected by itself. Each deletion asks its own question, so each needs its own answer.
    e->lvwOcorrencia->setSelectedRow(0);
    messages.answerChoice(1);
    e->cmdOcorrencia_Elim->click();
    messages.answerChoice(1);
    e->cmdOcorrencia_Elim->click();
    e->cmdGravar->click();
    // A removed password is stored as an empty string, not as null, for which stored() would
    // return NULL.
    EXPECT_EQ(stored(u("Password")), QString());
    EXPECT_TRUE(Condutores::foto(raiz, u("00001")).value().isEmpty());
    EXPECT_TRUE(historico(u("00001")).isEmpty());
}

// The working login neither reads nor writes the hashes: the editor sets and changes a password
// through the company's function, the trip register's check tells the new from the old, and a
// blocked company keeps what it had.
TEST_F(Gravacao_, TheEditorChangesAPasswordItCannotReadAndABlockedCompanyKeepsIt)
{
    const qint64 n = condutor(u("00001"), u("Rui"));
    sql(raiz, u("UPDATE TabCondutores SET Password = ?"), {Passwords::hash(u("Antiga1"))});
    const QString antes = stored(u("Password"));
    DbConnection cn = ligacao();
    // 42501 is PostgreSQL's insufficient_privilege. Checking the code makes sure that the
    // statement fails for lack of rights and not for some other reason, such as a wrong column
    // name.
    for (const QString &s : {u("SELECT Password FROM TabCondutores"), u("UPDATE TabCondutores SET Password = ''")}) {
        QSqlQuery q = cn.query();
        EXPECT_FALSE(q.exec(s)) << s.toStdString();
        EXPECT_EQ(q.lastError().nativeErrorCode(), u("42501")) << s.toStdString();
    }
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAlterar);
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    // The box opens empty although a password is stored; the record gives no sign of its content.
    EXPECT_TRUE(e->txtPassword->text().isEmpty());
    QTest::keyClicks(e->txtPassword, u("Nova2"));
    e->cmdGravar->click();
    EXPECT_EQ(JanelaEditor::aberto(u("frmTabCondutoresIns")), nullptr) << mostrado().toStdString();
    const QString depois = stored(u("Password"));
    EXPECT_TRUE(Passwords::eHash(depois)) << depois.toStdString();
    EXPECT_NE(depois, antes);
    EXPECT_EQ(Condutores::confere(cn, u("00001"), u("Nova2")).value(), Resposta::Sim);
    EXPECT_EQ(Condutores::confere(cn, u("00001"), u("Antiga1")).value(), Resposta::Nao);

    // Blocks the company and then opens a new connection, so that what follows runs on a session
    // begun under the block.
    bloqueia();
    DbConnection bloqueada = ligacao();
    Condutores::Gravacao g;
    // The outer value() unwraps the result of the read, the inner one the record, which may be
    // absent. Reading the driver still works in a blocked company.
    g.condutor = Condutores::carrega(bloqueada, n).value().value();
    g.password = u("Terceira3");
    EXPECT_FALSE(Condutores::grava(bloqueada, Tabelas::Modo::Altera, n, g).ok());
    // An empty string is still a value here and asks for the password to be cleared; leaving the
    // password alone takes an unset g.password.
    g.password = QString();
    EXPECT_FALSE(Condutores::grava(bloqueada, Tabelas::Modo::Altera, n, g).ok()) << "nor taken away";
    EXPECT_EQ(stored(u("Password")), depois);
    // Checking a password goes on working while the company is blocked; only changing it is
    // refused.
    EXPECT_EQ(Condutores::confere(bloqueada, u("00001"), u("Nova2")).value(), Resposta::Sim);
}

// The password goes with the drivers' right, which the configuration checks: without it a save that
// sets or clears the password is refused whole, and the kept one stays; a save that leaves it passes.
TEST_F(Gravacao_, WithoutTheDriversRightThePasswordIsNeitherSetNorCleared)
{
    const qint64 n = condutor(u("00001"), u("Rui"));
    sql(raiz, u("UPDATE TabCondutores SET Password = ?"), {Passwords::hash(u("Antiga1"))});
    const QString antes = stored(u("Password"));
    // Refusing either window is enough to lose the right, so each is refused by itself.
    for (const char *janela : {"frmTabCondutores", "frmTabCondutoresIns"}) {
        SCOPED_TRACE(janela);
        recusaDireito(QString::fromLatin1(janela), QString());
        DbConnection cn = ligacao();
        Condutores::Gravacao g;
        g.condutor = Condutores::carrega(cn, n).value().value();
        // The new description travels with the password in the same save. Finding the old one
        // afterwards shows that the refusal undid the whole save and not just the password.
        g.condutor.descricao = u("Rui Sousa");
        // One value sets the password and the empty one clears it; both must be refused.
        for (const QString &password : {u("Nova2"), QString(u(""))}) {
            g.password = password;
            const Result<qint64> r = Condutores::grava(cn, Tabelas::Modo::Altera, n, g);
            ASSERT_FALSE(r.ok()) << password.toStdString();
            EXPECT_TRUE(r.error().text.contains(u("42501"))) << r.error().text.toStdString();
            EXPECT_EQ(stored(u("Password")), antes);
            EXPECT_EQ(stored(u("Descricao")), u("Rui"));
        }
        // With no value at all the save does not touch the password, so the missing right does not
        // matter and the new description is stored.
        g.password.reset();
        EXPECT_TRUE(Condutores::grava(cn, Tabelas::Modo::Altera, n, g).ok()) << "the password left as it is";
        EXPECT_EQ(stored(u("Password")), antes);
        // The accepted save has changed the description, and the next pass expects the first one
        // again. Giving the right back then leaves the second window as the only one refused.
        sql(raiz, u("UPDATE TabCondutores SET Descricao = 'Rui'"));
        TestLogins::defineDireito(config.cn(), login.nome, CodEmpresa, MainMod::ProgramName + QString::fromLatin1(janela), 1);
    }
}

// Changes description, photo and password together and makes the writing of the occurrences fail,
// to see that nothing of the save remains.
TEST_F(Gravacao_, AFailureWhileWritingOccurrencesChangesNothing)
{
    const qint64 n = condutor(u("00001"), u("Rui"));
    ocorrencia(u("00001"), u("2019-01-12"), u("antiga"));
    // Created after the old occurrence is in place, since it refuses every insert into the history
    // from here on.
    TestDb::exec(raiz, {u("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'sem espaço'; END $$"),
                        u("CREATE TRIGGER recusa BEFORE INSERT ON TabCondutoresHistoricoOcorrencias FOR EACH ROW EXECUTE FUNCTION recusa()")});
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    e->txtDescricao->setText(u("Rui Alterado"));
    picker.answer(foto);
    e->cmdAdicionar->click();
    QTest::keyClicks(e->txtPassword, u("nova"));
    e->cmdGravar->click();
    ASSERT_EQ(messages.entries.size(), 1) << mostrado().toStdString();
    EXPECT_TRUE(messages.entries[0].text.contains(u("sem espaço")));
    // The same window stays open with the text typed in it, so the user can try again without
    // losing anything.
    EXPECT_EQ(JanelaEditor::aberto(u("frmTabCondutoresIns")), e);
    EXPECT_EQ(e->txtDescricao->text(), u("Rui Alterado"));
    EXPECT_EQ(stored(u("Descricao")), u("Rui"));
    // Description, password and photo are each back at what condutor() stored: the given name, an
    // empty string and a null.
    EXPECT_EQ(stored(u("Password")), QString());
    EXPECT_EQ(stored(u("Foto")), u("NULL"));
    EXPECT_EQ(historico(u("00001")), QStringList{u("2019-01-12 antiga")});
    EXPECT_EQ(auditoria().size(), 1) << "only the consultation";
    (void)n;
}

// With ContinuaAdicionar on, a save leaves the record open and ready for the next driver. The
// first save fills everything, the second only a name, so whatever is carried over shows in the
// second row.
TEST_F(Gravacao_, ContinuingToAddEmptiesTheRecordButKeepsCategoryAndIssuer)
{
    MainMod::ContinuaAdicionar = true;
    sql(raiz, u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('00007', 'Motorista')"));
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAdicionar);
    ASSERT_NE(e, nullptr);
    e->txtDescricao->setText(u("Primeiro"));
    e->txtMorada->setText(u("Rua"));
    e->edatDataNascimento->setConteudoAMD(u("1980-02-03"));
    e->txtCategoriaProfis->setText(u("00007"));
    e->txtCartaEmitidaEm->setText(u("IMT"));
    e->lstCategorias->item(1)->setCheckState(Qt::Checked);
    e->txtNumCartaoGalp->setText(u("G1"));
    e->txtIDCondutorRepsol->setText(u("R1"));
    QTest::keyClicks(e->txtPassword, u("pw"));
    picker.answer(foto);
    e->cmdAdicionar->click();
    adicionaOcorrencia(e, u("2020-01-01"), u("x"));
    e->cmdGravar->click();
    // The pointer must be the same: the window is reused, not closed and opened again.
    ASSERT_EQ(JanelaEditor::aberto(u("frmTabCondutoresIns")), e) << mostrado().toStdString();
    EXPECT_EQ(e->txtCodigo->text(), u("2"));
    for (QLineEdit *t : {e->txtDescricao, e->txtMorada, e->txtNumCartaoGalp, e->txtIDCondutorRepsol, e->txtPassword})
        EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();
    EXPECT_TRUE(e->edatDataNascimento->ConteudoAMD().isEmpty());
    EXPECT_EQ(e->lvwOcorrencia->rowCount(), 0);
    EXPECT_TRUE(e->imgImagem->pixmap().isNull());
    // Besides the visible boxes, the record keeps the path of the chosen photo and whether a
    // password was written. Both must be reset, or the second driver would be saved with the first
    // one's photo or with a password nobody typed.
    EXPECT_TRUE(e->caminhoFoto().isEmpty());
    EXPECT_FALSE(e->passwordEscrita());
    EXPECT_EQ(e->txtCategoriaProfis->text(), u("00007"));
    EXPECT_EQ(e->txtCartaEmitidaEm->text(), u("IMT"));
    // The ticked licence categories stay as well, so the second driver is stored with 00002
    // although nothing was ticked again.
    EXPECT_EQ(marcadas(e), QStringList{u("00002 - Categoria 2")});
    e->txtDescricao->setText(u("Segundo"));
    e->cmdGravar->click();
    EXPECT_EQ(stored(u("Password"), u("00002")), QString());
    EXPECT_EQ(stored(u("Foto"), u("00002")), u("NULL"));
    EXPECT_EQ(stored(u("CartaCategorias"), u("00002")), u("00002\r\n"));
    EXPECT_TRUE(historico(u("00002")).isEmpty());
    // The second save leaves the record open once more, so it is closed by hand.
    e->cmdCancelar->click();
}

// Works the dialog against a bare list, without a driver record or a database row, and compares
// the full list after each way of leaving it.
TEST_F(Gravacao_, TheOccurrenceDialogChangesTheListOnlyWhenSaved)
{
    ListView lista;
    lista.addColumn(u("Data"), 1000);
    lista.addColumn(u("Descrição da Ocorrência"), 5700);
    // Three cells for two columns: the third has no column and holds the date as year-month-day
    // beside the one shown.
    lista.rows()->addRow({u("12-01-2019"), u("antiga"), u("2019-01-12")});
    lista.setSelectedRow(0);
    // accao is "A" to alter the selected line or "N" for a new one; faz acts inside the open
    // dialog, and depois is the whole list expected afterwards.
    struct Caso {
        QString accao;
        std::function<void(frmTabCondutoresInsOcoreencias *)> faz;
        QStringList depois;
    };
    const QStringList antes{u("12-01-2019|antiga|2019-01-12")};
    // The cases share one list, so the order counts. The first four must leave it alone: cancel,
    // close, a save without a date, and a save whose text is only blanks. In the last two of these
    // the refused save keeps the dialog open, and reject() has to end it. The fifth changes the
    // line, and the sixth adds a second one to that changed list, its backtick stored as typed.
    const std::vector<Caso> casos{
        {u("A"), [](auto *d) { d->txtOcorrencia->setText(u("mudada")); d->cmdCancelar->click(); }, antes},
        {u("A"), [](auto *d) { d->txtOcorrencia->setText(u("mudada")); d->close(); }, antes},
        {u("N"), [](auto *d) { d->txtOcorrencia->setText(u("sem data")); d->cmdGravar->click(); d->reject(); }, antes},
        {u("N"), [](auto *d) { d->edatData->setConteudoAMD(u("2020-02-02")); d->txtOcorrencia->setText(u("   ")); d->cmdGravar->click(); d->reject(); }, antes},
        {u("A"), [](auto *d) { d->txtOcorrencia->setText(u("mudada")); d->cmdGravar->click(); }, {u("12-01-2019|mudada|2019-01-12")}},
        {u("N"), [](auto *d) { d->edatData->setConteudoAMD(u("2020-02-02")); d->txtOcorrencia->setText(u("nova`")); d->cmdGravar->click(); },
         {u("12-01-2019|mudada|2019-01-12"), u("02-02-2020|nova`|2020-02-02")}},
    };
    for (const Caso &c : casos) {
        Modal::quandoAbrir([&](QDialog *d) {
            auto *o = static_cast<frmTabCondutoresInsOcoreencias *>(d);
            EXPECT_EQ(o->windowTitle(), u("Ocorrências do Condutor"));
            // A new occurrence starts without a date, even though a line is selected in the list.
            if (c.accao == u"N") {
                EXPECT_TRUE(o->edatData->Conteudo().isEmpty());
            }
            c.faz(o);
        });
        lista.setSelectedRow(0);
        frmTabCondutoresInsOcoreencias::AbrirRegisto(&lista, c.accao);
        QStringList agora;
        // Joins all the cells, so the unseen third one is compared too and must agree with the
        // date shown.
        for (int i = 0; i < lista.rowCount(); ++i) agora << lista.rows()->cells(i).join(u'|');
        EXPECT_EQ(agora, c.depois) << c.accao.toStdString();
    }
}

// Runs the database upgrade twice over the three possible states: a password in clear, none, and
// one already hashed.
TEST_F(Condutores_, TheUpgradeHashesPasswordsKeptInClearOnce)
{
    condutor(u("00001"), u("Claro"));
    condutor(u("00002"), u("Sem"));
    condutor(u("00003"), u("Já hash"));
    const QString h = Passwords::hash(u("outra"));
    sql(raiz, u("UPDATE TabCondutores SET Password = 'Claro#1' WHERE Codigo = '00001'"));
    sql(raiz, u("UPDATE TabCondutores SET Password = ? WHERE Codigo = '00003'"), {h});
    const VekDBase::Relatorio r = VekDBase::Actualiza_BaseDados(raiz, false, empresa.nome(), false);
    EXPECT_TRUE(r.ok()) << r.texto().toStdString();
    DbConnection cn = ligacao();
    const QString agora = valor(u("SELECT Password FROM TabCondutores WHERE Codigo = '00001'"));
    EXPECT_TRUE(Passwords::eHash(agora)) << agora.toStdString();
    // The driver's password goes on working after the upgrade; only its stored form has changed.
    EXPECT_EQ(Condutores::confere(cn, u("00001"), u("Claro#1")).value(), Resposta::Sim);
    EXPECT_EQ(valor(u("SELECT Password FROM TabCondutores WHERE Codigo = '00002'")), QString());
    EXPECT_EQ(Condutores::confere(cn, u("00002"), QString()).value(), Resposta::Nao) << "no password, no entry";
    // Hashing a hash again would lock the driver out, so a value that already has the form of one
    // must be left exactly as it is.
    EXPECT_EQ(valor(u("SELECT Password FROM TabCondutores WHERE Codigo = '00003'")), h);
    (void)VekDBase::Actualiza_BaseDados(raiz, false, empresa.nome(), false);
    EXPECT_EQ(valor(u("SELECT Password FROM TabCondutores WHERE Codigo = '00001'")), agora) << "hashed once";
}

// Prints from an open record into Guarda and checks the sheet twice: by the position of the texts
// in the document, and by the text extracted from its PDF.
TEST_F(Condutores_, TheSheetPrintsTheStoredDriverWithItsCategories)
{
    Guarda saida;
    Impressao::instalaSaida(&saida);
    MainMod::EmpresaSeleccionada = u("Transportes Lda");
    sql(raiz, u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('00001', 'Ligeiros'), ('00003', 'Pesados')"));
    // All the extra columns stand before the first '=' and their values after it, in the same
    // order. The category text has an empty line between its two codes.
    condutor(u("00005"), u("Dora Faria"),
             u("Morada, Localidade, CodigoPostal, Telefones, Email, DataNascimento, CartaNumero, CartaDataValidade, CartaLocalidade, "
               "CartaEmitidaEm, CartaCategorias=") +
                 u("'Rua A', 'Porto', '4000-001', '222 000 111', 'dora@exemplo.pt', '1980-02-03', 'P-123', '2030-12-31', 'Braga', "
                   "'IMT', E'00001\\r\\n\\r\\n00003\\r\\n'"));
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    // Typed but not saved: the sheet must show the stored driver, and the last check makes sure
    // that this text is not in the PDF.
    e->txtDescricao->setText(u("Não gravado"));
    e->cmdImprimirDados->click();
    // saida is a local object, so the program must not keep pointing at it once the sheet has been
    // captured.
    Impressao::instalaSaida(nullptr);
    ASSERT_TRUE(saida.doc);
    ASSERT_EQ(saida.doc->paginas.size(), 1u);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    struct Linha {
        const char *rotulo, *valor;
        double linha;
    };
    // linha is the bottom edge of the text in millimetres. The lines are 5 mm apart, from 26 for
    // the code to 86 for the first category, and each value starts 32 mm to the right of its
    // label.
    const Linha linhas[] = {{"Código:", "00005", 26},           {"Descrição:", "Dora Faria", 31},
                            {"Morada:", "Rua A", 36},           {"Localidade:", "Porto", 41},
                            {"Código Postal:", "4000-001", 46}, {"Telefones:", "222 000 111", 51},
                            {"Email:", "dora@exemplo.pt", 56},  {"Dt. Nascimento:", "03-02-1980", 61},
                            {"Nº. Carta Cond.:", "P-123", 66},  {"Val. Carta Cond.:", "31-12-2030", 71},
                            {"Loc. Carta Cond.:", "Braga", 76}, {"Emi. Carta Cond.:", "IMT", 81},
                            {"Categ. Carta Cond.:", "Ligeiros", 86}};
    for (const Linha &l : linhas) {
        const PrintTest::TextoMm r = PrintTest::textoIgual(p, u(l.rotulo));
        const PrintTest::TextoMm v = PrintTest::textoIgual(p, u(l.valor));
        EXPECT_NEAR(r.fundo, l.linha, 0.6) << l.rotulo;
        EXPECT_NEAR(v.fundo, l.linha, 0.6) << l.valor;
        EXPECT_NEAR(v.esquerda - r.esquerda, 32, 0.6) << l.valor;
    }
    // The empty part between the two codes takes no line.
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Pesados")).fundo, 91, 0.6);
    QTemporaryDir d;
    const QString pdf = d.filePath(u("ficha.pdf"));
    ASSERT_TRUE(Impressao::escrevePdf(*saida.doc, pdf));
    // Keeps a copy for viewing only when the variable is set. The old file is removed first
    // because QFile::copy does not overwrite.
    if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
        QFile::remove(pasta + u("/ficha-condutor.pdf"));
        QFile::copy(pdf, pasta + u("/ficha-condutor.pdf"));
    }
    // -layout keeps the placing of the page, so a label and its value come out on one line of
    // text, which the search below relies on.
    const QString txt = TestPrograma::corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
    for (const char *t : {"Transportes Lda", "Ficha de entidade", "Pesados", "Página: 1 / 1"})
        EXPECT_TRUE(txt.contains(u(t))) << t << "\n" << txt.toStdString();
    // Each label with its value on one line of the page, in the sheet's order.
    const QStringList texto = txt.split(u'\n');
    int anterior = -1;
    for (const Linha &l : linhas) {
        // Stops at the first line that holds both label and value. If there is none, i ends at
        // texto.size() and the next check fails with the whole text; comparing with anterior then
        // proves the order from top to bottom.
        int i = 0;
        while (i < texto.size() && !(texto[i].contains(u(l.rotulo)) && texto[i].contains(u(l.valor)))) ++i;
        EXPECT_LT(i, texto.size()) << l.rotulo << "\n" << txt.toStdString();
        EXPECT_GT(i, anterior) << l.rotulo;
        anterior = i;
    }
    EXPECT_FALSE(txt.contains(u("Não gravado")));
    e->cmdCancelar->click();
}

// The driver record's four tabs and the occurrence dialog (MARVOLEN_SHOTS=<folder> saves them).
TEST_F(Gravacao_, ScreenshotsOfTheDriverRecord)
{
    condutor(u("00001"), u("Maria dos Anjos Ferreira"));
    ocorrencia(u("00001"), u("2021-04-03"), u("Multa por estacionamento"));
    abre();
    frmTabCondutoresIns *e = ficha(f->cmdAlterar);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 4; ++i) {
        e->tabCarta->setCurrentIndex(i);
        // Lets the newly chosen tab be laid out and painted before it is captured. The files are
        // numbered from 1, the tabs from 0.
        QApplication::processEvents();
        TestShots::guarda(e, u("frmTabCondutoresIns_") + QString::number(i + 1));
    }
    frmTabCondutoresInsOcoreencias d;
    d.show();
    TestShots::guarda(&d, u("frmTabCondutoresInsOcoreencias"));
    e->cmdCancelar->click();
    // Only the opening for alteration was logged; going through the tabs and cancelling add
    // nothing.
    EXPECT_EQ(auditoria().size(), 1);
}

} // namespace

} // namespace FicheiroMotoristasTest

