// The fuel consumption summary: the month before, the rows and their readings against the
// vehicle computations' own (Auto.Ultimo_Registo_KM_cur's query), the printed figures recomputed outside (Python, Decimal) from the
// same fills, the marked rows, the make groups with a blank make, mixed units, the vehicle count
// past 2,000, an unreadable reading, and the golden output with and without the make break.
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Programa.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "db/Revisoes.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/ResumoConsumos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace FicheiroResumoConsumosTest {

namespace {

using Historico::FiltrosHistorico;

TEST(ResumoConsumos_, TheMonthBeforeCrossesTheYear)
{
    // January is the case that changes the year, 2000-01 also the century, and 2024-10 checks that
    // the month keeps its leading zero. The form matters because the result is compared as text:
    // with "-31" added it becomes the upper bound of a row's base reading.
    const std::pair<const char *, const char *> casos[] = {
        {"2024-01", "2023-12"}, {"2024-03", "2024-02"}, {"2024-12", "2024-11"}, {"2024-10", "2024-09"}, {"2000-01", "1999-12"}};
    for (const auto &[mes, antes] : casos) EXPECT_EQ(ResumoConsumos::mesAnterior(u(mes)), u(antes)) << mes;
}

// Fills a small fleet, runs the report and gives its lines twice in the same "|" form: `impressas`
// takes them from the captured document, `recalculadas` from a script outside the program. A
// change in the form of one has to be made in the other, as the tests compare the lists as text.
class Resumo : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;

    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::Agrupamento = u("3");
        MainMod::SeparadorDecimal = u(",");
        MainMod::SeparadorMilhares = u(".");
        MainMod::MostraFiltrosCab = u("S");
        Impressao::instalaSaida(&saida);
    }
    void TearDown() override { Impressao::instalaSaida(nullptr); }

    // The text NULL as make is written without quotes and becomes a real NULL, while an empty text
    // becomes ''. The two are separate cases that the report has to put in one group.
    // `unidadeAnalise` goes in as a number, unquoted.
    void viatura(const QString &codigo, const QString &marca, const QString &unidadeAnalise, const QString &unidade = u("Km"))
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Marca, UnidadeParaAnalise, UnidadeContagem, DataMatricula) "
                        "VALUES ('%1', 'MT-%1', 'Carro %1', %2, %3, '%4', '2020-05-01')")
                          .arg(codigo, marca == u("NULL") ? marca : u("'") + marca + u("'"), unidadeAnalise, unidade)});
    }
    // Date and fuel are quoted, litres and reading are not. Since the date is plain text, a test
    // can store an empty one or a day that does not exist, such as 2024-02-31.
    void abastece(const QString &viatura, const QString &data, const QString &litros, const QString &km, const QString &combustivel = u("GA"))
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, Combustivel) VALUES "
                        "('%1', '%2', %3, %4, '%5')")
                          .arg(viatura, data, litros, km, combustivel)});
    }
    // Three makes, a blank one and a missing one; units of 100, 1 and 0 (read as 100); first
    // months without a reading before them; a month whose reading did not rise.
    void frota()
    {
        empresa.exec({u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Alfa'), ('M2', 'Beta'), ('M3', 'Gama')")});
        viatura(u("V01"), u("M1"), u("100"));
        viatura(u("V02"), u("M1"), u("100"));
        viatura(u("V03"), u("M2"), u("1"), u("H"));
        viatura(u("V04"), u("M3"), u("0"));
        viatura(u("V05"), u(""), u("100"));
        viatura(u("V06"), u("NULL"), u("100"));
        // December's 10000 is the base of January, and January's last reading, 10800, is the base
        // of February. The months run 800, 533.75 and 166.25 km. December itself has nothing
        // before it and is marked.
        abastece(u("V01"), u("2023-12-10"), u("40.1234"), u("10000"));
        abastece(u("V01"), u("2024-01-05"), u("35.5"), u("10420.5"));
        abastece(u("V01"), u("2024-01-28"), u("31.25"), u("10800"));
        abastece(u("V01"), u("2024-02-14"), u("42.0001"), u("11333.75"), u("GO"));
        abastece(u("V01"), u("2024-03-31"), u("12.345"), u("11500"));
        abastece(u("V02"), u("2024-01-10"), u("50"), u("2000"));
        abastece(u("V02"), u("2024-02-10"), u("44.4"), u("2750"));
        abastece(u("V02"), u("2024-03-02"), u("38.88"), u("3333"));
        // The only vehicle with unit 1. Its February has no earlier reading, but its March counts
        // (135.5 - 120 = 15.5), and that one row is enough to take the average off the general
        // total.
        abastece(u("V03"), u("2024-02-01"), u("20"), u("120"));
        abastece(u("V03"), u("2024-03-01"), u("17.5"), u("135.5"));
        abastece(u("V04"), u("2024-01-15"), u("60"), u("5000"));
        abastece(u("V04"), u("2024-02-15"), u("10"), u("5000")); // the reading did not rise
        abastece(u("V04"), u("2024-03-15"), u("55.5555"), u("5600"));
        abastece(u("V05"), u("2024-01-20"), u("25"), u("900"));
        abastece(u("V05"), u("2024-02-20"), u("26"), u("1234"));
        // No fills from December to February, so March's base is found three months back: the last
        // reading up to the end of February is November's 70000.
        abastece(u("V06"), u("2023-11-30"), u("33"), u("70000"));
        abastece(u("V06"), u("2024-03-01"), u("33"), u("71234.5678"));
    }
    // The two dates are only shown, they do not limit the rows: the tests find the fills of
    // November 2023 and of 31 March 2024 in the report. The rows are chosen by `codigos[5]`, the
    // fuel, and the first of `proprios` turns the make break on with "S".
    FiltrosHistorico filtros(bool quebra, const QString &combustivel = QString())
    {
        FiltrosHistorico f;
        for (int i = 0; i < Historico::NumFiltros; ++i) f.legendas[i] = Historico::catalogo()[i].rotulo;
        f.codigos[5] = combustivel;
        f.mostraInicial = u("01-01-2024");
        f.mostraFinal = u("07-03-2024");
        f.proprios = {quebra ? u("S") : QString(), QString(), QString()};
        return f;
    }
    std::shared_ptr<Impressao::Documento> imprime(const FiltrosHistorico &f)
    {
        // Cleared first, so that a run that shows nothing returns null and not the document of the
        // run before. The answer has to be queued before the run that asks for it.
        saida.doc.reset();
        messages.answerChoice(1);
        EXPECT_EQ(Historico::imprime(TestCaller::window(), ResumoConsumos::descricao(), f), Relatorio::Fim::Impresso)
            << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
    // The rows and totals as printed: the texts of one line in the order of their x, "|" between.
    static QStringList impressas(const Impressao::Documento &doc)
    {
        QStringList r;
        for (const Impressao::Pagina &p : doc.paginas) {
            // The key is the lower edge in tenths of a millimetre, rounded, so 99.96 and 100.04
            // fall on the same line (1000). The map's order then gives the lines from top to
            // bottom. Texts of another size than 8 are left out.
            std::map<long, QList<PrintTest::TextoMm>> linhas;
            for (const PrintTest::TextoMm &t : PrintTest::textos(p))
                if (t.fonte.tamanho == 8) linhas[std::lround(t.fundo * 10)] << t;
            for (auto &[y, ts] : linhas) {
                // The order of drawing need not be the order of the columns, so the texts are
                // sorted by their left edge before joining.
                std::sort(ts.begin(), ts.end(), [](const auto &a, const auto &b) { return a.esquerda < b.esquerda; });
                QStringList s;
                for (const auto &t : ts) s << t.texto;
                // The first text decides for the whole line. Plain lines are rows and are kept;
                // bold ones are headings or totals, and only those with "Tota", which fits both
                // "Total" and "Totais", stay.
                const bool negrito = ts.first().fonte.negrito;
                const QString texto = s.join(u'|');
                if (texto.contains(u("Processado por")) || texto.contains(u("Página: "))) continue; // the footer
                if (!negrito || texto.contains(u("Tota"))) r << texto;
            }
        }
        return r;
    }
    // The same recomputed by Python from the fills and vehicles of the database.
    QStringList recalculadas(const FiltrosHistorico &f)
    {
        QJsonArray fills, linha;
        // The numbers travel as the database's own text, so no binary rounding comes in before the
        // script's decimals. concat_ws leaves a NULL out and would shift the fields after it, so
        // the fills compared here must have no NULL; those of `frota` have none.
        for (const QString &l : empresa.column(u("SELECT concat_ws('|', Viatura, Data, Quantidade::text, NumKilometros::text, Combustivel) "
                                                  "FROM TabViaturasAbastecimentos ORDER BY NumRegisto"))) {
            QJsonArray a;
            for (const QString &c : l.split(u'|')) a << c;
            fills << a;
        }
        QJsonObject viaturas;
        // A missing make is sent as "~", because concat_ws would drop the NULL and move the unit
        // into its place. Below, "~" becomes a JSON null again, which keeps it apart from the
        // blank make.
        for (const QString &l : empresa.column(u("SELECT concat_ws('|', Codigo, Matricula, Descricao, COALESCE(Marca, '~'), "
                                                    "UnidadeParaAnalise::text, UnidadeContagem) FROM TabViaturas"))) {
            const QStringList c = l.split(u'|');
            viaturas[c[0]] = QJsonArray{c[1], c[2], c[3] == u("~") ? QJsonValue() : QJsonValue(c[3]), c[4].toInt(), c[5]};
        }
        const QJsonObject entrada{{u("fills"), fills}, {u("viaturas"), viaturas}, {u("quebra"), f.proprios.value(0) == u("S")},
                                  {u("combustivel"), f.codigos[5]}};
        QProcess p;
        p.start(u("/usr/bin/python3"), {QString::fromUtf8(QT_TESTCASE_SOURCEDIR) + u("/data/resumo_consumos.py")});
        p.write(QJsonDocument(entrada).toJson());
        // Closing the channel is what tells the script that its input has ended; a script reading
        // to the end would otherwise wait until the time limit.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Without `trimmed` the last line break would give an empty entry at the end, and the list
        // would never equal the printed one.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
    }
};

TEST_F(Resumo, EveryReadingIsTheVehicleComputationsOwnWhateverTheFilters)
{
    frota();
    abastece(u("V02"), u(""), u("1"), u("99999"));        // an empty date lies before every bound
    abastece(u("V02"), u("2024-02-31"), u("1"), u("2800")); // text order: inside February
    abastece(u("v03"), u("2024-02-20"), u("1"), u("130"));   // the code in other case: the same vehicle
    abastece(u("V05"), u("2023-11-30"), u("1"), u("-50"));   // a reading below 0 reads 0
    empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros, Combustivel) VALUES "
                    "('V04', NULL, 1, 999999, 'GA'), ('V04', '2024-02-29', 1, NULL, 'GA')")}); // no date, no reading: neither counts
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // The make break and the fuel filter may change which rows come and in what order, but not the
    // readings of a row, so the same check runs under all three.
    for (const FiltrosHistorico &f : {filtros(false), filtros(true), filtros(false, u("GO"))}) {
        const auto r = ResumoConsumos::le(cn, f);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        ASSERT_FALSE(r->isEmpty());
        for (const ResumoConsumos::Linha &l : *r) {
            // What Auto.Ultimo_Registo_KM_cur answers on this connection, one query per reading.
            const auto b = Revisoes::UltimaLeitura(cn, l.viatura, ResumoConsumos::mesAnterior(l.anoMes) + u("-31"), true);
            // "-31" serves for every month because the dates are compared as text: no day of
            // February comes after "2024-02-31". For a row of 2024-01 the base is the last reading
            // up to "2023-12-31" and the end the last up to "2024-01-31".
            const auto e = Revisoes::UltimaLeitura(cn, l.viatura, l.anoMes + u("-31"), true);
            ASSERT_TRUE(b.ok() && e.ok());
            EXPECT_EQ(l.base, *b) << l.viatura.toStdString() << ' ' << l.anoMes.toStdString();
            EXPECT_EQ(l.fim, *e) << l.viatura.toStdString() << ' ' << l.anoMes.toStdString();
        }
    }
    // The fuel filter keeps February's diesel fill of V01 only, with the readings of all its fills.
    const auto go = ResumoConsumos::le(cn, filtros(false, u("GO")));
    ASSERT_EQ(go->size(), 1);
    EXPECT_EQ(go->first().anoMes, u("2024-02"));
    // 10800 comes from the petrol-coded GA fill of 28 January, which the filter GO leaves out of
    // the rows. Taking the base from the filtered fills would find no reading, as V01 has no
    // earlier GO fill.
    EXPECT_EQ(go->first().base, *Money::parse(u("10800")));
}

