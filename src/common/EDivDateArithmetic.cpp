// Date arithmetic and the Portuguese names of months and weekdays.
#include "common/EDiv.h"
#include "common/TextoInterno.h"

#include "core/Clock.h"
#include "core/DataCurta.h"
#include "core/MainMod.h"
#include "core/Meses.h"
#include "core/Messages.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

const char *const MesesCurtos[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QDate deIso(const QString &s) { return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")); }

} // namespace

QString CEDiv::meses(int Index, bool Completo) { return Meses::nome(Index, Completo); }

QString CEDiv::Dias(int Index, bool Completo, bool ComecaSegunda) { return Meses::diaSemana(Index, Completo, ComecaSegunda); }

QString CEDiv::MesesStr(int Mes)
{
    if (Mes < 1 || Mes > 12) throw std::out_of_range("MesesStr: month outside 1-12");
    return Meses::nome(Mes, true);
}

QString CEDiv::DataExtenso(const QString &DataAMD) { return Meses::extenso(DataAMD); }

PeriodoMes CEDiv::GetDataIniFimParaMovs(const QString &Ano, const QString &Mes)
{
    const QDate hoje = Clock::today();
    QString ano = Ano.isEmpty() ? MainMod::AnoAberto : Ano;
    if (ano.isEmpty()) ano = QString::number(hoje.year());
    QString mes = Mes.isEmpty() ? MainMod::MesAberto : Mes;
    if (mes.isEmpty()) mes = QString::number(hoje.month());
    PeriodoMes p;
    p.DataIni = ano + u'-' + Zerar(mes, 2) + QStringLiteral("-01");
    const QDate ini = deIso(p.DataIni);
    if (ini.isValid()) p.DataFim = iso(ini.addMonths(1).addDays(-1));
    return p;
}

QString CEDiv::DataAdd(const QString &Interval, int nDias, const QString &data)
{
    QDate d = deIso(data.trimmed());
    if (!d.isValid()) {
        QString fmt;
        if (const auto lida = FormataData(data, fmt)) d = deIso(lida->certa);
    }
    const QString i = Interval.toLower();
    QDate r;
    if (d.isValid()) {
        if (i == u"d") r = d.addDays(nDias);
        else if (i == u"ww") r = d.addDays(qint64(nDias) * 7);
        else if (i == u"m") r = d.addMonths(nDias);
        else if (i == u"q") {
            // Three times a count near the int limit does not fit in one.
            const qint64 meses = qint64(nDias) * 3;
            if (meses >= std::numeric_limits<int>::min() && meses <= std::numeric_limits<int>::max()) r = d.addMonths(int(meses));
        }
        else if (i == u"yyyy") r = d.addYears(nDias);
    }
    // Stored dates are "yyyy-mm-dd" from 1900: any other year would not read back.
    if (!r.isValid() || r.year() < 1900 || r.year() > 9999) {
        Msg::box(QStringLiteral("Erro Interno ( DataAdd )"));
        return data;
    }
    return iso(r);
}

QString CEDiv::GetDate()
{
    const QDate hoje = Clock::today();
    if (!hoje.isValid() || hoje.year() < 1900 || hoje.year() > 9999) {
        Msg::box(QStringLiteral("Erro Interno ( GetDate )"));
        return QString();
    }
    return iso(hoje);
}

qint32 CEDiv::DataToMinutes(const QTime &mdata) { return mdata.isValid() ? mdata.hour() * 60 + mdata.minute() : 0; }
qint32 CEDiv::DataToMinutes(const QDateTime &mdata) { return DataToMinutes(mdata.time()); }

std::optional<AnosMesesDias> CEDiv::DivideDiasMesesAnos(const QString &strDataAMD1, const QString &strDataAMD2)
{
    const QDate a = deIso(strDataAMD1), b = deIso(strDataAMD2);
    if (!a.isValid() || !b.isValid()) return std::nullopt;
    // Each step adds one unit to the date the previous step reached, so a day cut to a
    // month's end stays cut.
    AnosMesesDias r;
    QDate cur = a;
    for (QDate n = cur.addYears(1); n.isValid() && n <= b; n = cur.addYears(1)) { cur = n; ++r.Anos; }
    for (QDate n = cur.addMonths(1); n.isValid() && n <= b; n = cur.addMonths(1)) { cur = n; ++r.meses; }
    for (QDate n = cur.addDays(1); n.isValid() && n <= b; n = cur.addDays(1)) { cur = n; ++r.Dias; }
    return r;
}

qint32 CEDiv::ConvertDaysToOther(qint32 NumDays, const QString &ToUnit)
{
    const QString u = ToUnit.toUpper();
    if (u == u"A") return qint32(std::lround(NumDays / 365.0));
    if (u == u"M") return qint32(std::lround(NumDays / 31.0));
    if (u == u"D") return NumDays;
    return 0;
}

qint32 CEDiv::ConvertOtherToDays(qint32 Other, const QString &Unit)
{
    const QString u = Unit.toUpper();
    qint64 d = 0;
    if (u == u"A") d = qint64(Other) * 365;
    else if (u == u"M") d = qint64(Other) * 31;
    else if (u == u"D") d = Other;
    if (d > INT32_MAX || d < INT32_MIN) throw std::overflow_error("ConvertOtherToDays: beyond the 32-bit range");
    return qint32(d);
}
