// The generic table listing over a master table of the test server.
#include "PrintTestUtil.h"

#include "support/GlobalState.h"
#include "support/TestDb.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "print/Saida.h"
#include "print/preview/cImprimeTabelas.h"

#include <QRegularExpression>
#include <gtest/gtest.h>


namespace FicheiroTableListingTest {

namespace {

using PrintTest::texto;

QList<PrintTest::TextoMm> comTexto(const Impressao::Pagina &p, const QString &s)
{
    QList<PrintTest::TextoMm> r;
    for (const auto &x : PrintTest::textos(p))
        if (x.texto == s) r << x;
    return r;
}

// The windows' output, keeping the document shown.
struct Guarda : Impressao::Saida {
    std::shared_ptr<Impressao::Documento> doc;
    bool haImpressora() override { return true; }
    void mostra(cPrinter &p, bool, int, bool) override { doc = p.documento(); }
    Status imprime(const Impressao::Documento &, bool) override { return {}; }
};

class TableListing : public TestState::Test {
protected:
    TestDb::FreshDatabase config{u("tlc"), TestDb::configTemplate()};
    TestDb::FreshDatabase empresa{u("tle"), TestDb::companyTemplate()};
    Guarda saida;
    cImprimeTabelas t;
    void SetUp() override
    {
        MainMod::ConfigDatabase = config.name();
        state.login();
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        Impressao::instalaSaida(&saida);
        t.Empresa(u("Transportes do Norte"));
        t.Titulo(u("Listagem de Combustíveis"));
        t.AssignColumnsFields({u("Codigo"), u("Descricao"), u("Preco"), u("Activo"), u("Obs")});
        t.AssignColumnDef({u("Código"), 20, 0, u("Descrição"), 80, 2, u("Preço"), 30, 1, u("Activo"), 10, 3, u("Observações"), 0, 0});
        t.AssignColumnXPos({0, 25, 140, 150, 0});
        t.AssignColumnsFormats({0, 0, 0, 0, 1, 2, 4, u("1:Sim;0:Não;"), 0, 0});
        t.NumColunasHoriz(3);
    }
    void TearDown() override
    {
        Impressao::instalaSaida(nullptr);
        MainMod::ConfigDatabase = u("MarvolenConfig");
    }
    void linhas(int n)
    {
        DbConnection cn = empresa.open();
        QStringList sql;
        for (int i = 1; i <= n; ++i)
            sql << u("INSERT INTO TabCombustiveis (Codigo, Descricao, Preco) VALUES ('%1', 'Combustível %1', %2)")
                       .arg(i, 2, 10, QChar(u'0'))
                       .arg(1234.5 + i);
        TestDb::exec(cn, sql);
    }
    void imprime(bool discriminada = false)
    {
        DbConnection cn = empresa.open();
        t.ImprimeTabela(cn, discriminada);
    }
};

TEST_F(TableListing, PrintsAMasterTableWithItsHeaderAndAuditLine)
{
    linhas(3);
    t.SQLStatement(u("SELECT Codigo, Descricao, Preco, 1 AS Activo, '' AS Obs FROM TabCombustiveis ORDER BY Codigo"));
    messages.answerChoice(1); // "&Ecrã"
    imprime();
    ASSERT_TRUE(saida.doc);
    ASSERT_EQ(saida.doc->contaPaginas(), 1);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    EXPECT_NEAR(texto(p, u("Transportes do Norte")).fundo, 10, 0.01);
    EXPECT_EQ(texto(p, u("Transportes do Norte")).fonte.tamanho, 14);
    EXPECT_NEAR(texto(p, u("Listagem de")).fundo, 14, 0.01);
    // Without filters: rule at 18, captions on 23, the first record on 28, 4 mm apart.
    EXPECT_NEAR(texto(p, u("Código")).fundo, 23, 0.01);
    EXPECT_TRUE(texto(p, u("Código")).fonte.negrito);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("01")).fundo, 28, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("03")).fundo, 36, 0.01);
    // The amount right-aligned, ending 1 mm left of its column (plus the 6 mm margin).
    // Two decimals with the regional separators (grouping as the regional settings say).
    QList<PrintTest::TextoMm> precos;
    for (const auto &x : PrintTest::textos(p))
        if (QRegularExpression(u("^1\\D?235,50$")).match(x.texto).hasMatch()) precos << x;
    ASSERT_EQ(precos.size(), 1);
    const auto preco = precos[0];
    EXPECT_NEAR(preco.direita, 145, 0.01);
    EXPECT_EQ(comTexto(p, u("Sim")).size(), 0); // alignment 3 is not printed
    EXPECT_NEAR(texto(p, u("Data Emissão : ")).fundo, double(297 - 7), 0.01);
    EXPECT_EQ(messages.entries[0].text, u("Para Onde Pretende Tirar a Listagem ?"));
    DbConnection cn = config.open();
    EXPECT_EQ(TestDb::scalar(cn, u("SELECT Modulo || Accao || FormCaption FROM LogGeral")), u("GPListagem de Combustíveis"));
}