TEST_F(Resumo, TheFiguresAreTheOnesRecomputedFromTheSameFills)
{
    frota();
    for (const FiltrosHistorico &f : {filtros(false), filtros(true), filtros(false, u("GO"))}) {
        const auto doc = imprime(f);
        ASSERT_TRUE(doc);
        // Whole lists are compared, so the order of the rows, the rounding, the marks and the
        // totals must all agree, not just the figures.
        EXPECT_EQ(impressas(*doc), recalculadas(f));
    }
}

TEST_F(Resumo, MarkedRowsMakesAndUnitsAsPrinted)
{
    frota();
    const QStringList geral = impressas(*imprime(filtros(false)));
    // V01's first month has no reading before it; V04's February did not rise; V01 in
    // January ran 800 km; V06's March prints its plain distance.
    EXPECT_TRUE(geral.contains(u("V01|Carro V01|MT-V01|(*)|40.12|(*)")));
    // A distance of 0 is not a missing one. February has January's 5000 as base, so it prints 0
    // and an average of 0.00; "(*)" is kept for rows with no reading before them.
    EXPECT_TRUE(geral.contains(u("V04|Carro V04|MT-V04|0|Km|10.00|0.00")));
    // Litres 35.5 + 31.25 = 66.75, and 66.75 x 100 / 800 = 8.34375, printed as 8.34.
    EXPECT_TRUE(geral.contains(u("V01|Carro V01|MT-V01|800|Km|66.75|8.34")));
    // 71234.5678 - 70000 = 1234.5678: the row's distance keeps its four decimals, unlike the
    // litres and the average, which are cut to two places. The average is 33 x 100 / 1234.5678 =
    // 2.67.
    EXPECT_TRUE(geral.contains(u("V06|Carro V06|MT-V06|1234,5678|Km|33.00|2.67")));
    // Units 100 and 1 among the counted rows: no total average.
    EXPECT_EQ(geral.last().split(u'|').size(), 4) << geral.last().toStdString();
    // The fleet gives 16 rows but 6 vehicles: each counts once, however many months it has.
    EXPECT_TRUE(geral.last().startsWith(u("Total de Viaturas Contempladas : 6|Total Geral : ")));

    // The blank and the missing make form one group, which comes first, so there are four totals
    // and the last shares its line with the vehicle count. In that first group all litres are
    // totalled, 25 + 26 + 33 + 33 = 117, but the average takes only the rows with a base: (26 +
    // 33) x 100 / 1568.5678 = 3.76.
    const QStringList marca = impressas(*imprime(filtros(true)));
    QStringList totais;
    // Keeps just the labels. The line with the vehicle count has its own label second, so two
    // fields are taken from it and one from the others.
    for (const QString &l : marca)
        if (l.contains(u("Tota"))) totais << l.section(u'|', 0, 0) + (l.contains(u("Contempladas")) ? u("|") + l.section(u'|', 1, 1) : QString());
    // The blank and missing makes close with their own totals, then each make.
    EXPECT_EQ(totais, (QStringList{u("Totais da Marca : "), u("Totais da Marca : "), u("Totais da Marca : "),
                                   u("Total de Viaturas Contempladas : 6|Total da Marca : ")}));
    // The blank make's totals: V05 and V06 (334 + 1234.5678 km; the average over their counted litres, both unit 100).
    EXPECT_EQ(marca[marca.indexOf(u("V06|Carro V06|MT-V06|1234,5678|Km|33.00|2.67")) + 1], u("Totais da Marca : |1,568.57|117.00|3.76"));
    // The headings: no make for the blank ones, the description and code for the others.
    QStringList cabecas;
    // `saida.doc` is still the document with the make break, the last one printed. Another
    // `imprime` before this line would replace it.
    for (const PrintTest::TextoMm &t : PrintTest::textos(saida.doc->paginas[0]))
        if (t.fonte.tamanho == 8 && t.fonte.negrito && t.texto.endsWith(u')')) cabecas << t.texto;
    EXPECT_EQ(cabecas, (QStringList{u("Alfa (M1)"), u("Beta (M2)"), u("Gama (M3)")}));
    QStringList meses;
    for (const PrintTest::TextoMm &t : PrintTest::textos(saida.doc->paginas[0]))
        if (t.texto.contains(u(" de 20"))) meses << t.texto;
    // The group without a make opens the report, and its earliest fill is V06's of 30 November
    // 2023.
    EXPECT_EQ(meses.first(), u("Novembro de 2023"));
    EXPECT_TRUE(meses.contains(u("Março de 2024")));
}

