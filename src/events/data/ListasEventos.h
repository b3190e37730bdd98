#pragma once
// The printed lists of the alert window (frmTabEventos_AVISOS) and of the forecast
// (frmTabEventos_PREVISAO): the rows as the window's list shows them, only the ticked ones
// printed, the listing head on every page and its footer at the end.
#include <QList>
#include <QStringList>

class cPrinter;

namespace ListasEventos {

// One row of the alerts: date, hour, vehicle, subject, done.
struct Aviso {
    QStringList textos;
    bool marcada;
};
// One row of the forecast: date, hour, vehicle, subject, type; `azul` for a forecast (not an event).
struct Previsao {
    QStringList textos;
    bool marcada, azul;
};
// The colour of a forecast's row (red in the low byte).
inline constexpr qint32 Azul = 0xFF0000;

// Each draws on a started document; false when the user cancelled.
bool desenhaAvisos(cPrinter &prt, const QString &titulo, const QList<Aviso> &linhas);
bool desenhaPrevisoes(cPrinter &prt, const QString &titulo, const QList<Previsao> &linhas);

} // namespace ListasEventos
