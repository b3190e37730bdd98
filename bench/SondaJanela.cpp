// Linked into a program that the start-up benchmark runs: the first paint of a window of its
// own ends the process with one line on standard output, "mostrada <class> <name>", so the
// benchmark knows how long the program took to put its first window on the screen.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class Sonda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() == QEvent::Paint && obj->isWidgetType() && static_cast<QWidget *>(obj)->isWindow()) {
            std::printf("mostrada %s %s\n", obj->metaObject()->className(), qPrintable(obj->objectName()));
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

void instala() { QCoreApplication::instance()->installEventFilter(new Sonda(QCoreApplication::instance())); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(instala)
