/*
 * Converts twips to pixels and back by the logical dots per inch of a widget's screen, each axis
 * by its own figure, to the nearest whole unit.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace Twips {

namespace {
double dpi(const QWidget *w, bool horizontal)
{
    // 96 stands in for a missing screen or a zero reading, so the divisions below never meet zero.
    const QScreen *s = w ? w->screen() : QGuiApplication::primaryScreen();
    const double d = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return d > 0 ? d : 96.0;
}
} // namespace

double porPixelX(const QWidget *w) { return 1440.0 / dpi(w, true); }
double porPixelY(const QWidget *w) { return 1440.0 / dpi(w, false); }

int paraPixelsX(int twips, const QWidget *w) { return int(std::lround(twips / porPixelX(w))); }
int paraPixelsY(int twips, const QWidget *w) { return int(std::lround(twips / porPixelY(w))); }
int dePixelsX(int pixels, const QWidget *w) { return int(std::lround(pixels * porPixelX(w))); }
int dePixelsY(int pixels, const QWidget *w) { return int(std::lround(pixels * porPixelY(w))); }

} // namespace Twips
