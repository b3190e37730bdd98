// The history reports without their window: the cell formats, the filters' conditions and query
// against the test server, the layout rules of the builder (page head, groups, totals, page
// breaks) and the golden output of each report in both orders across a page break.
#include "print/PrintTestUtil.h"
#include "support/Caller.h"
#include "support/Golden.h"
#include "support/GlobalState.h"
#include "support/Sessao.h"
#include "support/Shots.h"
#include "support/Text.h"

#include "core/MainMod.h"
#include "core/Textos.h"
#include "db/Openers.h"
#include "print/Documento.h"
#include "print/Captura.h"
#include "print/cPrinter.h"
#include "reports/Formatos.h"
#include "reports/Historicos.h"

#include <QProcess>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace FicheiroHistoricoTest {

namespace {

using namespace Historico;
using PrintTest::ME;

// The parsed result is dereferenced unchecked, so s must be a valid amount, written with "." for
// the decimals whatever separator the test has set.
Money m(const char *s) { return *Money::parse(QString::fromLatin1(s)); }

// Rows made by the test with the totals the run sums for them.
Lidas comTotais(const Descricao &d, const FiltrosHistorico &f, const QList<Linha> &linhas)
{
    // The totals come from the reports' own soma(), so the drawing tests check summing too. If it
    // fails, the test is marked as failed and empty totals are passed on, so the drawing still has
    // something to work with.
    Result<Relatorio::Totais> s = soma(d, f, linhas);
    EXPECT_TRUE(s.ok()) << (s ? "" : s.error().text.toStdString());
    return {linhas, s ? std::move(s).value() : Relatorio::Totais{}};
}

// Fixture for checks that need no company session: the cell formats and the text of the query. The
// trailing underscore keeps the name apart from the Formatos namespace the tests call.
class Formatos_ : public TestState::Test {};

// Two formats are compared for the same values: montante() groups thousands and pads to a number
// of decimals, while numero() writes the value as it is, with the regional decimal separator and
// no grouping.
TEST_F(Formatos_, AmountsDatesAndPlainNumbers)
{
    // The regional separators are set the opposite way round from the printed ones. An amount that
    // followed them would come out as "1.234,50" instead of "1,234.50" and fail.
    MainMod::SeparadorDecimal = u(",");
    MainMod::SeparadorMilhares = u(".");
    MainMod::Agrupamento = u("3");
    MainMod::CasasDec = 2;
    struct Caso {
        std::optional<Money> valor;
        int decimais;
        QString montante, numero;
    };
    const Caso casos[] = {
        {m("1234.5"), 2, u("1,234.50"), u("1234,5")},     // "," and "." whatever the regional ones
        {m("1.005"), 2, u("1.01"), u("1,005")},           // half away from zero, exactly
        {m("-1234567.25"), 0, u("-1,234,567"), u("-1234567,25")},
        {m("7"), 2, u("7.00"), u("7")},                    // no decimals without a fraction
        {m("0.0001"), 4, u("0.0001"), u("0,0001")},
        {m("-0.25"), -1, u("-0.25"), u("-0,25")},         // the company's decimals; minus kept
        {std::nullopt, 2, QString(), QString()},           // Null: an empty cell
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Formatos::montante(c.valor, c.decimais).texto, c.montante) << c.montante.toStdString();
        EXPECT_EQ(Formatos::numero(c.valor).texto, c.numero) << c.numero.toStdString();
    }
    // Sums stay exact: 1 + 0.005 is 1.005, which prints "1.01" (in a double it is below 1.005).
    EXPECT_EQ(Formatos::montante(*Money::soma(m("1"), m("0.005")), 2).texto, u("1.01"));
    // The separator is passed in, so the result has a point even though the regional one is a
    // comma here.
    EXPECT_EQ(Textos::numeroSimples(m("12.5"), QStringView(u".")), u("12.5"));
    EXPECT_EQ(Formatos::data(u("2024-03-05")).texto, u("05-03-2024"));
    EXPECT_EQ(Formatos::data(QString()).texto, QString());
    // A date after the same date, after another, and after the regional format changed.
    const QString formato = MainMod::FormatoData;
    // The order of the entries matters: each call follows one with the same date, another date or
    // another format, so a result kept from the previous call and wrongly reused would show. The
    // fourth entry has the third's date but must change from "06-03-2024" to "2024/03/06". An
    // empty format means day-month-year, and text that is no date comes back unchanged.
    const struct {
        const char *formato, *armazenada, *esperado;
    } datas[] = {{"", "2024-03-05", "05-03-2024"},         {"", "2024-03-05", "05-03-2024"},
                 {"", "2024-03-06", "06-03-2024"},         {"yyyy/MM/dd", "2024-03-06", "2024/03/06"},
                 {"yyyy/MM/dd", "2024-03-06", "2024/03/06"}, {"", "2024-03-06", "06-03-2024"},
                 {"", "", ""},                              {"", "não é data", "não é data"},
                 {"", "2024-03-06", "06-03-2024"}};
    for (const auto &d : datas) {
        MainMod::FormatoData = QString::fromUtf8(d.formato);
        EXPECT_EQ(Formatos::data(QString::fromUtf8(d.armazenada)).texto, QString::fromUtf8(d.esperado)) << d.formato << " " << d.armazenada;
    }
    MainMod::FormatoData = formato;
}

// The codes are filled in as 1, 0, 9 on purpose: the conditions must come out in catalogue order,
// then the date, then the extra filter. Of the five values set, the blank one yields nothing,
// which leaves four.
TEST_F(Formatos_, ConditionsAreCatalogueColumnsWithBoundValuesInTheFramesOrder)
{
    const Descricao &d = Historicos::alugueres();
    FiltrosHistorico f;
    f.codigos[1] = u("0001 ");   // as typed: untrimmed
    f.codigos[0] = u("   ");     // blanks: no condition
    f.codigos[9] = u("CC");
    f.dataInicial = u("2024-01-01");
    // The extra filter's key is text here but has to be bound as an integer, as the type check on
    // the fourth condition shows.
    f.extras = {u("0")};
    const QList<Condicao> c = condicoes(d, f);
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[0].coluna, u("TabViaturas.Marca"));
    EXPECT_EQ(c[0].valor.toString(), u("0001 "));
    EXPECT_EQ(c[1].coluna, u("TabViaturas.CentroCusto"));
    EXPECT_EQ(c[2].coluna + c[2].operador, u("TabViaturasAluguer.DataSaida>="));
    EXPECT_EQ(c[3].coluna, u("TabViaturasAluguer.ViaturaEntregue"));
    EXPECT_EQ(c[3].valor.typeId(), QMetaType::Int);
    // What the user typed may reach the server just as a bound value: the query holds one "?" for
    // each condition and no trace of the code itself.
    const QString sql = consulta(d, f);
    EXPECT_FALSE(sql.contains(u("0001")));
    EXPECT_EQ(sql.count(QChar(u'?')), 4);
    // The record number closes the sort, so rows with equal plate, date and hour keep a fixed
    // order; without it the printed order of ties would be up to the server. Null plates and dates
    // sort first.
    EXPECT_TRUE(sql.endsWith(u("ORDER BY TabViaturas.Matricula ASC NULLS FIRST, TabViaturasAluguer.DataSaida ASC NULLS FIRST, "
                               "TabViaturasAluguer.HoraSaida ASC NULLS FIRST, TabViaturasAluguer.NumRegisto")))
        << sql.toStdString();
    // The date order drops the plate from the sort keys, so the vehicles mix.
    f.ordem = 1;
    EXPECT_TRUE(consulta(d, f).endsWith(u("ORDER BY TabViaturasAluguer.DataSaida ASC NULLS FIRST, TabViaturasAluguer.HoraSaida ASC "
                                         "NULLS FIRST, TabViaturasAluguer.NumRegisto")));
}

// Fixture with a company database and a kept output. Its helpers enter a report at three depths:
// lidas() stops after the read, desenhado() draws rows made by the test without reading any, and
// imprime() goes through the whole run, questions included.
class Historicos_ : public TestSessao::ComEmpresa {
protected:
    TestSaida::Guarda saida;
    QTemporaryDir pasta;

    // Decimals, grouping and the filter block are globals that decide the printed text and the row
    // heights, so they are fixed before any test prints.
    void SetUp() override
    {
        ComEmpresa::SetUp();
        MainMod::CasasDec = 2;
        MainMod::Agrupamento = u("3"); // the regional grouping of three digits
        MainMod::MostraFiltrosCab = u("N");
        Impressao::instalaSaida(&saida);
    }
    // The installed output points at a member of this fixture, so it has to be taken out before
    // the fixture is destroyed.
    void TearDown() override { Impressao::instalaSaida(nullptr); }

