#pragma once
// What of a window is out of the user's reach: its frame outside its screen's available area, and
// each control given hidden, outside the window or outside that area.
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace TestNoEcra {

inline QString texto(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Empty when everything is in reach.
inline QStringList fora(const QWidget *janela, const QList<const QWidget *> &controlos)
{
    QStringList r;
    const QScreen *s = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    const QRect area = s->availableGeometry();
    if (!area.contains(janela->frameGeometry()))
        r << QStringLiteral("%1 %2 outside %3").arg(janela->objectName(), texto(janela->frameGeometry()), texto(area));
    for (const QWidget *c : controlos) {
        const QRect naJanela(c->mapTo(janela, QPoint(0, 0)), c->size()), noEcra(c->mapToGlobal(QPoint(0, 0)), c->size());
        if (!c->isVisibleTo(janela)) r << c->objectName() + QStringLiteral(" hidden");
        else if (!janela->rect().contains(naJanela)) r << QStringLiteral("%1 %2 outside the window").arg(c->objectName(), texto(naJanela));
        else if (!area.contains(noEcra)) r << QStringLiteral("%1 %2 outside %3").arg(c->objectName(), texto(noEcra), texto(area));
    }
    return r;
}

} // namespace TestNoEcra
