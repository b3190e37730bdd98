// The event history: the kinds of event against the movements that made them, the active
// vehicles (a Null exit kind is active), the events not executed, the first driver, one line per
// event however many movements share its Identifica, the block's two texts, the cut columns read
// back from the PDF, and the golden output in both orders.
#include "Registos.h"
#include "print/PrintTestUtil.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Programa.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/Historicos.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroEventosTest {

namespace {

using namespace Historico;

// Checks which events the history selects, in what order, and where they land on the page.
// viatura() and evento() insert the rows a case needs and filtros() gives a filter for the year
// 2024. From there a test takes one of two paths: lidos() reads the rows straight from the query,
// for questions of selection, while imprime() runs the whole report, for questions of layout. The
// column limits are measured on a PDF read back, and the last test compares several pages with
// stored output in each of the two orders.
class Eventos : public TestRegistos::ComSaida {
protected:
    void SetUp() override
    {
        ComSaida::SetUp();
        MainMod::CasasDec = 2;
    }

    // tipoAbate goes into the statement as raw SQL, so the caller brings the quotes or passes
    // NULL; the other arguments are quoted here. The plate is built from the code, V1 giving
    // MT-V1, which the layout tests use to find rows.
    void viatura(const QString &codigo, const QString &tipoAbate = u("''"), const QString &descricao = QString())
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, TipoAbate) VALUES ('%1', 'MT-%1', '%2', %3)")
                          .arg(codigo, descricao.isEmpty() ? u("Carro ") + codigo : descricao, tipoAbate)});
    }
    // The hour is fixed, so events of one vehicle on one day tie on date and time. An empty
    // identifica stands for an event made without a movement.
    void evento(const QString &viatura, const QString &data, const QString &identifica, const QString &executado = u("S"))
    {
        empresa.exec({u("INSERT INTO TabEventos (Viatura, Execucao_Data, Execucao_Hora, Identifica, Executado, Assunto) "
                        "VALUES ('%1', '%2', '09:00', '%3', '%4', 'x')")
                          .arg(viatura, data, identifica, executado)});
    }
    // tipo is the key that selects the events, and legendaTipo just the text printed for it, so a
    // test that prints has to pass a matching pair.
    FiltrosHistorico filtros(const QString &tipo = u("TODOS"), const QString &legendaTipo = u("Todos os Tipos de Eventos"))
    {
        FiltrosHistorico f;
        for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
        // The mostra fields hold the dates as printed in the block and the data fields those
        // compared in the query; changing one pair leaves the other as it was.
        f.mostraInicial = u("01-01-2024");
        f.mostraFinal = u("31-12-2024");
        f.dataInicial = u("2024-01-01");
        f.dataFinal = u("2024-12-31");
        f.extras = {tipo};
        f.legendasExtras = {legendaTipo};
        f.proprios = {QString()};
        return f;
    }
    // The vehicle codes and dates the report reads, "code date" each.
    QStringList lidos(const FiltrosHistorico &f)
    {
        DbConnection cn;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a list. The run therefore goes on after a failure, and r must be
        // tested before its rows are read.
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        const auto r = le(cn, Historicos::eventos(), f);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        QStringList s;
        if (r)
            for (const Linha &l : r->linhas) s << l.valores()[0].toString() + u' ' + l.valores()[1].toString();
        return s;
    }
    // This name hides the base class's imprime(), so the call inside has to be qualified or it
    // would not find the version with two arguments.
    std::shared_ptr<Impressao::Documento> imprime(const FiltrosHistorico &f) { return ComSaida::imprime(Historicos::eventos(), f); }
};

