/*
 * Gives a report its common frame: the constructor stores the caption and the bands it is handed
 * and adds the page number footer. Both layOut forms only read the finished layout, so one object
 * can be laid out repeatedly with different rows.
 */
#include "reports/datareport.h"

#include "core/school.h"
#include "platform/ui/look.h"

namespace reports {

namespace {

constexpr double footerHeight = 14;
// The labels are just wide enough for their texts, the number's for three digits, so that the three
// read as one phrase.
constexpr double wordsWidth = 20;
constexpr double numberWidth = 16;

} // namespace

QString schoolName()
{
    return school::name();
}

report::Band pageNumberFooter(double printableWidth)
{
    const QFont font = ui::font(QStringLiteral("宋体"), 9);
    // Measured back from the right margin: on a width of 451 the number starts at 451 - 20 - 16 =
    // 415, between words at 395 and 431, and the phrase ends at 451.
    const double numberLeft = printableWidth - wordsWidth - numberWidth;
    report::Band footer(footerHeight);
    footer
        .label(QRectF(numberLeft - wordsWidth, 0, wordsWidth, footerHeight), QStringLiteral("第 ."), font,
               Qt::AlignRight | Qt::AlignVCenter)
        .pageNumber(QRectF(numberLeft, 0, numberWidth, footerHeight), font, Qt::AlignCenter)
        .label(QRectF(numberLeft + numberWidth, 0, wordsWidth, footerHeight), QStringLiteral(". 页"), font,
               Qt::AlignLeft | Qt::AlignVCenter);
    return footer;
}

DataReport::DataReport(QString caption, report::Band reportHeader, report::Band pageHeader,
                       report::Band detail)
    : caption_(std::move(caption))
{
    layout_.reportHeader = std::move(reportHeader);
    layout_.pageHeader = std::move(pageHeader);
    layout_.detail = std::move(detail);
    // The footer's width comes from layout_ itself, whose page size and margins keep their
    // defaults here.
    layout_.pageFooter = pageNumberFooter(layout_.printableWidth());
}

report::Document DataReport::layOut(db::RecordSet &rows) const
{
    return report::layOut(layout_, rows);
}

report::Document DataReport::layOut(std::shared_ptr<const report::Rows> rows) const
{
    return report::layOut(layout_, std::move(rows));
}

} // namespace reports
