#pragma once

#include "core/schoolstore.h"
#include "payments/paymentstore.h"
#include "platform/report/document.h"

#include <QString>

#include <optional>

// The receipt of one payment as a school office hands it out.
namespace payments {

struct ReceiptSlip
{
    // The receipt's title line, "<学校名称>收费收据" unless the office set another.
    QString title;
    store::ReceiptPayment payment;
    // None until the receipt is first printed or saved: a preview shows where it will stand.
    std::optional<qint64> number;
    // "补打" on a receipt printed again under the number it was given.
    bool reprint = false;
};

// The receipt's pages: the stub and the payer's copy one above the other on an A4 sheet, a dashed
// line between them to cut along, or the payer's copy alone on an A5 sheet across. Each copy has the
// title line, the number and the day of payment, the payer (name and number), class, semester and
// the item "学费", the amount paid in capitals ("人民币（大写）：") and in figures ("￥1,234.56"), the
// debt this payment left and the student's over every semester, the operator who took the money
// (收款人), a line for a signature (经办人签字) and room for the seal (收款单位（盖章）).
report::Document receiptPages(const ReceiptSlip &slip, school::store::ReceiptPaper paper);

// A receipt's number as it is printed on it, eight digits: "00000012".
QString receiptNumberText(qint64 number);

// The amount as a receipt writes it in figures: "￥1,234.56", a negative debt "-￥100.00".
QString receiptFigures(numbers::Fen amount);

} // namespace payments
