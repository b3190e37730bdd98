#include "common/FuncCtrl.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace FuncCtrl {

QString NomeJanela(const QWidget *janela)
{
    if (!janela) return QString();
    const QString nome = janela->objectName();
    return nome.isEmpty() ? QString::fromLatin1(janela->metaObject()->className()) : nome;
}

bool IsFormLoaded(QString &nome)
{
    nome = nome.trimmed().toUpper();
    const QWidgetList todas = QApplication::allWidgets();
    for (const QWidget *w : todas) {
        if (!w->isWindow() && !qobject_cast<const QMdiSubWindow *>(w->parentWidget())) continue;
        if (NomeJanela(w).toUpper() == nome) return true;
    }
    return false;
}

} // namespace FuncCtrl
