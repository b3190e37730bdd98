// The calendar's day model and month build: the collections, the placer on tables of days, and the
// month's rows as the loaders read them from a company.
#include "Fixture.h"

#include "db/Connection.h"
#include "db/Openers.h"
#include "events/calendar/MesCalendario.h"

namespace FicheiroCalendarioTest {

using namespace Calendario;
using TesteEventos::ComViaturas;

namespace {

// Positions run from 1 to Count(), and a refused call leaves the collection as it was.
TEST(CalendarioColecoes, KeepOrderAndRefuseBadPositionsAndKeys)
{
    // Being const and default-built, the object shows that both collections exist from
    // construction on, because Count() is called through them with no check first.
    const cPropsDia novo;
    EXPECT_EQ(novo.Eventos->Count(), 0);
    EXPECT_EQ(novo.Periodos->Count(), 0);
    EXPECT_FALSE(novo.Feriado);
    EXPECT_FALSE(novo.Descanso);
    EXPECT_TRUE(novo.Descricao.isEmpty() && novo.ToolTip.isEmpty() && novo.DescFeriado.isEmpty());

    cDiaPeriodosCOL c;
    ASSERT_TRUE(c.add(u("09:00"), u("13:00"), u("Manhã")));
    ASSERT_TRUE(c.add(u("09:00"), u("13:00"), u("Manhã"))); // same values, no key: two elements
    ASSERT_TRUE(c.add(u("14:00"), u("18:00"), u("Tarde"), u("t")));
    EXPECT_EQ(c.Count(), 3);
    // The key alone decides the refusal: the hours and the text differ from those stored under
    // "t", and still nothing is added or replaced.
    EXPECT_FALSE(c.add(u("20:00"), u("21:00"), u("Outra"), u("t"))); // a key already there
    EXPECT_EQ(c.Count(), 3);
    // The same three elements are read by position and by range-for, so a difference in order
    // between the two ways of walking shows up as unequal lists.
    QStringList porPosicao, porEnum;
    for (int i = 1; i <= c.Count(); ++i) porPosicao << (*c.Item(i))->HoraIni + (*c.Item(i))->Descricao;
    for (const auto &p : c) porEnum << p->HoraIni + p->Descricao;
    EXPECT_EQ(porPosicao, porEnum);
    EXPECT_EQ((*c.Item(u("t")))->Descricao, u("Tarde"));

    // Three elements make 1, 2 and 3 the valid positions, so 0, 4 and -1 fall outside, and no
    // element was added under either of the two keys. The count is taken after each attempt to
    // catch a refused Remove that still dropped something.
    for (const IndiceOuChave &mau : {IndiceOuChave(0), IndiceOuChave(4), IndiceOuChave(-1), IndiceOuChave(u("x")),
                                     IndiceOuChave(u(""))}) {
        EXPECT_FALSE(c.Item(mau));
        EXPECT_FALSE(c.Remove(mau));
        EXPECT_EQ(c.Count(), 3);
    }
    // The element is held before the removal: once position 1 goes, what stood at 2 must be found
    // at 1, the very same element and not a rebuilt one.
    const auto segundo = *c.Item(2);
    ASSERT_TRUE(c.Remove(1));
    EXPECT_EQ(*c.Item(1), segundo);
    ASSERT_TRUE(c.Remove(u("t")));
    EXPECT_FALSE(c.Item(u("t")));
    ASSERT_TRUE(c.add(u("14:00"), u("18:00"), u("Tarde"), u("t"))); // the key is free again

    cEventoCOL e;
    // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so any narrowing on
    // the way in would change the number read back.
    ASSERT_TRUE(e.add(u("1"), u("Camião"), u("11-AA-22"), u("2024-03-01"), u("08:00"), u(""), u(""), u("x"), 2,
                      qint64(5'000'000'000)));
    EXPECT_EQ((*e.Item(1))->NumRegisto, qint64(5'000'000'000)); // 64-bit record numbers
}

TEST(CalendarioColecoes, WeekdaysAsStoredFromQDate)
{
    // Qt counts Monday as 1 up to Sunday as 7, while the stored numbering begins with Sunday as 1.
    // So 7 becomes 1, 1 becomes 2 and 6 becomes 7.
    EXPECT_EQ(diaSemanaGuardado(QDate(2024, 3, 3).dayOfWeek()), 1); // Sunday
    EXPECT_EQ(diaSemanaGuardado(QDate(2024, 3, 4).dayOfWeek()), 2); // Monday
    EXPECT_EQ(diaSemanaGuardado(QDate(2024, 3, 9).dayOfWeek()), 7); // Saturday
}

// Every weekday 09:00-13:00 and 14:00-18:00, stored out of hour order within no day.
QList<PeriodoAbertura> semanaInteira()
{
    QList<PeriodoAbertura> r;
    // d is a stored weekday number, so the fourteen rows leave no day of any month without
    // periods. Each day opens at 09:00 and closes at 18:00, with the lunch break in between.
    for (int d = 1; d <= 7; ++d) {
        r.append({d, u("09:00"), u("13:00"), u("Manhã")});
        r.append({d, u("14:00"), u("18:00"), u("Tarde")});
    }
    return r;
}

// Vehicle, plate and texts are fixed, so the cases differ in type, dates and hours. The braces
// fill Ocorrencia by position, which is why the type comes first as a parameter but last in the
// value.
Ocorrencia ocorrencia(qint16 tipo, const char *ini, const char *hi, const char *fim, const char *hf, qint64 n = 7)
{
    return {u("0000000001"), u("11-AA-22"), u("Camião Volvo"), u(ini), u(hi), u(fim), u(hf), u("Revisão"), n, tipo};
}

// Day -> "hi|hf" of the pieces the day carries.
QMap<int, QStringList> pecas(const Mes &m)
{
    QMap<int, QStringList> r;
    for (int i = 0; i < m.dias.size(); ++i)
        for (const auto &e : *m.dias[i].props->Eventos) {
            // A piece carries the date of the day that holds it, even where the occurrence began
            // earlier. The check sits here so that it runs for each month this helper reads.
            EXPECT_EQ(e->DataIni, m.dias[i].data);
            // The days are indexed from 0, hence i + 1 for the day number. A day with no pieces
            // gets no key, so a month without any compares equal to an empty map.
            r[i + 1] << e->HoraIni + u("|") + e->HoraFim;
        }
    return r;
}

// Types 3 and 4 spread over the days from start to end, while types 1 and 2 stay on their start
// day. The first day keeps the start hour, the last day the end hour, and the other edges take the
// opening or closing hour of the day.
TEST(CalendarioMes, PlacesOccurrencesClippedToEachDaysOpeningTime)
{
    using P = QMap<int, QStringList>;
    // One expected piece for each day from de to ate, both included, all with the same hours.
    auto dias = [](int de, int ate, const char *hi, const char *hf) {
        P r;
        for (int d = de; d <= ate; ++d) r[d] << u(hi) + u("|") + u(hf);
        return r;
    };
    // The first map is taken by value and returned with the second added. A day present in both
    // would keep both pieces, those of the first map in front.
    auto junta = [](P a, const P &b) {
        for (auto it = b.begin(); it != b.end(); ++it) a[it.key()] << it.value();
        return a;
    };
    struct Caso {
        const char *nome;
        Ocorrencia o;
        P esperado;
    };
    // In the first case the work ends on 2 April at 11:00, an hour that appears nowhere: the 30th
    // runs 10:00 to 18:00 and the 31st 09:00 to 18:00. An empty hour on the real first or last day
    // stays empty, as on the 5th and 7th of the immobilisation. Work within one day is not
    // clipped, so 07:00 to 20:00 stands outside the opening time.
    const Caso casos[] = {
        {"work 30th to the 2nd of next month", ocorrencia(3, "2024-03-30", "10:00", "2024-04-02", "11:00"),
         junta(dias(30, 30, "10:00", "18:00"), dias(31, 31, "09:00", "18:00"))},
        {"open work from the 10th", ocorrencia(3, "2024-03-10", "10:00", "", ""),
         junta(dias(10, 10, "10:00", "18:00"), dias(11, 31, "09:00", "18:00"))},
        {"immobilisation 5th to 7th", ocorrencia(4, "2024-03-05", "", "2024-03-07", ""),
         junta(junta(dias(5, 5, "", "18:00"), dias(6, 6, "09:00", "18:00")), dias(7, 7, "09:00", ""))},
        {"end before start", ocorrencia(3, "2024-03-12", "10:00", "2024-03-11", "11:00"), P()},
        {"work begun last month", ocorrencia(3, "2024-02-25", "10:00", "2024-03-03", "11:00"),
         junta(dias(1, 2, "09:00", "18:00"), dias(3, 3, "09:00", "11:00"))},
        {"immobilisation open since last year", ocorrencia(4, "2023-11-20", "", "", ""), dias(1, 31, "09:00", "18:00")},
        {"work ending next month from the 31st", ocorrencia(3, "2024-03-31", "16:00", "2024-04-01", ""),
         dias(31, 31, "16:00", "18:00")},
        {"work of one day keeps its hours", ocorrencia(3, "2024-03-08", "07:00", "2024-03-08", "20:00"),
         dias(8, 8, "07:00", "20:00")},
        {"event executed later: warning day only", ocorrencia(1, "2024-03-04", "08:00", "2024-03-20", "09:30"),
         dias(4, 4, "08:00", "09:30")},
        {"accident: empty end hour", ocorrencia(2, "2024-03-06", "15:20", "", ""), dias(6, 6, "15:20", "")},
        {"event of another month", ocorrencia(1, "2024-04-01", "08:00", "", ""), P()},
        {"empty start date", ocorrencia(3, "", "", "", ""), P()},
        {"start that is no date", ocorrencia(4, "2024-03-xx", "", "", ""), P()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosMes dados;
        dados.periodos = semanaInteira();
        dados.ocorrencias = {c.o};
        const Mes m = constroiMes(2024, 3, dados);
        // The whole maps are compared, so a piece on a day that should have none fails as surely
        // as a missing one.
        EXPECT_EQ(pecas(m), c.esperado);
        for (const DiaMes &d : m.dias)
            for (const auto &e : *d.props->Eventos) {
                EXPECT_EQ(e->Tipo, c.o.tipo);
                EXPECT_EQ(e->NumRegisto, c.o.numRegisto);
                // The four texts are joined so that one comparison covers them; each piece repeats
                // the texts, type and record number of its occurrence.
                EXPECT_EQ(e->Viat_Codigo + e->Viat_Matricula + e->Viat_Descricao + e->Descricao,
                          c.o.viatura + c.o.matricula + c.o.viaturaDesc + c.o.descricao);
            }
    }
}

TEST(CalendarioMes, DaysWithoutPeriodsTakeTheWholeDay)
{
    DadosMes dados;
    dados.periodos = {{2, u("08:00"), u(""), u("Segunda sem fim")}}; // Mondays only, with an empty end
    // 3 March 2024 is a Sunday, so the work crosses a day without periods, the Monday whose period
    // lacks an end, and another day without periods. The given 10:00 and 12:00 stand at the two
    // ends, and the missing edges become 00:00 and 23:59.
    dados.ocorrencias = {ocorrencia(3, "2024-03-03", "10:00", "2024-03-05", "12:00")};
    const Mes m = constroiMes(2024, 3, dados);
    // Sunday 3rd: no period; Monday 4th: 08:00 to an empty end; Tuesday 5th: no period.
    EXPECT_EQ(pecas(m), (QMap<int, QStringList>{{3, {u("10:00|23:59")}}, {4, {u("08:00|23:59")}}, {5, {u("00:00|12:00")}}}));
}

TEST(CalendarioMes, ClassesCaptionsAndTooltips)
{
    DadosMes dados;
    dados.periodos = {{2, u("09:00"), u("13:00"), u("Manhã")}, {2, u("14:00"), u("18:00"), u("Tarde")}}; // Mondays
    // The 4th has two rows, the 5th one with an empty text, and the 11th also gets two events
    // below, which sets the holiday against the occupied class.
    dados.feriados = {{1, u("Feriado A")}, {4, u("Primeiro")}, {4, u("Segundo")}, {5, u("")}, {11, u("Com dois")}};
    dados.estabelecimento = Estabelecimento{u("00001"), u("Sede"), u("11"), u("1106")};
    // These types stay on their start day. The 11th and 18th are Mondays with periods, the 12th is
    // a Tuesday without, so an occupied day is tried with a holiday, with no periods and with
    // neither.
    dados.ocorrencias = {ocorrencia(1, "2024-03-11", "08:00", "", "", 1), ocorrencia(2, "2024-03-11", "09:00", "", "", 2),
                         ocorrencia(2, "2024-03-12", "09:00", "", "", 3), ocorrencia(1, "2024-03-18", "", "", "", 4)};
    const Mes m = constroiMes(2024, 3, dados);
    EXPECT_EQ(m.divisao, u("00001 - Sede"));
    struct Caso {
        int dia;
        const char *estilo, *legenda, *tip;
        bool descanso, feriado;
    };
    // Occupied wins over holiday, and holiday over rest day. The 1st is a Friday without periods,
    // yet its Descanso is false because it is a holiday. On the 12th the event clears Descanso but
    // the rest-day text stays in front of the tooltip, and on the 11th Feriado stays true under
    // the class OCU.
    const Caso casos[] = {
        {1, "FER", "", "Feriado A", false, true},
        {2, "DES", "", "Dia de Descanso (Sem Períodos Definidos)", true, false},
        {4, "FER", "", "Segundo", false, true}, // a later holiday of the day replaces the texts
        {5, "FER", "", "", false, true},
        {11, "OCU", "2 evento(s)", "Com dois/ Dia preenchido com 2 ocorrências", false, true},
        {12, "OCU", "1 evento(s)", "Dia de Descanso (Sem Períodos Definidos)/ Dia preenchido com 1 ocorrências", false,
         false},
        {18, "OCU", "1 evento(s)", "Dia preenchido com 1 ocorrências", false, false},
        {25, "", "", "", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dia);
        const DiaMes &d = m.dias[c.dia - 1];
        EXPECT_EQ(d.estilo, u(c.estilo));
        EXPECT_EQ(d.legenda, u(c.legenda));
        EXPECT_EQ(d.props->ToolTip, u(c.tip));
        EXPECT_EQ(d.props->Descanso, c.descanso);
        EXPECT_EQ(d.props->Feriado, c.feriado);
    }
    EXPECT_EQ(m.dias[3].props->DescFeriado, u("Segundo"));
    // Periods on Mondays only, in their order, each day its own copies.
    EXPECT_EQ(m.dias[24].props->Periodos->Count(), 2);
    // Index 23 is the 24th, a Sunday, while indexes 24 and 17 are the 25th and 18th, both Mondays.
    // Their first periods hold equal values but must be different objects.
    EXPECT_EQ(m.dias[23].props->Periodos->Count(), 0);
    EXPECT_NE(*m.dias[24].props->Periodos->Item(1), *m.dias[17].props->Periodos->Item(1));
    EXPECT_EQ((*m.dias[24].props->Periodos->Item(2))->Descricao, u("Tarde"));
}

TEST(CalendarioMes, MonthEdgesAndHolidaysOfDaysTheMonthLacks)
{
    struct Caso {
        int ano, mes, dias;
        const char *ultimo;
    };
    for (const Caso &c : {Caso{2024, 1, 31, "2024-01-31"}, Caso{2024, 4, 30, "2024-04-30"}, Caso{2023, 2, 28, "2023-02-28"},
                          Caso{2024, 2, 29, "2024-02-29"}, Caso{2023, 12, 31, "2023-12-31"}}) {
        DadosMes dados;
        // The same three holidays go into each month, and those past its end are dropped. 31 days
        // therefore mark three, 30 mark two, 29 mark one and 28 none, which is dias - 28.
        dados.feriados = {{29, u("Bissexto")}, {30, u("Trinta")}, {31, u("Trinta e um")}};
        const Mes m = constroiMes(c.ano, c.mes, dados);
        ASSERT_EQ(m.dias.size(), c.dias);
        EXPECT_EQ(m.ultimo, u(c.ultimo));
        EXPECT_EQ(m.dias.last().data, u(c.ultimo));
        EXPECT_EQ(m.primeiro, m.dias.first().data);
        int marcados = 0;
        for (const DiaMes &d : m.dias) marcados += d.props->Feriado;
        EXPECT_EQ(marcados, c.dias - 28); // 29 February 2023 marks no day
        // dia() gives a pointer into m.dias itself, so addresses are compared. For the unknown
        // date, left(8) keeps the year and month with their hyphens, and 00 makes a day that no
        // month has.
        EXPECT_EQ(m.dia(u(c.ultimo)), &m.dias.last());
        EXPECT_EQ(m.dia(m.primeiro.left(8) + u("00")), nullptr);
        EXPECT_FALSE(m.divisao);
    }
}

// Adds nothing to the fixture; the name of its own groups the reading tests in a separate suite.
class CalendarioLeitura : public ComViaturas {};

TEST_F(CalendarioLeitura, ReadsTheMonthsRowsWithNullsAsEmptyAndInnerJoins)
{
    empresa.exec({u("INSERT INTO TabEstabelecimentos (Codigo, Descricao, Distrito, Concelho) VALUES "
                    "('00001', 'Sede', '00011', '01106'), ('00002', 'Filial', '00013', '01312')")});
    // The afternoon goes in before the morning, so the expected order cannot come from the order
    // of insertion. The NULL description is to be read as empty, and the row of 00002 must stay
    // out.
    empresa.exec({u("INSERT INTO TabEstabelecimentosHorario (Estabelecimento, DiaSemana, HoraIni, HoraFim, Descricao) VALUES "
                    "('00001', 2, '14:00', '18:00', 'Tarde'), ('00001', 2, '09:00', '13:00', NULL), "
                    "('00002', 2, '08:00', '20:00', 'Outro')")});
    // Year 0 stands for every year, and an empty or NULL district and council for every place. The
    // row of the 7th matches the district 00011 but names another council, so it is left out.
    empresa.exec({u("INSERT INTO Feriados (Ano, Mes, Dia, Descricao, Distrito, Concelho) VALUES "
                    "(0, 3, 1, 'Todos os anos', '', ''), (2024, 3, 2, 'Só 2024', NULL, NULL), (2023, 3, 3, 'Só 2023', '', ''), "
                    "(0, 3, 4, 'Do distrito', '00011', ''), (0, 3, 5, 'Outro distrito', '00013', ''), "
                    "(0, 3, 6, 'Do concelho', '', '01106'), (0, 3, 7, 'Outro concelho', '00011', '01312'), "
                    "(0, 4, 1, 'Abril', '', ''), (0, 3, 8, NULL, '', '')")});
    empresa.exec({u("INSERT INTO TabTiposServicos (Codigo, Descricao) VALUES ('00001', 'Transporte')")});
    // Vehicle 0000000009 is asked for below, but its event is dropped by the join with the
    // vehicles. Vehicle 0000000002 is not asked for, and the last event falls in April.
    empresa.exec({u("INSERT INTO TabEventos (Codigo, Viatura, Assunto, Aviso_Data, Aviso_Hora, Execucao_Data, Execucao_Hora) "
                    "VALUES ('1', '0000000001', 'Inspecção', '2024-03-04', NULL, NULL, NULL), "
                    "('2', '0000000009', 'Sem viatura', '2024-03-04', '08:00', '', ''), "
                    "('3', '0000000002', 'Não marcada', '2024-03-04', '08:00', '', ''), "
                    "('4', '0000000001', 'Abril', '2024-04-01', '08:00', '', '')")});
    // Forty characters go in and thirty are expected back, so the accident text is cut when read.
    empresa.exec({u("INSERT INTO TabViaturasAcidentes (Viatura, Data, Hora, Descricao) VALUES "
                    "('0000000001', '2024-03-04', '07:00', repeat('x', 40))")});
    // The first work reaches into March and the second, with an empty end, is still open. The
    // third ends on 29 February, the day before the month, and the fourth names a service type
    // that has no row.
    empresa.exec({u("INSERT INTO TabViaturasTrabalho (Viatura, Data, HoraIda, DataFinal, HoraVolta, TipoServico) VALUES "
                    "('0000000001', '2024-02-20', '10:00', '2024-03-02', '12:00', '00001'), "
                    "('0000000001', '2023-12-01', '10:00', '', '', '00001'), "
                    "('0000000001', '2024-02-01', '10:00', '2024-02-29', '12:00', '00001'), "
                    "('0000000001', '2024-03-10', '10:00', '2024-03-11', '12:00', '00099')")});
    empresa.exec({u("INSERT INTO TabViaturasImobilizacoes (Viatura, Data, DataInicioIntervencao, DataEntrega, Descricao) VALUES "
                    "('0000000001', '2024-01-05', '2024-01-05', NULL, 'Parada'), "
                    "('0000000001', '2024-04-05', '2024-04-05', '2024-04-06', 'Abril')")});

    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    const Result<DadosMes> r = leMes(cn, 2024, 3, u("00001"), {u("0000000001"), u("0000000009")});
    ASSERT_TRUE(r) << r.error().text.toStdString();
    ASSERT_TRUE(r->estabelecimento);
    EXPECT_EQ(r->estabelecimento->distrito, u("00011"));
    // Each row becomes one string, so order and content are checked together; the NULL description
    // shows as the blank left at the end.
    QStringList periodos;
    for (const auto &p : r->periodos) periodos << u("%1 %2-%3 %4").arg(p.diaSemana).arg(p.horaIni, p.horaFim, p.descricao);
    EXPECT_EQ(periodos, (QStringList{u("2 09:00-13:00 "), u("2 14:00-18:00 Tarde")}));
    QStringList feriados;
    for (const auto &f : r->feriados) feriados << u("%1 %2").arg(f.dia).arg(f.descricao);
    EXPECT_EQ(feriados, (QStringList{u("1 Todos os anos"), u("2 Só 2024"), u("4 Do distrito"), u("6 Do concelho"), u("8 ")}));
    QStringList ocorrencias;
    for (const auto &o : r->ocorrencias)
        ocorrencias << u("%1 %2 %3-%4 %5-%6 %7 %8").arg(o.tipo).arg(o.viatura, o.dataIni, o.horaIni, o.dataFim, o.horaFim,
                                                                   o.descricao, o.matricula);
    // The four sources come back as one list by start date, not grouped by type: 3, 4, 3, 1, 2. On
    // 4 March the event without an hour precedes the accident of 07:00.
    EXPECT_EQ(ocorrencias, (QStringList{
                               u("3 0000000001 2023-12-01-10:00 - Transporte 11-AA-22"),
                               u("4 0000000001 2024-01-05- - Parada 11-AA-22"),
                               u("3 0000000001 2024-02-20-10:00 2024-03-02-12:00 Transporte 11-AA-22"),
                               u("1 0000000001 2024-03-04- - Inspecção 11-AA-22"),
                               u("2 0000000001 2024-03-04-07:00 - ") + QString(30, u'x') + u(" 11-AA-22"),
                           }));

    // Without an establishment row: only the holidays of no place; without vehicles: no occurrence.
    const Result<DadosMes> semNada = leMes(cn, 2023, 3, u(""), {});
    ASSERT_TRUE(semNada);
    EXPECT_FALSE(semNada->estabelecimento);
    EXPECT_TRUE(semNada->ocorrencias.isEmpty());
    feriados.clear();
    for (const auto &f : semNada->feriados) feriados << f.descricao;
    // Asking for 2023 swaps the row of 2024 for that of 2023, and with no establishment the rows
    // tied to a district or council drop out.
    EXPECT_EQ(feriados, (QStringList{u("Todos os anos"), u("Só 2023"), u("")}));

    // The whole build: the open immobilisation fills every day, the earlier work ends on the 2nd.
    const Mes m = constroiMes(2024, 3, *r);
    EXPECT_EQ(m.divisao, u("00001 - Sede"));
    // Index 0 is the 1st, with two works and the immobilisation. By the 3rd the work ending on the
    // 2nd is gone, leaving two, and the 4th adds the event and the accident, making four.
    EXPECT_EQ(m.dias[0].legenda, u("3 evento(s)"));
    EXPECT_EQ(m.dias[2].legenda, u("2 evento(s)"));
    EXPECT_EQ(m.dias[3].legenda, u("4 evento(s)"));
}

TEST_F(CalendarioLeitura, AFailedReadIsAnError)
{
    DbConnection cn;
    ASSERT_TRUE(MainMod::LigaGeral(cn).ok());
    // One missing table out of those read must fail the whole call, so that a month lacking its
    // immobilisations is not taken for a complete one.
    empresa.exec({u("DROP TABLE TabViaturasImobilizacoes")});
    const Result<DadosMes> r = leMes(cn, 2024, 3, u("00001"), {u("0000000001")});
    ASSERT_FALSE(r);
    // The search text is in lower case because contains() is case-sensitive and the database's
    // message gives the table name that way.
    EXPECT_TRUE(r.error().text.contains(u("tabviaturasimobilizacoes")));
}

} // namespace
} // namespace FicheiroCalendarioTest