TEST_F(Eventos, EachKindKeepsTheEventsWhoseMovementStillHoldsTheirVehicleAndIdentifica)
{
    viatura(u("V1"));
    viatura(u("V2"), u("NULL")); // never written off: active
    viatura(u("V3"), u("'B'"));
    viatura(u("V4"), u("'  '")); // blank: active
    // The key is not derivable from the table name (TRABALHOS reads TabViaturasTrabalho), so the
    // pairs are written out. Their order also fixes the dates: the first kind gets 1 February, the
    // eighth 8 February.
    const std::pair<const char *, const char *> tipos[] = {
        {"ALUGUER", "TabViaturasAluguer"},       {"CONTRATOS", "TabViaturasContratos"}, {"IMOBILIZACOES", "TabViaturasImobilizacoes"},
        {"INSPECCOES", "TabViaturasInspeccoes"}, {"LICENCAS", "TabViaturasLicencas"},   {"REPARACOES", "TabViaturasReparacoes"},
        {"SEGUROS", "TabViaturasSeguros"},       {"TRABALHOS", "TabViaturasTrabalho"}};
    int dia = 1;
    for (const auto &[chave, tabela] : tipos) {
        const QString id = u("id-") + QString::fromLatin1(chave);
        empresa.exec({u("INSERT INTO %1 (Viatura, Identifica) VALUES ('V1', '%2')").arg(QString::fromLatin1(tabela), id)});
        evento(u("V1"), u("2024-02-%1").arg(dia++, 2, 10, QLatin1Char('0')), id);
    }
    // Two contract rows share one Identifica: the event still prints once.
    empresa.exec({u("INSERT INTO TabViaturasContratos (Viatura, Identifica) VALUES ('V1', 'id-CONTRATOS')")});
    // id-SEGUROS exists in the insurance table, but for V1. A match on Identifica alone would
    // wrongly list this event under SEGUROS.
    evento(u("V2"), u("2024-03-01"), u("id-SEGUROS"));      // another vehicle's insurance: not under the kind
    evento(u("V1"), u("2024-03-02"), u("orfao"));           // its movement is gone
    evento(u("V1"), u("2024-03-03"), u(""));                // made on its own
    evento(u("V2"), u("2024-03-04"), u(""));
    evento(u("V3"), u("2024-03-05"), u(""));                // written off: never
    evento(u("V3"), u("2024-03-06"), u("id-ALUGUER"));
    evento(u("V4"), u("2024-03-07"), u(""));
    evento(u("V9"), u("2024-03-08"), u(""));                // no vehicle row: never
    // With its movement in place, V3's event fails on one count alone, the write-off, so the
    // ALUGUER case really tests that rule.
    empresa.exec({u("INSERT INTO TabViaturasAluguer (Viatura, Identifica) VALUES ('V3', 'id-ALUGUER')")});

    // The count restarts so that this second pass over the same array expects the dates given in
    // the first.
    dia = 1;
    for (const auto &[chave, tabela] : tipos) {
        (void)tabela;
        EXPECT_EQ(lidos(filtros(QString::fromLatin1(chave))), QStringList{u("V1 2024-02-%1").arg(dia++, 2, 10, QLatin1Char('0'))}) << chave;
    }
    EXPECT_EQ(lidos(filtros(u("OUTROS"))), (QStringList{u("V1 2024-03-03"), u("V2 2024-03-04"), u("V4 2024-03-07")}));
    const QStringList todos = lidos(filtros());
    // Eight events come from the kinds, and five more from March: V2 on the 1st and 4th, V1 on the
    // 2nd and 3rd, V4 on the 7th. V3's two and V9's one are left out.
    EXPECT_EQ(todos.size(), 13) << todos.join(u',').toStdString();
    // 2 February is the CONTRATOS event with two movement rows; a plain join would list it twice
    // here.
    EXPECT_EQ(todos.count(u("V1 2024-02-02")), 1);
    EXPECT_FALSE(todos.join(u',').contains(u("V3")));
    EXPECT_FALSE(todos.join(u',').contains(u("V9")));
}

