#pragma once
// Twips (1/1440 inch), the unit of the design's window and column geometry, and pixels of the
// screen a widget is on (the primary screen when none is given).
class QWidget;

namespace Twips {

// Twips per pixel: 15 at 96 dots per inch.
double porPixelX(const QWidget *w = nullptr);
double porPixelY(const QWidget *w = nullptr);

int paraPixelsX(int twips, const QWidget *w = nullptr);
int paraPixelsY(int twips, const QWidget *w = nullptr);
int dePixelsX(int pixels, const QWidget *w = nullptr);
int dePixelsY(int pixels, const QWidget *w = nullptr);

} // namespace Twips
