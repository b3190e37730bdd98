#include "ui/Aparencia.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace Aparencia {

QFont fontePrograma()
{
    QFont f(QStringLiteral("Liberation Sans"), 8);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

bool aplica()
{
    QApplication::setFont(fontePrograma());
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