TEST_F(Eventos, TheDatesArePlannedDatesAndTheBoxKeepsTheEventsNotExecuted)
{
    viatura(u("V1"));
    evento(u("V1"), u("2023-12-31"), u(""), u("N"));
    evento(u("V1"), u("2024-01-01"), u(""), u("N"));
    evento(u("V1"), u("2024-06-30"), u(""), u("S"));
    evento(u("V1"), u("2024-12-31"), u(""), u("N"));
    evento(u("V1"), u(""), u(""), u("N"));
    // The date lies inside the period on each row, so a query that looked at it would let in the
    // events of 2023 and of no date.
    empresa.exec({u("UPDATE TabEventos SET Aviso_Data = '2024-05-05'")}); // the warning date plays no part
    FiltrosHistorico f = filtros();
    // Both ends of the period are included. The event without a date falls out as soon as there is
    // a period.
    EXPECT_EQ(lidos(f), (QStringList{u("V1 2024-01-01"), u("V1 2024-06-30"), u("V1 2024-12-31")}));
    f.proprios = {u("S")};
    EXPECT_EQ(lidos(f), (QStringList{u("V1 2024-01-01"), u("V1 2024-12-31")}));
    f.dataInicial.clear();
    f.dataFinal.clear();
    // With no period the undated event comes back, sorted first and read as "V1 " with nothing
    // after the blank. The executed one of June stays out because the box is still ticked.
    EXPECT_EQ(lidos(f), (QStringList{u("V1 "), u("V1 2023-12-31"), u("V1 2024-01-01"), u("V1 2024-12-31")}));

    // The block: the box's text on the start date's line, the kind on the end date's, right at 190.
    f = filtros(u("OUTROS"), u("Outros Eventos"));
    // The new filter above came with the box unticked, so it has to be ticked again.
    f.proprios = {u("S")};
    const auto doc = imprime(f);
    ASSERT_TRUE(doc);
    const PrintTest::TextoMm inicio = PrintTest::texto(doc->paginas[0], u("Dt Inicial : ")),
                             fim = PrintTest::texto(doc->paginas[0], u("Dt Final   : "));
    const PrintTest::TextoMm nao = PrintTest::textoIgual(doc->paginas[0], u("Apenas Eventos não Executados")),
                             tipo = PrintTest::textoIgual(doc->paginas[0], u("Tipo de Evento : Outros Eventos"));
    EXPECT_DOUBLE_EQ(nao.fundo, inicio.fundo);
    EXPECT_DOUBLE_EQ(tipo.fundo, fim.fundo);
    // Right-aligned texts end 1 mm left of their x.
    EXPECT_NEAR(nao.direita, 189 + PrintTest::ME, 0.01);
    EXPECT_NEAR(tipo.direita, 189 + PrintTest::ME, 0.01);
    // Unticked: the kind's text alone.
    const auto semCaixa = imprime(filtros());
    for (const PrintTest::TextoMm &t : PrintTest::textos(semCaixa->paginas[0])) EXPECT_FALSE(t.texto.startsWith(u("Apenas Eventos")));
    EXPECT_EQ(PrintTest::textoIgual(semCaixa->paginas[0], u("Tipo de Evento : Todos os Tipos de Eventos")).texto,
              u("Tipo de Evento : Todos os Tipos de Eventos"));
}

TEST_F(Eventos, TheDriverIsTheResponsibleOneFirstThenByOrderAndTheCutColumnsEndWhereTheNextBegin)
{
    // V1's description and its driver's name are both too long for their columns, so a single row
    // tests both cuts.
    viatura(u("V1"), u("''"), u("Uma descrição de viatura com setenta caracteres que chega ao condutor!"));
    viatura(u("V2"));
    viatura(u("V3"));
    viatura(u("V4"));
    empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana'), ('C2', 'Bruno'), ('C3', 'Carla'), "
                    "('C4', 'Um condutor de nome tão comprido que chegaria à matrícula da viatura')"),
                  // V1: the responsible one before an earlier order; V2: a Null mark comes last; V3: by order.
                  u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) VALUES "
                    "('V1', 'C1', '1', 'N'), ('V1', 'C4', '2', 'S'), ('V2', 'C2', '1', NULL), ('V2', 'C3', '2', 'N'), "
                    "('V3', 'C2', '2', 'N'), ('V3', 'C3', '1', 'N'), ('V4', 'CX', '1', 'S')")});
    for (const char *v : {"V1", "V2", "V3", "V4"}) evento(QString::fromLatin1(v), u("2024-02-01"), u(""));
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const auto r = le(cn, Historicos::eventos(), filtros());
    ASSERT_TRUE(r.ok());
    QStringList condutores;
    // Value 4 of a row is the driver's description.
    for (const Linha &l : r->linhas) condutores << l.valores()[4].toString();
    // V1 takes C4 by its mark although C1 has the lower order. V2 takes C3 because "N" ranks
    // before Null, whatever the order. V3 has two equal marks, so order 1 wins. V4's CX has no
    // driver row and gives an empty text, but the event itself is kept.
    EXPECT_EQ(condutores, (QStringList{u("Um condutor de nome tão comprido que chegaria à matrícula da viatura"), u("Carla"), u("Carla"), u("")}));

    QTemporaryDir pasta;
    const auto doc = imprime(filtros());
    const QString texto = PrintTest::textoPdf(doc, pasta.path(), u("historico-eventos"));
    // The columns are separated by a varying number of blanks in the text read back, so the
    // pattern checks their order and not their widths.
    EXPECT_TRUE(texto.contains(QRegularExpression(u("V2 +Carro V2 +Carla +MT-V2 +01-02-2024")))) << texto.toStdString();
    // Every word of the row stands inside its column: the description before 90, the driver before 155.
    const QList<TestRegistos::Palavra> ps = TestRegistos::palavras(pasta.path() + u("/historico-eventos.pdf"));
    // The words carry no row of their own, so V1's row is recognised by the top of its code,
    // within half a millimetre.
    const double linhaV1 = TestRegistos::palavra(ps, u("V1")).topo;
    double fimDescricao = 0, fimCondutor = 0, inicioMatricula = 0;
    for (const TestRegistos::Palavra &w : ps) {
        if (std::abs(w.topo - linhaV1) > 0.5) continue;
        // A word belongs to the column its left edge falls in. Its right edge may pass the
        // column's end, and that overrun is what the bounds below catch.
        if (w.esquerda >= 30 && w.esquerda < 90) fimDescricao = std::max(fimDescricao, w.direita);
        if (w.esquerda >= 90 && w.esquerda < 155) fimCondutor = std::max(fimCondutor, w.direita);
        if (w.texto == u"MT-V1") inicioMatricula = w.esquerda;
    }
    // The lower bounds show that the text fills its column before being cut, and the upper ones
    // that it stops there, with 0.5 mm allowed for the reading.
    EXPECT_GT(fimDescricao, 80);
    EXPECT_LE(fimDescricao, 90.5);
    EXPECT_GT(fimCondutor, 140);
    EXPECT_LE(fimCondutor, 155.5);
    EXPECT_NEAR(inicioMatricula, 155, 0.5);
    EXPECT_TRUE(PrintTest::texto(doc->paginas[0], u("Uma descrição")).texto.endsWith(u("...")));
}

