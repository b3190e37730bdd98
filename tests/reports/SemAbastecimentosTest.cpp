// The vehicles without fuel fills: the months of a period, the vehicles of each month against
// the report's own steps probed row by row (a fill probe per vehicle and month, an immobilisation
// probe per vehicle without fills), the month and make headings, the reversed period's empty
// report, the page break, the columns read back from the PDF and the golden output.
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
#include "reports/SemAbastecimentos.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FicheiroSemAbastecimentosTest {

namespace {

using Historico::FiltrosHistorico;

TEST(SemAbastecimentos_, TheMonthsOfAPeriodWholeWhateverItsLength)
{
    EXPECT_EQ(SemAbastecimentos::meses(u("2024-01-15"), u("2024-03-10")), (QStringList{u("2024-01"), u("2024-02"), u("2024-03")}));
    EXPECT_EQ(SemAbastecimentos::meses(u("2023-11-30"), u("2024-01-01")), (QStringList{u("2023-11"), u("2023-12"), u("2024-01")}));
    EXPECT_EQ(SemAbastecimentos::meses(u("2024-03-01"), u("2024-03-31")), QStringList{u("2024-03")});
    EXPECT_TRUE(SemAbastecimentos::meses(u("2024-03-01"), u("2024-02-29")).isEmpty());
    EXPECT_TRUE(SemAbastecimentos::meses(u("2025-01-01"), u("2024-12-31")).isEmpty());
    // Nine years: all 108 months, not the first 100.
    const QStringList nove = SemAbastecimentos::meses(u("2015-01-01"), u("2023-12-31"));
    EXPECT_EQ(nove.size(), 108);
    EXPECT_EQ(nove.last(), u("2023-12"));
}

class Sem : public TestRegistos::ComSaida {
protected:
    void viatura(const QString &codigo, const QString &marca, const QString &ano = u("2020"), const QString &tipoAbate = QString())
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, Marca, DataMatricula, TipoAbate) "
                        "VALUES ('%1', 'MT-%1', 'Carro %1', '%2', '%3-05-01', '%4')")
                          .arg(codigo, marca, ano, tipoAbate)});
    }
    void abastece(const QString &viatura, const QString &data)
    {
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade) VALUES ('%1', '%2', 10)").arg(viatura, data)});
    }
    void imobiliza(const QString &viatura, const QString &inicio, const QString &entrega)
    {
        empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, DataInicioIntervencao, DataEntrega) VALUES ('%1', '%2', %3)")
                          .arg(viatura, inicio, entrega)});
    }
    // Makes in two groups (one without a make), fills in some months, immobilisations over the
    // whole period, part of it, and with an empty or missing delivery date; a written-off vehicle.
    void frota()
    {
        empresa.exec({u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Alfa'), ('M2', 'Beta')"),
                      u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana'), ('C2', 'Bruno')"),
                      u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) VALUES "
                        "('V01', 'C1', '2', 'N'), ('V01', 'C2', '1', 'N'), ('V02', 'C1', '1', 'S')")});
        viatura(u("V01"), u("M2"));
        viatura(u("V02"), u("M1"), u("2019"));
        viatura(u("V03"), u("M1"));
        viatura(u("V04"), u(""));
        viatura(u("V05"), u("M2"), u("2021"), u("B"));
        viatura(u("V06"), u("M1"));
        viatura(u("V07"), u("M2"));
        viatura(u("V08"), u("M1"));
        abastece(u("V01"), u("2024-01-31"));
        abastece(u("V01"), u("2024-03-01")); // V01 lacks February only
        abastece(u("V02"), u("2024-02-31")); // text order: inside February
        abastece(u("V02"), u("2024-01-01"));
        abastece(u("V02"), u("2024-03-15"));
        abastece(u("V03"), u("2023-12-31"));
        abastece(u("V04"), u("2024-03-10"));
        imobiliza(u("V06"), u("2024-01-10"), u("'2024-03-20'")); // from before the start to after the end
        imobiliza(u("V07"), u("2024-02-01"), u("'2024-02-20'")); // part of it
        imobiliza(u("V08"), u("2024-01-01"), u("''"));          // no delivery yet: an empty date excludes nothing
        imobiliza(u("V08"), u("2024-01-01"), u("NULL"));
    }
    FiltrosHistorico filtros(bool quebra, const QString &inicio = u("2024-01-15"), const QString &fim = u("2024-03-10"))
    {
        FiltrosHistorico f;
        for (int i = 0; i < Historico::NumFiltros; ++i) f.legendas[i] = Historico::catalogo()[i].rotulo;
        f.dataInicial = inicio;
        f.dataFinal = fim;
        f.mostraInicial = inicio.mid(8, 2) + u'-' + inicio.mid(5, 2) + u'-' + inicio.left(4);
        f.mostraFinal = fim.mid(8, 2) + u'-' + fim.mid(5, 2) + u'-' + fim.left(4);
        f.proprios = {quebra ? u("S") : QString(), QString(), QString()};
        return f;
    }
    QStringList lidos(const FiltrosHistorico &f)
    {
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        const auto r = SemAbastecimentos::le(cn, f);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        QStringList s;
        if (r)
            for (const SemAbastecimentos::Linha &l : *r) s << l.mes + u' ' + l.codigo + u' ' + l.condutor;
        return s;
    }
    // The report's own steps, one statement each: per month the vehicle query, then for each
    // vehicle the fill probe, the immobilisation probe, the driver's code and name.
    QStringList sondados(const FiltrosHistorico &f, const QString &condicao = u("true"))
    {
        QStringList r;
        for (const QString &mes : SemAbastecimentos::meses(f.dataInicial, f.dataFinal))
            for (const QString &v : empresa.column(u("SELECT Codigo FROM TabViaturas WHERE NumRegisto > 0 AND %1 ORDER BY Codigo").arg(condicao))) {
                if (empresa.scalar(u("SELECT count(*) FROM (SELECT 1 FROM TabViaturasAbastecimentos WHERE Viatura = '%1' AND Data >= '%2-01' "
                                     "AND Data <= '%2-31' LIMIT 1) x")
                                       .arg(v, mes)) != u("0"))
                    continue;
                if (empresa.scalar(u("SELECT count(*) FROM (SELECT 1 FROM TabViaturasImobilizacoes WHERE Viatura = '%1' AND "
                                     "DataInicioIntervencao <= '%2' AND DataEntrega >= '%3' LIMIT 1) x")
                                       .arg(v, f.dataInicial, f.dataFinal)) != u("0"))
                    continue;
                const QString codigo = empresa.scalar(u("SELECT COALESCE((SELECT Condutor FROM TabViaturasCondutores WHERE Viatura = '%1' "
                                                        "ORDER BY ConsideradoResponsavel DESC, CondutorOrdem LIMIT 1), '')")
                                                          .arg(v));
                const QString nome =
                    empresa.scalar(u("SELECT COALESCE((SELECT Descricao FROM TabCondutores WHERE Codigo = '%1' LIMIT 1), '')").arg(codigo));
                r << mes + u' ' + v + u' ' + nome;
            }
        return r;
    }
    std::shared_ptr<Impressao::Documento> imprime(const FiltrosHistorico &f) { return ComSaida::imprime(SemAbastecimentos::descricao(), f); }
    static QStringList textos(const Impressao::Documento &doc, int tamanho, bool negrito)
    {
        QStringList r;
        for (const Impressao::Pagina &p : doc.paginas)
            for (const PrintTest::TextoMm &t : PrintTest::textos(p))
                if (t.fonte.tamanho == tamanho && t.fonte.negrito == negrito && t.fonte.nome == u"Times New Roman") r << t.texto;
        return r;
    }
};

