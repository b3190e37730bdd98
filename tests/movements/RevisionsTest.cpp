// The due revisions: the listing rule as a table, the window filled for the fleet and for one
// vehicle as a working user opens it (menu, editors' hook, refresh), sorting by value, and the
// summons notice printed from the checked rows: one notice per vehicle, each reason's date stored
// only once it is printed (a cancel midway, a printer that cannot start, a cancelled question), a
// page break repeating the head, the notice's place texts from the installation's settings, read
// back from the display list and from the PDF.
#include "JanelasDeMovimentos.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/Shots.h"
#include "support/TempSettings.h"

#include "common/Janelas.h"
#include "common/controls/frmCalendario.h"
#include "core/MainMod.h"
#include "core/Windows.h"
#include "db/Openers.h"
#include "events/data/Definicoes.h"
#include "movements/data/AvisoRevisoes.h"
#include "movements/data/DadosRevisoes.h"
#include "movements/frmRevisoes.h"
#include "print/PrintTestUtil.h"
#include "print/Saida.h"
#include "ui/ListView.h"
#include "ui/Twips.h"
#include "vehicle/Auto.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>


namespace FicheiroRevisionsTest {

namespace {

// The table calls the rule directly, with no database or window. A reading of 0 lists nothing.
// Without a tolerance a line is listed while the reading is at or under the next revision; with
// one, the reading must also have reached the next revision plus the tolerance. For 20000 and -500
// that gives 19500 to 20000, both ends included. For 20000 and 10 the range would start at 20010,
// past its own end, so not even 20000 is listed.
TEST(Regras, RevisaoListada)
{
    const struct {
        qint64 r;
        // Text for m(), so that 19999.5 is written as decimals and not as a floating-point
        // literal.
        const char *proxima;
        // Empty means a part without revision control, which is not the same as 0: against 20000,
        // a reading of 19000 is listed with no tolerance, but 19999 is not listed with a tolerance
        // of 0.
        std::optional<qint64> tolerancia;
        bool listada;
    } casos[] = {
        {0, "100", {}, false},           // a vehicle without any reading
        {19000, "20000", {}, true},      // ahead, part without revision control
        {20000, "20000", {}, true},      // the reading reached: the revision check reports it due
        {20001, "20000", {}, false},     // overdue
        {19499, "20000", -500, false},   // controlled: from the revision reading plus the tolerance
        {19500, "20000", -500, true},
        {19999, "20000", -500, true},
        {20000, "20000", -500, true},
        {20001, "20000", -500, false},
        {19999, "20000", 0, false},      // a tolerance of 0 or more: only at the reading itself
        {20000, "20000", 0, true},
        {20000, "20000", 10, false},
        {19999, "19999.5", {}, true},    // compared exactly
        {20000, "19999.5", {}, false},
    };
    // A missing tolerance appears as 99999 in the failure text, a number that none of the rows
    // uses.
    for (const auto &c : casos)
        EXPECT_EQ(DadosRevisoes::listada(c.r, m(c.proxima), c.tolerancia), c.listada)
            << c.r << " " << c.proxima << " " << c.tolerancia.value_or(99999);
}

// Stops the drawing at its `n`-th progress step.
struct CancelaNo : Impressao::Progresso {
    // `vezes` is raised before it is compared, so the n-th call is the first to answer false. With
    // n = 3, calls 1 and 2 let the drawing go on and call 3 stops it: n - 1 steps get through.
    int n, vezes = 0;
    explicit CancelaNo(int passo) : n(passo) {}
    bool continua(const QString &, const QString &) override { return ++vezes < n; }
    void fecha() override {}
};

// Fixture for the window tests: a visible main window with an MDI area, a captured printer output
// and a small fleet. V1 has its reading from a fill, V2 from a repair, V3 has none. What SetUp
// installs globally (area, output, hook, window registration) is taken out again in TearDown, so
// the next test starts without it.
class Revisoes : public JanelasMovimentos {
protected:
    QMainWindow principal;
    // Handed to `principal` by setCentralWidget, which then owns and deletes it; the raw pointer
    // stays usable for as long as the fixture lives.
    QMdiArea *area = new QMdiArea;
    // Stands in for the real output: `vezes` counts the documents that reached it and `doc` holds
    // the pages that the tests measure.
    PrintTest::Guarda saida;
    QTemporaryDir dir;

