/*
 * Borrows the view's own chart to draw an image: resizes it, renders its scene, then puts its
 * geometry back.
 */
#include "platform/chart/chartpicture.h"

#include <QChart>
#include <QChartView>
#include <QPainter>

namespace chart {

QImage picture(QChartView &view, const QSize &size, double pixelRatio)
{
    QChart *drawn = view.chart();
    const QRectF onScreen = drawn->geometry();
    drawn->setGeometry(QRectF(QPointF(0, 0), size));
    QImage image(size * pixelRatio, QImage::Format_ARGB32);
    // At 400 by 300 and ratio 2 the image holds 800 by 600 pixels, while painting still counts in
    // 400 by 300.
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view.scene()->render(&painter, QRectF(QPointF(0, 0), size), drawn->geometry());
    }
    drawn->setGeometry(onScreen);
    return image;
}

} // namespace chart
