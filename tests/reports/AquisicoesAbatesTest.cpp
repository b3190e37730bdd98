// The acquisitions and write-offs report: the six types over the exit kinds and the period, the
// titles, the values with the price decimals and the regional separators and their total, the
// landscape columns read back from the PDF, the workbook read back by openpyxl, and the golden output.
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
#include "print/Captura.h"
#include "print/Documento.h"
#include "reports/Historicos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroAquisicoesAbatesTest {

namespace {

using namespace Historico;

// Prepares the company database and the regional settings, and gives the tests three tools:
// viatura and frota insert vehicles, filtros builds a request, and codigos prints it and reads the
// codes back from the pages.
class Aquisicoes : public TestRegistos::ComSaida {
protected:
    void SetUp() override
    {
        // The base goes first, so the values assigned below are the ones the tests run with.
        ComSaida::SetUp();
        // The two counts of decimals differ on purpose of the checks: a price printed with the
        // general count would show two decimals instead of three.
        MainMod::CasasDec = 2;
        MainMod::CasasDecPrecos = 3;
        MainMod::SeparadorMilhares = u(".");
        MainMod::SeparadorDecimal = u(",");
        empresa.exec({u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Fornecedor Um'), "
                        "('F2', 'Um fornecedor de nome tão comprido que passa os cinquenta milímetros')")});
    }
    // A vehicle acquired on `aquisicao` and, with an exit kind, leaving on `abate`.
    void viatura(const QString &codigo, const QString &tipoAbate, const QString &aquisicao, const QString &abate, const QString &valor = u("1000"))
    {
        // tipoAbate goes in as SQL, quotes included, so that a caller can pass NULL as well as an
        // empty text. valor is unquoted too and serves twice: 1000 is stored as acquisition value
        // 1000 and write-off value 500. The single call of arg fills all the places in one pass.
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, TipoAbate, DataAquisicao, ValorAquisicao, TotalUnidades, "
                        "FornecedorAquisicao, ObservacaoAquisicao, DataAbate, ValorAbate, TotalUnidadesAbate, EntidadeAbate, ObservacaoAbate) "
                        "VALUES ('%1', 'MT-%1', 'Carro %1', %2, '%3', %5, 12000, 'F1', 'Comprado', '%4', %5 / 2, 98765.5, 'Sucata Lda', 'Abatido')")
                          .arg(codigo, tipoAbate, aquisicao, abate, valor)});
    }
    void frota()
    {
        // A1 and A2 are both still in the fleet, one with an empty exit kind and one with Null,
        // and the report has to treat them alike.
        viatura(u("A1"), u("''"), u("2024-02-01"), u(""));
        viatura(u("A2"), u("NULL"), u("2024-02-02"), u(""));
        viatura(u("B1"), u("'B'"), u("2024-01-15"), u("2024-02-10"));
        viatura(u("B2"), u("'B'"), u("2023-01-15"), u(""));          // written off without a date
        viatura(u("T1"), u("'T'"), u("2023-05-05"), u("2024-03-01"));
        // Leaves on the very first day of the default period, while L2 leaves one day earlier, so
        // the pair tests the lower bound.
        viatura(u("L1"), u("'L'"), u("2023-06-06"), u("2024-01-01"));
        viatura(u("L2"), u("'L'"), u("2023-06-06"), u("2023-12-31")); // before the period
    }
    FiltrosHistorico filtros(const QString &tipo, const QString &inicio = u("2024-01-01"), const QString &fim = u("2024-03-07"))
    {
        FiltrosHistorico f;
        for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
        // The ISO dates select the records; the day-first texts beneath are for display and stay
        // the same when a test passes other dates.
        f.dataInicial = inicio;
        f.dataFinal = fim;
        f.mostraInicial = u("01-01-2024");
        f.mostraFinal = u("07-03-2024");
        // The type travels as the one extra filter, with an empty caption to match it.
        f.extras = {tipo};
        f.legendasExtras = {QString()};
        return f;
    }
    // The codes printed, in order.
    QStringList codigos(const FiltrosHistorico &f)
    {
        const auto doc = imprime(Historicos::aquisicoesAbates(), f);
        QStringList r;
        if (!doc) return r;
        // A code is known by its place and size: 8-point text starting 35 mm into the layout, with
        // the margin ME added because the positions read from the page include it. A run that
        // shows no document gives an empty list.
        for (const Impressao::Pagina &p : doc->paginas)
            for (const PrintTest::TextoMm &t : PrintTest::textos(p))
                if (std::abs(t.esquerda - 35 - PrintTest::ME) < 0.01 && t.fonte.tamanho == 8) r << t.texto;
        return r;
    }
};

