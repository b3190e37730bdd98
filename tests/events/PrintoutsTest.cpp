// The alert window's two printouts, drawn, written to PDF and read back.
#include "Fixture.h"
#include "support/Golden.h"
#include "support/Programa.h"

#include "common/EDiv.h"
#include "common/Janelas.h"
#include "common/utility/Tavik.h"
#include "core/Money.h"
#include "events/data/AvisoEvento.h"
#include "events/data/Definicoes.h"
#include "events/JanelasEventos.h"
#include "events/frmTabEventos.h"
#include "events/frmTabEventosIns.h"
#include "events/frmTabEventos_AVISOS.h"
#include "common/controls/Edatas.h"
#include "core/Windows.h"
#include "db/CSql.h"
#include "print/PrintTestUtil.h"
#include "support/Shots.h"
#include "print/Saida.h"
#include "ui/ListView.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>


namespace FicheiroPrintoutsTest {

namespace {


// The fixture puts a capturing output in place of the real one: a print command that succeeds
// leaves its document in `saida.doc` and raises `saida.vezes`. A test fills the company's tables,
// opens a window, queues the answer to the question about the destination and clicks the button.
// It then measures the drawn elements in millimetres, reads the text back from a PDF or compares
// the pages with a golden file. Rows are found by their text, so the subjects and dates put in the
// tables are part of the checks.
class Impressos : public TesteEventos::NaArea {
protected:
    PrintTest::Guarda saida;
    // Every test has its own fixture object, so PDF names may repeat between tests. The directory
    // and its files go when that object is destroyed.
    QTemporaryDir dir;
    void SetUp() override
    {
        NaArea::SetUp();
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override
    {
        NaArea::TearDown();
        // The capturing output stays installed through the base's tear-down and is taken out here.
        // The printing code holds just the address of a member, so the pointer has to be cleared
        // before the fixture is destroyed.
        Impressao::instalaSaida(nullptr);
    }
    // A failed opening is recorded with EXPECT because ASSERT cannot be used in a method that
    // returns a value. The caller therefore has to check the pointer before using it.
    frmTabEventos_AVISOS *abre(const QString &hora = {})
    {
        EXPECT_TRUE(frmTabEventos_AVISOS::Abrir_Eventos(u("2024-05-06"), hora).ok());
        return frmTabEventos_AVISOS::instancia();
    }
    // The shown document as pdftotext reads it; kept as <nome>.pdf with MARVOLEN_SHOTS.
    QString pdf(const QString &nome)
    { return PrintTest::textoPdf(saida.doc, dir.path(), nome); }
    // What the notices read: the rental "ALG1" of vehicle 1, and vehicle 2's make, model and
    // drivers, the responsible one ("João Silva", "Motorista") after the first in order.
    void dadosDosAvisos()
    {
        // The codes tie the rows together: driver to category, vehicle 2 to make and model, rental
        // to department. Vehicle 1 gets the rental but no make, model or driver, and that is why a
        // summons for it has blanks. The UPDATE relies on the base fixture having created the
        // vehicles.
        empresa.exec({u("INSERT INTO TabDepartamentos (Codigo, Descricao) VALUES ('00001', 'Obras')"),
                      u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('00001', 'Ford')"),
                      u("INSERT INTO TabModelos (Codigo, Descricao) VALUES ('00001', 'Transit')"),
                      u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('00001', 'Motorista'), ('00002', 'Servente')"),
                      u("INSERT INTO TabCondutores (Codigo, Descricao, CategoriaProfis) VALUES ('00001', 'João Silva', '00001'), "
                        "('00002', 'Rui Sá', '00002')"),
                      u("UPDATE TabViaturas SET Marca = '00001', Modelo = '00001' WHERE Codigo = '0000000002'"),
                      // The responsible driver comes before the first in order.
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, ConsideradoResponsavel, CondutorOrdem) VALUES "
                        "('0000000002', '00002', 'N', 1), ('0000000002', '00001', 'S', 2)"),
                      u("INSERT INTO TabViaturasAluguer (Identifica, Viatura, RequisaoNumero, RequisicaoData, RequisicaoDepartamento, "
                        "ObraDescricao, DataSaida, Entidade, Valor) VALUES ('ALG1', '0000000001', 'R-77', '2024-04-01', '00001', "
                        "'Ponte Nova', '2024-04-02', 'Aluga Tudo, Lda', 1234.5)")});
    }
    // Oil every 15000 units at 50 a day: due 2010-12-26 (the cyclic example); the forecast window
    // open on December 2010, not yet searched.
    frmTabEventos_PREVISAO *previsoesDeDezembro()
    {
        // The numbers behind the due date: the highest reading, 45000, over the 900 days from
        // 2008-01-01 to 2010-06-19 gives 50 a day. 15000 / 50 is 300 days, and 300 days after the
        // last service of 2010-03-01 is 2010-12-26. Changing any of these rows moves the date that
        // the tests look for.
        empresa.exec({u("INSERT INTO TabIntervencoes (Codigo, Descricao, Ciclica) VALUES ('00001', 'Óleo', 'S')"),
                      u("INSERT INTO TabViaturasReparacoes (Viatura, Chave, Data, NumKilometros) VALUES "
                        "('0000000001', 'A', '2009-01-10', 15000), ('0000000001', 'B', '2009-08-01', 30000), "
                        "('0000000001', 'C', '2010-03-01', 45000)"),
                      u("INSERT INTO TabViaturasReparacoesLinhas (Viatura, Chave, Intervencao) VALUES ('0000000001', 'A', '00001'), "
                        "('0000000001', 'B', '00001'), ('0000000001', 'C', '00001')"),
                      u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, NumKilometros) VALUES ('0000000001', '2008-01-01', 0), "
                        "('0000000001', '2010-06-19', 44000)")});
        if (!Windows::abre(frmTabEventos_PREVISAO::Nome)) return nullptr;
        auto *w = qobject_cast<frmTabEventos_PREVISAO *>(Janelas::aberta(frmTabEventos_PREVISAO::Nome));
        if (!w) return nullptr;
        QApplication::processEvents(); // the search of the opening, on today's window
        // The dates are changed only after the opening's search has run. If they were set earlier,
        // that pending search would already work on December and the caller's click would no
        // longer be the first one to do so.
        w->edatDataInicial->setData(QDate(2010, 12, 1));
        w->edatDataFinal->setData(QDate(2010, 12, 31));
        return w;
    }
    // The texts of a page that start with `inicio`, top to bottom.
    static QList<PrintTest::TextoMm> comecam(const Impressao::Pagina &p, const QString &inicio)
    {
        // The result is empty when nothing matches, so a caller checks the size before using
        // first() or last(). Sorting by height makes neighbours in the list neighbours on the
        // page, whatever the order in which they were drawn.
        QList<PrintTest::TextoMm> r;
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (t.texto.startsWith(inicio)) r.append(t);
        std::sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.topo < b.topo; });
        return r;
    }
};

