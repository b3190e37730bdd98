#pragma once
// The handle of the active window, which the update components are handed (comms/Updates.h).
#include <QApplication>
#include <QWidget>

namespace Updates {

inline qintptr janelaActiva()
{
    const QWidget *w = QApplication::activeWindow();
    return w ? qintptr(w->winId()) : 0;
}

} // namespace Updates
