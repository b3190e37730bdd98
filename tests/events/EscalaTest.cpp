// The service roster: week numbers and keys against an outside count of the weeks, the model's fill,
// and the printout through the report run, read back from its display list, its PDF and its golden
// file.
#include "Fixture.h"
#include "support/Golden.h"
#include "support/Programa.h"
#include "support/Shots.h"

#include "core/Routines.h"
#include "events/calendar/EscalaServico.h"
#include "events/calendar/MesCalendario.h"
#include "print/PrintTestUtil.h"
#include "print/Saida.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace FicheiroEscalaTest {

using TesteEventos::ComViaturas;

namespace {

// The week number as Part of the program counts it, found the slow way: the rule from how many
// Mondays-first full weeks lie between the previous year's first Monday and 1 January, then the
// days walked one by one from week 1's Monday.
int semanaContada(const QDate &d)
{
    auto primeiraSegunda = [](int ano) {
        QDate x(ano, 1, 1);
        while (x.dayOfWeek() != 1) x = x.addDays(1);
        return x;
    };
    auto regra = [&](int ano) {
        int semanas = 0;
        for (QDate x = primeiraSegunda(ano - 1); x <= QDate(ano, 1, 1); x = x.addDays(7)) ++semanas;
        return semanas == 53 ? 1 : 3;
    };
    auto inicio = [&](int ano, int r) {
        QDate x(ano, 1, 1);
        if (r == 1)
            while (x.dayOfWeek() != 1) x = x.addDays(-1);
        else
            x = primeiraSegunda(ano);
        return x;
    };
    const int r = regra(d.year());
    QDate s = inicio(d.year(), r);
    if (d < s) s = inicio(d.year() - 1, r);
    int n = 1;
    for (QDate x = s; x.addDays(7) <= d; x = x.addDays(7)) ++n;
    return n;
}

TEST(EscalaSemanas, NumbersAndKeysOfTheWeeks)
{
    struct Caso {
        const char *data;
        int semana;
        const char *chave;
        int diaSemana;
    };
    const Caso casos[] = {
        {"2024-03-01", 9, "20240209", 5},  {"2024-03-03", 9, "20240209", 7},  {"2024-03-04", 10, "20240310", 1},
        {"2021-01-01", 52, "20201252", 5}, {"2021-01-03", 52, "20201252", 7}, {"2021-01-04", 1, "20210101", 1},
        {"2020-01-01", 52, "20200152", 3}, {"2020-01-05", 52, "20200152", 7}, {"2020-01-06", 1, "20200101", 1},
        {"2025-01-01", 1, "20250101", 3},  {"2025-01-05", 1, "20250101", 7},  {"2025-01-06", 2, "20250102", 1},
        {"2024-04-01", 14, "20240314", 1}, {"2024-04-07", 14, "20240314", 7}, {"2024-04-08", 15, "20240415", 1},
        {"2024-12-31", 53, "20241253", 2}, {"2020-12-31", 52, "20201252", 4},
    };
    CES_DataCOL datas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data);
        const auto d = datas.add(u(c.data));
        ASSERT_TRUE(d);
        EXPECT_EQ((*d)->NumeroSemana, c.semana);
        EXPECT_EQ((*d)->KeySemana, u(c.chave));
        EXPECT_EQ((*d)->DiaSemana, c.diaSemana);
    }
    EXPECT_FALSE(datas.add(u("2024-02-30")));
    // Every 1 January from 1990 to 2040 is in week 1 or 52, and the first and last fortnight of
    // each year are numbered as the outside count says.
    for (int ano = 1990; ano <= 2040; ++ano) {
        const int n = Escala::numeroSemana(QDate(ano, 1, 1));
        EXPECT_TRUE(n == 1 || n == 52) << ano;
        for (int i = 0; i < 14; ++i)
            for (const QDate d : {QDate(ano, 1, 1).addDays(i), QDate(ano, 12, 31).addDays(-i)})
                ASSERT_EQ(Escala::numeroSemana(d), semanaContada(d)) << d.toString().toStdString();
    }
}

std::shared_ptr<cPropsDia> dia(std::initializer_list<std::array<const char *, 5>> eventos, const char *feriado = "")
{
    auto p = std::make_shared<cPropsDia>();
    p->DescFeriado = u(feriado);
    for (const auto &e : eventos) (void)p->Eventos->add(u(e[0]), u(e[1]), u(""), u(""), u(e[2]), u(""), u(e[3]), u(e[4]), 1, 1);
    return p;
}

