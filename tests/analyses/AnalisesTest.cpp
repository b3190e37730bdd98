// The cost analyses' figures on a small fleet worked out by hand: each kind over two years, a
// vehicle bought in year two, one without cost, an acquisition date that is no date, Null
// amounts, a leap February, an insurance before the first fill and dates outside every month.
// The grouped read against Auto.Custos_Totais_cur for every vehicle, year and month; the month's
// expense lines against its figure; the global analysis's time and quotients; and the three
// printouts through the one run against their golden files.
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/SaidaGuardada.h"
#include "support/Sessao.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/cPrinter.h"
#include "reports/Relatorio.h"
#include "analyses/AnaliseCustos.h"
#include "analyses/AnaliseDespesas.h"
#include "analyses/AnaliseGlobal.h"
#include "analyses/ImpressaoCustos.h"
#include "vehicle/Auto.h"

#include <QImage>
#include <gtest/gtest.h>

namespace FicheiroAnalisesTest {

namespace {

// The parse result is dereferenced without a check, so the literal must be a number that
// Money::parse accepts.
Money m(const char *t) { return *Money::parse(QString::fromLatin1(t)); }

// Seeds one small fleet for the database tests. V1 has costs of every kind, V2 has a fill from the
// year before it was bought, V3 has no cost and V4 has an acquisition date that cannot be read.
// The expected figures below are sums of these rows, so a changed amount or date has to be
// followed through every test that uses the vehicle.
class Analises : public TestSessao::ComEmpresa {
protected:
    // Receives the printed document while installed as the output; corre() takes the result from
    // its doc member.
    TestSaida::Guarda saida;

    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through empresa.
        ComEmpresa::SetUp();
        // The expected texts depend on these settings: two decimals and groups of three digits
        // give "1,770.75". The filter setting starts at N, and the Golden test switches it to S
        // for its second document.
        MainMod::CasasDec = 2;
        MainMod::Agrupamento = u("3");
        MainMod::MostraFiltrosCab = u("N");
        Impressao::instalaSaida(&saida);
        // V1 works out as 500 in 2014 (insurance alone). 2015 is 100 + 300 + 40 + 10 = 450, and
        // 2016 is 50.5 + 25 + 45.25 + 20 + 30 + 1600 = 1770.75. The Null amounts add nothing. The
        // fills of 9 and 7, dated 2016-13-05 and with an empty date, belong to no year or month
        // and count only in the global figures.
        empresa.exec({
            u("INSERT INTO TabViaturas (Codigo, Matricula, Descricao, DataAquisicao, TotalUnidades, UnidadeContagem) VALUES "
              "('V1', 'AA-01-01', 'Carro Um', '2014-03-01', 1000, 'Km'), ('V2', 'BB-02-02', 'Carro Dois', '2016-05-10', 0, 'Km'), "
              "('V3', 'CC-03-03', 'Sem Custos', '', 0, 'Km'), ('V4', 'DD-04-04', 'Data Errada', 'xx', 0, 'H')"),
            u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Bomba Central')"),
            u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Valor, Fornecedor, NumKilometros) VALUES "
              "('V1', '2015-01-10', 100, 'F1', 1500), ('V1', '2016-02-29', 50.5, 'F1', 2000), ('V1', '2016-03-01', 25, 'F1', 2100), "
              "('V2', '2015-05-01', 70, 'F1', 10), ('V2', '2016-06-01', 80, 'F1', 20), "
              "('V1', '2016-13-05', 9, 'F1', 0), ('V1', '', 7, 'F1', 0)"),
            u("INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas) VALUES "
              "('V1', '2015-06-01', '10:00', 300), ('V1', '2016-02-10', '09:00', NULL)"),
            u("INSERT INTO TabViaturasInspeccoes (Viatura, Data, Hora, Valor, Fornecedor) VALUES "
              "('V1', '2015-02-28', '08:00', 40, 'F1'), ('V1', '2016-11-30', '08:00', 45.25, 'F1')"),
            u("INSERT INTO TabViaturasReparacoes (Viatura, Data, Hora, DespesasMaterial, DespesasServicos, Fornecedor) VALUES "
              "('V1', '2015-12-31', '12:00', 10, NULL, 'F1'), ('V1', '2016-07-01', '12:00', 20, 30, 'F1'), "
              "('V4', '2016-09-09', '12:00', 1.2345, 0.0001, 'F1')"),
            u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES "
              "('V1', '2014-12-01', 500), ('V1', '2016-01-01', 1600), ('V2', '2016-06-01', NULL)"),
        });
    }
    // The installed pointer refers to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { Impressao::instalaSaida(nullptr); }

    // Runs one drawing through the report run with no database base and the screen as destination,
    // then hands back the document that the installed output received. Callers dereference the
    // result, so a run that prints nothing must not go unnoticed.
    std::shared_ptr<Impressao::Documento> corre(const Relatorio::Desenho &desenho)
    {
        // Clearing the last document keeps a run that prints nothing from returning the one before
        // it.
        saida.doc.reset();
        // EXPECT is used because a fatal ASSERT can only stand in a function returning void, and
        // this one returns the document.
        EXPECT_EQ(Relatorio::corre({.titulo = u("Documento"), .janela = TestCaller::window(), .base = Relatorio::Base::Nenhuma, .destino = Relatorio::Destino::Ecra,
                                    .semRegistos = {}},
                                   {}, desenho),
                  Relatorio::Fim::Impresso);
        return saida.doc;
    }
};

