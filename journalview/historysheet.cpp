#include "journalview/historysheet.h"

#include "journalview/changetext.h"
#include "platform/clock.h"
#include "platform/report/layout.h"
#include "platform/ui/look.h"
#include "reports/listreport.h"

#include <QRectF>

namespace journalview {

namespace {

constexpr double lineHeight = 20;
constexpr double inset = 3;

struct Column
{
    const char *caption;
    double width;
};
// The changes take what the page leaves.
const Column columns[] = {{"时间", 120}, {"动作", 70}, {"操作员", 60}, {"变化", 0}};

double widthOf(size_t column, double printable)
{
    if (columns[column].width > 0)
        return columns[column].width;
    double taken = 0;
    for (const Column &c : columns)
        taken += c.width;
    return printable - taken;
}

// The texts of one line across the columns at y, each column's text lines set one under the other
// (a text line too long for its column breaks over more), with a rule under them; the band grows
// to hold them.
void addLine(report::Band &band, double y, const std::vector<QStringList> &columnTexts, const QFont &font,
             double printable, double ruleWidth)
{
    double bottom = y + lineHeight;
    double x = 0;
    for (size_t i = 0; i < columnTexts.size(); ++i) {
        const double width = widthOf(i, printable) - 2 * inset;
        double top = y + inset;
        for (const QString &text : columnTexts[i]) {
            const double height = std::max(report::wrappedHeight(font, text, width), lineHeight - 2 * inset);
            band.wrappedLabel(QRectF(x + inset, top, width, height), text, font,
                              Qt::AlignLeft | Qt::AlignVCenter);
            top += height;
        }
        bottom = std::max(bottom, top + inset);
        x += widthOf(i, printable);
    }
    band.rule(bottom, ruleWidth);
    band.extendTo(bottom);
}

// A list's heading; the captions follow as a line of the history's own table.
report::Band heading(double width, const Student &student, const QString &school)
{
    return reports::listHeading(
        width, school + QStringLiteral("学生历史"),
        QStringLiteral("学号：%1    姓名：%2    班级：%3    打印日期：%4")
            .arg(student.number, student.name, student.className, reports::printedOn(Clock::today())),
        {});
}

} // namespace

report::Document historySheet(const Student &student, const std::vector<journal::store::HistoryLine> &history,
                              const QString &school)
{
    report::Layout layout = reports::listLayout();
    const double printable = layout.printableWidth();
    // Every page repeats the heading and the captions over the lines.
    report::Band header = heading(printable, student, school);
    std::vector<QStringList> captions;
    for (const Column &column : columns)
        captions.push_back({QString::fromUtf8(column.caption)});
    addLine(header, header.height(), captions, ui::font(ui::kaiFace, 12), printable, 1);
    layout.pageHeader = header;
    QList<report::Band> lines;
    const QFont font = ui::font(ui::songFace, 10);
    for (const journal::store::HistoryLine &entry : history) {
        report::Band band;
        addLine(band, 0,
                {{entry.line.time}, {entry.line.action}, {entry.line.operatorName}, changeLines(entry.line)},
                font, printable, 0.25);
        lines << band;
    }
    return report::layOut(layout, lines);
}

} // namespace journalview
