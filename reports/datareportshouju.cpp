/*
 * Draws a payment receipt as a single detail band on its own half-sheet page. The constructor
 * fixes the page, then places the heading, the ruled table and the operator's line from top to
 * bottom; layOut only fills that layout from the rows. It does not build on DataReport, so it sets
 * no page number footer. The small text functions at the top are handed to the fields as formats
 * and turn stored values into print.
 */
#include "reports/datareportshouju.h"

#include "core/school.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/ui/look.h"

namespace reports {

namespace {

const QString kai = QStringLiteral("楷体_GB2312");
const QString song = QStringLiteral("宋体");

constexpr double rowHeight = 26;
constexpr double captionWidth = 96;

QString yuanText(const QVariant &stored)
{
    return numbers::money(stored.toDouble()) + QStringLiteral(" 元");
}

QString capitalText(const QVariant &stored)
{
    return numbers::chineseCapital(stored.toDouble());
}

QString numberText(const QVariant &stored)
{
    return QStringLiteral("No. ") + receiptNumberText(stored.toLongLong());
}

// One line of the receipt's table: captions and fields side by side, each pair in its share of the
// width, a rule under it.
struct Pair
{
    const char *caption;
    const char *field;
    report::Format format;
};

// Splits the width evenly among the pairs. On this page, about 523 points wide, two pairs get some
// 261 each, leaving 261 - 96 - 8 = 157 for a value; a single pair leaves about 419. A share must
// stay above 104 points, or the field has no width left.
void tableRow(report::Band &band, double top, double width, std::initializer_list<Pair> pairs)
{
    const double share = width / double(pairs.size());
    double x = 0;
    for (const Pair &pair : pairs) {
        band.label(QRectF(x + 4, top, captionWidth, rowHeight), QString::fromUtf8(pair.caption),
                   ui::font(kai, 12));
        band.field(QRectF(x + 4 + captionWidth, top, share - captionWidth - 8, rowHeight),
                   QString::fromUtf8(pair.field), ui::font(song, 11), pair.format);
        x += share;
    }
    band.rule(top + rowHeight, 0.5);
}

} // namespace

DataReportshouju::DataReportshouju(const QString &title, bool reprint)
{
    // A5 across: two receipts to an A4 sheet, or a receipt printer's half sheet.
    layout_.pageSize = QPageSize(QSizeF(210, 148), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    layout_.margins = QMarginsF(36, 30, 36, 30);
    // Read only after the page size and margins are set, since it is worked out from them; the
    // right-aligned parts below depend on it.
    const double width = layout_.printableWidth();
    // Fits between the top and bottom margins: 148 mm is about 419.5 points, less 60 leaves 359.5.
    report::Band band(330);
    band.label(QRectF(0, 0, width, 56), title, ui::font(kai, 18, true), Qt::AlignCenter);
    if (reprint)
        band.label(QRectF(width - 60, 30, 60, 26), QStringLiteral("补打"), ui::font(kai, 14, true),
                   Qt::AlignRight | Qt::AlignVCenter);
    band.label(QRectF(0, 62, 60, 20), QStringLiteral("收据号："), ui::font(kai, 11));
    band.field(QRectF(60, 62, 160, 20), QStringLiteral("收据号"), ui::font(song, 11), numberText);
    band.label(QRectF(width - 200, 62, 76, 20), QStringLiteral("交费日期："), ui::font(kai, 11));
    band.field(QRectF(width - 124, 62, 124, 20), QStringLiteral("日期"), ui::font(song, 11),
               dates::storedAsShortText);
    band.rule(86, 1.5);
    // The rows start at 88, 114, 140, 166 and 192. Each later call moves top on before drawing, so
    // a new row needs the same step.
    double top = 88;
    tableRow(band, top, width, {{"学号：", "学号", {}}, {"姓名：", "姓名", {}}});
    tableRow(band, top += rowHeight, width, {{"班级：", "班级", {}}, {"学期：", "学期", {}}});
    tableRow(band, top += rowHeight, width,
             {{"本学期应交费：", "应交费", yuanText}, {"实际交费：", "交费", yuanText}});
    tableRow(band, top += rowHeight, width, {{"实交金额大写：", "大写", capitalText}});
    tableRow(band, top += rowHeight, width,
             {{"本次欠费：", "欠费", yuanText}, {"累计欠费：", "累计欠费", yuanText}});
    // Steps past the last row, to 218, which puts the closing rule at 220 and the operator's line
    // at 234 to 254, inside the band.
    top += rowHeight;
    band.rule(top + 2, 1.5);
    band.label(QRectF(width - 200, top + 16, 60, 20), QStringLiteral("操作员："), ui::font(kai, 11));
    band.field(QRectF(width - 140, top + 16, 140, 20), QStringLiteral("操作员"), ui::font(song, 11));
    layout_.detail = band;
}

report::Document DataReportshouju::layOut(db::RecordSet &rows) const
{
    return report::layOut(layout_, rows);
}

QString receiptNumberText(qint64 number)
{
    // Eight is the least width, not a limit: 12 gives 00000012, while a nine-digit number is
    // printed whole.
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

QString schoolName()
{
    return school::name();
}

} // namespace reports