    void SetUp() override
    {
        // The base fixture comes first, because the statements below need its `empresa` and the
        // records it seeds, such as V1 and COND1.
        JanelasMovimentos::SetUp();
        MainMod::Agrupamento = u("3");
        principal.setCentralWidget(area);
        principal.resize(1200, 800);
        principal.show();
        Janelas::defineArea(area);
        Impressao::instalaSaida(&saida);
        // Taken before registaJanela, which sets the window's own hook. The other way round, this
        // call would wipe that hook and TearDown would put the window's hook back as if it were
        // the earlier one.
        m_anterior = EditorMovimento::defineRevisoes({});
        frmRevisoes::registaJanela();
        // The data is chosen to tell rules apart. V1 has two drivers: COND2 comes first in order
        // ('001') but is not responsible, COND1 comes second and is, so a notice that took the
        // first driver would name the wrong one. V2 has a make and a model but no driver. Among
        // the parts, OLEO has no revision control, CORR is controlled with a tolerance of -500 and
        // PAST with 0. V2's reading is the 700 of its repair.
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Descricao, Matricula, UnidadeContagem, TotalUnidadesAnterior, Marca, Modelo) "
                        "VALUES ('V2', 'Trator', '33-BB-44', 'H', 0, 'M1', 'O1'), ('V3', 'Sem leituras', '55-CC-66', 'Km', 0, '', '')"),
                      u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Volvo')"),
                      u("INSERT INTO TabModelos (Codigo, Descricao) VALUES ('O1', 'FH12')"),
                      u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('CAT1', 'Motorista')"),
                      u("UPDATE TabCondutores SET CategoriaProfis = 'CAT1'"),
                      u("INSERT INTO TabCondutores (Codigo, Descricao, CategoriaProfis) VALUES ('COND2', 'Ana', 'CAT1')"),
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, ConsideradoResponsavel, CondutorOrdem) VALUES "
                        "('V1', 'COND2', 'N', '001'), ('V1', 'COND1', 'S', '002')"),
                      u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('I1', 'Motor'), ('I2', 'Travões')"),
                      u("INSERT INTO TabPecas (Codigo, Descricao, ControloRevisao, RevisaoDuaracaoTolerancia) VALUES "
                        "('OLEO', 'Óleo', 0, 0), ('CORR', 'Correia', 1, -500), ('PAST', 'Pastilhas', 1, 0)"),
                      u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Chave, NumKilometros) VALUES "
                        "('V1', 'FORNECED01', '2024-01-15', 'K1', 0), ('V2', 'FORNECED01', '2023-11-02', 'K2', 700), "
                        "('V3', 'FORNECED01', '2023-11-03', 'K3', 0)")});
        abastecimento("2024-02-01", "40", "19600"); // V1's reading
    }
    void TearDown() override
    {
        // When a check has failed, the message boxes the program showed are added to the report,
        // since they often tell why.
        if (HasFailure()) ADD_FAILURE() << "shown: " << messages.texts().join(u" / ").toStdString();
        // subWindowList returns its own list, so deleting the windows while walking it does not
        // disturb the loop.
        for (QMdiSubWindow *s : area->subWindowList()) delete s;
        // A test body runs outside an event loop, so deletions asked for with deleteLater would
        // still be pending here. They are carried out while the area and the window's registration
        // still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Janelas::defineArea(nullptr);
        Janelas::remove(frmRevisoes::Nome);
        EditorMovimento::defineRevisoes(m_anterior);
        Impressao::instalaSaida(nullptr);
        // The progress objects are locals of the test bodies and are already gone at this point,
        // so the pointer has to be dropped before something else prints.
        Impressao::instalaProgresso(nullptr);
        JanelasMovimentos::TearDown();
    }
    // Adds a repair line to the repair `chave` of `viatura`, with an empty revision date, and
    // returns its NumRegisto. `proxima` goes into the statement without quotes, so it must be
    // written as a number, such as 1000.5.
    qint64 linha(const char *viatura, const char *chave, const char *intervencao, const char *peca, const char *desc,
                 const char *proxima)
    {
        empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao, Peca, PecaDesc, ProximaRevisao, "
                        "DataProximaRevisao) VALUES ('%1', '%2', '%3', '%4', '%5', %6, '')")
                          .arg(u(viatura), u(chave), u(intervencao), u(peca), u(desc), u(proxima))});
        // The line just inserted has the highest number, so the maximum is its key.
        return empresa.scalar(u("SELECT max(NumRegisto) FROM TabViaturasReparacoesLinhas")).toLongLong();
    }
    // Reads a column from top to bottom in the order on screen. Column 0 gives the row's tag,
    // which holds the line's NumRegisto, so a test can identify rows whose texts are equal.
    static QStringList coluna(const frmRevisoes *w, int c)
    {
        QStringList r;
        for (int i = 0; i < w->lvwRevisoes->rowCount(); ++i)
            r << (c == 0 ? w->lvwRevisoes->rows()->tag(i) : w->lvwRevisoes->rows()->text(i, c));
        return r;
    }
    // NumRegisto|DataProximaRevisao of every line.
    QStringList datas()
    {
        return empresa.column(u("SELECT NumRegisto || '|' || DataProximaRevisao FROM TabViaturasReparacoesLinhas ORDER BY NumRegisto"));
    }
    // Picks `dia` in the calendar the print opens; with `abertos`, in every calendar that opens,
    // counted there.
    static QTimer *escolheData(QDate dia, int *abertos = nullptr)
    {
        // The caller owns the timer and keeps it in a unique_ptr. It has to be started before the
        // print button is clicked: that click does not return while the calendar is open, so only
        // something run by the calendar's own event loop can answer it.
        auto *t = new QTimer;
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, t, [t, dia, abertos] {
            auto *c = qobject_cast<frmCalendario *>(QApplication::activeModalWidget());
            // Until the calendar is the active modal window, and when some other dialog is, the
            // tick does nothing and the next one looks again 5 ms later.
            if (!c || !c->isVisible()) return;
            // Without a counter the timer retires at its first calendar. With one it keeps
            // running, so an unexpected second calendar is answered and counted instead of being
            // left open with the test stuck behind it.
            if (abertos) ++*abertos;
            else t->stop();
            EXPECT_EQ(c->windowTitle(), frmRevisoes::LegendaData);
            c->MthCalendario->setSelectedDate(dia);
            c->cmdSelecionar->click();
        });
        t->start();
        return t;
    }
    // Reads the text of the last captured document back from a PDF in the test's temporary folder.
    // It needs a print to have reached `saida` first.
    QString pdf(const QString &nome)
    { return PrintTest::textoPdf(saida.doc, dir.path(), nome); }
    // Counts the audit lines of print jobs, not of notices: a job with notices for two vehicles is
    // expected to add one.
    int auditoriasP() { return config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND Accao = 'P'")).toInt(); }

private:
    // The hook that was in place before SetUp, given back in TearDown.
    EditorMovimento::Revisoes m_anterior;
};