// Compares two independent ways to the same sums: one grouped query for the whole fleet, and one
// total per vehicle and period. They must agree for empty periods too.
TEST_F(Analises, TheGroupedReadIsTheCostTotalOfEveryVehicleYearAndMonth)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const auto anos = Auto.Anos_Custos(&cn);
    ASSERT_TRUE(anos.ok());
    ASSERT_TRUE(anos->has_value());
    EXPECT_EQ((*anos)->first, 2014); // the insurance before the first fill opens the range
    EXPECT_EQ((*anos)->second, 2016);
    for (const auto agrupamento : {DadosAuto::Agrupamento::Ano, DadosAuto::Agrupamento::Mes}) {
        // The range runs a year past the costs on either side, so 2013 and 2017 are checked as
        // periods without cost.
        const auto grupos = Auto.Custos_Agrupados({}, agrupamento, u("2013-01-01"), u("2017-12-31"), &cn);
        ASSERT_TRUE(grupos.ok()) << grupos.error().text.toStdString();
        // The key joins vehicle and period, as in "V1|2016" or "V1|2016-02".
        QHash<QString, Money> lidos;
        for (const auto &g : *grupos) lidos.insert(g.viatura + u'|' + g.periodo, g.total);
        // Counts the totals that are not zero, since two reads that both came back empty would
        // also agree. By year the fleet has six: V1 in 2014, 2015 and 2016, V2 in 2015 and 2016,
        // and V4 in 2016.
        int comCusto = 0;
        for (const QString &v : {u("V1"), u("V2"), u("V3"), u("V4")})
            for (int ano = 2013; ano <= 2017; ++ano)
                for (int mes = 1; mes <= (agrupamento == DadosAuto::Agrupamento::Ano ? 1 : 12); ++mes) {
                    // The month is padded to two digits so that the text equals the period of the
                    // grouped read: February 2016 is "2016-02".
                    const QString p = agrupamento == DadosAuto::Agrupamento::Ano
                                          ? QString::number(ano)
                                          : QStringLiteral("%1-%2").arg(ano).arg(mes, 2, 10, QLatin1Char('0'));
                    const QString de = agrupamento == DadosAuto::Agrupamento::Ano ? p + u("-01-01") : p + u("-01");
                    // Every month ends at "-31", also the short ones. The bound is a text that
                    // sorts after any real day of the month, so "2016-02-29" lies below
                    // "2016-02-31".
                    const QString ate = agrupamento == DadosAuto::Agrupamento::Ano ? p + u("-12-31") : p + u("-31");
                    const auto total = Auto.Custos_Totais_cur(v, de, ate, &cn);
                    ASSERT_TRUE(total.ok());
                    // A period without a group gives the default Money, which is zero, so a
                    // missing row and a total of zero count as equal.
                    EXPECT_EQ(lidos.value(v + u'|' + p), *total) << v.toStdString() << ' ' << p.toStdString();
                    if (*total != Money()) ++comCusto;
                }
        EXPECT_GT(comCusto, 3);
    }
    // A selection restricts the vehicles; a column outside the filter's is refused.
    const auto so = Auto.Custos_Agrupados({{u("Codigo"), u("V2")}}, DadosAuto::Agrupamento::Ano, {}, {}, &cn);
    ASSERT_TRUE(so.ok());
    // Empty bounds leave the period open, so V2 gives one row for 2015 and one for 2016. The
    // grouped read does not look at the acquisition date: the 2015 fill is there although V2 was
    // bought in 2016.
    ASSERT_EQ(so->size(), 2);
    // The second row is 2016: the fill of 80, with the Null insurance adding nothing.
    EXPECT_EQ(so->at(1).total, m("80"));
    EXPECT_FALSE(Auto.Custos_Agrupados({{u("Matricula; DROP TABLE x"), u("V2")}}, DadosAuto::Agrupamento::Ano, {}, {}, &cn).ok());
}