TEST_F(Aquisicoes, EachTypeTakesItsExitKindsAndItsPeriodColumn)
{
    frota();
    // PR goes by acquisition date: B1 on 15 January, A1 and A2 in February, the others in 2023 and
    // so left out. The other types go by exit date and sort by it: L1 on 1 January, B1 on 10
    // February, T1 on 1 March. B2 has no exit date and fails the lower bound.
    const std::pair<const char *, QStringList> casos[] = {
        {"PR", {u("B1"), u("A1"), u("A2")}}, // every kind, by acquisition date
        {"AB", {u("B1")}},
        {"TR", {u("T1")}},
        {"AL", {u("L1")}},
        {"ABAL", {u("L1"), u("B1")}},
        {"ABTRAL", {u("L1"), u("B1"), u("T1")}},
    };
    for (const auto &[tipo, esperados] : casos) EXPECT_EQ(codigos(filtros(QString::fromLatin1(tipo))), esperados) << tipo;
    // Without a start, an empty exit date (text below every date) is listed; ordered by code.
    FiltrosHistorico f = filtros(u("AB"), QString());
    // Order 2 sorts by code, where the default used above sorts by date.
    f.ordem = 2;
    EXPECT_EQ(codigos(f), (QStringList{u("B1"), u("B2")}));
    // A start after the end: nothing to print.
    saida.doc.reset();
    // Calls the report directly, because here the outcome it returns is what counts, not a
    // document.
    EXPECT_EQ(Historico::imprime(TestCaller::window(), Historicos::aquisicoesAbates(), filtros(u("PR"), u("2024-03-01"), u("2024-02-01"))),
              Relatorio::Fim::NadaAImprimir);
    EXPECT_EQ(messages.texts().last(), u("Não Existem Registos para Imprimir !"));
}

TEST_F(Aquisicoes, TheTitleValuesAndTotalFollowTheTypeAndTheCaptionStays)
{
    // The values add up to 1234.5678 - 200.1 = 1034.4678, printed as 1.034,468 with three
    // decimals.
    viatura(u("A1"), u("''"), u("2024-02-01"), u(""), u("1234.5678"));
    viatura(u("A2"), u("''"), u("2024-02-02"), u(""), u("-200.1"));
    viatura(u("A3"), u("'B'"), u("2024-02-03"), u("2024-02-04"), u("0.0005"));
    // F9 is not among the suppliers. The vehicle must still be listed, without a supplier name,
    // and its Null value must not spoil the total.
    empresa.exec({u("UPDATE TabViaturas SET ValorAquisicao = NULL, FornecedorAquisicao = 'F9' WHERE Codigo = 'A3'")});
    const auto pr = imprime(Historicos::aquisicoesAbates(), filtros(u("PR")));
    const Impressao::Pagina &p = pr->paginas[0];
    EXPECT_EQ(PrintTest::texto(p, u("Relatório de")).texto, u("Relatório de Aquisições"));
    EXPECT_FALSE(PrintTest::texto(p, u("Relatório de")).fonte.negrito);
    // Three price decimals with the regional separators; a Null value prints nothing and adds nothing.
    EXPECT_EQ(PrintTest::textoIgual(p, u("1.234,568")).texto, u("1.234,568"));
    EXPECT_EQ(PrintTest::textoIgual(p, u("-200,100")).texto, u("-200,100"));
    const PrintTest::TextoMm total = PrintTest::textoIgual(p, u("Total Geral"));
    const PrintTest::TextoMm soma = PrintTest::textoIgual(p, u("1.034,468"));
    // The label starts where the acquisition date column does, and the sum ends at 152 mm, the
    // right edge of the value column.
    EXPECT_NEAR(total.esquerda, 120 + PrintTest::ME, 0.01);
    EXPECT_NEAR(soma.fundo, total.fundo, 0.01);
    EXPECT_NEAR(soma.direita, 152 + PrintTest::ME, 0.01);
    // The total recomputed from the database, rounded half away from zero to three decimals.
    EXPECT_EQ(empresa.scalar(u("SELECT replace(to_char(round(sum(ValorAquisicao), 3), 'FM9999990.000'), '.', ',') FROM TabViaturas")),
              u("1034,468"));
    // The reading as plain text, the supplier's description, none for a code without a supplier.
    int leituras = 0, fornecedores = 0;
    for (const PrintTest::TextoMm &t : PrintTest::textos(p)) {
        // The right edge at 169 mm ties the match to the reading column. Three readings show that
        // the vehicle with the unknown supplier was printed too.
        leituras += t.texto == u"12000" && std::abs(t.direita - 169 - PrintTest::ME) < 0.01;
        fornecedores += t.texto == u"Fornecedor Um";
    }
    EXPECT_EQ(leituras, 3);
    EXPECT_EQ(fornecedores, 2);

    // A3 is the one vehicle written off, so the texts looked up next are its exit data: the
    // reading 98765.5 appears with a decimal comma and no grouping, and the date is the exit's,
    // not the acquisition's.
    const auto ab = imprime(Historicos::aquisicoesAbates(), filtros(u("AB")));
    EXPECT_EQ(PrintTest::texto(ab->paginas[0], u("Relatório de")).texto, u("Relatório de Abates"));
    EXPECT_EQ(PrintTest::textoIgual(ab->paginas[0], u("98765,5")).texto, u("98765,5"));
    EXPECT_EQ(PrintTest::textoIgual(ab->paginas[0], u("Sucata Lda")).texto, u("Sucata Lda"));
    EXPECT_EQ(PrintTest::textoIgual(ab->paginas[0], u("04-02-2024")).texto, u("04-02-2024"));
    // The preview's and the audit's caption stay the window's.
    EXPECT_EQ(config.column(u("SELECT DISTINCT FormCaption FROM LogGeral WHERE Modulo = 'G'")), QStringList{u("Relatório de Aquisições / Abates")});
}