    // A Null plate and an empty one are different cases: an empty QVariant writes SQL NULL and an
    // empty string writes ''. The remaining codes are constants (MO, CA, CO, CB, ES, DE, CC),
    // which the filter tests rely on.
    void viatura(const QString &codigo, const QVariant &matricula, const QString &marca = QString(), const QString &seccao = QString())
    {
        empresa.exec({u("INSERT INTO TabViaturas (Codigo, Matricula, Marca, Modelo, Categoria, Cor, Combustivel, Estabelecimento, "
                        "Departamento, Seccao, CentroCusto) VALUES ('%1', %2, '%3', 'MO', 'CA', 'CO', 'CB', 'ES', 'DE', '%4', 'CC')")
                          .arg(codigo, matricula.isNull() ? u("NULL") : u("'") + matricula.toString() + u("'"), marca, seccao)});
    }
    // despesas is pasted as raw SQL, so it is a number or NULL; the other values are quoted by the
    // statement.
    void acidente(const QString &viatura, const QString &data, const QString &despesas, const QString &descricao = u("Toque"),
                  const QString &condutor = u("C1"), const QString &hora = u("10:00"))
    {
        empresa.exec({u("INSERT INTO TabViaturasAcidentes (Viatura, Condutor, Data, Hora, Despesas, Descricao, Zona) VALUES "
                        "('%1', '%2', '%3', '%4', %5, '%6', 'Lisboa')")
                          .arg(viatura, condutor, data, hora, despesas, descricao)});
    }
    // The rows the report reads with these filters, as their descriptions.
    QStringList lidas(const Descricao &d, const FiltrosHistorico &f, const QString &campo = u("Descricao"))
    {
        // Reads through le() on a connection of its own and returns one field of each row as text,
        // in the order read, so a test sees both which rows matched and how they were sorted.
        DbConnection cn;
        EXPECT_TRUE(MainMod::LigaGeral(cn).ok());
        const Result<Lidas> r = le(cn, d, f);
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().text.toStdString());
        QStringList s;
        // Finds the position of the field by its exact name. campo must be one of the
        // description's fields: an unknown name leaves i one past the last value.
        int i = 0;
        while (i < d.consulta.campos.size() && d.consulta.campos[i].nome != campo) ++i;
        // A failed read has already been reported above, so the empty list it leaves cannot pass
        // for "nothing matched".
        if (r)
            for (const Linha &l : r->linhas) s << l.valores()[i].toString();
        return s;
    }
    // The whole run, "&Ecrã" answered; the document shown.
    std::shared_ptr<Impressao::Documento> imprime(const Descricao &d, const FiltrosHistorico &f)
    {
        // Clearing the last document first means a run that shows nothing returns null, not the
        // previous run's pages. The answer has to be queued before the call, because the question
        // is asked during it.
        saida.doc.reset();
        messages.answerChoice(1);
        EXPECT_EQ(Historico::imprime(TestCaller::window(), d, f), Relatorio::Fim::Impresso) << messages.texts().join(u'|').toStdString();
        return saida.doc;
    }
    // The builder alone over rows made by the test.
    std::shared_ptr<Impressao::Documento> desenhado(const Descricao &d, const FiltrosHistorico &f, const QList<Linha> &linhas)
    {
        // Calls the builder directly, with no query and no question. Row positions therefore
        // depend just on the rows given, the filters and the globals.
        saida.doc.reset();
        cPrinter prt;
        EXPECT_EQ(prt.Init(nullptr, d.titulo, 1, u("S"), 0), 0);
        // The break line is set before drawing, since the builder decides page changes by it. For
        // portrait A4 it is 297 - 15 = 282.
        prt.setJumpLine(prt.mY() - 15);
        EXPECT_TRUE(desenha(prt, d, f, comTotais(d, f, linhas)));
        // Show() is what hands the finished document to the installed output; before it, saida.doc
        // is still empty.
        prt.Show(true, 4, true);
        return saida.doc;
    }
};

// A row of the description's read made by the test, one value a field.
Linha linhaDe(const Descricao &d, QVariantList valores)
{
    Result<Linha> l = Linha::de(d.consulta, std::move(valores));
    EXPECT_TRUE(l.ok()) << l.error().text.toStdString();
    // A row with the wrong number of values has already failed the test; the substitute has the
    // right number, all empty, so the drawing that follows does not index past its end.
    return l ? std::move(*l) : *Linha::de(d.consulta, QVariantList(d.consulta.campos.size()));
}

// An accident row in the fields' order: plate, date, hour, driver, description, zone, expenses.
Linha acid(const QVariant &placa, const QString &descricao, const QVariant &despesas = QVariant::fromValue(Money::fromInt(1)))
{
    // Date, hour, driver and zone are constants, since the layout tests vary the plate and the
    // description. The default expense is 1, so a total then equals the number of rows.
    return linhaDe(Historicos::acidentes(), {placa, u("2024-02-01"), u("09:30"), u("Ana"), descricao, u("Porto"), despesas});
}

// Gives the texts of a page, counted from 0, that match s exactly. Callers use the count to show
// that something is printed once, several times or not at all.
QList<PrintTest::TextoMm> iguais(const Impressao::Documento &doc, int pagina, const QString &s)
{
    QList<PrintTest::TextoMm> r;
    for (const PrintTest::TextoMm &t : PrintTest::textos(doc.paginas[pagina]))
        if (t.texto == s) r << t;
    return r;
}

// Three accidents can be listed: two of vehicle 00001, on the 5th and the 31st of March, and one
// of 00002, on the 6th. Each case changes the filters and names the descriptions that must remain.
TEST_F(Historicos_, EachFilterRestrictsTheVehicleWithItsCodeAsTypedAndTheDatesIncludeTheirDay)
{
    viatura(u("00001"), u("AA-00-01"), u("0001"), u("S1"));
    viatura(u("00002"), u("AA-00-02"), u("0002"), u("S2"));
    acidente(u("00001"), u("2024-03-05"), u("1"), u("a-inicio"));
    acidente(u("00001"), u("2024-03-31"), u("1"), u("a-fim"));
    acidente(u("00002"), u("2024-03-06"), u("1"), u("b"));
    acidente(u("00009"), u("2024-03-06"), u("1"), u("sem-viatura")); // no vehicle: never listed
    const Descricao &d = Historicos::acidentes();
    struct Caso {
        const char *nome;
        std::function<void(FiltrosHistorico &)> define;
        QStringList esperadas;
    };
    // Codes are compared as text, so "1" does not find make "0001", while a box of blanks counts
    // as no filter. Both end dates belong to the range, either may be left open, and a start after
    // the end gives no rows.
    const Caso casos[] = {
        {"none", [](FiltrosHistorico &) {}, {u("a-inicio"), u("b"), u("a-fim")}},
        {"padded vehicle", [](FiltrosHistorico &f) { f.codigos[0] = u("00002"); }, {u("b")}},
        {"make", [](FiltrosHistorico &f) { f.codigos[1] = u("0001"); }, {u("a-inicio"), u("a-fim")}},
        {"unpadded make matches nothing", [](FiltrosHistorico &f) { f.codigos[1] = u("1"); }, {}},
        {"empty box", [](FiltrosHistorico &f) { f.codigos[1] = u("   "); }, {u("a-inicio"), u("b"), u("a-fim")}},
        {"section", [](FiltrosHistorico &f) { f.codigos[8] = u("S2"); }, {u("b")}},
        {"start on the day", [](FiltrosHistorico &f) { f.dataInicial = u("2024-03-05"); f.dataFinal = u("2024-03-05"); }, {u("a-inicio")}},
        {"end on the day", [](FiltrosHistorico &f) { f.dataFinal = u("2024-03-31"); f.dataInicial = u("2024-03-06"); }, {u("b"), u("a-fim")}},
        {"open start", [](FiltrosHistorico &f) { f.dataFinal = u("2024-03-05"); }, {u("a-inicio")}},
        {"open end", [](FiltrosHistorico &f) { f.dataInicial = u("2024-03-06"); }, {u("b"), u("a-fim")}},
        {"start after end", [](FiltrosHistorico &f) { f.dataInicial = u("2024-04-01"); f.dataFinal = u("2024-03-01"); }, {}},
        {"every filter", [](FiltrosHistorico &f) {
             // One code for each filter, in catalogue order. The conditions are combined with AND,
             // so just vehicle 00001, which carries all ten codes, is left with its two accidents.
             const char *c[] = {"00001", "0001", "MO", "CA", "CO", "CB", "ES", "DE", "S1", "CC"};
             for (int i = 0; i < NumFiltros; ++i) f.codigos[i] = QString::fromLatin1(c[i]);
         }, {u("a-inicio"), u("a-fim")}},
    };
    for (const Caso &c : casos) {
        FiltrosHistorico f;
        // By date, the unfiltered list is a-inicio, b, a-fim, with the vehicles interleaved; by
        // plate, b would come last.
        f.ordem = 1;
        c.define(f);
        EXPECT_EQ(lidas(d, f), c.esperadas) << c.nome;
    }
}