TEST(EscalaModelo, FillsEveryDateWithPlaceholdersAndKeepsOrder)
{
    QMap<QString, std::shared_ptr<cPropsDia>> dias;
    dias[u("2024-03-05")] = dia({{{"V1", "Camião", "08:00", "09:00", "A"}},
                                 {{"V2", "Carrinha", "10:00", "11:00", "B"}},
                                 {{"V1", "Camião", "08:00", "09:00", "A"}}},
                                "Feriado");
    dias[u("2024-03-06")] = dia({});
    const CES_QuebrasCOL escala =
        Escala::preenche(2024, 3, u("1"), u("1 - Sede"), [&](const QString &d) { return dias.value(d); });
    ASSERT_EQ(escala.Count(), 1);
    const CES_Quebras &q = *escala.em(0);
    EXPECT_EQ(q.KeyQuebra, u("1"));
    EXPECT_EQ(q.DescQuebra, u("1 - Sede"));
    ASSERT_EQ(q.Datas->Count(), 31);
    EXPECT_EQ(q.Datas->em(0)->Data, u("2024-03-01"));
    const auto cinco = q.Datas->FindData(u("2024-03-05"));
    ASSERT_TRUE(cinco);
    EXPECT_EQ(cinco->DescFeriado, u("Feriado"));
    ASSERT_EQ(cinco->Viaturas->Count(), 2);
    const auto v1 = cinco->Viaturas->FindViatura(u("V1"));
    ASSERT_TRUE(v1);
    EXPECT_EQ(v1->Periodos->Count(), 2); // equal hours and text: two periods
    EXPECT_TRUE(v1->Periodos->FindPeriodo(u("08:00"), u("09:00"), u("A")));
    EXPECT_FALSE(v1->Periodos->FindPeriodo(u("08:00"), u("09:00"), u("a")));
    EXPECT_EQ(cinco->Viaturas->em(1)->Viatura, u("V2"));
    for (const char *vazio : {"2024-03-06", "2024-03-31"}) {
        const auto d = q.Datas->FindData(u(vazio));
        ASSERT_EQ(d->Viaturas->Count(), 1);
        EXPECT_EQ(d->Viaturas->em(0)->Viatura, u(""));
        ASSERT_EQ(d->Viaturas->em(0)->Periodos->Count(), 1);
        const auto &p = *d->Viaturas->em(0)->Periodos->em(0);
        EXPECT_TRUE(p.HoraIni.isEmpty() && p.HoraFim.isEmpty() && p.PeriodoDesc.isEmpty() && !p.Imprimiu);
        EXPECT_TRUE(d->DescFeriado.isEmpty());
    }
    // The printed state.
    EXPECT_FALSE(q.Datas->ImprimiuTudo());
    EXPECT_EQ(v1->Periodos->ContaPeriodosNaoImpressos(), 2);
    v1->Periodos->em(0)->Imprimiu = true;
    EXPECT_EQ(v1->Periodos->ContaPeriodosNaoImpressos(), 1);
    EXPECT_FALSE(cinco->ImprimiuTudoData());
    for (const auto &v : *cinco->Viaturas)
        for (const auto &p : *v->Periodos) p->Imprimiu = true;
    EXPECT_TRUE(cinco->ImprimiuTudoData());
    EXPECT_TRUE(CES_Viatura{}.ImprimiuTudoViatura());
    EXPECT_TRUE(CES_Data{}.ImprimiuTudoData());
    EXPECT_TRUE(CES_DataCOL{}.ImprimiuTudo());
}

class EscalaImpressa : public ComViaturas {
protected:
    TestSaida::Guarda saida;
    TestSaida::Progresso progresso;
    QTemporaryDir dir;
    void SetUp() override
    {
        ComViaturas::SetUp();
        Impressao::instalaSaida(&saida);
        Impressao::instalaProgresso(&progresso);
        MainMod::EmpresaSeleccionada = u("Transportes Marvolen, Lda");
    }
    void TearDown() override
    {
        Impressao::instalaProgresso(nullptr);
        Impressao::instalaSaida(nullptr);
        ComViaturas::TearDown();
    }
    // The month's roster printed to the screen through the run.
    Relatorio::Fim imprime(int ano, int mes, const QMap<QString, std::shared_ptr<cPropsDia>> &dias, const QString &desc = u("1 - Sede"))
    {
        messages.answerChoice(1);
        return Escala::corre(chamador, u("Consulta de Eventos"),
                             Escala::preenche(ano, mes, u("1"), desc, [&](const QString &d) { return dias.value(d); }),
                             {MainMod::EmpresaSeleccionada, u("Março"), ano, 0xC0C0C0});
    }
    const Impressao::Pagina &pagina(int i) { return saida.doc->paginas.at(size_t(i)); }
    // The lines across the page (the date rows' rules and the closing line), top down.
    QList<double> regras(int i)
    {
        QList<double> r;
        for (const PrintTest::LinhaMm &l : PrintTest::linhas(pagina(i)))
            if (l.y1 == l.y2 && l.x2 - l.x1 > 200) r << std::round(l.y1 * 10) / 10;
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }
};

