// The fuel history by month through the whole run on the test server: fill sequences and what
// each prints (readings, distances, averages, "(*)", month headings, vehicle totals), the vehicle
// as its (code, plate) pair, the page breaks before a row and before a vehicle, the check box,
// the filter block on every page, and the golden output over three pages.
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Programa.h"
#include "support/Sessao.h"
#include "support/Text.h"
#include "support/UsersLocale.h"

#include "core/MainMod.h"
#include "print/Documento.h"
#include "print/Saida.h"
#include "reports/Historicos.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace FicheiroHistoricoAbastecimentosMesesTest {

namespace {

using namespace Historico;

class Meses : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 2;
        MainMod::MostraFiltrosCab = u("N");
        Impressao::instalaSaida(&saida);
        empresa.exec({u("INSERT INTO TabCombustiveis (Codigo, Descricao) VALUES ('GO', 'Gasóleo'), ('GA', 'Gasolina')")});
        viatura(u("V1"), u("AA-00-01"));
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }

public: // the cases' data fill the table through these
    void viatura(const QString &codigo, const QString &matricula, const QString &unidade = u("Km"), int analise = 100)
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, UnidadeContagem, UnidadeParaAnalise) "
                        "VALUES ('%1', '%2', 'Carrinha %1', '%3', %4)")
                          .arg(codigo, matricula, unidade)
                          .arg(analise)});
    }
    // A fill; quantities and readings as SQL (NULL allowed).
    void abast(const QString &viatura, const QString &data, const QString &quantidade, const QString &km, const QString &anterior = u("0"),
               const QString &combustivel = u("GO"), const QString &notas = QString())
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, NumKilometrosAnterior, "
                        "Combustivel, Observacao) VALUES ('%1', '%2', %3, %4, %5, '%6', '%7')")
                          .arg(viatura, data, quantidade, km, anterior, combustivel, notas)});
    }
    std::shared_ptr<Impressao::Documento> imprime(const FiltrosHistorico &f, Relatorio::Fim fim = Relatorio::Fim::Impresso)
    {
        saida.doc.reset();
        messages.answerChoice(1);
        EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::abastecimentosMeses(), f), fim)
            << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
};

// Readings written here with "," for the decimal separator of the settings in force (the C ones
// hold none until an access check reads them: "." is theirs). None reaches a thousand.
QString leituras(const char *t)
{
    return u(t).replace(u',', MainMod::SeparadorDecimal.isEmpty() ? u(".") : MainMod::SeparadorDecimal);
}

// The body of the pages as text: each line of TNR 8 (fills, headings, captions, totals) with its
// texts left to right joined by "|"; the footer and page numbers left out.
QStringList corpo(const Impressao::Documento &doc, bool comLegendas = false)
{
    QStringList r;
    for (const Impressao::Pagina &p : doc.paginas) {
        QMap<int, QList<PrintTest::TextoMm>> porLinha;
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (t.fonte.tamanho == 8 && t.fundo < 284.5 && !t.texto.isEmpty()) porLinha[int(std::lround(t.fundo))] << t;
        for (auto &linha : porLinha) {
            std::sort(linha.begin(), linha.end(), [](const auto &a, const auto &b) { return a.esquerda < b.esquerda; });
            QStringList s;
            for (const auto &t : linha) s << t.texto;
            if (comLegendas || s.first() != u"Data") r << s.join(u'|');
        }
    }
    return r;
}