// Groups follow the plate, not the vehicle's code: V1 and V5 share ZZ-99-99 and get one total,
// while the Null and the empty plate get none although their amounts still count in the grand
// total.
TEST_F(Historicos_, BlankPlatesComeFirstAndBelongToNoGroupAndOnePlateIsOneGroup)
{
    viatura(u("V1"), u("ZZ-99-99"));
    viatura(u("V2"), QVariant());
    viatura(u("V3"), u("AA-11-11"));
    viatura(u("V4"), u(""));
    viatura(u("V5"), u("ZZ-99-99")); // another vehicle, the same plate
    // The amounts are chosen so that a sum shows who is in it: ZZ is 20 + 10 = 30, AA 1000, and
    // all five together 11,130.
    acidente(u("V1"), u("2024-01-03"), u("10"), u("zz1"));
    acidente(u("V2"), u("2024-01-01"), u("100"), u("nulo"));
    acidente(u("V3"), u("2024-01-01"), u("1000"), u("aa"));
    acidente(u("V4"), u("2024-01-02"), u("10000"), u("vazia"));
    acidente(u("V5"), u("2024-01-02"), u("20"), u("zz2"));
    const Descricao &d = Historicos::acidentes();
    FiltrosHistorico f;
    // The Null plate comes before the empty one, and that before "AA". Inside the shared plate the
    // date decides, so V5's accident of the 2nd precedes V1's of the 3rd.
    EXPECT_EQ(lidas(d, f), (QStringList{u("nulo"), u("vazia"), u("aa"), u("zz2"), u("zz1")}));
    const auto doc = imprime(d, f);
    ASSERT_TRUE(doc);
    const auto totais = iguais(*doc, 0, u("Total da Viatura"));
    ASSERT_EQ(totais.size(), 2); // after AA and after the one ZZ group; none for the blank plates
    const auto valores = PrintTest::textos(doc->paginas[0]);
    QStringList montantes;
    // Bold text with a point, more than 150 mm from the margin, picks out the amounts of the
    // totals: the rows' amounts are not bold and the captions have no point.
    for (const auto &t : valores)
        if (t.fonte.negrito && t.texto.contains(QChar(u'.')) && t.esquerda > ME + 150) montantes << t.texto;
    EXPECT_EQ(montantes, (QStringList{u("1,000.00"), u("30.00"), u("11,130.00")}));
    EXPECT_NEAR(totais[0].direita, ME + 169, 0.05); // captions end 1 mm left of 170
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("11,130.00")).direita, ME + 189, 0.05);
    // One audit line of the printout.
    EXPECT_EQ(config.column(u("SELECT concat_ws('|', Modulo, Accao, Conteudo, FormCaption) FROM LogGeral")),
              QStringList{u("G|P||Histórico de Acidentes")});
}

// The same seventy rows are drawn with and without the filter block, to see how far it pushes page
// 1 down and that page 2 is the same either way.
TEST_F(Historicos_, TheFirstRowStandsUnderTheHeadAndTheFilterBlockOnPageOneOnly)
{
    QList<Linha> linhas;
    for (int i = 0; i < 70; ++i) linhas << acid(u("AA"), u("r%1").arg(i));
    FiltrosHistorico f;
    // By date, no vehicle total comes between the rows and their distance stays at 4 mm.
    f.ordem = 1;
    f.legendas.fill(u("Todas"));
    for (const char *mostra : {"N", "S"}) {
        MainMod::MostraFiltrosCab = QString::fromLatin1(mostra);
        const auto doc = desenhado(Historicos::acidentes(), f, linhas);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->paginas.size(), 2u);
        const bool bloco = MainMod::MostraFiltrosCab == u"S";
        EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("r0")).fundo, bloco ? 54 : 27, 0.01) << mostra;
        // With the block the rows run from 54 to 278: a 58th would stand on 282, the break line
        // itself, and moves on. Without it they run from 27 to 279, which makes 64.
        const int ultima = bloco ? 57 : 64; // rows 4 mm apart up to 281
        EXPECT_EQ(iguais(*doc, 0, u("r%1").arg(ultima - 1)).size(), 1) << mostra;
        // The block is not repeated, so the second page's first row is on 27 in both cases.
        EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("r%1").arg(ultima)).fundo, 27, 0.01) << mostra;
        EXPECT_EQ(iguais(*doc, 0, u("Viatura    : Todas")).size(), bloco ? 1 : 0) << mostra;
        EXPECT_TRUE(iguais(*doc, 1, u("Viatura    : Todas")).isEmpty());
    }
}

// Totals need room of their own after the last row, so the cases bring that row close to the break
// line: once too close for the totals, once with just enough space.
TEST_F(Historicos_, TotalsNeverPrintOnTheFooter)
{
    // Vehicle order: each change of plate moves the next row 5 mm further down.
    struct Caso {
        // Number of rows for each plate in turn; its length is the number of groups.
        QList<int> porPlaca;
        double ultimaLinha;
        size_t paginas;
    };
    // With one row each, the plates start on 27, 36 and 45: 4 mm for the row plus 5 for the
    // change. Sixty rows from 45 end on 281, and the totals go to page 2. In the second case the
    // fourth plate starts on 54 and its 55 rows end on 270, which leaves room.
    for (const Caso &c : {Caso{{1, 1, 60}, 281, 2}, Caso{{1, 1, 1, 55}, 270, 1}}) {
        QList<Linha> linhas;
        // The row names count on across the plates, so the last row can be found by the list's
        // size less one.
        for (int p = 0; p < c.porPlaca.size(); ++p)
            for (int i = 0; i < c.porPlaca[p]; ++i) linhas << acid(u("P%1").arg(p), u("r%1").arg(linhas.size()));
        const auto doc = desenhado(Historicos::acidentes(), {}, linhas);
        ASSERT_TRUE(doc);
        const auto &primeira = doc->paginas[0];
        EXPECT_NEAR(PrintTest::textoIgual(primeira, u("r%1").arg(linhas.size() - 1)).fundo, c.ultimaLinha, 0.01);
        ASSERT_EQ(doc->paginas.size(), c.paginas) << c.ultimaLinha;
        const auto &fim = doc->paginas.back();
        const auto geral = PrintTest::textoIgual(fim, u("Total Geral"));
        // The grand total stands 8 mm under the last row, with the last vehicle's total between
        // them: 270 + 8 = 278. After 281 it would be on 289, so both totals head the next page and
        // the grand total is on 31.
        EXPECT_NEAR(geral.fundo, c.paginas == 2 ? 31 : c.ultimaLinha + 8, 0.01);
        EXPECT_LT(geral.fundo, 282);
    }
    // A change of plate whose total would pass the break line goes to the next page first.
    QList<Linha> linhas;
    // The last row of A is on 27 + 62 x 4 = 275. B's row would follow on 279, beyond the 277 (282
    // - 5) allowed at a change of plate, so the page turns before A's total is drawn.
    for (int i = 0; i < 63; ++i) linhas << acid(u("A"), u("a%1").arg(i)); // the last on 275: its total would stand on 280
    linhas << acid(u("B"), u("b"));
    const auto doc = desenhado(Historicos::acidentes(), {}, linhas);
    ASSERT_EQ(doc->paginas.size(), 2u);
    EXPECT_TRUE(iguais(*doc, 0, u("Total da Viatura")).isEmpty());
    // On the new page the total stands 1 mm under the first row's usual 27, and B's row 4 mm below
    // it.
    EXPECT_NEAR(iguais(*doc, 1, u("Total da Viatura")).value(0).fundo, 28, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("b")).fundo, 32, 0.01);
}

TEST_F(Historicos_, ANullCellPrintsEmptyAndANullAmountAddsNothing)
{
    // The first row has nothing but its date, the second an amount of 2.5, so both the row's
    // amount and the total must read 2.50.
    const QList<Linha> linhas{linhaDe(Historicos::acidentes(), {QVariant(), u("2024-02-01"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}),
                              acid(u("AA"), u("x"), QVariant::fromValue(m("2.5")))};
    FiltrosHistorico f;
    f.ordem = 1;
    const auto doc = desenhado(Historicos::acidentes(), f, linhas);
    ASSERT_TRUE(doc);
    EXPECT_EQ(iguais(*doc, 0, u("2.50")).size(), 2); // the row and "Total Geral"
    // A Null counted as 0 would leave the total right, so this is the check that tells an empty
    // cell from a printed zero.
    EXPECT_EQ(iguais(*doc, 0, u("0.00")).size(), 0);
}

// A row holds one value a field of its description: a row made one field short, or one over, is
// refused, never drawn past its end; every report's names (its drawing's own, its cells, captions
// and totals) are fields of its description.
TEST_F(Historicos_, ARowHoldsEveryFieldAndEveryReportsNamesAreItsFields)
{
    const Descricao &d = Historicos::acidentes();
    const qsizetype n = d.consulta.campos.size();
    // One value short, one over and none at all. For the accidents' seven fields the first case
    // must say 6 values for 7 fields.
    for (const qsizetype quantos : {n - 1, n + 1, qsizetype(0)}) {
        SCOPED_TRACE(quantos);
        const Result<Linha> l = Linha::de(d.consulta, QVariantList(quantos));
        ASSERT_FALSE(l.ok());
        EXPECT_EQ(l.error().text, u("Uma linha de TabViaturasAcidentes com %1 valores para %2 campos").arg(quantos).arg(n));
    }
    const Result<Linha> inteira = Linha::de(d.consulta, QVariantList(n));
    ASSERT_TRUE(inteira.ok());
    EXPECT_EQ(inteira->valores().size(), n);

    // The reports that draw their own rows are in a separate list, so it has to be joined on for
    // their names to be checked too.
    QList<const Descricao *> todas = Historicos::todos();
    todas << Historicos::comDesenhoProprio();
    for (const Descricao *r : todas) {
        // faltas is looked at first because its content names the missing fields, whereas
        // confere() is then asked for its verdict on the whole description.
        EXPECT_TRUE(r->faltas.isEmpty()) << r->janela.toStdString() << ": " << r->faltas.join(u',').toStdString();
        const Status s = confere(*r);
        EXPECT_TRUE(s.ok()) << r->janela.toStdString() << ": " << s.error().text.toStdString();
    }
}

// A name that is none of the description's fields, asked by its drawing or standing in a cell, a
// caption or a total, is the run's error before any SQL: never an empty column or a 0 total.
TEST_F(Historicos_, ADescriptionNamingNoFieldIsRefusedBeforeAnyRead)
{
    // Each case alters one place in a description where a field is named. campo()'s result is
    // thrown away: asking for an unknown name raises nothing at once, and the failure shows in
    // confere(). A null falta marks the case that must pass.
    const struct {
        const char *nome;
        std::function<void(Descricao &)> muda;
        const char *falta;
    } casos[] = {
        {"the drawing's own", [](Descricao &r) { (void)campo(r, u("Despesa")); }, "Despesa"},
        {"a cell", [](Descricao &r) { r.ordens[0].colunas[0].campo = u("Zonas"); }, "Zonas"},
        {"a caption's field", [](Descricao &r) { r.ordens[1].legendas[0].campo = u("Unidade"); }, "Unidade"},
        {"a total", [](Descricao &r) { r.pagina.totais.somas = {u("Despesas"), u("Total")}; }, "Total"},
        {"a field in another case is the field", [](Descricao &r) { (void)campo(r, u("DESPESAS")); }, nullptr},
    };
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case changes its own copy, so the shared description stays intact for the other
        // cases and tests.
        Descricao r = Historicos::acidentes();
        c.muda(r);
        const Status s = confere(r);
        // The read has to refuse the description itself, with the same text as confere(), so no
        // caller depends on having checked first.
        const Result<Lidas> lidas = le(cn, r, {});
        // Field names are matched without regard to case: "DESPESAS" finds "Despesas", and the
        // read then succeeds.
        if (!c.falta) {
            EXPECT_TRUE(s.ok()) << s.error().text.toStdString();
            EXPECT_TRUE(lidas.ok()) << lidas.error().text.toStdString();
            continue;
        }
        ASSERT_FALSE(s.ok());
        // The message names the missing field alone: with totals on "Despesas" and "Total" it is
        // "Total".
        EXPECT_EQ(s.error().text, u("A descrição de frmImpMovAcidentes não tem o campo ") + QString::fromLatin1(c.falta));
        ASSERT_FALSE(lidas.ok());
        EXPECT_EQ(lidas.error().text, s.error().text);
    }
}

