#include "shell/background.h"

#include <QFont>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void paintBackground(QPainter &painter, const QRect &area)
{
    painter.save();
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, QColor(0xdc, 0xe9, 0xf5));
    sky.setColorAt(1.0, QColor(0x9f, 0xbf, 0xdf));
    painter.fillRect(area, sky);

    // Soft hills along the bottom edge.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hills;
    hills.moveTo(area.left(), area.bottom());
    hills.cubicTo(area.left() + area.width() * 0.3, area.bottom() - area.height() * 0.35,
                  area.left() + area.width() * 0.6, area.bottom() - area.height() * 0.05, area.right(),
                  area.bottom() - area.height() * 0.25);
    hills.lineTo(area.bottomRight());
    hills.closeSubpath();
    painter.fillPath(hills, QColor(255, 255, 255, 70));

    // The name, faint, in the lower right corner.
    QFont name(QStringLiteral("DejaVu Serif"));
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
    QPixmap book(32, 32);
    book.fill(Qt::transparent);
    QPainter painter(&book);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x79), 2));
    painter.setBrush(QColor(0xf4, 0xf8, 0xfc));
    painter.drawPolygon(QPolygonF({{3, 8}, {16, 11}, {16, 28}, {3, 25}}));
    painter.drawPolygon(QPolygonF({{29, 8}, {16, 11}, {16, 28}, {29, 25}}));
    painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2));
    painter.drawLine(QPointF(16, 4), QPointF(16, 11));
    return QIcon(book);
}
