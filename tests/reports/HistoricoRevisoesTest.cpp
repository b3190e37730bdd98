// The revisions report: the condition table around the tolerance, the lines of active vehicles
// whose repair exists, the reading against the vehicle computations' own, the part's control,
// the intervention and part filters, the page test before the condition, a reading that cannot
// be read, the columns read back from the PDF and the golden output.
#include "Registos.h"
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/Revisoes.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/HistoricoRevisoes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroHistoricoRevisoesTest {

namespace {

using Historico::FiltrosHistorico;
using HistoricoRevisoes::Linha;

// Meant for literals that parse: the result is dereferenced with no check.
Money m(const char *s) { return *Money::parse(QString::fromLatin1(s)); }

// Builds a line in memory with just the fields that the condition and the drawing tests need,
// without the database. A missing tolerance stands for a part without revision control, which is a
// different case from a tolerance of zero.
Linha linha(const char *leitura, std::optional<Money> tolerancia, const char *proxima = "60000")
{
    Linha l;
    l.viatura = u("V1");
    l.leitura = m(leitura);
    l.proxima = m(proxima);
    l.tolerancia = tolerancia;
    return l;
}

// DT asks for readings within the tolerance, UD for those past the next revision, and TD for
// either. With the next revision at 60000 and a tolerance of 1000, DT holds from 59000 to 60000
// and UD from 60001. Reading and tolerance are first rounded to whole numbers: a tolerance of
// 999.4 counts as 999, so the lower end becomes 59001 and a reading of 59000 is out.
TEST(HistoricoRevisoes_, TheConditionsAroundTheTolerance)
{
    struct Caso {
        const char *leitura;
        std::optional<Money> tolerancia;
        bool dt, ud, td;
    };
    const Caso casos[] = {
        {"59000", m("1000"), true, false, true},    // P - T: within
        {"60000", m("1000"), true, false, true},    // P: within
        {"60001", m("1000"), false, true, true},    // past
        {"58999", m("1000"), false, false, false},  // below the tolerance: never
        {"58999.5", m("1000"), true, false, true},  // counts as 59000
        {"59000", m("999.5"), true, false, true},   // a tolerance of 1000
        {"59000", m("999.4"), false, false, false}, // a tolerance of 999
        {"0", m("1000"), false, false, false},      // no reading: never
        {"0.4", std::nullopt, false, false, false}, // rounds to 0
        {"10", std::nullopt, true, true, true},     // no revision control: always
        {"99999", std::nullopt, true, true, true},
    };
    // Each case runs against the three conditions, so a reading that should never print is shown
    // to fail them all, not just the one at hand.
    for (const Caso &c : casos) {
        const Linha l = linha(c.leitura, c.tolerancia);
        EXPECT_EQ(HistoricoRevisoes::consta(l, u("DT")), c.dt) << c.leitura;
        EXPECT_EQ(HistoricoRevisoes::consta(l, u("UD")), c.ud) << c.leitura;
        EXPECT_EQ(HistoricoRevisoes::consta(l, u("TD")), c.td) << c.leitura;
    }
    // Halves round up: 12345.5 gives 12346, while 12345.4999 stays at 12345.
    EXPECT_EQ(HistoricoRevisoes::inteiro(m("12345.6")), 12346);
    EXPECT_EQ(HistoricoRevisoes::inteiro(m("12345.5")), 12346);
    EXPECT_EQ(HistoricoRevisoes::inteiro(m("12345.4999")), 12345);
}

// Sets up vehicles with their readings and repair lines for three ways of testing: reading the
// lines alone, drawing given lines straight on a printer, and running the whole report. Reading
// and printing are kept apart because a line can be read and still be left out by the condition
// when it is printed.
class Revisoes_ : public TestRegistos::ComSaida {
protected:
    // The write-off type is passed as SQL text, quotes included, so that NULL, an empty text and
    // blanks can be told apart. The reading comes from a refuelling; with "0" none is inserted and
    // the vehicle has no reading.
    void viatura(const QString &codigo, const QString &tipoAbate = u("''"), const QString &km = u("60000"))
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, TipoAbate, UnidadeContagem) VALUES ('%1', 'MT-%1', "
                        "'Carro %1', %2, 'Km')")
                          .arg(codigo, tipoAbate)});
        if (km != u("0"))
            empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros) VALUES ('%1', '2024-01-05', "
                            "10, %2)")
                              .arg(codigo, km)});
    }
    // A repair line of `viatura` with its repair (unless `semReparacao`).
    void linhaReparacao(const QString &viatura, const QString &peca, const QString &proxima, const QString &intervencao = u("I1"),
                        bool semReparacao = false)
    {
        // The number moves on with each call, also when no repair is inserted, so keys follow the
        // order of the calls: the first line of a test has the key K1.
        const QString chave = u("K%1").arg(++chaves);
        if (!semReparacao)
            empresa.exec({u("INSERT INTO TabViaturasReparacoes (Chave, Viatura, Data) VALUES ('%1', '%2', '2023-06-01')").arg(chave, viatura)});
        empresa.exec({u("INSERT INTO TabViaturasReparacoesLinhas (Chave, Viatura, Intervencao, Peca, PecaDesc, ProximaRevisao, "
                        "DataProximaRevisao) VALUES ('%1', '%2', '%3', '%4', 'Produto %4', %5, '2024-09-30')")
                          .arg(chave, viatura, intervencao, peca, proxima)});
    }
    // P1 and P2 have revision control and P0 has it off, though with a tolerance filled in that
    // must then be ignored. PX, used by one test, is deliberately not among them.
    void pecas()
    {
        empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao, ControloRevisao, RevisaoDuaracaoTolerancia) VALUES "
                        "('P1', 'Óleo', 1, 1000), ('P0', 'Filtro', 0, 1000), ('P2', 'Correia', 1, 500.5)"),
                      u("INSERT INTO TabIntervencoes (Codigo, Descricao) VALUES ('I1', 'Mudança de óleo'), ('I2', 'Revisão geral')")});
    }
    // Starts with no restriction: both own codes, intervention and part in that order, are empty.
    // The condition goes in the extras, and each list of codes needs a list of captions of the
    // same length beside it.
    FiltrosHistorico filtros(const QString &condicao = u("TD"))
    {
        FiltrosHistorico f;
        for (int i = 0; i < Historico::NumFiltros; ++i) f.legendas[i] = Historico::catalogo()[i].rotulo;
        f.extras = {condicao};
        f.legendasExtras = {QString()};
        f.codigosProprios = {QString(), QString()};
        f.legendasProprias = {u("Todas"), u("Todos")};
        return f;
    }
    // A failed read is reported with its message and gives an empty list, so the caller's
    // comparison fails as well but the test runs on.
    QList<Linha> lidas(const FiltrosHistorico &f)
    {
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        const auto r = HistoricoRevisoes::le(cn, f);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        return r ? *r : QList<Linha>();
    }
    static QStringList viaturas(const QList<Linha> &ls)
    {
        QStringList s;
        for (const Linha &l : ls) s << l.viatura + u'/' + l.intervencao;
        return s;
    }
    std::shared_ptr<Impressao::Documento> imprime(const FiltrosHistorico &f) { return ComSaida::imprime(HistoricoRevisoes::descricao(), f); }
    // Gives one entry for each row printed on any page, by its vehicle code: plain 8-point Times
    // New Roman in the leftmost column, starting with V. Vehicles in these tests must have codes
    // that start with V to be counted.
    static QStringList linhasImpressas(const Impressao::Documento &doc)
    {
        QStringList r;
        for (const Impressao::Pagina &p : doc.paginas)
            for (const PrintTest::TextoMm &t : PrintTest::textos(p))
                if (t.fonte.tamanho == 8 && !t.fonte.negrito && t.fonte.nome == u"Times New Roman" && t.esquerda < 11 + PrintTest::ME &&
                    t.texto.startsWith(u'V'))
                    r << t.texto;
        return r;
    }
    int chaves = 0;
};

