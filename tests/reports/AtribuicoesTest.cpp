// The assignment reports: each member's rows vehicle by vehicle (the vehicle on its first row's
// line, a rule and 1 mm between vehicles, a missing description empty), the drivers' box both
// ways with its block text, the two-line block, the columns read back from the PDF and the
// golden output of the three.
#include "Registos.h"
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Documento.h"
#include "reports/Historicos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroAtribuicoesTest {

namespace {

using namespace Historico;

// Runs the three assignment reports over a small seeded database and compares the captured pages
// with literal rows and positions in millimetres. SetUp() seeds the same rows before each test,
// filtros() builds a filter with the report's own boxes unticked, and the inherited imprime() runs
// a report and gives back its document. linhas() then flattens page 1 into strings, so that one
// comparison covers texts, column order and line positions. Two tests go further: one writes a PDF
// and measures the words read back from it, the other adds enough vehicles to fill several pages
// and compares them with stored output.
class Atribuicoes : public TestRegistos::ComSaida {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp(), so the base one has to be called by hand before
        // the tables are filled.
        ComSaida::SetUp();
        // V2's long description is cut in the drivers' report but fits whole in the responsibles'
        // one, so the same row tests both widths. V1 and V3 have no responsible and V3 has no
        // driver, so they must be missing from those reports.
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('V1', 'AA-11-11', 'Carro Um'), "
                        "('V2', 'BB-22-22', 'Uma descrição de viatura com setenta caracteres que passa a coluna!'), ('V3', 'CC-33-33', 'Sem')"),
                      u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana'), ('C2', 'Bruno'), ('C3', 'Carla')"),
                      u("INSERT INTO TabResponsaveis (Codigo, Descricao) VALUES ('R1', 'Rui')"),
                      u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('T1', 'Transporte'), ('T2', 'Recolha')"),
                      // V1: three drivers out of order; V2: one, and a code without a driver row; V9: no vehicle row.
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) VALUES "
                        "('V1', 'C2', '2', 'N'), ('V1', 'C3', '3', 'N'), ('V1', 'C1', '1', 'S'), ('V2', 'CX', '2', 'N'), "
                        "('V2', 'C2', '1', 'S'), ('V9', 'C1', '1', 'S')"),
                      u("INSERT INTO TabViaturasResponsaveis (Viatura, Responsavel, ResponsavelOrdem) VALUES ('V2', 'R1', '1')"),
                      u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('V1', 'T2'), ('V1', 'T1'), ('V3', 'T1')")});
    }

    // The defaults select everything; viatura narrows the vehicle and codigo the assigned driver,
    // responsible or service type.
    FiltrosHistorico filtros(const Descricao &d, const QString &viatura = QString(), const QString &codigo = QString())
    {
        FiltrosHistorico f;
        for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
        f.codigos[0] = viatura;
        f.codigosProprios = {codigo};
        f.legendasProprias = {u("Todos")};
        // One empty entry for each box the report declares means unticked; a test ticks a box by
        // putting "S" in its place.
        for (int i = 0; i < d.proprios.size(); ++i) f.proprios << QString();
        return f;
    }
    // The rows as printed: "line: texts by x" for the 8-point regular texts of page 1.
    static QStringList linhas(const Impressao::Documento &doc)
    {
        // The key is the text's bottom rounded to a whole millimetre, so texts of one row that
        // differ by a fraction still fall together, and the map gives the rows from top to bottom.
        std::map<long, QList<PrintTest::TextoMm>> porLinha;
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc.paginas[0]))
            if (t.fonte.tamanho == 8 && !t.fonte.negrito && t.fonte.nome == u"Times New Roman" && !t.texto.contains(u("Emissão")) &&
                !t.texto.contains(u("Processado")) && !t.texto.startsWith(u("Página")))
                porLinha[std::lround(t.fundo)] << t;
        QStringList r;
        for (auto &[y, ts] : porLinha) {
            // Texts are gathered in drawing order, so they are sorted by left edge to read as
            // columns. An empty column leaves no gap between bars: V2's second driver reads "53:
            // N".
            std::sort(ts.begin(), ts.end(), [](const auto &a, const auto &b) { return a.esquerda < b.esquerda; });
            QStringList s;
            for (const auto &t : ts) s << t.texto;
            r << QString::number(y) + u(": ") + s.join(u'|');
        }
        return r;
    }
};

