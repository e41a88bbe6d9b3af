#pragma once

#include <QImage>
#include <QSize>

class QChartView;

namespace chart {

// The view's chart laid out afresh at size (in the screen's pixels) and drawn pixelRatio times finer,
// so that its letters are drawn at their size, not scaled: a file to look at on a screen wants 1,
// paper 2 or more. The chart on screen keeps its own layout.
QImage picture(QChartView &view, const QSize &size, double pixelRatio = 1);

} // namespace chart