TEST_F(Sem, TheVehiclesOfEachMonthAreThoseTheReportsOwnProbesFind)
{
    frota();
    // Dates that are not in a month's text range: "2024-02-5" sorts after "2024-02-31", "2024-02" before "2024-02-01".
    viatura(u("V09"), u("M1"));
    abastece(u("V09"), u("2024-01-15"));
    abastece(u("V09"), u("2024-02-5"));
    abastece(u("V09"), u("2024-02"));
    abastece(u("V09"), u("2024-03-00"));
    const FiltrosHistorico f = filtros(false);
    const QStringList esperados{u("2024-01 V03 "), u("2024-01 V04 "), u("2024-01 V05 "), u("2024-01 V07 "), u("2024-01 V08 "),
                                u("2024-02 V01 Bruno"), u("2024-02 V03 "), u("2024-02 V04 "), u("2024-02 V05 "), u("2024-02 V07 "),
                                u("2024-02 V08 "), u("2024-02 V09 "), u("2024-03 V03 "), u("2024-03 V05 "), u("2024-03 V07 "),
                                u("2024-03 V08 "), u("2024-03 V09 ")};
    EXPECT_EQ(lidos(f), esperados);
    EXPECT_EQ(sondados(f), esperados);
    // A code filter and the registration years restrict the vehicles as the probes' conditions do.
    FiltrosHistorico g = f;
    g.codigos[1] = u("M1");
    g.proprios = {QString(), u("2020"), u("2020")};
    EXPECT_EQ(lidos(g), sondados(g, u("Marca = 'M1' AND left(DataMatricula, 4) >= '2020' AND left(DataMatricula, 4) <= '2020'")));
    g.proprios = {QString(), u("2019"), u("2021")};
    EXPECT_EQ(lidos(g), sondados(g, u("Marca = 'M1' AND left(DataMatricula, 4) BETWEEN '2019' AND '2021'")));
    // The immobilisation counts with its days: from the 9th, V06's stop no longer covers the period.
    EXPECT_TRUE(lidos(filtros(false, u("2024-01-09"))).contains(u("2024-01 V06 ")));
    EXPECT_EQ(lidos(filtros(false, u("2024-01-09"))), sondados(filtros(false, u("2024-01-09"))));
    // A period over two years.
    EXPECT_EQ(lidos(filtros(false, u("2023-11-01"), u("2024-02-10"))), sondados(filtros(false, u("2023-11-01"), u("2024-02-10"))));
}