TEST_F(Resumo, AllMarkedPrintsADistanceOfZeroAndNoAverage)
{
    viatura(u("V01"), u("M1"), u("100"));
    viatura(u("V02"), u("M1"), u("100"));
    // One fill for each vehicle, so neither month has a base and both rows are marked. Their
    // litres still add up, 35.5 + 20 = 55.50, while the distance stays 0.00 and the total line
    // ends without an average.
    abastece(u("V01"), u("2024-01-05"), u("35.5"), u("10420.5"));
    abastece(u("V02"), u("2024-02-05"), u("20"), u("500"));
    const QStringList l = impressas(*imprime(filtros(false)));
    EXPECT_EQ(l, (QStringList{u("V01|Carro V01|MT-V01|(*)|35.50|(*)"), u("V02|Carro V02|MT-V02|(*)|20.00|(*)"),
                              u("Total de Viaturas Contempladas : 2|Total Geral : |0.00|55.50")}));
}

TEST_F(Resumo, MoreThanTwoThousandVehiclesAreAllCounted)
{
    // Every vehicle has two fills of 10 litres, both at reading 100. January has no base and
    // February runs 100 - 100 = 0, so the total distance is 0.00 and the litres are 2001 x 2 x 10
    // = 40,020. The second statement takes its vehicles from the first and must follow it.
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Marca) SELECT 'X' || lpad(g::text, 5, '0'), 'M' || g, "
                    "'Carro', 'M1' FROM generate_series(1, 2001) g"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, NumKilometros) SELECT Codigo, d, 10, 100 "
                    "FROM TabViaturas, (VALUES ('2024-01-10'), ('2024-02-10')) m(d)")});
    const auto doc = imprime(filtros(false));
    ASSERT_TRUE(doc);
    EXPECT_TRUE(impressas(*doc).last().startsWith(u("Total de Viaturas Contempladas : 2001|Total Geral : |0.00|40,020.00")))
        << impressas(*doc).last().toStdString();
}

