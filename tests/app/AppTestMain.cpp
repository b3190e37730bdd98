// The app tests run under the program's own QApplication, so that its exception boundary is there.
#include "app/Aplicacao.h"
#include "support/GlobalState.h"
#include "ui/Aparencia.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App::Aplicacao app(argc, argv);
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