TEST_F(Impressos, TheAlertListPrintsTickedRowsFourMillimetresApartAndBreaksWithAHeadOnlyLastPage)
{
    // The text ends in "nº " so that the subject of event 1 is this text plus "1", which is what
    // the cut text is compared with further down.
    const QString longa = u("Assunto muito comprido que passa bem dos sessenta milímetros da sua coluna, nº ");
    // Only event 1 uses vehicle 1, so the first row alone has both an overlong vehicle and an
    // overlong subject.
    empresa.exec({u("UPDATE TabViaturas SET Descricao = 'Camião Volvo de caixa aberta com grua e uma descrição muito longa' "
                    "WHERE Codigo = '0000000001'")});
    // The codes are padded to ten digits, 7 becoming 0000000007. All events share the same dates,
    // which leaves the order to the hour set below.
    for (int i = 1; i <= 80; ++i)
        evento(u("%1").arg(i, 10, 10, QChar(u'0')), i == 1 ? u("0000000001") : u("0000000002"),
               (i == 1 ? longa : u("Evento ")) + QString::number(i), {}, u("2024-05-06"), u("2024-05-10"));
    // One hour a row, so that the rows come in the codes' order.
    empresa.exec({u("UPDATE TabEventos SET Execucao_Hora = lpad((Codigo::text::int / 60)::text, 2, '0') || ':' || "
                    "lpad((Codigo::text::int % 60)::text, 2, '0')")});
    frmTabEventos_AVISOS *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwEventos->rowCount(), 80);
    w->lvwEventos->rows()->setChecked(1, false); // "Evento 2" is left out
    // The question comes up inside click(), so its answer has to be waiting before the button is
    // pressed.
    messages.answerChoice(1);
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1) << messages.texts().join(u'|').toStdString();
    ASSERT_GE(saida.doc->paginas.size(), 2u);
    const Impressao::Pagina &p1 = saida.doc->paginas[0];
    const QList<PrintTest::TextoMm> datas = comecam(p1, u("10-05-2024"));
    // Without a minimum number of rows the loop below could pass without comparing anything.
    ASSERT_GT(datas.size(), 20);
    for (int i = 1; i < datas.size(); ++i) EXPECT_NEAR(datas[i].topo - datas[i - 1].topo, 4, 0.05) << i;
    // The columns at 10, 30, 50, 120 and 183 mm; vehicle and subject cut at 70 and 60 mm.
    const double x0 = datas[0].esquerda - 10;
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("00:01")).esquerda - x0, 30, 0.3);
    const PrintTest::TextoMm viatura = PrintTest::texto(p1, u("11-AA-22  Camião Volvo"));
    EXPECT_NEAR(viatura.esquerda - x0, 50, 0.3);
    // The column starts at 50 and is 70 wide, so the text has to end by 120, with 0.3 mm of
    // tolerance.
    EXPECT_LE(viatura.direita - x0, 120.3);
    // The printed text has to be a plain beginning of the full one: this list cuts without adding
    // dots, unlike the forecast's printout.
    EXPECT_TRUE(u("11-AA-22  Camião Volvo de caixa aberta com grua e uma descrição muito longa").startsWith(viatura.texto))
        << viatura.texto.toStdString();
    // The full text has 75 characters, so fewer than 60 proves that it was really cut.
    EXPECT_LT(viatura.texto.size(), 60);
    const PrintTest::TextoMm assunto = PrintTest::texto(p1, u("Assunto muito comprido"));
    EXPECT_NEAR(assunto.esquerda - x0, 120, 0.3);
    EXPECT_LE(assunto.direita - x0, 180.3);
    EXPECT_TRUE((longa + u("1")).startsWith(assunto.texto)) << assunto.texto.toStdString();
    EXPECT_LT(assunto.texto.size(), longa.size());
    // The comparison is for the whole text, since "Evento 20" and its like also begin with "Evento
    // 2" and do belong on the page.
    for (const PrintTest::TextoMm &t : PrintTest::textos(p1)) EXPECT_NE(t.texto, u("Evento 2")) << "an unticked row";
    EXPECT_NEAR(datas[1].topo - datas[0].topo, 4, 0.05) << "an unticked row takes no line";
    // A new page repeats the head; its first row 5 mm under the column titles.
    const double ultima = datas.last().topo;
    const PrintTest::TextoMm cabeca2 = PrintTest::textoIgual(saida.doc->paginas[1], u("Assunto / Evento"));
    EXPECT_NEAR(comecam(saida.doc->paginas[1], u("10-05-2024")).first().topo - cabeca2.topo, 5, 0.05) << "the head's h + 12";
    const QString txt = pdf(u("eventos-lista"));
    EXPECT_TRUE(txt.contains(u("EVENTOS"))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("Assunto / Evento")));
    // The last event's subject has to be there too, so that no row is lost at the page break.
    EXPECT_TRUE(txt.contains(u("Evento 80")));
    EXPECT_EQ(auditoria().filter(u("G|P|")).size(), 1) << auditoria().join(u'\n').toStdString();

    // As many rows as the first page held and one more, that one unticked: a second page with the head only.
    const int naPrimeira = datas.size() + 1; // "Evento 2" took its place in the rows but printed nothing
    empresa.exec({u("DELETE FROM TabEventos WHERE Codigo::text::int > %1").arg(naPrimeira + 1)});
    w->cmdRefresh->click();
    ASSERT_EQ(w->lvwEventos->rowCount(), naPrimeira + 1);
    // The refresh ticked every row again, so the second one has to be unticked anew for the first
    // page to hold the same rows as before.
    w->lvwEventos->rows()->setChecked(1, false);
    w->lvwEventos->rows()->setChecked(naPrimeira, false);
    messages.answerChoice(1);
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 2);
    ASSERT_EQ(saida.doc->paginas.size(), 2u) << "a last page with the head only";
    // The last printed row at the same height as before shows that the first page is just as full,
    // and that the break does not come from a changed layout.
    EXPECT_NEAR(comecam(saida.doc->paginas[0], u("10-05-2024")).last().topo, ultima, 0.05);
    EXPECT_TRUE(comecam(saida.doc->paginas[1], u("10-05-2024")).isEmpty());
    PrintTest::textoIgual(saida.doc->paginas[1], u("Assunto / Evento"));
    const QString txt2 = pdf(u("eventos-lista-cabeca"));
    EXPECT_TRUE(txt2.contains(u("Página: 2 / 2"))) << txt2.toStdString();
}