TEST_F(Resumo, AReadingThatCannotBeReadEndsTheRunWithTheErrorBox)
{
    viatura(u("V01"), u("M1"), u("100"));
    abastece(u("V01"), u("2024-01-05"), u("35.5"), u("999999999999999"));
    saida.doc.reset();
    // Called directly, since the fixture's `imprime` expects a printed document. No answer is
    // queued either: the reading fails before any question, so the error box is the only message,
    // and it names the vehicle.
    EXPECT_EQ(Historico::imprime(TestCaller::window(), ResumoConsumos::descricao(), filtros(false)), Relatorio::Fim::ErroLeitura);
    ASSERT_EQ(messages.entries.size(), 1);
    EXPECT_TRUE(messages.entries[0].text.contains(u("V01"))) << messages.entries[0].text.toStdString();
    EXPECT_FALSE(saida.doc);
    // A run that ended in an error leaves no log row, just as it leaves no document.
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G'")), u("0"));
}

// The drawing alone over rows made here: where the rows and the make headings break the page.
class Quebras : public Resumo {
protected:
    // Set anew by each `desenhado`, in whole millimetres (the fraction is cut), so it may be read
    // only after that call.
    int mY = 0;
    // Goes round the database and the destination question: the rows given are computed by
    // `calcula`, drawn by `desenha` on a printer opened here, and `Show` hands the document to the
    // installed output, which is where `saida.doc` comes from. If the computation fails, the test
    // is marked failed and nothing is drawn.
    std::shared_ptr<Impressao::Documento> desenhado(const FiltrosHistorico &f, const QList<ResumoConsumos::Linha> &linhas)
    {
        saida.doc.reset();
        cPrinter prt;
        EXPECT_EQ(prt.Init(nullptr, ResumoConsumos::descricao().titulo, 1, u("S"), 0), 0);
        mY = int(prt.mY());
        const Result<ResumoConsumos::Resumo> r = ResumoConsumos::calcula(f, linhas);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        if (r) {
            EXPECT_EQ(ResumoConsumos::desenha(prt, f, *r), Relatorio::Desenhado::Inteiro);
        }
        prt.Show(true, 4, true);
        return saida.doc;
    }
    // The number is padded to four digits, so every code below 1000 starts with "V0", which the
    // tests search for. All rows fall in March 2024 and therefore share one month heading. Each
    // runs 1500 - 1000 = 500 km.
    static ResumoConsumos::Linha linha(int i, const QString &marca)
    {
        return {u("V%1").arg(i, 4, 10, QLatin1Char('0')), u("2024-03"), u("MT"), u("Carro"), marca, u("Marca ") + marca, u("Km"),
                QVariant(100), Money::fromInt(40), Money::fromInt(1000), Money::fromInt(1500)};
    }
    // The lines of the page's texts that are exactly `texto` (or, with `inicio`, begin with it).
    static QList<double> linhasDe(const Impressao::Pagina &p, const QString &texto, bool inicio = false)
    {
        // Gives lower edges in the order of drawing, and an empty list when nothing matches, so
        // callers check for that before taking a first, least or greatest value.
        QList<double> r;
        for (const PrintTest::TextoMm &t : PrintTest::textos(p))
            if (inicio ? t.texto.startsWith(texto) : t.texto == texto) r << t.fundo;
        return r;
    }
};