TEST_F(Atribuicoes, EachMemberPrintsItsRowsVehicleByVehicle)
{
    // V1's drivers were inserted as C2, C3, C1 and come out by CondutorOrdem. CX has no driver
    // row, so its line keeps just the mark, and V9 is left out for want of a vehicle row. Rows are
    // 4 mm apart and a new vehicle adds 1 mm: 44 + 4 + 1 = 49.
    const auto condutores = imprime(Historicos::condutores(), filtros(Historicos::condutores()));
    // The vehicle on its first row's line; the next vehicle 5 mm lower under a rule at line - 4.
    EXPECT_EQ(linhas(*condutores), (QStringList{u("36: AA-11-11|Carro Um (V1)|Ana|S"), u("40: Bruno|N"), u("44: Carla|N"),
                                                u("49: BB-22-22|Uma descrição de viatura com setenta caracteres que passa ...|Bruno|S"),
                                                u("53: N")}));
    int regras = 0;
    // Page coordinates include the left margin, so ME is taken off before comparing with the
    // report's own 10 and 190. Counting the matches, instead of stopping at the first, also
    // catches a rule drawn twice.
    for (const PrintTest::LinhaMm &l : PrintTest::linhas(condutores->paginas[0]))
        if (std::abs(l.y1 - 44) < 0.01 && std::abs(l.x1 - 10 - PrintTest::ME) < 0.01 && std::abs(l.x2 - 190 - PrintTest::ME) < 0.01) ++regras;
    EXPECT_EQ(regras, 1);
    const auto tipos = imprime(Historicos::tiposServico(), filtros(Historicos::tiposServico()));
    // T2 was inserted before T1, yet Transporte (T1) prints first: the order is neither that of
    // insertion nor that of the descriptions. V2 has no service type, so V3 follows V1 at 40 + 4 +
    // 1 = 45.
    EXPECT_EQ(linhas(*tipos), (QStringList{u("36: AA-11-11|Carro Um (V1)|Transporte"), u("40: Recolha"), u("45: CC-33-33|Sem (V3)|Transporte")}));
    EXPECT_EQ(linhas(*imprime(Historicos::responsaveis(), filtros(Historicos::responsaveis()))),
              QStringList{u("36: BB-22-22|Uma descrição de viatura com setenta caracteres que passa a coluna! (V2)|Rui")});
    // The filters: the vehicle, and the assigned code.
    EXPECT_EQ(linhas(*imprime(Historicos::tiposServico(), filtros(Historicos::tiposServico(), u("V1"), u("T1")))),
              QStringList{u("36: AA-11-11|Carro Um (V1)|Transporte")});
    saida.doc.reset();
    // CX is assigned to V2 and not to V1, so the two filters together match no row. The free
    // function is called here because the test needs its result code, where the inherited helper
    // returns the document.
    EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::condutores(), filtros(Historicos::condutores(), u("V1"), u("CX"))),
              Relatorio::Fim::NadaAImprimir);
}

TEST_F(Atribuicoes, TheResponsibleDriversBoxBothWaysAndTheTwoLineBlock)
{
    const Descricao &d = Historicos::condutores();
    FiltrosHistorico f = filtros(d);
    // The unticked run is kept beside the ticked one, to show further down that the caption
    // appears just when the box is on.
    const auto todos = imprime(d, f);
    f.proprios = {u("S")};
    const auto so = imprime(d, f);
    // One responsible driver is left for each vehicle, so V2 moves up from 49 to 36 + 4 + 1 = 41.
    EXPECT_EQ(linhas(*so), (QStringList{u("36: AA-11-11|Carro Um (V1)|Ana|S"),
                                        u("41: BB-22-22|Uma descrição de viatura com setenta caracteres que passa ...|Bruno|S")}));
    // The block: two lines in a 7 mm box; the box's caption right-aligned at 190 on the second.
    const Impressao::Pagina &p = so->paginas[0];
    const PrintTest::TextoMm viatura = PrintTest::texto(p, u("Viatura    : ")), condutor = PrintTest::texto(p, u("Condutor   : "));
    EXPECT_EQ(viatura.texto, u("Viatura    : Todas"));
    EXPECT_EQ(condutor.texto, u("Condutor   : Todos"));
    EXPECT_NEAR(condutor.fundo, viatura.fundo + 3, 0.01);
    const PrintTest::TextoMm caixa = PrintTest::textoIgual(p, u("Apenas os Condutores Responsáveis por cada Viatura"));
    EXPECT_NEAR(caixa.fundo, condutor.fundo, 0.01);
    // A right-aligned text ends 1 mm left of its x, hence 189 for a caption placed at 190.
    EXPECT_NEAR(caixa.direita, 189 + PrintTest::ME, 0.01);
    for (const PrintTest::TextoMm &t : PrintTest::textos(todos->paginas[0])) EXPECT_NE(t.texto, caixa.texto);
    // The make and date lines belong to other reports' blocks and must not appear in this short
    // one.
    for (const PrintTest::TextoMm &t : PrintTest::textos(p))
        EXPECT_FALSE(t.texto.startsWith(u("Marca      : ")) || t.texto.startsWith(u("Dt Inicial")));
    // The band's rule at b + 11 (the first block line is b + 5), its captions 5 mm under it.
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Responsável")).fundo, viatura.fundo - 5 + 11 + 5, 0.01);
}

