#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <span>

// What the fee office's lists on paper share: an upright A4 page with the page number under it, the
// school's title over a line of particulars, and lines of a table whose columns have their captions,
// widths and alignment.
namespace reports {

struct ListColumn
{
    const char *caption;
    double width; // points
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The margins all round, in points: the lists' three quarters of an inch, and half an inch for the
// pages whose tables want the room (score sheets, receipts).
inline constexpr double listMargin = 54;
inline constexpr double narrowMargin = 36;

// The page of the size with the margin all round and the page number in the footer.
report::Layout pageLayout(const QPageSize &size, double margin);
// A4 upright, the lists' margins, the page number in the footer.
report::Layout listLayout();

// The title line and the particulars line under it, in points: the lists' (and a student's
// history's), and the score sheets' a little smaller, to leave room for their tables.
struct HeadingSize
{
    double titlePoints;
    double titleHeight;
    double infoHeight;
};
inline constexpr HeadingSize listHeadingSize{18, 30, 20};
inline constexpr HeadingSize sheetHeadingSize{16, 28, 18};

// The title centred in the heading face, bold, and the particulars of what the page shows under it.
void writeHeading(report::Band &band, double width, const QString &title, const QString &particulars,
                  const HeadingSize &size);

// The page header: the list's heading, and the columns' captions over a rule, so that every page
// names its columns.
report::Band listHeading(double width, const QString &title, const QString &particulars,
                         std::span<const ListColumn> columns);

// One line of the table: a text per column, kept off the column's edges, with a rule of ruleWidth
// points under it across the page.
report::Band listLine(std::span<const ListColumn> columns, const QStringList &texts, const QFont &font,
                      double ruleWidth, double height = 24);
// The columns' captions as a line of the table, for a table that starts below other things.
report::Band captionLine(std::span<const ListColumn> columns);

// Today as the lists print it: "2007年10月15日".
QString printedOn(const QDate &day);

// The lines' face: 宋体 of 11 points, or smaller for a table of many columns.
QFont listFont(double points = 11);
QFont totalsFont();

} // namespace reports