TEST_F(Quebras, ARowBreaksThePageTwentyMillimetresAboveTheFootAndNoHeadingRepeats)
{
    MainMod::MostraFiltrosCab = u("N");
    QList<ResumoConsumos::Linha> linhas;
    // At 4 mm a row, 80 rows need 320 mm, more than one page holds and less than two.
    for (int i = 0; i < 80; ++i) linhas << linha(i, u("M1"));
    const auto doc = desenhado(filtros(false), linhas);
    ASSERT_EQ(doc->paginas.size(), 2u);
    const QList<double> p1 = linhasDe(doc->paginas[0], u("V0"), true), p2 = linhasDe(doc->paginas[1], u("V0"), true);
    ASSERT_FALSE(p1.isEmpty());
    ASSERT_FALSE(p2.isEmpty());
    const double ultima = *std::max_element(p1.begin(), p1.end());
    // The two checks enclose the limit: the last row lies above mY - 20, and one more row, 4 mm
    // lower, would not. With an mY of 280 its lower edge is at 256 or more and under 260.
    EXPECT_LT(ultima, mY - 20);
    EXPECT_GE(ultima + 4, mY - 20);
    // Page 2 starts with a row under the band: no month heading again.
    EXPECT_TRUE(linhasDe(doc->paginas[1], u("Março de 2024")).isEmpty());
    // The column titles do come again on page 2, and the first row stands 5 mm under them, which
    // leaves no room for a heading between.
    EXPECT_EQ(*std::min_element(p2.begin(), p2.end()), linhasDe(doc->paginas[1], u("Viatura")).first() + 5);
}