TEST_F(Historicos_, ImmobilisationsDrawARuleBetweenPlatesAndPrintTheKindOfStop)
{
    // Builds a row with constant dates and no delivery date, leaving the plate, the kind of stop
    // and the description to the test.
    const auto imob = [](const QString &placa, const QString &tipo, const QString &descricao) {
        return linhaDe(Historicos::imobilizacoes(), {placa, u("2024-02-01"), tipo, descricao, u("2024-02-02"), QVariant()});
    };
    QList<Linha> linhas;
    // Kind A prints "Avaria" and P "Prev."; the code X is neither and must print nothing. The 64
    // rows of plate A fill page 1 from 27 to 279, so B's row opens page 2.
    for (int i = 0; i < 64; ++i) linhas << imob(u("A"), i == 0 ? u("A") : i == 1 ? u("P") : u("X"), u("a%1").arg(i));
    linhas << imob(u("B"), u("P"), u("b"));
    const auto doc = desenhado(Historicos::imobilizacoes(), {}, linhas);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Avaria")).fundo, 27, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Prev.")).fundo, 31, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Avaria")).esquerda, ME + 46, 0.05);
    // At the page's start: the rule 1 mm under the band's (R + 6) and the row on R + 15.
    int regras23 = 0;
    // Counts the rules at 23 mm, so one drawn twice fails as well as one left out.
    for (const auto &l : PrintTest::linhas(doc->paginas[1])) regras23 += std::abs(l.y1 - 23) < 0.01;
    EXPECT_EQ(regras23, 1);
    EXPECT_TRUE(iguais(*doc, 0, u("X")).isEmpty());
    // The row is 5 mm below the usual 27, because the change of plate takes its space even at the
    // top of a page.
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("b")).fundo, 32, 0.01);
    // This report has no amounts, so a change of plate gives a rule and no total, and there is no
    // grand total at the end.
    EXPECT_TRUE(iguais(*doc, 1, u("Total da Viatura")).isEmpty());
    EXPECT_TRUE(iguais(*doc, 1, u("Total Geral")).isEmpty());
}

TEST_F(Historicos_, TheRentalsBlockHasNineLinesAndTheLicencesTheirTwoCaptions)
{
    MainMod::MostraFiltrosCab = u("S");
    FiltrosHistorico f;
    f.legendas.fill(u("Todas"));
    f.mostraInicial = u("01-01-2024");
    // The extra filter has no key, so it restricts nothing, but its caption is still printed as
    // the block's ninth line.
    f.extras = {QString()};
    f.legendasExtras = {u("Não Controla")};
    const Linha aluguer = linhaDe(Historicos::alugueres(), {u("AA"), u("2024-01-02"), u("08:00"), QVariant(), QVariant(), u("Ent. X"), u(" / Porto"), QVariant()});
    auto doc = desenhado(Historicos::alugueres(), f, {aluguer});
    ASSERT_TRUE(doc);
    // With the block's origin on 15, the ninth line is on 44, the band on 47, the captions 5 mm
    // lower on 52 and the row another 5 lower on 57. That is 3 mm more than the 54 of a report
    // without the extra line.
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Entrega    : Não Controla")).fundo, 44, 0.01); // b + 29
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Matrícula")).fundo, 52, 0.01);               // d = b + 32
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Ent. X")).fundo, 57, 0.01);
    MainMod::MostraFiltrosCab = u("N");
    const Linha licenca = linhaDe(Historicos::licencas(), {u("AA"), u("2024-01-02"), u("2025-01-02"), u("L1"), u("Tipo"), QVariant::fromValue(m("3"))});
    for (int ordem : {0, 1}) {
        f.ordem = ordem;
        doc = desenhado(Historicos::licencas(), f, {licenca});
        // The caption differs between the orders by one capital letter, and the lookup is exact,
        // so each order has to use its own. The plate gives up the first column to the dates when
        // sorting by date.
        const QString legenda = ordem == 0 ? u("Dt Validade") : u("Dt validade");
        EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], legenda).esquerda, ME + (ordem == 0 ? 46 : 26), 0.05);
        EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[0], u("Matrícula")).esquerda, ME + (ordem == 0 ? 10 : 42), 0.05);
    }
}

// A fill in the fields' order: plate, date, quantity, price, amount, reading, notes, unit.
Linha fill(const QString &placa, const QString &unidade, const char *quantidade = "10", const QString &notas = u("n"))
{
    // Price, amount and reading are constants: 1.2345 tests rounding to three decimals, 12345.5
    // tests that a reading is not grouped, and 12.5 makes the totals easy to work out.
    return linhaDe(Historicos::abastecimentos(), {placa, u("2024-02-01"), QVariant::fromValue(m(quantidade)), QVariant::fromValue(m("1.2345")),
                                                  QVariant::fromValue(m("12.5")), QVariant::fromValue(m("12345.5")), notas, unidade});
}

TEST_F(Historicos_, FillsCaptionTheReadingWithTheUnitOfEachPagesFirstRow)
{
    // With "," as the regional separator the reading must print "12345,5", while quantities and
    // amounts keep the point.
    MainMod::SeparadorDecimal = u(",");
    MainMod::CasasDecPrecos = 3;
    // Vehicle order: 63 rows of A fill page 1 (the last on 275, the break at JumpLine - 5 = 277);
    // B's first row starts page 2 and A's total, due at that row, heads it.
    QList<Linha> linhas;
    // The quantities 1000 and 234.5, then zeros, make A's total 1,234.500, a text that no single
    // row prints.
    for (int i = 0; i < 63; ++i) linhas << fill(u("A"), u("Km"), i == 0 ? "1000" : i == 1 ? "234.5" : "0");
    linhas << fill(u("B"), u("H"), "2");
    // C has no unit and follows B on the same page, so it would show a caption taken from a later
    // row.
    linhas << fill(u("C"), QString(), "3");
    const Descricao &d = Historicos::abastecimentos();
    const auto doc = desenhado(d, {}, linhas);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    EXPECT_EQ(iguais(*doc, 0, u("Registo Km")).size(), 1);
    // The caption is B's unit even though A's total stands above B's row: the page's first row
    // decides, not the group being closed.
    EXPECT_EQ(iguais(*doc, 1, u("Registo H")).size(), 1);
    EXPECT_TRUE(iguais(*doc, 0, u("Total da Viatura")).isEmpty());
    const auto totais = iguais(*doc, 1, u("Total da Viatura"));
    ASSERT_EQ(totais.size(), 3); // A's at the top, B's, and C's closing one
    EXPECT_NEAR(totais[0].fundo, 28, 0.01);
    EXPECT_NEAR(totais[0].direita, ME + 49, 0.05);
    // Quantities with the price decimals, amounts with the company's.
    const auto quantidade = PrintTest::textoIgual(doc->paginas[1], u("1,234.500"));
    EXPECT_NEAR(quantidade.fundo, 28, 0.01);
    EXPECT_NEAR(quantidade.direita, ME + 69, 0.05);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("787.50")).direita, ME + 109, 0.05); // 63 x 12.5
    // 1234.5 + 2 + 3 = 1239.5. B's total is on 37, C's row on 41 and its total on 45, so the grand
    // total comes on 49.
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("1,239.500")).fundo, 49, 0.01); // "Total Geral": B on 32, C on 41
    // The row: the price with three decimals, the reading as stored right-aligned at 130.
    const auto preco = iguais(*doc, 1, u("1.235"));
    // 1.2345 rounded half away from zero to three decimals is 1.235; the two matches are the rows
    // of B and C.
    ASSERT_EQ(preco.size(), 2);
    EXPECT_NEAR(preco[0].direita, ME + 89, 0.05);
    const auto leitura = iguais(*doc, 1, u("12345,5"));
    ASSERT_EQ(leitura.size(), 2);
    EXPECT_NEAR(leitura[0].direita, ME + 129, 0.05);
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("B")).fundo, 32, 0.01);

    // By date: one caption per page from its first row, whatever the others; no vehicle totals.
    FiltrosHistorico f;
    f.ordem = 1;
    const auto porData = desenhado(d, f, {fill(u("X"), QString()), fill(u("Y"), u("Km"))});
    ASSERT_TRUE(porData);
    // The first row has no unit, so the caption keeps just its own word and the blank after it,
    // although the second row is in Km.
    EXPECT_EQ(iguais(*porData, 0, u("Registo ")).size(), 1);
    EXPECT_TRUE(iguais(*porData, 0, u("Registo Km")).isEmpty());
    EXPECT_TRUE(iguais(*porData, 0, u("Total da Viatura")).isEmpty());
    EXPECT_NEAR(PrintTest::textoIgual(porData->paginas[0], u("X")).esquerda, ME + 30, 0.05);
    // Without vehicle totals the grand total follows the two rows, on 27 and 31, at the plain 4
    // mm.
    EXPECT_NEAR(PrintTest::textoIgual(porData->paginas[0], u("Total Geral")).fundo, 35, 0.01);
}

