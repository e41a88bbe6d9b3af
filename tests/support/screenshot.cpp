/*
 * Turns widgets and printed pages into PNG files and checks them on the way. savePages draws a
 * page into an image, counts its dark pixels and wraps it in a label, so that it passes through
 * saveScreenshot like any other widget.
 */
#include "tests/support/screenshot.h"

#include "platform/report/document.h"
#include "tests/support/clipping.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget *widget, const QString &name)
{
    // Lets pending layout and paint events finish, so that the picture and the clipping check see
    // the final state. The file is written before the check, so a failing test still leaves its
    // picture.
    QCoreApplication::processEvents();
    const QString folder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    const QStringList clipped = clippedTexts(widget);
    EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << " cuts off:\n"
                                   << clipped.join(QLatin1Char('\n')).toStdString();
    return path;
}

namespace {

// 1.5 pixels a point: about the size of a page on a desktop screen at 100 %.
constexpr double pixelsPerPoint = 1.5;

// Samples every second pixel in both directions, a quarter of the image: 900 by 1200 pixels give
// 270,000 samples. Darker than mid-grey counts as ink.
int inkedPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return inked;
}

} // namespace

void savePages(const report::Document &document, const QString &name)
{
    for (int index = 0; index < document.pageCount(); ++index) {
        // A page of 600 by 800 points becomes an image of 900 by 1200 pixels.
        QImage image((document.paperSize() * pixelsPerPoint).toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        document.paint(painter, index, QRectF(QPointF(0, 0), image.size()));
        // The painter has to let go of the image before its pixels are read and copied.
        painter.end();
        EXPECT_GT(inkedPixels(image), 500) << "page " << index + 1;
        QLabel page;
        page.setPixmap(QPixmap::fromImage(image));
        page.resize(image.size());
        saveScreenshot(&page, QStringLiteral("%1-page%2").arg(name).arg(index + 1));
    }
}
