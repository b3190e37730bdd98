#include "ui/Aparencia.h"

#include "core/BibliotecaDinamica.h"
#include "ui/Dialogo.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <fontconfig/fontconfig.h>
#include <future>
#include <memory>

namespace Aparencia {

namespace {

// Every window as it shows: a place saved on another screen, a centring on a window that has no
// geometry yet or a box larger than its parent would put a title bar out of reach.
class NoEcra : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::Show && obj->isWidgetType()) {
            auto *w = static_cast<QWidget *>(obj);
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog)) Dialogo::dentroDoEcra(w);
        }
        return false;
    }
};

} // namespace

namespace {
std::shared_future<void> g_fontes;
}

void prepara()
{
    static std::future<void> feito;
    if (feito.valid()) return;
    auto fontes = std::make_shared<std::promise<void>>();
    g_fontes = fontes->get_future().share();
    feito = std::async(std::launch::async, [fontes] {
        FcInit();
        fontes->set_value();
        BibliotecaDinamica::carregaPluginsQt(QStringLiteral("imageformats"));
    });
}

void esperaFontes()
{
    if (g_fontes.valid()) g_fontes.wait();
}

QFont fontePrograma()
{
    QFont f(QStringLiteral("Liberation Sans"), 8);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void aplicaAsJanelas()
{
    QApplication::setFont(fontePrograma());
    static NoEcra *guarda = nullptr;
    if (!guarda) {
        guarda = new NoEcra(qApp);
        qApp->installEventFilter(guarda);
    }
}

bool aplica()
{
    aplicaAsJanelas();
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool alguma = false;
    // The last translator installed is asked first: pt_PT before pt_BR.
    for (const char *nome : {"qtbase_pt_BR", "qtbase_pt_PT", "qt_pt_PT"}) {
        auto *t = new QTranslator(qApp);
        if (t->load(QLatin1String(nome), pasta) && QCoreApplication::installTranslator(t))
            alguma = true;
        else
            delete t;
    }
    return alguma;
}

} // namespace Aparencia
