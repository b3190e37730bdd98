// The master-table listings without their window: the query over each kind of member, the page
// head and rows at their columns, the page break, both orders in the server's pt-PT order, the
// further columns' texts and the golden output of each kind.
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/Historicos.h"
#include "reports/Listagens.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroListagensTest {

namespace {

using namespace Listagens;
using PrintTest::ME;

// Fixture that catches the printed document instead of showing it. SetUp installs saida as the
// output, imprime runs a listing and hands back what arrived there, and naColuna reads a page by
// column.
class Listagens_ : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;

    // The decimal separator and the installed output are global state, so they are set before
    // every test; a test that changes the separator does not affect the next one.
    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::SeparadorDecimal = u(",");
        Impressao::instalaSaida(&saida);
    }
    // The output holds a pointer to a member of this fixture, so it must be taken out before the
    // fixture is destroyed.
    void TearDown() override { Impressao::instalaSaida(nullptr); }

    // The whole run, "&Ecrã" answered; the document shown.
    std::shared_ptr<Impressao::Documento> imprime(const Membro &m, bool porDescricao = false)
    {
        // Without this, a run that shows nothing would hand back the document of the run before.
        saida.doc.reset();
        // The answer has to be waiting before the run starts, since the run itself asks the
        // question.
        messages.answerChoice(1);
        // The namespace is written out because the fixture's own imprime hides the function. On
        // failure the messages shown during the run are printed too.
        EXPECT_EQ(Listagens::imprime(TestCaller::window(), m, porDescricao), Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
    // The texts of one page at a column, top to bottom.
    static QStringList naColuna(const Impressao::Pagina &p, double x, double y0 = 26)
    {
        QStringList r;
        // The bounds leave only the rows: the headings are at 22 and the first row at 27, and from
        // 282 down comes the footer. The left edge is compared, so this does not find
        // right-aligned texts.
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (std::abs(t.esquerda - (ME + x)) < 0.01 && t.fundo > y0 && t.fundo < 282) r << t.texto;
        return r;
    }
};

// One listing for each kind of further column. The makes have none, just code and description.
const Membro Marcas = membro(u("frmImpTabMarcas"), u("Listagem de Marcas"), u("TabMarcas"));
// Technicians and drivers share the category column; they differ in table and in the window's
// button layout, so tests can expect the same page from both.
const Membro Tecnicos = membro(u("frmImpTabTecnicos"), u("Listagem de Técnicos"), u("TabTecnicos"), {.coluna = Coluna::Categoria});
const Membro Condutores = membro(u("frmImpTabCondutores"), u("Listagem de Condutores"), u("TabCondutores"),
                                 {.coluna = Coluna::Categoria, .xImprimir = 2160, .xFechar = 3480, .larguraBotao = 1215});
// The further column comes from the fuel's Peca code, joined to the description in TabPecas.
const Membro Combustiveis = membro(u("frmImpTabCombustiveis"), u("Listagem de Combustíveis"), u("TabCombustiveis"), {.coluna = Coluna::Consumivel});
// The only one here whose further column is a number, printed right-aligned.
const Membro Itinerarios = membro(u("frmImpTabItinerarios"), u("Listagem de Itinerários"), u("TabItinerarios"), {.coluna = Coluna::Km});
// The type is a single letter, taken from the part's own row.
const Membro Pecas = membro(u("frmImpTabPecas"), u("Listagem de Consumíveis / Peças / Acessórios / Serviços"), u("TabPecas"),
                             {.coluna = Coluna::Tipo, .largura = 6630, .xImprimir = 4200, .xFechar = 5400});

TEST_F(Listagens_, SeventyRowsGiveSixtyFourOnTheFirstPageAndTheSixtyFifthOnTheSecondUnderTheHead)
{
    // Codes run from 0001 to 0070, padded to four digits so that text order is also number order.
    for (int i = 0; i < 70; ++i)
        empresa.exec({u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('%1', 'Marca %2')").arg(i + 1, 4, 10, QLatin1Char('0')).arg(i)});
    const auto doc = imprime(Marcas);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Listagem de Marcas")).fundo, 15, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Código")).fundo, 22, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("0001")).fundo, 27, 0.01);
    // The 64th row is at 27 + 63 x 4 = 279; the next would be at 283, so it opens page 2 at 27
    // again.
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("0064")).fundo, 279, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("0065")).fundo, 27, 0.01);
    // Codes stand at column 10 and descriptions at 50. The 64 and 6 found add up to the 70
    // inserted.
    EXPECT_EQ(naColuna(doc->paginas[0], 10).size(), 64);
    EXPECT_EQ(naColuna(doc->paginas[1], 50).size(), 6);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("Listagem de Marcas")).fundo, 15, 0.01);
    // Both pages end with the footer; the audit line of the printout.
    for (const auto &p : doc->paginas) EXPECT_EQ(PrintTest::texto(p, u("Processado por Computador")).texto.isEmpty(), false);
    // A single audit row for the whole run, not one per page. The two bars in a row show that
    // Conteudo is an empty string: concat_ws would skip a Null and leave just one bar.
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral")),
              QStringList{u("G|P||Listagem de Marcas")});
}