TEST_F(Impressos, TheNoticeOfARentalEndAndOfBothSummons)
{
    // Set before any notice is drawn, because the cost expected at the end is written with three
    // decimals: 1234.5 ends in 500.
    MainMod::CasasDec = 3;
    dadosDosAvisos();
    // `evento` returns the number of the record, which is also the value in column 1 of the list.
    // The fourth argument ties the event to its movement, here the rental inserted above.
    const qint64 aluguer = evento(u("0000000001"), u("0000000001"), u("Fim de aluguer"), u("ALG1"));
    const qint64 chamada = evento(u("0000000002"), u("0000000002"), u("Revisão dos 30000 km"), u("REP1"));
    const qint64 semCondutor = evento(u("0000000003"), u("0000000001"), u("Inspecção"), u("INS1"));
    const qint64 semLigacao = evento(u("0000000004"), u("0000000002"), u("Sem histórico"));
    // An empty execution date has to leave a gap in the sentence, "no dia , pelo(s)", and must not
    // keep the event off the list.
    empresa.exec({u("UPDATE TabEventos SET Execucao_Data = '' WHERE NumRegisto = %1").arg(semCondutor)});
    frmTabEventos_AVISOS *w = abre(u("23:00"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwEventos->rowCount(), 4);
    // The closing line carries today's date in words, so it is put together at run time and cannot
    // be a fixed text.
    const QString fim = frmTabEventos_AVISOS::localEmissao() + EDiv.DataExtenso(Tavik.Data_Actual_PData_str());
    const QString emDia = EDiv.DataExtenso(u("2024-05-10"));
    // An empty text here would make the summons' expected sentence one without a day, and the
    // check would then ask for the wrong thing.
    ASSERT_FALSE(emDia.isEmpty());
    // Each entry of `textos` has to be found somewhere in the notice; their order is not checked.
    // `nome` labels the failures and names the PDF.
    struct Caso {
        qint64 numero;
        const char *nome;
        QStringList textos;
    };
    const Caso casos[] = {
        {aluguer, "aviso-aluguer",
         {u("AVISO"),
          u("O serviço de aluguer com o nº de Requisição R-77 de 01-04-2024 do Departamento Obras, referente à obra Ponte "
            "Nova, com início em 02-04-2024, alugado à Entidade Aluga Tudo, Lda terminou nesta data (10-05-2024)."),
          fim}},
        {chamada, "aviso-condutor",
         {u("AVISO"),
          u("Avisa-se o Sr. João Silva, categoria Motorista, que a viatura nº0000000002 (33-BB-44), marca Ford, modelo "
            "Transit que lhe está entregue, deve comparecer nesta Divisão no dia ") + emDia +
              u(", pelo(s) seguinte(s) motivo(s):"),
          u("Revisão dos 30000 km"), AvisoEvento::Fecho, fim}},
        {semCondutor, "aviso-sem-condutor",
         {u("Avisa-se o Sr. ") + QString(28, u'_') + u(" categoria ") + QString(19, u'_') +
              u(", que a viatura nº 0000000001 (11-AA-22), marca , modelo que lhe está entregue, deve comparecer nesta "
                "Divisão no dia , pelo(s) seguinte(s) motivo(s):"),
          u("Inspecção"), AvisoEvento::Fecho, fim}},
    };
    // Counts the printouts expected so far, so that each click has to bring exactly one more. The
    // total is used again after the loop.
    int vezes = 0;
    QString doAluguer;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        int linha = -1;
        // The row is looked up by record number, because the list has its own order and creation
        // order says nothing about it.
        for (int r = 0; r < w->lvwEventos->rowCount(); ++r)
            if (w->lvwEventos->rows()->text(r, 1).toLongLong() == c.numero) linha = r;
        ASSERT_GE(linha, 0);
        // This button prints the selected row, whereas the list's printout goes by the ticks.
        w->lvwEventos->setSelectedRow(linha);
        messages.answerChoice(1);
        w->cmdImprimirEvento->click();
        ASSERT_EQ(saida.vezes, ++vezes) << messages.texts().join(u'|').toStdString();
        ASSERT_EQ(saida.doc->paginas.size(), 1u);
        const QString comEspacos = pdf(QString::fromLatin1(c.nome));
        // The PDF reader breaks a paragraph into lines and pads it with blanks. Reducing every run
        // of blanks to one, here and in the expected texts, lets a sentence be found across line
        // ends. The unreduced text is kept for the line break check below.
        const QString txt = comEspacos.simplified();
        if (c.numero == aluguer) {
            doAluguer = txt;
            // The last line before the paragraph's hard break is left as it is, not spread over
            // the 170 mm: its words one blank apart, as pdftotext -layout reads them.
            EXPECT_TRUE(comEspacos.contains(u("terminou nesta data (10-05-2024).\n"))) << comEspacos.toStdString();
        }
        for (const QString &t : c.textos) EXPECT_TRUE(txt.contains(t.simplified())) << t.toStdString() << "\n" << txt.toStdString();
    }
    // The cost with the company's three decimals, in the regional form of the session.
    // (pdftotext gives a no-break thousands separator as a blank)
    const QString custo = EDiv.FDNum(*Money::parse(u("1234.5")), 3).trimmed().replace(QChar(0x00A0), u' ');
    // Only the end is compared, because the thousands separator before "234" depends on the
    // regional settings.
    EXPECT_TRUE(custo.endsWith(u("234") + MainMod::SeparadorDecimal + u("500"))) << custo.toStdString();
    EXPECT_TRUE(doAluguer.contains(u("O custo total do aluguer foi de ") + custo + u(". "))) << doAluguer.toStdString();
    // An event without its movement prints nothing and asks nothing.
    for (int r = 0; r < w->lvwEventos->rowCount(); ++r)
        if (w->lvwEventos->rows()->text(r, 1).toLongLong() == semLigacao) w->lvwEventos->setSelectedRow(r);
    w->cmdImprimirEvento->click();
    EXPECT_EQ(saida.vezes, vezes);
    // One audit line for each notice that was printed, and none for the event that printed
    // nothing.
    EXPECT_EQ(auditoria().filter(u("G|P|")).size(), vezes) << auditoria().join(u'\n').toStdString();
}

