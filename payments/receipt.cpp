#include "payments/receipt.h"

#include "core/school.h"
#include "payments/paymentstore.h"
#include "payments/receiptslip.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "reports/printing.h"

namespace payments {

namespace {

void tellNoReceipt()
{
    msg::msgbox(QStringLiteral("无法打印收据：没有该学生本学期的交费记录，或收据号无法记下。"),
                msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}

report::Document pagesOf(const store::ReceiptPayment &payment, std::optional<qint64> number, bool reprint)
{
    const school::Info &school = school::current();
    return receiptPages({school::receiptTitle(), payment, number, reprint}, school.receiptPaper);
}

// As the receipt goes out: its number (given now, or the one given before), and the payment as it
// stands now, in case another desk corrected it while the preview was open.
std::optional<report::Document> givenOut(const QString &number, const QString &semester)
{
    const std::optional<store::Receipt> receipt = store::receiptFor(number, semester, Clock::today());
    const std::optional<store::ReceiptPayment> payment =
        receipt ? store::receiptPaymentOf(number, semester) : std::nullopt;
    if (!payment) {
        tellNoReceipt();
        return std::nullopt;
    }
    return pagesOf(*payment, receipt->number, receipt->reprint);
}

} // namespace

void printReceipt(const QString &number, const QString &semester)
{
    const std::optional<store::ReceiptPayment> payment = store::receiptPaymentOf(number, semester);
    if (!payment) {
        tellNoReceipt();
        return;
    }
    const std::optional<qint64> given = store::receiptNumberOf(number, semester);
    reports::showDocument(pagesOf(*payment, given, given.has_value()), QStringLiteral("收据"),
                          [number, semester] { return givenOut(number, semester); });
}

} // namespace payments
