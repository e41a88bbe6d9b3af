/*
 * Paints a scalable backdrop from gradient, hills and lettering, each laid over the last, and
 * assembles the window icon from image resources.
 */
#include "shell/background.h"

#include <QFont>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void paintBackground(QPainter &painter, const QRect &area)
{
    // Paired with the restore at the end, so the caller's pen, font and render hints survive.
    painter.save();
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, QColor(0xdc, 0xe9, 0xf5));
    sky.setColorAt(1.0, QColor(0x9f, 0xbf, 0xdf));
    painter.fillRect(area, sky);

    // Soft hills along the bottom edge.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hills;
    hills.moveTo(area.left(), area.bottom());
    // Offsets are shares of the area: at 400 pixels high the curve ends 100 above the bottom edge.
    hills.cubicTo(area.left() + area.width() * 0.3, area.bottom() - area.height() * 0.35,
                  area.left() + area.width() * 0.6, area.bottom() - area.height() * 0.05, area.right(),
                  area.bottom() - area.height() * 0.25);
    hills.lineTo(area.bottomRight());
    hills.closeSubpath();
    painter.fillPath(hills, QColor(255, 255, 255, 70));

    // The name, faint, in the lower right corner.
    QFont name(QStringLiteral("DejaVu Serif"));
    // A height of 600 gives 50 pixels; 200 would give 16, so the floor of 18 applies.
    name.setPixelSize(qMax(18, area.height() / 12));
    name.setItalic(true);
    painter.setFont(name);
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawText(area.adjusted(0, 0, -area.width() / 30, -area.height() / 30),
                     Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Quorvane"));
    painter.restore();
}

QIcon programIcon()
{
    QIcon icon;
    // Each size has its own file, so a size added here needs a matching resource.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quorvane-%1.png").arg(size), QSize(size, size));
    return icon;
}
