/*
 * Converts lengths and sizes between twips and pixels, with the DPI looked up anew on each call.
 * The size versions pass each side through the single-length versions with its own axis.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

constexpr double twipsPerInch = 1440.0;
// What the desktop reports when it is not scaled; used when there is no screen at all.
constexpr double unscaledDpi = 96.0;

// A widget reports whole DPI values, a screen possibly fractional ones, so results with and
// without a widget can differ slightly.
double logicalDpi(const QWidget *widget, Qt::Orientation axis)
{
    if (widget)
        return axis == Qt::Horizontal ? widget->logicalDpiX() : widget->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return unscaledDpi;
    return axis == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

} // namespace

int twipsToPixels(int twips, const QWidget *widget, Qt::Orientation axis)
{
    // At 96 DPI a pixel is 15 twips: 100 twips give 6.67, rounded to 7, and 7 pixels convert back
    // to 105, so a round trip need not be exact.
    return qRound(twips * logicalDpi(widget, axis) / twipsPerInch);
}

int pixelsToTwips(int pixels, const QWidget *widget, Qt::Orientation axis)
{
    return qRound(pixels * twipsPerInch / logicalDpi(widget, axis));
}

QSize twipsToPixels(const QSize &twips, const QWidget *widget)
{
    return {twipsToPixels(twips.width(), widget, Qt::Horizontal),
            twipsToPixels(twips.height(), widget, Qt::Vertical)};
}

QSize pixelsToTwips(const QSize &pixels, const QWidget *widget)
{
    return {pixelsToTwips(pixels.width(), widget, Qt::Horizontal),
            pixelsToTwips(pixels.height(), widget, Qt::Vertical)};
}

} // namespace ui