// Eight lines are stored and four must be listed, so each exclusion has its own line: overdue,
// controlled but not yet in range, no next revision, and a vehicle without a reading. The test
// then goes through the other ways into the window and checks that they all reuse the one
// instance.
TEST_F(Revisoes, TheMenuListsTheFleetAndAnEditorOneVehicleInTheSameWindow)
{
    const qint64 ahead = linha("V1", "K1", "I1", "OLEO", "Óleo 5W30", "20000");
    // Next revision equal to V1's reading of 19600: the upper end of the range still counts as
    // due.
    const qint64 igual = linha("V1", "K1", "I2", "OLEO", "Óleo igual", "19600");
    linha("V1", "K1", "I1", "OLEO", "Óleo vencido", "19599");          // overdue
    linha("V1", "K1", "I1", "PAST", "Pastilhas à frente", "20000");    // controlled, tolerance 0: not yet
    // 20050 - 500 = 19550, and the reading of 19600 has passed it.
    const qint64 corr = linha("V1", "K1", "I1", "CORR", "Correia", "20050"); // controlled, -500: from 19550
    linha("V1", "K1", "I1", "OLEO", "Sem revisão", "0");
    const qint64 v2 = linha("V2", "K2", "I2", "", "Filtro do trator", "1000.5");
    linha("V3", "K3", "I1", "OLEO", "Sem leitura", "100");             // R = 0
    // The menu entry opens the window by name: the fleet.
    ASSERT_TRUE(Windows::abre(frmRevisoes::Nome));
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    // The order is not that of insertion. The belt was stored fifth but comes before the second
    // line, because within V1 the Motor lines stand before the Travões ones; V2 follows V1.
    EXPECT_EQ(coluna(w, 0), (QStringList{QString::number(ahead), QString::number(corr), QString::number(igual), QString::number(v2)}));
    EXPECT_EQ(coluna(w, 1), (QStringList{u("V1"), u("V1"), u("V1"), u("V2")}));
    EXPECT_EQ(coluna(w, 2).first(), u("11-AA-22  Carrinha"));
    EXPECT_EQ(coluna(w, 3), (QStringList{u("Motor"), u("Motor"), u("Travões"), u("Travões")}));
    EXPECT_EQ(coluna(w, 5), (QStringList{u("19,600"), u("19,600"), u("19,600"), u("700")}));
    EXPECT_EQ(coluna(w, 6), (QStringList{u("20,000"), u("20,050"), u("19,600"), u("1,001")})) << "half up";
    EXPECT_EQ(coluna(w, 7), (QStringList{u("Km"), u("Km"), u("Km"), u("H")}));
    EXPECT_EQ(coluna(w, 8), (QStringList{u("15-01-2024"), u("15-01-2024"), u("15-01-2024"), u("02-11-2023")}));
    // Rows start checked, so printing straight after opening takes the whole list.
    for (int i = 0; i < w->lvwRevisoes->rowCount(); ++i) EXPECT_TRUE(w->lvwRevisoes->rows()->isChecked(i)) << i;
    EXPECT_EQ(w->windowTitle(), u("Histórico de Revisões"));
    TestShots::guarda(w, u("revisoes"));

    // An editor that found a revision due asks for its vehicle: the same window, filled again.
    const EditorMovimento::Revisoes abre = EditorMovimento::defineRevisoes({});
    EditorMovimento::defineRevisoes(abre);
    ASSERT_TRUE(abre);
    abre(nullptr, u("V2"));
    EXPECT_EQ(frmRevisoes::instancia(), w);
    // Filled again in place: a second subwindow would mean that the hook had opened another copy.
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(coluna(w, 0), QStringList{QString::number(v2)});
    // "&Actualizar" keeps the vehicle; a blank code is the fleet again.
    linha("V2", "K2", "I1", "", "Outro", "900");
    w->cmdRefresh->click();
    EXPECT_EQ(coluna(w, 1), (QStringList{u("V2"), u("V2")}));
    // A code of blanks counts as no vehicle. The fleet now has five due lines, the first four and
    // the 900 just added to V2.
    frmRevisoes::Abrir_Revisoes(u("   "));
    EXPECT_EQ(w->lvwRevisoes->rowCount(), 5);
}