TEST_F(Meses, EachFillSequencePrintsItsReadingsDistancesAndAverages)
{
    struct Caso {
        const char *nome;
        std::function<void(Meses &)> dados;
        std::function<void(FiltrosHistorico &)> filtros;
        QStringList esperado;
    };
    const auto nada = [](FiltrosHistorico &) {};
    const Caso casos[] = {
        {"first fill, then 40 l over 500 km",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-05"), u("30"), u("1000"), u("0"), u("GO"), u("cheio"));
             t.abast(u("V1"), u("2024-03-10"), u("40"), u("1500"));
         },
         nada,
         {u("Março / 2024"), u("05-03-2024|0|1000|(*)|(*)|(*)|cheio"), u("10-03-2024|1000|1500|500|40.00|8.00"),
          u("Total da Viatura|500|40.00|8.00")}},
        {"a fill before the start gives the first printed one its previous reading",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-02-20"), u("20"), u("800"));
             t.abast(u("V1"), u("2024-03-05"), u("25"), u("1000"));
         },
         [](FiltrosHistorico &f) { f.dataInicial = u("2024-03-01"); },
         {u("Março / 2024"), u("05-03-2024|800|1000|200|25.00|12.50"), u("Total da Viatura|200|25.00|12.50")}},
        {"every fill before the start: the header and a total of zeros",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-02-20"), u("20"), u("800"));
             t.abast(u("V1"), u("2024-02-25"), u("25"), u("1000"));
         },
         [](FiltrosHistorico &f) { f.dataInicial = u("2024-03-01"); },
         {u("Total da Viatura|0|0.00|0.00")}},
        {"the start on a fill's day prints it; the end date is in the query",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-02-29"), u("10"), u("900"));
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-02"), u("10"), u("1100"));
         },
         [](FiltrosHistorico &f) { f.dataInicial = u("2024-03-01"); f.dataFinal = u("2024-03-01"); },
         {u("Março / 2024"), u("01-03-2024|900|1000|100|10.00|10.00"), u("Total da Viatura|100|10.00|10.00")}},
        {"each month headed once",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-05"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-20"), u("10"), u("1200"));
             t.abast(u("V1"), u("2024-04-02"), u("10"), u("1300"));
         },
         nada,
         {u("Março / 2024"), u("05-03-2024|0|1000|(*)|(*)|(*)"), u("20-03-2024|1000|1200|200|10.00|5.00"), u("Abril / 2024"),
          u("02-04-2024|1200|1300|100|10.00|10.00"), u("Total da Viatura|300|20.00|6.67")}},
        {"a counter change: the new counter's pair in parentheses, the distance outside them",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-02"), u("20"), u("300"), u("1200"));
             t.abast(u("V1"), u("2024-03-03"), u("10"), u("500"), u("1200"));
             t.abast(u("V1"), u("2024-03-04"), u("5"), u("600"));
         },
         nada,
         {u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("02-03-2024|(0) 1000|(-900) 300|-700|20.00|-2.86"),
          u("03-03-2024|(-900) 300|(-700) 500|200|10.00|5.00"), u("04-03-2024|500|600|100|5.00|5.00"),
          u("Total da Viatura|-400|35.00|-8.75")}},
        {"equal readings give 0, a lower reading a negative distance and average",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-02"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-03"), u("10"), u("900"));
         },
         nada,
         {u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("02-03-2024|1000|1000|0|10.00|0.00"),
          u("03-03-2024|1000|900|-100|10.00|-10.00"), u("Total da Viatura|-100|20.00|-20.00")}},
        {"the fuel filter selects fills: another fuel is no previous reading",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-02"), u("10"), u("1200"), u("0"), u("GA"));
             t.abast(u("V1"), u("2024-03-03"), u("30"), u("1500"));
         },
         [](FiltrosHistorico &f) { f.codigos[5] = u("GO"); },
         {u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("03-03-2024|1000|1500|500|30.00|6.00"),
          u("Total da Viatura|500|30.00|6.00")}},
        {"a fuel without its master row and a vehicle without its row are left out",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-02"), u("10"), u("1200"), u("0"), u("XX"));
             t.abast(u("V9"), u("2024-03-02"), u("10"), u("1300"));
             t.abast(u("V1"), u("2024-03-03"), u("10"), u("1500"));
         },
         nada,
         {u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("03-03-2024|1000|1500|500|10.00|2.00"),
          u("Total da Viatura|500|10.00|2.00")}},
        {"an empty reading keeps the previous one, an empty quantity adds nothing; both average 0",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
             t.abast(u("V1"), u("2024-03-02"), u("10"), u("NULL"));
             t.abast(u("V1"), u("2024-03-03"), u("NULL"), u("1300"));
         },
         nada,
         {u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("02-03-2024|1000|10.00|0.00"), u("03-03-2024|1000|1300|300|0.00"),
          u("Total da Viatura|300|10.00|3.33")}},
        {"decimal readings print in the run's regional form, the amounts with \".\"",
         [](Meses &t) {
             t.abast(u("V1"), u("2024-03-01"), u("10"), u("1000.5"));
             t.abast(u("V1"), u("2024-03-02"), u("12.345"), u("1100.75"));
         },
         nada,
         {u("Março / 2024"), leituras("01-03-2024|0|1000,5|") + u("(*)|(*)|(*)"), leituras("02-03-2024|1000,5|1100,75|100,25|") + u("12.35|12.31"),
          leituras("Total da Viatura|100,25|") + u("12.35|12.31")}},
    };
    for (const Caso &c : casos) {
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos")});
        c.dados(*this);
        FiltrosHistorico f;
        c.filtros(f);
        const auto doc = imprime(f);
        ASSERT_TRUE(doc) << c.nome;
        EXPECT_EQ(corpo(*doc), c.esperado) << c.nome << "\n" << corpo(*doc).join(QChar(u'\n')).toStdString();
    }
}

