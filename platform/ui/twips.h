#pragma once

#include <QSize>
#include <Qt>

class QWidget;

namespace ui {

// Sizes of the screens are given in twips, 1440 to the inch. They become pixels through the logical
// DPI of the widget's screen (of the primary screen without a widget), so a layout keeps its
// proportions to the text when the desktop is scaled for larger fonts.
int twipsToPixels(int twips, const QWidget *widget = nullptr, Qt::Orientation axis = Qt::Horizontal);
int pixelsToTwips(int pixels, const QWidget *widget = nullptr, Qt::Orientation axis = Qt::Horizontal);

// Width along the horizontal DPI, height along the vertical one.
QSize twipsToPixels(const QSize &twips, const QWidget *widget = nullptr);
QSize pixelsToTwips(const QSize &pixels, const QWidget *widget = nullptr);

} // namespace ui
