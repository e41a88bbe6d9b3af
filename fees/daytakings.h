#pragma once

#include "payments/paymentstore.h"
#include "platform/report/document.h"

#include <QString>

#include <vector>

// 收费日报: what the counter took on some days, payment by payment with its receipt, what each
// operator took and the total, in figures and in capitals; as the grid shows it and on paper.
namespace fees {

struct OperatorTakings
{
    QString operatorName;
    int count = 0;
    numbers::Fen sum = 0;
};

struct DayTakings
{
    // Operator by operator, as the store lists them.
    std::vector<payments::store::TakenPayment> payments;
    // Each operator of the payments once, in their order.
    std::vector<OperatorTakings> operators;
    numbers::Fen total = 0;
};

// The payments with their sums, added in fen.
DayTakings takingsOf(std::vector<payments::store::TakenPayment> payments);

// The days as a heading names them: "2007年9月3日", or "2007年9月3日至2007年9月5日" for a range.
QString daysText(const payments::store::PaymentDays &days);
// "人民币（大写）：" and the amount in the capitals of a receipt.
QString capitalsLine(numbers::Fen amount);
// The payment's receipt number as printed on it, "未打印" while it has none.
QString receiptText(const payments::store::TakenPayment &payment);
// "N 笔": how many payments.
QString countText(int count);

// The report on A4: "<学校名称>收费日报" over the days and the operator asked for, each operator's
// payments under their name with the count and sum, the total in figures and in capitals, and lines
// for the cashier's and the checker's signatures.
report::Document dayReport(const DayTakings &takings, const payments::store::PaymentDays &days);

} // namespace fees