// Two separate pieces of code decide whether a revision is due: the check on the vehicle and the
// query behind this window. The test walks a reading over both edges of the range 19500 to 20000
// and asks both, so changing one without the other fails here. It compares them with each other,
// not with a fixed answer; the fixed answers are in the table of RevisaoListada.
TEST_F(Revisoes, AControlledLineIsListedExactlyWhenTheRevisionCheckReportsItDue)
{
    linha("V1", "K1", "I1", "CORR", "Correia", "20000");
    for (const char *km : {"19499", "19500", "19999", "20000", "20001"}) {
        // V1 has a single fill, so changing them all moves its reading.
        empresa.exec({u("UPDATE TabViaturasAbastecimentos SET NumKilometros = %1").arg(u(km))});
        DbConnection cn;
        ASSERT_TRUE(MainMod::LigaGeral(cn));
        qint64 leitura = 0;
        const Result<Resposta> devida = Auto.VerRevisao_bln(u("V1"), leitura, &cn);
        ASSERT_TRUE(devida);
        const Result<QList<DadosRevisoes::Linha>> l = DadosRevisoes::devidas(cn, u("V1"));
        ASSERT_TRUE(l);
        // There is one repair line, so the list holds either one row or none, which is compared
        // with the check's yes or no.
        EXPECT_EQ(l->size() == 1, *devida == Resposta::Sim) << km;
    }
}

// Three lines whose next revisions sort differently as numbers and as text: by value 19,800,
// 20,200, 100,000 (b, c, a), by their characters 100,000, 19,800, 20,200 (a, b, c).
TEST_F(Revisoes, TheReadingsAndTheDateSortByValue)
{
    empresa.exec({u("INSERT INTO TabViaturasReparacoes (Viatura, Fornecedor, Data, Chave) VALUES ('V1', 'FORNECED01', '2023-12-31', 'K4'), "
                    "('V1', 'FORNECED01', '2024-03-01', 'K5')")});
    linha("V1", "K1", "I1", "OLEO", "a", "100000");
    linha("V1", "K4", "I1", "OLEO", "b", "19800");
    linha("V1", "K5", "I1", "OLEO", "c", "20200");
    frmRevisoes::Abrir_Revisoes(u("V1"));
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    auto ordem = [&](int c) {
        // Sends the signal that a click on the column's heading would send, then returns the
        // descriptions in their new order, such as "bca".
        w->lvwRevisoes->header()->sectionClicked(c);
        return coluna(w, 4).join(QString());
    };
    // The two initialisers run in order, so these are two clicks on the same heading. The first
    // may sort either way, but the second must give the opposite order.
    const QString porProxima = ordem(6), outra = ordem(6);
    EXPECT_TRUE((porProxima == u("bca") && outra == u("acb")) || (porProxima == u("acb") && outra == u("bca"))) << porProxima.toStdString();
    const QString porData = ordem(8), outraData = ordem(8);
    EXPECT_TRUE((porData == u("bac") && outraData == u("cab")) || (porData == u("cab") && outraData == u("bac"))) << porData.toStdString();
}

