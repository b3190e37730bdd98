// The file system as the folder picker's source: folders only, a missing folder an error, the
// root among the drives, mount point or not.
#include "support/Text.h"

#include "backup/Directorios.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(Directorios, TheFileSystemListsFoldersOnlyAndRefusesAMissingOne)
{
    QTemporaryDir t;
    ASSERT_TRUE(QDir(t.path()).mkpath(u("b/dentro")));
    ASSERT_TRUE(QDir(t.path()).mkpath(u("a")));
    QFile f(t.path() + u("/ficheiro.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    Directorios::FonteSistema s;
    const Result<QStringList> r = s.subpastas(t.path());
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{u("a"), u("b")}));
    const Result<QStringList> falta = s.subpastas(t.path() + u("/naoexiste"));
    ASSERT_FALSE(falta);
    EXPECT_TRUE(falta.error().number == 53 || falta.error().number == 76) << falta.error().number;
    const Result<QList<Directorios::Unidade>> drives = s.unidades();
    ASSERT_TRUE(drives);
    bool raiz = false;
    for (const Directorios::Unidade &d : *drives) raiz = raiz || d.raiz == u("/");
    EXPECT_TRUE(raiz);
}

// In a container or a chroot the root is no mount point: the mounted volumes hold no "/", and
// the root is still the first drive, with the free space of its file system.
TEST(Directorios, TheRootIsADriveAlsoWhereItIsNoMountPoint)
{
    QList<QStorageInfo> semRaiz;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.rootPath() != u("/")) semRaiz << v;
    for (const QList<QStorageInfo> &volumes : {semRaiz, QList<QStorageInfo>{}, QStorageInfo::mountedVolumes()}) {
        const Result<QList<Directorios::Unidade>> drives = Directorios::unidadesDe(volumes);
        ASSERT_TRUE(drives);
        ASSERT_FALSE(drives->isEmpty());
        EXPECT_EQ(drives->first().raiz, u("/"));
        EXPECT_EQ(std::count_if(drives->begin(), drives->end(), [](const Directorios::Unidade &d) { return d.raiz == u("/"); }), 1);
        EXPECT_GT(drives->first().livresMb, 0);
        if (const QStorageInfo raiz(u("/")); raiz.isValid() && raiz.rootPath() == u("/")) {
            EXPECT_NEAR(double(drives->first().livresMb), double(raiz.bytesAvailable() / (1024 * 1024)), 64.0);
        }
    }
}

} // namespace