// Checks the analysis as the user sees it: the text of each year cell, the vehicle's total and the
// twelve months. Unlike the grouped read, the cells and the total respect the acquisition date.
TEST_F(Analises, YearCellsTotalsAndMonthsAsWorkedOutByHand)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // Collects the progress calls, one after each vehicle, so the order and the number of steps
    // can be checked afterwards.
    QList<int> progresso;
    const auto a = AnaliseCustos::leAnual(cn, {}, [&](int feito, int total) {
        EXPECT_EQ(total, 4);
        progresso << feito;
    });
    ASSERT_TRUE(a.ok()) << a.error().text.toStdString();
    EXPECT_EQ(progresso, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(a->anos(), (QList<int>{2014, 2015, 2016}));
    ASSERT_EQ(a->viaturas.size(), 4);
    // A cell has three states: no value for a year before the vehicle was bought, a single blank
    // for a year without cost, and the formatted amount otherwise.
    struct Caso {
        const char *viatura;
        std::optional<QString> c2014, c2015, c2016;
        const char *total;
    };
    // The total adds the unrounded amounts of the years that have a cell. V4 shows 1.23 but totals
    // 1.2345 + 0.0001 = 1.2346, and V2 totals 80 because the 70 of 2015 is left out.
    const Caso casos[] = {
        {"AA-01-01 - Carro Um", u("500.00"), u("450.00"), u("1,770.75"), "2720.75"},
        {"BB-02-02 - Carro Dois", std::nullopt, std::nullopt, u("80.00"), "80"}, // bought in 2016: 2015's fill left out
        {"CC-03-03 - Sem Custos", u(" "), u(" "), u(" "), "0"},
        {"DD-04-04 - Data Errada", u(" "), u(" "), u("1.23"), "1.2346"},          // no date: no year skipped
    };
    for (int i = 0; i < 4; ++i) {
        const AnaliseCustos::LinhaViatura &l = a->viaturas[i];
        EXPECT_EQ(l.viatura, u(casos[i].viatura));
        EXPECT_EQ(l.celula(2014), casos[i].c2014) << i;
        EXPECT_EQ(l.celula(2015), casos[i].c2015) << i;
        EXPECT_EQ(l.celula(2016), casos[i].c2016) << i;
        EXPECT_EQ(l.total, m(casos[i].total)) << i;
    }
    const auto meses = AnaliseCustos::leMensal(cn, u("V1"), 2016);
    ASSERT_TRUE(meses.ok());
    // Index 0 is January. July is 20 + 30 from one repair, and February is the fill of 50.5 alone,
    // since the accident of that month has a Null amount. The fill dated 2016-13-05 shows in no
    // month.
    const char *esperados[12] = {"1600", "50.5", "25", "0", "0", "0", "50", "0", "0", "0", "45.25", "0"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ((*meses)[size_t(i)], m(esperados[i])) << i + 1;
    // A filter picks the vehicles; none found is an empty analysis.
    const auto nada = AnaliseCustos::leAnual(cn, {{u("Marca"), u("NADA")}});
    ASSERT_TRUE(nada.ok());
    EXPECT_TRUE(nada->viaturas.isEmpty());
}

// Ties the yearly analysis to the two reads it must match: its first and last year are those of
// Auto.Anos_Custos, and each vehicle's costs are the groups of Auto.Custos_Agrupados over that
// range.
TEST_F(Analises, TheYearLoadIsTheFleetsRangeAndTheGroupedReadOverIt)
{
    // Dates that only look like a year, a year of a vehicle not in the list (it opens the range),
    // a code in another letter case, and a vehicle row with no number.
    empresa.exec({u("INSERT INTO TabViaturas (NumRegisto, Codigo, Matricula, Descricao) "
                    "VALUES (0, 'V0', 'ZZ-00-00', 'Sem Numero')"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Valor) VALUES "
                    "('X9', '2012-04-04', 3), ('v1', '2015-07-07', 5), ('V1', '201a-05-01', 11), ('V1', ' 2016-1-01', 13), "
                    "('V1', '2016-1-05', 17), ('V1', '+201-01-01', 19), ('V1', '2016', 23), ('V2', NULL, 29), ('V0', '2016-01-01', 31)"),
                  u("INSERT INTO TabViaturasSeguros (Viatura, DataSeguro, CustoSeguro) VALUES ('V2', '2017-12-31', 37), "
                    "('V2', '2017-12-32', 41)")});
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const auto anos = Auto.Anos_Custos(&cn);
    ASSERT_TRUE(anos.ok() && anos->has_value());
    // The fill of X9 in 2012 sets the start and the insurance of 2017-12-31 the end. None of the
    // malformed dates moves either one.
    EXPECT_EQ(**anos, (std::pair{2012, 2017}));
    // The second pass selects V1 alone and still expects 2012 to 2017: the year columns come from
    // the whole fleet, not from the selected vehicles.
    for (const AnaliseCustos::Selecao &selecao : {AnaliseCustos::Selecao{}, AnaliseCustos::Selecao{{u("Codigo"), u("V1")}}}) {
        const auto a = AnaliseCustos::leAnual(cn, selecao);
        ASSERT_TRUE(a.ok()) << a.error().text.toStdString();
        EXPECT_EQ(a->primeiro, 2012);
        EXPECT_EQ(a->ultimo, 2017);
        const auto grupos = Auto.Custos_Agrupados(selecao, DadosAuto::Agrupamento::Ano, u("2012-01-01"), u("2017-12-31"), &cn);
        ASSERT_TRUE(grupos.ok());
        // Expected costs by vehicle and year, with the code folded to one case so that "v1" and
        // "V1" meet in one entry.
        QHash<QString, QMap<int, Money>> esperados;
        for (const auto &g : *grupos) {
            // operator[] creates a zero the first time, and later groups are added to it. In 2015
            // the 5 stored under "v1" joins the 450 of "V1".
            Money &e = esperados[g.viatura.toCaseFolded()][g.periodo.toInt()];
            e = *Money::soma(e, g.total);
        }
        // Still four vehicles without a selection: V0 has a row but the number 0, and X9 has costs
        // but no row, so neither is listed.
        ASSERT_EQ(a->viaturas.size(), selecao.isEmpty() ? 4 : 1);
        // Comparing whole maps also checks that a year without cost has no entry, rather than an
        // entry of zero.
        for (const AnaliseCustos::LinhaViatura &l : a->viaturas)
            EXPECT_EQ(l.custos, esperados.value(l.codigo.toCaseFolded())) << l.codigo.toStdString();
    }
    const auto a = AnaliseCustos::leAnual(cn, {{u("Codigo"), u("V2")}});
    ASSERT_TRUE(a.ok());
    ASSERT_EQ(a->viaturas.size(), 1);
    // The map keeps the 70 of 2015 although V2 was bought in 2016; leaving that year out is the
    // work of the cell and the total. The 37 dated 2017-12-31 counts, while the 41 dated
    // 2017-12-32 and the fill with a Null date do not.
    EXPECT_EQ(a->viaturas[0].custos, (QMap<int, Money>{{2015, m("70")}, {2016, m("80")}, {2017, m("37")}}));
}