// The whole way from the checked rows to paper: which rows are printed, on which page, at which
// millimetres, with which words, and which dates are stored afterwards. Three of four rows are
// checked, two of V1 and one of V2.
TEST_F(Revisoes, CheckedRowsOfTwoVehiclesPrintOneNoticeEachAndStoreTheDateOfPrintedRowsOnly)
{
    const qint64 a = linha("V1", "K1", "I1", "OLEO", "Óleo 5W30", "20000");
    const qint64 b = linha("V1", "K1", "I2", "OLEO", "Discos de travão de uma descrição tão longa que não cabe", "20100");
    const qint64 c = linha("V1", "K1", "I2", "OLEO", "Não marcada", "20200");
    const qint64 d = linha("V2", "K2", "I1", "", "Filtro do trator", "1000");
    frmRevisoes::Abrir_Revisoes({});
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwRevisoes->rowCount(), 4);
    // The third row, `c`, by the list's order; it must keep its empty date and appear on neither
    // page.
    w->lvwRevisoes->rows()->setChecked(2, false);
    w->lvwRevisoes->setSelectedRow(3); // the current row no longer heads every notice
    // The answer and the timer are prepared before the click, since the click returns only after
    // the question, the calendar and the drawing are over. Choice 1 is the one that reaches the
    // captured output.
    messages.answerChoice(1);
    std::unique_ptr<QTimer> t(escolheData(QDate(2024, 3, 5)));
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1);
    EXPECT_EQ(datas(), (QStringList{u("%1|2024-03-05").arg(a), u("%1|2024-03-05").arg(b), u("%1|").arg(c), u("%1|2024-03-05").arg(d)}));
    // Two vehicles, two notices, and a notice starts on a page of its own.
    ASSERT_EQ(saida.doc->paginas.size(), 2u);
    const Impressao::Pagina &p1 = saida.doc->paginas[0], &p2 = saida.doc->paginas[1];
    // The head: "AVISO" at H + 15, the paragraph from H + 25 (12 bold), rows from its end + 14.
    const PrintTest::TextoMm aviso = PrintTest::textoIgual(p1, u("AVISO"));
    EXPECT_TRUE(aviso.fonte.negrito);
    const PrintTest::TextoMm motivo = PrintTest::textoIgual(p1, u("Óleo 5W30"));
    const PrintTest::TextoMm interv = PrintTest::textoIgual(p1, u("Motor"));
    // Worked back from the intervention's column, which starts 59 mm inside the margin; the
    // positions across the page below are measured from here.
    const double x0 = interv.esquerda - 59; // the left margin
    EXPECT_NEAR(x0, 6, 0.5);
    EXPECT_NEAR(motivo.esquerda - x0, 88, 0.3);
    // From 15 to 25 is 10 mm, the paragraph takes 30, and the first row stands 14 under its end:
    // 54 mm in all.
    EXPECT_NEAR(motivo.fundo - aviso.fundo, 10 + 30 + 14, 0.3);
    const PrintTest::TextoMm cortado = PrintTest::texto(p1, u("Discos de travão"));
    EXPECT_NEAR(cortado.fundo - motivo.fundo, 6, 0.05);
    // The reason starts at 88 mm and may take 50, so it must end by 138; the 0.3 is tolerance for
    // measuring.
    EXPECT_LE(cortado.direita - x0, 138.3);
    EXPECT_TRUE(cortado.texto.endsWith(u("..."))) << cortado.texto.toStdString();
    for (const PrintTest::TextoMm &x : PrintTest::textos(p1)) {
        EXPECT_NE(x.texto, u("Não marcada"));
        EXPECT_NE(x.texto, u("Filtro do trator")) << "the other vehicle's reason on its own page";
    }
    PrintTest::textoIgual(p2, u("Filtro do trator"));
    EXPECT_EQ(auditoriasP(), 1);
    // The paragraph wraps over several lines in the PDF. simplified() turns the breaks into single
    // spaces, so whole sentences can be looked for.
    const QString txt = pdf(u("aviso-revisoes")).simplified();
    // Each notice names its own vehicle and the driver responsible for it.
    EXPECT_TRUE(txt.contains(u("Avisa-se o Sr. Rui, categoria Motorista, que a viatura nºV1 (11-AA-22)"))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("deve comparecer nesta Divisão no dia 05 de Março de 2024, pelo(s) seguinte(s) motivo(s):")));
    EXPECT_TRUE(txt.contains(u("que a viatura nº V2 (33-BB-44), marca Volvo, modelo FH12"))) << "no driver: the blanks";
    EXPECT_TRUE(txt.contains(u("Avisa-se o Sr. ____________________________ categoria ___________________")));
    // Two notices, so the closing block is printed twice, once on each.
    EXPECT_EQ(txt.count(u("A não comparência na data indicada")), 2);
    EXPECT_EQ(txt.count(u("Parque Máquinas,")), 2);
    EXPECT_FALSE(txt.contains(u("Página")));
}