TEST_F(Listagens_, BothOrdersAreTheServersPortugueseTextOrder)
{
    // Codes in an order of their own; accents and case do not lead.
    const char *linhas[][2] = {{"06", "Zé"}, {"01", "bravo"}, {"05", "Ávila"}, {"03", "Élio"}, {"02", "avelar"}, {"04", "Bruno"}, {"10", "Ana"}};
    // Inserted in neither of the two orders, so rows that came back as they were stored would fail
    // both checks.
    for (const auto &l : linhas)
        empresa.exec({u("INSERT INTO TabCores (Codigo, Descricao) VALUES ('%1', '%2')").arg(QString::fromUtf8(l[0]), QString::fromUtf8(l[1]))});
    const Membro cores = membro(u("frmImpTabCores"), u("Listagem de Cores"), u("TabCores"));
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // Reads through le on its own connection, so the order is checked before any printing takes
    // part.
    const auto descricoes = [&](bool porDescricao) {
        QStringList s;
        const auto r = le(cn, cores, porDescricao);
        EXPECT_TRUE(r.ok());
        if (r)
            for (const Linha &l : *r) s << l.codigo + u'=' + l.descricao;
        return s;
    };
    EXPECT_EQ(descricoes(false), (QStringList{u("01=bravo"), u("02=avelar"), u("03=Élio"), u("04=Bruno"), u("05=Ávila"), u("06=Zé"), u("10=Ana")}));
    // A plain byte order would put "Zé" before "avelar" and "Ávila" after all the unaccented
    // names. Here "Ávila" falls between "avelar" and "bravo", and "Élio" between "Bruno" and "Zé".
    EXPECT_EQ(descricoes(true), (QStringList{u("10=Ana"), u("02=avelar"), u("05=Ávila"), u("01=bravo"), u("04=Bruno"), u("03=Élio"), u("06=Zé")}));
    const auto doc = imprime(cores, true);
    ASSERT_TRUE(doc);
    // Printing must keep the order that was read.
    EXPECT_EQ(naColuna(doc->paginas[0], 50), (QStringList{u("Ana"), u("avelar"), u("Ávila"), u("bravo"), u("Bruno"), u("Élio"), u("Zé")}));
}