// 45.0002 over 400 km is 11.25005 per 100, a hair from the half: the vehicle's average, divided
// in floating point, is worked out whatever the C library's numbers are (a Portuguese desktop's).
TEST_F(Meses, TheVehicleAverageUnderThePortugueseNumbers)
{
    const TestLocale::Numbers portugues;
    ASSERT_TRUE(portugues.ok());
    MainMod::CasasDecPrecos = 3;
    abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
    abast(u("V1"), u("2024-03-05"), u("45.0002"), u("1400"));
    const auto doc = imprime({});
    ASSERT_TRUE(doc);
    EXPECT_EQ(corpo(*doc), (QStringList{u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("05-03-2024|1000|1400|400|45.000|11.250"),
                                        u("Total da Viatura|400|45.000|11.250")}))
        << corpo(*doc).join(QChar(u'\n')).toStdString();
}

// A vehicle average no amount holds ends the report with the overflow shown, never a 0 printed:
// before the destination question, nothing drawn.
TEST_F(Meses, AVehicleAverageBeyondTheAmountsEndsTheRunWithItsError)
{
    abast(u("V1"), u("2024-03-01"), u("1"), u("1000"));
    abast(u("V1"), u("2024-03-05"), u("900000000000"), u("1000.0001"));
    saida.doc.reset();
    EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::abastecimentosMeses(), {}), Relatorio::Fim::ErroLeitura);
    EXPECT_FALSE(saida.doc);
    EXPECT_EQ(messages.texts(), QStringList{u("6\rO total de «Média 100 Km» da viatura AA-00-01 excede o valor máximo!")});
}

TEST_F(Meses, TheQueryHoldsTheEndDateAndTheFillsFuelNeverTheStartDate)
{
    const Descricao &d = Historicos::abastecimentosMeses();
    FiltrosHistorico f;
    f.dataInicial = u("2024-03-01");
    f.dataFinal = u("2024-03-31");
    f.codigos[5] = u("GO");
    const QList<Condicao> c = condicoes(d, f);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].coluna + c[0].operador + c[0].valor.toString(), u("TabViaturasAbastecimentos.Combustivel=GO"));
    EXPECT_EQ(c[1].coluna + c[1].operador + c[1].valor.toString(), u("TabViaturasAbastecimentos.Data<=2024-03-31"));
    const QString sql = consulta(d, f);
    EXPECT_FALSE(sql.contains(u("2024")));
    EXPECT_TRUE(sql.endsWith(u("ORDER BY TabViaturas.Codigo ASC NULLS FIRST, TabViaturas.Matricula ASC NULLS FIRST, "
                               "TabViaturasAbastecimentos.Data ASC NULLS FIRST, TabViaturasAbastecimentos.NumRegisto")))
        << sql.toStdString();
    // The other reports keep the start date in their query.
    EXPECT_EQ(condicoes(Historicos::abastecimentos(), f).size(), 3);
}