TEST_F(Atribuicoes, ThePdfReadBackHasTheColumnsWhereTheReportPutsThem)
{
    // The folder is deleted when pasta goes out of scope, so the PDF has to be read back before
    // the test returns.
    QTemporaryDir pasta;
    const auto doc = imprime(Historicos::condutores(), filtros(Historicos::condutores()));
    (void)PrintTest::textoPdf(doc, pasta.path(), u("historico-condutores"));
    // textoPdf() was called for the file it leaves in the folder, not for its text, so the name
    // here must match the one given to it.
    const QList<TestRegistos::Palavra> ps = TestRegistos::palavras(pasta.path() + u("/historico-condutores.pdf"));
    EXPECT_NEAR(TestRegistos::palavra(ps, u("AA-11-11")).esquerda, 10, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("Carla")).esquerda, 100, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("Responsável")).esquerda, 170, 0.5);
    // The cut description ends inside its 70 mm.
    double fim = 0;
    // The dots can read back as a word of their own, as after "passa ", or joined to the word
    // before them; fim keeps the farthest right edge found.
    for (const TestRegistos::Palavra &w : ps)
        if (w.texto == u"...") fim = std::max(fim, w.direita);
    for (const TestRegistos::Palavra &w : ps)
        if (w.texto.endsWith(u("..."))) fim = std::max(fim, w.direita);
    // fim stays 0 when no dots are found, so this bound also proves that the description was cut,
    // and cut near the column's end instead of far too early.
    EXPECT_GT(fim, 80);
    EXPECT_LE(fim, 100.5);
}

TEST_F(Atribuicoes, Golden)
{
    // One arg() call fills each %1 in its statement, giving X00 to X34, while the blank in "g % 3"
    // keeps that remainder from being taken for a place marker. For g = 1, 2, 3 the drivers are
    // C2, C3, C1, the first being the responsible one. R2 has no row in TabResponsaveis, so
    // missing descriptions reach the golden output too.
    for (int i = 0; i < 35; ++i)
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) VALUES ('X%1', 'XX-%1', 'Viatura %1')").arg(i, 2, 10, QLatin1Char('0')),
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) SELECT 'X%1', "
                        "'C' || (g % 3 + 1), g::text, CASE WHEN g = 1 THEN 'S' ELSE 'N' END FROM generate_series(1, 3) g")
                          .arg(i, 2, 10, QLatin1Char('0')),
                      u("INSERT INTO TabViaturasResponsaveis (Viatura, Responsavel, ResponsavelOrdem) VALUES ('X%1', 'R1', '1'), ('X%1', 'R2', '2')")
                          .arg(i, 2, 10, QLatin1Char('0')),
                      u("INSERT INTO TabViaturasTiposServico (Viatura, TipoServico) VALUES ('X%1', 'T1'), ('X%1', 'T2')").arg(i, 2, 10, QLatin1Char('0'))});
    // The name identifies both the stored golden output and the saved shot, so changing it here
    // detaches the report from its reference.
    const std::pair<const Descricao *, const char *> membros[] = {
        {&Historicos::condutores(), "historico-condutores"},
        {&Historicos::responsaveis(), "historico-responsaveis"},
        {&Historicos::tiposServico(), "historico-tipos-servico"}};
    for (const auto &[d, nome] : membros) {
        const auto doc = imprime(*d, filtros(*d));
        ASSERT_TRUE(doc);
        // Even the shortest report overflows one page: the responsibles have 1 + 70 = 71 rows,
        // which at 4 mm each take 284 mm before the gaps between vehicles and the page head.
        EXPECT_GE(doc->paginas.size(), 2u) << nome;
        TestGolden::confere(*doc, QString::fromLatin1(nome));
        TestShots::guarda(*doc, QString::fromLatin1(nome));
    }
}

} // namespace
} // namespace FicheiroAtribuicoesTest
