// The value map on paper, over 2 establishments x 2 departments x 3 sections with two vehicles
// each: headings and their indents, "Total Quebra:", the carried lines at the page change,
// "Total Geral:", the page per group, the category headings alone, "Subtotal" and "Total", a
// cancel; the golden output and the PDF read back.
#include "print/Captura.h"
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"
#include "support/Shots.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/Relatorio.h"
#include "analyses/MapaImpressao.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroMapaImpressaoTest {

namespace {

using namespace MapaConf;

// Prints the value map through the report runner into a captured document and checks the texts
// drawn on its pages. A test builds a layout with mapa and hands it to imprime, which queries the
// rows, prepares the sheet and draws it; textos then reads the captured pages back. The query
// orders the rows and the drawing breaks them, so both must work from the same break options. The
// output and the progress are installed globally as pointers to members of the fixture, so
// TearDown has to take them out before those members are destroyed.
class Impressao_ : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    TestSaida::Progresso progresso;
    DbConnection cn;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        // The expected texts, such as 190.50 and 381.00, are written with two decimals.
        MainMod::CasasDec = 2;
        Impressao::instalaSaida(&saida);
        Impressao::instalaProgresso(&progresso);
        ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
        // Integer division spreads the 24 vehicles evenly: i = 5 gives E1, D1, S3 and C2, and i =
        // 12 is the first of E2. A section group is a pair of neighbours such as 4 and 5, while
        // the category alternates from one vehicle to the next. The costs are the same for each
        // vehicle, so an expected total is just a vehicle's figure times a count.
        empresa.exec({
            u("INSERT INTO TabEstabelecimentos (Codigo, Descricao) VALUES ('E1', 'Lisboa'), ('E2', 'Porto')"),
            u("INSERT INTO TabDepartamentos (Codigo, Descricao) VALUES ('D1', 'Vendas'), ('D2', 'Obras')"),
            u("INSERT INTO TabSeccoes (Codigo, Descricao) VALUES ('S1', 'Norte'), ('S2', 'Centro'), ('S3', 'Sul')"),
            u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('C1', 'Ligeiros'), ('C2', 'Pesados')"),
            u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Estabelecimento, Departamento, Seccao, Categoria) "
              "SELECT 'V' || lpad(i::text, 2, '0'), 'MT-' || i, 'Viatura ' || i, 'E' || (1 + i / 12), 'D' || (1 + (i / 6) % 2), "
              "'S' || (1 + (i / 2) % 3), 'C' || (1 + i % 2) FROM generate_series(0, 23) i"),
            u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) SELECT Codigo, '2024-03-01', 100 FROM TabViaturas"),
            u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Valor, NumKilometros) "
              "SELECT Codigo, '2024-04-01', 40, 60.5, 1000 FROM TabViaturas"),
            u("INSERT INTO TabViaturasReparacoes (Viatura, Data, DespesasMaterial, DespesasServicos) "
              "SELECT Codigo, '2024-05-01', 10, 20 FROM TabViaturas"),
        });
    }
    void TearDown() override
    {
        Impressao::instalaProgresso(nullptr);
        Impressao::instalaSaida(nullptr);
    }
    // Builds a layout that holds just the named columns, ticked and in the order given. A name
    // must exist in the catalogue, because the result of indice is dereferenced unchecked.
    static Mapa mapa(const QStringList &campos, int fontSize = 8)
    {
        Mapa m{u("Empresa de teste"), u("Frota por sítio"), fontSize, colunasDoCatalogo()};
        // The chosen columns in the given order, the others after them.
        QList<Coluna> escolhidas;
        for (const QString &c : campos) {
            // The index is a position in the catalogue's own order, so the columns are copied out
            // before m.colunas is replaced below.
            Coluna col = m.colunas[*indice(c)];
            col.marcada = true;
            escolhidas << col;
        }
        m.colunas = escolhidas;
        return m;
    }
    // Runs the whole report for 2024 with no filter, checks how it ended and returns what the
    // output captured. A test that expects an interrupted run passes that ending itself.
    std::shared_ptr<Impressao::Documento> imprime(const Mapa &m, Relatorio::Fim esperado = Relatorio::Fim::Impresso)
    {
        // Dropped first, so that a run which prints nothing returns null and not the document of
        // the run before.
        saida.doc.reset();
        // The break options go from the layout into the query: a heading is drawn when a group
        // changes, so rows in another order would repeat headings.
        const Pedido p{u("2024-01-01"), u("2024-12-31"), {}, m.quebraEstabelecimento, m.quebraDepartamento, m.quebraSeccao,
                       m.quebraCategoria};
        EXPECT_EQ(Relatorio::corre<Folha>(
                      {.titulo = u("Mapa Configurável de Valores de Viaturas"), .janela = TestCaller::window(), .destino = Relatorio::Destino::Ecra, .audita = false},
                      [&](DbConnection &c) -> Result<Folha> {
                          // A failed query passes its error on to the runner and nothing is
                          // prepared; otherwise the rows are moved into the sheet, as they are not
                          // needed again.
                          Result<QList<LinhaMapa>> l = consulta(c, p);
                          if (!l) return l.error();
                          return prepara(m, std::move(l).value());
                      },
                      [&](cPrinter &prt, const Folha &f) { return desenha(prt, m, f); }),
                  esperado);
        return saida.doc;
    }
    // Gathers the drawn texts page by page, trimmed, so that the tests can count labels and
    // amounts whatever their position or padding.
    static QStringList textos(const Impressao::Documento &d)
    {
        QStringList t;
        for (const Impressao::Pagina &p : d.paginas)
            for (const PrintTest::TextoMm &x : PrintTest::textos(p)) t << x.texto.trimmed();
        return t;
    }
};