TEST_F(Revisoes_, TheLinesOfActiveVehiclesWhoseRepairExistsWithTheVehicleComputationsReading)
{
    pecas();
    viatura(u("V1"), u("''"), u("59000"));
    viatura(u("V2"), u("NULL"), u("60001"));   // never written off: active
    viatura(u("V3"), u("'B'"));                // written off: never
    viatura(u("V4"), u("'  '"), u("12345.6")); // blank: active
    viatura(u("V5"), u("''"), u("0"));         // no reading
    // This work is later than V4's refuelling but its reading is lower. The report must show the
    // refuelling's 12345.6, rounded to 12,346, and not 12000.
    empresa.exec({u("INSERT INTO TabViaturasTrabalho (Viatura, Data, NumKilometros) VALUES ('V4', '2024-02-01', 12000)")});
    linhaReparacao(u("V1"), u("P1"), u("60000"));
    linhaReparacao(u("V1"), u("P1"), u("60000"), u("I2"));
    linhaReparacao(u("V2"), u("P0"), u("60000"));
    linhaReparacao(u("V3"), u("P1"), u("60000"));
    linhaReparacao(u("V4"), u("PX"), u("20000"));
    linhaReparacao(u("V5"), u("P1"), u("100"));
    linhaReparacao(u("V1"), u("P1"), u("60000"), u("I1"), true); // its repair is gone
    linhaReparacao(u("V1"), u("P1"), u("0"));                    // no next revision
    // Two repairs under one key: the line still counts once.
    empresa.exec({u("INSERT INTO TabViaturasReparacoes (Chave, Viatura, Data) VALUES ('K1', 'V1', '2023-07-01')")});

    // V5 is among the lines read although it has no reading; it drops out later, when the
    // condition is tested for printing. V3, the line without a repair and the one with no next
    // revision are already missing here.
    const QList<Linha> ls = lidas(filtros());
    EXPECT_EQ(viaturas(ls), (QStringList{u("V1/Mudança de óleo"), u("V1/Revisão geral"), u("V2/Mudança de óleo"), u("V4/Mudança de óleo"),
                                         u("V5/Mudança de óleo")}));
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    for (const Linha &l : ls) {
        // Asks the vehicle computations for the reading of each line's vehicle, so the two ways of
        // reaching it can't drift apart.
        const auto r = Revisoes::UltimaLeitura(cn, l.viatura, QString(), false);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(l.leitura, *r) << l.viatura.toStdString();
        EXPECT_EQ(l.unidade, u("Km"));
        EXPECT_EQ(l.previsao, u("2024-09-30"));
    }
    // The part's control: P1 with its tolerance, P0 (no control) and PX (no part row) without.
    EXPECT_EQ(ls[0].tolerancia, std::optional<Money>(m("1000")));
    // P0 has a tolerance of 1000 in its row, but with its control off the line must carry none.
    EXPECT_FALSE(ls[2].tolerancia);
    EXPECT_FALSE(ls[3].tolerancia);

    // The intervention and part filters restrict the lines.
    FiltrosHistorico f = filtros();
    f.codigosProprios = {u("I2"), QString()};
    EXPECT_EQ(viaturas(lidas(f)), QStringList{u("V1/Revisão geral")});
    f.codigosProprios = {QString(), u("P0")};
    // V2 has the single line with P0, so the part filter alone must bring the list down to it.
    EXPECT_EQ(viaturas(lidas(f)), QStringList{u("V2/Mudança de óleo")});

    // Printed: V1 within, V2 past but without control, V4's 12346 without control; V5 never.
    EXPECT_EQ(linhasImpressas(*imprime(filtros(u("DT")))), (QStringList{u("V1"), u("V1"), u("V2"), u("V4")}));
    // V1's reading of 59000 is exactly 60000 - 1000: within the tolerance and so under DT, but not
    // past the revision. V2 and V4 print under each condition because their parts have no control.
    EXPECT_EQ(linhasImpressas(*imprime(filtros(u("UD")))), (QStringList{u("V2"), u("V4")}));
    const auto doc = imprime(filtros(u("TD")));
    EXPECT_EQ(linhasImpressas(*doc), (QStringList{u("V1"), u("V1"), u("V2"), u("V4")}));
    QTemporaryDir pasta;
    // This also leaves the PDF in the folder, where the positions are read from it below, so it
    // has to come first.
    const QString texto = PrintTest::textoPdf(doc, pasta.path(), u("historico-revisoes"));
    // The spaces are matched loosely, since the gaps between columns depend on how the text is
    // laid out. The date is stored as 2024-09-30 and printed with the day first.
    EXPECT_TRUE(texto.contains(QRegularExpression(u("V4 +Carro V4 +MT-V4 +Mudança de óleo +Produto PX +12,346 +20,000 Km +30-09-2024"))))
        << texto.toStdString();
    const QList<TestRegistos::Palavra> ps = TestRegistos::palavras(pasta.path() + u("/historico-revisoes.pdf"));
    EXPECT_NEAR(TestRegistos::palavra(ps, u("12,346")).direita, 154, 0.5); // right-aligned 1 mm left of 155
    EXPECT_NEAR(TestRegistos::palavra(ps, u("20,000")).direita, 169, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("MT-V4")).esquerda, 60, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("30-09-2024")).esquerda, 177, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("Intervenção:")).esquerda, 11, 0.5);
}