TEST_F(Eventos, ARowBreaksFiveMillimetresBeforeTheFramesLine)
{
    // Without the filter block the rows begin higher on the page; the break depends on the page's
    // height and not on where they begin.
    MainMod::MostraFiltrosCab = u("N");
    const double mY = TestRegistos::alturaUtil();
    viatura(u("V1"));
    // At 4 mm a row, 80 rows take 320 mm, more than one page holds. A single vehicle puts MT-V1 on
    // each of them, which the search below relies on.
    for (int i = 0; i < 80; ++i) evento(u("V1"), u("2024-02-01"), u(""));
    const auto doc = imprime(filtros());
    ASSERT_GE(doc->paginas.size(), 2u);
    double ultima = 0;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.texto == u"MT-V1") ultima = std::max(ultima, t.fundo);
    // Lines are from the top margin (0): the last row stands under JumpLine - 5, the next would not.
    EXPECT_LT(ultima, mY - 20);
    // Together with the check above, this leaves the last row a band of 4 mm just before mY - 20:
    // a break one row too early fails here, one row too late fails there.
    EXPECT_GE(ultima + 4, mY - 20);
}

TEST_F(Eventos, Golden)
{
    empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana Maria')"),
                  u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) VALUES ('V1', 'C1', '1', 'S')")});
    viatura(u("V1"));
    // V2 has no driver, so its cut description stands beside an empty driver column in the stored
    // output.
    viatura(u("V2"), u("NULL"), u("Uma descrição de viatura com setenta caracteres que chega ao condutor!"));
    // Multiples of 3 go to V2 (24 events) and the rest to V1 (46). Since 71 is prime, i * 5 % 71
    // gives 70 different days out of order: 0, 5, 10 up to 70 at i = 14, then 4. No two events
    // share a date, so the order by date has no ties, and the last day, 11 March, is inside the
    // filter's year.
    for (int i = 0; i < 70; ++i)
        evento(i % 3 ? u("V1") : u("V2"), QDate(2024, 1, 1).addDays(i * 5 % 71).toString(u("yyyy-MM-dd")), u(""), i % 2 ? u("S") : u("N"));
    for (int ordem : {0, 1}) {
        FiltrosHistorico f = filtros();
        // 0 sorts by vehicle and 1 by date. Each order has its own golden name, so one never
        // overwrites or is compared with the other.
        f.ordem = ordem;
        const auto doc = imprime(f);
        ASSERT_TRUE(doc);
        EXPECT_GE(doc->paginas.size(), 2u);
        const QString nome = ordem == 0 ? u("historico-eventos-viatura") : u("historico-eventos-data");
        TestGolden::confere(*doc, nome);
        TestShots::guarda(*doc, nome);
    }
}

} // namespace
} // namespace FicheiroEventosTest
