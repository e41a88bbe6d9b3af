/*
 * Groups the payments taken at the counter by operator, adds them up and lays them out as a
 * report. takingsOf builds the DayTakings that dayReport prints, and dayReport depends on the
 * order and the counts set there, because it deals the payments out to the operators by count
 * alone. The small text functions give the wording of days, receipts, counts and capitals, and
 * dayReport uses them for its heading and rows.
 */
#include "fees/daytakings.h"

#include "payments/moneytexts.h"
#include "payments/receiptslip.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/report/layout.h"
#include "reports/datareport.h"
#include "reports/listreport.h"

#include <QRectF>

namespace fees {

namespace {

// 487 points: the printable width of the upright page.
const reports::ListColumn columns[] = {{"收据号", 56},
                                       {"学号", 50},
                                       {"姓名", 46},
                                       {"班级", 72},
                                       {"学期", 130},
                                       {"实交(元)", 68, Qt::AlignRight},
                                       {"日期", 65, Qt::AlignRight}};
constexpr double linePoints = 9.5;
constexpr double lineHeight = 17;
constexpr double signatureHeight = 60;

QString dayText(const QDate &day)
{
    return reports::printedOn(day);
}

// One cell per column, in the order of the columns above; a column moved there must be moved here
// too.
QStringList paymentTexts(const payments::store::TakenPayment &payment)
{
    return {receiptText(payment),
            payment.number,
            payment.name,
            payment.className,
            payment.semester,
            payments::fenYuan(payment.paid),
            dates::storedAsShortText(payment.date)};
}

// Each label has half the width and is 24 points high, starting 24 points down, which leaves 12
// free at the foot of the 60 point band.
report::Band signatures(double width)
{
    report::Band band(signatureHeight);
    band.label(QRectF(0, 24, width / 2, 24), QStringLiteral("收款人签字：________________"),
               reports::listFont());
    band.label(QRectF(width / 2, 24, width / 2, 24), QStringLiteral("审核人签字：________________"),
               reports::listFont());
    return band;
}

} // namespace

// A new operator starts whenever the name differs from the last one, so the payments must come
// grouped by operator; a name that returned later would get a second entry. Payments of 500 and
// 300 fen by A and 200 by B give A 2 and 800, B 1 and 200, and a total of 1000.
DayTakings takingsOf(std::vector<payments::store::TakenPayment> payments)
{
    DayTakings takings;
    takings.payments = std::move(payments);
    for (const payments::store::TakenPayment &payment : takings.payments) {
        if (takings.operators.empty() || takings.operators.back().operatorName != payment.operatorName)
            takings.operators.push_back({payment.operatorName});
        ++takings.operators.back().count;
        takings.operators.back().sum += payment.paid;
        takings.total += payment.paid;
    }
    return takings;
}

QString daysText(const payments::store::PaymentDays &days)
{
    if (days.from == days.to)
        return dayText(days.from);
    return dayText(days.from) + QStringLiteral("至") + dayText(days.to);
}

QString capitalsLine(numbers::Fen amount)
{
    return QStringLiteral("人民币（大写）：") + numbers::chineseCapitalOfFen(amount);
}

// Any receipt number of zero or below counts as not printed yet.
QString receiptText(const payments::store::TakenPayment &payment)
{
    return payment.receipt > 0 ? payments::receiptNumberText(payment.receipt) : QStringLiteral("未打印");
}

QString countText(int count)
{
    return QStringLiteral("%1 笔").arg(count);
}

report::Document dayReport(const DayTakings &takings, const payments::store::PaymentDays &days)
{
    report::Layout layout = reports::listLayout();
    const double width = layout.printableWidth();
    // An empty operator name in the conditions stands for all operators, and the heading says so.
    const QString operatorName = days.operatorName.isEmpty() ? QStringLiteral("全部") : days.operatorName;
    layout.pageHeader =
        reports::listHeading(width, reports::schoolName() + QStringLiteral("收费日报"),
                             QStringLiteral("收费日期：%1    操作员：%2    打印日期：%3")
                                 .arg(daysText(days), operatorName, reports::printedOn(Clock::today())),
                             columns);
    const QFont lineFont = reports::listFont(linePoints);
    QList<report::Band> lines;
    // This iterator is not reset between operators: each one takes the next count payments. The
    // counts must therefore add up to the number of payments, as takingsOf leaves them, or it
    // would run past the end.
    auto payment = takings.payments.begin();
    for (const OperatorTakings &taker : takings.operators) {
        lines << reports::listLine(columns, {QStringLiteral("操作员："), taker.operatorName},
                                   reports::totalsFont(), 0.25, lineHeight + 4);
        for (int i = 0; i < taker.count; ++i, ++payment)
            lines << reports::listLine(columns, paymentTexts(*payment), lineFont, 0.25, lineHeight);
        // The empty cells stand for name, class and semester fields, so that the sum falls in the
        // sixth column, under the amounts paid.
        lines << reports::listLine(
            columns,
            {QStringLiteral("小计"), countText(taker.count), {}, {}, {}, payments::fenYuan(taker.sum)},
            lineFont, 1, lineHeight);
    }
    lines << reports::listLine(columns,
                               {QStringLiteral("合计"),
                                countText(int(takings.payments.size())),
                                {},
                                {},
                                {},
                                payments::fenYuan(takings.total)},
                               reports::totalsFont(), 1);
    report::Band capitals(28);
    capitals.label(QRectF(0, 0, width, 28), capitalsLine(takings.total), reports::totalsFont());
    lines << capitals << signatures(width);
    return report::layOut(layout, lines);
}

} // namespace fees