// The date goes to a line only when that line has been drawn. Five rows are listed and the drawing
// is stopped at its third step, so two dates are stored and three stay empty. The unfinished
// document still reaches the output and is audited, but without the closing block.
TEST_F(Revisoes, ACancelMidwayStoresOnlyThePrintedRowsAndTheNoticeHasNoClosingBlock)
{
    QList<qint64> n;
    // The temporary byte array lives until the end of the full statement, so the pointer is valid
    // throughout the call to linha.
    for (int i = 0; i < 5; ++i) n << linha("V1", "K1", "I1", "OLEO", "Linha", QByteArray::number(20000 + i).constData());
    frmRevisoes::Abrir_Revisoes(u("V1"));
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    CancelaNo cancela(3);
    Impressao::instalaProgresso(&cancela);
    messages.answerChoice(1);
    std::unique_ptr<QTimer> t(escolheData(QDate(2024, 4, 1)));
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1);
    // Five values joined by four commas: two dates, then three empty texts.
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(DataProximaRevisao, ',' ORDER BY NumRegisto) FROM TabViaturasReparacoesLinhas")),
              u("2024-04-01,2024-04-01,,,"));
    const QString txt = pdf(u("aviso-cancelado")).simplified();
    EXPECT_FALSE(txt.contains(u("A não comparência"))) << txt.toStdString();
    EXPECT_EQ(auditoriasP(), 1);
}

// Two ways in which a print never starts. The dates and the audit line depend on a print that did,
// so neither may be left behind.
TEST_F(Revisoes, APrinterThatCannotStartOrACancelledQuestionStoresNothingAndWritesNoAuditLine)
{
    linha("V1", "K1", "I1", "OLEO", "Linha", "20000");
    frmRevisoes::Abrir_Revisoes(u("V1"));
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    for (int escolha : {2, 0}) { // no printer on this machine; the question cancelled
        messages.answerChoice(escolha);
        // A new timer for each turn, because one stops at the first calendar it answers.
        std::unique_ptr<QTimer> t(escolheData(QDate(2024, 4, 1)));
        w->cmdImprimir->click();
    }
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_TRUE(messages.texts().contains(u("Erro de Impressora!"))) << messages.texts().join(u'|').toStdString();
    // The line's date is an empty text and not null, so the joined result is an empty text too.
    EXPECT_EQ(empresa.scalar(u("SELECT string_agg(DataProximaRevisao, ',') FROM TabViaturasReparacoesLinhas")), u(""));
    EXPECT_EQ(auditoriasP(), 0);
}

// A press while the notices are drawn asks for no date and prints nothing more.
TEST_F(Revisoes, ASecondPressWhileTheNoticesAreDrawnAsksNothing)
{
    for (int i = 0; i < 3; ++i) linha("V1", "K1", "I1", "OLEO", "Linha", "20000");
    frmRevisoes::Abrir_Revisoes(u("V1"));
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    // Presses the print button from inside the first print, at its first progress step, which is
    // when a user could press it again. The count keeps it to a single press, so a second print
    // would not press the button in turn.
    struct Carrega : Impressao::Progresso {
        QPushButton *botao;
        int vezes = 0;
        bool continua(const QString &, const QString &) override
        {
            if (++vezes == 1) botao->click();
            return true;
        }
        void fecha() override {}
    } carrega;
    carrega.botao = w->cmdImprimir;
    Impressao::instalaProgresso(&carrega);
    // Declared before the timer, whose function writes to it, so it is destroyed after it.
    int calendarios = 0;
    std::unique_ptr<QTimer> t(escolheData(QDate(2024, 4, 1), &calendarios));
    messages.answerChoice(1);
    w->cmdImprimir->click();
    EXPECT_EQ(calendarios, 1);
    EXPECT_EQ(saida.vezes, 1);
    EXPECT_EQ(auditoriasP(), 1);
    // The question about the destination appears once as well; a second one would show up here as
    // a second text.
    EXPECT_EQ(messages.texts(), QStringList{u("Para Onde Pretende Tirar a Listagem ?")});
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoesLinhas WHERE DataProximaRevisao = '2024-04-01'")).toInt(), 3);
}