// The expense list goes through the table TransaViaturas, where each user has rows of their own. A
// new fill first removes that user's earlier rows, whatever vehicle they were for.
TEST_F(Analises, AMonthsLinesAddUpToItsFigureAndReplaceTheUsersEarlierRows)
{
    // A row left by the same user for another vehicle. It must be gone after the fills below.
    empresa.exec({u("INSERT INTO TransaViaturas (Utilizador, Viatura, Data, Descricao, Fornecedor, Valor) "
                    "VALUES ('%1', 'V9', '2000-01-01', 'Antiga', '', 1)").arg(MainMod::Utilizador)});
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    for (int ano : {2015, 2016})
        for (int mes = 1; mes <= 12; ++mes) {
            // Year and month go in as plain texts, the month without a leading zero.
            const auto d = AnaliseDespesas::le(cn, u("V1"), QString::number(ano), QString::number(mes));
            ASSERT_TRUE(d.ok()) << d.error().text.toStdString();
            const auto figura = AnaliseCustos::leMensal(cn, u("V1"), ano);
            // Adds up the lines of the month. A month without lines stays at zero, which is also
            // its figure in the monthly analysis.
            Money::Conta soma;
            for (const auto &l : d->linhas) soma += l.valor;
            EXPECT_EQ(*soma, (*figura)[size_t(mes - 1)]) << ano << '-' << mes;
        }
    const auto fev = AnaliseDespesas::le(cn, u("V1"), u("2016"), u("2"));
    ASSERT_TRUE(fev.ok());
    EXPECT_EQ(fev->legenda, u("Despesas da Viatura Carro Um (AA-01-01)"));
    // The lines come by date: the accident of the 10th, then the fill of the 29th. An expense
    // without an amount is still listed, with the value zero.
    ASSERT_EQ(fev->linhas.size(), 2);
    EXPECT_EQ(fev->linhas[0].data, u("2016-02-10"));
    EXPECT_EQ(fev->linhas[0].descricao, u("Acidente"));
    EXPECT_EQ(fev->linhas[0].fornecedor, u("Condutor : ")); // no driver
    EXPECT_EQ(fev->linhas[0].valor, Money());               // a Null amount
    EXPECT_EQ(fev->linhas[1].data, u("2016-02-29"));         // the leap day, in February's "-31" range
    EXPECT_EQ(fev->linhas[1].fornecedor, u("Bomba Central"));
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TransaViaturas WHERE Viatura = 'V9'")), u("0"));
    // The limits are texts, with the month padded to two digits: "1" becomes "2015-01-01".
    EXPECT_EQ(AnaliseDespesas::limites(u("2015"), u("1")).primeiro, u("2015-01-01"));
    EXPECT_EQ(AnaliseDespesas::limites(u("2015"), u("12")).ultimo, u("2015-12-31"));
}