TEST_F(Meses, AVehicleIsItsCodeAndPlateNeverTheirConcatenation)
{
    // "12" + "3AB" and "123" + "AB" are both "123AB": merged, the second's first fill would measure
    // from the first's reading and the totals would be one.
    viatura(u("12"), u("3AB"), u("Km"), 0); // 0 units for analysis: 100
    viatura(u("123"), u("AB"), u("H"), 1000);
    abast(u("12"), u("2024-03-01"), u("10"), u("1000"));
    abast(u("12"), u("2024-03-02"), u("40"), u("1500"));
    abast(u("123"), u("2024-03-03"), u("10"), u("1600"));
    abast(u("123"), u("2024-03-04"), u("2"), u("1700"));
    FiltrosHistorico f;
    f.codigos[0] = u("12"); // the vehicle filter: one of the two
    auto doc = imprime(f);
    ASSERT_TRUE(doc);
    EXPECT_EQ(corpo(*doc).size(), 4);
    doc = imprime({});
    ASSERT_TRUE(doc);
    EXPECT_EQ(corpo(*doc, true),
              (QStringList{u("Data|L. Anterior|L. Actual|Total Km|Abastecimento|Média 100 Km|Observações"), u("Março / 2024"),
                           u("01-03-2024|0|1000|(*)|(*)|(*)"), u("02-03-2024|1000|1500|500|40.00|8.00"), u("Total da Viatura|500|40.00|8.00"),
                           u("Data|L. Anterior|L. Actual|Total H|Abastecimento|Média 1000 H|Observações"), u("Março / 2024"),
                           u("03-03-2024|0|1600|(*)|(*)|(*)"), u("04-03-2024|1600|1700|100|2.00|20.00"), u("Total da Viatura|100|2.00|20.00")}));
    const auto &p = doc->paginas[0];
    // Without the block: the legend at 19, the box from 21, the title at 26; the second vehicle's
    // box under the first's total (51) at 55.
    EXPECT_NEAR(PrintTest::textoIgual(p, u("[12]  Carrinha 12 - 3AB")).fundo, 26, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("[123]  Carrinha 123 - AB")).fundo, 60, 0.01);
}