TEST_F(TableListing, DetailLinesAndPageBreaks)
{
    linhas(30);
    t.SQLStatement(u("SELECT Codigo, Descricao, Preco, Codigo AS Activo, "
                     "CASE WHEN Codigo = '02' THEN '   ' ELSE 'Nota do ' || Descricao END AS Obs "
                     "FROM TabCombustiveis ORDER BY Codigo"));
    t.SetFiltrosCab({u("Período:"), u("2010"), u("x"), u("Marca:"), u("Todas"), u("y")});
    t.ColFilterLeft(20);
    t.ColFilterRight(100);
    messages.answerChoice(1);
    imprime(true);
    ASSERT_TRUE(saida.doc);
    ASSERT_GE(saida.doc->contaPaginas(), 2);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    // Filters on 18 and 22, the rule on 26, captions on 31, the first record on 36.
    EXPECT_NEAR(texto(p, u("Período:")).esquerda, 106, 0.01);
    EXPECT_NEAR(texto(p, u("Marca:")).fundo, 22, 0.01);
    EXPECT_NEAR(texto(p, u("Todas")).esquerda, 26, 0.01);
    EXPECT_NEAR(texto(p, u("Código")).fundo, 31, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("01")).fundo, 36, 0.01);
    // The detail line: caption in 8-point italics, the value from 30 mm; none for a blank value.
    const auto cap = comTexto(p, u("Observações"));
    ASSERT_GE(cap.size(), 2);
    EXPECT_TRUE(cap[0].fonte.italico);
    EXPECT_NEAR(cap[0].fundo, 40, 0.01);
    EXPECT_NEAR(texto(p, u("Nota do Combustível 01")).esquerda, 36, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("02")).fundo, 48, 0.01); // a blank pitch between records
    EXPECT_NEAR(PrintTest::textoIgual(p, u("03")).fundo, 56, 0.01); // record 02 had no detail line
    // No record line reaches the break line (mY - 15) below the 6 mm top margin... of 297 mm.
    for (const auto &x : PrintTest::textos(p))
        if (x.texto.size() == 2 && x.texto[0].isDigit()) {
            EXPECT_LT(x.fundo, 297 - 15) << x.texto.toStdString();
        }
    EXPECT_NEAR(texto(saida.doc->paginas[1], u("Código")).fundo, 31, 0.01); // the header again
}

TEST_F(TableListing, NoRecordsAndAFailedQuery)
{
    t.SQLStatement(u("SELECT Codigo FROM TabCombustiveis"));
    imprime();
    t.SQLStatement(u("SELECT Codigo FROM NaoExiste"));
    imprime();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0], u("Não Existem Registos para Imprimir !"));
    EXPECT_TRUE(messages.texts()[1].contains(u("Ocorreu um Falha!"))) << messages.texts()[1].toStdString();
    EXPECT_FALSE(saida.doc);
    linhas(1);
    t.SQLStatement(u("SELECT Codigo FROM TabCombustiveis"));
    messages.answerChoice(0); // cancelled
    imprime();
    EXPECT_FALSE(saida.doc);
}

TEST_F(TableListing, AFilterTravelsAsBoundValues)
{
    linhas(3);
    t.SQLStatement(u("SELECT Codigo, Descricao, Preco, 1 AS Activo, '' AS Obs FROM TabCombustiveis WHERE Codigo >= ? ORDER BY Codigo"),
                   {u("02")});
    messages.answerChoice(1);
    imprime();
    ASSERT_TRUE(saida.doc);
    const Impressao::Pagina &p = saida.doc->paginas[0];
    EXPECT_EQ(comTexto(p, u("01")).size(), 0);
    EXPECT_EQ(comTexto(p, u("02")).size(), 1);
    // A value with quotes is a value, never text of the statement.
    saida.doc.reset();
    t.SQLStatement(t.SQLStatement(), {u("x' OR '1'='1")});
    imprime();
    EXPECT_FALSE(saida.doc);
    EXPECT_EQ(messages.texts().last(), u("Não Existem Registos para Imprimir !"));
}

// A value that holds no amount under the amount format ends the listing with error 13: nothing
// shown, no audit line; a print whose audit line cannot be written is shown and the failure told.
TEST_F(TableListing, ACellThatIsNoAmountAndAFailedAuditLineAreTold)
{
    linhas(2);
    t.SQLStatement(u("SELECT Codigo, Descricao, CASE WHEN Codigo = '02' THEN 'n/d' ELSE Preco::text END AS Preco, "
                     "1 AS Activo, '' AS Obs FROM TabCombustiveis ORDER BY Codigo"));
    messages.answerChoice(1);
    imprime();
    EXPECT_FALSE(saida.doc);
    ASSERT_EQ(messages.entries.size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith(u("Ocorreu um Falha!\r\n13 -> Tipo incompatível"))) << messages.texts()[1].toStdString();
    EXPECT_TRUE(messages.texts()[1].contains(u("\"n/d\"")));
    DbConnection cfg = config.open();
    EXPECT_EQ(TestDb::scalar(cfg, u("SELECT count(*) FROM LogGeral")), u("0"));

    TestDb::exec(cfg, {u("ALTER TABLE LogGeral RENAME TO LogGeralFora")});
    messages.clear();
    t.SQLStatement(u("SELECT Codigo, Descricao, Preco, 1 AS Activo, '' AS Obs FROM TabCombustiveis ORDER BY Codigo"));
    messages.answerChoice(1);
    imprime();
    EXPECT_TRUE(saida.doc); // the listing itself was made
    ASSERT_EQ(messages.entries.size(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries[1].icon, Msg::Icon::Critical);
    EXPECT_TRUE(messages.texts()[1].contains(u("42P01"))) << messages.texts()[1].toStdString();
}

TEST(TableListingFields, WholeMillimetresHalvesToEven)
{
    cImprimeTabelas t;
    t.EncrementoLinha(4.5);
    EXPECT_EQ(t.EncrementoLinha(), 4);
    t.EncrementoLinha(5.5);
    EXPECT_EQ(t.EncrementoLinha(), 6);
    EXPECT_EQ(t.LinhaInicialImpressao(), 25);
    EXPECT_EQ(t.LinhaInicialCab(), 20);
}

} // namespace

} // namespace FicheiroTableListingTest

