/*
 * Prints the tuition settings as a table. One array of columns drives the captions, the fields
 * under them and the total width, so a change there moves all three together. The constructor
 * hands the title, caption and line bands to DataReport, which adds the page footer and does the
 * layout.
 */
#include "reports/datareportxuefei.h"

#include "platform/numbers.h"
#include "platform/ui/look.h"
#include "reports/datareport.h"

#include <QRectF>

namespace reports {

namespace {

// A column of the table, in points from the left margin: its caption and the field under it.
struct Column
{
    const char *caption;
    const char *field;
    double width;
};

// Across the 451 points an A4 page has between its margins; the semester label is the long one.
constexpr Column columns[] = {{"年级", "年级", 70},
                              {"学期", "学期", 171},
                              {"专业", "专业", 70},
                              {"年制", "年制", 70},
                              {"学费(元)", "学费", 70}};

constexpr double titleHeight = 48;
constexpr double captionHeight = 24;
constexpr double lineHeight = 18;

// The title's text box is 12 points shorter than the band, which keeps a gap above the captions.
report::Band titleBand(double printableWidth)
{
    report::Band title(titleHeight);
    title.label(QRectF(0, 0, printableWidth, titleHeight - 12), schoolName() + QStringLiteral("学费报表"),
                ui::font(ui::kaiFace, 21.75), Qt::AlignCenter);
    return title;
}

report::Band captionBand()
{
    report::Band captions(captionHeight);
    double x = 0;
    // Walks the columns as settingLine() does, so captions and values share their left edges: 0,
    // 70, 241, 311 and 381.
    for (const Column &column : columns) {
        captions.label(QRectF(x, 0, column.width, captionHeight - 4), QString::fromUtf8(column.caption),
                       ui::font(ui::kaiFace, 12));
        x += column.width;
    }
    captions.rule(captionHeight - 2);
    return captions;
}

report::Band settingLine()
{
    report::Band line(lineHeight);
    double x = 0;
    for (const Column &column : columns) {
        const QString field = QString::fromUtf8(column.field);
        line.field(QRectF(x, 0, column.width - 4, lineHeight), field, ui::font(QStringLiteral("宋体"), 10.5),
                   field == QLatin1String("学费") ? report::Format(numbers::fieldText) : report::Format());
        x += column.width;
    }
    return line;
}

// Summed from the columns, 70 + 171 + 70 + 70 + 70 = 451, because the title band is needed as an
// argument before the base class and its layout exist. Widening a column therefore also shifts the
// title's centre.
double printableWidth()
{
    double width = 0;
    for (const Column &column : columns)
        width += column.width;
    return width;
}

} // namespace

DataReportxuefei::DataReportxuefei()
    : DataReport(QStringLiteral("学费报表"), titleBand(printableWidth()), captionBand(), settingLine())
{
}

} // namespace reports