TEST_F(EscalaImpressa, AnEmptyMonthPrintsWeeksOf27mm)
{
    ASSERT_EQ(imprime(2024, 4, {}, u("")), Relatorio::Fim::Impresso);
    ASSERT_TRUE(saida.doc);
    ASSERT_EQ(saida.doc->paginas.size(), 1u);
    const QList<double> r = regras(0);
    // Five weeks from the first print line, each 27 mm, and the page-break line at the foot.
    ASSERT_GE(r.size(), 6);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(r[i] - r[i - 1], 27, 0.5) << i;
    // No caption: the heading on line 14, the day names at 18.
    const PrintTest::TextoMm segunda = PrintTest::textoIgual(pagina(0), u("Segunda"));
    // (its 8 mm cell's text at the cell's foot, 4 + 8 mm under the heading's).
    EXPECT_NEAR(segunda.fundo - PrintTest::texto(pagina(0), u("Escala de Serviço")).fundo, 12, 0.5);
    const QString texto = PrintTest::textoPdf(saida.doc, dir.path(), u("escala-abril"));
    EXPECT_TRUE(texto.contains(u("Escala de Serviço - Consulta de Eventos para Março de 2024")));
    EXPECT_TRUE(texto.contains(u("01-04-2024")));
    // The same blocks read back from the PDF's word boxes: each week's dates 27 mm (76.54 pt) under
    // the previous week's.
    const QString caixas = TestPrograma::corre(u("pdftotext"), {u("-bbox"), dir.path() + u("/escala-abril.pdf"), u("-")});
    auto topo = [&](const QString &palavra) {
        const QRegularExpressionMatch m =
            QRegularExpression(u("yMin=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(palavra) + u("<")).match(caixas);
        EXPECT_TRUE(m.hasMatch()) << palavra.toStdString();
        return m.captured(1).toDouble() * 25.4 / 72;
    };
    for (const char *par : {"01-04-2024|08-04-2024", "08-04-2024|15-04-2024", "15-04-2024|22-04-2024", "22-04-2024|29-04-2024"}) {
        const QStringList d = u(par).split(u'|');
        EXPECT_NEAR(topo(d[1]) - topo(d[0]), 27, 0.5) << par;
    }
    EXPECT_NEAR(topo(u("07-04-2024")), topo(u("01-04-2024")), 0.5);
    EXPECT_TRUE(messages.entries.size() == 1) << messages.texts().join(u'|').toStdString(); // the destination only
    TestGolden::confere(*saida.doc, u("escala-vazia"));
}

TEST_F(EscalaImpressa, MarchAndJanuaryWeeksInOrderWithThreeVehiclesOnADate)
{
    QMap<QString, std::shared_ptr<cPropsDia>> dias;
    dias[u("2024-03-06")] = dia({{{"V1", "Camião", "08:00", "09:00", "Revisão"}},
                                 {{"V2", "Carrinha", "10:00", "11:00", "Lavagem"}},
                                 {{"V3", "Trator", "12:00", "13:00", "Pneus"}}});
    dias[u("2024-03-07")] = dia({{{"V4", "Mota", "09:00", "10:00", "Óleo"}}}, "Feriado Municipal");
    dias[u("2024-03-05")] = dia({{{"V5", "Autocarro", "14:00", "15:00", "Inspecção"}}});
    ASSERT_EQ(imprime(2024, 3, dias), Relatorio::Fim::Impresso);
    const Impressao::Pagina &p = pagina(0);
    // The first block holds only Friday to Sunday (1 to 3 March, week 9).
    const PrintTest::TextoMm primeiro = PrintTest::textoIgual(p, u("01-03-2024"));
    EXPECT_NEAR(PrintTest::textoIgual(p, u("03-03-2024")).topo, primeiro.topo, 0.01);
    EXPECT_NEAR(PrintTest::textoIgual(p, u("04-03-2024")).topo - primeiro.topo, 27, 0.5);
    // The first pass prints one vehicle in every column on one line; the second and third passes
    // only that date's next vehicles, each below the lowest line the previous pass reached.
    const double v1 = PrintTest::texto(p, u("V1")).topo, v2 = PrintTest::texto(p, u("V2")).topo,
                 v3 = PrintTest::texto(p, u("V3")).topo;
    EXPECT_NEAR(PrintTest::texto(p, u("V4")).topo, v1, 0.01);
    EXPECT_NEAR(PrintTest::texto(p, u("V5")).topo, v1, 0.01);
    EXPECT_NEAR(v2 - v1, 15, 0.5);
    EXPECT_NEAR(v3 - v2, 15, 0.5);
    EXPECT_EQ(PrintTest::texto(p, u("Feriado Municipal")).topo > PrintTest::textoIgual(p, u("07-03-2024")).topo, true);
    const QString texto = PrintTest::textoPdf(saida.doc, dir.path(), u("escala-marco"));
    EXPECT_TRUE(texto.contains(u("08:00/09:00"))) << texto.toStdString();
    TestGolden::confere(*saida.doc, u("escala-marco"));

    // January 2020: week 52 (1 to 5 January) first, then week 1, though week 52's key is greater.
    saida.doc.reset();
    ASSERT_EQ(imprime(2020, 1, {}), Relatorio::Fim::Impresso);
    const Impressao::Pagina &j = pagina(0);
    const double s52 = PrintTest::textoIgual(j, u("01-01-2020")).topo, s1 = PrintTest::textoIgual(j, u("06-01-2020")).topo;
    EXPECT_NEAR(s1 - s52, 27, 0.5);
    EXPECT_NEAR(PrintTest::textoIgual(j, u("05-01-2020")).topo, s52, 0.01);
    // Each week's number in its own block, at the block's foot.
    const PrintTest::TextoMm n52 = PrintTest::textoIgual(j, u("52")), n1 = PrintTest::textoIgual(j, u("1"));
    EXPECT_GT(n52.topo, s52);
    const QList<double> r = regras(0); // the weeks' top lines
    ASSERT_GE(r.size(), 3);
    EXPECT_NEAR(n52.fundo, r[1], 0.5);
    EXPECT_GT(n1.topo, s1);
    EXPECT_NEAR(n1.fundo, r[2], 0.5);
}

TEST_F(EscalaImpressa, PeriodsBeyondThePageGoOnTheNextWithTheirDateAndVehicle)
{
    auto cheio = std::make_shared<cPropsDia>();
    for (int i = 0; i < 30; ++i)
        (void)cheio->Eventos->add(u("V1"), u("Camião"), u(""), u(""), u("%1:00").arg(i % 24, 2, 10, QChar(u'0')), u(""),
                                  u("%1:30").arg(i % 24, 2, 10, QChar(u'0')), u("Serviço %1").arg(i), 3, i + 1);
    QMap<QString, std::shared_ptr<cPropsDia>> dias;
    dias[u("2024-03-13")] = cheio;
    dias[u("2024-03-12")] = dia({{{"V2", "Carrinha", "10:00", "11:00", "Lavagem"}}});
    ASSERT_EQ(imprime(2024, 3, dias), Relatorio::Fim::Impresso);
    ASSERT_GE(saida.doc->paginas.size(), 2u);
    // The date's cell and the vehicle repeated on the next page, the other date's complete vehicle not.
    int paginasComData = 0, paginasComV1 = 0, paginasComV2 = 0;
    for (size_t i = 0; i < saida.doc->paginas.size(); ++i)
        for (const PrintTest::TextoMm &t : PrintTest::textos(saida.doc->paginas[i])) {
            paginasComData += t.texto == u("13-03-2024");
            paginasComV1 += t.texto.startsWith(u("V1\n")) || t.texto == u("V1");
            paginasComV2 += t.texto.startsWith(u("V2"));
        }
    EXPECT_EQ(paginasComData, 2);
    EXPECT_EQ(paginasComV1, 2);
    EXPECT_EQ(paginasComV2, 1);
    // Every period printed once, none below the page-break line (the lowest rule of its page).
    int n = 0;
    for (size_t i = 0; i < saida.doc->paginas.size(); ++i) {
        const double quebra = regras(int(i)).last();
        for (const PrintTest::TextoMm &t : PrintTest::textos(saida.doc->paginas[i]))
            if (t.texto.startsWith(u("Serviço "))) {
                ++n;
                EXPECT_LE(t.fundo, quebra + 0.01) << t.texto.toStdString();
            }
    }
    EXPECT_EQ(n, 30);
    TestGolden::confere(*saida.doc, u("escala-paginas"));
    const QString shots = qEnvironmentVariable("MARVOLEN_SHOTS");
    if (!shots.isEmpty()) (void)PrintTest::textoPdf(saida.doc, dir.path(), u("escala-paginas"));
}

TEST_F(EscalaImpressa, ACancelPrintsNothingAndACancelWhileDrawingKeepsThePages)
{
    messages.answerChoice(0);
    EXPECT_EQ(Escala::corre(chamador, u("Consulta de Eventos"), Escala::preenche(2024, 3, u(""), u(""), {}),
                            {MainMod::EmpresaSeleccionada, u("Março"), 2024, 0}),
              Relatorio::Fim::Cancelado);
    EXPECT_FALSE(saida.doc);
    progresso.ate = 3;
    ASSERT_EQ(imprime(2024, 3, {}), Relatorio::Fim::Interrompido);
    ASSERT_TRUE(saida.doc);
    EXPECT_EQ(saida.doc->paginas.size(), 1u);
    EXPECT_EQ(messages.entries.size(), 2);
}

} // namespace
} // namespace FicheiroEscalaTest
