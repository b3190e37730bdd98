#pragma once
// The folders of the machine the program runs on (where pg_dump writes and pg_restore reads), as
// the server folder picker browses them: the mounted file systems as drives, each with its free
// megabytes, and the subfolders of a folder. Tests install a source of their own.
#include "core/Result.h"

#include <QList>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

namespace Directorios {

struct Unidade {
    QString raiz;      // the mount point: "/", "/mnt/dados"
    qint64 livresMb = 0;
};

class Fonte {
public:
    virtual ~Fonte() = default;
    virtual Result<QList<Unidade>> unidades() = 0;
    // The names of the folders directly inside `pasta`, in name order.
    virtual Result<QStringList> subpastas(const QString &pasta) = 0;
};

// The drives of these mounted volumes, in name order; the root is always one of them, also where
// it is no mount point of its own (a container, a chroot), with the free space its file system has.
Result<QList<Unidade>> unidadesDe(const QList<QStorageInfo> &volumes);

// The file system.
class FonteSistema : public Fonte {
public:
    Result<QList<Unidade>> unidades() override;
    Result<QStringList> subpastas(const QString &pasta) override;
};

Fonte &fonte();
// Null puts the file system back.
void instala(Fonte *f);

} // namespace Directorios
