#include "app/Aplicacao.h"
#include "app/StartWindow.h"

#include "core/MainMod.h"
#include "print/preview/SaidaQt.h"
#include "ui/QtMessages.h"

int main(int argc, char **argv)
{
    App::Aplicacao app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marvolen"));
    QApplication::setApplicationName(MainMod::ProgramName);
    static Msg::QtService boxes;
    Msg::install(&boxes);
    Impressao::SaidaQt::instala(); // reports are previewed and printed through the windows
    const QStringList args = QApplication::arguments();
    // Until the login window exists: WMarvolen [server [login password]]
    if (args.size() >= 4) {
        MainMod::UID = args[2];
        MainMod::PWD = args[3];
    }
    if (!App::PreparaContexto(args.size() >= 2 ? args[1] : QString())) return 1;
    StartWindow w;
    w.show();
    w.Liga();
    return app.exec();
}