TEST_F(Aquisicoes, TheLandscapePageReadBackAndItsWorkbook)
{
    frota();
    QTemporaryDir pasta;
    const auto doc = imprime(Historicos::aquisicoesAbates(), filtros(u("PR")));
    // This call writes the PDF into the folder under the given name, so it has to come before the
    // words are read from that file.
    const QString texto = PrintTest::textoPdf(doc, pasta.path(), u("aquisicoes-abates"));
    EXPECT_TRUE(texto.contains(u("Total Geral"))) << texto.toStdString();
    const QList<TestRegistos::Palavra> ps = TestRegistos::palavras(pasta.path() + u("/aquisicoes-abates.pdf"));
    // These positions are the layout's own millimetres, without the ME that is added when
    // positions are read from the page.
    EXPECT_NEAR(TestRegistos::palavra(ps, u("MT-A1")).esquerda, 10, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("A1")).esquerda, 35, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("01-02-2024")).esquerda, 120, 0.5);
    // Three vehicles fall in the period at 1000 each, hence 3.000,000.
    EXPECT_NEAR(TestRegistos::palavra(ps, u("3.000,000")).direita, 152, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("Comprado")).esquerda, 220, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("Observação")).esquerda, 220, 0.5);
    EXPECT_NEAR(TestRegistos::palavra(ps, u("Leitura")).direita, 169, 0.5);
    // The rule under the band runs to 270.
    double fim = 0;
    // The longest line on the page decides, measured to its right end with the margin taken off.
    for (const PrintTest::LinhaMm &l : PrintTest::linhas(doc->paginas[0])) fim = std::max(fim, l.x2 - PrintTest::ME);
    EXPECT_NEAR(fim, 270, 0.01);

    // The spreadsheet of the same run, without its page head and foot, as openpyxl reads it.
    ASSERT_TRUE(saida.captura);
    const Result<QString> captura = saida.captura->ficheiro();
    ASSERT_TRUE(captura.ok());
    const QString xlsx = pasta.path() + u("/aquisicoes-abates.xlsx");
    ASSERT_TRUE(Impressao::Converte(*captura, xlsx, true).ok());
    QProcess py;
    // The script prints the first sheet as JSON, one list per row. Empty cells are dropped, so a
    // value's column can't be told from its index, and the checks below just ask whether a row
    // contains it. Numbers stay numbers; values that are neither number nor text, such as dates,
    // become text.
    py.start(u("/usr/bin/python3"), {u("-c"), u("import json,sys,openpyxl\n"
                                                 "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                                 "print(json.dumps([[c.value if isinstance(c.value,(int,float,str)) else str(c.value) "
                                                 "for c in r if c.value is not None] for r in ws.iter_rows()]))\n"),
                                     xlsx});
    // The process has to be finished before its exit code and output mean anything; half a minute
    // is the limit.
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonArray linhas = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    QStringList lidas;
    // Keeps the rows as text to show in the messages of failed checks.
    for (const QJsonValue &l : linhas) lidas << QString::fromUtf8(QJsonDocument(l.toArray()).toJson(QJsonDocument::Compact));
    // Each vehicle a row with its value as a number; the total a row of its own.
    bool a1 = false, totalGeral = false;
    for (const QJsonValue &l : linhas) {
        const QJsonArray a = l.toArray();
        if (a.contains(u("MT-A1"))) {
            a1 = true;
            // The number may come through JSON as 1000 or 1000.0, so both forms are accepted. An
            // amount stored as formatted text matches neither.
            EXPECT_TRUE(a.contains(QJsonValue(1000.0)) || a.contains(QJsonValue(1000))) << lidas.join(u'\n').toStdString();
        }
        if (a.contains(u("Total Geral"))) {
            totalGeral = true;
            EXPECT_TRUE(a.contains(QJsonValue(3000.0)) || a.contains(QJsonValue(3000))) << lidas.join(u'\n').toStdString();
        }
    }
    // The checks inside the loop run just for rows that are found, so without these flags a
    // workbook lacking them would pass.
    EXPECT_TRUE(a1) << lidas.join(u'\n').toStdString();
    EXPECT_TRUE(totalGeral) << lidas.join(u'\n').toStdString();
}

TEST_F(Aquisicoes, Golden)
{
    // Of the 45 vehicles, 12 are of kind B, 11 of kind L and the rest still in the fleet.
    // Acquisitions run daily from 1 January to 14 February, exits from 1 February to 1 March, and
    // the values vary with the index: V03 gets 3111.3. The dates are fixed, so the input is the
    // same on each run.
    for (int i = 0; i < 45; ++i)
        viatura(u("V%1").arg(i, 2, 10, QLatin1Char('0')), i % 4 == 0 ? u("'B'") : i % 4 == 1 ? u("'L'") : u("''"),
                QDate(2024, 1, 1).addDays(i).toString(u("yyyy-MM-dd")), QDate(2024, 2, 1).addDays(i % 30).toString(u("yyyy-MM-dd")),
                u("%1.%2").arg(i * 1037).arg(i % 10));
    // Gives one row a supplier name and a remark too long for their columns, so that the golden
    // output records how such texts are printed.
    empresa.exec({u("UPDATE TabViaturas SET FornecedorAquisicao = 'F2', ObservacaoAquisicao = 'Uma observação comprida demais para os "
                    "cinquenta milímetros da sua coluna' WHERE Codigo = 'V03'")});
    FiltrosHistorico f = filtros(u("PR"), u("2024-01-01"), u("2024-12-31"));
    const auto pr = imprime(Historicos::aquisicoesAbates(), f);
    ASSERT_TRUE(pr);
    // The listing must break across pages, so that the golden output covers a page change as well.
    EXPECT_GE(pr->paginas.size(), 2u);
    TestGolden::confere(*pr, u("aquisicoes-abates-pr"));
    // Receives a function instead of a document, so that the report can be printed again. It holds
    // f by reference, so f must not change until this call is over.
    TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(Historicos::aquisicoesAbates(), f); }, u("aquisicoes-abates-pr"));
    TestShots::guarda(*pr, u("aquisicoes-abates-pr"));
    // The same request now takes the 23 vehicles of kinds B and L, whose exits all lie within the
    // year.
    f.extras = {u("ABAL")};
    f.ordem = 1;
    TestGolden::confere(*imprime(Historicos::aquisicoesAbates(), f), u("aquisicoes-abates-abal"));
}

} // namespace
} // namespace FicheiroAquisicoesAbatesTest