TEST_F(Sem, DatesWrittenWithQuotesCommasBlanksOrBracesCountAsTheirTextSays)
{
    frota();
    // Texts a list of the server's quotes or cuts ("2024-02-1 ", a quote, a backslash, a comma, a
    // brace): each counts for its month exactly when the month's text range holds it.
    viatura(u("V10"), u("M1"));
    abastece(u("V10"), u("2024-02-1 "));
    abastece(u("V10"), u("2024-01-2\""));
    viatura(u("V11"), u("M1"));
    abastece(u("V11"), u("2024-02-\\"));   // after "2024-02-31"
    abastece(u("V11"), u("2024-01-2\\"));
    viatura(u("V12"), u("M1"));
    abastece(u("V12"), u("2024-02,1"));    // before "2024-02-01"
    abastece(u("V12"), u("2024-01-{1"));   // after "2024-01-31"
    abastece(u("V12"), u("2024-03-0}"));
    const FiltrosHistorico f = filtros(false);
    const QStringList lista = lidos(f);
    EXPECT_EQ(lista, sondados(f));
    EXPECT_FALSE(lista.contains(u("2024-01 V10 ")));
    EXPECT_FALSE(lista.contains(u("2024-02 V10 ")));
    EXPECT_FALSE(lista.contains(u("2024-01 V11 ")));
    EXPECT_TRUE(lista.contains(u("2024-02 V11 ")));
    EXPECT_TRUE(lista.contains(u("2024-01 V12 ")));
    EXPECT_TRUE(lista.contains(u("2024-02 V12 ")));
    EXPECT_FALSE(lista.contains(u("2024-03 V12 ")));
}

TEST_F(Sem, CodesInAnotherCaseAreTheVehiclesOwn)
{
    frota();
    // A fill, a driver and a make written in another case, accented letters too, count as the
    // vehicle's, as the probes' citext comparisons find them.
    viatura(u("VÉ1"), u("m1"));
    abastece(u("vé1"), u("2024-02-10"));
    abastece(u("v03"), u("2024-02-11"));
    empresa.exec({u("INSERT INTO TabViaturasCondutores (Viatura, Condutor, CondutorOrdem, ConsideradoResponsavel) VALUES "
                    "('v04', 'c2', '1', 'S'), ('vÉ1', 'C1', '1', 'S')")});
    const FiltrosHistorico f = filtros(false);
    const QStringList lista = lidos(f);
    EXPECT_EQ(lista, sondados(f));
    EXPECT_TRUE(lista.contains(u("2024-01 VÉ1 Ana")));
    EXPECT_FALSE(lista.contains(u("2024-02 VÉ1 Ana")));
    EXPECT_TRUE(lista.contains(u("2024-01 V03 ")));
    EXPECT_FALSE(lista.contains(u("2024-02 V03 ")));
    EXPECT_TRUE(lista.contains(u("2024-02 V04 Bruno")));
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const auto r = SemAbastecimentos::le(cn, f);
    ASSERT_TRUE(r.ok());
    QStringList marcas;
    for (const SemAbastecimentos::Linha &l : *r)
        if (l.codigo == u"VÉ1") marcas << l.marca + u' ' + l.descricaoMarca;
    EXPECT_EQ(marcas, (QStringList{u("m1 Alfa"), u("m1 Alfa")}));
}