TEST_F(Listagens_, AnEmptyTableIsToldAndNothingIsShownOrAudited)
{
    // A category alone does not make a technicians' listing: the rows counted are those of
    // TabTecnicos, which stays empty.
    empresa.exec({u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('K1', 'Motorista')")});
    for (const Membro &m : {Marcas, Tecnicos, Pecas}) {
        // Cleared for each listing, so that neither a document nor a message of the one before can
        // satisfy the checks.
        saida.doc.reset();
        messages.clear();
        EXPECT_EQ(Listagens::imprime(TestCaller::window(), m, false), Relatorio::Fim::NadaAImprimir) << m.janela.toStdString();
        // The notice is the only message: the question about where to print is never asked.
        EXPECT_EQ(messages.texts(), QStringList{Relatorio::TextoSemRegistos});
        EXPECT_FALSE(saida.doc);
    }
    // Counted after the three runs, none of which may leave an audit row.
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral")).toInt(), 0);
}

TEST_F(Listagens_, APersonsCategoryMissingDanglingOrLongAndANameCutAtOneHundredMillimetres)
{
    // Too wide for the 100 mm between columns 50 and 150, so it has to be cut.
    const QString longo = u("Nome de uma pessoa tão comprido que passa bem dos cem milímetros da coluna");
    const QString categoria = u("Categoria profissional de nome comprido");
    empresa.exec({u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('K1', 'Motorista'), ('K2', '%1')").arg(categoria)});
    // The same four people go into both tables: no category, a code without a row (K9), the long
    // category with the long name, and a plain one.
    for (const QString &t : {u("TabTecnicos"), u("TabCondutores")})
        empresa.exec({u("INSERT INTO %1 (Codigo, Descricao, CategoriaProfis) VALUES ('P1', 'Sem categoria', ''), "
                        "('P2', 'Perdida', 'K9'), ('P3', '%2', 'K2'), ('P4', 'Alguém', 'K1')")
                          .arg(t, longo)});
    for (const Membro &m : {Tecnicos, Condutores}) {
        const auto doc = imprime(m);
        ASSERT_TRUE(doc);
        const auto &p = doc->paginas[0];
        EXPECT_NEAR(PrintTest::textoIgual(p, u("Categoria Profissional")).esquerda, ME + 150, 0.01);
        // A code prints even when it has no row in TabCategoriasProf, as K9 shows.
        EXPECT_EQ(naColuna(p, 150), (QStringList{u("K9"), u("K2"), u("K1")})) << m.janela.toStdString(); // the empty code prints nothing
        const QStringList descricoes = naColuna(p, 160);
        ASSERT_EQ(descricoes.size(), 2) << m.janela.toStdString(); // none for the empty and the dangling code
        EXPECT_TRUE(descricoes[0].endsWith(u("..."))) << descricoes[0].toStdString();
        // The category's description has 30 mm, from 160 to 190, its dots included.
        EXPECT_LE(PrintTest::texto(p, descricoes[0]).direita, ME + 190 + 0.01);
        EXPECT_EQ(descricoes[1], u("Motorista"));
        // The name ends left of the category's column, a driver's as a technician's.
        const QStringList nomes = naColuna(p, 50);
        ASSERT_EQ(nomes.size(), 4);
        // Without its three dots the text must be the beginning of the original name, so nothing
        // but the end was lost.
        EXPECT_TRUE(nomes[2].endsWith(u("...")) && longo.startsWith(nomes[2].chopped(3))) << nomes[2].toStdString();
        EXPECT_LE(PrintTest::texto(p, nomes[2]).direita, ME + 150 + 0.01) << m.janela.toStdString();
    }
}

TEST_F(Listagens_, TheFuelsConsumableTheItinerariesKmAndThePartsType)
{
    // The fuels cover a part that exists, an empty code, one of spaces, a Null and a code without
    // a row. The itineraries cover whole, fractional, Null, four-decimal and negative totals.
    empresa.exec({u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('P01', 'Gasóleo', 'C'), ('007', 'Filtro', 'P'), "
                    "('A1', 'Tapete', 'A'), ('S1', 'Lavagem', 'S')"),
                  u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('1', 'Gasóleo simples', 'P01'), ('2', 'Sem peça', ''), "
                    "('3', 'Em branco', '   '), ('4', 'Nula', NULL), ('5', 'Perdida', 'P99')"),
                  u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('1', 'Lisboa', 250), ('2', 'Porto', 12.5), "
                    "('3', 'Sem total', NULL), ('4', 'Longe', 123456.0625), ('5', 'Volta', -3)")});
    auto doc = imprime(Combustiveis);
    ASSERT_TRUE(doc);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Consumível")).esquerda, ME + 150, 0.01);
    // Empty, blank and Null codes all print nothing, while the unknown P99 prints its code and the
    // dash with no description after it.
    EXPECT_EQ(naColuna(doc->paginas[0], 150), (QStringList{u("P01-Gasóleo"), u("P99-")}));
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Em branco")).fundo, 35, 0.01); // rows without a part keep their line
    // With the parts gone, the fuel still prints its code and "-".
    empresa.exec({u("DELETE FROM TabPecas WHERE Codigo = 'P01'")});
    // Printed again from the database, so the deleted part must already be gone from the column.
    doc = imprime(Combustiveis);
    EXPECT_EQ(naColuna(doc->paginas[0], 150), (QStringList{u("P01-"), u("P99-")}));

    // Both separators are tried because the printed text follows the setting, while the workbook's
    // numbers must be the same under either.
    for (const char *separador : {",", "."}) {
        MainMod::SeparadorDecimal = QString::fromLatin1(separador);
        doc = imprime(Itinerarios);
        ASSERT_TRUE(doc);
        QStringList km;
        QList<double> direitas;
        for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
            if (t.fundo >= 22 && t.fundo < 282 && t.esquerda > ME + 120) {
                km << t.texto;
                direitas << t.direita;
            }
        const QString s = QString::fromLatin1(separador);
        // As many decimals as the value needs: none for 250, one for 12.5, four for 123456.0625.
        // The Null total leaves no text, so there are four numbers for five itineraries.
        EXPECT_EQ(km, (QStringList{u("Km"), u("250"), u("12") + s + u("5"), u("123456") + s + u("0625"), u("-3")})) << separador;
        for (double d : direitas) EXPECT_NEAR(d, ME + 189, 0.01) << separador; // one right edge, 1 mm left of 190
        // A workbook has the totals as numbers of the printed value under "Km"; the Null one no cell.
        EXPECT_EQ(TestGolden::naColuna(TestGolden::livro(*doc), u("Km")),
                  (QStringList{u("num 250 [0]"), u("num 12.5 [0.0]"), u("num 123456.0625 [0.0000]"), u("num -3 [0]")}))
            << separador;
    }

    // Only three parts are left, P01 having been deleted above.
    doc = imprime(Pecas, true);
    ASSERT_TRUE(doc);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Tipo")).esquerda, ME + 180, 0.01);
    EXPECT_EQ(naColuna(doc->paginas[0], 182), (QStringList{u("P"), u("S"), u("A")})); // by description: Filtro, Lavagem, Tapete
    // The code follows its row into the new order and keeps its leading zeros.
    EXPECT_EQ(naColuna(doc->paginas[0], 10), (QStringList{u("007"), u("S1"), u("A1")}));
}

// The table's name becomes part of the SQL text, so consulta looks it up in the catalogue first
// and fails when it is not there.
TEST_F(Listagens_, TheQueryNamesOnlyACatalogueTable)
{
    Membro m = Marcas;
    m.tabela = u("TabMarcas; DROP TABLE TabCores");
    EXPECT_FALSE(consulta(m, false).ok());
    // Case does not matter in the lookup, and the SQL carries the catalogue's spelling, not the
    // caller's.
    m.tabela = u("tabmarcas");
    const Result<QString> sql = consulta(m, true);
    ASSERT_TRUE(sql.ok());
    // NumRegisto settles the order of equal descriptions, so the listing comes out the same each
    // time. Rows without a description come first.
    EXPECT_TRUE(sql->endsWith(u("FROM TabMarcas ORDER BY TabMarcas.Descricao ASC NULLS FIRST, TabMarcas.NumRegisto"))) << sql->toStdString();
}

// A word's box on page 1 of the document as a PDF, in mm from the page's edges.
struct Caixa {
    // The values stay at -1 when a word was not found, which no expected position matches.
    double xMin = -1, xMax = -1, yMax = -1;
};
// Writes the document as a PDF into the given folder, has pdftotext list the words of page 1 with
// their boxes, and returns them in the order it gives. The same word can appear several times.
QList<std::pair<QString, Caixa>> caixasPdf(const Impressao::Documento &doc, const QString &pasta, const QString &nome)
{
    const QString pdf = pasta + u'/' + nome + u(".pdf");
    EXPECT_TRUE(Impressao::escrevePdf(doc, pdf).ok());
    // The final "-" makes pdftotext write to its standard output, which is the text parsed below.
    const QString xml = TestPrograma::corre(u("pdftotext"), {u("-bbox"), u("-f"), u("1"), u("-l"), u("1"), pdf, u("-")});
    // Built once and reused by later calls. It captures xMin, xMax, yMax and the word; yMin is
    // matched but not kept.
    static const QRegularExpression palavra(
        u("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<std::pair<QString, Caixa>> r;
    // PDF points are 1/72 inch: 283.46 points give 100 mm.
    const double mm = 25.4 / 72;
    for (auto it = palavra.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        // The three numbers must follow the order of the fields in Caixa, since they are filled by
        // position.
        r.append({m.captured(4), {m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm}});
    }
    return r;
}
// Returns the first box with exactly this word. A word that also stands higher on the page would
// be found there instead, so callers pick words whose first occurrence is the one meant.
Caixa caixa(const QList<std::pair<QString, Caixa>> &c, const QString &palavra)
{
    for (const auto &[p, k] : c)
        if (p == palavra) return k;
    ADD_FAILURE() << "no word " << palavra.toStdString();
    return {};
}

// Read back from the PDF: the columns where the page's list put them, within half a millimetre.
TEST_F(Listagens_, ThePdfHasTheColumnsWhereTheDesignPutsThem)
{
    // The folder and its PDFs are removed when the test ends.
    QTemporaryDir pasta;
    empresa.exec({u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('I1', 'Lisboa', 250), ('I2', 'Porto', 12.5)"),
                  u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('Q1', 'Filtro', 'P')"),
                  u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('K1', 'Motorista')"),
                  u("INSERT INTO TabCondutores (Codigo, Descricao, CategoriaProfis) VALUES ('C1', 'Ana', 'K1')"),
                  u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Modelo, Cor) VALUES ('V1', 'AA-00-01', 'Carrinha', 'MX', 'CO')"),
                  u("INSERT INTO TabCores (Codigo, Descricao) VALUES ('CO', 'Azul')")});
    auto c = caixasPdf(*imprime(Itinerarios), pasta.path(), u("itinerarios"));
    // The heading and the numbers share their right edge, 1 mm left of 190. The comma in "12,5"
    // comes from the separator set in SetUp.
    for (const QString &w : {u("Km"), u("250"), u("12,5")}) EXPECT_NEAR(caixa(c, w).xMax, ME + 189, 0.5) << w.toStdString();
    EXPECT_NEAR(caixa(c, u("I1")).xMin, ME + 10, 0.5);
    EXPECT_NEAR(caixa(c, u("Lisboa")).xMin, ME + 50, 0.5);
    // The first row's line is at 27; a whole millimetre is allowed because the box comes from the
    // font's height and not from the line.
    EXPECT_NEAR(caixa(c, u("I1")).yMax, 27, 1.0);
    c = caixasPdf(*imprime(Pecas), pasta.path(), u("pecas"));
    EXPECT_NEAR(caixa(c, u("Tipo")).xMin, ME + 180, 0.5);
    // The letter stands 2 mm inside its column, whose heading starts at 180.
    EXPECT_NEAR(caixa(c, u("P")).xMin, ME + 182, 0.5);
    c = caixasPdf(*imprime(Condutores), pasta.path(), u("condutores"));
    EXPECT_NEAR(caixa(c, u("K1")).xMin, ME + 150, 0.5);
    EXPECT_NEAR(caixa(c, u("Motorista")).xMin, ME + 160, 0.5);
    // The vehicle listing, landscape: its columns and the empty model's.
    Historico::FiltrosHistorico f;
    MainMod::MostraFiltrosCab = u("N"); // the band at 17, the first row on 27
    // This listing runs through Historico::imprime and not the fixture's helper, so the answer has
    // to be given here.
    messages.answerChoice(1);
    ASSERT_EQ(Historico::imprime(TestCaller::window(), Historicos::viaturas(), f), Relatorio::Fim::Impresso);
    ASSERT_TRUE(saida.doc);
    c = caixasPdf(*saida.doc, pasta.path(), u("viaturas"));
    EXPECT_NEAR(caixa(c, u("AA-00-01")).xMin, ME + 10, 0.5);
    EXPECT_NEAR(caixa(c, u("V1")).xMin, ME + 35, 0.5);
    EXPECT_NEAR(caixa(c, u("Carrinha")).xMin, ME + 55, 0.5);
    EXPECT_NEAR(caixa(c, u("Azul")).xMin, ME + 210, 0.5);
    EXPECT_NEAR(caixa(c, u("Combustível")).xMin, ME + 240, 0.5);
    EXPECT_NEAR(caixa(c, u("Carrinha")).yMax, 27, 1.0);
    // The vehicle's model 'MX' has no row of its own, so no word may stand in that column, from
    // 149 to 179, on the first row. The heights 24 to 30 shut out the headings and the rows below.
    for (const auto &[p, k] : c) EXPECT_FALSE(k.yMax > 24 && k.yMax < 30 && k.xMin > ME + 149 && k.xMin < ME + 179) << p.toStdString();
}

// Golden outputs: one member of each kind, over two pages where the rows allow.
TEST_F(Listagens_, Golden)
{
    MainMod::SeparadorDecimal = u(",");
    // K9 and X, used below, are left out on purpose, so the golden output also shows codes without
    // a row.
    empresa.exec({u("INSERT INTO TabCategoriasProf (Codigo, Descricao) VALUES ('K1', 'Motorista'), "
                    "('K2', 'Categoria com uma descrição comprida demais')"),
                  u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('P01', 'Gasóleo', 'C'), ('P02', 'Gasolina sem chumbo 95 de marca muito comprida', 'C')")});
    for (int i = 0; i < 70; ++i) {
        const QString c = u("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // The makes' descriptions count down while the codes count up, so the two orders give
        // different pages, and every ninth one is empty. The drivers' categories go round K1, K2
        // and a third case that is empty except for i = 14, 35 and 56, which get the unknown K9.
        empresa.exec({u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('%1', '%2')").arg(c, i % 9 == 0 ? QString() : u("Marca %1").arg(69 - i)),
                      u("INSERT INTO TabCondutores (Codigo, Descricao, CategoriaProfis) VALUES ('%1', '%2', '%3')")
                          .arg(c, i % 10 == 0 ? u("Condutor com um nome muito comprido que passa a coluna %1").arg(i) : u("Condutor %1").arg(i),
                               i % 3 == 0 ? u("K1") : i % 3 == 1 ? u("K2") : i % 7 == 0 ? u("K9") : QString())});
    }
    // Eight rows are enough for the remaining kinds. The parts cycle through P01, P02, the unknown
    // X and none; itinerary 2 has a Null total, and itinerary 3 gets 333.15, from 3 x 111 and 3 x
    // 5.
    for (int i = 0; i < 8; ++i)
        empresa.exec({u("INSERT INTO TabCombustiveis (Codigo, Descricao, Peca) VALUES ('%1', '%2', '%3')")
                          .arg(QString::number(i), i == 3 ? u("Um combustível de descrição longa demais para a coluna") : u("Combustível %1").arg(i),
                               i % 4 == 0 ? u("P01") : i % 4 == 1 ? u("P02") : i % 4 == 2 ? u("X") : QString()),
                      u("INSERT INTO TabItinerarios (Codigo, Descricao, TotalKilometros) VALUES ('%1', 'Itinerário %1', %2)")
                          .arg(QString::number(i), i == 2 ? u("NULL") : u("%1.%2").arg(i * 111).arg(i * 5)),
                      u("INSERT INTO TabPecas (Codigo, Descricao, Tipo) VALUES ('Q%1', 'Peça %1', '%2')").arg(QString::number(i), QString(u("CPAS")[i % 4]))});
    struct Caso {
        Membro m;
        QString nome;
    };
    // Five listings in two orders make ten golden outputs. The technicians are left out, as their
    // column is of the same kind as the drivers'.
    for (const Caso &c : {Caso{Marcas, u("listagem-marcas")}, Caso{Condutores, u("listagem-condutores")},
                          Caso{Combustiveis, u("listagem-combustiveis")}, Caso{Itinerarios, u("listagem-itinerarios")},
                          Caso{Pecas, u("listagem-pecas")}})
        for (bool porDescricao : {false, true}) {
            const auto doc = imprime(c.m, porDescricao);
            ASSERT_TRUE(doc);
            // The suffix keeps the two orders of one listing under separate names.
            TestGolden::confere(*doc, c.nome + (porDescricao ? u("-descricao") : u("-codigo")));
        }
}

} // namespace

} // namespace FicheiroListagensTest