// The rows alone need 45 x 6 = 270 mm, which with the head above them cannot fit on a page 297 mm
// high, so the notice must go on to a second page.
TEST_F(Revisoes, ManyReasonsBreakThePageWithTheFooterAndTheHeadRepeated)
{
    // Numbers from 100 to 144, all with the same length and a common start, which the search below
    // relies on.
    for (int i = 0; i < 45; ++i) linha("V1", "K1", "I1", "OLEO", QByteArray("Motivo ") + QByteArray::number(100 + i), "20000");
    frmRevisoes::Abrir_Revisoes(u("V1"));
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    messages.answerChoice(1);
    std::unique_ptr<QTimer> t(escolheData(QDate(2024, 4, 1)));
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1);
    ASSERT_EQ(saida.doc->paginas.size(), 2u);
    const Impressao::Pagina &p1 = saida.doc->paginas[0], &p2 = saida.doc->paginas[1];
    PrintTest::textoIgual(p2, u("AVISO"));
    double ultimo = 0;
    int n1 = 0;
    for (const PrintTest::TextoMm &x : PrintTest::textos(p1))
        if (x.texto.startsWith(u("Motivo "))) {
            ++n1;
            ultimo = std::max(ultimo, x.fundo);
        }
    EXPECT_GT(n1, 10);
    EXPECT_LT(n1, 45);
    // A row may begin just above the break line and end below it, so its 6 mm are taken off first.
    // The line is at 297 - 15 = 282, which lets the last row reach down to just under 288.
    EXPECT_LT(ultimo - 6, 297 - 15) << "rows stop above the page-break line";
    // The closing block only on the last page.
    const QString txt = pdf(u("aviso-quebra"));
    // Form feeds separate the pages. The text is not simplified here, because that would turn them
    // into spaces and join the pages.
    const QStringList paginas = txt.split(u'\f');
    ASSERT_GE(paginas.size(), 2);
    EXPECT_FALSE(paginas[0].contains(u("A não comparência")));
    EXPECT_TRUE(paginas[1].contains(u("A não comparência")));
    EXPECT_EQ(txt.count(u("AVISO")), 2);
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TabViaturasReparacoesLinhas WHERE DataProximaRevisao = '2024-04-01'")).toInt(), 45);
}

// Compares whole pages with the stored ones, to catch changes that the measured positions and
// texts of the other tests do not cover. It has a controlled part, a part without control and a
// line without a part, over two vehicles.
TEST_F(Revisoes, TheNoticesPagesAreTheirGoldenOnes)
{
    linha("V1", "K1", "I1", "OLEO", "Óleo 5W30", "20000");
    linha("V1", "K1", "I2", "CORR", "Correia", "20050");
    linha("V2", "K2", "I1", "", "Filtro do trator", "1000");
    frmRevisoes::Abrir_Revisoes({});
    frmRevisoes *w = frmRevisoes::instancia();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwRevisoes->rowCount(), 3);
    messages.answerChoice(1);
    std::unique_ptr<QTimer> t(escolheData(QDate(2024, 3, 5)));
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1);
    TestGolden::confere(*saida.doc, u("aviso-revisoes"));
}