TEST_F(Quebras, AMakeHeadingAfterItsTotalsBreaksThirtyMillimetresAboveTheFoot)
{
    MainMod::MostraFiltrosCab = u("N");
    // Tells whether the case of interest came up at all. Without it the test would pass even if no
    // row count had pushed the heading to the next page.
    bool empurrada = false;
    // One more row moves the end of the first make 4 mm down, so the range carries its totals
    // through the 10 mm strip where a row still fits and a heading does not; a step of 4 cannot
    // jump over it.
    for (int k = 40; k < 62; ++k) {
        QList<ResumoConsumos::Linha> linhas;
        for (int i = 0; i < k; ++i) linhas << linha(i, u("M1"));
        for (int i = 0; i < 3; ++i) linhas << linha(100 + i, u("M2"));
        const auto doc = desenhado(filtros(true), linhas);
        for (const Impressao::Pagina &p : doc->paginas)
            for (double y : linhasDe(p, u("Marca M2 (M2)"))) EXPECT_LT(y, mY - 30) << k;
        // The totals ended where a row would still fit but a heading would not: the heading opens page 2.
        const QList<double> totais = linhasDe(doc->paginas[0], u("Totais da Marca : "));
        // Looks only at the runs where the first make's totals stand on page 1 and the second
        // make's heading does not.
        if (doc->paginas.size() > 1 && !totais.isEmpty() && linhasDe(doc->paginas[0], u("Marca M2 (M2)")).isEmpty()) {
            EXPECT_GE(totais.first() + 7, mY - 30) << k;
            // The heading would stand 7 mm below the totals. With an mY of 280 and totals at 245
            // that is 252: past 250, the limit for a heading, but short of 260, the limit for a
            // row.
            if (totais.first() + 7 < mY - 20) {
                empurrada = true;
                EXPECT_FALSE(linhasDe(doc->paginas[1], u("Marca M2 (M2)")).isEmpty()) << k;
            }
        }
    }
    EXPECT_TRUE(empurrada);
}

