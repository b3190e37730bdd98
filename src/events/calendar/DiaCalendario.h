#pragma once
// The calendar's day model: one cPropsDia per day of the month shown, with the day's opening
// periods and occurrences. Written only by the month build (MesCalendario).
#include "events/calendar/Colecao.h"

#include <QDate>
#include <QString>
#include <memory>

// One opening period of a day.
struct cDiaPeriodos {
    QString Descricao;
    QString HoraFim;
    QString HoraIni;
};

class cDiaPeriodosCOL : public Calendario::Colecao<cDiaPeriodos> {
public:
    Result<Elemento> add(const QString &HoraIni, const QString &HoraFim, const QString &Descricao, const QString &sKey = {});
};

// Occurrence kinds.
namespace Ocorrencias {
constexpr qint16 Evento = 1, Acidente = 2, Trabalho = 3, Imobilizacao = 4;
}

// One occurrence on one day; a multi-day one's piece has both dates the day's.
struct cEvento {
    qint64 NumRegisto = 0;
    qint16 Tipo = 0;
    QString Viat_Matricula;
    QString Viat_Codigo;
    QString Viat_Descricao;
    QString Descricao;
    QString HoraFim;
    QString DataFim;
    QString HoraIni;
    QString DataIni;
};

class cEventoCOL : public Calendario::Colecao<cEvento> {
public:
    Result<Elemento> add(const QString &Viat_Codigo, const QString &Viat_Descricao, const QString &Viat_Matricula,
                         const QString &DataIni, const QString &HoraIni, const QString &DataFim, const QString &HoraFim,
                         const QString &Descricao, qint16 Tipo, qint64 NumRegisto, const QString &sKey = {});
};

// One day of the month shown.
struct cPropsDia {
    std::shared_ptr<cEventoCOL> Eventos = std::make_shared<cEventoCOL>();
    bool Descanso = false;
    bool Feriado = false;
    std::shared_ptr<cDiaPeriodosCOL> Periodos = std::make_shared<cDiaPeriodosCOL>();
    QString Descricao;
    QString ToolTip;
    QString DescFeriado;
};

namespace Calendario {

// The weekday as TabEstabelecimentosHorario keeps it (Sunday 1 ... Saturday 7) from QDate's
// (Monday 1 ... Sunday 7, which the roster uses too).
constexpr int diaSemanaGuardado(int diaSemanaQt) { return diaSemanaQt % 7 + 1; }

// "yyyy-mm-dd" and back; an invalid QDate for a text that is no such date.
QString texto(const QDate &d);
QDate data(const QString &texto);

} // namespace Calendario