TEST_F(Historicos_, TheFuelFilterTakesTheFillsOwnFuelAndTheUnitComesFromTheVehicle)
{
    viatura(u("V1"), u("AA-00-01")); // registered fuel CB
    viatura(u("V2"), u("BB-00-02"));
    // The CASE has no ELSE, so V2 is left with a Null unit. The fills are of GO and GA, while both
    // vehicles are registered with CB, so the two possible sources of the fuel give different
    // answers.
    empresa.exec({u("UPDATE TabViaturas SET UnidadeContagem = CASE Codigo WHEN 'V1' THEN 'Km' END"),
                  u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Preco, Valor, NumKilometros, Observacao, Combustivel) "
                    "VALUES ('V1', '2024-01-02', 10, 1.5, 15, 1000, 'gasoleo', 'GO'), ('V1', '2024-01-03', 5, 2, 10, 1100, 'gasolina', 'GA'), "
                    "('V2', '2024-01-04', 1, 1, 1, NULL, 'sem unidade', 'GO')")});
    const Descricao &d = Historicos::abastecimentos();
    struct Caso {
        const char *combustivel;
        QStringList notas;
    };
    // CB must find nothing: a filter that looked at the vehicle's fuel would return all three
    // fills.
    for (const Caso &c : {Caso{"GO", {u("gasoleo"), u("sem unidade")}}, Caso{"GA", {u("gasolina")}}, Caso{"CB", {}}}) {
        FiltrosHistorico f;
        f.codigos[5] = QString::fromLatin1(c.combustivel);
        EXPECT_EQ(lidas(d, f, u("Observacao")), c.notas) << c.combustivel;
    }
    FiltrosHistorico f;
    // A Null unit does not drop the fill from the list; it reads back as empty text.
    EXPECT_EQ(lidas(d, f, u("Unidade")), (QStringList{u("Km"), u("Km"), QString()}));
    const auto doc = imprime(d, f);
    ASSERT_TRUE(doc);
    EXPECT_EQ(iguais(*doc, 0, u("Registo Km")).size(), 1);
    // An amount of one thousand would print as "1,000.00", so a bare "1000" can just be the
    // reading.
    EXPECT_TRUE(iguais(*doc, 0, u("1000")).size() == 1); // the reading as stored
    EXPECT_EQ(config.column(u("SELECT FormCaption FROM LogGeral")), QStringList{u("Histórico de Abastecimentos")});
}

