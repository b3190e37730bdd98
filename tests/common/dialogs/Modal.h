#pragma once
// Acting on a modal dialog once it is up: the action runs from the event loop the dialog's exec
// started. A dialog the action leaves open fails the test instead of hanging the run.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace Modal {

// Runs `act` on the next modal dialog that shows; `acted` tells whether it ran.
inline void quandoAbrir(std::function<void(QDialog *)> act, bool *acted = nullptr)
{
    auto tenta = std::make_shared<std::function<void(int)>>();
    *tenta = [act, acted, tenta](int vezes) {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) {
            if (vezes > 0) QTimer::singleShot(10, [tenta, vezes] { (*tenta)(vezes - 1); });
            return;
        }
        if (acted) *acted = true;
        (void)QTest::qWaitForWindowActive(dlg, 2000);
        act(dlg);
        QPointer<QDialog> aberto(dlg);
        QTimer::singleShot(3000, [aberto] {
            if (!aberto || !aberto->isVisible()) return;
            ADD_FAILURE() << "the dialog " << aberto->objectName().toStdString() << " stayed open";
            aberto->done(-1);
        });
    };
    QTimer::singleShot(0, [tenta] { (*tenta)(300); });
}

template <typename T>
T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

} // namespace Modal