TEST_F(Meses, ThePageHeadAndTheBreaksBeforeARowAndBeforeAVehicle)
{
    MainMod::MostraFiltrosCab = u("S");
    FiltrosHistorico f;
    f.legendas.fill(u("Todas"));
    f.mostraInicial = u("01-01-2024");
    // A4 with the block: title 15, box 17 to 42, legend 46, vehicle box 48 to 53, captions 60,
    // the first heading 65 and rows from 69; a row starts on the page only while the line is below 276.
    const auto dados = [this](int deA) {
        empresa.exec({u("DELETE FROM TabViaturasAbastecimentos"), u("DELETE FROM TabViaturas WHERE Codigo = 'V2'")});
        viatura(u("V2"), u("BB-00-02"), u("H"));
        for (int i = 0; i < deA; ++i) abast(u("V1"), QDate(2024, 3, 1).addDays(i % 28).toString(u("yyyy-MM-dd")), u("1"), QString::number(1000 + i));
        abast(u("V2"), u("2024-05-01"), u("1"), u("50"), u("0"), u("GO"), u("b0"));
        abast(u("V2"), u("2024-05-02"), u("1"), u("60"), u("0"), u("GO"), u("b1"));
    };
    // The first line of a text that ends so (or the last); -1 when there is none.
    const auto linhaDe = [](const Impressao::Pagina &p, const QString &texto, bool ultima = false) {
        double r = -1;
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (t.texto.endsWith(texto) && (r < 0 || (ultima ? t.fundo > r : t.fundo < r))) r = t.fundo;
        return r;
    };
    dados(3);
    auto doc = imprime(f);
    ASSERT_TRUE(doc);
    const auto &p1 = doc->paginas[0];
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Histórico de Abastecimentos por Meses")).fundo, 15, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("(*)  Registo não Considerado para Cálculos")).fundo, 46, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("[V1]  Carrinha V1 - AA-00-01")).fundo, 53, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Total Km")).fundo, 60, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Total Km")).direita, PrintTest::ME + 89, 0.05);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Média 100 Km")).direita, PrintTest::ME + 129, 0.05);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Março / 2024")).fundo, 65, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Março / 2024")).esquerda, PrintTest::ME + 10, 0.05);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("01-03-2024")).fundo, 69, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Dt Final   : ")).fundo, 41, 0.01);
    // The next vehicle on the same page: its box under the total, its first heading 22 mm lower.
    const double total = linhaDe(p1, u("Total da Viatura"));
    EXPECT_NEAR(linhaDe(p1, u("Total da Viatura"), true), linhaDe(p1, u("02-05-2024")) + 5, 0.01);
    EXPECT_NEAR(total, 69 + 2 * 4 + 4 + 1, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("[V2]  Carrinha V2 - BB-00-02")).fundo, total + 4 + 5, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p1, u("Maio / 2024")).fundo, total + 4 + 22, 0.01);
    EXPECT_EQ(PrintTest::textoIgual(p1, u("Média 100 H")).texto, u("Média 100 H"));

    struct Caso {
        const char *nome;
        int deA;      // fills of the first vehicle, in one month
        bool quebra;  // the check box
        int paginaB;  // where the second vehicle's header stands (0-based)
        double linhaB; // its first heading's line
        size_t paginas;
    };
    const Caso casos[] = {
        // Its first fill on 284, the second (Y 288) on page 2.
        {"46 rows: after the total the line is 258, the vehicle follows", 46, false, 0, 280, 2},
        {"47 rows: after the total the line is 262, a new page", 47, false, 1, 65, 2},
        {"the check box: a new page whatever the room", 3, true, 1, 65, 2},
        {"52 rows fill page 1 up to 276: the total heads page 2 under the finished vehicle", 52, false, 1, 92, 2},
        {"the same with the check box: the total alone on page 2", 52, true, 2, 65, 3},
    };
    for (const Caso &c : casos) {
        dados(c.deA);
        FiltrosHistorico g = f;
        g.proprios = {c.quebra ? u("S") : QString()};
        doc = imprime(g);
        ASSERT_TRUE(doc) << c.nome;
        ASSERT_GT(doc->paginas.size(), size_t(c.paginaB)) << c.nome;
        const auto &pb = doc->paginas[c.paginaB];
        EXPECT_NEAR(linhaDe(pb, u("Maio / 2024")), c.linhaB, 0.01) << c.nome;
        EXPECT_EQ(doc->paginas.size(), c.paginas) << c.nome;
        // The filter block and the legend on every page.
        for (const auto &p : doc->paginas) {
            EXPECT_NEAR(linhaDe(p, u("Viatura    : Todas")), 20, 0.01) << c.nome;
            EXPECT_NEAR(linhaDe(p, u("(*)  Registo não Considerado para Cálculos")), 46, 0.01) << c.nome;
        }
    }
    // 52 rows: page 2 begins with the first vehicle's header and its total only.
    dados(52);
    doc = imprime(f);
    ASSERT_EQ(doc->paginas.size(), 2u);
    const auto &p2 = doc->paginas[1];
    EXPECT_NEAR(PrintTest::textoIgual(p2, u("[V1]  Carrinha V1 - AA-00-01")).fundo, 53, 0.01);
    EXPECT_NEAR(linhaDe(p2, u("Total da Viatura")), 66, 0.01);
    EXPECT_NEAR(linhaDe(doc->paginas[0], u("-03-2024"), true), 273, 0.01) << "the last fill of page 1";
    // 53 rows: the 53rd goes to page 2 under its own vehicle's header, with no second heading.
    dados(53);
    doc = imprime(f);
    ASSERT_EQ(doc->paginas.size(), 2u);
    EXPECT_NEAR(linhaDe(doc->paginas[1], u("[V1]  Carrinha V1 - AA-00-01")), 53, 0.01);
    EXPECT_LT(linhaDe(doc->paginas[1], u("Março / 2024")), 0);
    EXPECT_NEAR(linhaDe(doc->paginas[1], u("-03-2024")), 65, 0.01);
}

// "Cancelar" at a row: the pages drawn so far, without the running vehicle's total and without
// the footer; the printout is recorded.
TEST_F(Meses, ACancelStopsBeforeTheRowWithoutTheLastTotalOrFooter)
{
    struct Cancela : Impressao::Progresso {
        int chamadas = 0, cancelaNa = 4;
        bool continua(const QString &, const QString &) override { return ++chamadas != cancelaNa; }
        void fecha() override {}
    } progresso;
    Impressao::instalaProgresso(&progresso);
    viatura(u("V2"), u("BB-00-02"));
    abast(u("V1"), u("2024-03-01"), u("10"), u("1000"));
    abast(u("V1"), u("2024-03-02"), u("10"), u("1100"));
    abast(u("V2"), u("2024-03-01"), u("10"), u("50"));
    abast(u("V2"), u("2024-03-02"), u("10"), u("150"));
    const auto doc = imprime({}, Relatorio::Fim::Interrompido);
    Impressao::instalaProgresso(nullptr);
    ASSERT_TRUE(doc);
    EXPECT_EQ(progresso.chamadas, 4);
    EXPECT_EQ(corpo(*doc), (QStringList{u("Março / 2024"), u("01-03-2024|0|1000|(*)|(*)|(*)"), u("02-03-2024|1000|1100|100|10.00|10.00"),
                                        u("Total da Viatura|100|10.00|10.00"), u("Março / 2024"), u("01-03-2024|0|50|(*)|(*)|(*)")}));
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        EXPECT_FALSE(t.texto.startsWith(u("Processado por Computador"))) << "no footer after a cancel";
    EXPECT_EQ(config.column(u("SELECT FormCaption FROM LogGeral")), QStringList{u("Histórico de Abastecimentos por Meses")});
}

