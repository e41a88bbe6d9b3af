/*
 * Supplies the building pieces of the paper lists: page layouts, headings, table lines and fonts.
 * Callers combine them, passing the same columns to the heading or caption line and to the text
 * lines, which keeps the table aligned. Captions and row texts both go through writeLine(), so
 * they get the same insets and a rule beneath.
 */
#include "reports/listreport.h"

#include "platform/ui/look.h"
#include "reports/datareport.h"

#include <QDate>
#include <QRectF>

namespace reports {

namespace {

constexpr double captionHeight = 24;
constexpr double cellInset = 4;

} // namespace

report::Layout pageLayout(const QPageSize &size, double margin)
{
    report::Layout layout;
    layout.pageSize = size;
    layout.margins = QMarginsF(margin, margin, margin, margin);
    // Size and margins come first, because the footer is placed from the width they leave; on A4
    // with a margin of 54 that is about 487 points.
    layout.pageFooter = pageNumberFooter(layout.printableWidth());
    return layout;
}

report::Layout listLayout()
{
    return pageLayout(QPageSize(QPageSize::A4), listMargin);
}

// Uses the top titleHeight + infoHeight points of the band, 50 for the lists and 46 for the score
// sheets, so whatever a caller adds must start below that.
void writeHeading(report::Band &band, double width, const QString &title, const QString &particulars,
                  const HeadingSize &size)
{
    band.label(QRectF(0, 0, width, size.titleHeight), title, ui::font(ui::kaiFace, size.titlePoints, true),
               Qt::AlignCenter);
    band.label(QRectF(0, size.titleHeight, width, size.infoHeight), particulars,
               ui::font(ui::songFace, 10.5));
}

namespace {

// The texts of a table's line at top in band, each kept off its column's edges, and a rule under them.
void writeLine(report::Band &band, double top, std::span<const ListColumn> columns, const QStringList &texts,
               const QFont &font, double ruleWidth, double height)
{
    double x = 0;
    // Stops at the shorter of the two: missing texts leave their columns blank and surplus texts
    // are dropped, but the rule is drawn either way.
    for (size_t i = 0; i < columns.size() && i < size_t(texts.size()); ++i) {
        // The inset comes off both sides, so a column of 70 has 62 points for its text.
        band.label(QRectF(x + cellInset, top, columns[i].width - 2 * cellInset, height), texts[qsizetype(i)],
                   font, columns[i].alignment | Qt::AlignVCenter);
        x += columns[i].width;
    }
    band.rule(top + height, ruleWidth);
}

QStringList captionsOf(std::span<const ListColumn> columns)
{
    QStringList captions;
    for (const ListColumn &column : columns)
        captions << QString::fromUtf8(column.caption);
    return captions;
}

} // namespace

report::Band listHeading(double width, const QString &title, const QString &particulars,
                         std::span<const ListColumn> columns)
{
    constexpr double captionsTop = listHeadingSize.titleHeight + listHeadingSize.infoHeight + 8;
    // The captions start at 30 + 20 + 8 = 58, making the band 82 points high, or 58 with no
    // columns, when neither captions nor a rule are drawn. A table placed lower can then bring its
    // own captionLine().
    report::Band band(captionsTop + (columns.empty() ? 0 : captionHeight));
    writeHeading(band, width, title, particulars, listHeadingSize);
    if (!columns.empty())
        writeLine(band, captionsTop, columns, captionsOf(columns), ui::font(ui::kaiFace, 12), 1,
                  captionHeight);
    return band;
}

report::Band captionLine(std::span<const ListColumn> columns)
{
    report::Band band(captionHeight);
    writeLine(band, 0, columns, captionsOf(columns), ui::font(ui::kaiFace, 12), 1, captionHeight);
    return band;
}

report::Band listLine(std::span<const ListColumn> columns, const QStringList &texts, const QFont &font,
                      double ruleWidth, double height)
{
    // The band is exactly as high as the line, so the rule lies on its bottom edge and consecutive
    // lines close up into a table.
    report::Band band(height);
    writeLine(band, 0, columns, texts, font, ruleWidth, height);
    return band;
}

QString printedOn(const QDate &day)
{
    // Month and day carry no leading zero, as in 2007年1月5日. An invalid date gives an empty text.
    return day.toString(QStringLiteral("yyyy年M月d日"));
}

QFont listFont(double points)
{
    return ui::font(ui::songFace, points);
}

QFont totalsFont()
{
    return ui::font(ui::kaiFace, 12, true);
}

} // namespace reports
