#pragma once
// The month build: what the calendar reads of a month (the current establishment, its opening
// periods, its place's holidays, the checked vehicles' occurrences) and the pure placer that
// turns it into one cPropsDia per day, with the day's style, caption and tooltip.
#include "events/calendar/DiaCalendario.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

namespace Calendario {

struct Estabelecimento {
    QString codigo, descricao, distrito, concelho;
};

// A row of TabEstabelecimentosHorario.
struct PeriodoAbertura {
    int diaSemana = 0; // Sunday 1 ... Saturday 7
    QString horaIni, horaFim, descricao;
};

struct FeriadoDoMes {
    int dia = 0;
    QString descricao;
};

// A row of the occurrence query.
struct Ocorrencia {
    QString viatura, matricula, viaturaDesc, dataIni, horaIni, dataFim, horaFim, descricao;
    qint64 numRegisto = 0;
    qint16 tipo = 0;
};

struct DadosMes {
    std::optional<Estabelecimento> estabelecimento; // none: no row of that code
    QList<PeriodoAbertura> periodos;                // by DiaSemana, HoraIni, Descricao
    QList<FeriadoDoMes> feriados;                   // by Dia, NumRegisto
    QList<Ocorrencia> ocorrencias;                  // by DataIni, HoraIni, Viatura, Tipo, NumRegisto
};

inline const QString EstiloFeriado = QStringLiteral("FER"), EstiloDescanso = QStringLiteral("DES"),
                     EstiloOcupado = QStringLiteral("OCU");
inline const QString TextoDescanso = QStringLiteral("Dia de Descanso (Sem Períodos Definidos)");

struct DiaMes {
    QString data; // "yyyy-mm-dd"
    QString estilo;
    QString legenda;
    std::shared_ptr<cPropsDia> props;
};

struct Mes {
    QString primeiro, ultimo;      // the month's first and last day
    QList<DiaMes> dias;            // day 1 first
    std::optional<QString> divisao; // lblDivisao's caption, when the establishment has a row
    // The day of a date of the month, or null.
    const DiaMes *dia(const QString &data) const;
};

// The first and last day of a month, "yyyy-mm-dd".
std::pair<QString, QString> limitesDoMes(int ano, int mes);

// Reads what the month needs; the values bound, the vehicle codes as one array, a Null as "".
// With no vehicle no occurrence is read.
Result<DadosMes> leMes(const DbConnection &cn, int ano, int mes, const QString &estabelecimento,
                       const QStringList &viaturas);

// Places `dados` on the days of the month (pure).
Mes constroiMes(int ano, int mes, const DadosMes &dados);

} // namespace Calendario
