/*
 * Lays out the fee statistics of a semester as a report: a picture of the chart, then a table with
 * one row per class and a closing row of totals. The picture and the table are bands of one list,
 * so they follow each other down the page in the order they are added. The totals are added up
 * from the same rows that are printed, so the last row agrees with those above it.
 */
#include "fees/feestatistics.h"

#include "payments/moneytexts.h"
#include "platform/clock.h"
#include "platform/report/layout.h"
#include "reports/datareport.h"
#include "reports/listreport.h"

#include <QRectF>

namespace fees {

namespace {

// 487 points: the printable width of the upright page.
const reports::ListColumn columns[] = {{"年级", 70},
                                       {"班级", 110},
                                       {"人数", 45, Qt::AlignRight},
                                       {"应交(元)", 87, Qt::AlignRight},
                                       {"实交(元)", 87, Qt::AlignRight},
                                       {"欠费(元)", 88, Qt::AlignRight}};
constexpr double chartHeight = 270;
constexpr double lineHeight = 18;

} // namespace

report::Document statisticsReport(const std::vector<ClassFees> &classes, const QString &semester,
                                  const QString &grades, const QImage &chart)
{
    report::Layout layout = reports::listLayout();
    const double width = layout.printableWidth();
    // The heading gets no columns, because the chart comes between it and the table; the captions
    // are added as a band of their own below the picture.
    layout.pageHeader = reports::listHeading(width, reports::schoolName() + QStringLiteral("交费统计"),
                                             QStringLiteral("学期：%1    年级：%2    打印日期：%3")
                                                 .arg(semester, grades, reports::printedOn(Clock::today())),
                                             {});
    // The 12 extra points leave 6 above the chart and 6 below it.
    report::Band picture(chartHeight + 12);
    picture.image(QRectF(0, 6, width, chartHeight), chart);
    QList<report::Band> bands{picture};
    bands << reports::captionLine(columns);
    // A ClassFees serves as the running total, since its count and sums start at zero; its grade
    // and class name stay empty and are not printed.
    ClassFees all;
    for (const ClassFees &c : classes) {
        bands << reports::listLine(columns,
                                   {c.grade, c.className, QString::number(c.students),
                                    payments::fenYuan(c.owed), payments::fenYuan(c.paid),
                                    payments::fenDebtYuan(c.debt)},
                                   reports::listFont(9.5), 0.25, lineHeight);
        all.students += c.students;
        all.owed += c.owed;
        all.paid += c.paid;
        // The arrears are summed on their own, not worked out as owed less paid, so the total is
        // that of the column above it.
        all.debt += c.debt;
    }
    bands << reports::listLine(columns,
                               {QStringLiteral("合计"), QStringLiteral("%1 个班级").arg(classes.size()),
                                QString::number(all.students), payments::fenYuan(all.owed),
                                payments::fenYuan(all.paid), payments::fenDebtYuan(all.debt)},
                               reports::totalsFont(), 1, lineHeight + 4);
    return report::layOut(layout, bands);
}

} // namespace fees