// The golden output over three pages: three vehicles with their units (Km, H, none), months, a
// counter change, fills before the start, an empty reading and quantity, long notes; the filter
// block on every page. Its PDF reads back with the figures in their columns.
TEST_F(Meses, Golden)
{
    MainMod::MostraFiltrosCab = u("S");
    viatura(u("V2"), u("BB-22-22"), u("H"), 10);
    viatura(u("V3"), u("CC-33-33"), QString(), 0);
    for (int i = 0; i < 150; ++i) {
        const QString v = i < 80 ? u("V1") : i < 125 ? u("V2") : u("V3");
        const int k = i < 80 ? i : i < 125 ? i - 80 : i - 125; // the fill's place in its vehicle
        const QString data = QDate(2023, 12, 1).addDays(k * (i < 80 ? 2 : 4)).toString(u("yyyy-MM-dd"));
        // A new counter from the vehicle's 31st fill: the old one ended at 20500.
        const int leitura = i < 80 ? (k < 30 ? 10000 + k * 350 : (k - 29) * 340) : 200 + k * 7;
        const QString km = i % 17 == 9 ? u("NULL") : QString::number(leitura) + (i % 4 ? u("") : u(".5"));
        const QString anterior = i >= 30 && i < 80 ? u("20500") : u("0");
        abast(v, data, i % 13 == 5 ? u("NULL") : u("%1.%2").arg(20 + i % 30).arg(i % 100, 2, 10, QLatin1Char('0')), km, anterior, u("GO"),
              i % 6 == 0 ? u("Abastecimento com observações compridas demais para a coluna, nº %1").arg(i) : u("Nota %1").arg(i));
    }
    FiltrosHistorico f;
    for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
    f.dataInicial = u("2024-01-01");
    f.mostraInicial = u("01-01-2024");
    f.mostraFinal = u("30-04-2024");
    f.dataFinal = u("2024-04-30");
    f.proprios = {QString()};
    const auto doc = imprime(f);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->paginas.size(), 3u);
    TestGolden::confere(*doc, u("historico-abastecimentos-meses"));
    TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(f); }, u("historico-abastecimentos-meses"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("meses.pdf"));
    ASSERT_TRUE(Impressao::escrevePdf(*doc, pdf));
    if (const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS"); !pasta.isEmpty()) {
        QFile::remove(pasta + u("/historico-abastecimentos-meses.pdf"));
        QFile::copy(pdf, pasta + u("/historico-abastecimentos-meses.pdf"));
    }
    const QString txt = TestPrograma::corre(u("pdftotext"), {u("-layout"), pdf, u("-")});
    EXPECT_TRUE(txt.contains(u("Histórico de Abastecimentos por Meses"))) << txt.toStdString();
    EXPECT_EQ(txt.count(u("Viatura    : Todas")), 3);
    EXPECT_EQ(txt.count(u("Total da Viatura")), 3);
    EXPECT_TRUE(txt.contains(u("[V2] Carrinha V2 - BB-22-22"))); // the two blanks read back as one
    EXPECT_TRUE(txt.contains(u("Média 10 H")));
    EXPECT_TRUE(txt.contains(u("Janeiro / 2024")));
    // A row and the new counter's first fills, column by column: 39.19 l x 100 / 350 km = 11.20.
    const auto linha = [&txt](const QString &inicio) {
        for (const QString &l : txt.split(u'\n'))
            if (l.startsWith(inicio)) return l.simplified();
        return QString();
    };
    EXPECT_EQ(linha(u("08-01-2024")), u("08-01-2024 16300 16650 350 39.19 11.20 Nota 19"));
    EXPECT_EQ(linha(u("01-02-2024")), u("01-02-2024 (-20160) 340 (-19820) 680 340 0.00 Nota 31"));
}

} // namespace

} // namespace FicheiroHistoricoAbastecimentosMesesTest