TEST_F(Impressos, TheForecastWindowListsInBluePrintsTheTickedRowsAndWaitsForItsPass)
{
    // The forecast is for vehicle 1, so the long description tests the cut of the vehicle column
    // and the event's long subject that of the next one. The event falls on the forecast's own due
    // date, inside the December window.
    empresa.exec({u("UPDATE TabViaturas SET Descricao = 'Camião Volvo de caixa aberta com grua e uma descrição muito longa' "
                    "WHERE Codigo = '0000000001'"),
                  u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Execucao_Data, Execucao_Hora, Executado, InibirMensagens) "
                    "VALUES ('1', '0000000002', 'Seguro anual da carrinha com a apólice que se renova em Dezembro', "
                    "'2010-12-26', '08:00', 'N', 'N')")});
    frmTabEventos_PREVISAO *w = previsoesDeDezembro();
    ASSERT_NE(w, nullptr);
    // While the pass runs its buttons wait.
    std::optional<bool> duranteAPassagem;
    // The timer fires the next time events are processed, which has to happen inside click() for
    // the value to be there on the following line. The optional tells "did not run" from "ran and
    // found both buttons disabled".
    QTimer::singleShot(0, w, [&] { duranteAPassagem = w->cmdPesquisar->isEnabled() || w->cmdImprimir->isEnabled(); });
    w->cmdPesquisar->click();
    ASSERT_TRUE(duranteAPassagem.has_value());
    EXPECT_FALSE(*duranteAPassagem);
    EXPECT_TRUE(w->cmdPesquisar->isEnabled() && w->cmdImprimir->isEnabled());
    ASSERT_EQ(w->lvwPrevisoes->rowCount(), 2) << messages.texts().join(u'|').toStdString();
    // The forecast comes first and starts unticked, the event second and ticked.
    EXPECT_EQ(w->lvwPrevisoes->rows()->text(0, 5), u("Previsão"));
    EXPECT_FALSE(w->lvwPrevisoes->rows()->isChecked(0));
    EXPECT_TRUE(w->lvwPrevisoes->rows()->isChecked(1));
    TestShots::guarda(&principal, u("evento_previsao"));

    // Ticked by hand, since a forecast would otherwise stay out of the printout and there would be
    // no blue row to check.
    w->lvwPrevisoes->rows()->setChecked(0, true);
    messages.answerChoice(1);
    w->cmdImprimir->click();
    ASSERT_EQ(saida.vezes, 1) << messages.texts().join(u'|').toStdString();
    ASSERT_EQ(saida.doc->paginas.size(), 1u);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    const QList<PrintTest::TextoMm> datas = comecam(p, u("26-12-2010"));
    ASSERT_EQ(datas.size(), 2);
    EXPECT_NEAR(datas[1].topo - datas[0].topo, 4, 0.05);
    const double x0 = datas[0].esquerda - 10;
    // Looks among the page's elements for the first text with that beginning, passing over those
    // that are not texts. -1 means not found, so a missing event cannot pass for one drawn in
    // colour 0.
    const auto cor = [&p](const QString &inicio) {
        for (const Impressao::Elemento &e : p.elementos)
            if (const auto *t = std::get_if<Impressao::Texto>(&e); t && t->texto.startsWith(inicio)) return t->cor;
        return -1;
    };
    EXPECT_EQ(cor(u("Óleo")), frmTabEventos_PREVISAO::Azul) << "a forecast in blue";
    EXPECT_EQ(cor(u("Seguro")), 0);
    const PrintTest::TextoMm viatura = PrintTest::texto(p, u("11-AA-22"));
    EXPECT_TRUE(viatura.texto.endsWith(u("..."))) << viatura.texto.toStdString();
    EXPECT_LE(viatura.direita - x0, 120.3);
    const PrintTest::TextoMm assunto = PrintTest::texto(p, u("Seguro anual"));
    EXPECT_TRUE(assunto.texto.endsWith(u("..."))) << assunto.texto.toStdString();
    EXPECT_NEAR(assunto.esquerda - x0, 120, 0.3);
    // The subject starts at 120 and has 58 mm here, which ends it at 178, where the type column
    // begins.
    EXPECT_LE(assunto.direita - x0, 178.3);
    const PrintTest::TextoMm tipo = PrintTest::textoIgual(p, u("Evento"));
    // The middle is measured because the text is centred: (178 + 190) / 2 is 184, whatever the
    // width of the word.
    EXPECT_NEAR((tipo.esquerda + tipo.direita) / 2 - x0, 184, 1.5) << "centred between 178 and 190";
    // A type is never shortened: "Previsão", wider than the 12 mm, stays whole and centred.
    const PrintTest::TextoMm previsao = PrintTest::textoIgual(p, u("Previsão"));
    EXPECT_NEAR((previsao.esquerda + previsao.direita) / 2 - x0, 184, 1.5);
    const QString txt = pdf(u("previsoes"));
    EXPECT_TRUE(txt.contains(u("Previsões e Eventos"))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(u("Previsão / Evento")));
    EXPECT_FALSE(txt.contains(u("Previs..."))) << txt.toStdString();
    // The type has to stand at the end of the forecast's own line, which a search through the
    // whole text would not show.
    QString linhaDoOleo;
    for (const QString &l : txt.split(u'\n'))
        if (l.contains(u("Óleo"))) linhaDoOleo = l.trimmed();
    EXPECT_TRUE(linhaDoOleo.endsWith(u(" Previsão"))) << linhaDoOleo.toStdString();

    // A blocked company: the gate's message, no pass, the list as it was.
    ASSERT_TRUE(Sql.SetReadOnly(empresa.cn(), true).ok());
    // Takes out the printing question, so that the comparison below sees only what the blocked
    // search shows.
    messages.entries.clear();
    w->cmdPesquisar->click();
    EXPECT_EQ(messages.texts().join(u'|'), JanelaBase::TextoEmpresaBloqueada);
    EXPECT_EQ(w->lvwPrevisoes->rowCount(), 2);
}