// The page test comes before the condition, so a line that won't print can still start a page. The
// test first counts how many rows page 1 holds and then draws that many with one skipped line
// after them.
TEST_F(Revisoes_, APageBeginsForALineThatThenDoesNotPrint)
{
    MainMod::MostraFiltrosCab = u("N");
    const double mY = TestRegistos::alturaUtil();
    // Rows from the first row's line at 4 mm: find how many fill page 1 under JumpLine - 5.
    QList<Linha> ls;
    // A reading of 100 without a tolerance prints under TD whatever the next revision is, so each
    // of these lines takes a row.
    for (int i = 0; i < 80; ++i) ls << linha("100", std::nullopt);
    saida.doc.reset();
    // Draws the lines straight on a printer, with no database. The break line must be set after
    // Init and before the drawing, which tests against it; the document is taken from the captured
    // output after Show.
    const auto desenhado = [&](const QList<Linha> &linhas) {
        cPrinter prt;
        EXPECT_EQ(prt.Init(nullptr, u("Histórico de Revisões"), 1, u("S"), 0), 0);
        prt.setJumpLine(prt.mY() - 15);
        EXPECT_TRUE(HistoricoRevisoes::desenha(prt, filtros(), linhas));
        prt.Show(true, 4, true);
        return saida.doc;
    };
    const auto cheio = desenhado(ls);
    int naPrimeira = 0;
    double ultima = 0;
    for (const PrintTest::TextoMm &t : PrintTest::textos(cheio->paginas[0]))
        if (t.texto == u"V1") {
            ++naPrimeira;
            ultima = std::max(ultima, t.fundo);
        }
    // With the break line at mY - 15, a row needs to stand above mY - 20. The last row does, and
    // one 4 mm lower would not, which proves that page 1 is full.
    EXPECT_LT(ultima, mY - 20);
    EXPECT_GE(ultima + 4, mY - 20);
    // One printed line more than page 1 holds, but skipped (no reading): page 2 has the head alone.
    QList<Linha> justas = ls.mid(0, naPrimeira);
    justas << linha("0", std::nullopt);
    const auto doc = desenhado(justas);
    ASSERT_EQ(doc->paginas.size(), 2u);
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[1])) EXPECT_NE(t.texto, u("V1"));
    EXPECT_EQ(PrintTest::textoIgual(doc->paginas[1], u("Histórico de Revisões")).texto, u("Histórico de Revisões"));
}