TEST_F(Impressao_, BreaksCarriedTotalsAndTheGrandTotal)
{
    Mapa m = mapa({u("Codigo"), u("Matricula"), u("Seguros_Val"), u("Abastecimentos_Quant"), u("Abastecimentos_Val"),
                   u("Reparacoes_Material"), u("Reparacoes_Servicos"), u("Reparacoes_Total"), u("Despesas_Total"), u("Despesas_TotalG")});
    m.quebraEstabelecimento = m.quebraDepartamento = m.quebraSeccao = true;
    const auto doc = imprime(m);
    ASSERT_TRUE(doc);
    ASSERT_GE(doc->paginas.size(), 2u);
    TestGolden::confere(*doc, u("mapa-quebras"));
    TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(m); }, u("mapa-quebras"));
    const QStringList t = textos(*doc);
    // Twelve is 2 x 2 x 3: a total closes each innermost group, and the department and
    // establishment around it add none of their own.
    EXPECT_EQ(t.count(u("Total Quebra:")), 12);
    EXPECT_EQ(t.count(u("Total Geral:")), 1);
    // Each page change prints one pair of carried lines, one at the foot and one at the next head,
    // so there is one fewer than there are pages.
    EXPECT_EQ(t.count(u("A Transportar:")), int(doc->paginas.size()) - 1);
    EXPECT_EQ(t.count(u("Transporte:")), int(doc->paginas.size()) - 1);
    EXPECT_TRUE(t.contains(u("Secção: S3 - Sul")));
    // A vehicle's line: insurance 100, fuel 60.50, the repair total 30 once: Subtotal 190.50;
    // Total the six costs: 190.50. Grand totals over the 24.
    // With the separators in force (the C settings hold none until an access check reads them:
    // "." and no grouping).
    const QString dec = MainMod::SeparadorDecimal.isEmpty() ? u(".") : MainMod::SeparadorDecimal;
    // 24 vehicles times the two columns Despesas_Total and Despesas_TotalG. The two agree here
    // because the printed columns already cover each cost the data holds; 220.50 would mean that
    // the repairs were added twice.
    EXPECT_EQ(t.count(u("190") + dec + u("50")), 48);
    EXPECT_EQ(t.count(u("381") + dec + u("00")), 24); // each group's two
    // 24 x 190.50 = 4572.00, put together with the same separators as the printout, since a
    // grouping mark may or may not be in force.
    EXPECT_EQ(t.count(u("4") + MainMod::SeparadorMilhares + u("572") + dec + u("00")), 2); // "Total Geral:": Subtotal and Total
    TestShots::guarda(*doc, u("mapa-quebras"));
}

