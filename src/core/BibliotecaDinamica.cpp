#include "core/BibliotecaDinamica.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

void BibliotecaDinamica::carregaPluginsQt(const QString &pasta)
{
    const QDir d(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u'/' + pasta);
    for (const QString &f : d.entryList({QStringLiteral("*.so")}, QDir::Files))
        // Lazily as Qt opens a plugin: the libraries that bind at their first call (Kerberos, under
        // the print plugin's libcups) are not bound whole before the printer check.
        (void)dlopen(QFile::encodeName(d.filePath(f)).constData(), RTLD_LAZY | RTLD_LOCAL);
}
