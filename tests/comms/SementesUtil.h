#pragma once
// Writes a fuzz target's seeds as "<alvo>-1", "<alvo>-2"... into the folder MARVOLEN_SEMENTES names.
#include <QDir>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

namespace Sementes {

inline void escreve(const QString &alvo, const QList<QByteArray> &entradas)
{
    const QString pasta = qEnvironmentVariable("MARVOLEN_SEMENTES");
    ASSERT_FALSE(pasta.isEmpty()) << "MARVOLEN_SEMENTES names the seeds' folder";
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        QFile f(QDir(pasta).filePath(QStringLiteral("%1-%2").arg(alvo).arg(i + 1)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(entradas[i]), entradas[i].size());
    }
}

} // namespace Sementes
