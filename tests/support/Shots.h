#pragma once
// With MARVOLEN_SHOTS set to a folder, a window under test is saved there as <name>.png (a
// document as <name>.pdf), so that a person can look at it, and the captions it shows cut are
// listed in <name>.cortadas.txt (no file when none is); without it nothing happens.
#include "print/Documento.h"
#include "support/Legendas.h"
#include "support/Wait.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace TestShots {

inline void guarda(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS");
    if (pasta.isEmpty() || !w) return;
    // Some parts lay themselves out on posted events, and a chart's old axes go by deferred
    // deletion, which a nested event loop does not run: the picture is taken once, with those
    // run, two looks in a row are the same.
    QImage foto;
    TestWait::until([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QImage nova = w->grab().toImage();
        const bool igual = nova == foto;
        foto = std::move(nova);
        return igual;
    }, 5000);
    EXPECT_TRUE(foto.save(pasta + u'/' + nome + QStringLiteral(".png"))) << nome.toStdString();
    const QString lista = pasta + u'/' + nome + QStringLiteral(".cortadas.txt");
    QFile::remove(lista);
    if (const QStringList c = TestLegendas::cortadas(w, nome).cortadas; !c.isEmpty()) {
        QFile f(lista);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) f.write((c.join(u'\n') + u'\n').toUtf8());
    }
}

// A document as <name>.pdf in the same folder, to be looked at as a page.
inline void guarda(const Impressao::Documento &d, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("MARVOLEN_SHOTS");
    if (pasta.isEmpty()) return;
    EXPECT_TRUE(Impressao::escrevePdf(d, pasta + u'/' + nome + QStringLiteral(".pdf")).ok()) << nome.toStdString();
}

} // namespace TestShots
