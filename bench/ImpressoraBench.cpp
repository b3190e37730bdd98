// Linked into the program the start-up benchmark runs: the system's printers are asked as usual,
// and a machine without any (a build machine) gets one that reads as A4, so the road goes on to
// its first window without the no-printer question.
#include "common/SystemServices.h"

#include <QCoreApplication>

namespace {

class Impressoras : public SystemServices::QtPrinters {
public:
    std::optional<QString> defaultPrinter() override
    {
        const std::optional<QString> sistema = QtPrinters::defaultPrinter();
        return sistema ? sistema : std::optional<QString>(QStringLiteral("bench"));
    }
    std::optional<SystemServices::PrinterSettings> settings(const QString &nome) override
    {
        if (nome == u"bench") return SystemServices::PrinterSettings{9, 1};
        return QtPrinters::settings(nome);
    }
};

void instala()
{
    static Impressoras impressoras;
    SystemServices::installPrinters(&impressoras);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instala)