// A fill deletes the user's rows and then inserts the new ones. Both have to succeed or fail
// together, or a refused insert would leave the user with an empty list.
TEST_F(Analises, AFillThatFailsKeepsNothingAndShowsNoEarlierLines)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // Leaves the two lines of February 2016 in the table; the last check counts them.
    ASSERT_TRUE(AnaliseDespesas::le(cn, u("V1"), u("2016"), u("2")).ok());
    // Only the right to insert is taken away, so the delete before it can still run and has to be
    // undone.
    empresa.exec({u("REVOKE INSERT ON TransaViaturas FROM %1").arg(papelEmpresa())});
    DbConnection outra;
    ASSERT_TRUE(MainMod::LigaGeral(outra).ok());
    // June 2015 has a line, the accident of 300, so the fill does come to an insert.
    const auto d = AnaliseDespesas::le(outra, u("V1"), u("2015"), u("6"));
    EXPECT_FALSE(d.ok());
    // The earlier fill's rows are still there, untouched by the rolled-back delete.
    EXPECT_EQ(empresa.scalar(u("SELECT count(*) FROM TransaViaturas WHERE Utilizador = '%1'").arg(MainMod::Utilizador)), u("2"));
}

TEST(AnaliseGlobal_, ElapsedTime)
{
    // Both end days count: 2015-01-31 to 2015-02-01 is 2 days and touches 2 months. A part week
    // counts as one, so 29 days are 5 weeks, while years are complete sets of twelve months: 12
    // give 1 and 2 give 0. A missing date makes all four zero.
    struct Caso {
        const char *de, *ate;
        qint64 meses, anos, semanas, dias;
    } casos[] = {
        {"2015-01-10", "2015-12-20", 12, 1, 50, 345},
        {"2015-01-31", "2015-02-01", 2, 0, 1, 2},
        {"2016-02-01", "2016-02-29", 1, 0, 5, 29},
        {"2014-12-01", "2016-11-30", 24, 2, 105, 731},
        {"", "2016-11-30", 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        const auto t = AnaliseGlobal::tempos(QString::fromLatin1(c.de), QString::fromLatin1(c.ate));
        EXPECT_EQ(t.meses, c.meses) << c.de;
        EXPECT_EQ(t.anos, c.anos) << c.de;
        EXPECT_EQ(t.semanas, c.semanas) << c.de;
        EXPECT_EQ(t.dias, c.dias) << c.de;
    }
}

TEST(AnaliseGlobal_, QuotientsInFloatingPointAndEmptyWhereTheDivisorIsZero)
{
    TestState::GlobalState estado;
    MainMod::CasasDec = 2;
    MainMod::Agrupamento = u("3");
    // 12345 Km for 6000 over two days that touch two months. The years are 0, which leaves the
    // rows per year without a divisor.
    AnaliseGlobal::Figuras f{u("Km"), m("12345"), m("6000"), u("2015-01-31"), u("2015-02-01")};
    const Result<AnaliseGlobal::Resultados> lidos = AnaliseGlobal::resultados(f);
    ASSERT_TRUE(lidos);
    const AnaliseGlobal::Resultados &r = *lidos;
    ASSERT_EQ(r.custos.size(), 8);
    EXPECT_EQ(r.custos[5].rotulo, u("Custo por Km"));
    EXPECT_EQ(r.custos[5].texto().texto, u("0.49"));
    EXPECT_EQ(r.custos[6].rotulo, u("Custo a Cada 100 Km"));
    EXPECT_EQ(r.custos[6].texto().texto, u("48.60"));
    // 6000 / 12345 x 1000 is 486.03 when rounded once at the end; multiplying a quotient already
    // cut to four places would give 486.00.
    EXPECT_EQ(r.custos[7].texto().texto, u("486.03")); // never 0.4860 x 1000
    EXPECT_EQ(r.custos[1].texto().texto, QString());    // per year: Y is 0
    EXPECT_EQ(r.unidades[1].texto().texto, QString());
    EXPECT_EQ(r.unidades[0].texto().texto, u("12,345.0"));
    // 12345 / 2 = 6172.5. Units are shown with one decimal, costs with two.
    EXPECT_EQ(r.unidades[2].texto().texto, u("6,172.5"));
    EXPECT_EQ(r.tempos[1].texto().texto, u("2"));
    // No fill: the times are 0 and every per-time row empty, the totals and per-unit rows shown.
    f.primeira.clear();
    const Result<AnaliseGlobal::Resultados> semTempos = AnaliseGlobal::resultados(f);
    ASSERT_TRUE(semTempos);
    const AnaliseGlobal::Resultados &s = *semTempos;
    EXPECT_EQ(s.tempos[0].texto().texto, u("0"));
    EXPECT_EQ(s.custos[0].texto().texto, u("6,000.00"));
    // Rows 1 to 4 are the costs per unit of time. They have no divisor now, while row 5 divides by
    // the distance and keeps its value.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.custos[i].texto().texto, QString()) << i;
    EXPECT_EQ(s.custos[5].texto().texto, u("0.49"));
    // A distance not above 0: the three lists are empty.
    f.distancia = Money();
    ASSERT_TRUE(AnaliseGlobal::resultados(f));
    EXPECT_TRUE(AnaliseGlobal::resultados(f)->vazio());
}

// A cost at exactly either end of the amount's range over one month and one week is that cost:
// the double of the quotient lies past the range, the exact quotient stands in. A quotient no
// amount holds is error 6 named by its caption, never an empty row.
TEST(AnaliseGlobal_, AtTheRangesEndsTheCostPerMonthAndPerWeekAreShown)
{
    TestState::GlobalState estado;
    MainMod::CasasDec = 2;
    MainMod::Agrupamento = u("3");
    // The expected texts are the two ends of the range at the two decimals set above.
    const struct {
        const char *nome;
        Money custo;
        QString texto;
    } fins[] = {{"top", Money::max(), u("922,337,203,685,477.58")}, {"foot", Money::min(), u("-922,337,203,685,477.58")}};
    for (const auto &fim : fins) {
        // Names the end of the range in the message of any failure below.
        SCOPED_TRACE(fim.nome);
        // One month, one week, two days: only the day's quotient fits as a double.
        const AnaliseGlobal::Figuras f{u("Km"), m("2000"), fim.custo, u("2015-03-02"), u("2015-03-03")};
        const Result<AnaliseGlobal::Resultados> r = AnaliseGlobal::resultados(f);
        ASSERT_TRUE(r) << r.error().text.toStdString();
        const struct {
            qsizetype i;
            const char *rotulo;
        } linhas[] = {{0, "Custo Total"}, {2, "Custo por Mês"}, {3, "Custo por Semana"}};
        for (const auto &l : linhas) {
            EXPECT_EQ(r->custos[l.i].rotulo, u(l.rotulo));
            EXPECT_EQ(r->custos[l.i].texto().texto, fim.texto) << l.rotulo;
        }
        EXPECT_EQ(r->custos[1].texto().texto, QString()); // per year: Y is 0
        // Over half a Km the cost per Km passes the range.
        const Result<AnaliseGlobal::Resultados> meio = AnaliseGlobal::resultados({u("Km"), m("0.5"), fim.custo, u("2015-03-02"), u("2015-03-03")});
        ASSERT_FALSE(meio);
        EXPECT_EQ(meio.error().number, 6);
        // The sign of the cost decides the wording: above the maximum for a positive cost, below
        // the minimum for a negative one.
        EXPECT_EQ(meio.error().text, u("O valor de «Custo por Km»") +
                                         (fim.custo > Money() ? u(" excede o valor máximo!") : u(" é inferior ao valor mínimo!")));
    }
}

TEST_F(Analises, TheGlobalFiguresOfTheTickedVehicles)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // V1: 2100 read, 1000 at acquisition; V3 has no reading (its 0 units take nothing off); V9 is gone.
    empresa.exec({u("UPDATE TabViaturas SET TotalUnidades = 500 WHERE Codigo = 'V3'")});
    // The distance is the reading less the units at acquisition: 2100 - 1000 = 1100 for V1 and 20
    // - 0 = 20 for V2. V3 has 500 units but no fill, so it adds 0 and not -500.
    const auto f = AnaliseGlobal::calcula(cn, {u("V1"), u("V3"), u("V9"), u("V2")});
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f->distancia, m("1120")); // and V2's 20
    // Over all time the fills dated outside every month count too (16); V2's 2015 fill as well.
    EXPECT_EQ(f->custo, *Money::soma(m("2736.75"), m("150")));
    // The time starts at the first fill that has a date. The insurance of 2014-12-01 is earlier
    // but is not a fill.
    EXPECT_EQ(f->primeira, u("2015-01-10"));
    EXPECT_EQ(f->ultima, *Auto.Ultima_PData_Movimento_str(u("V1"), &cn));
    EXPECT_EQ(f->unidade, u("Km"));
    EXPECT_EQ(AnaliseGlobal::calcula(cn, {u("V1"), u("V4"), u("V9")})->unidade, u("H")); // the last vehicle read
}

