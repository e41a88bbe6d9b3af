/*
 * Lays a receipt out as bands on one page, working only from the values in the slip and reading
 * nothing from the store. receiptPages sets the margins and the paper, works out how high a copy
 * may be, and has copyBand draw it once for A5, or twice for A4 with the cut band between. Inside
 * a copy, places are counted from the band's top left corner, and the right-hand items from its
 * width. Amounts in figures and receipt numbers pass through the two text functions declared in
 * the header.
 */
#include "payments/receiptslip.h"

#include "platform/report/layout.h"
#include "platform/ui/look.h"
#include "reports/listreport.h"

#include <QRectF>

namespace payments {

namespace {

constexpr double sideMargin = reports::narrowMargin;
constexpr double topMargin = 28;
constexpr double rowHeight = 26;
// A caption's width: its characters in the caption face, and a little air.
constexpr double captionCharacter = 12.5;
// On A4 the cut line stands at the middle of the sheet, so both halves are A5.
constexpr double cutBandHeight = 20;
constexpr double cutLineAt = 14;

QFont captionFont()
{
    return ui::font(ui::kaiFace, 12);
}

QFont valueFont()
{
    return ui::font(ui::songFace, 11);
}

// One caption and its value, side by side in their share of a line.
struct Pair
{
    QString caption;
    QString value;
};

// Each pair gets an equal share of the width. The caption takes 12.5 for each character and the
// value the rest, less 4 at either edge: in a share of 300, "班级：" is 37.5 wide, so its value runs
// from 41.5 to 296.
void tableRow(report::Band &band, double top, double width, const QList<Pair> &pairs)
{
    const double share = width / double(pairs.size());
    double x = 0;
    for (const Pair &pair : pairs) {
        const double captionWidth = double(pair.caption.size()) * captionCharacter;
        band.label(QRectF(x + 4, top, captionWidth, rowHeight), pair.caption, captionFont());
        band.fittedLabel(QRectF(x + 4 + captionWidth, top, share - captionWidth - 8, rowHeight), pair.value,
                         valueFont());
        x += share;
    }
    band.rule(top + rowHeight, 0.5);
}

QString numberText(const std::optional<qint64> &number)
{
    return number ? QStringLiteral("No. ") + receiptNumberText(*number) : QStringLiteral("（打印时编号）");
}

// One copy of the receipt, `copyName` in its top corner (none on a receipt alone on its sheet).
report::Band copyBand(const ReceiptSlip &slip, const QString &copyName, double width, double height)
{
    const store::ReceiptPayment &paid = slip.payment;
    report::Band band(height);
    band.fittedLabel(QRectF(90, 0, width - 180, 34), slip.title, ui::font(ui::kaiFace, 18, true),
                     Qt::AlignCenter);
    band.label(QRectF(width - 90, 0, 90, 20), copyName, ui::font(ui::kaiFace, 11),
               Qt::AlignRight | Qt::AlignVCenter);
    band.label(QRectF(0, 36, 60, 20), QStringLiteral("收据号："), ui::font(ui::kaiFace, 11));
    band.label(QRectF(60, 36, 110, 20), numberText(slip.number), ui::font(ui::songFace, 11));
    // The mark starts at 172, just past the number's box, which ends at 170.
    if (slip.reprint)
        band.label(QRectF(172, 34, 50, 24), QStringLiteral("补打"), ui::font(ui::kaiFace, 14, true));
    band.label(QRectF(width - 200, 36, 76, 20), QStringLiteral("交费日期："), ui::font(ui::kaiFace, 11));
    band.label(QRectF(width - 124, 36, 124, 20), paid.date.toString(QStringLiteral("yyyy年M月d日")),
               ui::font(ui::songFace, 11));
    band.rule(58, 1.5);
    // The upper edge of the current row: 60, 86, 112 and 138, then 164 below the table. The
    // signatures are placed from it, so a row added above moves them down.
    double top = 60;
    tableRow(band, top, width,
             {{QStringLiteral("交款人："), QStringLiteral("%1（%2）").arg(paid.name, paid.number)},
              {QStringLiteral("班级："), paid.className}});
    tableRow(
        band, top += rowHeight, width,
        {{QStringLiteral("学期："), paid.semester}, {QStringLiteral("收费项目："), QStringLiteral("学费")}});
    tableRow(band, top += rowHeight, width,
             {{QStringLiteral("人民币（大写）："), numbers::chineseCapitalOfFen(paid.paid)}});
    // top has not moved since the capitals' row, so the figures stand in that same row, against
    // its right edge.
    band.label(QRectF(width - 150, top, 146, rowHeight), receiptFigures(paid.paid),
               ui::font(ui::songFace, 12, true), Qt::AlignRight | Qt::AlignVCenter);
    tableRow(band, top += rowHeight, width,
             {{QStringLiteral("本学期应交："), receiptFigures(paid.owed)},
              {QStringLiteral("本次欠费："), receiptFigures(paid.debt)},
              {QStringLiteral("累计欠费："), receiptFigures(paid.totalDebt)}});
    top += rowHeight;
    band.rule(top + 2, 1.5);
    // The signatures, and room under the last caption for the finance office's seal.
    const double third = width / 3;
    band.label(QRectF(4, top + 14, 60, 22), QStringLiteral("收款人："), captionFont());
    band.fittedLabel(QRectF(64, top + 14, third - 68, 22), paid.operatorName, valueFont());
    band.label(QRectF(third, top + 14, 76, 22), QStringLiteral("经办人签字："), captionFont());
    band.label(QRectF(third + 76, top + 14, third - 84, 22), QStringLiteral("______________"), valueFont());
    band.label(QRectF(2 * third + 8, top + 14, third - 8, 22), QStringLiteral("收款单位（盖章）："),
               captionFont());
    return band;
}

report::Band cutBand(double width)
{
    // The hint has the 12 above the line, and 6 stay free below the line before the second copy.
    report::Band band(cutBandHeight);
    band.label(QRectF(0, 0, width, cutLineAt - 2), QStringLiteral("（沿虚线剪开）"),
               ui::font(ui::songFace, 7.5), Qt::AlignCenter);
    band.cutLine(cutLineAt);
    return band;
}

} // namespace

// The sign goes before the currency mark, so a negative amount is negated first and groupedMoney
// gets no minus to write; zero takes the form without a sign.
QString receiptFigures(numbers::Fen amount)
{
    return amount < 0 ? QStringLiteral("-￥") + numbers::groupedMoney(-amount)
                      : QStringLiteral("￥") + numbers::groupedMoney(amount);
}

report::Document receiptPages(const ReceiptSlip &slip, school::store::ReceiptPaper paper)
{
    report::Layout layout;
    layout.margins = QMarginsF(sideMargin, topMargin, sideMargin, topMargin);
    const double width = layout.printableWidth();
    if (paper == school::store::ReceiptPaper::OneOnA5) {
        // The longer side is given as the width, which lays the sheet across, and ExactMatch keeps
        // the size as given. A5 across is as wide as A4 upright, 210 mm.
        layout.pageSize =
            QPageSize(QSizeF(210, 148), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        const double height = layout.paperSize().height() - 2 * topMargin;
        return report::layOut(layout, {copyBand(slip, QString(), width, height)});
    }
    layout.pageSize = QPageSize(QPageSize::A4);
    // The top margin, the first copy and the 14 down to the line add up to half the sheet: 28 +
    // half + 14. The second copy then ends 8 above the bottom margin, so both fit on one page.
    const double half = layout.paperSize().height() / 2 - topMargin - cutLineAt;
    return report::layOut(layout, {copyBand(slip, QStringLiteral("第一联 存根"), width, half), cutBand(width),
                                   copyBand(slip, QStringLiteral("第二联 交款人联"), width, half)});
}

// Eight is the least width, not a limit: 12 gives "00000012", and a number of nine digits is
// written whole.
QString receiptNumberText(qint64 number)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

} // namespace payments
