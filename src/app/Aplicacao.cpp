#include "app/Aplicacao.h"

#include "app/Log.h"
#include "core/ErrorBox.h"
#include "core/NumerosC.h"

#include <exception>

Q_LOGGING_CATEGORY(lcApp, "marvolen.app")

namespace App {

namespace {
void mostra(Error e, const QObject *receiver)
{
    e.where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) + u' ' + receiver->objectName() : QString();
    qCWarning(lcApp) << "exception in an event handler:" << e.number << e.text << e.where;
    ErrorBox::Erros(e);
}
} // namespace

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv) { NumerosC::fixa(); }

bool Aplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        mostra(ErrorBox::deExcepcao(e), receiver);
    } catch (...) {
        mostra({ErrorBox::ErroInterno, QStringLiteral("Excepção desconhecida")}, receiver);
    }
    return false;
}

} // namespace App