TEST_F(Sem, MonthAndMakeHeadingsAndTheReversedPeriodsEmptyReport)
{
    frota();
    const auto doc = imprime(filtros(true));
    ASSERT_TRUE(doc);
    // The make heading before the month's when a month's first vehicle has a make (March); a blank
    // make has none (January and February start with V04); every make again in every month.
    EXPECT_EQ(textos(*doc, 8, true), (QStringList{u("Janeiro de 2024"), u("Alfa (M1)"), u("Beta (M2)"), u("Fevereiro de 2024"),
                                                  u("Alfa (M1)"), u("Beta (M2)"), u("Alfa (M1)"), u("Março de 2024"), u("Beta (M2)")}));
    const QStringList linhas = textos(*doc, 8, false);
    EXPECT_EQ(linhas.count(u("V01")), 1);
    // Make order within the month: blank, M1, M2.
    EXPECT_LT(linhas.indexOf(u("V04")), linhas.indexOf(u("V03")));
    EXPECT_LT(linhas.indexOf(u("V08")), linhas.indexOf(u("V05")));

    // An end before the start: the head and the footer, no row, no box.
    const auto vazio = imprime(filtros(false, u("2024-03-01"), u("2024-02-29")));
    ASSERT_TRUE(vazio);
    ASSERT_EQ(vazio->paginas.size(), 1u);
    EXPECT_TRUE(textos(*vazio, 8, false).filter(QRegularExpression(u("^V0"))).isEmpty());
    EXPECT_TRUE(textos(*vazio, 10, true).contains(u("Condutor")));
    EXPECT_EQ(config.scalar(u("SELECT count(*) FROM LogGeral WHERE Modulo = 'G' AND FormCaption = 'Controlo de Viaturas sem Abastecimentos'")),
              u("2"));
}

TEST_F(Sem, ARowBreaksThePageTwentyMillimetresAboveTheFoot)
{
    MainMod::MostraFiltrosCab = u("N");
    const double mY = TestRegistos::alturaUtil();
    empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao) SELECT 'X' || lpad(g::text, 3, '0'), 'M', "
                    "'Uma descrição de viatura comprida que não cabe nos noventa milímetros da sua coluna' FROM generate_series(1, 70) g")});
    const auto doc = imprime(filtros(false, u("2024-01-01"), u("2024-01-31")));
    ASSERT_EQ(doc->paginas.size(), 2u);
    double ultima = 0;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.texto.startsWith(u("X0"))) ultima = std::max(ultima, t.fundo);
    EXPECT_LT(ultima, mY - 20);
    EXPECT_GE(ultima + 4, mY - 20);
    // Without the block the band's captions follow the title (line 15) at 15 + 2 + 5, no box drawn.
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Condutor")).fundo, 22, 0.01);
    for (const Impressao::Elemento &e : doc->paginas[0].elementos) EXPECT_FALSE(std::holds_alternative<Impressao::Caixa>(e) &&
                                                                                  PrintTest::mm(std::get<Impressao::Caixa>(e).rect.height()) > 20);
    // The month heading is not repeated on page 2; the description is cut with "...".
    EXPECT_FALSE(textos(*doc, 8, true).mid(1).contains(u("Janeiro de 2024")));
    bool cortada = false;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc->paginas[0]))
        if (t.texto.startsWith(u("Uma descrição"))) {
            cortada = true;
            EXPECT_TRUE(t.texto.endsWith(u("..."))) << t.texto.toStdString();
            EXPECT_LE(t.direita - t.esquerda, 90.01);
        }
    EXPECT_TRUE(cortada);
}

TEST_F(Sem, ThePdfReadBackHasTheColumnsWhereTheReportPutsThem)
{
    frota();
    QTemporaryDir pasta;
    FiltrosHistorico f = filtros(false);
    f.proprios = {QString(), u("2019"), u("2021")};
    const auto doc = imprime(f);
    const QString texto = PrintTest::textoPdf(doc, pasta.path(), u("sem-abastecimentos"));
    EXPECT_TRUE(texto.contains(QRegularExpression(u("V01 +Carro V01 +MT-V01 +Bruno")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u("Ano de Matrícula : 2019 até 2021")));
    const QList<TestRegistos::Palavra> ps = TestRegistos::palavras(pasta.path() + u("/sem-abastecimentos.pdf"));
    const auto esquerda = [&](const QString &w) { return TestRegistos::palavra(ps, w).esquerda; };
    EXPECT_NEAR(esquerda(u("V01")), 14, 0.5);
    EXPECT_NEAR(esquerda(u("MT-V01")), 120, 0.5);
    EXPECT_NEAR(esquerda(u("Bruno")), 140, 0.5);
    EXPECT_NEAR(esquerda(u("Fevereiro")), 11, 0.5);
    EXPECT_NEAR(esquerda(u("Condutor")), 140, 0.5);
}

TEST_F(Sem, Golden)
{
    frota();
    TestGolden::confere(*imprime(filtros(false)), u("sem-abastecimentos-geral"));
    FiltrosHistorico f = filtros(true);
    f.proprios = {u("S"), u("2020"), u("2020")};
    const auto doc = imprime(f);
    TestGolden::confere(*doc, u("sem-abastecimentos-marca"));
    TestShots::guarda(*doc, u("sem-abastecimentos-marca"));
}

} // namespace
} // namespace FicheiroSemAbastecimentosTest