// Each report as PDF: the rows in order with exact totals, the captions and amounts where the
// report puts them (pdftotext), and the contracts as a workbook whose values are numbers.
class Pdf : public Historicos_ {
protected:
    struct Palavra {
        QString texto;
        double esquerda, direita, topo; // mm from the page's edge
    };
    // Runs a program for up to 30 seconds. A timeout or a bad exit code fails the test, but
    // whatever was written is still returned, so callers see an empty or short text and no
    // exception.
    static QString corre(const QString &programa, const QStringList &argumentos)
    {
        QProcess p;
        p.start(programa, argumentos);
        EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The words of page 1, in millimetres; the page must be A4.
    static QList<Palavra> palavras(const QString &pdf)
    {
        const QString html = corre(u("pdftotext"), {u("-bbox"), u("-f"), u("1"), u("-l"), u("1"), pdf, u("-")});
        // PDF coordinates are in points, 72 to the inch, so A4's 595.28 points wide come to 210
        // mm.
        const double mmPorPonto = 25.4 / 72;
        static const QRegularExpression pagina(QString::fromUtf8(R"x(<page width="([0-9.]+)" height="([0-9.]+)")x"));
        const QRegularExpressionMatch m = pagina.match(html);
        EXPECT_TRUE(m.hasMatch());
        EXPECT_NEAR(m.captured(1).toDouble() * mmPorPonto, 210, 0.1);
        EXPECT_NEAR(m.captured(2).toDouble() * mmPorPonto, 297, 0.1);
        static const QRegularExpression palavra(
            QString::fromUtf8(R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)x"));
        QList<Palavra> r;
        for (auto it = palavra.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            QString texto = w.captured(4);
            texto.replace(u("&amp;"), u("&")).replace(u("&lt;"), u("<")).replace(u("&gt;"), u(">")).replace(u("&quot;"), u("\""));
            r.append({texto, w.captured(1).toDouble() * mmPorPonto, w.captured(3).toDouble() * mmPorPonto,
                      w.captured(2).toDouble() * mmPorPonto});
        }
        return r;
    }
    // Where a caption of one or more words stands on the band (the line of "Matrícula"): the left
    // of its first word, the right of its last.
    static std::pair<double, double> lugar(const QList<Palavra> &ps, const QString &legenda)
    {
        const QStringList partes = legenda.split(u' ');
        // Words such as "Data" or "Tipo" may also stand elsewhere on the page, so the search is
        // tied to the height of the first "Matrícula". If that is missing, -1 matches no word and
        // the count below fails.
        double banda = -1;
        for (const Palavra &p : ps)
            if (p.texto == u"Matrícula" && banda < 0) banda = p.topo;
        std::vector<std::pair<double, double>> achados;
        for (qsizetype i = 0; i + partes.size() <= ps.size(); ++i) {
            // The caption's words must follow one another in the PDF's reading order; the height
            // is checked on the first of them, with 1 mm of tolerance.
            bool igual = std::abs(ps[i].topo - banda) < 1;
            for (qsizetype k = 0; igual && k < partes.size(); ++k) igual = ps[i + k].texto == partes[k];
            if (igual) achados.emplace_back(ps[i].esquerda, ps[i + partes.size() - 1].direita);
        }
        EXPECT_EQ(achados.size(), 1u) << legenda.toStdString();
        // A caption that is missing gives -1 for both edges, so the caller's position check fails
        // too and the loop goes on to the next caption.
        return achados.empty() ? std::pair<double, double>{-1, -1} : achados.front();
    }
};

// The same three rows go through five reports, each from its own table, and are read back from the
// PDF and not from the document, so the order, the sums and the positions are those of the final
// file.
TEST_F(Pdf, EachReportGivesItsRowsInOrderExactTotalsAndTheColumnsWhereTheReportPutsThem)
{
    viatura(u("V1"), u("AA-11-11"));
    viatura(u("V2"), u("BB-22-22"));
    // V1's later date is inserted first, so the expected order "primeiro", "segundo" comes from
    // the sort and not from the order of insertion.
    const QString dias[] = {u("2024-01-03"), u("2024-01-02"), u("2024-01-04")};
    const QString montantes[] = {u("1"), u("0.005"), u("2.5")};
    const QString viaturas[] = {u("V1"), u("V1"), u("V2")};
    // Three rows: V1 on the 3rd ("segundo") and the 2nd ("primeiro"), V2 on the 4th ("terceiro").
    const QString nomes[] = {u("segundo"), u("primeiro"), u("terceiro")};
    struct Legenda_ {
        QString texto;
        int x;
        bool direita = false;
    };
    struct Caso {
        // Kept as a reference: the contracts are recognised further down by the description's
        // address, which a copy would not have.
        const Descricao &d;
        QString insere; // %1 vehicle, %2 date, %3 amount, %4 the row's name
        QList<Legenda_> legendas;
        // False for the immobilisations, which have neither amounts nor totals.
        bool montantes;
    };
    // The immobilisations have no amount column, so their statement uses %3 in a WHERE instead;
    // the three amounts are all above 0, so every row is inserted. Captions marked true are
    // right-aligned at their x.
    const Caso casos[] = {
        {Historicos::acidentes(),
         u("INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Despesas, Descricao, Zona) VALUES ('%1', '%2', '10:00', %3, '%4', 'Z')"),
         {{u("Matrícula"), 10}, {u("Data"), 30}, {u("Hora"), 46}, {u("Condutor"), 55}, {u("Descrição"), 95}, {u("Zona"), 135},
          {u("Despesa"), 190, true}},
         true},
        {Historicos::imobilizacoes(),
         u("INSERT INTO TabViaturasImobilizacoes (Viatura, Data, TipoParagem, Descricao) SELECT '%1', '%2', 'A', '%4' WHERE %3 > 0"),
         {{u("Matrícula"), 10}, {u("Data"), 30}, {u("Tipo"), 46}, {u("Descrição"), 60}, {u("Dt Ini. Int."), 160}, {u("Dt Entrega"), 175}},
         false},
        {Historicos::licencas(),
         u("INSERT INTO TabViaturasLicencas (Viatura, DataEmissao, DataValidade, Valor, LicencaNumero, LicencaTipo) VALUES ('%1', '%2', "
           "'2025-01-01', %3, '%4', 'T')"),
         {{u("Matrícula"), 10}, {u("Dt Emissão"), 30}, {u("Dt Validade"), 46}, {u("Nº.Licença"), 62}, {u("Tipo de Licença"), 120},
          {u("Valor"), 190, true}},
         true},
        {Historicos::alugueres(),
         u("INSERT INTO TabViaturasAluguer (Viatura, DataSaida, HoraSaida, Valor, Entidade, Localidade) VALUES ('%1', '%2', '09:00', %3, "
           "'%4', 'Porto')"),
         {{u("Matrícula"), 10}, {u("Data/Hora Início"), 30}, {u("Data/Hora Fim"), 56}, {u("Entidade"), 82}, {u("Morada/Localidade"), 120},
          {u("Valor"), 190, true}},
         true},
        {Historicos::contratos(),
         u("INSERT INTO TabViaturasContratos (Viatura, DataEmissao, Valor, Observacao) VALUES ('%1', '%2', %3, '%4')"),
         {{u("Matrícula"), 10}, {u("Dt Emissão"), 30}, {u("Dt Validade"), 46}, {u("Fornecedor"), 62}, {u("Observações"), 120},
          {u("Valor"), 190, true}},
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.d.titulo.toStdString());
        for (int i = 0; i < 3; ++i) empresa.exec({c.insere.arg(viaturas[i], dias[i], montantes[i], nomes[i])});
        FiltrosHistorico f;
        // One blank key for each extra filter the report declares, so no condition is added.
        f.extras = QStringList(c.d.extras.size(), QString());
        const auto doc = imprime(c.d, f);
        ASSERT_TRUE(doc);
        const QString pdf = pasta.filePath(c.d.janela + u(".pdf"));
        ASSERT_TRUE(Impressao::escrevePdf(*doc, pdf).ok());
        // The rows by plate and date, each plate's total under its rows, the grand total last.
        QStringList linhas;
        // Keeps the lines that carry a row's name or start with "Total"; captions, page head and
        // foot fall away.
        for (const QString &l : corre(u("pdftotext"), {u("-layout"), pdf, u("-")}).split(u'\n')) {
            const QString t = l.simplified();
            if (t.contains(u("primeiro")) || t.contains(u("segundo")) || t.contains(u("terceiro")) || t.startsWith(u("Total")))
                linhas << t;
        }
        if (c.montantes) {
            // An assertion and not an expectation, because the checks below index the six lines.
            ASSERT_EQ(linhas.size(), 6) << linhas.join(u(" / ")).toStdString();
            // 0.005 prints as 0.01 on its own, but the totals add the stored values: 1 + 0.005 =
            // 1.005 gives 1.01, and with 2.5 it is 3.505, printed 3.51. Adding the printed 0.01,
            // 1.00 and 2.50 happens to give 3.51 as well, so it is V1's 1.01 against a double's
            // 1.00 that tells exact sums apart.
            EXPECT_TRUE(linhas[0].contains(u("primeiro")) && linhas[0].endsWith(u(" 0.01"))) << linhas[0].toStdString();
            EXPECT_TRUE(linhas[1].contains(u("segundo")) && linhas[1].endsWith(u(" 1.00"))) << linhas[1].toStdString();
            EXPECT_EQ(linhas[2], u("Total da Viatura 1.01")); // 1 + 0.005 exactly; a double gives 1.00
            EXPECT_TRUE(linhas[3].contains(u("terceiro")) && linhas[3].endsWith(u(" 2.50"))) << linhas[3].toStdString();
            EXPECT_EQ(linhas[4], u("Total da Viatura 2.50"));
            EXPECT_EQ(linhas[5], u("Total Geral 3.51"));
        } else {
            ASSERT_EQ(linhas.size(), 3) << linhas.join(u(" / ")).toStdString();
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(linhas[i].contains(QStringList{u("primeiro"), u("segundo"), u("terceiro")}[i]));
        }
        // Columns are measured from the left margin; a right-aligned text ends 1 mm short of its x.
        const QList<Palavra> ps = palavras(pdf);
        for (const Legenda_ &l : c.legendas) {
            const auto [esquerda, direita] = lugar(ps, l.texto);
            // Half a millimetre of tolerance allows for the difference between a glyph's box in
            // the PDF and the position asked for.
            if (l.direita) EXPECT_NEAR(direita, ME + l.x - 1, 0.5) << l.texto.toStdString();
            else EXPECT_NEAR(esquerda, ME + l.x, 0.5) << l.texto.toStdString();
        }
        if (c.montantes)
            for (const QString &valor : {u("0.01"), u("1.00"), u("3.51")}) {
                // Counting the matches shows that the value was found at all, since the loop
                // checks nothing when no word matches. 2.50 would not suit here: V2's row and its
                // total both print it.
                int n = 0;
                for (const Palavra &p : ps)
                    if (p.texto == valor) {
                        EXPECT_NEAR(p.direita, ME + 189, 0.5) << valor.toStdString();
                        ++n;
                    }
                EXPECT_EQ(n, 1) << valor.toStdString();
            }
        // The contracts as a workbook: the amounts read back as numbers.
        if (&c.d == &Historicos::contratos()) {
            // The workbook is made from the capture the run left in the output, so this must come
            // after imprime() and before the next report replaces it.
            ASSERT_TRUE(saida.captura);
            const Result<QString> captura = saida.captura->ficheiro();
            ASSERT_TRUE(captura.ok());
            const QString xlsx = pasta.filePath(u("contratos.xlsx"));
            ASSERT_TRUE(Impressao::Converte(*captura, xlsx).ok());
            // Cells holding text are skipped, so an amount written as text would be missing from
            // the list. Booleans are excluded by name because Python counts them as integers.
            const QString lido = corre(u("/usr/bin/python3"),
                                       {u("-c"),
                                        u("import sys,openpyxl\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                          "print('|'.join(repr(c.value) for r in ws.iter_rows() for c in r "
                                          "if isinstance(c.value,(int,float)) and not isinstance(c.value,bool)))\n"),
                                        xlsx})
                                      .trimmed();
            // Row amounts and totals as numbers, in reading order; 1.005 kept to its printed 1.01.
            EXPECT_EQ(lido, u("0.01|1|1.01|2.5|2.5|3.51")) << lido.toStdString();
        }
    }
}

// The vehicle listing: the register itself, every exit kind, five descriptions a row.
TEST_F(Historicos_, TheVehicleListingIsTheRegisterWithItsDescriptionsAndNoDates)
{
    // Make 0001, the category, the colour and the fuel have a description. Make 0002 and the model
    // MO have none, so the listing meets codes both with and without a master row.
    empresa.exec({u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('0001', 'Marca Um')"),
                  u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('CA', 'Ligeiro')"),
                  u("INSERT INTO TabCores (Codigo, Descricao) VALUES ('CO', 'Azul')"),
                  u("INSERT INTO TabCombustiveis (Codigo, Descricao) VALUES ('CB', 'Gasóleo')")});
    viatura(u("V1"), u("BB-00-01"), u("0001"), u("S1")); // model MO: no row, an empty column
    viatura(u("V2"), u("AA-00-02"), u("0002"), u("S2"));
    // V2 is given an exit kind and must still be listed: the listing does not restrict itself to
    // vehicles in service.
    empresa.exec({u("UPDATE TabViaturas SET TipoAbate = 'B', Descricao = 'Abatida' WHERE Codigo = 'V2'"),
                  u("UPDATE TabViaturas SET Descricao = 'Em serviço' WHERE Codigo = 'V1'")});
    const Descricao &d = Historicos::viaturas();
    FiltrosHistorico f;
    f.dataInicial = u("2030-01-01"); // no date column: never a condition
    // By plate V2 (AA) comes first; by code, the second order, V1 does.
    EXPECT_EQ(lidas(d, f), (QStringList{u("Abatida"), u("Em serviço")}));
    f.ordem = 1;
    EXPECT_EQ(lidas(d, f), (QStringList{u("Em serviço"), u("Abatida")}));
    f.codigos[8] = u("S2");
    EXPECT_EQ(lidas(d, f), QStringList{u("Abatida")});
    // V2 is first by plate and its make 0002 has no description, so the column is empty; V1
    // follows with its own.
    EXPECT_EQ(lidas(d, {}, u("Marca")), (QStringList{QString(), u("Marca Um")})); // the first master row
    EXPECT_EQ(lidas(d, {}, u("Modelo")), (QStringList{QString(), QString()}));
    EXPECT_EQ(lidas(d, {}, u("Combustivel")), (QStringList{u("Gasóleo"), u("Gasóleo")}));
    const QString sql = consulta(d, {});
    // An inner join would drop each vehicle whose code has no master row, and here that is both of
    // them because of the model.
    EXPECT_FALSE(sql.contains(u("INNER JOIN"))) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(u("ORDER BY TabViaturas.Matricula ASC NULLS FIRST, TabViaturas.NumRegisto"))) << sql.toStdString();

    // Landscape, TNR 10 rows, the code cut at 30 mm though the description starts at 55.
    const QString codigo = u("WWWWWWWWWW");
    // Ten wide letters exceed the code's 30 mm at size 10, so the cell has to be cut.
    const Linha l = linhaDe(d, {u("AA-00-01"), codigo, u("Descrição"), u("Marca"), QString(), u("Ligeiro"), u("Azul"), u("Gasóleo")});
    MainMod::MostraFiltrosCab = u("S");
    f = {};
    f.legendas.fill(u("Todas"));
    saida.doc.reset();
    {
        // The printer lives in its own scope, so it is gone before the document it delivered is
        // examined.
        cPrinter prt;
        ASSERT_EQ(prt.Init(nullptr, d.titulo, 1, u("S"), d.pagina.orientacao), 0);
        // In landscape the paper is 210 mm high, so the same 15 mm put the break line on 195.
        prt.setJumpLine(prt.mY() - 15);
        EXPECT_EQ(prt.mX(), 284);
        QList<Linha> linhas;
        for (int i = 0; i < 60; ++i) linhas << l;
        EXPECT_TRUE(desenha(prt, d, f, comTotais(d, f, linhas)));
        prt.Show(true, 4, true);
    }
    const auto doc = saida.doc;
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paginas.size(), 2u);
    const auto &p = doc->paginas[0];
    const auto titulo = PrintTest::textoIgual(p, d.titulo);
    EXPECT_FALSE(titulo.fonte.negrito || titulo.fonte.sublinhado);
    EXPECT_NEAR(titulo.fundo, 15, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Combustível: Todas")).fundo, 35, 0.01); // b + 20
    // The listing has no date column, so its block has no date lines either.
    EXPECT_TRUE(iguais(*doc, 0, u("Dt Inicial : ")).isEmpty());
    // Lists the page's boxes as "top height" in millimetres, so one comparison checks their
    // number, place and size.
    const auto caixas = [](const Impressao::Pagina &pg) {
        QStringList r;
        for (const auto &e : pg.elementos)
            if (const auto *c = std::get_if<Impressao::Caixa>(&e))
                r << QString::number(PrintTest::mm(c->rect.top()), 'f', 2) + u' ' + QString::number(PrintTest::mm(c->rect.height()), 'f', 2);
        return r;
    };
    EXPECT_EQ(caixas(p), QStringList{u("17.00 20.00")}); // top b + 2, 20 mm high
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Combustível")).fundo, 43, 0.01);           // the band at b + 23, captions at + 5
    EXPECT_NEAR(PrintTest::textoIgual(p, u("Combustível")).esquerda, ME + 240, 0.01);
    // Every row has the same code, so the search stops at the first match, which belongs to the
    // row on 48.
    PrintTest::TextoMm celula{};
    for (const auto &t : PrintTest::textos(p))
        if (t.texto.startsWith(u("WWW"))) {
            celula = t; // the first row's
            break;
        }
    EXPECT_EQ(celula.fonte.tamanho, 10);
    EXPECT_NEAR(celula.fundo, 48, 0.01);
    EXPECT_NEAR(celula.esquerda, ME + 35, 0.01);
    EXPECT_TRUE(celula.texto.endsWith(u("..."))) << celula.texto.toStdString();
    EXPECT_LE(celula.direita, ME + 65 + 0.01);
    // With the right edge between 55 and 65 mm, the text was cut at its own 30 mm width (35 + 30)
    // and not where the next column begins.
    EXPECT_GT(celula.direita, ME + 55); // over the description's column
    // Page 2: no block, the band 2 mm under the title; rows to the landscape break line.
    EXPECT_TRUE(caixas(doc->paginas[1]).isEmpty());
    // 22 is the title's 15, plus 2 to the band, plus 5 to the captions.
    EXPECT_NEAR(PrintTest::textoIgual(doc->paginas[1], u("Combustível")).fundo, 22, 0.01);
    int linhasPagina1 = 0;
    for (const auto &t : PrintTest::textos(p)) linhasPagina1 += t.texto == u("AA-00-01");
    // 48 + 36 x 4 = 192; the next row would be on 196, past 195, so 23 of the sixty rows go to
    // page 2.
    EXPECT_EQ(linhasPagina1, 37); // 48 to 192, under the break line at 195
}

// Golden outputs: every report in both orders, over two pages.
class Golden : public Historicos_ {
protected:
    // The base set-up has to open the company first. C1, C2 and F1 are the only driver and
    // supplier codes with a description, so other codes in the rows print without one; V3 and V4
    // share a plate to form one group.
    void SetUp() override
    {
        Historicos_::SetUp();
        empresa.exec({u("INSERT INTO TabCondutores (Codigo, Descricao) VALUES ('C1', 'Ana Maria'), "
                        "('C2', 'Condutor com um nome tão comprido que não cabe na coluna')"),
                      u("INSERT INTO TabFornecedores (Codigo, Descricao) VALUES ('F1', 'Fornecedor Um')")});
        viatura(u("V1"), u("AA-11-11"));
        viatura(u("V2"), u(""));
        viatura(u("V3"), u("BB-22-22"));
        viatura(u("V4"), u("BB-22-22"));
    }
    // The i-th row's vehicle and date: four vehicles, seventy rows.
    static QString vei(int i) { return i < 2 ? u("V2") : i < 30 ? u("V1") : i % 2 ? u("V3") : u("V4"); }
    // 3 and 71 have no common factor, so the seventy dates all differ, but they are not in order:
    // row 23 is 69 days after the 1st of January and row 24 just 1.
    static QString dia(int i) { return QDate(2024, 1, 1).addDays(i * 3 % 71).toString(u("yyyy-MM-dd")); }
    // The rows the report reads are, value by value and of the same types, those of its query
    // read through Qt's driver with high precision (amounts as Money, Nulls no value).
    void comoPeloQt(const Descricao &d, const FiltrosHistorico &f)
    {
        // Runs the same query twice, through le() and through Qt's driver, and compares cell by
        // cell. A fatal assertion in here ends this helper alone; the caller still goes on to
        // print.
        DbConnection cn;
        ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
        const Result<Lidas> r = le(cn, d, f);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        const QList<Linha> *lidas = &r->linhas;
        QVariantList valores;
        // The values must be in the order of the query's "?" marks, which is the order condicoes()
        // gives them.
        for (const Condicao &c : condicoes(d, f)) valores << c.valor;
        QSqlQuery q = cn.query();
        // With this policy numeric columns arrive as text and not as doubles, so the amounts can
        // be compared exactly.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(execBound(q, consulta(d, f), valores).ok());
        qsizetype i = 0;
        for (; q.next(); ++i) {
            // Stops before indexing a row that le() did not return, should Qt find more rows.
            ASSERT_LT(i, lidas->size());
            for (int k = 0; k < d.consulta.campos.size(); ++k) {
                const QVariant qt = q.value(k), lido = (*lidas)[i].valores()[k];
                if (qt.isNull()) {
                    // A Null has to be an invalid QVariant, not a typed value that happens to be
                    // empty or zero.
                    EXPECT_FALSE(lido.isValid()) << i << " " << d.consulta.campos[k].nome.toStdString();
                } else if (d.consulta.campos[k].montante) {
                    EXPECT_EQ(lido.value<Money>(), Money::fromSql(qt)) << i << " " << d.consulta.campos[k].nome.toStdString();
                } else {
                    // The types are compared as well because QVariant's equality converts between
                    // numeric types, so an int could pass for a long long.
                    EXPECT_EQ(lido.metaType(), qt.metaType()) << i << " " << d.consulta.campos[k].nome.toStdString();
                    EXPECT_EQ(lido, qt) << i << " " << d.consulta.campos[k].nome.toStdString();
                }
            }
        }
        // Catches le() returning more rows than the query; the next check makes sure that the
        // comparison did not pass over an empty table.
        EXPECT_EQ(i, lidas->size());
        EXPECT_GT(i, 0);
    }
    // Prints a report in both orders, with the filter block shown, and compares each document with
    // the stored one. Changing any test row, caption or position therefore means changing two
    // stored outputs.
    void confere(const Descricao &d, const QString &nome)
    {
        MainMod::MostraFiltrosCab = u("S");
        for (int ordem : {0, 1}) {
            FiltrosHistorico f;
            f.ordem = ordem;
            for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
            // These are just the block's texts. No dataInicial or dataFinal is set, so rows dated
            // after the 7th of March, up to the 11th, are still printed.
            f.mostraInicial = u("01-01-2024");
            f.mostraFinal = u("07-03-2024");
            for (qsizetype e = 0; e < d.extras.size(); ++e) {
                f.extras << QString();
                f.legendasExtras << u("Não Controla");
            }
            comoPeloQt(d, f);
            const auto doc = imprime(d, f);
            ASSERT_TRUE(doc);
            // Seventy rows must spill onto a second page, or the stored output would no longer
            // cover a page break.
            EXPECT_GE(doc->paginas.size(), 2u);
            TestGolden::confere(*doc, nome + (ordem == 0 ? u("-viatura") : u("-data")));
            TestShots::guarda(*doc, nome + (ordem == 0 ? u("-viatura") : u("-data")));
        }
    }
};

TEST_F(Golden, Acidentes)
{
    // The cents are padded to two digits, so row 5 has 185.05 and not 185.5. Every fifth row has
    // the driver with the overlong name, and some others C9, which has no description; every ninth
    // has an overlong description.
    for (int i = 0; i < 70; ++i)
        acidente(vei(i), dia(i), u("%1.%2").arg(i * 37).arg(i % 100, 2, 10, QLatin1Char('0')),
                 i % 9 == 0 ? u("Uma descrição muito comprida do acidente nº %1").arg(i) : u("Acidente %1").arg(i),
                 i % 5 == 0 ? u("C2") : i % 7 == 0 ? u("C9") : u("C1"), u("%1:15").arg(8 + i % 10, 2, 10, QLatin1Char('0')));
    confere(Historicos::acidentes(), u("historico-acidentes"));
}

TEST_F(Golden, Imobilizacoes)
{
    // The kinds of stop run through A, P and empty, so a cell without a kind is drawn as well.
    // Every fourth row has no delivery date, and every eighth a description wider than its column.
    for (int i = 0; i < 70; ++i)
        empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, TipoParagem, Descricao, Data, DataInicioIntervencao, DataEntrega) "
                        "VALUES ('%1', '%2', '%3', '%4', '%4', %5)")
                          .arg(vei(i), i % 3 == 0 ? u("A") : i % 3 == 1 ? u("P") : u(""),
                               i % 8 == 0 ? u("Imobilização com uma descrição longa demais para os cem milímetros da coluna, nº %1").arg(i)
                                          : u("Imobilização %1").arg(i),
                               dia(i), i % 4 == 0 ? u("NULL") : u("'2024-06-01'"))});
    confere(Historicos::imobilizacoes(), u("historico-imobilizacoes"));
}

