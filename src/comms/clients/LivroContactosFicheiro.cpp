// The book's file: kept apart from the reader, which the fuzz driver builds alone.
#include "comms/clients/LivroContactos.h"

#include "core/ErrorBox.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace LivroContactos {

QString caminho()
{
    // The generic location does not depend on the application's name, so the program's folder is
    // added here.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Marvolen"))
        .filePath(NomeFicheiro);
}

Result<QList<Linha>> carrega(const QString &ficheiro)
{
    QFile f(ficheiro);
    if (!f.exists()) return QList<Linha>();
    if (!f.open(QIODevice::ReadOnly))
        return ErrorBox::deFicheiro(f.error(), ficheiro, f.errorString());
    const QByteArray bytes = f.readAll();
    // readAll() returns what it has even when it fails part way; without this check a truncated
    // book could pass for a whole one.
    if (f.error() != QFileDevice::NoError) return ErrorBox::deFicheiro(f.error(), ficheiro, f.errorString());
    Result<QList<Cartao>> c = le(bytes);
    if (!c) return c.error();
    return linhas(*c);
}

} // namespace LivroContactos
