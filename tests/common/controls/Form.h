#pragma once
// A window holding the controls under test, shown offscreen, with today fixed at 7 March 2024,
// the program's regional settings of a Portuguese desk and every message recorded.
#include "support/Text.h"
#include "core/Clock.h"
#include "core/MainMod.h"
#include "core/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

inline QString u8(const char *s) { return QString::fromUtf8(s); }

struct Regional {
    Regional()
    {
        MainMod::FormatoData = u8("dd-MM-yyyy");
        MainMod::SeparadorData = u8("-");
        MainMod::SeparadorDataLido = u8("-");
        MainMod::SeparadorDecimal = u8(".");
        MainMod::SeparadorMilhares = u8(",");
        MainMod::Agrupamento = u8("3;0");
        MainMod::SeparadorHoras = u8(":");
    }
};

class ControlForm : public ::testing::Test {
protected:
    Regional regional;
    Clock::Fixed hoje{QDate(2024, 3, 7)};
    Msg::RecordingMessages msgs;
    QDialog dlg;
    QVBoxLayout *layout = new QVBoxLayout(&dlg);
    QLineEdit *txtOutro = nullptr;
    QPushButton *cmdGravar = nullptr, *cmdCancelar = nullptr;
    int gravar = 0, cancelar = 0;

    // Adds the control, then a text box, "&Gravar" (the default button) and "&Cancelar".
    template <typename T>
    T *add(T *w)
    {
        layout->addWidget(w);
        return w;
    }
    void show()
    {
        txtOutro = add(new QLineEdit(&dlg));
        txtOutro->setObjectName(u8("txtOutro"));
        cmdGravar = add(new QPushButton(u8("&Gravar"), &dlg));
        cmdGravar->setObjectName(u8("cmdGravar"));
        cmdGravar->setDefault(true);
        cmdCancelar = add(new QPushButton(u8("&Cancelar"), &dlg));
        cmdCancelar->setObjectName(u8("cmdCancelar"));
        QObject::connect(cmdGravar, &QPushButton::clicked, &dlg, [this] { ++gravar; });
        QObject::connect(cmdCancelar, &QPushButton::clicked, &dlg, [this] { ++cancelar; });
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    void focus(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
    }
    // Types into the widget that has the focus.
    static void type(const QString &text)
    {
        for (QChar c : text) {
            QWidget *f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            if (c.unicode() < 128) QTest::keyClick(f, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void key(Qt::Key k)
    {
        QWidget *f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, k);
        QCoreApplication::processEvents();
    }
    // Leaves the field the way the user does: Tab to the next control.
    static void tab() { key(Qt::Key_Tab); }
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Leaves the field by a click on the button.
    static void click(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};