TEST_F(Golden, Licencas)
{
    // Every tenth value is Null, row 0 included: it prints an empty cell and adds nothing to its
    // vehicle's total. Every sixth row has a type name long enough to test the column's width.
    for (int i = 0; i < 70; ++i)
        empresa.exec({u("INSERT INTO TabViaturasLicencas (Viatura, LicencaNumero, LicencaTipo, DataEmissao, DataValidade, Valor) "
                        "VALUES ('%1', 'L%2', '%3', '%4', '2025-12-31', %5)")
                          .arg(vei(i), QString::number(i),
                               i % 6 == 0 ? u("Licença de um tipo com um nome muito comprido") : u("Alvará"), dia(i),
                               i % 10 == 0 ? u("NULL") : u("%1.5").arg(i))});
    confere(Historicos::licencas(), u("historico-licencas"));
}

TEST_F(Golden, Alugueres)
{
    // Every fifth rental has no return date but keeps its return hour, and every fourth has no
    // address but keeps its town, so the cells made of two fields are drawn with one half missing.
    // Delivered and undelivered vehicles alternate, and the blank extra filter lets both through.
    for (int i = 0; i < 70; ++i)
        empresa.exec({u("INSERT INTO TabViaturasAluguer (Viatura, DataSaida, HoraSaida, DataEntrada, HoraEntrada, Entidade, Morada, "
                        "Localidade, Valor, ViaturaEntregue) VALUES ('%1', '%2', '09:00', %3, '18:00', '%4', %5, 'Porto', %6, %7)")
                          .arg(vei(i), dia(i), i % 5 == 0 ? u("NULL") : u("'2024-12-01'"),
                               i % 7 == 0 ? u("Entidade com um nome muito comprido, Lda.") : u("Cliente %1").arg(i),
                               i % 4 == 0 ? u("NULL") : u("'Rua %1'").arg(i), u("%1").arg(i * 10), QString::number(i % 2))});
    confere(Historicos::alugueres(), u("historico-alugueres"));
}