TEST_F(Impressao_, APagePerGroupTheCategoriesAloneAndACancel)
{
    Mapa m = mapa({u("Codigo"), u("Descricao"), u("Abastecimentos_Val")});
    m.quebraEstabelecimento = true;
    m.mudaPagina = true;
    const auto doc = imprime(m);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->paginas.size(), 2u); // E1 and E2, each on a page of its own, no carried lines
    EXPECT_FALSE(textos(*doc).contains(u("A Transportar:")));
    // No amount column is chosen here, and the grand total line is still expected below.
    Mapa c = mapa({u("Codigo"), u("Matricula")});
    c.quebraCategoria = true;
    const auto cat = imprime(c);
    ASSERT_TRUE(cat);
    const QStringList t = textos(*cat);
    // The categories alternate by vehicle, so rows in code order would give 24 headings; two in
    // all prove that the query grouped them first.
    EXPECT_EQ(t.count(u("Categoria: C1 - Ligeiros")) + t.count(u("Categoria: C2 - Pesados")), 2); // ordered by category
    EXPECT_FALSE(t.contains(u("Total Quebra:")));
    EXPECT_TRUE(t.contains(u("Total Geral:")));
    EXPECT_TRUE(t.contains(u("MT-5"))); // a plate is a text
    // Makes the progress stop the run early. The part already drawn is still captured, but without
    // a grand total, which would be a sum over some of the rows only.
    progresso.ate = 5;
    const auto parcial = imprime(m, Relatorio::Fim::Interrompido);
    ASSERT_TRUE(parcial);
    EXPECT_FALSE(textos(*parcial).contains(u("Total Geral:")));
}

// Converts the captured printout to a workbook and reads it with an independent library, so that
// an amount stored as text would be missing from the count.
TEST_F(Impressao_, AsAWorkbookTheAmountsReadBackAsNumbers)
{
    // Set before printing, so that the grouping comma of an amount such as 2,400.00 is known when
    // it has to become the number 2400.
    MainMod::SeparadorMilhares = u(",");
    MainMod::SeparadorDecimal = u(".");
    // Despesas_Total adds the chosen cost columns only: 100 + 60.5 = 160.5, without the 30 of
    // repairs that each vehicle also has.
    const auto doc = imprime(mapa({u("Codigo"), u("Seguros_Val"), u("Abastecimentos_Val"), u("Despesas_Total")}));
    ASSERT_TRUE(doc && saida.captura);
    const Result<QString> captura = saida.captura->ficheiro();
    ASSERT_TRUE(captura.ok());
    QTemporaryDir pasta;
    const QString xlsx = pasta.filePath(u("mapa.xlsx"));
    ASSERT_TRUE(Impressao::Converte(*captura, xlsx).ok());
    QProcess p;
    // Prints how many numeric cells the first sheet holds, then the first and last three in row
    // order. Booleans are left out because Python counts them as integers. The machine needs
    // openpyxl for this interpreter.
    p.start(u("/usr/bin/python3"), {u("-c"),
                                   u("import sys,openpyxl\n"
                                     "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                     "v=[c.value for r in ws.iter_rows() for c in r if isinstance(c.value,(int,float)) and not isinstance(c.value,bool)]\n"
                                     "print(len(v), v[:3], v[-3:])\n"
),
                                   xlsx});
    // False as well when the interpreter cannot be started, not only after the 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // 24 lines of three amounts, then "Total Geral:" (one page: no carried lines).
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), u("75 [100, 60.5, 160.5] [2400, 1452, 3852]"));
}

} // namespace

} // namespace FicheiroMapaImpressaoTest
