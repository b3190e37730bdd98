#pragma once
// Runs a program of the machine (pdftotext, pdffonts...) and hands back what it wrote; a program
// that fails or hangs fails the test.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace TestPrograma {

inline QString corre(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace TestPrograma