TEST_F(Golden, Contratos)
{
    // The suppliers are F1, none and F9, which has no description. Every eleventh value is -12.25,
    // so negative amounts go through the cells and the sums, and every sixth contract has no end
    // date.
    for (int i = 0; i < 70; ++i)
        empresa.exec({u("INSERT INTO TabViaturasContratos (Viatura, Fornecedor, DataEmissao, DataValidade, Valor, Observacao) "
                        "VALUES ('%1', '%2', '%3', %4, %5, '%6')")
                          .arg(vei(i), i % 3 == 0 ? u("F1") : i % 3 == 1 ? u("") : u("F9"), dia(i),
                               i % 6 == 0 ? u("NULL") : u("'2026-01-01'"), i % 11 == 0 ? u("-12.25") : u("%1.75").arg(i * 100),
                               i % 5 == 0 ? u("Observações compridas que passam da largura da coluna das notas") : u("Nota %1").arg(i))});
    confere(Historicos::contratos(), u("historico-contratos"));
}

TEST_F(Golden, Abastecimentos)
{
    // Set before any printing because the price's 1.459 needs three decimals, while amounts keep
    // the two set by the fixture.
    MainMod::CasasDecPrecos = 3;
    // V4 is named in no branch and ends up with a Null unit, although it shares V3's plate: the
    // caption of a page inside that group depends on which of the two comes first.
    empresa.exec({u("UPDATE TabViaturas SET UnidadeContagem = CASE WHEN Codigo IN ('V1', 'V2') THEN 'Km' WHEN Codigo = 'V3' THEN 'H' END")});
    // Here the cents are not padded, so row 5 has 145.5 and row 15 has 435.15. Null amounts come
    // every tenth row and Null readings every eighth, which leaves rows with one, both or neither
    // missing.
    for (int i = 0; i < 70; ++i)
        empresa.exec({u("INSERT INTO TabViaturasAbastecimentos (Viatura, Data, Quantidade, Preco, Valor, NumKilometros, Observacao, "
                        "Combustivel) VALUES ('%1', '%2', %3, 1.459, %4, %5, '%6', 'GO')")
                          .arg(vei(i), dia(i), u("%1.25").arg(i + 20), i % 10 == 0 ? u("NULL") : u("%1.%2").arg(i * 29).arg(i % 100),
                               i % 8 == 0 ? u("NULL") : u("%1.5").arg(1000 + i * 150),
                               i % 6 == 0 ? u("Abastecimento com observações compridas demais para a coluna, nº %1").arg(i)
                                          : u("Nota %1").arg(i))});
    confere(Historicos::abastecimentos(), u("historico-abastecimentos"));
}

TEST_F(Golden, Viaturas)
{
    empresa.exec({u("INSERT INTO TabMarcas (Codigo, Descricao) VALUES ('M1', 'Marca Um'), ('M2', 'Uma marca de nome comprido demais')"),
                  u("INSERT INTO TabModelos (Codigo, Descricao) VALUES ('MO', 'Modelo')"),
                  u("INSERT INTO TabCategorias (Codigo, Descricao) VALUES ('CA', 'Ligeiro')"),
                  u("INSERT INTO TabCores (Codigo, Descricao) VALUES ('CO', 'Azul')"),
                  u("INSERT INTO TabCombustiveis (Codigo, Descricao) VALUES ('CB', 'Gasóleo')")});
    // These seventy are added to the fixture's four vehicles, so 74 are listed. The plate's first
    // letter starts again after 26 rows and the short descriptions are numbered backwards, 69 - i,
    // so the three orders give three different sequences. Model M9 has no description, and every
    // fifth vehicle has an exit kind.
    for (int i = 0; i < 70; ++i) {
        viatura(u("X%1").arg(i, 2, 10, QLatin1Char('0')), u("%1-XX-%2").arg(QChar(u'A' + i % 26)).arg(i), i % 3 ? u("M1") : u("M2"));
        empresa.exec({u("UPDATE TabViaturas SET Descricao = '%1', Modelo = '%2', TipoAbate = '%3' WHERE Codigo = '%4'")
                          .arg(i % 11 == 0 ? u("Viatura com uma descrição muito comprida que não cabe %1").arg(i) : u("Viatura %1").arg(69 - i),
                               i % 4 == 0 ? u("M9") : u("MO"), i % 5 == 0 ? u("B") : QString(), u("X%1").arg(i, 2, 10, QLatin1Char('0')))});
    }
    // A ten-character code tests the width of the code column; it also moves this vehicle from
    // among the X codes to the front of the order by code.
    empresa.exec({u("UPDATE TabViaturas SET Codigo = 'CODIGO1234' WHERE Codigo = 'X07'")});
    MainMod::MostraFiltrosCab = u("S");
    const Descricao &d = Historicos::viaturas();
    // This listing has three orders, by plate, code and description, where the histories have two,
    // so it has a loop of its own instead of confere().
    for (int ordem : {0, 1, 2}) {
        FiltrosHistorico f;
        f.ordem = ordem;
        for (int i = 0; i < NumFiltros; ++i) f.legendas[i] = catalogo()[i].rotulo;
        const auto doc = imprime(d, f);
        ASSERT_TRUE(doc);
        EXPECT_GE(doc->paginas.size(), 2u);
        TestGolden::confere(*doc, u("listagem-viaturas-") + QStringList{u("matricula"), u("codigo"), u("descricao")}[ordem]);
    }
}

} // namespace

} // namespace FicheiroHistoricoTest