TEST_F(Revisoes_, AReadingThatCannotBeReadEndsTheRunWithTheErrorBox)
{
    pecas();
    // The value fits in the table but can't be read back as a reading, so the failure comes while
    // the lines are read and not when the data is inserted.
    viatura(u("V1"), u("''"), u("999999999999999"));
    linhaReparacao(u("V1"), u("P1"), u("60000"));
    // Cleared first, so that finding no document at the end means this run printed none.
    saida.doc.reset();
    // Calls the report's own entry directly, to get the way the run ended and not just its
    // document.
    EXPECT_EQ(Historico::imprime(TestCaller::window(), HistoricoRevisoes::descricao(), filtros()), Relatorio::Fim::ErroLeitura);
    ASSERT_EQ(messages.entries.size(), 1);
    // The box has to name the vehicle, so that the user knows which record to look at.
    EXPECT_TRUE(messages.entries[0].text.contains(u("V1"))) << messages.entries[0].text.toStdString();
    EXPECT_FALSE(saida.doc);
    // A run that ends in an error must leave no log entry of a printed report.
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G'")), u("0"));
}

TEST_F(Revisoes_, Golden)
{
    pecas();
    // Odd vehicles get a half, so that the golden output includes a rounded reading: V1 has
    // 52000.5. Six significant digits are what QString::number keeps of a double by default, just
    // enough for these values.
    for (int v = 1; v <= 6; ++v) viatura(u("V%1").arg(v), u("''"), QString::number(50000 + v * 2000 + (v % 2) * 0.5));
    // Each of the six vehicles gets 15 lines, with next revisions from 55000 to 68350. One line in
    // five has P1, one P2 and the other three P0, so parts with and without control are mixed on
    // the pages.
    for (int i = 0; i < 90; ++i)
        linhaReparacao(u("V%1").arg(i % 6 + 1), i % 5 == 0 ? u("P1") : i % 5 == 1 ? u("P2") : u("P0"), QString::number(55000 + i * 150),
                       i % 2 ? u("I1") : u("I2"));
    FiltrosHistorico f = filtros();
    f.legendasExtras = {u("Todas as condições")};
    const auto doc = imprime(f);
    ASSERT_TRUE(doc);
    // The golden output has to cover a page break, so a single page would make it worth less.
    EXPECT_GE(doc->paginas.size(), 2u);
    TestGolden::confere(*doc, u("historico-revisoes"));
    // Takes the printing itself and not the finished document, because the report has to be
    // printed anew with the other separators.
    TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(f); }, u("historico-revisoes"));
    TestShots::guarda(*doc, u("historico-revisoes"));
}

} // namespace
} // namespace FicheiroHistoricoRevisoesTest
