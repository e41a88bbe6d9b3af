#pragma once

#include "platform/report/document.h"
#include "platform/report/rows.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>

namespace db {
class RecordSet;
}

namespace report {

// How a field's stored value reads on paper; plain text when not given.
using Format = std::function<QString(const QVariant &)>;

// One thing a band prints. Positions are in points from the band's top-left corner, which sits on the
// left margin.
struct Item
{
    enum class Kind { Label, Field, Box, PageNumber, Rule, Image };

    Kind kind = Kind::Label;
    QRectF rect;
    QString text; // a label's words, or the column a field or box shows
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Format format;
    double lineWidth = 1.0; // a rule's thickness in points
    bool wrap = false;      // a label that breaks over as many lines as its rect holds
    bool fit = false;       // a one-line label set smaller when too long for its rect
    bool dashed = false;    // a rule to cut along
    QImage image{};         // what an image item shows, scaled into its rect
};

// How tall text stands when it breaks over lines of the width (points), as a wrapped label sets it.
double wrappedHeight(const QFont &font, const QString &text, double width);

// A horizontal strip of the report: printed once (headers, footers) or once per row (detail).
class Band
{
public:
    Band() = default; // an empty band takes no room
    explicit Band(double height);

    Band &label(const QRectF &rect, const QString &text, const QFont &font,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A label whose words break over several lines, for captions wider than their column.
    Band &wrappedLabel(const QRectF &rect, const QString &text, const QFont &font,
                       Qt::Alignment alignment = Qt::AlignCenter);
    // A label on one line whose words, too long for the rect, are set smaller, never cut off.
    Band &fittedLabel(const QRectF &rect, const QString &text, const QFont &font,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A picture (a chart) scaled into rect, keeping its proportions.
    Band &image(const QRectF &rect, const QImage &picture);
    // The row's value of column on one line; a value too long for the rect is set in a smaller size.
    Band &field(const QRectF &rect, const QString &column, const QFont &font, Format format = {},
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // The row's value of column in a frame, wrapping over as many lines as the rect holds.
    Band &box(const QRectF &rect, const QString &column, const QFont &font, Format format = {});
    // The number of the page the band is printed on.
    Band &pageNumber(const QRectF &rect, const QFont &font, Qt::Alignment alignment = Qt::AlignCenter);
    // A horizontal line at y across the printable width.
    Band &rule(double y, double width = 1.0);
    // A dashed line at y across the whole paper, edge to edge: where the sheet is cut.
    Band &cutLine(double y);

    double height() const { return height_; }
    // Makes the band at least height tall, for items that reach further down than it was planned.
    void extendTo(double height) { height_ = std::max(height_, height); }
    const QList<Item> &items() const { return items_; }

private:
    double height_ = 0;
    QList<Item> items_;
};

// A banded report: the report header on the first page only, the page header and page footer on
// every page, the detail band once per row, the report footer after the last row. The page footer
// sits at the bottom of the printable area.
struct Layout
{
    QPageSize pageSize{QPageSize::A4};
    QMarginsF margins{72, 72, 72, 72}; // one inch on every side
    Band reportHeader;
    Band pageHeader;
    Band detail;
    Band pageFooter;
    Band reportFooter;

    QSizeF paperSize() const; // points
    double printableWidth() const;
};

// Lays out every row of rows from the first, fields taken by column name (other columns are not
// printed). A band that does not fit on what is left of a page starts the next page. The pages are
// laid out as they are asked for: the document keeps the rows, never its pages.
Document layOut(const Layout &layout, std::shared_ptr<const Rows> rows);
Document layOut(const Layout &layout, db::RecordSet &rows);
// Lays out bands already written (labels, rules and pictures: a report worked out before it is
// printed), each once and in order, between the same headers and footers.
Document layOut(const Layout &layout, const QList<Band> &writtenBands);

} // namespace report
