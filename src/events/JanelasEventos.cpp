#include "events/JanelasEventos.h"

#include "common/Janelas.h"
#include "events/frmTabEventos.h"
#include "events/frmTabEventosIns.h"
#include "events/frmTabEventos_AVISOS.h"
#include "events/frmTabEventos_PREVISAO.h"
#include "ui/ListView.h"
#include "vehicle/Auto.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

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

namespace {
constexpr int Folga = 12; // the cell's margins, in pixels

void cabe(QWidget *w, const QString &texto, int extra)
{
    QFont f = w->font();
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(texto) + extra > w->width()) f.setPointSizeF(f.pointSizeF() - 0.5);
    if (f != w->font()) w->setFont(f);
}
} // namespace

void botoesInteiros(QWidget *janela)
{
    for (QPushButton *b : janela->findChildren<QPushButton *>())
        cabe(b, QString(b->text()).remove(u'&'), (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + Folga);
    for (QLabel *l : janela->findChildren<QLabel *>())
        if (!l->wordWrap()) cabe(l, QString(l->text()).remove(u'&'), 2);
}

} // namespace Eventos