// Draws each printout from fixed figures and compares it with its golden file. Page state is
// changed between the documents, so their order matters: p grows and shrinks, and the header
// settings carry over to later runs.
TEST_F(Analises, Golden)
{
    AnaliseCustos::PaginaCustos p;
    p.legenda = u("Análise de Custos");
    p.filtros = {u("Todas"), u("Todas"), u("Todos"), u("Todas"), u("Todas"), u("Todos")};
    // A plain white picture stands for both charts, so the golden files do not depend on how a
    // chart is drawn.
    QImage imagem(160, 160, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    p.graficoAnual = p.graficoMensal = imagem;
    p.anos = {{u("2014"), m("500")}, {u("2015"), m("450")}, {u("2016"), m("1770.75")}};
    for (int i = 1; i <= 12; ++i) p.meses.append({QStringLiteral("Mês %1").arg(i), Money::fromInt(i * 1000)});
    TestGolden::confere(*corre(Relatorio::desenhoSimples([&](cPrinter &prt) {
                             AnaliseCustos::desenha(prt, p);
                             return true;
                         })),
                         u("analise-custos"));
    MainMod::MostraFiltrosCab = u("S");
    // A long yearly list goes on over a page under both tables' headings.
    for (int ano = 1980; ano < 2014; ++ano) p.anos.prepend({QString::number(ano), Money::fromInt(ano)});
    TestGolden::confere(*corre(Relatorio::desenhoSimples([&](cPrinter &prt) {
                             AnaliseCustos::desenha(prt, p);
                             return true;
                         })),
                         u("analise-custos-filtros"));

    // A tall header (a 60 mm logo): the tables start under the pictures, not at 146 mm.
    empresa.exec({u("INSERT INTO ParamGeral (ImpLinha1Cab, Logo_Largura, Logo_Altura) VALUES ('Transportes do Norte', 30, 60)")});
    MainMod::ImpImgCab = 1;
    // Keeps the first three rows, which are now 2013, 2012 and 2011, so the table is short again.
    p.anos = p.anos.mid(0, 3);
    const auto alto = corre(Relatorio::desenhoSimples([&](cPrinter &prt) {
        AnaliseCustos::desenha(prt, p);
        return true;
    }));
    // Reset before the assertion, because a failed ASSERT leaves the test at once and the setting
    // is global.
    MainMod::ImpImgCab = 0;
    ASSERT_TRUE(alto);
    // Lowest edge of the pictures and top of the first low box on page one. Zero means not found
    // yet, so a page without such a box fails both checks below.
    double fundoImagem = 0, topoTabela = 0;
    for (const Impressao::Elemento &e : alto->paginas[0].elementos) {
        if (const auto *i = std::get_if<Impressao::Imagem>(&e); i && i->rect.width() > 0) fundoImagem = std::max(fundoImagem, i->rect.bottom());
        // Only boxes lower than 5 mm count as table boxes; taller ones are passed over.
        if (const auto *c = std::get_if<Impressao::Caixa>(&e); c && topoTabela == 0 && c->rect.height() < 5 * Impressao::TwipsPorMm)
            topoTabela = c->rect.top();
    }
    EXPECT_GT(topoTabela, fundoImagem);
    // Positions are in twips, hence the division to compare in millimetres.
    EXPECT_GT(topoTabela / Impressao::TwipsPorMm, 146 + 10);
    TestGolden::confere(*alto, u("analise-custos-cabecalho"));

    AnaliseDespesas::Despesas d{u("Despesas da Viatura Carro Um (AA-01-01)"), {}};
    // Seventy lines whose days run from 01 to 28 and start again, with a supplier too long for its
    // column and an amount that has to be rounded to two decimals.
    for (int i = 0; i < 70; ++i)
        d.linhas.append({QStringLiteral("2016-02-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), u("Abastecimento"),
                         u("Bomba Central com um nome muito comprido que não cabe na coluna"), m("10.005")});
    // The preparation can fail, so it is checked here, before the drawing starts.
    const Result<AnaliseDespesas::Listagem> listagem = AnaliseDespesas::prepara(d);
    ASSERT_TRUE(listagem.ok());
    // The run expects true or false, so only a listing drawn to its end counts as success.
    TestGolden::confere(*corre(Relatorio::desenhoSimples([&](cPrinter &prt) { return AnaliseDespesas::desenha(prt, *listagem) == Relatorio::Desenhado::Inteiro; })),
                         u("analise-despesas"));

    // These dates give 12 months and 1 year, so the rows per year are filled here, unlike in the
    // quotient test.
    const Result<AnaliseGlobal::Resultados> resultados = AnaliseGlobal::resultados({u("Km"), m("12345"), m("6000"), u("2015-01-10"), u("2015-12-20")});
    ASSERT_TRUE(resultados);
    AnaliseGlobal::Impressao g{u("Análise Global"), {}, *resultados};
    for (int i = 0; i < 80; ++i) g.viaturas.append({QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("MT-%1 - Carro").arg(i)});
    TestGolden::confere(*corre(Relatorio::desenhoSimples([&](cPrinter &prt) { return AnaliseGlobal::desenha(prt, g); })),
                         u("analise-global"));
    // Takes a function rather than a finished document, so the report can be drawn again inside
    // the call, and compares with the same golden name.
    TestGolden::confereLivroComOutrosSeparadores(
        [&] { return corre(Relatorio::desenhoSimples([&](cPrinter &prt) { return AnaliseGlobal::desenha(prt, g); })); }, u("analise-global"));
}

} // namespace

} // namespace FicheiroAnalisesTest