// The three printouts' pages as their golden files: the alert list over two pages with an
// unticked row, the notice of a rental's end and of a summons, the forecast with both kinds.
TEST_F(Impressos, EachPrintoutsPagesAreItsGoldenOnes)
{
    dadosDosAvisos();
    const qint64 aluguer = evento(u("0000000001"), u("0000000001"), u("Fim de aluguer"), u("ALG1"));
    const qint64 chamada = evento(u("0000000002"), u("0000000002"), u("Revisão dos 30000 km"), u("REP1"));
    // Starts at 3 because the two notices' events already hold codes 1 and 2, which makes 70 rows
    // in all. Odd codes go to vehicle 1 and even ones to vehicle 2.
    for (int i = 3; i <= 70; ++i)
        evento(u("%1").arg(i, 10, 10, QChar(u'0')), i % 2 ? u("0000000001") : u("0000000002"),
               u("Evento %1 com um assunto que passa dos sessenta milímetros da coluna").arg(i));
    empresa.exec({u("UPDATE TabEventos SET Execucao_Hora = lpad((Codigo::text::int / 60)::text, 2, '0') || ':' || "
                    "lpad((Codigo::text::int % 60)::text, 2, '0')")});
    frmTabEventos_AVISOS *w = abre();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lvwEventos->rowCount(), 70);
    w->lvwEventos->rows()->setChecked(4, false);
    messages.answerChoice(1);
    w->cmdImprimir->click();
    // The document is dereferenced below, so the test has to stop here if nothing was printed.
    ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(saida.doc->paginas.size(), 2u);
    TestGolden::confere(*saida.doc, u("eventos-lista"));

    const struct {
        qint64 numero;
        const char *nome;
    } avisos[] = {{aluguer, "eventos-aviso-aluguer"}, {chamada, "eventos-aviso-convocatoria"}};
    for (const auto &a : avisos) {
        SCOPED_TRACE(a.nome);
        for (int r = 0; r < w->lvwEventos->rowCount(); ++r)
            if (w->lvwEventos->rows()->text(r, 1).toLongLong() == a.numero) w->lvwEventos->setSelectedRow(r);
        // Emptied before each click, so that the previous document cannot be taken for the new
        // one.
        saida.doc.reset();
        messages.answerChoice(1);
        w->cmdImprimirEvento->click();
        ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
        TestGolden::confere(*saida.doc, u(a.nome));
    }
    // A rental's cost too large for the program's amounts is the read's error, not a cost of 0.
    empresa.exec({u("UPDATE TabViaturasAluguer SET Valor = 999999999999999 WHERE Identifica = 'ALG1'")});
    for (int r = 0; r < w->lvwEventos->rowCount(); ++r)
        if (w->lvwEventos->rows()->text(r, 1).toLongLong() == aluguer) w->lvwEventos->setSelectedRow(r);
    saida.doc.reset();
    messages.clear();
    w->cmdImprimirEvento->click();
    EXPECT_FALSE(saida.doc);
    EXPECT_TRUE(messages.texts().join(u'|').contains(u("Valor inválido no aluguer ALG1"))) << messages.texts().join(u'|').toStdString();
    // An event without its source movement has nothing to print, and says so.
    const qint64 semLigacao = evento(u("0000000099"), u("0000000002"), u("Sem histórico"));
    // The event was added after the last refill, so the list has to be read again before its row
    // can be selected.
    w->cmdRefresh->click();
    for (int r = 0; r < w->lvwEventos->rowCount(); ++r)
        if (w->lvwEventos->rows()->text(r, 1).toLongLong() == semLigacao) w->lvwEventos->setSelectedRow(r);
    // If the loop found no match, the earlier selection would still stand and the click would try
    // another event; this makes sure of the row.
    ASSERT_EQ(w->lvwEventos->rows()->text(w->lvwEventos->selectedRow(), 1).toLongLong(), semLigacao);
    // Earlier notices have already raised the count, so it is compared with its value just before
    // the click.
    const int mostrados = saida.vezes;
    messages.clear();
    w->cmdImprimirEvento->click();
    EXPECT_EQ(saida.vezes, mostrados);
    EXPECT_EQ(messages.texts(), QStringList{u("Não Existem Registos para Imprimir !")});

    // Both dates lie in December 2010, so with the oil forecast the search is expected to give
    // three rows.
    empresa.exec({u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Execucao_Data, Execucao_Hora, Executado, InibirMensagens) "
                    "VALUES ('99', '0000000002', 'Seguro anual da carrinha com a apólice que se renova em Dezembro', "
                    "'2010-12-26', '08:00', 'N', 'N'), ('98', '0000000001', 'Pneus', '2010-12-20', '10:15', 'N', 'N')")});
    frmTabEventos_PREVISAO *p = previsoesDeDezembro();
    ASSERT_NE(p, nullptr);
    p->cmdPesquisar->click();
    ASSERT_EQ(p->lvwPrevisoes->rowCount(), 3) << messages.texts().join(u'|').toStdString();
    // The forecast ticked, an event left out.
    for (int r = 0; r < p->lvwPrevisoes->rowCount(); ++r)
        p->lvwPrevisoes->rows()->setChecked(r, !p->lvwPrevisoes->rows()->text(r, 4).startsWith(u("Pneus")));
    saida.doc.reset();
    messages.answerChoice(1);
    p->cmdImprimir->click();
    ASSERT_TRUE(saida.doc) << messages.texts().join(u'|').toStdString();
    TestGolden::confere(*saida.doc, u("eventos-previsoes"));
}

} // namespace

} // namespace FicheiroPrintoutsTest