// Where the vehicle is summoned and where the notice is issued are the installation's settings
// that the due-event notice reads; with none set, the shipped texts.
TEST_F(Revisoes, TheNoticesPlaceTextsAreTheInstallationsSettings)
{
    linha("V1", "K1", "I1", "OLEO", "Óleo 5W30", "20000");
    // The unset row must come first: the settings written for the second one are not removed
    // within the loop. Each text carries its own joining words, "no" in the first and the comma
    // and space in "Braga, ", so the notice adds none. The closing line has 7 March, not the 5
    // March picked, because the day of issue is not the day of the summons.
    const struct {
        const char *comparencia, *emissao; // nullptr: not set
        const char *frase, *fecho;
    } casos[] = {
        {nullptr, nullptr, "deve comparecer nesta Divisão no dia 05 de Março de 2024,", "Parque Máquinas, 07 de Março de 2024"},
        {"no Parque Norte", "Braga, ", "deve comparecer no Parque Norte no dia 05 de Março de 2024,", "Braga, 07 de Março de 2024"},
    };
    int vezes = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.frase);
        if (c.comparencia) TempSettings::setSystemValue(MainMod::ProgramName + u("/Instalacao/AvisoLocalComparencia"), u(c.comparencia));
        if (c.emissao) TempSettings::setSystemValue(MainMod::ProgramName + u("/Instalacao/AvisoLocalEmissao"), u(c.emissao));
        frmRevisoes::Abrir_Revisoes(u("V1"));
        frmRevisoes *w = frmRevisoes::instancia();
        ASSERT_NE(w, nullptr);
        // The line is still listed in the second turn, although the first has already stored a
        // date in it.
        ASSERT_EQ(w->lvwRevisoes->rowCount(), 1);
        messages.answerChoice(1);
        std::unique_ptr<QTimer> t(escolheData(QDate(2024, 3, 5)));
        w->cmdImprimir->click();
        // The captured output counts over the whole test, so the expected number grows with the
        // turns.
        ASSERT_EQ(saida.vezes, ++vezes);
        const QString txt = pdf(u("aviso-locais-%1").arg(vezes)).simplified();
        EXPECT_TRUE(txt.contains(u(c.frase))) << txt.toStdString();
        EXPECT_TRUE(txt.contains(u(c.fecho))) << txt.toStdString();
        // The setting replaces the shipped text and is not added to it.
        if (c.comparencia) {
            EXPECT_FALSE(txt.contains(u("nesta Divisão")));
            EXPECT_FALSE(txt.contains(u("Parque Máquinas")));
        }
    }
}

// The window opens where the user's settings put it (twips from the area's corner; none or a
// text that is no number: the corner), and closing it keeps the place it was left at.
TEST_F(Revisoes, TheWindowTakesThePlaceItsSettingsHoldAndKeepsWhereItWasLeft)
{
    // "abc" falls back to 0, while "600.4" is a number and is taken as 600. Each pair is read by
    // itself, so a bad top does not spoil a good left.
    const struct {
        const char *topo, *esquerda; // nullptr: not set
        int y, x;                    // twips
    } casos[] = {{nullptr, nullptr, 0, 0}, {"1500", "3000", 1500, 3000}, {"abc", "600.4", 0, 600}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.topo ? c.topo : "none");
        // Written before the opening, which is when the window reads its place.
        if (c.topo) Eventos::gravaDefinicao(frmRevisoes::Nome, u("Me_Top"), u(c.topo));
        if (c.esquerda) Eventos::gravaDefinicao(frmRevisoes::Nome, u("Me_Left"), u(c.esquerda));
        frmRevisoes::Abrir_Revisoes(u("V1"));
        frmRevisoes *w = frmRevisoes::instancia();
        ASSERT_NE(w, nullptr);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        // The place may be set only after events have run, so the test waits for it. A twip is
        // 1/1440 inch: at 96 dots per inch 15 twips make a pixel, and 1500 and 3000 become 100 and
        // 200 pixels.
        ASSERT_TRUE(TestWait::until([&] { return sub->pos() == QPoint(Twips::paraPixelsX(c.x, w), Twips::paraPixelsY(c.y, w)); }))
            << sub->pos().x() << "," << sub->pos().y();
        // Left elsewhere and closed: that place is kept for the next opening.
        sub->move(Twips::paraPixelsX(2400, w), Twips::paraPixelsY(900, w));
        sub->close();
        // Carries out the deletion that closing asked for; without it the instance checked below
        // could still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Eventos::leDefinicao(frmRevisoes::Nome, u("Me_Top"), {}), u("900"));
        EXPECT_EQ(Eventos::leDefinicao(frmRevisoes::Nome, u("Me_Left"), {}), u("2400"));
        EXPECT_EQ(frmRevisoes::instancia(), nullptr);
        // Removes the place just saved, so that the next turn holds nothing but what it sets
        // itself.
        UserSettings().remove(MainMod::ProgramName + u("/") + frmRevisoes::Nome);
    }
}

} // namespace

} // namespace FicheiroRevisionsTest