TEST_F(Resumo, ThePdfReadBackHasTheFiguresAtTheirColumns)
{
    frota();
    // The folder and the PDF in it go when the test ends, so both readings of the file are done
    // within it.
    QTemporaryDir pasta;
    const auto doc = imprime(filtros(false));
    const QString texto = PrintTest::textoPdf(doc, pasta.path(), u("resumo-consumos"));
    // The distances of the six vehicles are 1500 + 1333 + 15.5 + 600 + 334 + 1234.5678 =
    // 5017.0678. The line break straight after the litres shows that no average follows. Spaces
    // are matched as one or more, since their number depends on the layout.
    EXPECT_TRUE(texto.contains(QRegularExpression(u("Total de Viaturas Contempladas : 6 +Total Geral : +5,017.07 +574.55\\n"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u("V01 +Carro V01 +MT-V01 +800 Km +66.75 +8.34")))) << texto.toStdString();
    const QString caixas = TestPrograma::corre(u("pdftotext"), {u("-bbox"), u("-f"), u("1"), u("-l"), u("1"), pasta.path() + u("/resumo-consumos.pdf"), u("-")});
    // Returns the left and right edge of the first such word on page 1, turned from points into
    // millimetres (25.4 / 72) and measured from the left margin, as the drawing's columns are. The
    // word is escaped because the point in "8.34" would otherwise match any character.
    const auto palavra = [&](const QString &w) {
        const QRegularExpressionMatch m =
            QRegularExpression(u("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">") +
                               QRegularExpression::escape(w) + u("</word>"))
                .match(caixas);
        EXPECT_TRUE(m.hasMatch()) << w.toStdString();
        return std::pair<double, double>{m.captured(1).toDouble() * 25.4 / 72 - PrintTest::ME, m.captured(2).toDouble() * 25.4 / 72 - PrintTest::ME};
    };
    // Right-aligned figures end 1 mm left of their column; the unit starts at 145.
    EXPECT_NEAR(palavra(u("8.34")).second, 189, 0.5);
    EXPECT_NEAR(palavra(u("66.75")).second, 169, 0.5);
    EXPECT_NEAR(palavra(u("800")).second, 144, 0.5);
    EXPECT_NEAR(palavra(u("1234,5678")).second, 144, 0.5);
    // The total distance ends at 149 and not at 144 like the rows': no unit follows it, so it has
    // a column position of its own on paper.
    EXPECT_NEAR(palavra(u("5,017.07")).second, 149, 0.5);
    EXPECT_NEAR(palavra(u("MT-V01")).first, 100, 0.5);
    EXPECT_NEAR(palavra(u("Média")).second, 189, 0.5);
}

// A workbook holds every total distance in the distances' column, under "Unidades", as the
// number printed, not in a column of its own to their right.
TEST_F(Resumo, TheTotalDistancesStandInTheDistancesColumnOfAWorkbook)
{
    frota();
    for (const bool porMarca : {false, true}) {
        SCOPED_TRACE(porMarca);
        const auto doc = imprime(filtros(porMarca));
        ASSERT_TRUE(doc);
        QList<double> impressos;
        // Takes the distance from each total line: the third field where the vehicle count comes
        // first, the second elsewhere. The grouping commas go before the conversion, so "1,568.57"
        // becomes 1568.57.
        for (const QString &l : impressas(*doc))
            if (l.contains(u("Tota")))
                impressos << l.section(u'|', l.contains(u("Contempladas")) ? 2 : 1, -1).section(u'|', 0, 0).remove(u',').toDouble();
        ASSERT_EQ(impressos.size(), porMarca ? 4 : 1);
        const QString livro = TestGolden::livro(*doc);
        QList<double> naColuna;
        // Only numbers with the two-decimal format are taken, which is how the totals are told
        // from the rows' distances in the same column.
        for (const QString &c : TestGolden::naColuna(livro, u("Unidades")))
            if (c.startsWith(u("num ")) && c.endsWith(u(" [#,##0.00]"))) naColuna << c.section(u' ', 1, 1).toDouble();
        EXPECT_EQ(naColuna, impressos) << livro.toStdString();
    }
}

TEST_F(Resumo, Golden)
{
    frota();
    TestGolden::confere(*imprime(filtros(false)), u("resumo-consumos-geral"));
    // Receives a function and not a document, so that the report can be printed again for the
    // comparison.
    TestGolden::confereLivroComOutrosSeparadores([&] { return imprime(filtros(false)); }, u("resumo-consumos-geral"));
    FiltrosHistorico f = filtros(true);
    // Replaces the whole list, so the "S" of the make break has to be given again. 2020 is the
    // year of the DataMatricula that `viatura` gives every vehicle.
    f.proprios = {u("S"), u("2020"), u("2020")};
    TestGolden::confere(*imprime(f), u("resumo-consumos-marca"));
}

} // namespace
} // namespace FicheiroResumoConsumosTest
