// gtest main for every test executable: a QApplication on the offscreen platform.
#include "support/GlobalState.h"
#include "core/NumerosC.h"
#include "ui/Aparencia.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NumerosC::fixa();
    QApplication::setOrganizationName(QStringLiteral("Marvolen"));
    QApplication::setApplicationName(QStringLiteral("MarvolenTests"));
    // What the windows look like in the program: its font, its translations, on the screen.
    Aparencia::aplica();
    ::testing::InitGoogleTest(&argc, argv);
    TestState::installMessageFailures();
    TestState::installIsolation();
    TestState::installRegional();
    TestState::installNumberRefusal();
    return RUN_ALL_TESTS();
}
