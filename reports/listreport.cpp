#include "reports/listreport.h"

#include "platform/ui/look.h"
#include "reports/datareport.h"

#include <QDate>
#include <QRectF>

namespace reports {

namespace {

const QString kai = QStringLiteral("楷体_GB2312");
const QString song = QStringLiteral("宋体");

constexpr double margin = 54;
constexpr double titleHeight = 30;
constexpr double infoHeight = 20;
constexpr double captionHeight = 24;
constexpr double cellInset = 4;

} // namespace

report::Layout listLayout()
{
    report::Layout layout;
    layout.pageSize = QPageSize(QPageSize::A4);
    layout.margins = QMarginsF(margin, margin, margin, margin);
    layout.pageFooter = pageNumberFooter(layout.printableWidth());
    return layout;
}

report::Band listHeading(double width, const QString &title, const QString &particulars,
                         std::span<const ListColumn> columns)
{
    constexpr double captionsTop = titleHeight + infoHeight + 8;
    report::Band band(captionsTop + captionHeight);
    band.label(QRectF(0, 0, width, titleHeight), title, ui::font(kai, 18, true), Qt::AlignCenter);
    band.label(QRectF(0, titleHeight, width, infoHeight), particulars, ui::font(song, 10.5));
    double x = 0;
    for (const ListColumn &column : columns) {
        band.label(QRectF(x + cellInset, captionsTop, column.width - 2 * cellInset, captionHeight),
                   QString::fromUtf8(column.caption), ui::font(kai, 12), column.alignment | Qt::AlignVCenter);
        x += column.width;
    }
    band.rule(captionsTop + captionHeight, 1);
    return band;
}

report::Band listLine(std::span<const ListColumn> columns, const QStringList &texts, const QFont &font,
                      double ruleWidth, double height)
{
    report::Band band(height);
    double x = 0;
    for (size_t i = 0; i < columns.size() && i < size_t(texts.size()); ++i) {
        band.label(QRectF(x + cellInset, 0, columns[i].width - 2 * cellInset, height), texts[qsizetype(i)],
                   font, columns[i].alignment | Qt::AlignVCenter);
        x += columns[i].width;
    }
    band.rule(height, ruleWidth);
    return band;
}

QString printedOn(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy年M月d日"));
}

QFont listFont(double points)
{
    return ui::font(song, points);
}

QFont totalsFont()
{
    return ui::font(kai, 12, true);
}

} // namespace reports
