#include "events/JanelasEventos.h"

#include "common/Janelas.h"
#include "events/frmTabEventos.h"
#include "events/frmTabEventosIns.h"
#include "events/frmTabEventos_AVISOS.h"
#include "events/frmTabEventos_PREVISAO.h"
#include "vehicle/Auto.h"

namespace Eventos {

void registaJanelas()
{
    // First: the movement editors, the history, the alerts and the calendar all enter events through it.
    Janelas::registaSoCatalogo(frmTabEventosIns::Nome, [](QWidget *) { return new frmTabEventosIns; });
    Janelas::registaFilha(frmTabEventos::Nome, [](QWidget *) { return new frmTabEventos; }, {.lugar = Janelas::Lugar::CantoDaArea});
    Janelas::registaFilha(frmTabEventos_AVISOS::Nome, [](QWidget *) { return new frmTabEventos_AVISOS; });
    Janelas::registaFilha(frmTabEventos_PREVISAO::Nome, [](QWidget *) { return new frmTabEventos_PREVISAO; },
                          {.lugar = Janelas::Lugar::CantoDaArea});
    CAuto::defineJanelaEventos([](const QString &data, const QString &hora) { return frmTabEventos_AVISOS::Abrir_Eventos(data, hora); });
}

} // namespace Eventos
