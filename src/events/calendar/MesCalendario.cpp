/*
 * Reads one month's rows from the database and turns them, in a second step that needs no
 * connection, into one object per day. leMes runs its queries in turn and returns the first error;
 * the establishment comes first because its district and municipality are bound into the holiday
 * query. constroiMes then makes several passes over one list of days: opening periods, holidays,
 * occurrences and finally style and tooltip. That order matters, since spans take their hours from
 * the periods already placed and the last pass reads what the earlier ones left. Dates travel as
 * "yyyy-mm-dd" text, so comparing them as text follows the calendar.
 */
#include "events/calendar/MesCalendario.h"

#include "db/Execucao.h"
#include "db/Libpq.h"

#include <algorithm>

namespace Calendario {

namespace {

// An empty text is bound as '' (a null QString would go as Null and match nothing).
QVariant textoLigado(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// One selection: the source's DataIni, HoraIni, DataFim, HoraFim and Descricao (a Null read as '';
// dates and hours compared byte by byte), its table and joins, its own condition after the vehicles'.
QString selecao(const char *const (&colunas)[5], qint16 tipo, const char *de, const char *alias, const char *condicao)
{
    // An empty column name becomes the constant ''::text, so the four selections keep the same
    // number and types of columns, as UNION ALL requires. The first four, dates and hours, get the
    // "C" collation; the description at index 4 keeps its own.
    QStringList c;
    for (int i = 0; i < 5; ++i)
        c << (*colunas[i] ? QStringLiteral("COALESCE((%1)::text, '')").arg(QLatin1String(colunas[i])) : QStringLiteral("''::text"))
                 + (i < 4 ? QStringLiteral(" COLLATE \"C\"") : QString());
    // The vehicle array is the first placeholder and the condition's two dates follow it. The
    // inner join drops rows whose vehicle has no row in TabViaturas. The column order is a
    // contract with leMes, which reads by position, and with the ORDER BY, which also sorts by
    // position.
    return QStringLiteral("SELECT COALESCE(%1.Viatura::text, ''), COALESCE(v.Matricula::text, ''), COALESCE(v.Descricao::text, ''), "
                          "%2, %1.NumRegisto, %3 AS Tipo FROM %4 INNER JOIN TabViaturas v ON v.Codigo = %1.Viatura "
                          "WHERE %1.Viatura = ANY (?::public.citext[]) AND %5")
        .arg(QLatin1String(alias), c.join(u", "), QString::number(tipo), QLatin1String(de), QLatin1String(condicao));
}

// The four selections of the occurrences. Works and immobilisations are chosen by their span
// (start to end, open when the end is empty) crossing the month, so one begun last month or still
// open shows on the month's days; events and accidents by their date in the month.
const QString &sqlOcorrencias()
{
    // Built on the first call and kept for later ones. A span crosses the month when it starts by
    // the last day and ends on or after the first: for March 2024, a work from 2024-02-25 to
    // 2024-03-03 passes both "<= 2024-03-31" and ">= 2024-03-01".
    static const QString sql = [] {
        const char *eventos[5] = {"e.Aviso_Data", "e.Aviso_Hora", "e.Execucao_Data", "e.Execucao_Hora", "e.Assunto"};
        const char *acidentes[5] = {"a.Data", "a.Hora", "", "", "left(a.Descricao::text, 30)"};
        const char *trabalhos[5] = {"t.Data", "t.HoraIda", "t.DataFinal", "t.HoraVolta", "s.Descricao"};
        const char *imobilizacoes[5] = {"i.DataInicioIntervencao", "", "i.DataEntrega", "", "left(i.Descricao::text, 4000)"};
        return QStringList{
                   selecao(eventos, 1, "TabEventos e", "e", "e.Aviso_Data BETWEEN ? AND ?"),
                   selecao(acidentes, 2, "TabViaturasAcidentes a", "a", "a.Data BETWEEN ? AND ?"),
                   selecao(trabalhos, 3, "TabViaturasTrabalho t INNER JOIN TabTiposServicos s ON s.Codigo = t.TipoServico", "t",
                           "t.Data <= ? AND (COALESCE(t.DataFinal, '') = '' OR t.DataFinal >= ?)"),
                   selecao(imobilizacoes, 4, "TabViaturasImobilizacoes i", "i",
                           "i.DataInicioIntervencao <= ? AND (COALESCE(i.DataEntrega, '') = '' OR i.DataEntrega >= ?)")}
                   .join(u" UNION ALL ") +
               QStringLiteral(" ORDER BY 4, 5, 1, 10, 9");
    }();
    return sql;
}

} // namespace

std::pair<QString, QString> limitesDoMes(int ano, int mes)
{
    // Counts from day 1, so the last day is daysInMonth() - 1 further: February 2024 has 29 days
    // and 28 added give 2024-02-29. The month must be 1 to 12, or the date is invalid.
    const QDate d(ano, mes, 1);
    return {texto(d), texto(d.addDays(d.daysInMonth() - 1))};
}

const DiaMes *Mes::dia(const QString &d) const
{
    // The length test comes first so that the text comparisons and the cut of the day at position
    // 8 are meaningful. "2024-03-15" gives 15 and so index 14, and the stored date must still
    // equal the argument. The pointer leads into `dias` and holds only while that list is left
    // unchanged.
    if (d.size() != 10 || d < primeiro || d > ultimo) return nullptr;
    const int n = d.mid(8, 2).toInt();
    return n >= 1 && n <= dias.size() && dias[n - 1].data == d ? &dias[n - 1] : nullptr;
}

Result<DadosMes> leMes(const DbConnection &cn, int ano, int mes, const QString &estabelecimento, const QStringList &viaturas)
{
    DadosMes r;
    const QVariant codigo = textoLigado(estabelecimento);
    Result<qint64> lidas = Libpq::percorre(
        cn, QStringLiteral("SELECT Codigo, Descricao, Distrito, Concelho FROM TabEstabelecimentos WHERE Codigo = ? "
                           "ORDER BY NumRegisto LIMIT 1"),
        {codigo}, [&](const Libpq::LinhaLida &l) {
            r.estabelecimento = Estabelecimento{l.texto(0), l.texto(1), l.texto(2), l.texto(3)};
            return Status();
        });
    if (!lidas) return lidas.error();

    lidas = Libpq::percorre(cn,
                            QStringLiteral("SELECT DiaSemana, HoraIni, HoraFim, Descricao FROM TabEstabelecimentosHorario "
                                           "WHERE Estabelecimento = ? ORDER BY DiaSemana, HoraIni, Descricao, NumRegisto"),
                            {codigo}, [&](const Libpq::LinhaLida &l) {
                                r.periodos.append({l.texto(0).toInt(), l.texto(1), l.texto(2), l.texto(3)});
                                return Status();
                            });
    if (!lidas) return lidas.error();

    // Without an establishment both stay null and are bound as '', so only holidays with neither
    // district nor municipality match. A holiday with Ano 0 counts in each year.
    const QString distrito = r.estabelecimento ? r.estabelecimento->distrito : QString();
    const QString concelho = r.estabelecimento ? r.estabelecimento->concelho : QString();
    lidas = Libpq::percorre(
        cn,
        QStringLiteral("SELECT Dia, Descricao FROM Feriados WHERE (Ano = 0 OR Ano = ?) AND Mes = ? "
                       "AND (COALESCE(Distrito, '') = '' OR Distrito = ?) AND (COALESCE(Concelho, '') = '' OR Concelho = ?) "
                       "ORDER BY Mes, Dia, NumRegisto"),
        {ano, mes, textoLigado(distrito), textoLigado(concelho)}, [&](const Libpq::LinhaLida &l) {
            r.feriados.append({l.texto(0).toInt(), l.texto(1)});
            return Status();
        });
    if (!lidas) return lidas.error();

    // An empty selection is a normal result: the periods and holidays are returned and the
    // occurrences stay empty.
    if (viaturas.isEmpty()) return r;
    const auto [primeiro, ultimo] = limitesDoMes(ano, mes);
    const QString codigos = Execucao::literalArray(viaturas);
    // The values follow the placeholders of the four selections in turn. Events and accidents take
    // first day, last day for their BETWEEN; works and immobilisations take last day, first day
    // for the overlap test. Changing a condition means changing its pair here.
    lidas = Libpq::percorre(cn, sqlOcorrencias(),
                            {codigos, primeiro, ultimo, codigos, primeiro, ultimo, codigos, ultimo, primeiro, codigos, ultimo,
                             primeiro},
                            [&](const Libpq::LinhaLida &l) {
                                // Aggregate initialisation by position: the ten columns must stay
                                // in the order in which Ocorrencia declares its fields.
                                r.ocorrencias.append({l.texto(0), l.texto(1), l.texto(2), l.texto(3), l.texto(4), l.texto(5),
                                                      l.texto(6), l.texto(7), l.texto(8).toLongLong(),
                                                      qint16(l.texto(9).toInt())});
                                return Status();
                            });
    if (!lidas) return lidas.error();
    return r;
}

Mes constroiMes(int ano, int mes, const DadosMes &dados)
{
    Mes m;
    std::tie(m.primeiro, m.ultimo) = limitesDoMes(ano, mes);
    const QDate inicio(ano, mes, 1);
    const int nDias = inicio.daysInMonth();
    m.dias.reserve(nDias);
    // Index i holds day i + 1, which the later passes rely on. Each day gets its own cPropsDia, as
    // a shared one would mix the days' events.
    for (int i = 0; i < nDias; ++i) m.dias.append({texto(inicio.addDays(i)), {}, {}, std::make_shared<cPropsDia>()});

    if (dados.estabelecimento) m.divisao = dados.estabelecimento->codigo + QStringLiteral(" - ") + dados.estabelecimento->descricao;

    // A weekly period is repeated on each matching weekday: a Monday one in March 2024 lands on
    // days 4, 11, 18 and 25. The conversion is needed because Qt numbers from Monday 1 while the
    // table numbers from Sunday 1.
    for (const PeriodoAbertura &p : dados.periodos)
        for (int i = 0; i < nDias; ++i)
            if (diaSemanaGuardado(inicio.addDays(i).dayOfWeek()) == p.diaSemana)
                (void)m.dias[i].props->Periodos->add(p.horaIni, p.horaFim, p.descricao);

    // A holiday on a day the month lacks (29 February of a common year) marks none.
    for (const FeriadoDoMes &f : dados.feriados) {
        if (f.dia < 1 || f.dia > nDias) continue;
        cPropsDia &d = *m.dias[f.dia - 1].props;
        d.Feriado = true;
        // With two holidays on one day the later in the list overwrites the text of the earlier.
        d.ToolTip = d.DescFeriado = f.descricao;
    }

    const QDate fimMes = inicio.addDays(nDias - 1);
    for (const Ocorrencia &o : dados.ocorrencias) {
        const QDate di = data(o.dataIni);
        if (!di.isValid()) continue;
        // Events and accidents stay on their start day even when their end date differs. One-day
        // occurrences keep their own dates and hours, while longer ones are rewritten for each day
        // below.
        const bool umDia = o.tipo == Ocorrencias::Evento || o.tipo == Ocorrencias::Acidente || o.dataFim == o.dataIni;
        if (umDia) {
            if (di < inicio || di > fimMes) continue;
            (void)m.dias[di.day() - 1].props->Eventos->add(o.viatura, o.viaturaDesc, o.matricula, o.dataIni, o.horaIni,
                                                           o.dataFim, o.horaFim, o.descricao, o.tipo, o.numRegisto);
            continue;
        }
        // An open span is walked to the end of the month. An end date that cannot be read drops
        // the occurrence, and an end before the start leaves the loop without a day.
        const bool aberto = o.dataFim.isEmpty();
        const QDate df = aberto ? fimMes : data(o.dataFim);
        if (!df.isValid()) continue;
        // Only the month's days are walked, however long ago the span began.
        for (QDate d = std::max(di, inicio), fim = std::min(df, fimMes); d <= fim; d = d.addDays(1)) {
            cPropsDia &p = *m.dias[d.day() - 1].props;
            const cDiaPeriodosCOL &per = *p.Periodos;
            // The day's hours run from the first period's start to the last period's end, gaps
            // between periods ignored. Missing hours fall back to 00:00 and 23:59.
            QString abre = per.Count() ? per.em(0)->HoraIni : QString();
            QString fecha = per.Count() ? per.em(per.Count() - 1)->HoraFim : QString();
            if (abre.isEmpty()) abre = QStringLiteral("00:00");
            if (fecha.isEmpty()) fecha = QStringLiteral("23:59");
            // Only the real first and last days use the occurrence's hours. A work from day 10 at
            // 14:00 to day 12 at 11:00, with days open 09:00 to 18:00, gives 14:00-18:00,
            // 09:00-18:00 and 09:00-11:00. An open span closes with the day even on the last one,
            // as that end is only the month's.
            const QString hi = d == di ? o.horaIni : abre;
            const QString hf = !aberto && d == df ? o.horaFim : fecha;
            const QString dia = texto(d);
            (void)p.Eventos->add(o.viatura, o.viaturaDesc, o.matricula, dia, hi, dia, hf, o.descricao, o.tipo, o.numRegisto);
        }
    }

    for (DiaMes &dm : m.dias) {
        cPropsDia &p = *dm.props;
        const int n = p.Eventos->Count();
        const bool semPeriodos = p.Periodos->Count() == 0;
        if (n == 0) {
            // The holiday is tested before the missing periods, so a holiday without periods is
            // styled as a holiday. A day with periods and nothing else keeps an empty style.
            if (p.Feriado) {
                dm.estilo = EstiloFeriado;
            } else if (semPeriodos) {
                dm.estilo = EstiloDescanso;
                p.ToolTip = TextoDescanso;
                p.Descanso = true;
            }
            continue;
        }
        // Must be built before the tooltip is replaced, because it reads the holiday text from it.
        // A holiday "Natal" with 2 occurrences ends as "Natal/ Dia preenchido com 2 ocorrências".
        QString prefixo;
        if (p.Feriado && !p.ToolTip.isEmpty()) prefixo = p.ToolTip + QStringLiteral("/ ");
        else if (!p.Feriado && semPeriodos) prefixo = TextoDescanso + QStringLiteral("/ ");
        dm.estilo = EstiloOcupado;
        dm.legenda = QString::number(n) + QStringLiteral(" evento(s)");
        p.ToolTip = prefixo + QStringLiteral("Dia preenchido com ") + QString::number(n) + QStringLiteral(" ocorrências");
    }
    return m;
}

} // namespace Calendario
