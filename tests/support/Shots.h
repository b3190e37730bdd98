#pragma once
// With MARVOLEN_SHOTS set to a folder, a window under test is saved there as <name>.png, so that a
// person can look at it; without it nothing happens.
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace TestShots {

inline void guarda(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS");
    if (pasta.isEmpty() || !w) return;
    EXPECT_TRUE(w->grab().save(pasta + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
}

} // namespace TestShots
