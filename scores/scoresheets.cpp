/*
 * Lays out three score reports as bands of fixed height, measured in points, and passes them to
 * report::layOut. The class sheet and the statistics share one scheme: a single list of columns
 * places the captions, the lines and any foot, so texts are matched to columns purely by position.
 * The transcript has its own heading and repeats a block of title, course lines and sums. Texts
 * and figures arrive already worked out; here they are only arranged, and failing marks get their
 * font.
 */
#include "scores/scoresheets.h"

#include "platform/clock.h"
#include "platform/report/layout.h"
#include "platform/ui/look.h"
#include "reports/listreport.h"

#include <QRectF>

#include <algorithm>

namespace scores {

namespace {

// The tables want the room: the narrow margin, and a heading smaller than the lists'.
constexpr double titleHeight = reports::sheetHeadingSize.titleHeight;
constexpr double infoHeight = reports::sheetHeadingSize.infoHeight;
constexpr double captionHeight = 28;
constexpr double lineHeight = 16;

QFont cellFont()
{
    return ui::font(ui::songFace, 9);
}

// Bold and underlined: a failing mark that still shows on a black-and-white printer.
QFont markedFont(bool failing)
{
    QFont font = cellFont();
    font.setBold(failing);
    font.setUnderline(failing);
    return font;
}

report::Layout sheetLayout(bool across)
{
    // The page across is given as a size of its own, wider than tall, so the printable width taken
    // from the layout already fits the orientation.
    return reports::pageLayout(across
                                   ? QPageSize(QSizeF(842, 595), QPageSize::Point, QStringLiteral("A4 横向"))
                                   : QPageSize(QPageSize::A4),
                               reports::narrowMargin);
}

QString printedOn()
{
    return reports::printedOn(Clock::today());
}

// The school and the report's name, centred, with the particulars of what it shows under them.
void writeHeading(report::Band &band, double width, const QString &title, const QString &particulars)
{
    reports::writeHeading(band, width, title, particulars, reports::sheetHeadingSize);
}

QString particularsOf(const SheetHeading &heading, const QString &groupCaption)
{
    // One arg call with all the texts fills the places in a single pass; chained calls would
    // replace a "%1" that happened to stand in a class name.
    return QStringLiteral("%1%2    学期：%3    类型：%4    打印日期：%5")
        .arg(groupCaption, heading.className, heading.semester, heading.type, printedOn());
}

// A table's columns from left to right: their captions and widths in points.
struct Column
{
    QString caption;
    double width;
};

double leftOf(const std::vector<Column> &columns, size_t index)
{
    // The widths of the columns before index add up to its left edge; index 0 gives 0.
    double x = 0;
    for (size_t i = 0; i < index; ++i)
        x += columns[i].width;
    return x;
}

report::Band tableHeader(const report::Layout &layout, const QString &title, const QString &particulars,
                         const std::vector<Column> &columns)
{
    const double width = layout.printableWidth();
    const double captionTop = titleHeight + infoHeight + 4;
    // The height follows the parts below: captions of 28 points, the closing rule 2 points under
    // them and 2 points to spare. A change to one of them has to be carried into this sum.
    report::Band band(captionTop + captionHeight + 4);
    writeHeading(band, width, title, particulars);
    band.rule(captionTop);
    for (size_t i = 0; i < columns.size(); ++i)
        band.wrappedLabel(QRectF(leftOf(columns, i), captionTop, columns[i].width, captionHeight),
                          columns[i].caption, ui::font(ui::kaiFace, 9));
    band.rule(captionTop + captionHeight + 2);
    return band;
}

// One line of a table: a text per column, the marked ones bold and underlined.
struct Cell
{
    QString text;
    bool failing = false;
};

void writeCells(report::Band &band, double top, const std::vector<Column> &columns,
                const std::vector<Cell> &cells)
{
    // The shorter list ends the line: surplus cells are dropped and columns without a cell stay
    // blank. The foot of the score sheet and the last line of an odd transcript block rely on
    // this. Each text is inset by a point on both sides to keep neighbours apart.
    for (size_t i = 0; i < cells.size() && i < columns.size(); ++i)
        band.label(QRectF(leftOf(columns, i) + 1, top, columns[i].width - 2, lineHeight), cells[i].text,
                   markedFont(cells[i].failing), Qt::AlignCenter);
}

report::Band tableLine(const std::vector<Column> &columns, const std::vector<Cell> &cells)
{
    report::Band band(lineHeight);
    writeCells(band, 0, columns, cells);
    band.rule(lineHeight, 0.25);
    return band;
}

Cell cellOf(const ScoreCell &score)
{
    return {score.text, score.failing};
}

std::vector<Column> sheetColumns(const QStringList &courses, double printableWidth)
{
    std::vector<Column> columns{{QStringLiteral("学号"), 64}, {QStringLiteral("姓名"), 52}};
    // Kept apart from the leading columns because the course width depends on what both leave
    // over; the five fixed columns take 64 + 52 + 38 + 38 + 30 = 222 points.
    const std::vector<Column> tail{
        {QStringLiteral("总分"), 38}, {QStringLiteral("平均分"), 38}, {QStringLiteral("名次"), 30}};
    double fixed = 0;
    for (const Column &column : columns)
        fixed += column.width;
    for (const Column &column : tail)
        fixed += column.width;
    // The courses share the rest evenly, but none gets more than 56 points. With 532 points to
    // print on and ten courses, each gets (532 - 222) / 10 = 31; with four, 77.5 is cut to 56 and
    // the table ends short of the margin. The max avoids dividing by zero when there is no course.
    const double courseWidth =
        std::min(56.0, (printableWidth - fixed) / double(std::max<qsizetype>(1, courses.size())));
    for (const QString &course : courses)
        columns.push_back({course, courseWidth});
    columns.insert(columns.end(), tail.begin(), tail.end());
    return columns;
}

report::Band sheetFoot(const std::vector<Column> &columns, const std::vector<Figures> &figures)
{
    // The blank second cell stands under the name column, so that the first course's figure falls
    // into the third column, where sheetColumns puts the courses.
    std::vector<Cell> averages{{QStringLiteral("平均分")}, {}};
    std::vector<Cell> passRates{{QStringLiteral("及格率")}, {}};
    for (const Figures &course : figures) {
        // Both sides are in tenths: against a pass mark of 60, an average of 59.9 is 599 < 600 and
        // gets marked. It is the rounded average that is tested, so the mark agrees with the
        // printed figure.
        averages.push_back({tenthsText(course.averageTenths), course.averageTenths < passingScore * 10});
        passRates.push_back({percentText(course.passTenths)});
    }
    // Two lines starting at 2 and 18 end at 34, which leaves 2 points under them.
    report::Band foot(2 * lineHeight + 4);
    foot.rule(0, 0.75);
    writeCells(foot, 2, columns, averages);
    writeCells(foot, 2 + lineHeight, columns, passRates);
    return foot;
}

} // namespace

report::Document classScoreSheet(const ScoreTable &table, const SheetHeading &heading)
{
    // The order matters from here: the number of courses picks the orientation, that fixes the
    // printable width, and the width fixes the columns which header, foot and lines all use.
    report::Layout layout = sheetLayout(table.courses.size() > uprightCourses);
    const std::vector<Column> columns = sheetColumns(table.courses, layout.printableWidth());
    layout.pageHeader = tableHeader(layout, heading.school + QStringLiteral("班级成绩单"),
                                    particularsOf(heading, QStringLiteral("班级：")), columns);
    layout.reportFooter = sheetFoot(columns, columnFigures(table));
    // One place per student, in the order of table.students, so the same index serves both.
    const std::vector<int> ranks = totalRanks(table);
    QList<report::Band> lines;
    for (size_t i = 0; i < table.students.size(); ++i) {
        const StudentLine &student = table.students[i];
        // The cells must follow the order of sheetColumns: number, name, courses, total, average,
        // place. A student needs one score cell per course, present or not; a missing one would
        // shift the total and all after it to the left.
        std::vector<Cell> cells{{student.number}, {student.name}};
        for (const ScoreCell &score : student.scores)
            cells.push_back(cellOf(score));
        cells.push_back({student.total});
        cells.push_back(cellOf(student.average));
        cells.push_back({QString::number(ranks[i])});
        lines << tableLine(columns, cells);
    }
    return report::layOut(layout, lines);
}

report::Document transcriptSheet(const Transcript &transcript, const QString &school)
{
    report::Layout layout = sheetLayout(false);
    const double width = layout.printableWidth();
    const double half = width / 2;

    // The 16 points beyond title and rows are 4 above the rows, 6 down to the rule and 6 under it.
    report::Band particulars(titleHeight + 3 * infoHeight + 16);
    particulars.label(QRectF(0, 0, width, titleHeight), school + QStringLiteral("学生成绩单"),
                      ui::font(ui::kaiFace, reports::sheetHeadingSize.titlePoints, true), Qt::AlignCenter);
    const QString pairs[][2] = {
        {QStringLiteral("学号：") + transcript.number, QStringLiteral("姓名：") + transcript.name},
        {QStringLiteral("班级：") + transcript.className, QStringLiteral("专业：") + transcript.major},
        {QStringLiteral("出生年月：") + transcript.born, QStringLiteral("入学时间：") + transcript.enrolled}};
    double y = titleHeight + 4;
    for (const auto &pair : pairs) {
        particulars.label(QRectF(0, y, half, infoHeight), pair[0], ui::font(ui::songFace, 10.5));
        particulars.label(QRectF(half, y, half, infoHeight), pair[1], ui::font(ui::songFace, 10.5));
        y += infoHeight;
    }
    particulars.rule(y + 6);
    layout.reportHeader = particulars;

    // Two courses to a line, each with its score.
    const std::vector<Column> columns{{QStringLiteral("课程"), half - 60},
                                      {QStringLiteral("成绩"), 60},
                                      {QStringLiteral("课程"), half - 60},
                                      {QStringLiteral("成绩"), 60}};
    QList<report::Band> bands;
    for (const TranscriptBlock &block : transcript.blocks) {
        report::Band title(infoHeight + 6);
        title.label(QRectF(0, 4, width, infoHeight),
                    QStringLiteral("%1    %2").arg(block.semester, block.type),
                    ui::font(ui::kaiFace, 12, true));
        bands << title;
        // Five courses make three lines; the last holds the fifth course alone, and its right half
        // stays blank because writeCells stops at the last cell.
        for (size_t i = 0; i < block.courses.size(); i += 2) {
            std::vector<Cell> cells{{block.courses[i].course}, cellOf(block.courses[i].score)};
            if (i + 1 < block.courses.size()) {
                cells.push_back({block.courses[i + 1].course});
                cells.push_back(cellOf(block.courses[i + 1].score));
            }
            bands << tableLine(columns, cells);
        }
        report::Band sums(lineHeight + 4);
        sums.label(QRectF(0, 2, width, lineHeight),
                   QStringLiteral("总分：%1    平均分：%2").arg(block.total, block.average.text),
                   ui::font(ui::songFace, 10.5));
        bands << sums;
    }
    // The text starts halfway down, leaving 36 blank points above it.
    report::Band stamp(72);
    stamp.label(QRectF(0, 36, width, infoHeight),
                QStringLiteral("学校（盖章）：____________________        日期：%1").arg(printedOn()),
                ui::font(ui::songFace, 10.5), Qt::AlignRight | Qt::AlignVCenter);
    layout.reportFooter = stamp;
    return report::layOut(layout, bands);
}

QStringList figuresTexts(const CourseFigures &line, const QString &acrossCaption)
{
    const Figures &figures = line.figures;
    // The order is that of the columns in statisticsSheet, which places these texts by position; a
    // new figure needs its place in both. An empty class name marks the line across the chosen
    // classes.
    return {line.course,
            line.className.isEmpty() ? acrossCaption : line.className,
            QString::number(figures.count),
            tenthsText(figures.averageTenths),
            hundredthsText(figures.highestHundredths),
            hundredthsText(figures.lowestHundredths),
            percentText(figures.passTenths),
            percentText(figures.excellentTenths),
            hundredthsText(figures.deviationHundredths)};
}

report::Document statisticsSheet(const std::vector<CourseFigures> &lines, const QString &acrossCaption,
                                 const SheetHeading &heading, const QImage &distribution)
{
    report::Layout layout = sheetLayout(false);
    // These widths are fixed, 522 points together, and are not fitted to the printable width as
    // the score sheet's are; widening one column moves the right edge of the table.
    const std::vector<Column> columns{
        {QStringLiteral("课程"), 100},  {QStringLiteral("班级"), 100},  {QStringLiteral("人数"), 40},
        {QStringLiteral("平均分"), 44}, {QStringLiteral("最高分"), 44}, {QStringLiteral("最低分"), 44},
        {QStringLiteral("及格率"), 50}, {QStringLiteral("优秀率"), 50}, {QStringLiteral("标准差"), 50}};
    // No caption goes before the name, since it may be a grade as well as a class.
    layout.pageHeader = tableHeader(layout, heading.school + QStringLiteral("成绩统计"),
                                    particularsOf(heading, QString()), columns);
    QList<report::Band> bands;
    for (const CourseFigures &line : lines) {
        std::vector<Cell> cells;
        // Only the text is set, so no cell is marked as failing here, not even a low average.
        for (const QString &text : figuresTexts(line, acrossCaption))
            cells.push_back({text});
        bands << tableLine(columns, cells);
    }
    // A null image leaves the chart out and the report ends with the table.
    if (!distribution.isNull()) {
        constexpr double chartHeight = 300;
        report::Band chart(chartHeight + 12);
        chart.image(QRectF(0, 12, layout.printableWidth(), chartHeight), distribution);
        bands << chart;
    }
    return report::layOut(layout, bands);
}

} // namespace scores
